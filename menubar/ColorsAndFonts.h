#pragma once
// The bar's colours and fonts as Qt shows them.
#include "menubar/Dovivur.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace dovivur {

// A colour value, or a system colour taken from the palette by its role.
QColor toQColor(OleColor color, const QPalette& palette);

QFont toQFont(const StdFont& font);

}  // namespace dovivur
