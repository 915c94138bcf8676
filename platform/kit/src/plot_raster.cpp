// Bit images: the kit's own rasteriser (for the backends that have no
// toolkit to draw with), and the BMP and PCX encoders.
//
// BMP: the file header "BM" of 14 bytes, a BITMAPINFOHEADER of 40 bytes, and
// 24-bit rows, the bottom row first, blue, green, red, each row padded to 4
// bytes. PCX: a header of 128 bytes (maker 10, version 5, run-length
// encoding 1, 8 bits a pixel, the window, the resolution, 3 planes, the
// bytes of a plane's line, even), then for each row the red, green and blue
// planes run-length encoded: a byte of 0xC0 or more gives in its lower six
// bits how often the next byte repeats, any other byte stands for itself.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/hardcopy.h"
#include "plot_drawing.h"

namespace kit {

namespace {

// Appends the low byte first, as BMP and PCX both want: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void put16(std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The low half goes first, which keeps all four bytes in little-endian order.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, (v >> 16) & 0xFFFF);
}

// ---------------------------------------------------------------- the rasteriser

class Canvas {
public:
    // Three bytes a pixel in the order red, green, blue, with the top row first. The value 255
    // makes the paper white.
    Canvas(int width, int height) : w_(width), h_(height), rgb_(static_cast<std::size_t>(width) * height * 3, 255) {}

    // Fills a polygon (even-odd), sampling at the pixels' centres.
    void fill(const std::vector<hardcopy::Pt>& poly, const Rgb& c) {
        if (poly.size() < 3) return;
        double top = poly[0].y, bottom = poly[0].y;
        for (const auto& p : poly) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // The rows are limited to the canvas, so an outline reaching far outside costs no time on
        // rows that cannot show.
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(bottom)));
        std::vector<double> xs;
        for (int y = y0; y <= y1; ++y) {
            const double sy = y + 0.5;
            xs.clear();
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const auto& a = poly[i];
                const auto& b = poly[(i + 1) % poly.size()];
                // An edge counts its upper end but not its lower one. A corner shared by two edges
                // running on downwards is thus met once, not twice, which keeps the crossings in
                // pairs. Horizontal edges never pass the test, so the division below cannot be by
                // zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit, so the stretch between two pairs stays
            // unpainted: this is the even-odd rule.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                // A pixel is painted when its centre, x + 0.5, lies between the crossings. For
                // crossings at 2.3 and 5.6, xa is ceil(1.8) = 2 and xb is floor(5.1) = 5, with
                // centres from 2.5 to 5.5.
                const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
                const int xb = std::min(w_ - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
                for (int x = xa; x <= xb; ++x) set(x, y, c);
            }
        }
    }

    // A line of `width` pixels (at least one) with round ends.
    void segment(hardcopy::Pt a, hardcopy::Pt b, double width, const Rgb& c) {
        // Thinner pens are raised to one pixel, because a narrower strip could slip between the
        // pixel centres and leave gaps.
        const double half = std::max(width, 1.0) / 2;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // The line is filled as a rectangle, its corners set off by half the width along the
        // normal. Without a length there is no normal, and the division would fail.
        if (length > 1e-9) {
            const double nx = -dy / length * half, ny = dx / length * half;
            fill({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
        }
        // Lines up to 1.5 pixels wide get no round ends. A segment of no length gets its discs at
        // any width, or it would leave no mark. On wide polylines the discs also fill the notches
        // at the joints.
        if (half > 0.75 || length <= 1e-9) {
            disc(a, half, c);
            disc(b, half, c);
        }
    }

    // Small discs become the single pixel holding the centre; larger ones are filled as a polygon
    // of twelve corners, 30 degrees apart.
    void disc(hardcopy::Pt centre, double radius, const Rgb& c) {
        if (radius <= 0.75) {
            set(static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y)), c);
            return;
        }
        std::vector<hardcopy::Pt> poly;
        for (int i = 0; i < 12; ++i) {
            const double a = i * 3.14159265358979 / 6;
            poly.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        fill(poly, c);
    }

    // Moves the pixels out, so the canvas must not be drawn on afterwards.
    std::vector<unsigned char> take() { return std::move(rgb_); }

private:
    // Points off the canvas are dropped here. The small discs rely on this, as they do no clipping
    // of their own.
    void set(int x, int y, const Rgb& c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 3;
        rgb_[i] = c.r;
        rgb_[i + 1] = c.g;
        rgb_[i + 2] = c.b;
    }

    int w_, h_;
    std::vector<unsigned char> rgb_;
};

}  // namespace

// Turns the page from millimetres into pixels at the wanted resolution, lowering that resolution
// when the image would be too large.
ImageSize imageSizeOf(const DriverOptions& options) {
    const PageGeometry page = pageOf(options, 0);
    double dpi = std::clamp(options.resolution, kMinResolution, kMaxResolution);
    double w = page.width / 25.4 * dpi, h = page.height / 25.4 * dpi;
    if (w * h > kMaxImagePixels) {
        // The root spreads the cut over both sides: with four times the allowed pixels the scale
        // is 0.5, and half the width times half the height meets the limit. The resolution shrinks
        // alike, so the picture keeps its size on paper.
        const double scale = std::sqrt(kMaxImagePixels / (w * h));
        dpi *= scale;
        w *= scale;
        h *= scale;
    }
    ImageSize size;
    // Rounding could give 0 for a tiny page, hence the lower bound of one pixel.
    size.width = std::max(1, static_cast<int>(std::lround(w)));
    size.height = std::max(1, static_cast<int>(std::lround(h)));
    size.dotsPerInch = std::max(1, static_cast<int>(std::lround(dpi)));
    return size;
}

// Flattens the plot in millimetres, then paints its items in order, so later ones cover earlier
// ones. The result holds width * height * 3 bytes, the layout both encoders read.
std::vector<unsigned char> rasterise(const Plot& plot, const DriverOptions& options, int width, int height) {
    const PageGeometry page = pageOf(options, 0);
    const hardcopy::Drawing d = hardcopy::flatten(plot, page.width, page.height, options.colour, options.penWidth);
    Canvas canvas(width, height);
    const double sx = width / page.width, sy = height / page.height;
    // The drawing's y runs up from the bottom and the canvas's runs down from the top: y = 0 lands
    // at `height`, the lower edge.
    auto px = [&](const hardcopy::Pt& p) { return hardcopy::Pt{p.x * sx, height - p.y * sy}; };
    auto stroke = [&](const std::vector<hardcopy::Pt>& points, double widthMm, const Rgb& c) {
        // The pen width is scaled by the horizontal factor alone.
        const double w = widthMm * sx;
        // A single point has no segment for the loop below to draw, so it is set as a dot.
        if (points.size() == 1) {
            canvas.disc(px(points.front()), std::max(w, 1.0) / 2, c);
            return;
        }
        for (std::size_t i = 1; i < points.size(); ++i) canvas.segment(px(points[i - 1]), px(points[i]), w, c);
    };
    for (const auto& item : d.items) {
        if (const auto* p = std::get_if<hardcopy::Path>(&item)) {
            if (p->fill) {
                std::vector<hardcopy::Pt> poly;
                for (const auto& q : p->points) poly.push_back(px(q));
                canvas.fill(poly, p->colour);
                continue;
            }
            // Dashes are cut in millimetres before the scaling, so their lengths on paper do not
            // depend on the resolution.
            for (const auto& piece : hardcopy::dashed(p->points, p->closed, p->dashes)) stroke(piece, p->width, p->colour);
        } else if (const auto* l = std::get_if<hardcopy::Label>(&item)) {
            for (const auto& s : l->strokes) stroke(s, l->penWidth, l->colour);
        }
    }
    return canvas.take();
}

// ---------------------------------------------------------------- encoders

std::string encodeBmp(int width, int height, const std::vector<unsigned char>& rgb, int dotsPerInch) {
    // Rounds the row up to a multiple of 4: a width of 5 gives 15 bytes of pixels and a row of 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3U;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    // BMP states its resolution in pixels per metre: 96 dots per inch becomes 3780.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / 0.0254));
    std::string s;
    s.reserve(54 + imageBytes);
    s += "BM";
    // The file size counts both headers, 14 + 40 = 54 bytes; the same 54 below is the offset at
    // which the pixels start.
    put32(s, 54 + imageBytes);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, so it has to agree with the
    // downward loop over y.
    put32(s, static_cast<std::uint32_t>(height));
    put16(s, 1);
    put16(s, 24);
    put32(s, 0);
    put32(s, imageBytes);
    put32(s, perMetre);
    put32(s, perMetre);
    put32(s, 0);
    put32(s, 0);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + static_cast<std::size_t>(x) * 3;
            s.push_back(static_cast<char>(rgb[i + 2]));
            s.push_back(static_cast<char>(rgb[i + 1]));
            s.push_back(static_cast<char>(rgb[i]));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad) s.push_back(0);
    }
    return s;
}

std::string encodePcx(int width, int height, const std::vector<unsigned char>& rgb, int dotsPerInch) {
    // Rounds up to an even count, so a width of 5 gives lines of 6 bytes.
    const int lineBytes = (width + 1) & ~1;
    std::string s;
    s.push_back(0x0A);  // maker
    s.push_back(5);     // version
    s.push_back(1);     // run-length encoding
    s.push_back(8);     // bits a pixel and plane
    put16(s, 0);
    put16(s, 0);
    // The window holds the last column and row, not the counts, hence the less one.
    put16(s, static_cast<unsigned>(width - 1));
    put16(s, static_cast<unsigned>(height - 1));
    put16(s, static_cast<unsigned>(std::clamp(dotsPerInch, 1, 65535)));
    put16(s, static_cast<unsigned>(std::clamp(dotsPerInch, 1, 65535)));
    s.append(48, '\0');  // the 16-colour palette, unused
    s.push_back(0);      // reserved
    s.push_back(3);      // planes
    put16(s, static_cast<unsigned>(lineBytes));
    put16(s, 1);  // colour palette
    put16(s, 0);
    put16(s, 0);
    // Fills whatever is left of the 128 bytes: 74 are written by now, so 54 zeros follow. The
    // pixel data must start exactly after them.
    s.append(128 - s.size(), '\0');
    std::vector<unsigned char> line(static_cast<std::size_t>(lineBytes));
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < lineBytes; ++x) {
                // Picks one colour out of the interleaved pixels; the extra byte of an odd width
                // is 0.
                line[static_cast<std::size_t>(x)] =
                    x < width ? rgb[(static_cast<std::size_t>(y) * width + x) * 3 + plane] : 0;
            }
            // Each plane's line is encoded by itself, so no run crosses from one plane or row into
            // the next.
            for (std::size_t i = 0; i < line.size();) {
                const unsigned char v = line[i];
                std::size_t run = 1;
                while (i + run < line.size() && line[i + run] == v && run < 63) ++run;
                // The count has six bits, so a run ends at 63: a hundred bytes of FF become FF FF,
                // then E5 FF for the other 37. A lone byte from 0xC0 up needs a count of one, C5
                // becoming C1 C5, or it would be read as a count itself.
                if (run > 1 || v >= 0xC0) s.push_back(static_cast<char>(0xC0 | run));
                s.push_back(static_cast<char>(v));
                i += run;
            }
        }
    }
    return s;
}

}  // namespace kit
