// Reminders: three, 12, 6 and 24 hours ahead, after withdrawing the earlier ones; only on a
// phone or tablet.
#include "app/promo/Notification.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "tests/core/TestEngine.h"

namespace {

struct Scheduled {
  std::vector<std::string> calls;
};

// The service is moved into the engine's platform, out of the test's reach, so it writes its calls
// to a record the caller owns.
struct RecordedNotifications final : cb::Notifications {
  explicit RecordedNotifications(Scheduled& s) : out(s) {}
  void CancelAll() override { out.calls.push_back("cancel"); }
  void Schedule(double delay, const std::string& title, const std::string& text, cb::Color color,
                cb::NotificationIcon icon) override {
    EXPECT_EQ(icon, cb::NotificationIcon::Star);
    EXPECT_EQ(color, (cb::Color{0, 0.6f, 1, 1}));
    // Seconds become whole hours, cut and not rounded: 43200 gives "12h".
    out.calls.push_back(std::to_string(static_cast<int>(delay / 3600)) + "h " + title + ": " + text);
  }
  Scheduled& out;
};

Scheduled Start(bool mobile, std::vector<std::string> texts, int starts = 1) {
  // Declared before the engine, so it is destroyed after it, and the reference held by the service
  // stays valid for the engine's whole life.
  Scheduled scheduled;
  auto engine = cb::test::MakeEngine();
  cb::PlatformParts parts;
  parts.notifications = std::make_unique<RecordedNotifications>(scheduled);
  cb::ScreenInfo screen;
  screen.isMobile = mobile;
  engine->AddService<cb::Platform>(std::move(parts), screen).SetProductName("Crayonbox");
  for (int i = 0; i < starts; ++i) {
    // The texts are set after the component is added but before the first frame, which is when the
    // reminders are made. Each start adds a new object and leaves the earlier ones in place.
    engine->CreateObject("Notification")->AddComponent<Notification>()->NotificationMsg = texts;
    engine->RunFrame();
  }
  return scheduled;
}

TEST(Notification, EachStartReplacesTheRemindersWithThreeNewOnes) {
  Scheduled s = Start(true, {"Come and colour!"}, 2);
  // This is the order of the calls, not of the due times. The withdrawal must come first, or it
  // would take the new reminders with it.
  std::vector<std::string> once = {"cancel", "12h Crayonbox: Come and colour!", "6h Crayonbox: Come and colour!",
                                   "24h Crayonbox: Come and colour!"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(s.calls, twice);
}

TEST(Notification, NothingOffAPhoneOrTablet) { EXPECT_TRUE(Start(false, {"Come and colour!"}).calls.empty()); }

// An empty list still withdraws the earlier reminders; only the scheduling is left out.
TEST(Notification, NoTextsWithdrawsAndSchedulesNothing) {
  EXPECT_EQ(Start(true, {}).calls, (std::vector<std::string>{"cancel"}));
}

}  // namespace
