// The desktop forms of the platform facilities as the headless backend builds them: the exact
// trace lines, the gallery's PNG file and its later callback, analytics in analytics.jsonl,
// notifications only when playing a phone, and the window-to-screen mapping of the SDL backend.
#include <gtest/gtest.h>

#include "engine/backends/desktop/DesktopPlatform.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/core/Files.h"
#include "engine/platform/PlatformTrace.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"

namespace cb {
namespace {

using nlohmann::json;

// An engine with the headless platform, its trace and folders in a scratch folder.
struct HeadlessEngine {
  // The engine has to exist first: the backend is built on it, the backend then makes the
  // platform's parts, and the platform is added to that same engine. Preferences stay in memory,
  // while the trace and the app folders land in `dir`, so the scratch folder must outlive this
  // object.
  explicit HeadlessEngine(const test::ScratchFolder& dir, bool mobile = false) {
    EngineOptions o;
    o.folders = AppFolders::Resolve(dir.path());
    o.tracePath = dir / "trace.jsonl";
    o.prefsPath = ":memory:";
    o.logToStderr = false;
    engine = std::make_unique<Engine>(std::move(o));
    LaunchOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    options.mobile = mobile;
    Backend& backend = AddHeadlessBackend(*engine, options);
    platform = &engine->AddService<Platform>(backend.MakePlatformParts());
  }
  std::unique_ptr<Engine> engine;
  // Borrowed from the engine's services, so it is valid only as long as `engine` is.
  Platform* platform = nullptr;
};

// Trace lines without their time stamps, which other tests check.
json Untimed(json line) {
  // The argument is a copy, so erasing the stamps leaves the caller's line whole for its failure
  // message. A missing stamp is reported here, and the comparison still goes on.
  EXPECT_TRUE(line.contains("t"));
  EXPECT_TRUE(line.contains("frame"));
  line.erase("t");
  line.erase("frame");
  return line;
}

TEST(PlatformTrace, WritesTheFormsOfTheDesign) {
  test::ScratchFolder dir;
  Time time;
  Trace trace(time);
  ASSERT_TRUE(trace.Open(dir / "t.jsonl"));
  platform_trace::Sound(trace, "Click", 7);
  platform_trace::Link(trace, "market://details?id=x");
  platform_trace::Analytics(trace, "MoreGames", "game", "Puzzles");
  platform_trace::Gallery(trace, "My Art", "My Art 1", "/p/My Art/My Art 1.png");
  platform_trace::Share(trace, "/d/a.png", "Select sharing app");
  platform_trace::Notification(trace, 21600, "Crayonbox", "Come back!");
  platform_trace::NotificationsCancelled(trace);
  // The x of 10.004 is expected back as 10.0 while 30.5 keeps its half: coordinates are rounded in
  // the trace, but not to whole pixels.
  platform_trace::ScreenRect(trace, "Play", Rect(10.004f, 20, 30.5f, 40));
  platform_trace::Capture(trace, "shots/a.png");
  // Closed before the file is read back, so no line can still be sitting in a buffer.
  trace.Close();
  std::vector<json> lines = test::ReadTrace(dir / "t.jsonl");
  // Must stop the test on a mismatch, because the loop below indexes `expected` by the number of
  // lines read.
  ASSERT_EQ(lines.size(), 9u);
  const json expected[] = {
      {{"event", "sound"}, {"clip", "Click"}, {"id", 7}},
      {{"event", "link"}, {"url", "market://details?id=x"}},
      {{"event", "analytics"}, {"name", "MoreGames"}, {"param", "game"}, {"value", "Puzzles"}},
      {{"event", "gallery"}, {"album", "My Art"}, {"name", "My Art 1"}, {"path", "/p/My Art/My Art 1.png"}},
      {{"event", "share"}, {"path", "/d/a.png"}, {"title", "Select sharing app"}},
      {{"event", "notification"}, {"delay", 21600.0}, {"title", "Crayonbox"}, {"text", "Come back!"}},
      {{"event", "notifications-cancelled"}},
      {{"event", "rect"}, {"name", "Play"}, {"x", 10.0}, {"y", 20.0}, {"w", 30.5}, {"h", 40.0}},
      {{"event", "capture"}, {"file", "shots/a.png"}},
  };
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Untimed(lines[i]), expected[i]) << lines[i].dump();
}

TEST(HeadlessPlatform, SoundsGoToTheTraceOnly) {
  test::ScratchFolder dir;
  HeadlessEngine h(dir);
  // Four bytes are no playable sound, yet the clip is expected to load: here the file has to
  // exist, not to decode.
  ASSERT_TRUE(files::WriteBytes(dir / "Pop.wav", "RIFF", 4));
  SoundOutput& sound = h.platform->sound();
  EXPECT_EQ(sound.LoadClip(dir / "Missing.ogg"), nullptr);
  SoundClipPtr clip = sound.LoadClip(dir / "Pop.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Pop");
  // A fresh clip carries -1 until its user numbers it; the 4 set below is what the trace line must
  // show.
  EXPECT_EQ(clip->id, -1);
  sound.PlayOnce();  // no clip yet: nothing
  clip->id = 4;
  sound.SetClip(clip);
  sound.PlayOnce();
  sound.Stop();
  // Of the two plays and the stop, just the play with a clip set may leave a line.
  auto sounds = test::EventsOf(test::ReadTrace(dir / "trace.jsonl"), "sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "Pop");
  EXPECT_EQ(sounds[0]["id"], 4);
}

TEST(HeadlessPlatform, GalleryWritesThePngAndCallsBackOnALaterFrame) {
  test::ScratchFolder dir;
  HeadlessEngine h(dir);
  // Width and height differ so that a picture written with its sides swapped would fail the size
  // checks below.
  auto texture = std::make_shared<Texture>(4, 3);
  texture->Fill({255, 0, 0, 255});
  // The callback holds these locals by reference and runs during a later frame, so they have to
  // stay in scope past the `RunFrame` calls.
  int calls = 0;
  bool success = false;
  std::string stored;
  ASSERT_TRUE(h.platform->gallery().Save(texture, "My Art", "My Art 010203040526", [&](bool ok, const std::string& path) {
    ++calls;
    success = ok;
    stored = path;
  }));
  EXPECT_EQ(calls, 0);
  h.engine->RunFrame();
  EXPECT_EQ(calls, 1);
  // A second frame shows that the finished save is not reported again.
  h.engine->RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(success);
  std::string expected = dir / "Pictures/My Art/My Art 010203040526.png";
  EXPECT_EQ(stored, expected);
  PngDecodeResult png = LoadPng(expected);
  ASSERT_TRUE(png);
  EXPECT_EQ(png.texture->width(), 4);
  EXPECT_EQ(png.texture->height(), 3);
  EXPECT_EQ(png.texture->GetPixel(1, 1), (Color32{255, 0, 0, 255}));
  auto gallery = test::EventsOf(test::ReadTrace(dir / "trace.jsonl"), "gallery");
  ASSERT_EQ(gallery.size(), 1u);
  EXPECT_EQ(gallery[0]["path"], expected);

  // Pixels that cannot be read are refused at once, so the caller can retry with a copy.
  auto locked = std::make_shared<Texture>(2, 2);
  locked->isReadable = false;
  EXPECT_FALSE(h.platform->gallery().Save(locked, "My Art", "x", [&](bool, const std::string&) { ++calls; }));
  EXPECT_FALSE(h.platform->gallery().Save(nullptr, "My Art", "x", {}));
  // Runs a frame so that a callback wrongly queued by a refused save would show: the count must
  // stay at the 1 left by the good save.
  h.engine->RunFrame();
  EXPECT_EQ(calls, 1);
}

// Two saves in one second (or twelve hours apart) come with the same name; neither picture may
// replace the other, and the trace and the callback name the file really written.
TEST(HeadlessPlatform, GallerySavesUnderATakenNameGetASuffixAndReplaceNothing) {
  test::ScratchFolder dir;
  HeadlessEngine h(dir);
  std::vector<std::string> stored;
  // A different red for each save tells the files apart afterwards, so an overwritten picture
  // would be noticed by its pixel.
  for (uint8_t red : {10, 20, 30}) {
    auto texture = std::make_shared<Texture>(2, 2);
    texture->Fill({red, 0, 0, 255});
    ASSERT_TRUE(h.platform->gallery().Save(texture, "My Art", "My Art 030709050426",
                                           [&](bool ok, const std::string& path) {
                                             EXPECT_TRUE(ok);
                                             stored.push_back(path);
                                           }));
    // Running a frame inside the loop delivers this save's callback before the next save begins,
    // which keeps `stored` in saving order.
    h.engine->RunFrame();
  }
  const std::string album = dir / "Pictures/My Art/";
  const std::vector<std::string> expected = {album + "My Art 030709050426.png", album + "My Art 030709050426-2.png",
                                             album + "My Art 030709050426-3.png"};
  EXPECT_EQ(stored, expected);
  auto gallery = test::EventsOf(test::ReadTrace(dir / "trace.jsonl"), "gallery");
  ASSERT_EQ(gallery.size(), 3u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gallery[i]["path"], expected[i]);
    // The traced name carries the suffix as well: the second save is listed as "My Art
    // 030709050426-2", not under the name that was asked for.
    EXPECT_EQ(gallery[i]["name"], files::FileNameWithoutExtension(expected[i]));
    PngDecodeResult png = LoadPng(expected[i]);
    ASSERT_TRUE(png) << expected[i];
    // Index 0 must hold red 10, index 1 red 20 and index 2 red 30, matching the order of the
    // saves.
    EXPECT_EQ(png.texture->GetPixel(0, 0).r, 10 * (i + 1)) << "each picture kept as it was saved";
  }
  EXPECT_EQ(files::ListFiles(album, "*").size(), 3u) << "no temporary file left";
}

TEST(HeadlessPlatform, AnalyticsLinksAndShareAreTracedAndAnalyticsKept) {
  test::ScratchFolder dir;
  HeadlessEngine h(dir);
  h.platform->analytics().Log("Rate", "from", "Home");
  h.platform->analytics().Log("More", "game", "Puzzles");
  h.platform->links().Open("mailto:hello@example.org");
  // No a.png is ever created here; sharing is checked purely by its trace line.
  h.platform->shareSheet().Share(dir / "a.png", "Select sharing app");
  auto lines = test::ReadTrace(dir / "trace.jsonl");
  EXPECT_EQ(test::EventsOf(lines, "analytics").size(), 2u);
  ASSERT_EQ(test::EventsOf(lines, "link").size(), 1u);
  EXPECT_EQ(test::EventsOf(lines, "link")[0]["url"], "mailto:hello@example.org");
  ASSERT_EQ(test::EventsOf(lines, "share").size(), 1u);
  EXPECT_EQ(test::EventsOf(lines, "share")[0]["title"], "Select sharing app");
  auto kept = test::ReadTrace(dir / "data/analytics.jsonl");
  ASSERT_EQ(kept.size(), 2u);
  // Compares the whole object, so a kept line has exactly these three keys, without the event,
  // time and frame of a trace line.
  EXPECT_EQ(kept[1], (json{{"name", "More"}, {"param", "game"}, {"value", "Puzzles"}}));
}

TEST(HeadlessPlatform, NotificationsAreTracedOnlyWhenPlayingAPhone) {
  for (bool mobile : {false, true}) {
    // A new folder for each pass keeps the desktop run's trace out of the phone run's counts.
    test::ScratchFolder dir;
    {
      // The inner scope destroys the engine before the trace is read, while the folder lives on
      // until the end of the pass.
      HeadlessEngine h(dir, mobile);
      h.platform->notifications().CancelAll();
      h.platform->notifications().Schedule(43200, "Crayonbox", "Colour me!", {0, 0.6f, 1, 1}, NotificationIcon::Star);
    }
    auto lines = test::ReadTrace(dir / "trace.jsonl");
    EXPECT_EQ(test::EventsOf(lines, "notifications-cancelled").size(), mobile ? 1u : 0u);
    auto scheduled = test::EventsOf(lines, "notification");
    // Stops the test on a wrong count, since the phone case goes on to read the first entry.
    ASSERT_EQ(scheduled.size(), mobile ? 1u : 0u);
    if (mobile) {
      EXPECT_EQ(scheduled[0]["delay"], 43200.0);
      EXPECT_EQ(scheduled[0]["text"], "Colour me!");
    }
  }
}

TEST(HeadlessPlatform, ScreenAndNamesAndTheSilentStandIn) {
  EngineOptions options;
  options.prefsPath = ":memory:";
  options.logToStderr = false;
  Engine bare(std::move(options));
  // A platform given no parts fills them all with silent ones.
  Platform silent;
  // Without a `ScreenInfo` the width falls back to 1080.
  EXPECT_EQ(silent.screenWidth(), 1080);
  EXPECT_EQ(silent.capture().CaptureFrame(), nullptr);
  silent.links().Open("https://example.org");  // does nothing, and does not crash

  // Empty parts again, but with a screen of its own: the safe area covers y 40 to 1240 of 1280,
  // leaving 40 pixels at either end.
  Platform& p = bare.AddService<Platform>(PlatformParts{}, ScreenInfo{720, 1280, Rect(0, 40, 720, 1200), true});
  // Compares addresses: the lookup must return the very object that was added, not an equal one.
  EXPECT_EQ(&GetPlatform(bare), &p);
  EXPECT_EQ(p.safeArea(), Rect(0, 40, 720, 1200));
  EXPECT_TRUE(p.isMobile());
  p.SetProductName("Crayonbox");
  p.SetPackageIdentifier("org.example.crayonbox");
  EXPECT_EQ(p.productName(), "Crayonbox");
  EXPECT_EQ(p.packageIdentifier(), "org.example.crayonbox");
}

TEST(Letterbox, FitsWithBarsAndMapsBackToScreenPixels) {
  // A tall screen in a wide window: bars left and right.
  Rect fit = letterbox::Fit(1080, 1920, 1000, 960);
  // The smaller ratio wins: 960/1920 is 0.5 against 1000/1080, about 0.93. So the picture is 1080
  // * 0.5 = 540 wide, and the 460 left over is split into two bars of 230.
  EXPECT_FLOAT_EQ(fit.height, 960);
  EXPECT_FLOAT_EQ(fit.width, 540);
  EXPECT_FLOAT_EQ(fit.x, 230);
  EXPECT_FLOAT_EQ(fit.y, 0);
  // The window's top-left of the picture is the screen's top-left, y up.
  Vector2 topLeft = letterbox::WindowToScreen({230, 0}, fit, 1080, 1920);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 1920);
  Vector2 centre = letterbox::WindowToScreen({500, 480}, fit, 1080, 1920);
  // Undoes the fit: (500 - 230) / 0.5 = 540 across. Down the window, 480 / 0.5 = 960, which the
  // flip of y turns into 1920 - 960 = 960.
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  // A wide window of the right height ratio but too tall: bars above and below.
  Rect tall = letterbox::Fit(100, 100, 200, 400);
  // The scale is 2, the lesser of 200/100 and 400/100, which gives a 200 by 200 picture with (400
  // - 200) / 2 = 100 above and below.
  EXPECT_EQ(tall, Rect(0, 100, 200, 200));
  // A window without width yields an empty rectangle.
  EXPECT_EQ(letterbox::Fit(100, 100, 0, 400), Rect());
}

}  // namespace
}  // namespace cb
