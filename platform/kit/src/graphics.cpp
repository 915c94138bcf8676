// The presentation graphics of the kit (kit/graphics.h): the settings, the
// layout of titles, axes, numbers and data sets in user units, and the text
// form of the elements.
#include "kit/graphics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "kit/kit.h"
#include "kit/stroke_font.h"
#include "kit/transcript.h"

namespace kit {

// ---------------------------------------------------------------- colours

namespace {

// `from` is the shade at step 0 of a run and `to` the shade at step 31; paletteColour interpolates
// between them.
struct Run {
    Rgb from, to;
};

// The eight runs of 32 shades of the default palette.
constexpr std::array<Run, 8> kRuns = {{
    {{131, 0, 0}, {255, 0, 0}},        // 0-31 reds
    {{131, 65, 0}, {255, 165, 0}},     // 32-63 oranges
    {{131, 131, 0}, {255, 255, 0}},    // 64-95 olives to yellow
    {{0, 131, 0}, {0, 255, 0}},        // 96-127 greens
    {{0, 131, 131}, {0, 0, 255}},      // 128-159 teal to blue
    {{65, 0, 131}, {255, 0, 255}},     // 160-191 purples to magenta
    {{0, 0, 0}, {255, 255, 255}},      // 192-223 black to white
    {{96, 48, 16}, {255, 200, 140}},   // 224-255 browns
}};

// The bytes are promoted to int, so a channel may also fall from a to b. Dividing by 31 makes the
// last of the 32 steps hit b exactly: from 131 to 255, step 16 gives 131 + 124 * 16 / 31 = 195.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, int step) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * step / 31.0));
}

struct Named {
    const char* name;
    Rgb rgb;
};

// The spelling here is the one namedColour stores and the text form prints, whatever case the
// caller used.
constexpr Named kNamed[] = {
    {"Black", {0, 0, 0}},       {"White", {255, 255, 255}}, {"Red", {255, 0, 0}},
    {"Green", {0, 131, 0}},     {"Blue", {0, 0, 255}},      {"Yellow", {255, 255, 0}},
    {"Cyan", {0, 255, 255}},    {"Magenta", {255, 0, 255}}, {"Grey", {131, 131, 131}},
    {"Gray", {131, 131, 131}},  {"Orange", {255, 165, 0}},  {"Brown", {150, 75, 0}},
};

// The lengths are compared first because std::equal reads as many characters of b as a has.
// tolower needs the cast, since a negative char is outside its domain.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Rgb paletteColour(int index) {
    // In C++ the remainder of a negative number is negative or zero, hence the second step: -1
    // becomes 255 and 256 becomes 0. Index 40 then falls in run 1 at step 8, which is (163, 91,
    // 0).
    int i = ((index % 256) + 256) % 256;
    const Run& run = kRuns[static_cast<std::size_t>(i / 32)];
    int step = i % 32;
    return {mix(run.from.r, run.to.r, step), mix(run.from.g, run.to.g, step), mix(run.from.b, run.to.b, step)};
}

// Keeps the wrapped index, not the caller's. It is 0 to 255, and colourText takes an index of 0 or
// more as the sign of a palette colour.
Colour colourOf(int index) {
    Colour c;
    c.index = ((index % 256) + 256) % 256;
    c.rgb = paletteColour(c.index);
    return c;
}

std::optional<Colour> namedColour(std::string_view name) {
    for (const auto& n : kNamed) {
        if (sameName(n.name, name)) {
            Colour c;
            // A negative index marks a colour known by name; colourText then prints the name
            // instead of a number.
            c.index = -1;
            c.name = n.name;
            c.rgb = n.rgb;
            return c;
        }
    }
    return std::nullopt;
}

// The table is static, so the returned reference stays valid after the call. A type outside the
// table gets the empty pattern of type 0.
const std::vector<float>& lineTypePattern(int lineType) {
    static const std::array<std::vector<float>, kLineTypes> patterns = {{
        {},
        {0.4F, 2.0F},                                // dotted
        {5.0F, 2.5F},                                // dashed
        {5.0F, 2.0F, 0.4F, 2.0F},                    // dot/dash
        {5.0F, 2.0F, 0.4F, 2.0F, 0.4F, 2.0F},        // dot/dot/dash
        {9.0F, 2.0F, 3.5F, 2.0F},                    // long/short dashes
        {2.5F, 2.0F},                                // short dashes
    }};
    return lineType >= 0 && lineType < kLineTypes ? patterns[static_cast<std::size_t>(lineType)] : patterns[0];
}

// ---------------------------------------------------------------- text form

namespace {

std::string num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(v));
    std::string s = buffer;
    // A tiny negative value rounds to "-0.0000"; without this, two equal-looking drawings could
    // differ in their text form by a sign.
    if (s == "-0.0000") s = "0.0000";
    return s;
}

std::string pointText(Point p) { return "(" + num(p.x) + "," + num(p.y) + ")"; }

// Depends on colourOf and namedColour keeping their convention: an index of 0 or more for the
// palette, -1 for a name.
std::string colourText(const Colour& c) { return c.index >= 0 ? std::to_string(c.index) : c.name; }

std::string roleText(const Element& e) {
    // Worked out for each element but used just by the axis roles; the others ignore the element's
    // axis.
    const char* axis = e.axis == Axis::X ? "x-" : "y-";
    switch (e.role) {
    case Role::Drawing: return "drawing";
    case Role::Title: return "title";
    case Role::AxisTitle: return std::string(axis) + "title";
    case Role::Frame: return "frame";
    case Role::Axis: return std::string(axis) + "axis";
    case Role::Tick: return std::string(axis) + "tick";
    case Role::Number: return std::string(axis) + "number";
    case Role::DataSet: return "set" + std::to_string(e.set);
    case Role::Legend: return "legend" + std::to_string(e.set);
    }
    return "drawing";
}

std::string degrees(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// The points on the first line when there are at most four, else on
// continuation lines of eight.
void addPoints(std::vector<std::string>& lines, const std::vector<Point>& points) {
    // Appends to the last line, so the caller must have pushed the element's heading first.
    lines.back() += " points=" + std::to_string(points.size());
    if (points.size() <= 4) {
        for (const Point& p : points) lines.back() += " " + pointText(p);
        return;
    }
    // Ten points give the count on the heading line, then a line of eight and a line of two.
    for (std::size_t i = 0; i < points.size(); i += 8) {
        std::string line = " ";
        for (std::size_t k = i; k < std::min(points.size(), i + 8); ++k) line += " " + pointText(points[k]);
        lines.push_back(std::move(line));
    }
}

}  // namespace

// The first line names the kind of shape and its attributes; a line or a set of markers with more
// than four points adds continuation lines. A new-plot element prints no role.
std::vector<std::string> describe(const Element& e) {
    std::vector<std::string> lines;
    const std::string role = roleText(e);
    if (const auto* p = std::get_if<NewPlotElement>(&e.shape)) {
        lines.push_back(std::string("new-plot kind=") + (p->kind == PlotKind::Scatter ? "S" : "X") +
                        " sets=" + std::to_string(p->sets) + " points=" + std::to_string(p->points));
    } else if (const auto* l = std::get_if<LineElement>(&e.shape)) {
        lines.push_back("line " + role + " colour=" + colourText(l->colour) + " type=" + std::to_string(l->lineType) +
                        " thickness=" + std::to_string(l->thickness.screen) + "," +
                        std::to_string(l->thickness.hardcopy));
        addPoints(lines, l->points);
    } else if (const auto* m = std::get_if<MarkerElement>(&e.shape)) {
        lines.push_back("markers " + role + " symbol=" + std::to_string(m->symbol) +
                        (m->filled ? " filled" : " hollow") + " size=" + num(m->size) +
                        " colour=" + colourText(m->colour));
        addPoints(lines, m->points);
    } else if (const auto* t = std::get_if<TextElement>(&e.shape)) {
        const char* justify = t->justify == Justify::Left ? "left" : t->justify == Justify::Centre ? "centre" : "right";
        // Slant and angle go through degrees(), which drops needless zeros, while positions and
        // sizes have four fixed decimals. The text is quoted, so its blanks stay visible.
        lines.push_back("text " + role + " font=" + (t->font == StrokeFont::Bold ? "bold" : "plain") +
                        " mode=" + (t->mode == CharMode::Fixed ? "F" : "P") + " cell=" + num(t->cellWidth) + "x" +
                        num(t->cellHeight) + " slant=" + degrees(t->slant) + " angle=" + degrees(t->angle) + " " +
                        justify + " colour=" + colourText(t->colour) + " at=" + pointText(t->at) + " " +
                        transcript::quote(t->text));
    } else if (const auto* r = std::get_if<RectElement>(&e.shape)) {
        lines.push_back("rect " + role + " fill=" + std::to_string(r->fill.style) + "," +
                        std::to_string(r->fill.density) + "," + std::to_string(r->fill.angle) +
                        " colour=" + colourText(r->colour) + " type=" + std::to_string(r->lineType) +
                        " thickness=" + std::to_string(r->thickness.screen) + "," +
                        std::to_string(r->thickness.hardcopy) + " " + pointText(r->from) + "-" + pointText(r->to));
    }
    return lines;
}

std::vector<std::string> describe(const Plot& plot) {
    std::vector<std::string> out;
    for (const auto& e : plot.elements) {
        auto lines = describe(e);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

// ---------------------------------------------------------------- layout

namespace {

// The kit's character cell at size 1, in fractions of the page.
constexpr float kCellWidth = 1.0F / 120.0F;
constexpr float kCellHeight = 1.0F / 45.0F;
// Multiplying a cell height by this gives the height that the layout below reserves for a line of
// capitals or digits.
constexpr float kCapShare = stroke::kCapUnits / stroke::kCellHeightUnits;

// The last letter of these names is the axis, not the direction: the tick and gaps of the X axis
// are measured down the page, those of the Y axis to the left. drawAxis and axisTitle add up the
// same constants, so a change moves the numbers and the titles together.
constexpr float kTickX = 0.012F;       // ticks of the X axis, down
constexpr float kTickY = 0.008F;       // ticks of the Y axis, to the left
constexpr float kNumberGapX = 0.008F;  // between a tick and its number
constexpr float kNumberGapY = 0.006F;
constexpr float kTitleGapX = 0.012F;   // between the numbers and the axis title
constexpr float kTitleGapY = 0.012F;
constexpr float kMainTitleGap = 0.015F;
// Shared by data sets and the legend, so a legend sample has the size of the markers it explains.
constexpr float kMarkerSize = 0.006F;
constexpr float kLegendLine = 0.04F;
constexpr float kLegendGap = 0.01F;

bool finite(float v) { return std::isfinite(v); }

// The decimals that show a step exactly, 0 to 6.
int decimalsFor(float step) {
    for (int d = 0; d < 6; ++d) {
        // For a step of 0.25 the scaled values are 0.25, 2.5 and 25, so two decimals are returned.
        // The tolerance is needed because a float such as 0.1 is not exact and never scales to a
        // perfect whole number.
        double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-4 * std::max(1.0, std::abs(scaled))) return d;
    }
    return 6;
}

// Zero is printed without a sign even when rounding made it: -0.04 with one decimal would be
// "-0.0" and becomes "0.0".
std::string numberText(float value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string s = buffer;
    // No minus before a zero.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// The nice steps 1, 2, 2.5 and 5 times a power of ten, from the smallest
// that is at least `raw` upwards.
float niceStep(double raw, int index) {
    // `raw` must be above 0 because of the logarithm. A raw step of 1.25 gives 2, 2.5, 5, 10, 20
    // for index 0 to 4.
    static constexpr double kMantissas[] = {1, 2, 2.5, 5};
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    int k = index;
    double m = magnitude;
    // Finds the first mantissa not below raw; the slack stops a rounding error from skipping one
    // that fits exactly. For raw 7 none of the four is large enough, `start` ends at 4 and the
    // step becomes 10.
    int start = 0;
    while (start < 4 && kMantissas[start] * magnitude < raw * (1 - 1e-9)) ++start;
    k += start;
    // Integer division: each four steps through the mantissas move on by one power of ten, and the
    // remainder picks the mantissa.
    m *= std::pow(10.0, k / 4);
    return static_cast<float>(kMantissas[k % 4] * m);
}

// Liang-Barsky: the part of segment a-b inside the box, false when none.
bool clip(Point& a, Point& b, Point lo, Point hi) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The edges in order are left, right, bottom and top. p is the movement towards an edge, and a
    // negative q means that `a` lies beyond it.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is wholly inside or wholly outside it;
        // lying on the edge counts as inside. A segment of no length ends up here for all four
        // edges, which makes clip usable as a test for a single point.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double r = q[i] / p[i];
        // A negative p means the segment is entering through this edge, which can only raise the
        // start; otherwise it is leaving, which can only lower the end. Once they cross, nothing
        // is left inside.
        if (p[i] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        if (t0 > t1) return false;
    }
    // Both ends are computed before either is stored, because both start from the original `a`.
    Point na{static_cast<float>(a.x + t0 * dx), static_cast<float>(a.y + t0 * dy)};
    Point nb{static_cast<float>(a.x + t1 * dx), static_cast<float>(a.y + t1 * dy)};
    a = na;
    b = nb;
    return true;
}

// Both kinds of slash end the directory part, so "C:\FONTS\SWISS.CHR" and "fonts/SWISS.CHR" give
// the same file name.
std::string baseName(std::string_view name) {
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return std::string(name);
}

}  // namespace

Graphics::Graphics(GraphicsHost& host) : host_(host) {}

// ---------------------------------------------------------------- output

void Graphics::selectWindow(int handle) {
    if (!host_.graphicsWindowOpen(handle)) {
        // Falling back to 0 keeps later drawing from landing in the window that was selected
        // before the failed call.
        output_ = 0;
        host_.graphicsError(kErrNoWindow, "selectWindow: no child window " + std::to_string(handle) + " is open");
        return;
    }
    output_ = handle;
}

// Takes the number as it is, without asking the host as selectWindow does.
void Graphics::selectOutput(int output) { output_ = output; }

// Null when nothing has been added to the output, since add() is what creates its entry. The
// pointer leads to the stored plot, which add() goes on changing and forget() erases, so it must
// not be kept past either without care.
const Plot* Graphics::plotOf(int output) const {
    auto it = plots_.find(output);
    return it == plots_.end() ? nullptr : &it->second;
}

void Graphics::forget(int output) {
    plots_.erase(output);
    // If the forgotten output stayed selected, the next element would create its plot anew.
    if (output_ == output) output_ = 0;
}

// The drawing methods end here. The first element for an output creates its plot, and a new-plot
// element empties the plot before becoming its first element.
void Graphics::add(Element element) {
    Plot& plot = plots_[output_];
    if (std::holds_alternative<NewPlotElement>(element.shape)) plot.elements.clear();
    plot.elements.push_back(std::move(element));
    // `element` has been moved from by now, so the host gets the stored one.
    host_.graphicsAdded(output_, plot.elements.back());
}

// ---------------------------------------------------------------- presentation graphics

void Graphics::resetPresentation() {
    // Covers the styles, units, plot area, title sizes and axis settings. The character settings,
    // colour, line type, thickness and fill are not touched and carry over from plot to plot.
    styles_.clear();
    ux1_ = 0;
    ux2_ = 1;
    uy1_ = 0;
    uy2_ = 1;
    areaFrom_ = {0.1F, 0.1F};
    areaTo_ = {0.9F, 0.9F};
    titleSize_ = 1;
    axisTitleSize_ = 1;
    axes_[0] = AxisState{};
    axes_[1] = AxisState{};
}

// Must come before the settings of the plot, because it resets them. `sets` limits the set numbers
// accepted later, and `points` caps how many points of a set are drawn. These settings belong to
// this object and not to an output, so selecting another output does not switch them.
void Graphics::newPlot(PlotKind kind, int sets, int points) {
    resetPresentation();
    kind_ = kind;
    sets_ = std::max(0, sets);
    points_ = std::max(0, points);
    Element e;
    e.shape = NewPlotElement{kind_, sets_, points_};
    add(std::move(e));
}

void Graphics::setDataSetStyle(int set, const DataSetStyle& style) {
    // Sets are numbered from 1 to the count given to newPlot.
    if (set < 1 || set > sets_) {
        host_.graphicsError(kErrBadIndex, "setDataSetStyle: the plot has no data set " + std::to_string(set));
        return;
    }
    styles_[set] = style;
}

void Graphics::setUnits(float x1, float y1, float x2, float y2) {
    // Each axis is handled on its own, so a limit that is not finite resets just its own axis to 0
    // to 1. The limits are not sorted: x1 above x2 gives an axis that runs backwards.
    auto range = [](float a, float b, float& lo, float& hi) {
        if (!finite(a) || !finite(b)) {
            lo = 0;
            hi = 1;
            return;
        }
        lo = a;
        hi = b;
        // dataToUser divides by the difference of the limits, so equal ones are spread: 5 and 5
        // become 5 to 6.
        if (lo == hi) hi = lo + 1;
    };
    range(x1, x2, ux1_, ux2_);
    range(y1, y2, uy1_, uy2_);
}

void Graphics::setPlotArea(float x1, float y1, float x2, float y2) {
    // One bad coordinate leaves the previous area in force.
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
    // Sorting the corners makes areaFrom_ the lower left and areaTo_ the upper right, which
    // clipping, the marker test and the axis length in ticksOf depend on.
    areaFrom_ = {std::min(x1, x2), std::min(y1, y2)};
    areaTo_ = {std::max(x1, x2), std::max(y1, y2)};
}

// The comparison is also false for NaN, so that falls back to 1 like zero and negative factors.
void Graphics::setTitleSize(float factor) { titleSize_ = factor > 0 ? factor : 1; }
void Graphics::setAxisTitleSize(float factor) { axisTitleSize_ = factor > 0 ? factor : 1; }

// The kit's own cell, scaled by setCharacterSize and then by the factor of this text, such as the
// title size.
float Graphics::cellWidth(float factor) const { return kCellWidth * charWidth_ * factor; }
float Graphics::cellHeight(float factor) const { return kCellHeight * charHeight_ * factor; }

// Copies the character settings and colour into the element, so later changes to them affect just
// later text.
void Graphics::addText(Role role, Axis axis, Point at, std::string_view text, float sizeFactor, float angle,
                       Justify j) {
    TextElement t;
    t.text = std::string(text);
    t.at = at;
    t.font = font_;
    t.mode = mode_;
    t.cellWidth = cellWidth(sizeFactor);
    t.cellHeight = cellHeight(sizeFactor);
    t.slant = slant_;
    t.angle = angle;
    t.justify = j;
    t.colour = colour_;
    Element e;
    e.role = role;
    e.axis = axis;
    e.shape = std::move(t);
    add(std::move(e));
}

// The thickness comes from the current settings, but colour and line type come from the caller,
// since axes, data sets and free lines choose them differently.
void Graphics::addLine(Role role, Axis axis, int set, std::vector<Point> points, const Colour& colour, int lineType) {
    LineElement l;
    l.points = std::move(points);
    l.colour = colour;
    l.lineType = lineType;
    l.thickness = thickness_;
    Element e;
    e.role = role;
    e.axis = axis;
    e.set = set;
    e.shape = std::move(l);
    add(std::move(e));
}

// Placed from the plot area and title size now in force, so setPlotArea and setTitleSize have to
// be called first.
void Graphics::plotTitle(std::string_view text) {
    Point at{(areaFrom_.x + areaTo_.x) / 2, areaTo_.y + kMainTitleGap};
    addText(Role::Title, Axis::X, at, text, titleSize_, 0, Justify::Centre);
}

void Graphics::axisTitle(Axis axis, std::string_view text) {
    const float size = axisTitleSize_;
    if (axis == Axis::X) {
        // Below the numbers, estimated in the characters now in force.
        float numbersBase = areaFrom_.y - kTickX - kNumberGapX - cellHeight() * kCapShare;
        // numbersBase repeats the position at which drawAxis puts its numbers, so the two must
        // stay in step. The title goes a gap and its own capital height lower, which keeps the
        // tops of its letters clear of the numbers.
        Point at{(areaFrom_.x + areaTo_.x) / 2, numbersBase - kTitleGapX - cellHeight(size) * kCapShare};
        addText(Role::AxisTitle, Axis::X, at, text, size, 0, Justify::Centre);
        return;
    }
    // Left of the widest number the axis would show in these characters.
    float widest = 0;
    // The labels depend on the units, decimals, tick spacing and character settings, so these must
    // be set before the title and stay the same until the axis is drawn; otherwise the room left
    // here will not match the numbers.
    for (const auto& label : ticksOf(Axis::Y).labels) widest = std::max(widest, textWidth(label));
    Point at{areaFrom_.x - kTickY - kNumberGapY - widest - kTitleGapY, (areaFrom_.y + areaTo_.y) / 2};
    addText(Role::AxisTitle, Axis::Y, at, text, size, 90, Justify::Centre);
}

void Graphics::frame() {
    // The first corner is repeated to close the box.
    std::vector<Point> box = {areaFrom_, {areaTo_.x, areaFrom_.y}, areaTo_, {areaFrom_.x, areaTo_.y}, areaFrom_};
    addLine(Role::Frame, Axis::X, 0, std::move(box), colour_, 0);
}

void Graphics::setAxisDecimals(Axis axis, int decimals) {
    // -1 means automatic, in which case ticksOf picks the decimals from the step.
    axes_[axis == Axis::X ? 0 : 1].decimals = std::clamp(decimals, -1, 6);
}

void Graphics::setTickSpacing(Axis axis, float spacing) {
    // 0 means automatic; zero, negative and non-finite spacings all end up there.
    axes_[axis == Axis::X ? 0 : 1].spacing = finite(spacing) && spacing > 0 ? spacing : 0;
}

// Used by drawAxis to draw and by axisTitle to measure, so both see the same labels as long as the
// settings do not change in between.
Graphics::Ticks Graphics::ticksOf(Axis axis) const {
    const AxisState& st = axes_[axis == Axis::X ? 0 : 1];
    // An axis may run backwards, while the ticks are counted upwards from the smaller limit.
    const float lo = axis == Axis::X ? std::min(ux1_, ux2_) : std::min(uy1_, uy2_);
    const float hi = axis == Axis::X ? std::max(ux1_, ux2_) : std::max(uy1_, uy2_);
    const double range = static_cast<double>(hi) - lo;
    const float length = axis == Axis::X ? areaTo_.x - areaFrom_.x : areaTo_.y - areaFrom_.y;
    Ticks out;
    // Written as negated comparisons so that NaN is caught as well. No range or no length means no
    // ticks.
    if (!(range > 0) || !std::isfinite(range) || !(length > 0)) return out;

    auto build = [&](float step) {
        Ticks t;
        int decimals = st.decimals >= 0 ? st.decimals : decimalsFor(step);
        // Ticks are whole multiples k of the step, so errors do not add up along the axis. From
        // 0.5 with step 2 the first k is 1 and the first tick 2. The slack of 1e-4, here and in
        // the loop's end test, saves a tick lying right on a limit from being lost to rounding.
        double first = std::ceil(lo / step - 1e-4);
        for (double k = first; k * step <= hi + std::abs(step) * 1e-4; k += 1) {
            float v = static_cast<float>(k * step);
            // With a lower limit of 0 the ceil above yields minus zero; this turns it, and
            // anything very close to it, into a plain zero.
            if (std::abs(v) < step * 1e-4F) v = 0;
            t.values.push_back(v);
            t.labels.push_back(numberText(v, decimals));
        }
        return t;
    };
    // Numbers must not run into each other: across, the widest number and
    // a gap fit between two ticks; up, two lines of numbers.
    auto fits = [&](const Ticks& t, float step) {
        // The distance between two ticks on the page, to compare with the size of the text.
        float spacing = static_cast<float>(step / range) * length;
        if (axis == Axis::Y) return spacing >= 2 * cellHeight() * kCapShare;
        float widest = 0;
        for (const auto& label : t.labels) widest = std::max(widest, textWidth(label));
        return spacing >= widest + cellWidth();
    };

    // A spacing set by the caller is used without checking that the numbers fit. Above 200 steps
    // it is ignored: a range of 1000 with spacing 4 would be 250, so the automatic choice takes
    // over.
    if (st.spacing > 0 && range / st.spacing <= 200) return build(st.spacing);
    // Starts from about eight intervals; the loop then tries coarser steps until the numbers fit.
    double raw = range / 8;
    // A step finer than the last decimal shown would repeat labels. With 0 decimals and a range of
    // 4, raw rises from 0.5 to 1.
    if (st.decimals >= 0) raw = std::max(raw, std::pow(10.0, -st.decimals));
    for (int i = 0; i < 40; ++i) {
        float step = niceStep(raw, i);
        Ticks t = build(step);
        // Forty steps span ten powers of ten; the last one is accepted even if its numbers do not
        // fit.
        if (fits(t, step) || i == 39) return t;
    }
    return out;
}

// The axis line is drawn even when neither numbers nor ticks are wanted. Ticks and numbers lie
// outside the plot area, and each tick is added just before its number.
void Graphics::drawAxis(Axis axis, bool numbers, bool ticks) {
    const bool x = axis == Axis::X;
    if (x) {
        addLine(Role::Axis, axis, 0, {areaFrom_, {areaTo_.x, areaFrom_.y}}, colour_, 0);
    } else {
        addLine(Role::Axis, axis, 0, {areaFrom_, {areaFrom_.x, areaTo_.y}}, colour_, 0);
    }
    if (!numbers && !ticks) return;
    const Ticks t = ticksOf(axis);
    const float cap = cellHeight() * kCapShare;
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        // Just one coordinate of the result matters; the other is then set to the edge of the
        // area, so rounding cannot lift a tick off the axis line.
        Point at = dataToUser(x ? t.values[i] : ux1_, x ? uy1_ : t.values[i]);
        if (x) {
            at.y = areaFrom_.y;
        } else {
            at.x = areaFrom_.x;
        }
        if (ticks) {
            Point end = x ? Point{at.x, at.y - kTickX} : Point{at.x - kTickY, at.y};
            addLine(Role::Tick, axis, 0, {at, end}, colour_, 0);
        }
        if (numbers) {
            if (x) {
                addText(Role::Number, axis, {at.x, at.y - kTickX - kNumberGapX - cap}, t.labels[i], 1, 0,
                        Justify::Centre);
            } else {
                // Half the capital height down centres the number on its tick; justifying to the
                // right lines up the numbers beside the ticks.
                addText(Role::Number, axis, {at.x - kTickY - kNumberGapY, at.y - cap / 2}, t.labels[i], 1, 0,
                        Justify::Right);
            }
        }
    }
}

// Linear and without clipping: with units 0 to 10 and an area from 0.1 to 0.9, the value 5 lands
// at 0.5 and 20 lands outside the area. Reversed limits work because the differences keep their
// sign.
Point Graphics::dataToUser(float x, float y) const {
    return {areaFrom_.x + (x - ux1_) / (ux2_ - ux1_) * (areaTo_.x - areaFrom_.x),
            areaFrom_.y + (y - uy1_) / (uy2_ - uy1_) * (areaTo_.y - areaFrom_.y)};
}

void Graphics::drawDataSet(int set, std::span<const float> x, std::span<const float> y) {
    if (set < 1 || set > sets_) {
        host_.graphicsError(kErrBadIndex, "drawDataSet: the plot has no data set " + std::to_string(set));
        return;
    }
    const DataSetStyle style = styles_.count(set) != 0 ? styles_.at(set) : DataSetStyle{};
    // The shortest of both spans and the number of points given to newPlot decides, so spans of
    // unequal length are not read past their end.
    const std::size_t n = std::min({x.size(), y.size(), static_cast<std::size_t>(points_)});
    const Colour colour = colourOf(style.colour);
    if (kind_ == PlotKind::Scatter) {
        MarkerElement m;
        // Wrapped like a palette index, so a negative marker number also gives a valid symbol.
        m.symbol = ((style.marker % kMarkerSymbols) + kMarkerSymbols) % kMarkerSymbols;
        // Symbol 0 counts as filled whatever the style says.
        m.filled = style.fill != 0 || m.symbol == 0;
        m.size = kMarkerSize;
        m.colour = colour;
        // Keeps markers that lie exactly on the edge of the area from being dropped through
        // rounding in dataToUser.
        const float eps = 1e-5F;
        for (std::size_t i = 0; i < n; ++i) {
            if (!finite(x[i]) || !finite(y[i])) continue;
            Point p = dataToUser(x[i], y[i]);
            if (p.x < areaFrom_.x - eps || p.x > areaTo_.x + eps || p.y < areaFrom_.y - eps || p.y > areaTo_.y + eps)
                continue;
            m.points.push_back(p);
        }
        // A set without a visible point adds no element at all.
        if (m.points.empty()) return;
        Element e;
        e.role = Role::DataSet;
        e.set = set;
        e.shape = std::move(m);
        add(std::move(e));
        return;
    }
    // A line, broken where a point is not finite or the line leaves the area.
    std::vector<Point> run;
    // Ends the current stretch of line. A single point makes no line and is dropped. The clear
    // after the move puts the vector back into a known state for the next stretch.
    auto flush = [&] {
        if (run.size() >= 2) addLine(Role::DataSet, Axis::X, set, std::move(run), colour, style.lineType);
        run.clear();
    };
    bool havePrevious = false;
    Point previous;
    for (std::size_t i = 0; i < n; ++i) {
        if (!finite(x[i]) || !finite(y[i])) {
            flush();
            havePrevious = false;
            continue;
        }
        Point p = dataToUser(x[i], y[i]);
        if (!havePrevious) {
            previous = p;
            havePrevious = true;
            Point a = p, b = p;
            // A set of a single point has no segment to draw, so it becomes a line from the point
            // to itself. The clip works on copies and serves just as a test for being inside.
            if (n == 1 && clip(a, b, areaFrom_, areaTo_)) run = {p, p};
            continue;
        }
        Point a = previous, b = p;
        // Remembers the point before clipping; the next segment must start from its true position,
        // not from the edge of the area.
        previous = p;
        if (!clip(a, b, areaFrom_, areaTo_)) {
            flush();
            continue;
        }
        // A start that differs from the last stored point means that clipping moved it: the line
        // left the area and is coming back in, so a new stretch begins at the edge.
        if (run.empty() || !(run.back() == a)) {
            flush();
            run.push_back(a);
        }
        run.push_back(b);
    }
    // The loop flushes just at breaks, so the last stretch is still waiting here.
    flush();
}

// Adds two elements, the sample and then its text, both marked with the set. `x` is the left end
// of the sample and `y` the position of the text.
void Graphics::legendEntry(int set, float x, float y, std::string_view text) {
    if (set < 1) {
        host_.graphicsError(kErrBadIndex, "legendEntry: there is no data set " + std::to_string(set));
        return;
    }
    if (!finite(x) || !finite(y)) return;
    const DataSetStyle style = styles_.count(set) != 0 ? styles_.at(set) : DataSetStyle{};
    // Half the capital height above the text's position, so the sample is level with the middle of
    // the letters.
    const float middle = y + cellHeight() * kCapShare / 2;
    Element sample;
    sample.role = Role::Legend;
    sample.set = set;
    if (kind_ == PlotKind::Scatter) {
        MarkerElement m;
        // Symbol, filling, size and colour follow the same rules as in drawDataSet and have to be
        // changed together, or the legend would no longer match the plot.
        m.symbol = ((style.marker % kMarkerSymbols) + kMarkerSymbols) % kMarkerSymbols;
        m.filled = style.fill != 0 || m.symbol == 0;
        m.size = kMarkerSize;
        m.colour = colourOf(style.colour);
        // Centred in the width a line sample would take, so the texts start at the same place for
        // both kinds of plot.
        m.points = {{x + kLegendLine / 2, middle}};
        sample.shape = std::move(m);
    } else {
        LineElement l;
        l.points = {{x, middle}, {x + kLegendLine, middle}};
        l.colour = colourOf(style.colour);
        l.lineType = style.lineType;
        l.thickness = thickness_;
        sample.shape = std::move(l);
    }
    add(std::move(sample));
    TextElement t;
    Element label;
    label.role = Role::Legend;
    label.set = set;
    t.text = std::string(text);
    t.at = {x + kLegendLine + kLegendGap, y};
    t.font = font_;
    t.mode = mode_;
    t.cellWidth = cellWidth();
    t.cellHeight = cellHeight();
    t.slant = slant_;
    t.colour = colour_;
    label.shape = std::move(t);
    add(std::move(label));
}

// ---------------------------------------------------------------- stroke-character graphics

bool Graphics::setCharacterSet(std::string_view name) {
    // The directory and trailing blanks are dropped and case is ignored, so "c:\fonts\swiss.chr "
    // selects the plain font. For an unknown name the font stays as it was.
    std::string file = baseName(name);
    while (!file.empty() && file.back() == ' ') file.pop_back();
    if (sameName(file, "SWISS.CHR")) {
        font_ = StrokeFont::Plain;
        return true;
    }
    if (sameName(file, "SWISSBLD.CHR")) {
        font_ = StrokeFont::Bold;
        return true;
    }
    host_.graphicsError(kErrNoResource, "setCharacterSet: the kit has no character set " + transcript::quote(name));
    return false;
}

// The slant is limited to 60 degrees either way, and a value that is not finite means upright.
void Graphics::setCharacterSlant(float degrees) { slant_ = finite(degrees) ? std::clamp(degrees, -60.0F, 60.0F) : 0; }

void Graphics::setCharacterMode(CharMode mode) { mode_ = mode; }

void Graphics::setCharacterSize(float width, float height) {
    // Zero, negative and non-finite sizes fall back to 1, each direction on its own, so cells keep
    // a positive size.
    charWidth_ = finite(width) && width > 0 ? width : 1;
    charHeight_ = finite(height) && height > 0 ? height : 1;
}

// Does not move the current point used by lineTo.
void Graphics::drawText(float x, float y, std::string_view text) {
    if (!finite(x) || !finite(y)) return;
    addText(Role::Drawing, Axis::X, {x, y}, text, 1, 0, Justify::Left);
}

// A width in page units at size factor 1. It depends on the character mode and size now in force,
// so it has to be asked for after they are set.
float Graphics::textWidth(std::string_view text) const { return stroke::textCells(text, mode_) * cellWidth(); }

void Graphics::moveTo(float x, float y) { current_ = {x, y}; }

void Graphics::lineTo(float x, float y) {
    Point to{x, y};
    if (!finite(x) || !finite(y) || !finite(current_.x) || !finite(current_.y)) {
        // Nothing is drawn, but the current point still moves. A NaN between A and B therefore
        // leaves a gap: the line to B is skipped too, and drawing resumes from B.
        current_ = to;
        return;
    }
    addLine(Role::Drawing, Axis::X, 0, {current_, to}, colour_, lineType_);
    current_ = to;
}

// Clamped, not wrapped: a type that is too high becomes the last one and a negative one becomes 0.
void Graphics::setLineType(int lineType) { lineType_ = std::clamp(lineType, 0, kLineTypes - 1); }

void Graphics::setLineThickness(int screen, int hardcopy) { thickness_ = {std::max(0, screen), std::max(0, hardcopy)}; }

void Graphics::setColour(int index) { colour_ = colourOf(index); }

// An unknown name is reported to the host and leaves the current colour as it was.
bool Graphics::setColour(std::string_view name) {
    auto c = namedColour(name);
    if (!c) {
        host_.graphicsError(kErrBadIndex, "setColour: the kit has no colour " + transcript::quote(name));
        return false;
    }
    colour_ = *c;
    return true;
}

void Graphics::setFillStyle(int style, int density, int angle) {
    // Each value is forced into its range on its own; style starts at 0, density and angle at 1.
    fill_ = {std::clamp(style, 0, 4), std::clamp(density, 1, 4), std::clamp(angle, 1, 4)};
}

void Graphics::rectangle(float x1, float y1, float x2, float y2) {
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
    RectElement r;
    // The corners are sorted, so `from` is the lower left whichever two opposite corners the
    // caller gives.
    r.from = {std::min(x1, x2), std::min(y1, y2)};
    r.to = {std::max(x1, x2), std::max(y1, y2)};
    r.fill = fill_;
    r.colour = colour_;
    r.lineType = lineType_;
    r.thickness = thickness_;
    Element e;
    e.shape = std::move(r);
    add(std::move(e));
}

}  // namespace kit
