/*
 * Sizes the point arrays of a graph, hands out one series as a view into them, and cuts or trims
 * texts for fixed fields.
 */
#include "graphs/graph.h"

namespace qavo::graphs {

// Negative counts become 0. The arrays are sized from members, so sets and points must stay
// declared before x and y.
GraphValues::GraphValues(int setCount, int pointCount)
    : sets(setCount < 0 ? 0 : setCount),
      points(pointCount < 0 ? 0 : pointCount),
      x(static_cast<std::size_t>(sets) * static_cast<std::size_t>(points), 0.0F),
      y(x.size(), 0.0F) {}

std::span<const float> GraphValues::xOf(int set) const {
    if (set < 1 || set > sets || points == 0) return {};
    return std::span<const float>(x).subspan(index(set, 1), static_cast<std::size_t>(points));
}

std::span<const float> GraphValues::yOf(int set) const {
    if (set < 1 || set > sets || points == 0) return {};
    return std::span<const float>(y).subspan(index(set, 1), static_cast<std::size_t>(points));
}

std::string field(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

std::string_view trimmed(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
}

}  // namespace qavo::graphs
