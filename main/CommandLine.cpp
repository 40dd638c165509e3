// Option table and value checks of the command line.
#include "main/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/core/WallClock.h"

namespace cb {

namespace {

// The largest screen or window side we accept; well past any real display, small enough that a
// typo (an extra zero) is caught before a frame of gigabytes is allocated.
constexpr int kMaxSide = 16384;

// Succeeds only if the whole text is one decimal number that fits an int: from_chars skips no
// spaces and accepts no plus sign, and the check on `end` refuses leftovers. "12px" returns false,
// yet has already put 12 in `out`, so callers must not use `out` after a failure.
bool ParseInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920, while "1x2x3" fails because "2x3"
// is not a whole number. On failure `w` and `h` may already have changed.
bool ParseSize(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  return x != std::string_view::npos && ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 &&
         h > 0 && w <= kMaxSide && h <= kMaxSide;
}

bool ParseRect(std::string_view s, RectInt& r) {
  int v[4];
  for (int i = 0; i < 4; ++i) {
    // The first three numbers must each end at a comma and the fourth takes all that remains, so a
    // fifth number leaves a comma in that remainder and ParseInt refuses it.
    size_t comma = i < 3 ? s.find(',') : s.size();
    if (comma == std::string_view::npos || !ParseInt(s.substr(0, comma), v[i])) return false;
    s = i < 3 ? s.substr(comma + 1) : std::string_view{};
  }
  r = {v[0], v[1], v[2], v[3]};
  // Only signs are checked here; whether the rectangle fits the screen has to wait until every
  // option has been read.
  return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0;
}

// from_chars also reads "inf" and "nan" as doubles, hence the isfinite test. Zero is accepted, and
// so is an exponent: "1e3" is 1000.
bool ParseSeconds(std::string_view s, double& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

// One row of the option table. `valueName` decides whether the parser takes a value for the
// option, and it is also the expected form quoted in error messages.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty: a flag
  // Stores the value; false when it is not acceptable.
  std::function<bool(LaunchOptions&, std::string_view)> apply;
};

// Refuses an empty value, as in `--scene=`, though the field has been overwritten by then.
bool Text(std::string& field, std::string_view v) {
  field = std::string(v);
  return !v.empty();
}

// Counts from zero, and the field is set only once the value has passed, so a refused one leaves
// it as it was.
bool Index(std::optional<int>& field, std::string_view v) {
  int i = 0;
  if (!ParseInt(v, i) || i < 0) return false;
  field = i;
  return true;
}

// Built on the first call and kept for the rest of the run, so pointers to its rows stay valid. A
// flag's function returns the true it has just assigned, so a flag is never refused here.
const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {"--headless", "", [](LaunchOptions& o, std::string_view) { return o.headless = true; }},
      {"--screen", "WxH", [](LaunchOptions& o, std::string_view v) { return ParseSize(v, o.screenWidth, o.screenHeight); }},
      {"--safe-area", "X,Y,W,H",
       [](LaunchOptions& o, std::string_view v) {
         // Parsed into a local because ParseRect can fill its result and still return false; the
         // option stays unset in that case.
         RectInt r;
         if (!ParseRect(v, r)) return false;
         o.safeArea = r;
         return true;
       }},
      {"--window", "WxH", [](LaunchOptions& o, std::string_view v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
      {"--fullscreen", "", [](LaunchOptions& o, std::string_view) { return o.fullscreen = true; }},
      {"--data-dir", "DIR", [](LaunchOptions& o, std::string_view v) { return Text(o.dataDir, v); }},
      {"--content", "DIR", [](LaunchOptions& o, std::string_view v) { return Text(o.contentDir, v); }},
      {"--promo-base", "URL", [](LaunchOptions& o, std::string_view v) { return Text(o.promoBase, v); }},
      {"--script", "FILE", [](LaunchOptions& o, std::string_view v) { return Text(o.scriptPath, v); }},
      {"--seconds", "N",
       [](LaunchOptions& o, std::string_view v) {
         double s = 0;
         if (!ParseSeconds(v, s)) return false;
         o.seconds = s;
         return true;
       }},
      {"--trace", "FILE", [](LaunchOptions& o, std::string_view v) { return Text(o.tracePath, v); }},
      {"--frame-times", "FILE", [](LaunchOptions& o, std::string_view v) { return Text(o.frameTimesPath, v); }},
      {"--capture-dir", "DIR", [](LaunchOptions& o, std::string_view v) { return Text(o.captureDir, v); }},
      {"--scene", "NAME", [](LaunchOptions& o, std::string_view v) { return Text(o.scene, v); }},
      {"--category", "C", [](LaunchOptions& o, std::string_view v) { return Index(o.category, v); }},
      {"--picture", "P", [](LaunchOptions& o, std::string_view v) { return Index(o.picture, v); }},
      {"--glow", "G", [](LaunchOptions& o, std::string_view v) { return Index(o.glow, v); }},
      {"--mobile", "", [](LaunchOptions& o, std::string_view) { return o.mobile = true; }},
      {"--mute", "", [](LaunchOptions& o, std::string_view) { return o.mute = true; }},
      {"--seed", "N",
       [](LaunchOptions& o, std::string_view v) {
         int seed = 0;
         // Zero and negatives are refused, so the cast to unsigned keeps the value.
         if (!ParseInt(v, seed) || seed <= 0) return false;
         o.seed = static_cast<uint32_t>(seed);
         return true;
       }},
      {"--clock", "YYYY-MM-DDTHH:MM:SS",
       [](LaunchOptions& o, std::string_view v) {
         o.clock = WallClock::ParseLocal(v);
         return o.clock.has_value();
       }},
  };
  return options;
}

}  // namespace

// This text is written by hand apart from the table in Options(), so a new option has to be added
// in both places.
const char* CommandLineUsage() {
  return "usage: crayonbox [options]\n"
         "  --headless              no window and no sound device; frames of exactly 1/60 s, run as fast as possible\n"
         "  --screen WxH            screen size in pixels (default 1080x1920)\n"
         "  --safe-area X,Y,W,H     safe area in screen pixels (default: the whole screen)\n"
         "  --window WxH            window size when windowed (default 540x960)\n"
         "  --fullscreen\n"
         "  --data-dir DIR          temporary-cache folder DIR/cache, persistent folder DIR/data\n"
         "  --content DIR           packaged content (default: found beside the executable)\n"
         "  --promo-base URL        cross-promotion server base address (overrides content/settings.json)\n"
         "  --script FILE           scripted input; a headless run ends after the script's last line\n"
         "  --seconds N             end after N seconds of app time\n"
         "  --trace FILE            one JSON object a line for each thing the app did to the outside world\n"
         "  --frame-times FILE      one CSV line a frame: frame,scene,thread_us,wall_us,drawn (and FILE.steps)\n"
         "  --capture-dir DIR       where `capture` writes (default: the current folder)\n"
         "  --scene NAME            once the persistent objects exist, go straight to scene NAME\n"
         "  --category C --picture P --glow G   selection stored in the shared state before --scene\n"
         "  --mobile                behave as a phone or tablet (notifications are scheduled, to the trace)\n"
         "  --clock YYYY-MM-DDTHH:MM:SS   the wall clock starts at this local time (file names, the gate's year, reminders)\n"
         "  --mute\n"
         "  --seed N                random numbers from seed N (1 or more), so that a headless run repeats itself\n";
}

// Reads the arguments from left to right and returns at the first error, with the options before
// it already applied. An option given twice keeps its last value.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help still sets the error, which AppRun::Start
      // looks at before `help`.
      result.help = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Cuts at the first '=' only, so a value may contain more of them: `--data-dir=a=b` gives
    // "a=b".
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const OptionSpec* option = nullptr;
    for (const OptionSpec& o : Options())
      if (o.name == name) option = &o;
    if (!option) {
      result.error = arg.starts_with("-") ? "unknown option " + std::string(arg)
                                          : "unexpected argument \"" + std::string(arg) + "\"";
      return result;
    }
    std::string_view value;
    if (option->valueName.empty()) {
      // Tests whether an '=' was there, not what follows it, so `--mute=` is refused as well.
      if (inlineValue) {
        result.error = std::string(name) + " takes no value";
        return result;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, and moves `i` past it so that the loop
      // doesn't read it as an option. In `--seed -5` the -5 therefore reaches the seed's own
      // check.
      value = args[++i];
    } else {
      result.error = std::string(name) + " needs a value " + std::string(option->valueName);
      return result;
    }
    if (!option->apply(result.options, value)) {
      result.error = "bad value \"" + std::string(value) + "\" for " + std::string(name) + " (expected " +
                     std::string(option->valueName) + ")";
      return result;
    }
  }
  // Checked after the loop because --screen may come after --safe-area. On a screen 1080 wide, a
  // safe area 1000 wide may start at x = 80 but not at 81; one wider than the screen makes the
  // difference negative, which any accepted x exceeds.
  LaunchOptions& o = result.options;
  // Compared as differences: a sum of two large values would overflow.
  if (o.safeArea && (o.safeArea->x > o.screenWidth - o.safeArea->width ||
                     o.safeArea->y > o.screenHeight - o.safeArea->height))
    result.error = "the safe area does not fit in the " + std::to_string(o.screenWidth) + "x" +
                   std::to_string(o.screenHeight) + " screen";
  return result;
}

}  // namespace cb
