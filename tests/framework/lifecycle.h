// What framework_lifecycle_app reports in its exit status.
#pragma once

constexpr int kSeenExitInstance = 0x100;
constexpr int kSeenPostedMessageUnread = 0x1;
constexpr int kSeenMainWindowDestroyed = 0x2;
constexpr int kSeenMainWindowCleared = 0x4;
