// QAVO90 from its command line to its end.

#include "dos/program.h"

#include <exception>
#include <string>

#include "dos/session.h"
#include "dos/simulation.h"
#include "dos/startup.h"

namespace qavo::dos {

namespace {

// Menu item 2 of the calibration menu: the simulation over the run's years.
void runSimulation(Session& s) {
    s.flags.simulationRun = true;
    Simulation sim(s);
    sim.RUNINI();
    sim.SIMUL();
}

}  // namespace

int runQavo90(std::span<const std::string> arguments, std::istream& in, std::ostream& out, Console::Mode mode) {
    Console con(in, out, mode);
    Session s(con);
    int code = exitcode::kDone;
    try {
        commandLineOption(s, arguments.empty() ? std::string_view() : std::string_view(arguments[0]));
        banner(s);
        startUp(s);
        runSimulation(s);
        con.line();
        con.line();
        con.line("  The simulation has run. The calibration menu is not available in this version:");
        con.line("  QAVO90 ends here.");
    } catch (const Stop& stop) {
        code = stop.code;
    } catch (const EndOfInput&) {
        con.line(" End of input: QAVO90 stops.");
        code = exitcode::kEndOfInput;
    } catch (const std::exception& e) {
        // A fault of the program itself: the files written so far are kept.
        con.line();
        con.line(std::string(" QAVO90 STOPS ON AN INTERNAL ERROR: ") + e.what());
        code = exitcode::kStopped;
    }
    s.closeAll();
    con.finish();
    return code;
}

}  // namespace qavo::dos
