// The engine's outside-facing pieces are interfaces: an engine given its own preference store and
// web transport (as a backend without SQLite or curl would give them) runs on those alone, and
// requests keep their rules (a later frame, the decoder, the limit, the time-out) on any transport.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Md5.h"
#include "engine/core/WebTransport.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/RenderParts.h"
#include "tests/core/ScratchFolder.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

// Keeps ints and strings in a map; enough to show where the engine's sets go.
class MapStore final : public PreferenceStore {
 public:
  // The map is held by reference and belongs to the test, which can therefore read what was stored
  // after the store itself has moved into the engine. It must outlive the store.
  explicit MapStore(std::map<std::string, std::string>& values) : values_(values) {}
  bool Open(const std::string& path) override {
    openedAt = path;
    return true;
  }
  void Close() override {}
  bool IsOpen() const override { return true; }
  bool HasKey(const std::string& key) override { return values_.count(key) > 0; }
  // Numbers are kept as text, so SetInt of 12 stores "12" and std::stoi turns it back. A key whose
  // text is not a number makes std::stoi throw.
  int GetInt(const std::string& key, int defaultValue) override {
    return HasKey(key) ? std::stoi(values_[key]) : defaultValue;
  }
  float GetFloat(const std::string& key, float defaultValue) override {
    return HasKey(key) ? std::stof(values_[key]) : defaultValue;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) override {
    return HasKey(key) ? values_[key] : defaultValue;
  }
  void SetInt(const std::string& key, int value) override { values_[key] = std::to_string(value); }
  // std::to_string writes six decimals, so a value such as 0.0000001 is kept as "0.000000" and
  // reads back as 0.
  void SetFloat(const std::string& key, float value) override { values_[key] = std::to_string(value); }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  std::string openedAt;

 protected:
  // Each set is in the map at once, so a batch has nothing to keep together.
  void BeginBatch() override {}
  void EndBatch() override {}

 private:
  std::map<std::string, std::string>& values_;
};

// Answers "memo://NAME" with NAME's bytes once polled; "memo://never" never ends.
class MemoTransport final : public WebTransport {
 public:
  struct Counts {
    int started = 0, polled = 0, cancelled = 0;
  };
  explicit MemoTransport(Counts& counts) : counts_(counts) {}

  // The time-out argument has no name because this transport ignores it: a time-out seen by a test
  // comes from the engine's side. Any other scheme gets a null transfer, but only after the
  // attempt has been counted in `started`.
  std::unique_ptr<WebTransfer> Start(const std::string& url, float, size_t maxBytes) override {
    ++counts_.started;
    if (url.rfind("memo://", 0) != 0) return nullptr;
    return std::make_unique<Transfer>(*this, url.substr(7), maxBytes);
  }
  void Poll() override { ++counts_.polled; }

 private:
  class Transfer final : public WebTransfer {
   public:
    Transfer(MemoTransport& owner, std::string name, size_t maxBytes)
        : owner_(owner), name_(std::move(name)), maxBytes_(maxBytes) {}
    // A transfer destroyed before its result was taken counts as cancelled. The count goes through
    // the owner, so the transport has to outlive its transfers.
    ~Transfer() override {
      if (!taken_) ++owner_.counts_.cancelled;
    }
    // An empty optional means "not finished yet". The poll count is shared by the whole transport,
    // so a single Poll makes every transfer ready except the one named "never".
    std::optional<WebTransferResult> TakeResult() override {
      if (name_ == "never" || owner_.counts_.polled == 0) return std::nullopt;
      taken_ = true;
      WebTransferResult result;
      // The name doubles as the body, so "a-long-answer" is 13 bytes and fails a limit of 4.
      // `taken_` is already set here, because an answer that is too large is still a finished
      // transfer and not a cancelled one.
      if (name_.size() > maxBytes_) {
        result.error = WebTransport::AnswerTooLarge(maxBytes_);
        return result;
      }
      result.result = WebResult::Success;
      result.responseCode = 200;
      result.body.assign(name_.begin(), name_.end());
      return result;
    }

   private:
    MemoTransport& owner_;
    std::string name_;
    size_t maxBytes_;
    bool taken_ = false;
  };
  Counts& counts_;
};

TEST(EngineParts, AnEngineRunsOnTheStoreAndTransportItsOptionsBring) {
  test::ScratchFolder dir;
  // Declared before the engine and so destroyed after it: the store and the transport inside the
  // engine both refer to these two.
  std::map<std::string, std::string> values;
  MemoTransport::Counts counts;
  EngineOptions options = test::QuietEngineOptions();
  options.prefsPath = dir / "prefs.sqlite3";
  auto store = std::make_unique<MapStore>(values);
  // The plain pointer is taken before the move. Moving a unique_ptr does not move the object, so
  // the pointer still leads to the store once the engine has it.
  const MapStore* storeSeen = store.get();
  options.preferenceStore = std::move(store);
  options.webTransport = std::make_unique<MemoTransport>(counts);
  Engine engine(std::move(options));

  EXPECT_EQ(storeSeen->openedAt, dir / "prefs.sqlite3");
  engine.prefs.SetInt("Score", 12);
  // Looks in the map directly and not through the engine, which shows that the set arrived in the
  // given store.
  EXPECT_EQ(values["Score"], "12");
  EXPECT_EQ(engine.prefs.GetInt("Score"), 12);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3")) << "the program's SQLite store was not made";

  std::string decoded;
  // The decoder copies the body out, so the check below proves both that it ran and that it saw
  // the whole text.
  auto hello = engine.requests.Get("memo://hello", 0, [&decoded](WebRequest& r, std::string&) {
    decoded = r.text();
    return true;
  });
  auto big = engine.requests.Get("memo://a-long-answer", 0, nullptr, 4);
  // MemoTransport starts nothing for this scheme, so the request fails without touching the
  // network.
  auto refused = engine.requests.Get("https://example.org/");
  auto never = engine.requests.Get("memo://never", 0.05f);
  engine.RunFrame();
  EXPECT_FALSE(hello->isDone()) << "never on the frame that started it";
  // Each round sleeps for at least 1 ms, so 200 rounds give at least 200 ms against the 50 ms
  // time-out. The upper bound turns a request that never ends into a failed check instead of a
  // hang.
  for (int i = 0; i < 200 && !never->isDone(); ++i) {
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(hello->result(), WebResult::Success);
  EXPECT_EQ(decoded, "hello");
  EXPECT_EQ(big->result(), WebResult::ConnectionError);
  EXPECT_NE(big->error().find("larger than the limit of 4 bytes"), std::string::npos);
  EXPECT_EQ(refused->result(), WebResult::ConnectionError);
  EXPECT_EQ(refused->error(), "could not start the request");
  EXPECT_EQ(never->result(), WebResult::ConnectionError);
  EXPECT_EQ(never->error(), "the request timed out");
  // The refused address is among the four, since Start counts before it looks at the scheme.
  EXPECT_EQ(counts.started, 4);
  // "hello" and the oversized answer had their results taken, and the refused request never had a
  // transfer, which leaves only "never" to be counted by its destructor.
  EXPECT_EQ(counts.cancelled, 1) << "the timed-out transfer is dropped";
}

// A program that set no parts gets clear answers, not a crash: the engine stops with a line saying
// what is missing, the codecs fail as results.
TEST(EngineParts, WithoutThemTheProgramSaysWhatIsMissing) {
  // In this style the child process runs the test program afresh up to the death test, instead of
  // going on from a bare fork that may have lost other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, so emptying the core parts there leaves this process's
  // parts in place. The text is a pattern looked for in the child's stderr.
  EXPECT_DEATH(
      {
        UseCoreParts({});
        Engine engine(test::QuietEngineOptions());
      },
      "no preference store");

  // The parts are shared by the whole process. They are saved here and put back before the first
  // check below, so that a failed check cannot leave later tests without them.
  const RenderParts render = UsedRenderParts();
  const CoreParts core = UsedCoreParts();
  UseRenderParts({});
  UseCoreParts({});
  // These bytes are no PNG either, but the expected error names the missing reader, so that has to
  // be noticed before the data is judged.
  const std::vector<uint8_t> png(64, 0);
  PngDecodeResult decoded = DecodePng(png, "x");
  std::string fontError;
  const bool fontLoaded = Font::Load(CRAYONBOX_SOURCE_DIR "/content/Fonts/ComicNeue-Bold.otf", &fontError) != nullptr;
  const std::string md5 = Md5Hex("7.png");
  UseRenderParts(render);
  UseCoreParts(core);
  EXPECT_FALSE(decoded);
  EXPECT_EQ(decoded.error, "this program reads no PNG files");
  EXPECT_FALSE(fontLoaded);
  EXPECT_EQ(fontError, "this program draws no text");
  EXPECT_EQ(md5, "");
  // An MD5 digest is 16 bytes, written as two hex digits each.
  EXPECT_EQ(Md5Hex("7.png").size(), 32u) << "the program's own parts are back";
}

}  // namespace
}  // namespace cb
