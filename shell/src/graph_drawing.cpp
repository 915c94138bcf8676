/*
 * Draws the finished graphs onto a graphics surface: line plots, scatter diagrams, station maps,
 * reservoir panels and yearly bars. drawGraph picks one of three drawing functions by the graph
 * type, and each starts a new plot, sets units and plot area, draws axes and data, and ends with
 * the shared title block. The surface keeps its colour, character and line settings between calls,
 * so the order of the steps matters and helpers that change a setting for their own use put a
 * plain one back.
 */
#include "shell/graph_drawing.h"

#include <cmath>
#include <string_view>

#include "services/fortran.h"

namespace qavo {

namespace {

using graphs::GraphType;
using kit::Axis;

constexpr const char* kBold = "SWISSBLD.CHR";
constexpr const char* kPlain = "SWISS.CHR";
constexpr int kWhite = 223;
constexpr int kBlue = 159;
constexpr int kGreen = 96;
constexpr int kRed = 31;
constexpr int kTeal = 128;
constexpr int kOlive = 64;

// Titles are given as multiples of the character size in force: the main
// title half as large again, the axis titles at the size itself.
constexpr float kTitleSize = 1.5F;
constexpr float kPanelTitleSize = 1.2F;
constexpr float kAxisTitleSize = 1.0F;

// The right end of the station or reservoir label, inside the border.
constexpr float kLabelEnd = 0.97F;

constexpr std::string_view kCaption = "QAVO 2000";
constexpr std::string_view kRouteNo = "ROUTE NO.";
constexpr std::string_view kReservoir = "RESERVOIR:";
constexpr std::string_view kRecordPeriod = "Record Period:";

kit::CharMode modeOf(const graphs::GraphRecord& r) {
    return r.proportional == 1 ? kit::CharMode::Proportional : kit::CharMode::Fixed;
}

bool proportional(const graphs::GraphRecord& r) { return r.proportional == 1; }

std::string trimmedText(std::string_view text) { return std::string(graphs::trimmed(text)); }

// The values of all sets lie one after another, points to a set, and sets count from 1. With 12
// points, set 2 starts at index 12; if only 20 values exist, it gets the 8 that remain. No points,
// or a start beyond the end, gives an empty span, so callers draw nothing instead of reading past
// the data.
std::span<const float> seriesOf(std::span<const float> values, int set, int points) {
    const std::size_t from = static_cast<std::size_t>(set - 1) * static_cast<std::size_t>(points);
    if (points <= 0 || from >= values.size()) return {};
    return values.subspan(from, std::min(static_cast<std::size_t>(points), values.size() - from));
}

// Only set 1 follows the line style chosen in the record; set 2 has style 0, which keeps the two
// curves apart.
void lineSetStyles(kit::Graphics& g, int sets, const graphs::GraphRecord& r) {
    g.setDataSetStyle(1, {r.lineStyle, 0, 0, kBlue, kGreen});
    if (sets >= 2) g.setDataSetStyle(2, {0, 0, 0, kRed, kTeal});
}

// Sets the size along with the font, so callers that need another size must set it after this
// call.
void boldCharacters(kit::Graphics& g, const graphs::GraphRecord& r, float size) {
    g.setCharacterSet(kBold);
    g.setCharacterSlant(0);
    g.setCharacterMode(modeOf(r));
    g.setCharacterSize(size, size);
}

void axisCharacters(kit::Graphics& g) {
    g.setCharacterSet(kPlain);
    g.setCharacterSize(0.8F, 0.8F);
}

void drawAxis(kit::Graphics& g, Axis axis, int decimals) {
    g.setAxisDecimals(axis, decimals);
    g.setTickSpacing(axis, 0);
    g.drawAxis(axis, true, true);
}

// The plot area of types 1-7, 9 and 10: units, area, titles, frame, axes.
void plotArea(kit::Graphics& g, const graphs::GraphRecord& r, const graphs::GraphTextBlock& text, int xDecimals) {
    // Units and plot area come first, since the axes and the data drawn later are placed by them.
    g.setUnits(text.xMin, text.yMin, text.xMax, text.yMax);
    g.setPlotArea(0.1F, 0.2F, 0.9F, 0.9F);
    g.setLineThickness(1, 1);
    boldCharacters(g, r, 1.0F);
    g.setColour(kWhite);
    g.setTitleSize(kTitleSize);
    g.plotTitle(trimmedText(text.title));
    g.setAxisTitleSize(kAxisTitleSize);
    g.axisTitle(Axis::X, trimmedText(text.xTitle));
    g.axisTitle(Axis::Y, trimmedText(text.yTitle));
    g.setColour(kWhite);
    g.frame();
    // The axis numbers use the smaller plain font, so the switch has to follow the titles and
    // precede the axes.
    axisCharacters(g);
    drawAxis(g, Axis::X, xDecimals);
    drawAxis(g, Axis::Y, -1);
}

// Steps of the title block shared by every graph type: the caption, the
// date, the record period and the border.
void titleBlockStart(kit::Graphics& g, const graphs::GraphRecord& r) {
    g.moveTo(0, 0);
    boldCharacters(g, r, 1.0F);
    g.setColour(kWhite);
}

void labelAtRight(kit::Graphics& g, const std::string& label) {
    // Starts the label its own width to the left of kLabelEnd: a width of 0.2 starts it at 0.77.
    // The width depends on the characters in force, so font and size must be set before this is
    // called.
    g.drawText(kLabelEnd - g.textWidth(label), 0.95F, label);
}

void titleBlockEnd(kit::Graphics& g, const graphs::GraphRecord& r, const GraphCaption& caption, bool period) {
    g.setColour("Blue");
    g.setCharacterSize(1.2F, 1.2F);
    g.drawText(0.1F, 0.1F, kCaption);
    g.setColour("Black");
    g.setCharacterSize(0.75F, 0.75F);
    // Proportional and fixed characters differ in width, so the date has a starting position for
    // each.
    g.drawText(proportional(r) ? 0.1475F : 0.1875F, 0.05F, dateText(caption.date));
    if (period) {
        const std::string text = std::string(kRecordPeriod) + " " + std::to_string(r.startYear) + " - " +
                                 std::to_string(r.endYear);
        g.drawText(0.82F, 0.05F, text);
    }
    g.setColour("Blue");
    g.setLineThickness(5, 30);
    // Four lines run round the page and return to the first corner, so the border is closed.
    // Colour and thickness are then set back for whatever is drawn next.
    g.moveTo(0.005F, 0.005F);
    g.lineTo(0.005F, 0.995F);
    g.lineTo(0.995F, 0.995F);
    g.lineTo(0.995F, 0.005F);
    g.lineTo(0.005F, 0.005F);
    g.setColour("Black");
    g.setLineThickness(1, 1);
}

void numberAt(kit::Graphics& g, const graphs::GraphRecord& r, std::string_view label) {
    g.drawText(proportional(r) ? 0.265F : 0.31F, 0.95F, std::string(label) + " " + std::to_string(r.number));
}

// A vertical line from the axis to each point of a series, in data units.
void needles(kit::Graphics& g, const graphs::GraphRecord& r, std::string_view colour, std::span<const float> x,
             std::span<const float> y) {
    // The ends of each line are converted with the units and plot area in force, so a panel must
    // set both before calling this. Drawing stops at the end of the shorter series.
    g.setCharacterMode(modeOf(r));
    g.setLineType(r.lineStyle);
    g.setColour(colour);
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const kit::Point from = g.dataToUser(x[i], 0);
        const kit::Point to = g.dataToUser(x[i], y[i]);
        g.moveTo(from.x, from.y);
        g.lineTo(to.x, to.y);
    }
    // The line type is set back because text frames and borders drawn later would otherwise take
    // over the style of the record.
    g.setLineType(0);
    g.setColour("Black");
}

}  // namespace

std::string efficiencyText(float e) {
    // A value that is not finite is shown as five asterisks, the way Fortran fills a field it
    // cannot use. Leading blanks of the five-character field are removed, so 0.85 becomes "E =
    // 0.85".
    std::string value = std::isfinite(e) ? fortran::F(e, 5, 2) : std::string(5, '*');
    const std::size_t first = value.find_first_not_of(' ');
    value = first == std::string::npos ? std::string() : value.substr(first);
    return "E = " + value;
}

// Pads month and day to two digits: 7 March 2000 gives "2000/03/07".
std::string dateText(const Clock::DateTime& date) {
    const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(date.year) + "/" + twoDigits(date.month) + "/" + twoDigits(date.day);
}

// Serves all types but the reservoir and temporal plots. A negative point count is treated as
// none, so the frame, axes and titles still appear around an empty plot.
void GR_DrawGraph(kit::Graphics& g, int sets, int points, const graphs::GraphRecord& record,
                  const graphs::GraphTextBlock& text, std::span<const float> x, std::span<const float> y,
                  const GraphCaption& caption) {
    const int type = record.graphType;
    const bool scatter = record.isType(GraphType::ScatterDiagram);
    const bool stations = record.isType(GraphType::GeographicStationPlot);
    if (points < 0) points = 0;

    g.newPlot(scatter || stations ? kit::PlotKind::Scatter : kit::PlotKind::LineXY, sets, points);
    if (stations) {
        g.setDataSetStyle(1, {4, 3, 0, kOlive, kWhite});
    } else if (scatter) {
        g.setDataSetStyle(1, {4, 4, 0, kOlive, kWhite});
    } else {
        lineSetStyles(g, sets, record);
    }
    // Types up to the scatter diagram ask for an x axis without decimals, later ones pass -1
    // instead.
    plotArea(g, record, text, type <= graphs::typeNumber(GraphType::ScatterDiagram) ? 0 : -1);

    g.setCharacterMode(modeOf(record));
    for (int set = 1; set <= sets; ++set) g.drawDataSet(set, seriesOf(x, set, points), seriesOf(y, set, points));

    if (scatter) {
        g.drawText(proportional(record) ? 0.25F : 0.3F, 0.85F, efficiencyText(text.efficiency));
        // The diagonal joins the corners of the plot area set in plotArea, (0.1, 0.2) and (0.9,
        // 0.9). It marks equal x and y values only when both axes cover the same range.
        g.moveTo(0.1F, 0.2F);
        g.lineTo(0.9F, 0.9F);
    } else if (!stations) {
        // The legend fixes the order of the data: set 1 must hold the simulated values and set 2
        // the observed ones.
        g.legendEntry(2, 0.12F, 0.84F, caption.observed);
        g.legendEntry(1, 0.12F, 0.82F, caption.simulated);
    }

    titleBlockStart(g, record);
    // The route number is left out from the station map type onwards, and the station label needs
    // both a second set and a text.
    if (type < graphs::typeNumber(GraphType::GeographicStationPlot)) numberAt(g, record, kRouteNo);
    if (sets == 2 && !caption.stationLabel.empty()) labelAtRight(g, caption.stationLabel);
    titleBlockEnd(g, record, caption, !stations);
}

// Draws two panels one above the other over the same x range, set 1 in the upper and set 2 in the
// lower. Both y scales start at 0, the value from which the needles rise.
void GR_DrawReservoir(kit::Graphics& g, int sets, int points, const graphs::GraphRecord& record,
                      const graphs::GraphTextBlock& text, std::span<const float> x, std::span<const float> y,
                      const GraphCaption& caption) {
    if (points < 0) points = 0;
    g.newPlot(kit::PlotKind::LineXY, sets, points);
    lineSetStyles(g, sets, record);

    // The upper panel: the monthly draft.
    g.setUnits(text.xMin, 0, text.xMax, text.yMax);
    g.setPlotArea(0.1F, 0.6F, 0.9F, 0.9F);
    g.setLineThickness(1, 1);
    boldCharacters(g, record, 1.0F);
    g.setColour(kWhite);
    g.setTitleSize(kPanelTitleSize);
    g.plotTitle(trimmedText(text.upperTitle));
    g.setAxisTitleSize(kAxisTitleSize);
    g.axisTitle(Axis::X, trimmedText(text.storageTitle));
    g.axisTitle(Axis::Y, trimmedText(text.yTitle));
    g.setColour(kWhite);
    g.frame();
    axisCharacters(g);
    drawAxis(g, Axis::Y, -1);
    // This has to come before the units change for the lower panel, or the draft would be drawn to
    // the wrong scale and place.
    needles(g, record, "Red", seriesOf(x, 1, points), seriesOf(y, 1, points));

    // The lower panel: the storage state in % of the full supply.
    g.setUnits(text.xMin, 0, text.xMax, text.lowerYMax);
    // The lower panel ends at 0.5 and the upper begins at 0.6, which leaves a strip between them
    // for the x title of the upper panel.
    g.setPlotArea(0.1F, 0.2F, 0.9F, 0.5F);
    boldCharacters(g, record, 1.0F);
    g.axisTitle(Axis::X, trimmedText(text.xTitle));
    axisCharacters(g);
    g.axisTitle(Axis::Y, trimmedText(text.yTitle));
    g.setColour(kWhite);
    g.frame();
    drawAxis(g, Axis::X, -1);
    drawAxis(g, Axis::Y, -1);
    // With a single set the lower panel keeps its frame and axes but stays empty.
    if (sets >= 2) needles(g, record, "Blue", seriesOf(x, 2, points), seriesOf(y, 2, points));

    titleBlockStart(g, record);
    numberAt(g, record, kReservoir);
    labelAtRight(g, "(" + trimmedText(text.title) + ")");
    titleBlockEnd(g, record, caption, true);
}

// Draws each value as a filled bar instead of a curve, and has no legend or route number.
void GR_DrawTemporal(kit::Graphics& g, int sets, int points, const graphs::GraphRecord& record,
                     const graphs::GraphTextBlock& text, std::span<const float> x, std::span<const float> y,
                     const GraphCaption& caption) {
    if (points < 0) points = 0;
    g.newPlot(kit::PlotKind::LineXY, sets, points);
    lineSetStyles(g, sets, record);
    plotArea(g, record, text, 0);

    g.setCharacterMode(modeOf(record));
    for (int set = 1; set <= sets; ++set) {
        const std::span<const float> xs = seriesOf(x, set, points);
        const std::span<const float> ys = seriesOf(y, set, points);
        g.setLineType(record.lineStyle);
        g.setColour("Blue");
        g.setFillStyle(4, 4, 4);
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
            const kit::Point from = g.dataToUser(xs[i], 0);
            // A bar is one x unit wide and stands on zero: the value 5 at x = 1990 fills the area
            // from 1990 to 1991 and from 0 to 5.
            const kit::Point to = g.dataToUser(xs[i] + 1.0F, ys[i]);
            g.rectangle(from.x, from.y, to.x, to.y);
        }
        g.setLineType(0);
        g.setColour("Black");
        g.setLineThickness(1, 1);
    }

    titleBlockStart(g, record);
    titleBlockEnd(g, record, caption, true);
}

// The two special layouts are tested first and every other type goes to GR_DrawGraph, so a new
// type with a layout of its own needs a branch here.
void drawGraph(kit::Graphics& g, const graphs::GraphRecord& record, const graphs::Graph& graph,
               const GraphCaption& caption) {
    const graphs::GraphValues& v = graph.values;
    if (record.isType(GraphType::ReservoirPlot)) {
        GR_DrawReservoir(g, v.sets, v.points, record, graph.text, v.x, v.y, caption);
    } else if (record.isType(GraphType::TemporalStationPlot)) {
        GR_DrawTemporal(g, v.sets, v.points, record, graph.text, v.x, v.y, caption);
    } else {
        GR_DrawGraph(g, v.sets, v.points, record, graph.text, v.x, v.y, caption);
    }
}

}  // namespace qavo
