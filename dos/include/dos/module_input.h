// The module input of QAVO90: the store reset and the reading of one
// module file for each node to be processed, in the order of the node
// list, with the rainfall and defined-flows files the module files name.
#pragma once

#include "dos/network_file.h"
#include "dos/session.h"

namespace qavo::dos {

// Resets the store: no nodes, routes, modules or files; the open ends 299
// and 300 in the node map.
void OBINIT(Session& s);
// Reads the module files of the nodes to be processed, then the route
// table (NETIN).
void WQINIT(Session& s, NetworkFile& net);

// One module file each, for the node number given.
void CRIN(Session& s, int node);
void RUIN(Session& s, int node);
void RRIN(Session& s, int node);
void RVIN(Session& s, int node);

}  // namespace qavo::dos
