/*
 * Turns flows, reservoir states and rain-station values into the points, texts and axis ranges of
 * one graph. A builder sizes the values, fills points counted from 1 out of inputs counted from 0,
 * and adds the labels and ranges. Inputs read through the helper at may be shorter than the year
 * range; what is missing counts as 0. The yield and frequency graphs scale themselves by the
 * observed mean through GR_NiceRound and give no finished graph when it is too low. Nothing is
 * kept between calls.
 */
#include "graphs/series.h"

#include <algorithm>
#include <cmath>

namespace qavo::graphs {

namespace {

// Leaves 1% above the largest value so that a curve does not touch the top of its panel: 200 gives
// an axis to 202.
constexpr float kHeadroom = 1.01F;

// Value i (0-based) of a monthly series; 0 past its end.
float at(std::span<const float> s, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < s.size() ? s[static_cast<std::size_t>(i)] : 0.0F;
}

// A route without observed flows gets one series only, so the builders must not write to series 2
// then.
int setsOf(const RouteSeries& series) { return series.hasObserved() ? 2 : 1; }

void putLabels(GraphTextBlock& text, const GraphLabels& labels) {
    text.title = field(labels.title, GraphTextBlock::kTitleWidth);
    text.upperTitle = field(labels.upperTitle, GraphTextBlock::kPanelTitleWidth);
    text.storageTitle = field(labels.storageTitle, GraphTextBlock::kPanelTitleWidth);
    text.xTitle = field(labels.xTitle, GraphTextBlock::kAxisTitleWidth);
    text.yTitle = field(labels.yTitle, GraphTextBlock::kAxisTitleWidth);
}

// The largest y of every series, from 0.
float largestY(const GraphValues& v) {
    // Starting from 0 means that a graph with no points, or with only negative ones, gets 0 as its
    // largest value.
    float largest = 0.0F;
    for (float y : v.y) largest = std::max(largest, y);
    return largest;
}

// The sum of the values of a series over the range.
float sumOf(std::span<const float> s, int months) {
    float sum = 0.0F;
    // Months past the end of the series add 0 but still count in the divisor of a caller's mean.
    for (int i = 0; i < months; ++i) sum += at(s, i);
    return sum;
}

}  // namespace

// ---------------------------------------------------------------- shared computations

float GR_NiceRound(float v) {
    // The comparison is negated so that a NaN, which fails every comparison, also answers 0.
    if (!(v > 0.0F) || !std::isfinite(v)) return 0.0F;
    float w = 0.0F;
    int k = 0;
    // Both branches bring v to one digit before the point and count the tens in k. For 1234, w
    // ends at 1.234 with k = 2, is rounded up to 2 and gives 200. For 0.37, w is 3.7 with k = 2,
    // which gives 4 / 100 = 0.04.
    const bool large = v >= 10.0F;
    if (large) {
        w = 0.1F * v;
        while (w >= 10.0F) {
            w = 0.1F * w;
            ++k;
        }
    } else {
        w = v;
        k = 1;
        while (w < 1.0F) {
            w = 10.0F * w;
            ++k;
        }
    }
    float n = std::trunc(w);
    // The tolerance keeps a tiny remainder left by the multiplications from raising a whole digit:
    // 50 gives 5 and not 6.
    if (w - n >= 0.000001F) n += 1.0F;
    float scale = 1.0F;
    for (int i = 0; i < k; ++i) scale *= 10.0F;
    return large ? n * scale : n * (1.0F / scale);
}

void GR_CalcYield(std::span<const float> flows, float baseFlow, std::array<float, kYieldPoints>& capacities,
                  std::array<float, kYieldPoints>& yields) {
    const float x = baseFlow;
    // A step is 0.5% of the first draft, so about 200 steps bring the draft to 0 and the search
    // ends even when no draft can be met. With a base flow of 120 the draft starts at 10 a month
    // and falls by 0.05.
    const float step = 0.005F * x * (1.0F / 12.0F);
    // Starts one tenth above the largest capacity because the loop lowers it before use: the first
    // pass has 2.0 x and fills the last slot, the twentieth has 0.1 x and fills slot 0.
    float s = 2.1F * x;
    // The draft is set once, outside the loop. A smaller reservoir cannot deliver more than a
    // larger one, so each capacity goes on from the draft the last one ended with. It also means
    // that no yield exceeds the base flow.
    float d = x * (1.0F / 12.0F);
    bool unmet = false;
    for (int i = 1; i <= kYieldPoints; ++i) {
        const std::size_t slot = static_cast<std::size_t>(kYieldPoints - i);
        s = s - 0.1F * x;
        capacities[slot] = s;
        if (unmet) {
            yields[slot] = 0.0F;
            continue;
        }
        float storage = s;
        std::size_t p = 0;
        while (p < flows.size()) {
            storage = storage + flows[p] - d;
            ++p;
            // Water above the capacity is spilled and not carried into the next month.
            if (storage >= s) {
                storage = s;
            } else if (storage <= 0.0F) {
                // The reservoir ran empty, so this draft is too large for this capacity and for
                // the smaller ones still to come.
                d = d - step;
                if (d <= 0.0F) {
                    // Not even a draft of nothing keeps the reservoir from
                    // running empty (the flows are negative): no yield.
                    unmet = true;
                    break;
                }
                // The pass starts again at the first period, full.
                storage = s;
                // The whole series must be run again, because the lower draft changes the storage
                // of the earlier months too.
                p = 0;
            }
        }
        yields[slot] = unmet ? 0.0F : 12.0F * d;
    }
}

HistStatus GR_CalcHist(GraphType type, const RouteSeries& series, GraphTextBlock& text, GraphValues& values) {
    // The simulated series sets the number of months for both series; a shorter observed one is
    // filled up with zeros.
    const int months = static_cast<int>(series.simulated.size());
    // Sized before the first return, so a caller that gets MeanTooLow still holds 42 points of
    // zero for each series.
    values = GraphValues(2, kHistPoints);
    if (months == 0) return HistStatus::MeanTooLow;

    const float m = sumOf(series.observed, months) * (1.0F / static_cast<float>(months));
    // A negative mean has no rounding either: it is as useless as a tiny one.
    if (!(m >= 0.001F) || !std::isfinite(m)) return HistStatus::MeanTooLow;

    // The classes span ten times the rounded mean: a mean of 51 rounds to 6, so 20 classes of
    // width 3 reach from 0 to 60. Both series share the classes, which come from the observed
    // flows alone.
    const float w = 10.0F * GR_NiceRound(m) * (1.0F / static_cast<float>(kHistClasses));
    std::array<float, kHistClasses + 1> bound{};
    for (int k = 1; k <= kHistClasses; ++k) bound[static_cast<std::size_t>(k)] = bound[static_cast<std::size_t>(k - 1)] + w;

    // Months per class and zero months, set 1 simulated, set 2 observed.
    std::array<std::array<float, kHistClasses + 1>, 2> inClass{};
    std::array<float, 2> zeroMonths{};
    const float perClass = 1.0F / w;
    for (int i = 0; i < months; ++i) {
        for (int set = 0; set < 2; ++set) {
            const float value = set == 0 ? at(series.simulated, i) : at(series.observed, i);
            // A month without flow is counted here and, unless it is negative, in class 1 below as
            // well.
            if (value < 0.00001F) zeroMonths[static_cast<std::size_t>(set)] += 1.0F;
            // Adding 1 makes the classes count from 1: with a width of 3, a flow of 7 gives 3.33
            // and falls in class 3, from 6 to 9.
            const float where = value * perClass + 1.0F;
            // Checked before the conversion, because a float outside the range of int must not be
            // converted. Negative flows, NaN and flows beyond the last class are left out, so the
            // percentages can add up to less than 100.
            if (!(where >= 1.0F && where < static_cast<float>(kHistClasses + 1))) continue;
            const int k = static_cast<int>(where);
            inClass[static_cast<std::size_t>(set)][static_cast<std::size_t>(k)] += 1.0F;
        }
    }

    const float f = 100.0F * (1.0F / static_cast<float>(months));
    float yMax = 0.0F;
    for (int set = 1; set <= 2; ++set) {
        auto& c = inClass[static_cast<std::size_t>(set - 1)];
        for (int k = 1; k <= kHistClasses; ++k) {
            c[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(k)] * f;
            yMax = std::max(yMax, c[static_cast<std::size_t>(k)]);
        }
        values.xAt(set, 1) = 0.0F;
        values.yAt(set, 1) = 0.0F;
        // Draws the class as a step, with two points of equal height at its lower and upper bound.
        // Class 1 takes points 2 and 3 and class 20 points 40 and 41; points 1 and 42 bring the
        // outline down to 0.
        for (int k = 1; k <= kHistClasses; ++k) {
            values.xAt(set, 2 * k) = bound[static_cast<std::size_t>(k - 1)];
            values.yAt(set, 2 * k) = c[static_cast<std::size_t>(k)];
            values.xAt(set, 2 * k + 1) = bound[static_cast<std::size_t>(k)];
            values.yAt(set, 2 * k + 1) = c[static_cast<std::size_t>(k)];
        }
        values.xAt(set, kHistPoints) = bound[kHistClasses];
        values.yAt(set, kHistPoints) = 0.0F;
    }
    text.yMax = yMax;
    text.xMax = bound[kHistClasses];

    // Adding 0.5 before cutting rounds to the nearest whole number, so an upper end of 0.4 becomes
    // 0 and is refused. The step points and the ranges are already filled in by then, without
    // headroom.
    if (static_cast<int>(bound[kHistClasses] + 0.5F) < 1) return HistStatus::RangeTooLow;

    // Uses the class percentages once more and overwrites the step points.
    if (type == GraphType::CumulativeFrequency) {
        for (int set = 1; set <= 2; ++set) {
            const auto& c = inClass[static_cast<std::size_t>(set - 1)];
            values.xAt(set, 1) = 0.0F;
            values.yAt(set, 1) = zeroMonths[static_cast<std::size_t>(set - 1)] * f;
            // Starts from 0 and not from the zero months, because class 1 already contains them.
            // With 5% zero months and 30% in class 1, the curve begins at 5 and goes on to 30.
            float cumulative = 0.0F;
            for (int j = 2; j <= kHistClasses + 1; ++j) {
                cumulative += c[static_cast<std::size_t>(j - 1)];
                values.xAt(set, j) = bound[static_cast<std::size_t>(j - 1)];
                values.yAt(set, j) = cumulative;
            }
            // The curve needs only 21 points; the rest repeat the last one, so that both graph
            // types have the same number and no stray line is drawn.
            for (int j = kHistClasses + 2; j <= kHistPoints; ++j) {
                values.xAt(set, j) = values.xAt(set, kHistClasses + 1);
                values.yAt(set, j) = values.yAt(set, kHistClasses + 1);
            }
            for (int j = 1; j <= kHistPoints; ++j) text.yMax = std::max(text.yMax, values.yAt(set, j));
        }
    }
    text.yMax = text.yMax * kHeadroom;
    return HistStatus::Done;
}

// Works out 1 less the squared errors over the squared deviations of the observed values from
// their mean. Observed 1, 2, 3 against simulated 1, 2, 4 gives (2 - 1) / 2 = 0.5. Without any pair
// of values the result is not finite either.
float efficiency(std::span<const float> observed, std::span<const float> simulated) {
    const int n = static_cast<int>(std::min(observed.size(), simulated.size()));
    float sum = 0.0F;
    for (int i = 0; i < n; ++i) sum += at(observed, i);
    const float mean = (1.0F / static_cast<float>(n)) * sum;
    float sObs = 0.0F;
    float sErr = 0.0F;
    for (int i = 0; i < n; ++i) {
        const float o = at(observed, i);
        const float dev = o - mean;
        const float err = o - at(simulated, i);
        sObs += dev * dev;
        sErr += err * err;
    }
    return (sObs - sErr) * (1.0F / sObs);
}

// ---------------------------------------------------------------- the graph types

Graph monthlyHydrograph(YearRange range, const RouteSeries& series, const GraphLabels& labels) {
    Graph g;
    const int sets = setsOf(series);
    const int points = range.months();
    g.values = GraphValues(sets, points);
    for (int i = 1; i <= points; ++i) {
        // The range 1990 to 1991 has 24 points; the first lies at 1990 + 1/12 and the last at
        // 1992, which is why the axis ends at the end year plus one.
        const float x = static_cast<float>(range.start) + static_cast<float>(i) / 12.0F;
        g.values.xAt(1, i) = x;
        g.values.yAt(1, i) = at(series.simulated, i - 1);
        if (sets == 2) {
            g.values.xAt(2, i) = x;
            g.values.yAt(2, i) = at(series.observed, i - 1);
        }
    }
    putLabels(g.text, labels);
    g.text.xMin = static_cast<float>(range.start);
    g.text.xMax = static_cast<float>(range.end + 1);
    g.text.yMin = 0.0F;
    g.text.yMax = kHeadroom * largestY(g.values);
    return g;
}

Graph yearlyHydrograph(YearRange range, const RouteSeries& series, const GraphLabels& labels) {
    Graph g;
    const int sets = setsOf(series);
    const int points = range.years();
    g.values = GraphValues(sets, points);
    for (int i = 1; i <= points; ++i) {
        const float x = static_cast<float>(range.start + i - 1);
        for (int set = 1; set <= sets; ++set) {
            const std::span<const float> s = set == 1 ? series.simulated : series.observed;
            float total = 0.0F;
            // The flows are read twelve at a time, so the series must begin with the October of
            // the start year.
            for (int m = 0; m < 12; ++m) total += at(s, 12 * (i - 1) + m);
            g.values.xAt(set, i) = x;
            g.values.yAt(set, i) = total;
        }
    }
    putLabels(g.text, labels);
    // The axis begins a year before the first total and ends at the last one: 1990 to 1999 is
    // drawn from 1989 to 1999.
    g.text.xMin = static_cast<float>(range.start - 1);
    g.text.xMax = static_cast<float>(range.end);
    g.text.yMin = 0.0F;
    g.text.yMax = kHeadroom * largestY(g.values);
    return g;
}

Graph meanMonthlyFlows(YearRange range, const RouteSeries& series, const GraphLabels& labels) {
    Graph g;
    const int sets = setsOf(series);
    const int years = range.years();
    g.values = GraphValues(sets, 12);
    // A reversed range has no years; the means are then 0 instead of the result of a division by
    // 0.
    const float perYear = years > 0 ? 1.0F / static_cast<float>(years) : 0.0F;
    for (int m = 1; m <= 12; ++m) {
        for (int set = 1; set <= sets; ++set) {
            const std::span<const float> s = set == 1 ? series.simulated : series.observed;
            float sum = 0.0F;
            // Steps from year to year through the same month: for m = 3, December, the indexes are
            // 2, 14, 26 and so on.
            for (int y = 0; y < years; ++y) sum += at(s, 12 * y + m - 1);
            g.values.xAt(set, m) = static_cast<float>(m);
            g.values.yAt(set, m) = sum * perYear;
        }
    }
    putLabels(g.text, labels);
    g.text.xMin = 0.0F;
    g.text.xMax = 12.0F;
    g.text.yMin = 0.0F;
    g.text.yMax = kHeadroom * largestY(g.values);
    return g;
}

std::optional<Graph> grossYield(YearRange range, const RouteSeries& series, const GraphLabels& labels) {
    const int years = range.years();
    if (!series.hasObserved() || years == 0) return std::nullopt;
    const int months = range.months();
    const float mar = sumOf(series.observed, months) * (1.0F / static_cast<float>(years));
    // A negative mean annual flow has no base flow either.
    if (!(mar >= 0.001F) || !std::isfinite(mar)) return std::nullopt;
    // The mean annual flow rounded up to one significant digit, so 51 gives 60 and capacities from
    // 6 to 120. Both series use this value, which puts their points at the same capacities.
    const float x = 10.0F * GR_NiceRound(mar);

    Graph g;
    g.values = GraphValues(2, kYieldPoints);
    // Cut to the range, and to the length of the series when that is shorter, because a longer
    // subspan would not be valid.
    const auto flowsOf = [months](std::span<const float> s) { return s.subspan(0, std::min(s.size(), static_cast<std::size_t>(months))); };
    for (int set : {2, 1}) {
        std::array<float, kYieldPoints> capacities{};
        std::array<float, kYieldPoints> yields{};
        GR_CalcYield(flowsOf(set == 2 ? series.observed : series.simulated), x, capacities, yields);
        for (int i = 1; i <= kYieldPoints; ++i) {
            g.values.xAt(set, i) = capacities[static_cast<std::size_t>(i - 1)];
            g.values.yAt(set, i) = yields[static_cast<std::size_t>(i - 1)];
        }
    }
    putLabels(g.text, labels);
    float largestCapacity = 0.0F;
    for (float c : g.values.x) largestCapacity = std::max(largestCapacity, c);
    g.text.xMin = 0.0F;
    g.text.xMax = largestCapacity;
    g.text.yMin = 0.0F;
    g.text.yMax = kHeadroom * largestY(g.values);
    return g;
}

Graph scatterDiagram(YearRange range, const RouteSeries& series, const GraphLabels& labels) {
    Graph g;
    const int points = range.months();
    g.values = GraphValues(1, points);
    // One maximum serves both axes, so equal flows lie on the diagonal of the plot.
    float largest = 0.0F;
    for (int i = 1; i <= points; ++i) {
        const float o = at(series.observed, i - 1);
        const float s = at(series.simulated, i - 1);
        g.values.xAt(1, i) = o;
        g.values.yAt(1, i) = s;
        largest = std::max({largest, o, s});
    }
    putLabels(g.text, labels);
    g.text.xMin = 0.0F;
    g.text.xMax = kHeadroom * largest;
    g.text.yMin = 0.0F;
    g.text.yMax = kHeadroom * largest;
    // Taken from the points just filled, with observed as x and simulated as y, so months missing
    // from an input enter as zeros.
    g.text.efficiency = efficiency(g.values.xOf(1), g.values.yOf(1));
    return g;
}

HistStatus frequencyGraph(GraphType type, const RouteSeries& series, const GraphLabels& labels, Graph& graph) {
    // Drops whatever the caller's graph held before. The labels are then set even when the status
    // is not Done.
    graph = Graph{};
    putLabels(graph.text, labels);
    return GR_CalcHist(type, series, graph.text, graph.values);
}

Graph reservoirPlot(YearRange range, std::span<const float> drafts, std::span<const float> storages,
                    float fullSupply, const GraphLabels& labels) {
    Graph g;
    const int points = range.months();
    g.values = GraphValues(2, points);
    float largestDraft = 0.0F;
    for (int i = 1; i <= points; ++i) {
        const float x = static_cast<float>(range.start) + static_cast<float>(i) / 12.0F;
        const float draft = at(drafts, i - 1);
        g.values.xAt(1, i) = x;
        g.values.yAt(1, i) = draft;
        g.values.xAt(2, i) = x;
        // An empty reservoir (capacity 0) has no storage state to show.
        g.values.yAt(2, i) = fullSupply > 0.0F ? at(storages, i - 1) * (1.0F / fullSupply) * 100.0F : 0.0F;
        // Only the drafts scale the upper panel; the storage has its own fixed axis to 100 below.
        largestDraft = std::max(largestDraft, draft);
    }
    putLabels(g.text, labels);
    g.text.xMin = static_cast<float>(range.start);
    g.text.xMax = static_cast<float>(range.end + 1);
    g.text.yMin = 0.0F;
    g.text.yMax = kHeadroom * largestDraft;
    g.text.lowerYMax = 100.0F;
    g.text.lowerXMin = g.text.xMin;
    g.text.lowerXMax = g.text.xMax;
    return g;
}

Graph geographicStationPlot(std::span<const StationPoint> stations, const StationExtent& extent,
                            const GraphLabels& labels) {
    Graph g;
    const int points = static_cast<int>(stations.size());
    g.values = GraphValues(1, points);
    for (int i = 1; i <= points; ++i) {
        g.values.xAt(1, i) = stations[static_cast<std::size_t>(i - 1)].longitude;
        g.values.yAt(1, i) = stations[static_cast<std::size_t>(i - 1)].latitude;
    }
    putLabels(g.text, labels);
    // The extent is taken as handed in and not widened to the stations, so the caller must see
    // that it encloses them.
    g.text.xMin = extent.minLongitude;
    g.text.xMax = extent.maxLongitude;
    g.text.yMin = extent.minLatitude;
    g.text.yMax = extent.maxLatitude;
    return g;
}

Graph temporalStationPlot(YearRange range, std::span<const float> counts, float stations, const GraphLabels& labels) {
    Graph g;
    const int points = range.years();
    g.values = GraphValues(1, points);
    // The axis reaches at least the number of stations: with 3 stations and never more than 2 in a
    // year, it still ends at 3.
    float largest = stations;
    for (int i = 1; i <= points; ++i) {
        g.values.xAt(1, i) = static_cast<float>(range.start + i - 1);
        g.values.yAt(1, i) = at(counts, i - 1);
        largest = std::max(largest, g.values.yAt(1, i));
    }
    putLabels(g.text, labels);
    g.text.xMin = static_cast<float>(range.start);
    g.text.xMax = static_cast<float>(range.end + 1);
    g.text.yMin = 0.0F;
    g.text.yMax = largest;
    return g;
}

}  // namespace qavo::graphs
