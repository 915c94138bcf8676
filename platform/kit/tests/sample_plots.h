// Two small plots that use every kind of element and setting of the kit's
// graphics, laid out as the program lays out its result graphs: an x-y line
// plot with two data sets, legend, title block, bars and every line type, and
// a scatter plot with markers. The headless and the Qt tests draw them.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "kit/graphics.h"

namespace kit::test {

// The texts and border around a plot, in the manner of the result graphs.
inline void drawTitleBlock(Graphics& g, const std::string& label) {
    g.moveTo(0, 0);
    g.setCharacterSet("SWISSBLD.CHR");
    g.setCharacterSlant(0);
    g.setCharacterMode(CharMode::Proportional);
    g.setCharacterSize(1.0F, 1.0F);
    g.setColour(223);
    g.drawText(0.265F, 0.95F, "ROUTE NO. 12");
    if (!label.empty()) g.drawText(0.97F - g.textWidth(label), 0.95F, label);
    g.setColour("Blue");
    g.setCharacterSize(1.2F, 1.2F);
    g.drawText(0.1F, 0.1F, "QAVO 2000");
    g.setColour("Black");
    g.setCharacterSize(0.75F, 0.75F);
    g.drawText(0.1475F, 0.05F, "2000/07/05");
    g.drawText(0.82F, 0.05F, "Record Period: 1920 - 1990");
    g.setColour("Blue");
    g.setLineThickness(5, 30);
    g.moveTo(0.005F, 0.005F);
    g.lineTo(0.005F, 0.995F);
    g.lineTo(0.995F, 0.995F);
    g.lineTo(0.995F, 0.005F);
    g.lineTo(0.005F, 0.005F);
    g.setColour("Black");
    g.setLineThickness(1, 1);
}

// Two data sets over twelve months: the simulated one solid blue, the
// observed one dashed red with a gap (a value that is no number) and a
// value above the units that the plot area cuts off.
inline void drawLinePlot(Graphics& g) {
    g.newPlot(PlotKind::LineXY, 2, 12);
    g.setDataSetStyle(1, {0, 0, 0, 159, 96});
    g.setDataSetStyle(2, {2, 0, 0, 31, 128});
    g.setUnits(0, 0, 12, 10.1F);
    g.setPlotArea(0.1F, 0.2F, 0.9F, 0.9F);
    g.setLineThickness(1, 1);
    g.setCharacterSet("SWISSBLD.CHR");
    g.setCharacterSlant(0);
    g.setCharacterMode(CharMode::Proportional);
    g.setCharacterSize(1.0F, 1.0F);
    g.setColour(223);
    g.setTitleSize(1.5F);
    g.plotTitle("MEAN MONTHLY FLOWS");
    g.setAxisTitleSize(1.0F);
    g.axisTitle(Axis::X, "MONTH (Oct - Sep)");
    g.axisTitle(Axis::Y, "MEAN FLOW - Mm\xB3");
    g.frame();
    g.setCharacterSet("SWISS.CHR");
    g.setCharacterSize(0.8F, 0.8F);
    g.setAxisDecimals(Axis::X, 0);
    g.setTickSpacing(Axis::X, 0);
    g.drawAxis(Axis::X, true, true);
    g.setAxisDecimals(Axis::Y, -1);
    g.drawAxis(Axis::Y, true, true);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 12> x{}, sim{}, obs{};
    for (int i = 0; i < 12; ++i) {
        x[i] = static_cast<float>(i + 1);
        sim[i] = 5.0F + 4.0F * static_cast<float>(std::sin(i * 0.5));
        obs[i] = 4.5F + 3.0F * static_cast<float>(std::cos(i * 0.5));
    }
    obs[4] = nan;
    obs[8] = 14.0F;
    g.drawDataSet(1, x, sim);
    g.drawDataSet(2, x, obs);
    g.legendEntry(2, 0.12F, 0.84F, "Observed");
    g.legendEntry(1, 0.12F, 0.82F, "Simulated");

    // Bars in each fill, and a line of each type.
    const int fills[] = {4, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        Point lo = g.dataToUser(7.2F + i * 1.1F, 0);
        Point hi = g.dataToUser(8.0F + i * 1.1F, 1.5F + i * 0.5F);
        g.setColour(i % 2 == 0 ? "Blue" : "Red");
        g.setFillStyle(fills[i], 4, 2);
        g.rectangle(lo.x, lo.y, hi.x, hi.y);
    }
    g.setColour(64);
    for (int type = 0; type < kLineTypes; ++type) {
        g.setLineType(type);
        float y = 0.6F - type * 0.02F;
        g.moveTo(0.55F, y);
        g.lineTo(0.85F, y);
    }
    g.setLineType(0);
    drawTitleBlock(g, "(R12FLOW)");
}

// Observed against simulated values as markers, with the diagonal of the
// plot area and the coefficient of efficiency.
inline void drawScatterPlot(Graphics& g) {
    g.newPlot(PlotKind::Scatter, 1, 40);
    g.setDataSetStyle(1, {4, 4, 0, 64, 223});
    g.setUnits(0, 0, 2.02F, 2.02F);
    g.setPlotArea(0.1F, 0.2F, 0.9F, 0.9F);
    g.setCharacterSet("SWISSBLD.CHR");
    g.setCharacterMode(CharMode::Fixed);
    g.setCharacterSize(1.0F, 1.0F);
    g.setColour(223);
    g.setTitleSize(1.5F);
    g.plotTitle("SCATTER DIAGRAM");
    g.axisTitle(Axis::X, "OBSERVED FLOW - Mm\xB3");
    g.axisTitle(Axis::Y, "SIMULATED FLOW - Mm\xB3");
    g.frame();
    g.setCharacterSet("SWISS.CHR");
    g.setCharacterSize(0.8F, 0.8F);
    g.setAxisDecimals(Axis::X, 0);
    g.drawAxis(Axis::X, true, true);
    g.drawAxis(Axis::Y, true, true);
    std::array<float, 40> o{}, s{};
    for (int i = 0; i < 40; ++i) {
        o[i] = 0.05F * static_cast<float>(i);
        s[i] = o[i] * 0.9F + 0.1F * static_cast<float>(std::sin(i));
    }
    g.drawDataSet(1, o, s);
    g.drawText(0.3F, 0.85F, "E = 0.93");
    g.moveTo(0.1F, 0.2F);
    g.lineTo(0.9F, 0.9F);
    drawTitleBlock(g, "");
}

}  // namespace kit::test
