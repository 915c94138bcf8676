// QAVO90 from its command line to its end: start-up, the run, and the
// closing of every file, also when the program stops on an error or the
// keyboard runs dry.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "dos/console.h"
#include "plotter/plotter.h"
#include "services/clock.h"

namespace qavo::dos {

// Exit status of the program.
namespace exitcode {
constexpr int kDone = 0;
constexpr int kStopped = 1;     // an error or the user's Q or A stopped it
constexpr int kEndOfInput = 2;  // the keyboard had nothing more to give
}  // namespace exitcode

// What a run of QAVO90 draws on and takes its date from.
struct Surroundings {
    // The plot devices; none: the devices of this machine.
    plotter::Backend* plots = nullptr;
    // The date of reports and plots; none: today.
    std::optional<Clock::DateTime> today;
};

// Runs QAVO90 with the arguments after the program name.
int runQavo90(std::span<const std::string> arguments, std::istream& in, std::ostream& out, Console::Mode mode,
              const Surroundings& surroundings = {});

}  // namespace qavo::dos
