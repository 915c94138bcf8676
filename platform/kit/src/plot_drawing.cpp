/*
 * Turns a plot whose coordinates are fractions of the drawing area into paths and labels in
 * millimetres, for the writers to encode. One pass over the elements notes where each came from,
 * then hands it to the routine for its shape, which scales it, picks paper colours and appends
 * items in drawing order. Later items therefore lie over earlier ones, and fills go in before
 * their outlines. The free functions at the end work on finished items: cutting a line into
 * dashes, naming a layer and testing text for plain characters.
 */
#include "plot_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/stroke_font.h"

namespace kit::hardcopy {

namespace {

// Good for one run: the result is built up in out_ and moved out at the end. The origin_ set for
// an element is stamped on whatever items that element yields.
class Flattener {
public:
    Flattener(double width, double height, bool colour, double penWidth)
        : w_(width), h_(height), colour_(colour), pen_(penWidth) {
        out_.width = width;
        out_.height = height;
        // The common scale for dash lengths and hatch spacing, so both grow with the drawing.
        diagonal_ = std::hypot(width, height);
    }

    Drawing run(const Plot& plot) {
        for (const Element& e : plot.elements) {
            origin_ = {e.role, e.axis, e.set};
            if (const auto* l = std::get_if<LineElement>(&e.shape)) {
                line(*l);
            } else if (const auto* m = std::get_if<MarkerElement>(&e.shape)) {
                markers(*m);
            } else if (const auto* t = std::get_if<TextElement>(&e.shape)) {
                text(*t);
            } else if (const auto* r = std::get_if<RectElement>(&e.shape)) {
                rect(*r);
            }
        }
        return std::move(out_);
    }

private:
    Pt at(Point u) const { return {u.x * w_, u.y * h_}; }

    static bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

    // Paper colours: white draws as black; black and white draws all black.
    Rgb paper(const Colour& c) const {
        if (!colour_) return {0, 0, 0};
        if (c.rgb == Rgb{255, 255, 255}) return {0, 0, 0};
        return c.rgb;
    }

    // Zero or negative thickness gives 0, the thinnest line of the device, not an invisible one.
    double width(const Thickness& t) const { return t.hardcopy <= 0 ? 0.0 : t.hardcopy * pen_; }

    std::vector<double> dashes(int lineType) const {
        std::vector<double> out;
        // With a diagonal of 500 mm, a pattern value of 8 becomes 8 * 500 / 400 = 10 mm.
        for (float d : lineTypePattern(lineType)) out.push_back(d * diagonal_ / 400.0);
        return out;
    }

    Path path(std::vector<Pt> points, const Colour& c, double width, int lineType) const {
        Path p;
        p.points = std::move(points);
        p.colour = paper(c);
        p.width = width;
        // An unknown line type falls back to solid. Writers use this number as an index into
        // tables of kLineTypes names, so it must stay in range.
        p.lineType = lineType >= 0 && lineType < kLineTypes ? lineType : 0;
        p.dashes = dashes(p.lineType);
        p.origin = origin_;
        return p;
    }

    void line(const LineElement& l) {
        std::vector<Pt> points;
        for (const Point& q : l.points) {
            // A point that is not finite is left out and its neighbours are joined directly; the
            // line is not split there.
            if (finite(q)) points.push_back(at(q));
        }
        if (points.size() < 2) return;
        out_.items.emplace_back(path(std::move(points), l.colour, width(l.thickness), l.lineType));
    }

    void markers(const MarkerElement& m) {
        // Scaled by the height in both directions, so markers keep their shape when the area is
        // not square. A size of 0.02 on a height of 200 gives 4 mm, drawn with a 1 mm stroke.
        const double size = m.size * h_;
        const double stroke = size / 4;
        const auto& strokes = stroke::markerStrokes(m.symbol);
        for (const Point& q : m.points) {
            if (!finite(q)) continue;
            const Pt centre = at(q);
            for (const auto& s : strokes) {
                std::vector<Pt> points;
                for (const Point& v : s) points.push_back({centre.x + v.x * size, centre.y + v.y * size});
                const bool closed = s.size() > 2 && s.front() == s.back();
                // A dot becomes a line of no length, because a path of one point would be skipped
                // by a writer that asks for two.
                if (points.size() == 1) points.push_back(points.front());
                if (m.filled && closed) {
                    Path fill = path(points, m.colour, 0, 0);
                    // The last point repeats the first; the closed flag now stands for it.
                    fill.points.pop_back();
                    fill.closed = true;
                    fill.fill = true;
                    out_.items.emplace_back(std::move(fill));
                }
                out_.items.emplace_back(path(std::move(points), m.colour, stroke, 0));
            }
        }
    }

    void text(const TextElement& t) {
        if (!finite(t.at) || t.text.empty()) return;
        Label label;
        label.text = t;
        label.at = at(t.at);
        label.capHeight = t.cellHeight * h_ * stroke::kCapUnits / stroke::kCellHeightUnits;
        label.cellWidth = t.cellWidth * w_;
        label.colour = paper(t.colour);
        label.penWidth = stroke::penWidth(t, static_cast<float>(w_), static_cast<float>(h_));
        // These strokes are already placed on the area in millimetres, so they must not go through
        // at() again.
        for (const auto& s : stroke::textStrokes(t, static_cast<float>(w_), static_cast<float>(h_))) {
            std::vector<Pt> points;
            for (const Point& q : s) points.push_back({q.x, q.y});
            if (points.size() == 1) points.push_back(points.front());
            label.strokes.push_back(std::move(points));
        }
        label.origin = origin_;
        out_.items.emplace_back(std::move(label));
    }

    void rect(const RectElement& r) {
        if (!finite(r.from) || !finite(r.to)) return;
        const Pt a = at(r.from), b = at(r.to);
        // The two corners may come in either order; hatch() and clip() rely on x0 <= x1 and y0 <=
        // y1.
        const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        std::vector<Pt> corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // Style 4 is a solid fill, other styles from 1 up are hatched, and 0 or less leaves just
        // the outline.
        if (r.fill.style == 4) {
            Path fill = path(corners, r.colour, 0, 0);
            fill.closed = true;
            fill.fill = true;
            out_.items.emplace_back(std::move(fill));
        } else if (r.fill.style >= 1) {
            hatch(x0, y0, x1, y1, r);
        }
        Path outline = path(std::move(corners), r.colour, width(r.thickness), r.lineType);
        outline.closed = true;
        out_.items.emplace_back(std::move(outline));
    }

    // Hatching lines across the box, one direction or two crossing, spaced
    // as the screen spaces them.
    void hatch(double x0, double y0, double x1, double y1, const RectElement& r) {
        // Density 2 on a diagonal of 400 mm gives 400 / (40 * 2) = 5 mm between lines.
        const double spacing = diagonal_ / (40.0 * std::clamp(r.fill.density, 1, 4));
        const double angles[] = {0, 45, 90, 135};
        const double first = angles[std::clamp(r.fill.angle, 1, 4) - 1];
        const int directions = r.fill.style == 1 ? 1 : 2;
        const Pt centre{(x0 + x1) / 2, (y0 + y1) / 2};
        // Half the box's diagonal plus one step, so that at any angle the lines span the whole box
        // before clipping.
        const double reach = std::hypot(x1 - x0, y1 - y0) / 2 + spacing;
        for (int d = 0; d < directions; ++d) {
            const double a = (first + 90.0 * d) * std::numbers::pi / 180.0;
            const Pt along{std::cos(a), std::sin(a)};
            const Pt across{-along.y, along.x};
            for (double k = -reach; k <= reach; k += spacing) {
                const Pt base{centre.x + across.x * k, centre.y + across.y * k};
                Pt p{base.x - along.x * reach, base.y - along.y * reach};
                Pt q{base.x + along.x * reach, base.y + along.y * reach};
                if (!clip(p, q, x0, y0, x1, y1)) continue;
                out_.items.emplace_back(path({p, q}, r.colour, width(r.thickness), 0));
            }
        }
    }

    // Liang-Barsky: the part of the segment inside the box.
    static bool clip(Pt& p, Pt& q, double x0, double y0, double x1, double y1) {
        double t0 = 0, t1 = 1;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double pk[] = {-dx, dx, -dy, dy};
        const double qk[] = {p.x - x0, x1 - p.x, p.y - y0, y1 - p.y};
        for (int i = 0; i < 4; ++i) {
            // Parallel to this edge: either wholly outside it, or not limited by it.
            if (pk[i] == 0) {
                if (qk[i] < 0) return false;
                continue;
            }
            const double t = qk[i] / pk[i];
            if (pk[i] < 0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
        // Also drops a segment that merely touches a corner.
        if (t0 >= t1) return false;
        const Pt start = p;
        p = {start.x + t0 * dx, start.y + t0 * dy};
        q = {start.x + t1 * dx, start.y + t1 * dy};
        return true;
    }

    double w_, h_;
    bool colour_;
    double pen_;
    double diagonal_ = 1;
    Origin origin_;
    Drawing out_;
};

}  // namespace

Drawing flatten(const Plot& plot, double width, double height, bool colour, double penWidth) {
    return Flattener(width, height, colour, penWidth).run(plot);
}

std::vector<std::vector<Pt>> dashed(const std::vector<Pt>& points, bool closed, const std::vector<double>& dashes) {
    std::vector<Pt> all = points;
    if (closed && !points.empty()) all.push_back(points.front());
    double total = 0;
    for (double d : dashes) total += d;
    // Without a usable pattern the result is one polyline, which is empty if there were no points.
    if (dashes.empty() || total <= 0) return {all};
    std::vector<std::vector<Pt>> out;
    std::size_t index = 0;
    double left = dashes[0];  // of the current dash or gap
    bool drawing = true;
    std::vector<Pt> current;
    if (!all.empty()) current.push_back(all.front());
    for (std::size_t i = 1; i < all.size(); ++i) {
        Pt a = all[i - 1];
        const Pt b = all[i];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        // What is left of a dash carries on into the next segment, so the pattern runs round
        // corners. A line of 10 with dashes {3, 2} gives 0-3 and 5-8.
        while (length > left) {
            const double t = left / length;
            const Pt cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (drawing) {
                current.push_back(cut);
                if (current.size() >= 2) out.push_back(std::move(current));
                current.clear();
            } else {
                current = {cut};
            }
            length -= left;
            a = cut;
            // Kept apart from the index: with an odd number of lengths, dashes and gaps change
            // places on each pass.
            drawing = !drawing;
            index = (index + 1) % dashes.size();
            // The lower limit makes a zero entry still use up some length.
            left = std::max(dashes[index], 1e-6);
        }
        left -= length;
        if (drawing) current.push_back(b);
    }
    // The line may end in the middle of a dash; that piece is kept.
    if (drawing && current.size() >= 2) out.push_back(std::move(current));
    return out;
}

std::string layerName(const Origin& o) {
    const std::string axis = o.axis == Axis::X ? "X-" : "Y-";
    switch (o.role) {
    case Role::Drawing: return "DRAWING";
    case Role::Title: return "TITLE";
    case Role::AxisTitle: return axis + "TITLE";
    case Role::Frame: return "FRAME";
    case Role::Axis: return axis + "AXIS";
    case Role::Tick: return axis + "TICK";
    case Role::Number: return axis + "NUMBER";
    case Role::DataSet: return "SET" + std::to_string(o.set);
    case Role::Legend: return "LEGEND" + std::to_string(o.set);
    }
    return "DRAWING";
}

bool plainAscii(std::string_view text) {
    // An empty text passes; bytes from 0x7F up fail.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F;
    });
}

}  // namespace kit::hardcopy
