#pragma once
// The bar's own pictures, drawn in code.
#include <QImage>

namespace dovivur {

// The page header: a raised button face, 141 x 20, stretched to the header's size.
QImage headerBitmap();

// The template item icon, 16 x 16, shown until the first build replaces it.
QImage placeholderIcon();

}  // namespace dovivur
