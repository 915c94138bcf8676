// The finder of a module family: for each module number the positions of
// the records that hold it, ascending, kept in step with the records so that
// Find answers without looking at every record.
#pragma once

#include <unordered_map>
#include <vector>

namespace qavo {

class NumberIndex {
public:
    // The last position holding the number; 0 when none does.
    int last(int number) const;
    // The record at `position` now holds `number`.
    void add(int number, int position);
    // The record at `position` no longer holds `number`.
    void remove(int number, int position);
    // The record holding `number` moved from one position to another.
    void move(int number, int from, int to);
    void clear();

private:
    std::unordered_map<int, std::vector<int>> positions_;
};

}  // namespace qavo
