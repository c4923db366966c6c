#pragma once

#include <QByteArray>

// Choosing Qt's platform before the application object exists. Where the caller has not chosen
// one (QT_QPA_PLATFORM unset), the usual platform is tried first and the offscreen platform is
// the fallback, so a missing or dead display never aborts the program; the program then asks
// usingOffscreenFallback() and decides what to do without a display.
namespace DisplayPlatform {

// Sets QT_QPA_PLATFORM to a list ending in "offscreen" when it is unset. Returns whether it did.
bool chooseWithFallback();
// True when the offscreen platform was picked although the caller asked for none.
bool usingOffscreenFallback(bool fallbackChosen);

}  // namespace DisplayPlatform
