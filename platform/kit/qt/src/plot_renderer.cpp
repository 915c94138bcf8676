/*
 * Paints a plot's elements in list order, so that later ones cover earlier ones, onto any
 * QPainter: an image, a printer or an SVG generator. Positions are fractions of the page with y
 * upwards and are mapped to the page rectangle; text strokes arrive already scaled to the page and
 * are only flipped. The paper option switches both the colours and the source of line widths.
 * renderPlotImage wraps renderPlot with a bitmap of its own.
 */
#include "plot_renderer.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/stroke_font.h"

namespace kit::qtk {

namespace {

// Made for a single renderPlot call; it holds the caller's painter by reference and must not
// outlive it.
class Renderer {
public:
    Renderer(QPainter& painter, const QRectF& page, const RenderOptions& options)
        : p_(painter), page_(page), options_(options) {
        // Dashes and hatching scale with the diagonal and the fallback pen unit with the short
        // side, so a plot keeps its look at different sizes.
        diagonal_ = std::hypot(page.width(), page.height());
        shortSide_ = std::min(page.width(), page.height());
    }

    void draw(const Plot& plot) {
        // Paired with restore() below, so the caller gets back its own clip, pen, brush and render
        // hints.
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setClipRect(page_);
        if (options_.background) p_.fillRect(page_, options_.paper ? Qt::white : Qt::black);
        for (const auto& e : plot.elements) {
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
        p_.restore();
    }

private:
    // On a 200 by 100 page at (0, 0), the point (0.25, 0.1) lands at (50, 90), because device y
    // grows downwards.
    QPointF at(Point u) const {
        return {page_.left() + u.x * page_.width(), page_.bottom() - u.y * page_.height()};
    }
    // From page units with the origin at the lower left, y up.
    QPointF fromPage(Point q) const { return {page_.left() + q.x, page_.bottom() - q.y}; }

    // Keeps elements from vanishing into the background: white turns black on paper, and black
    // turns white on the screen. Without the colour option everything on paper is black.
    QColor colour(const Colour& c) const {
        Rgb rgb = c.rgb;
        const Rgb white{255, 255, 255}, black{0, 0, 0};
        if (options_.paper && (rgb == white || !options_.colour)) rgb = black;
        if (!options_.paper && rgb == black) rgb = white;
        return {rgb.r, rgb.g, rgb.b};
    }

    // On paper without a given unit, one step is 1/3000 of the short side: at 2100 dots it is 0.7,
    // so thickness 3 gives 2.1 dots and thickness 1 is raised to 1.0. A result of 0 is Qt's
    // cosmetic pen, which still draws a line one pixel wide.
    double width(const Thickness& t) const {
        if (options_.paper) {
            const double unit = options_.thicknessUnit > 0 ? options_.thicknessUnit : shortSide_ / 3000.0;
            return t.hardcopy <= 0 ? 0.0 : std::max(1.0, t.hardcopy * unit);
        }
        return t.screen <= 0 ? 0.0 : static_cast<double>(t.screen);
    }

    QPen pen(const Colour& c, const Thickness& t, int lineType) const {
        double w = width(t);
        QPen pen(colour(c), w, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
        const auto& pattern = lineTypePattern(lineType);
        if (!pattern.empty()) {
            // Dash lengths follow the page, in units of the pen width.
            const double unit = diagonal_ / 400.0;
            // Qt measures dashes in pen widths, so the width is divided out again. With a diagonal
            // of 1200 the unit is 3, and a pattern value of 4 means 12 dots, or 6 widths of a
            // 2-dot pen.
            const double penUnit = std::max(w, 1.0);
            QList<qreal> dashes;
            for (float d : pattern) dashes.push_back(std::max(d * unit / penUnit, 0.5));
            // Square caps would lengthen each dash by half a pen width at both ends and eat into
            // the gaps.
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(dashes);
        }
        return pen;
    }

    void line(const LineElement& l) {
        if (l.points.size() < 2) return;
        QPolygonF poly;
        for (const Point& q : l.points) poly << at(q);
        p_.setPen(pen(l.colour, l.thickness, l.lineType));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(poly);
    }

    void markers(const MarkerElement& m) {
        // The outlines have half-height 1, so this is half the marker's height: size 0.01 on a
        // page 1000 high gives 10, a marker 20 high.
        const double size = m.size * page_.height();
        const auto& strokes = stroke::markerStrokes(m.symbol);
        QColor c = colour(m.colour);
        QPen pen(c, std::max(1.0, size / 4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p_.setPen(pen);
        p_.setBrush(m.filled ? QBrush(c) : QBrush(Qt::NoBrush));
        for (const Point& q : m.points) {
            QPointF centre = at(q);
            for (const auto& s : strokes) {
                QPolygonF poly;
                for (const Point& v : s) poly << QPointF(centre.x() + v.x * size, centre.y() - v.y * size);
                bool closed = s.size() > 2 && s.front() == s.back();
                if (m.filled && closed) {
                    p_.drawPolygon(poly);
                } else {
                    p_.drawPolyline(poly);
                }
            }
        }
        p_.setBrush(Qt::NoBrush);
    }

    void text(const TextElement& t) {
        const float w = static_cast<float>(page_.width());
        const float h = static_cast<float>(page_.height());
        double penWidth = std::max(1.0, static_cast<double>(stroke::penWidth(t, w, h)));
        p_.setPen(QPen(colour(t.colour), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        for (const auto& s : stroke::textStrokes(t, w, h)) {
            QPolygonF poly;
            for (const Point& q : s) poly << fromPage(q);
            // A polyline of one point draws nothing; doubling the point lets the round cap draw a
            // dot.
            if (poly.size() == 1) poly << poly.front();
            p_.drawPolyline(poly);
        }
    }

    void rect(const RectElement& r) {
        // The two corners may come in any order; normalized() sorts them out.
        QRectF box(at({r.from.x, r.to.y}), at({r.to.x, r.from.y}));
        box = box.normalized();
        QColor c = colour(r.colour);
        // Style 4 fills solidly, 1 hatches one way, other positive values hatch both ways, and 0
        // or less leaves the outline alone. The outline follows last, so that it lies on top.
        if (r.fill.style == 4) {
            p_.fillRect(box, c);
        } else if (r.fill.style >= 1) {
            hatch(box, c, r);
        }
        p_.setPen(pen(r.colour, r.thickness, r.lineType));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(box);
    }

    // Hatching lines across the box: one direction, or two crossing.
    void hatch(const QRectF& box, const QColor& c, const RectElement& r) {
        const double spacing = std::max(2.0, diagonal_ / (40.0 * std::clamp(r.fill.density, 1, 4)));
        const double angles[] = {0, 45, 90, 135};
        double first = angles[std::clamp(r.fill.angle, 1, 4) - 1];
        p_.save();
        // Intersecting keeps the page clip in force; replacing it would let hatching run off the
        // page.
        p_.setClipRect(box, Qt::IntersectClip);
        p_.setPen(QPen(c, std::max(1.0, width(r.thickness)), Qt::SolidLine, Qt::FlatCap));
        const int directions = r.fill.style == 1 ? 1 : 2;
        const QPointF centre = box.center();
        // Half the box's diagonal reaches the corners at any angle, and the clip trims the excess.
        const double reach = std::hypot(box.width(), box.height()) / 2 + spacing;
        for (int d = 0; d < directions; ++d) {
            double a = (first + 90.0 * d) * std::numbers::pi / 180.0;
            // The sine is negated because y grows downwards, so that 45 degrees rises to the
            // right.
            QPointF along(std::cos(a), -std::sin(a)), across(-along.y(), along.x());
            for (double k = -reach; k <= reach; k += spacing) {
                QPointF base = centre + across * k;
                p_.drawLine(base - along * reach, base + along * reach);
            }
        }
        p_.restore();
    }

    QPainter& p_;
    QRectF page_;
    RenderOptions options_;
    double diagonal_ = 1;
    double shortSide_ = 1;
};

}  // namespace

void renderPlot(QPainter& painter, const Plot& plot, const QRectF& page, const RenderOptions& options) {
    if (page.width() <= 0 || page.height() <= 0) return;
    Renderer(painter, page, options).draw(plot);
}

QImage renderPlotImage(const Plot& plot, QSize size, const RenderOptions& options) {
    // At least one pixel each way, since a QPainter cannot start on an empty image. If memory runs
    // out the image is null and 0 by 0, renderPlot returns at once, and the caller can test
    // isNull().
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // New image memory is not initialised, and the renderer skips its own fill when the background
    // option is off.
    image.fill(options.paper ? Qt::white : Qt::black);
    QPainter painter(&image);
    renderPlot(painter, plot, QRectF(0, 0, image.width(), image.height()), options);
    painter.end();
    return image;
}

}  // namespace kit::qtk
