/*
 * Keeps stretched pixel runs from one draw to the next and repairs just the pieces whose source
 * texels changed. Refresh has to come before a draw's Sample calls: it compares serials and
 * versions, then either drops everything or hands the changed rectangles to Forget, which sets
 * stale bits on the runs that read them. Sample looks a run up by target row and column and
 * samples its stale pieces again, or records a new run along with the texel ranges that Forget
 * needs later.
 */
#include "engine/render/DrawnSizeCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cb {
namespace {

// Pieces of a run at the widest (a span of at most 512 pixels).
static_assert(512 / DrawnSizeCache::kPiece <= 32);
// Runs kept for one target row: the pieces of a wide row and a few placements of it.
constexpr size_t kRunsPerRow = 4;

}  // namespace

void DrawnSizeCache::Clear() {
  rows_.clear();
  rows_.shrink_to_fit();
  reads_.clear();
  reads_.shrink_to_fit();
  bytes_ = 0;
}

void DrawnSizeCache::Forget(const Texture& texture, const std::vector<RectInt>& changes) {
  if (changes.empty()) return;
  const int w = texture.width();
  int rowsFrom = changes[0].y, rowsTo = changes[0].y + changes[0].height;
  for (const RectInt& c : changes) {
    rowsFrom = std::min(rowsFrom, c.y);
    rowsTo = std::max(rowsTo, c.y + c.height);
  }
  for (size_t y = 0; y < rows_.size(); ++y) {
    // The texture rows each target row's runs read, side by side: most rows are passed by here.
    if (reads_[y].to <= rowsFrom || reads_[y].from >= rowsTo) continue;
    for (Run& run : rows_[y]) {
      if (run.rowTo <= rowsFrom || run.rowFrom >= rowsTo) continue;
      for (const RectInt& c : changes) {
        if (run.rowTo <= c.y || run.rowFrom >= c.y + c.height) continue;
        // Pixel i reads texel (start + i·step) >> 16 and the next one: those reading any of
        // columns [c.x, c.x + c.width), a pixel to spare on each side; off either end of the
        // texture, the end pair.
        int p0 = 0, p1 = run.count;
        // A step of zero or less has no usable inverse (perStep is 0), so the whole run counts as
        // touched.
        if (run.step > 0) {
          const double from = static_cast<double>((static_cast<int64_t>(c.x - 1) << 16) - run.start);
          const double to = static_cast<double>((static_cast<int64_t>(c.x + c.width) << 16) - run.start);
          // With start 0 and two texels per pixel, a change at columns 100 to 109 gives from =
          // 49.5 and to = 55 pixels, so p0 = 48 and p1 = 57: piece 3 alone goes stale.
          if (c.x > 1) p0 = static_cast<int>(std::clamp(std::floor(from * run.perStep) - 1, 0.0, static_cast<double>(run.count)));
          if (c.x + c.width < w - 1)
            p1 = static_cast<int>(std::clamp(std::floor(to * run.perStep) + 2, 0.0, static_cast<double>(run.count)));
        }
        if (p0 >= p1) continue;
        const int first = p0 / kPiece, last = (p1 - 1) / kPiece;
        // Sets bits first to last. Shifting a 32-bit value by 32 is undefined, so a range ending
        // at piece 31 takes all ones instead.
        run.stale |= (last + 1 < 32 ? (1u << (last + 1)) - 1u : ~0u) & ~((1u << first) - 1u);
      }
    }
  }
}

void DrawnSizeCache::Refresh(const Texture& texture, const Texture* other) {
  const uint64_t otherSerial = other ? other->serial() : 0, otherVersion = other ? other->version() : 0;
  if (texture.serial() != serial_ || otherSerial != otherSerial_) {
    Clear();
  } else if (!rows_.empty()) {
    auto forget = [this](const Texture& t, uint64_t since) {
      changes_.clear();
      // When the texture can't list its changes that far back, whatever was collected is dropped
      // and the whole texture counts as changed.
      if (!t.ForEachChangeSince(since, [&](RectInt r) { changes_.push_back(r); })) {
        changes_.clear();
        changes_.push_back({0, 0, t.width(), t.height()});
      }
      Forget(t, changes_);
    };
    if (texture.version() != version_) forget(texture, version_);
    if (other && otherVersion != otherVersion_) forget(*other, otherVersion_);
  }
  serial_ = texture.serial();
  version_ = texture.version();
  otherSerial_ = otherSerial;
  otherVersion_ = otherVersion;
}

namespace {

bool AllOpaque(const Color32* p, int n) {
  uint8_t all = 255;
  for (int i = 0; i < n; ++i) all &= p[i].a;
  return all == 255;
}

}  // namespace

const Color32* DrawnSizeCache::Sample(RowSampler& sampler, const Texture& texture, int x, int y, float u, float v,
                                      float du, int count, Color32* scratch, bool* opaque) {
  if (opaque) *opaque = false;
  // Longer runs would need more pieces than the 32 bits of `stale`. Runs turned away here are not
  // kept, and `opaque` stays false for them even if their pixels happen to be opaque.
  if (y < 0 || count <= 0 || count > 32 * kPiece || !sampler.Stretches(texture, u, v, du))
    return sampler.Sample(texture, u, v, du, count, scratch);
  if (static_cast<size_t>(y) >= rows_.size()) {
    // Both vectors grow together, because Forget indexes reads_ by the row numbers of rows_.
    rows_.resize(static_cast<size_t>(y) + 1);
    reads_.resize(rows_.size());
  }
  std::vector<Run>& runs = rows_[static_cast<size_t>(y)];
  // Matched by column alone: a run at the same x with another count or mapping is overwritten in
  // place below, so a change of scale does not use up the row's slots.
  auto found = std::find_if(runs.begin(), runs.end(), [x](const Run& r) { return r.x == x; });
  if (found != runs.end() && found->count == count && found->u == u && found->v == v && found->du == du) {
    Run& run = *found;
    // Runs of stale pieces, each sampled again in one go. An opaque run stays opaque while what
    // is sampled again is; else it is looked at whole.
    const bool wasOpaque = run.opaque, resampled = run.stale != 0;
    bool partsOpaque = true;
    while (run.stale) {
      const int first = __builtin_ctz(run.stale);
      int last = first;
      while (last + 1 < 32 && (run.stale >> (last + 1) & 1u)) ++last;
      const int from = first * kPiece, to = std::min(count, (last + 1) * kPiece);
      // Takes the run's own u, v and du with a pixel range, so the piece comes out as it would in
      // a full sample.
      sampler.SamplePart(texture, u, v, du, from, to, run.pixels.data());
      if (wasOpaque) partsOpaque = partsOpaque && AllOpaque(run.pixels.data() + from, to - from);
      run.stale &= ~(((last + 1 < 32 ? 1u << (last + 1) : 0u) - 1u) & ~((1u << first) - 1u));
    }
    // A run that was not opaque may have lost its last clear pixel, which the resampled parts
    // alone can't show.
    if (resampled) run.opaque = wasOpaque ? partsOpaque : AllOpaque(run.pixels.data(), count);
    if (opaque) *opaque = run.opaque;
    return run.pixels.data();
  }
  if (found == runs.end()) {
    if (runs.size() >= kRunsPerRow) {
      bytes_ -= runs.front().pixels.capacity() * sizeof(Color32);
      runs.erase(runs.begin());
    }
    runs.emplace_back();
    found = runs.end() - 1;
  }
  Run& run = *found;
  // The count follows capacity, not size, since a shorter run keeps its larger buffer.
  bytes_ -= run.pixels.capacity() * sizeof(Color32);
  run.pixels.resize(static_cast<size_t>(count));
  bytes_ += run.pixels.capacity() * sizeof(Color32);
  const Color32* sampled = sampler.Sample(texture, u, v, du, count, run.pixels.data());
  // The sampler may return pixels that lie elsewhere; they are copied so that the run owns them.
  if (sampled != run.pixels.data()) std::memcpy(run.pixels.data(), sampled, static_cast<size_t>(count) * sizeof(Color32));
  const RowSampler::Start start = RowSampler::StartOf(texture, u, v, du);
  const int h = texture.height(), y0 = static_cast<int>(start.y >> 16);
  run.x = x;
  run.count = count;
  run.u = u;
  run.v = v;
  run.du = du;
  // Two neighbouring rows, clamped to the texture, as a half-open range: y0 = -1 gives 0 to 1, y0
  // = h - 1 gives h - 1 to h.
  run.rowFrom = std::clamp(y0, 0, h - 1);
  run.rowTo = std::clamp(y0 + 1, 0, h - 1) + 1;
  run.start = start.x;
  run.step = start.sx;
  run.perStep = start.sx > 0 ? 1.0 / static_cast<double>(start.sx) : 0;
  run.stale = 0;
  run.opaque = AllOpaque(run.pixels.data(), count);
  if (opaque) *opaque = run.opaque;
  Reads& reads = reads_[static_cast<size_t>(y)];
  reads = {run.rowFrom, run.rowTo};
  // Rebuilt from every run left in the row, so the range also narrows after one is evicted or
  // replaced.
  for (const Run& r : runs) reads = {std::min(reads.from, r.rowFrom), std::max(reads.to, r.rowTo)};
  return run.pixels.data();
}

}  // namespace cb
