// SVG documents of a plot: the page in millimetres on a white background,
// paths with their widths and dash patterns, texts as the kit's stroke
// characters.
#include <cstdio>

#include "plot_writers.h"

namespace kit::hardcopy {

namespace {

// Three decimals, so 12.34567 is written as "12.346" and page coordinates are resolved to a
// thousandth of a millimetre. snprintf cuts a longer number off at the buffer's end.
std::string num(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

std::string colour(const Rgb& c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

// Shifts each point by the margin and flips y, because the drawing's y grows upwards and SVG's
// grows downwards. With a height of 297 and a margin of 10, y 0 lands at 287.
std::string points(const std::vector<Pt>& pts, double ox, double oy, double height) {
    std::string s;
    for (const Pt& p : pts) {
        if (!s.empty()) s += ' ';
        s += num(p.x + ox) + "," + num(height - (p.y + oy));
    }
    return s;
}

}  // namespace

std::string svgBytes(const Drawing& d, const PageGeometry& page) {
    const double ox = page.margin, oy = page.margin, h = page.height;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(page.width) + "mm\" height=\"" +
         num(page.height) + "mm\" viewBox=\"0 0 " + num(page.width) + " " + num(page.height) + "\">\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + num(page.width) + "\" height=\"" + num(page.height) +
         "\" fill=\"#ffffff\"/>\n";
    // Appends to s by reference, so elements stay in drawing order. SVG draws nothing for a stroke
    // width of 0, hence the 0.05 for widths of zero or less.
    auto stroke = [&](const std::vector<Pt>& pts, bool closed, const Rgb& c, double width,
                      const std::vector<double>& dashes) {
        s += std::string("<") + (closed ? "polygon" : "polyline") + " points=\"" + points(pts, ox, oy, h) +
             "\" fill=\"none\" stroke=\"" + colour(c) + "\" stroke-width=\"" + num(width > 0 ? width : 0.05) +
             "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        if (!dashes.empty()) {
            s += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < dashes.size(); ++i) s += (i > 0 ? "," : "") + num(dashes[i]);
            s += "\"";
        }
        s += "/>\n";
    };
    for (const Item& item : d.items) {
        if (const auto* p = std::get_if<Path>(&item)) {
            // A filled path has no outline; its width, dashes and closed flag play no part.
            if (p->fill) {
                s += "<polygon points=\"" + points(p->points, ox, oy, h) + "\" fill=\"" + colour(p->colour) +
                     "\" stroke=\"none\"/>\n";
            } else if (p->points.size() >= 2) {
                // An unfilled path with fewer than two points is left out, closed or not.
                stroke(p->points, p->closed, p->colour, p->width, p->dashes);
            }
        } else if (const auto* l = std::get_if<Label>(&item)) {
            // The empty dash list keeps character strokes solid.
            for (const auto& st : l->strokes) stroke(st, false, l->colour, l->penWidth, {});
        }
    }
    s += "</svg>\n";
    return s;
}

}  // namespace kit::hardcopy
