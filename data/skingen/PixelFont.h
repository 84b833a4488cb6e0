#pragma once
// The project's own 5 x 7 pixel font for the skins' legends and character displays.
#include <QColor>
#include <QPainter>
#include <QString>
#include <array>
#include <cstdint>

namespace skingen {

constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;

// One row per line, bit 4 the leftmost pixel; codes 32..127.
using Glyph = std::array<std::uint8_t, kGlyphH>;
const Glyph& glyph(int code);

// Draws text with dots of size scale (a dot-matrix look with a gap when gap is set).
void drawText(QPainter& p, int x, int y, const QString& text, const QColor& colour, int scale = 1, bool gap = false);
// Width of text in pixels: one blank column between characters.
int textWidth(const QString& text, int scale = 1);
// Draws one glyph cell: lit dots in lit, unlit dots in ghost (transparent ghost draws none).
void drawGlyph(QPainter& p, int x, int y, int code, const QColor& lit, const QColor& ghost, int scale, bool gap);

}  // namespace skingen
