// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Choosing Qt's platform around the creation of the application object. Where the caller has
// not chosen one (QT_QPA_PLATFORM unset or empty), the usual platform is tried first and the
// offscreen platform is the fallback, so a missing or dead display never aborts the program.
// Qt's messages from the attempt are held back, and passed on only when a display was found.
namespace DisplayPlatform {

enum class Outcome {
    AsChosen,                    // a display was reached, or the caller chose the platform
    OffscreenForLackOfADisplay,  // no display could be reached: windows cannot be seen
};

// Before the application object exists: chooses the platform and holds back Qt's messages.
void prepare();
// Right after it exists: passes on the messages held back (unless no display was found, when
// they only say so) and tells where the program ended up.
Outcome finishChoosing();
// True when windows can be seen: neither the offscreen nor the minimal platform.
bool hasVisibleDisplay();

}  // namespace DisplayPlatform
