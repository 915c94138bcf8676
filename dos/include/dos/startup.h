// The start-up of QAVO90: the command-line option, the banner, the store
// reset, the network dialogue answered by the lines of the network file,
// the module input and the route table.
#pragma once

#include <string_view>

#include "dos/session.h"

namespace qavo::dos {

// The first command-line argument: NOWARN (any case, first six characters)
// turns the warnings off for the whole run.
void commandLineOption(Session& s, std::string_view argument);
void banner(Session& s);
// Everything from the store reset to the closed network file.
void startUp(Session& s);

}  // namespace qavo::dos
