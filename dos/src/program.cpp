// QAVO90 from its command line to its end.

#include "dos/program.h"

#include <exception>
#include <memory>
#include <string>

#include "dos/calibration.h"
#include "dos/session.h"
#include "dos/startup.h"
#include "plotter/libplot.h"

namespace qavo::dos {

// Runs one whole session: it chooses the plot backend and the clock, applies the command line
// option, then goes through banner, start-up and main menu. Code below leaves early by throwing,
// so the catch blocks turn each kind of exit into a code, and all of them then meet at the same
// closing of files and console.
int runQavo90(std::span<const std::string> arguments, std::istream& in, std::ostream& out, Console::Mode mode,
              const Surroundings& surroundings) {
    Console con(in, out, mode);
    Session s(con);
    // Stays empty when the caller supplies plots; otherwise it owns the backend that s.plots
    // merely points to.
    std::unique_ptr<plotter::Backend> devices;
    if (surroundings.plots != nullptr) {
        s.plots = surroundings.plots;
    } else {
        devices = plotter::libplotBackend();
        s.plots = devices.get();
    }
    if (surroundings.today) s.clock.set(*surroundings.today);
    int code = exitcode::kDone;
    try {
        commandLineOption(s, arguments.empty() ? std::string_view() : std::string_view(arguments[0]));
        banner(s);
        startUp(s);
        mainMenu(s);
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
