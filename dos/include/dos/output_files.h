// The output files of the calibration menu: the statistics report of a
// route appended to the statistics file, the answer files of routes and
// reservoirs, and the runoff parameter files. Every file is written under
// a temporary name that replaces the file when it is complete.
#pragma once

#include <span>
#include <string>

#include "dos/session.h"
#include "statistics/statistics.h"

namespace qavo::dos {

// Appends the report of the route over the years to the statistics file,
// after STATRT computed its basic statistics.
void STFILE(Session& s, int first, int last, int route);
// The further statistics of a series of whole years from its basic ones.
statistics::FurtherStatistics STANN(std::span<const float> flows, const statistics::BasicStatistics& basic,
                                    statistics::Series series);

// Menu item 8: routes, then reservoirs, asked and written to answer files.
void ANSOUT(Session& s);
// One answer file: kind 1 the flows of the route at internal index
// `index`, kind 2 the storages of the reservoir at internal index `index`.
// Nothing is written when the user declines the file.
void FWRITE(Session& s, int kind, std::string name, int index);

// The parameter files of every runoff submodel, in read order.
void PARSAV(Session& s);
// The parameter file of the runoff submodel at internal index `index`.
void PARWRT(Session& s, int index);

}  // namespace qavo::dos
