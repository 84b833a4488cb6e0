#pragma once
// The faces the windows were designed with, and the installed faces with the same
// widths. Sizes are given in points as the designs give them, and set in pixels as at
// 96 dots per inch, the resolution the twips positions assume: a text then takes the
// same room whatever resolution the screen reports (the offscreen platform and an X
// server may report different ones).
#include <QFont>
#include <QString>

namespace platform {

// The installed face that stands for a design face ("MS Sans Serif" -> "Liberation
// Sans"); a face the table does not hold is returned as it is.
QString installedFace(const QString& designFace);

// Points to pixels at 96 dots per inch, at least 1 (8.25 points are 11 pixels).
int designPixels(double points);

QFont designFont(const QString& designFace, double points, bool bold = false, bool italic = false,
                 bool underline = false);

// The controls' default font: "MS Sans Serif" 8.25.
QFont defaultControlFont();

// Lets every design face name resolve to its installed face.
void installFaceSubstitutes();

}  // namespace platform
