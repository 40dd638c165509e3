/*
 * Replaces the pending reminders at start. Cancelling comes before the check for texts, so an
 * empty text list leaves none scheduled.
 */
#include "app/promo/Notification.h"

#include "engine/platform/Platform.h"

void Notification::Start() {
  cb::Platform& platform = cb::GetPlatform(engine());
  if (!platform.isMobile()) return;
  cb::Notifications& notifications = platform.notifications();
  notifications.CancelAll();
  if (NotificationMsg.empty()) {
    engine().log.Info("No reminder texts: no reminders scheduled");
    return;
  }
  const cb::Color starColor{0, 0.6f, 1, 1};
  for (double hours : {12.0, 6.0, 24.0}) {
    const std::string& text =
        NotificationMsg[engine().random.Range(0, static_cast<int>(NotificationMsg.size()))];
    // The delay is hours times Hour: 6 becomes 21600 seconds. Texts are drawn independently, so
    // two may match.
    notifications.Schedule(hours * Hour, platform.productName(), text, starColor, cb::NotificationIcon::Star);
  }
}
