#pragma once
// The look the windows were designed for, applied to the whole application: the
// design's default control font ("MS Sans Serif" 8.25, Fonts.h) and a selection
// highlight whose text reads at least 4.5:1 against it (the style's own light blue
// behind white text does not), and the keyboard use of Keyboard.h.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// Called once, after the application object exists and before any window is made.
void installDesignLook();

// The contrast of two colours by the WCAG formula: 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The least change of ink that reads at least need:1 against every pixel of area in
// picture: ink itself when it does, else the same hue and saturation made only as much
// darker or lighter as it takes, whichever is the smaller step. Where neither reaches
// need, the side that comes closest.
QColor readableInk(const QColor& ink, const QImage& picture, const QRect& area, double need);

// The least contrast of a text and a disabled text against what lies behind them.
constexpr double kTextContrast = 4.5;
constexpr double kDisabledTextContrast = 3.0;

// Gives every label, check box, option and frame caption that is drawn straight over
// the client area's background picture the readable form of its own colour there, for
// its enabled and its disabled state. Called after the picture is painted; the colour
// the window gave a control is kept, so painting again starts from it.
void keepTextsReadable(QWidget* client, const QImage& picture);
// The same for one text over a picture of another control; pictureOrigin is where the
// picture's top left corner lies among the text's siblings.
void keepTextReadableOver(QWidget* text, const QImage& picture, const QPoint& pictureOrigin);

}  // namespace platform
