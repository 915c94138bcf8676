// The kit's stroke fonts: every character is a few strokes on a grid, so that
// a text has the same width and looks the same on the screen, on paper and in
// every plot file. The plain and the bold character set share the strokes;
// bold draws them with a thicker pen.
//
// The grid: a character cell is 10 units across and 14 up; the base line is
// at 0, capitals and digits are 10 high, small letters 7, descenders reach
// -3. In the proportional mode each character takes its own width; in the
// fixed mode every character takes a whole cell (a wider one is narrowed to
// fit it).
#pragma once

#include <string_view>
#include <vector>

#include "kit/graphics.h"

namespace kit::stroke {

constexpr float kCellUnits = 10;        // across
constexpr float kCellHeightUnits = 14;  // up
constexpr float kCapUnits = 10;

using Polyline = std::vector<Point>;

// The strokes of a character of code page 1252 in grid units, for a glyph
// placed at 0; a character the fonts lack is drawn as an empty box.
const std::vector<Polyline>& glyph(unsigned char ch);
// The width a character takes in grid units.
float advance(unsigned char ch, CharMode mode);
// The width of a text in character cells (grid units / 10).
float textCells(std::string_view text, CharMode mode);

// The strokes of a text on a page `width` by `height` (any unit), with the
// origin at the lower left and y upwards: the element's position, size,
// justification, angle and slant applied.
std::vector<Polyline> textStrokes(const TextElement& text, float width, float height);
// The pen width for the strokes of a text on such a page, in the same unit.
float penWidth(const TextElement& text, float width, float height);

// The strokes of a marker centred at (0, 0) with half-height 1 (a dot is a
// single point); filled markers are closed outlines that a device fills.
const std::vector<Polyline>& markerStrokes(int symbol);

}  // namespace kit::stroke
