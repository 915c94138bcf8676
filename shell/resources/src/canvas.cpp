/*
 * Draws small images into an ARGB buffer held row after row. The drawing methods write through
 * pixel(), which drops points outside the image, so shapes may overlap the edges. colour::kClear
 * is the background of a new canvas; pattern() and draw() skip it so that what lies beneath stays,
 * while the other shapes write it like any colour and can thus erase.
 */
#include "canvas.h"

#include <stdexcept>
#include <string>

namespace qavo::resources {

unsigned patternColour(char c) {
    switch (c) {
    case '.': return colour::kClear;
    case 'k': return colour::kBlack;
    case 'w': return colour::kWhite;
    case 'b': return colour::kBlue;
    case 'B': return colour::kDarkBlue;
    case 'c': return colour::kLightBlue;
    case 'g': return colour::kGreen;
    case 'G': return colour::kDarkGreen;
    case 'r': return colour::kRed;
    case 'y': return colour::kYellow;
    case 'o': return colour::kOrange;
    case 'n': return colour::kBrown;
    case 's': return colour::kGrey;
    case 'd': return colour::kDarkGrey;
    // A mistyped character throws instead of leaving a hole in the picture.
    default: throw std::logic_error(std::string("pixel pattern: unknown colour character '") + c + "'");
    }
}

Canvas::Canvas(int width, int height) {
    image_.width = width;
    image_.height = height;
    // Both factors are widened before multiplying, so the product is not formed in int; a negative
    // size would turn into a huge count.
    image_.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour::kClear);
}

unsigned Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return colour::kClear;
    return image_.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
}

void Canvas::pixel(int x, int y, unsigned argb) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    image_.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)] = argb;
}

// Both corners are included: 0 to 15 covers 16 pixels. Corners given in reverse order draw
// nothing, as they are not swapped.
void Canvas::fill(int x0, int y0, int x1, int y1, unsigned argb) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) pixel(x, y, argb);
}

void Canvas::frame(int x0, int y0, int x1, int y1, unsigned argb) {
    for (int x = x0; x <= x1; ++x) {
        pixel(x, y0, argb);
        pixel(x, y1, argb);
    }
    for (int y = y0; y <= y1; ++y) {
        pixel(x0, y, argb);
        pixel(x1, y, argb);
    }
}

void Canvas::line(int x0, int y0, int x1, int y1, unsigned argb) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    // dy is zero or negative, so err weighs steps in x against steps in y without fractions. From
    // (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dy = y1 > y0 ? y0 - y1 : y1 - y0;
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x0, y0, argb);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, so that both tests judge the same error although the first may change err.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::disc(int cx, int cy, int r, unsigned argb) {
    // The limit r * r + r is close to the square of r + 0.5, which rounds the outline: radius 2
    // keeps (2, 1), as 5 <= 6, but drops (2, 2), as 8 > 6. Radius 0 gives one pixel.
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r + r) pixel(cx + x, cy + y, argb);
}

void Canvas::pattern(int x, int y, std::initializer_list<std::string_view> rows) {
    std::size_t width = rows.size() == 0 ? 0 : rows.begin()->size();
    int row = 0;
    for (std::string_view r : rows) {
        // The first row sets the width. Rows before a faulty one are already drawn when this
        // throws.
        if (r.size() != width) throw std::logic_error("pixel pattern: rows of different lengths");
        for (std::size_t i = 0; i < r.size(); ++i) {
            const unsigned c = patternColour(r[i]);
            if (c != colour::kClear) pixel(x + static_cast<int>(i), y + row, c);
        }
        ++row;
    }
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height(); ++j)
        for (int i = 0; i < other.width(); ++i) {
            const unsigned c = other.at(i, j);
            if (c != colour::kClear) pixel(x + i, y + j, c);
        }
}

Canvas Canvas::mirroredLeftRight() const {
    Canvas m(width(), height());
    // Each pixel is copied, clear ones included; with width 16, column 0 lands in column 15.
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) m.pixel(width() - 1 - x, y, at(x, y));
    return m;
}

Canvas Canvas::mirroredTopBottom() const {
    Canvas m(width(), height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) m.pixel(x, height() - 1 - y, at(x, y));
    return m;
}

}  // namespace qavo::resources
