// QAVO90 from its command line to its end: start-up, the run, and the
// closing of every file, also when the program stops on an error or the
// keyboard runs dry.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "dos/console.h"

namespace qavo::dos {

// Exit status of the program.
namespace exitcode {
constexpr int kDone = 0;
constexpr int kStopped = 1;     // an error or the user's Q or A stopped it
constexpr int kEndOfInput = 2;  // the keyboard had nothing more to give
}  // namespace exitcode

// Runs QAVO90 with the arguments after the program name.
int runQavo90(std::span<const std::string> arguments, std::istream& in, std::ostream& out, Console::Mode mode);

}  // namespace qavo::dos
