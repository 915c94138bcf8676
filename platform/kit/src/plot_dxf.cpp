// DXF drawings in the ASCII form of release 12 (AC1009), from the published
// layout of the format: pairs of lines, a group code and its value. The
// HEADER names the release, the code page (ANSI_1252: texts are the bytes of
// code page 1252) and the extents; the TABLES hold the line types of the
// kit, one layer per part of the plot and the standard text style; the
// ENTITIES are polylines (with their width), solids (the filled areas,
// triangles and quadrilaterals) and texts in the standard style, all in
// millimetres with the origin at the lower left of the drawing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "plot_writers.h"

namespace kit::hardcopy {

namespace {

constexpr std::array<const char*, kLineTypes> kLineTypeNames = {"CONTINUOUS", "DOT",      "DASHED",   "DASHDOT",
                                                                "DIVIDE",     "LONGSHORT", "SHORTDASH"};
constexpr std::array<const char*, kLineTypes> kLineTypeTexts = {
    "Solid line", "Dotted line", "Dashed line", "Dot/dash line", "Dot/dot/dash line", "Long/short dashes",
    "Short dashes"};

std::string num(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    std::string s = buffer;
    if (s == "-0.0000") s = "0.0000";
    return s;
}

// The colours of the AutoCAD colour index: 1-9 the named colours, 10-249
// 24 hues in steps of 15 degrees with ten shades each, 250-255 greys.
Rgb aciColour(int index) {
    static const Rgb named[] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    if (index >= 0 && index <= 9) return named[index];
    if (index >= 250) {
        const int v = 51 + (index - 250) * 41;
        return {static_cast<std::uint8_t>(std::min(v, 255)), static_cast<std::uint8_t>(std::min(v, 255)),
                static_cast<std::uint8_t>(std::min(v, 255))};
    }
    const int hue = (index - 10) / 10, shade = (index - 10) % 10;
    static const double values[] = {1.0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.5, 0.5, 0.3, 0.3};
    const double value = values[shade];
    const double saturation = shade % 2 == 0 ? 1.0 : 0.5;
    const double h = hue * 15.0 / 60.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    default: r = value; g = p; b = q; break;
    }
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// The nearest colour of the index; black (on paper) is colour 7, which
// AutoCAD draws black on a white background and white on a black one.
int aciOf(const Rgb& c) {
    if (c == Rgb{0, 0, 0}) return 7;
    int best = 7;
    long bestDistance = -1;
    for (int i = 1; i <= 255; ++i) {
        if (i == 7) continue;
        const Rgb a = aciColour(i);
        const long dr = c.r - a.r, dg = c.g - a.g, db = c.b - a.b;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

class Writer {
public:
    void pair(int code, std::string_view value) {
        out_ += std::to_string(code);
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    void pair(int code, int value) { pair(code, std::to_string(value)); }
    void real(int code, double value) { pair(code, num(value)); }
    void point(int code, const Pt& p) {
        real(code, p.x);
        real(code + 10, p.y);
        real(code + 20, 0);
    }
    std::string& str() { return out_; }

private:
    std::string out_;
};

// A rough text width factor: the standard style's characters are about as
// wide as they are high; the kit's proportional characters average 0.8 of a
// cell across.
double widthFactor(const Label& l) {
    if (l.capHeight <= 0) return 1;
    const double advance = (l.text.mode == CharMode::Fixed ? 1.0 : 0.8) * l.cellWidth;
    return std::clamp(advance / l.capHeight, 0.2, 5.0);
}

}  // namespace

std::string dxfBytes(const Drawing& d) {
    // The layers in their order of first use.
    std::vector<std::string> layers;
    std::set<std::string> seen;
    for (const Item& item : d.items) {
        const Origin& origin = std::visit([](const auto& i) -> const Origin& { return i.origin; }, item);
        const std::string name = layerName(origin);
        if (seen.insert(name).second) layers.push_back(name);
    }
    const double diagonal = std::hypot(d.width, d.height);

    Writer w;
    w.pair(0, "SECTION");
    w.pair(2, "HEADER");
    w.pair(9, "$ACADVER");
    w.pair(1, "AC1009");
    w.pair(9, "$DWGCODEPAGE");
    w.pair(3, "ANSI_1252");
    w.pair(9, "$INSBASE");
    w.point(10, {0, 0});
    w.pair(9, "$EXTMIN");
    w.point(10, {0, 0});
    w.pair(9, "$EXTMAX");
    w.point(10, {d.width, d.height});
    w.pair(9, "$LIMMIN");
    w.real(10, 0);
    w.real(20, 0);
    w.pair(9, "$LIMMAX");
    w.real(10, d.width);
    w.real(20, d.height);
    w.pair(9, "$LTSCALE");
    w.real(40, 1);
    w.pair(0, "ENDSEC");

    w.pair(0, "SECTION");
    w.pair(2, "TABLES");
    w.pair(0, "TABLE");
    w.pair(2, "LTYPE");
    w.pair(70, kLineTypes);
    for (int t = 0; t < kLineTypes; ++t) {
        const auto& pattern = lineTypePattern(t);
        double total = 0;
        for (float v : pattern) total += v * diagonal / 400.0;
        w.pair(0, "LTYPE");
        w.pair(2, kLineTypeNames[static_cast<std::size_t>(t)]);
        w.pair(70, 0);
        w.pair(3, kLineTypeTexts[static_cast<std::size_t>(t)]);
        w.pair(72, 65);
        w.pair(73, static_cast<int>(pattern.size()));
        w.real(40, total);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const double length = pattern[i] * diagonal / 400.0;
            w.real(49, i % 2 == 0 ? length : -length);
        }
    }
    w.pair(0, "ENDTAB");
    w.pair(0, "TABLE");
    w.pair(2, "LAYER");
    w.pair(70, static_cast<int>(layers.size() + 1));
    w.pair(0, "LAYER");
    w.pair(2, "0");
    w.pair(70, 0);
    w.pair(62, 7);
    w.pair(6, "CONTINUOUS");
    for (const std::string& name : layers) {
        w.pair(0, "LAYER");
        w.pair(2, name);
        w.pair(70, 0);
        w.pair(62, 7);
        w.pair(6, "CONTINUOUS");
    }
    w.pair(0, "ENDTAB");
    w.pair(0, "TABLE");
    w.pair(2, "STYLE");
    w.pair(70, 1);
    w.pair(0, "STYLE");
    w.pair(2, "STANDARD");
    w.pair(70, 0);
    w.real(40, 0);
    w.real(41, 1);
    w.real(50, 0);
    w.pair(71, 0);
    w.real(42, 2.5);
    w.pair(3, "txt");
    w.pair(4, "");
    w.pair(0, "ENDTAB");
    w.pair(0, "ENDSEC");

    w.pair(0, "SECTION");
    w.pair(2, "ENTITIES");
    for (const Item& item : d.items) {
        if (const auto* p = std::get_if<Path>(&item)) {
            const std::string layer = layerName(p->origin);
            const int colour = aciOf(p->colour);
            if (p->fill) {
                // Solids of three or four corners: a fan from the first point.
                if (p->points.size() < 3) continue;
                for (std::size_t i = 1; i + 1 < p->points.size(); i += 2) {
                    const Pt& a = p->points[0];
                    const Pt& b = p->points[i];
                    const Pt& c = p->points[i + 1];
                    const Pt& e = i + 2 < p->points.size() ? p->points[i + 2] : c;
                    w.pair(0, "SOLID");
                    w.pair(8, layer);
                    w.pair(62, colour);
                    // The corners in the order of the format: 1, 2, 4, 3.
                    w.point(10, a);
                    w.point(11, b);
                    w.point(12, e);
                    w.point(13, c);
                }
                continue;
            }
            if (p->points.size() < 2) continue;
            w.pair(0, "POLYLINE");
            w.pair(8, layer);
            w.pair(6, kLineTypeNames[static_cast<std::size_t>(p->lineType)]);
            w.pair(62, colour);
            w.pair(66, 1);
            w.point(10, {0, 0});
            w.pair(70, p->closed ? 1 : 0);
            if (p->width > 0) {
                w.real(40, p->width);
                w.real(41, p->width);
            }
            for (const Pt& v : p->points) {
                w.pair(0, "VERTEX");
                w.pair(8, layer);
                w.point(10, v);
            }
            w.pair(0, "SEQEND");
            w.pair(8, layer);
        } else if (const auto* l = std::get_if<Label>(&item)) {
            std::string text;
            for (char c : l->text.text) {
                // Control characters have no place in a text value.
                text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
            }
            if (l->capHeight <= 0) continue;
            const int justify = l->text.justify == Justify::Left ? 0 : l->text.justify == Justify::Centre ? 1 : 2;
            w.pair(0, "TEXT");
            w.pair(8, layerName(l->origin));
            w.pair(62, aciOf(l->colour));
            w.point(10, l->at);
            w.real(40, l->capHeight);
            w.pair(1, text);
            if (l->text.angle != 0) w.real(50, l->text.angle);
            w.real(41, widthFactor(*l));
            if (l->text.slant != 0) w.real(51, l->text.slant);
            w.pair(7, "STANDARD");
            if (justify != 0) {
                w.pair(72, justify);
                w.point(11, l->at);
            }
        }
    }
    w.pair(0, "ENDSEC");
    w.pair(0, "EOF");
    return std::move(w.str());
}

}  // namespace kit::hardcopy
