// The finder of a module family.

#include "modules/number_index.h"

#include <algorithm>

namespace qavo {

// The list is kept ascending, so its back is the highest position; 0 means the number is not
// there.
int NumberIndex::last(int number) const {
    const auto it = positions_.find(number);
    return it == positions_.end() || it->second.empty() ? 0 : it->second.back();
}

void NumberIndex::add(int number, int position) {
    std::vector<int>& at = positions_[number];
    // Inserting at the upper bound keeps the order that last and remove rely on. The same position
    // added twice is kept twice.
    at.insert(std::upper_bound(at.begin(), at.end(), position), position);
}

void NumberIndex::remove(int number, int position) {
    const auto it = positions_.find(number);
    if (it == positions_.end()) return;
    std::vector<int>& at = it->second;
    const auto p = std::lower_bound(at.begin(), at.end(), position);
    // Takes out one entry at most; an unknown position changes nothing.
    if (p != at.end() && *p == position) at.erase(p);
    if (at.empty()) positions_.erase(it);
}

void NumberIndex::move(int number, int from, int to) {
    remove(number, from);
    add(number, to);
}

void NumberIndex::clear() { positions_.clear(); }

}  // namespace qavo
