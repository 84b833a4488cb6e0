#pragma once
// The look the windows were designed for, applied to the whole application: the
// design's default control font ("MS Sans Serif" 8.25, Fonts.h) and a selection
// highlight whose text reads at least 4.5:1 against it (the style's own light blue
// behind white text does not), and the keyboard use of Keyboard.h.
#include <QColor>

namespace platform {

// Called once, after the application object exists and before any window is made.
void installDesignLook();

// The contrast of two colours by the WCAG formula: 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace platform
