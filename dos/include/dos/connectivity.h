// The node and route maps of QAVO90 and the route table of the network
// file with its three checks: each route line against the modules at its
// two ends (CONCHK), each module against the ends of its routes (CONMOD),
// and the calculation order (RTORD).
#pragma once

#include "dos/network_file.h"
#include "dos/session.h"

namespace qavo::dos {

// Enters a node number into the node map with the next index.
void NODMAP(Session& s, int node);
// The internal index of a route named in a module file, entering it into
// the route map when it is new.
int RTEMAP(Session& s, int route);

// Reads the route table, checks the network and reads the summary
// elements; every error found stops the program.
void NETIN(Session& s, NetworkFile& net);

// The checks; true when an error was reported.
bool CONCHK(Session& s, int route, int upstream, int downstream);
bool CONMOD(Session& s);
bool RTORD(Session& s);

}  // namespace qavo::dos
