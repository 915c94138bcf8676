// What the channel and reservoir editors share: the row template of a route
// grid (route, the letter of its given flows, its defined-flows file), and
// the inflow page (113) with its grid.
#pragma once

#include "kit/resources.h"

namespace qavo::resources {

kit::DialogResource routeRow(int id);
kit::DialogResource inflowPage();

}  // namespace qavo::resources
