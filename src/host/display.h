#pragma once

#include <QString>
#include <QStringList>

namespace karvo::host {

// Whether the environment names a display or a windowing platform (DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM), or ARGUMENTS do with Qt's own -platform option. Without one, the host still starts (on the offscreen platform, so that it
// can read its options and save pictures), but it cannot show a window to work in.
bool displayNamed(const QStringList &arguments);

// The one line the host prints, without its program prefix, when no display can be reached.
QString noDisplayMessage();

// The host's exit status when no display can be reached.
inline constexpr int kNoDisplayExitCode = 3;

// Called before the application object is made; returns displayNamed() as it was. Without a
// display named, picks the offscreen platform. When the display that is named cannot be reached (a DISPLAY whose server is gone),
// Qt's own ending (a plugin message and an abort) becomes noDisplayMessage and
// kNoDisplayExitCode. startupDone() hands the messages held since then back to Qt's usual output,
// once the host knows it goes on (a run that ends for want of a display says its one line only).
bool prepareDisplay(const QStringList &arguments);
void startupDone();

}  // namespace karvo::host
