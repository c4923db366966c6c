#pragma once

// Choosing Qt's platform around the creation of the application object. Where the caller has
// not chosen one (QT_QPA_PLATFORM unset or empty), the usual platform is tried first and the
// offscreen platform is the fallback, so a missing or dead display never aborts the program.
// Qt's messages from the attempt are held back, and passed on only when a display was found.
namespace DisplayPlatform {

// Before the application object exists.
void prepare();
// Right after it exists: true when the program ended up on the offscreen fallback because no
// display could be reached.
bool fellBackToOffscreen();
// True when windows can be seen: neither the offscreen nor the minimal platform.
bool hasVisibleDisplay();

}  // namespace DisplayPlatform
