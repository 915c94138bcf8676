// The monthly table layout of the route flows and reservoir storages files:
// a line per hydrological year (the year, the twelve monthly values October
// to September, their total and their mean), a line of two blanks, and the
// AVERAGE line of the monthly means, the mean total and the mean month.
#pragma once

#include <functional>
#include <span>

namespace qavo {

class UnitFile;

// Writes the table of the simulation years from `startYear` to `endYear`
// (at most 1800 periods), taking the value of each Time Period from
// `value`; answers how many values lie below -0.0001.
int writeMonthlyTable(UnitFile& file, int startYear, int endYear, const std::function<float(int period)>& value);
// The same with the value of Time Period p at values[p - 1].
int writeMonthlyTable(UnitFile& file, int startYear, int endYear, std::span<const float> values);

}  // namespace qavo
