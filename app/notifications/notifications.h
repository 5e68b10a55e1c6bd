// Notifications as the other features use them: the push-notification
// setting (NotificationSettingsController), which the settings screen shows.
#pragma once

#include "notifications/notification_settings_controller.h"
