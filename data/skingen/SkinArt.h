#pragma once
// Paints a skin's two bitmaps from its control file: the face (the window's background)
// and the resource bitmap (pressed buttons, display fonts, slider thumbs).
#include "SkinSource.h"

#include <QImage>

namespace skingen {

QImage paintFace(const SkinSource& skin);
QImage paintResource(const SkinSource& skin, const QImage& face);

}  // namespace skingen
