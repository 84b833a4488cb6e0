#pragma once
// The pictures on the media controls' own buttons, and the face of the equaliser the
// players show beside them (for show only: nothing drives it); drawn in code.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace platform::mci {

enum class Glyph { Previous, Play, Pause, Stop, Next, Eject };

QIcon transportIcon(Glyph glyph, QSize size = QSize(16, 16), QColor colour = QColor(32, 32, 32));

// A row of slider grooves with their knobs at rest.
QPixmap equaliserPicture(QSize size, int bands);

}  // namespace platform::mci
