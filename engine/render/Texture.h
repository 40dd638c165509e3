// Textures and render targets: W×H 8-bit straight-alpha RGBA pixels, row 0 at the bottom, so
// pixel (x, y) is at index y·W + x. A render target is a texture that cameras and passes draw
// into; anything that reads a texture can read a target. Everything lives in main memory: the
// renderer works on the CPU.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

// Pixel storage that starts zeroed. Big blocks (a page, a screen, a picture) are zero pages
// mapped from the system for each texture and handed back when it goes: the system supplies a
// page only when it is first written, so a page-sized target never drawn into (an undo slot
// not yet used) costs no memory, and the memory of a picture let go (one decoded on another
// thread, a tile far from view) leaves the process instead of staying with the allocator. Small
// blocks come from the heap, cleared.
void* AllocatePixels(size_t bytes);
void FreePixels(void* pixels, size_t bytes);

template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { FreePixels(p, n * sizeof(T)); }
  // Value-initialising a trivial pixel is leaving the zeros alone.
  template <class U>
  void construct(U*) {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  bool operator==(const ZeroedAllocator&) const { return true; }
};

enum class FilterMode { Point, Bilinear };
// RGBA32: four bytes a pixel. Alpha8: one byte a pixel, for textures that are only masks; it
// reads as that byte in all four channels (GetPixel, sampling), and its bytes are reached
// through alphaPixels() and alphaRow() (pixels() and row() hold nothing).
enum class TextureFormat { RGBA32, Alpha8 };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  Texture(int width, int height, std::string name = {});
  Texture(int width, int height, TextureFormat format, std::string name = {});
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;
  // False for a texture whose pixels the app may not read back (the gallery's retry path).
  bool isReadable = true;

  TextureFormat format() const { return format_; }
  uint8_t* alphaPixels() { return alpha_.data(); }
  const uint8_t* alphaPixels() const { return alpha_.data(); }
  const uint8_t* alphaRow(int y) const { return alpha_.data() + static_cast<size_t>(y) * width_; }

  Color32* pixels() { return pixels_.data(); }
  const Color32* pixels() const { return pixels_.data(); }
  Color32* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Color32* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  // One pixel, coordinates clamped to the texture.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // Sampling at uv (0..1 across the texture, pixel centres at (i + 0.5) / W) with this
  // texture's filter and wrap modes.
  Color32 Sample(float u, float v) const;
  Color32 SampleBilinear(float u, float v) const;
  Color32 SamplePoint(float u, float v) const;

  std::vector<Color32> GetPixels32() const;
  // False (and nothing changed) when the array does not hold W·H pixels.
  bool SetPixels32(const std::vector<Color32>& pixels);
  void Fill(Color32 c);
  // New dimensions; the pixels read as transparent black afterwards. Keeps the object, so
  // references to it (the screen target) stay good.
  void Resize(int width, int height);
  // Takes the pixels of `from` (a texture of the same size and format, left with this one's):
  // pixels made elsewhere (on another thread) put in place at once. Marks them changed.
  void TakePixels(Texture& from);
  // Marks the pixels as changed; with a CPU renderer nothing is uploaded, but the version lets
  // caches notice (a picture drawn at another size is re-sampled only after Apply).
  void Apply() {
    ++version_;
    wholeAt_ = version_;
    awaitingPixels_ = false;
  }
  // A picture whose pixels are still being made elsewhere (decoded on another thread): it reads
  // clear until they are put in place, and drawing it over anything changes nothing.
  bool awaitingPixels() const { return awaitingPixels_; }
  void AwaitPixels() { awaitingPixels_ = true; }
  // The same for a change that touched only rows [y0, y1) (a brush dab), or only a rectangle:
  // the changes are kept for a while, so that whatever shows this texture can redraw only what
  // changed.
  void MarkChanged(int y0, int y1) { MarkChanged(RectInt{0, y0, width_, y1 - y0}); }
  void MarkChanged(RectInt r) {
    ++version_;
    awaitingPixels_ = false;
    if (!changes_) changes_ = std::make_unique<Change[]>(kChangeLog);
    changes_[version_ % kChangeLog] = {version_, r};
  }
  // Calls `f(RectInt)` for each change between `since` and now (the whole texture for a change
  // of everything); false when the texture no longer knows them.
  template <class F>
  bool ForEachChangeSince(uint64_t since, F&& f) const {
    if (since > version_) return false;
    if (since == version_) return true;
    if (wholeAt_ > since) {
      f(RectInt{0, 0, width_, height_});
      return true;
    }
    if (!changes_ || version_ - since >= kChangeLog) return false;
    for (uint64_t v = since + 1; v <= version_; ++v)
      if (changes_[v % kChangeLog].version != v) return false;
    for (uint64_t v = since + 1; v <= version_; ++v) f(changes_[v % kChangeLog].rect);
    return true;
  }
  // The rows changed between `since` and now, when the texture still knows them.
  bool ChangedRowsSince(uint64_t since, int& y0, int& y1) const {
    int a = height_, b = 0;
    if (!ForEachChangeSince(since, [&](RectInt r) {
          a = std::min(a, r.y);
          b = std::max(b, r.y + r.height);
        }))
      return false;
    y0 = a;
    y1 = b;
    return true;
  }
  uint64_t version() const { return version_; }
  // Unique for the life of the process, unlike the object's address: caches key on it.
  uint64_t serial() const { return serial_; }

 protected:
  int width_, height_;
  std::vector<Color32, ZeroedAllocator<Color32>> pixels_;
  TextureFormat format_ = TextureFormat::RGBA32;
  std::vector<uint8_t> alpha_;  // the pixels of an Alpha8 texture
  uint64_t version_ = 0;
  bool awaitingPixels_ = false;
  uint64_t serial_;
  struct Change {
    uint64_t version = 0;
    RectInt rect;
  };
  static constexpr uint64_t kChangeLog = 512;
  uint64_t wholeAt_ = 0;
  std::unique_ptr<Change[]> changes_;  // made for the first change of only some rows
};

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = {}) : Texture(width, height, std::move(name)) {}
  // The old contents need not be kept: a hint only. A CPU target has nothing to gain from it,
  // so the pixels are left as they are (undefined to the caller) rather than cleared.
  void DiscardContents() {}
};

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// The platform's built-in all-white texture (4×4, opaque).
TexturePtr WhiteTexture();

// Samples `count` texels along a run starting at uv (u, v) and stepping (du, dv) a pixel.
// Returns a pointer straight into the texture's row when the run lands 1:1 on its texel
// centres (no copy), or `scratch` (count entries) filled with the samples otherwise. The fast
// path is what keeps whole-target passes over same-size textures cheap.
const Color32* SampleRun(const Texture& texture, FilterMode filter, WrapMode wrap, float u, float v, float du,
                         float dv, int count, Color32* scratch);
inline const Color32* SampleRun(const Texture& texture, float u, float v, float du, float dv, int count,
                                Color32* scratch) {
  return SampleRun(texture, texture.filterMode, texture.wrapMode, u, v, du, dv, count, scratch);
}

// A new texture holding a copy of `source`'s pixels (same size, name and modes).
TexturePtr CopyTexture(const Texture& source);
// `source` shrunk by a whole `factor` on both sides, each factor×factor box averaged (colours
// weighed by their alpha, so clear pixels leave no dark fringe); `source` itself when it is too
// small to shrink. Touches nothing but the two textures: safe on any thread.
TexturePtr BoxShrunk(const TexturePtr& source, int factor);
// `source` at exactly width × height for a picture shown at that size: box-averaged down by
// the whole factor that fits, then stretched bilinearly the rest of the way. Any thread.
TexturePtr ResizedCopy(const TexturePtr& source, int width, int height);

}  // namespace cb
