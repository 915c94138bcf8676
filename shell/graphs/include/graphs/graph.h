// The data of one result graph as plain values: the graph request (Graph
// Module Record), the texts and ranges a drawing needs (Graph Text Block) and
// the points of its series (Graph Values Array). Nothing here draws or reads
// files; the builders of graphs/series.h fill these from series handed in.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qavo::graphs {

// The graph types, numbered as the graph requests carry them.
enum class GraphType : int {
    MonthlyHydrograph = 1,
    YearlyHydrograph = 2,
    MeanMonthlyFlows = 3,
    GrossYield = 4,
    ScatterDiagram = 5,
    Histogram = 6,
    CumulativeFrequency = 7,
    ReservoirPlot = 8,
    GeographicStationPlot = 9,
    TemporalStationPlot = 10,
};

constexpr int typeNumber(GraphType type) { return static_cast<int>(type); }

// The plot devices of a request.
enum class PlotDevice : int { Screen = 1, Hardcopy = 2, File = 3, Clipboard = 4 };

constexpr int deviceNumber(PlotDevice device) { return static_cast<int>(device); }

// Graph Module Record: one graph request, or one graph kept for a window.
struct GraphRecord {
    int handle = -1;       // the graph window (1-20); -1 a free record; 0 a request without a window
    int output = 0;        // PlotDevice number
    int graphType = 0;     // GraphType number
    int proportional = 0;  // 1: labels in the proportional character mode, else fixed
    int number = 0;        // route (types 1-7) or reservoir module (type 8)
    int startYear = 0;     // first hydrological year shown
    int endYear = 0;       // last hydrological year shown
    int lineStyle = 0;     // line type of the simulated series, 0-6

    bool isType(GraphType type) const { return graphType == typeNumber(type); }
    bool operator==(const GraphRecord&) const = default;
};

// Graph Text Block: the texts (cut to their field widths) and the ranges of
// one graph. Values a builder does not set stay 0.
struct GraphTextBlock {
    static constexpr std::size_t kTitleWidth = 40;
    static constexpr std::size_t kPanelTitleWidth = 64;
    static constexpr std::size_t kAxisTitleWidth = 25;

    std::string title;         // 40
    std::string upperTitle;    // 64, reservoir plot only
    std::string storageTitle;  // 64, reservoir plot only
    std::string xTitle;        // 25
    std::string yTitle;        // 25
    float yMin = 0;
    float yMax = 0;
    float xMin = 0;
    float xMax = 0;
    float lowerYMax = 0;
    float lowerXMin = 0;
    float lowerXMax = 0;
    float spare = 0;
    float efficiency = 0;  // the scatter diagram's coefficient of efficiency E
};

// The texts a builder puts into the Graph Text Block, each cut to its width.
struct GraphLabels {
    std::string_view title;
    std::string_view xTitle;
    std::string_view yTitle;
    std::string_view upperTitle = {};
    std::string_view storageTitle = {};
};

// Graph Values Array: x and y of `points` points for each of `sets` series,
// series 1 (the simulated or only series) first, then series 2 (observed).
struct GraphValues {
    int sets = 0;
    int points = 0;
    std::vector<float> x;
    std::vector<float> y;

    GraphValues() = default;
    GraphValues(int setCount, int pointCount);

    // Point i (1-based) of a series (1-based).
    float& xAt(int set, int i) { return x[index(set, i)]; }
    float& yAt(int set, int i) { return y[index(set, i)]; }
    float xAt(int set, int i) const { return x[index(set, i)]; }
    float yAt(int set, int i) const { return y[index(set, i)]; }
    // The points of one series.
    std::span<const float> xOf(int set) const;
    std::span<const float> yOf(int set) const;

private:
    std::size_t index(int set, int i) const {
        return static_cast<std::size_t>(set - 1) * static_cast<std::size_t>(points) + static_cast<std::size_t>(i - 1);
    }
};

// One prepared graph.
struct Graph {
    GraphTextBlock text;
    GraphValues values;
};

// A text cut to the width of its field.
std::string field(std::string_view text, std::size_t width);
// The text without its trailing blanks.
std::string_view trimmed(std::string_view text);

}  // namespace qavo::graphs
