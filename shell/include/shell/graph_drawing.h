// The drawing of a prepared graph on the current graphics output of the kit
// (a graph window, or a hardcopy device that made its output current): the
// plot area with its axes, titles and series, then the title block with the
// route or reservoir, the station, the program's caption, the date, the
// record period and the border. One drawing serves every output, so a graph
// looks the same on the screen and on paper.
//
//   GR_DrawGraph      graph types 1-7 and 9
//   GR_DrawReservoir  graph type 8: the draft above, the storage state below
//   GR_DrawTemporal   graph type 10: one bar per year
#pragma once

#include <span>
#include <string>

#include "graphs/graph.h"
#include "kit/graphics.h"
#include "services/clock.h"

namespace qavo {

// What the title block and the legend show besides the graph's own texts.
struct GraphCaption {
    std::string observed;      // legend of set 2
    std::string simulated;     // legend of set 1
    std::string stationLabel;  // "(name)" of the route's gauging station; empty without one
    Clock::DateTime date;      // the day the graph is drawn
};

void GR_DrawGraph(kit::Graphics& g, int sets, int points, const graphs::GraphRecord& record,
                  const graphs::GraphTextBlock& text, std::span<const float> x, std::span<const float> y,
                  const GraphCaption& caption);
void GR_DrawReservoir(kit::Graphics& g, int sets, int points, const graphs::GraphRecord& record,
                      const graphs::GraphTextBlock& text, std::span<const float> x, std::span<const float> y,
                      const GraphCaption& caption);
void GR_DrawTemporal(kit::Graphics& g, int sets, int points, const graphs::GraphRecord& record,
                     const graphs::GraphTextBlock& text, std::span<const float> x, std::span<const float> y,
                     const GraphCaption& caption);

// The drawing of a graph type with the values of a Graph.
void drawGraph(kit::Graphics& g, const graphs::GraphRecord& record, const graphs::Graph& graph,
               const GraphCaption& caption);

// "E =" and the coefficient of efficiency with 2 decimals in 5 characters;
// asterisks when it does not fit or is not a finite number.
std::string efficiencyText(float e);
// The date as year/month/day with two-digit month and day.
std::string dateText(const Clock::DateTime& date);

}  // namespace qavo
