// Reminders to come back: each time its object starts, the reminders scheduled before are
// withdrawn and three new ones are scheduled, 12, 6 and 24 hours ahead. Phones and tablets only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

class Notification final : public cb::Component {
 public:
  // The reminder texts; each reminder picks one at random.
  std::vector<std::string> NotificationMsg;

  void Start() override;

  static constexpr double Hour = 3600.0;
};
