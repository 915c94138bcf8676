// The calibration menu of QAVO90: the main menu, the editor of the runoff
// parameters, the simulation run again, and the statistics of a route
// with observed flows beside its simulated flows, with the advice on which
// parameters to change. The statistics and the advice are the desktop
// program's computations (statistics/statistics.h, suggestions.h).
#pragma once

#include "dos/session.h"

namespace qavo::dos {

// The main menu until the user quits.
void mainMenu(Session& s);

// Menu item 2: the simulation over the run's years, the summary file
// created anew first.
void runSimulation(Session& s);

// The list of runoff submodels to edit; one submodel's parameters (index
// 1..count) edited on a copy that replaces them when the user is done.
void PARMEN(Session& s);
void PAREDT(Session& s, int index);

// Menu items 3 (on the screen) and 4 (into the statistics file).
void routeStatistics(Session& s, bool intoFile);

// Where the defaults of a year range come from.
enum class RangeOf { Run, Observed, Reservoir };
// The first and last year of a range, asked with their defaults: the
// observed years of the route, the years of a reservoir's curve table
// (`ownFirst`, `ownLast`) or the range asked last, each within the run.
// False when the user ended with 0. The answers become the next defaults.
bool YRRANG(Session& s, int& first, int& last, RangeOf source, int ownFirst = 0, int ownLast = 0);

// The basic statistics of a route over the years: observed (when the route
// has observations) and simulated.
void STATRT(Session& s, int first, int last, int route);
// The basic statistics of the observed (icode 1) or simulated (icode 2)
// flows of the route over the years.
void STCALC(Session& s, int icode, int first, int last, int route);
// The statistics beside each other with the advice, on the screen.
void STVIEW(Session& s, int first, int last, int route);

// The observation point of a route, nullptr when it has none.
const ObservationPoint* observationOf(const Store& st, int route);
// Reads the observed flows of the observation point into the store.
void readObserved(Session& s, const ObservationPoint& point);
// The message for a route that is not in the store; then CONTQ.
void noSuchRoute(Session& s);

}  // namespace qavo::dos
