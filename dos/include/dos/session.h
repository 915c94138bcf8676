// One run of QAVO90: its console, its files, its store and its flags, with
// the console and file routines that every part of the program uses.
//
// A stop ends the program: `stop` throws Stop, which the program's main
// loop catches to close every file before it returns.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "dos/channels.h"
#include "dos/console.h"
#include "dos/store.h"
#include "plotter/plotter.h"
#include "services/clock.h"
#include "services/fixed_text.h"
#include "services/fortran_read.h"
#include "statistics/statistics.h"
#include "statistics/suggestions.h"

namespace qavo::dos {

// The program stops; `code` is its exit status.
struct Stop {
    int code = 1;
};

enum class DebugTarget { None, File, Screen };

struct RunFlags {
    bool warnings = true;
    DebugTarget debug = DebugTarget::None;
    bool debugOn = false;  // debug lines are written now
    int debugStart = -1;
    int debugEnd = -1;
    bool factorsChanged = false;
    bool simulationRun = false;
};

// What the calibration menu keeps from one choice to the next.
struct Calibration {
    // The year range offered next (the run's years at first).
    int defaultFirst = 0;
    int defaultLast = 0;
    // The basic statistics of the route last computed; the observed ones
    // only when that route has observations.
    statistics::BasicStatistics observed;
    statistics::BasicStatistics simulated;
    bool observedComputed = false;
    statistics::SuggestionMemory suggestions;
    // The plot device chosen (0: none yet).
    int plotDevice = 0;
};

class Session {
public:
    explicit Session(Console& console);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Console& con;
    Channels files;
    Store& store() { return *store_; }
    // A store in its first state.
    void resetStore() { store_ = std::make_unique<Store>(); }
    RunFlags flags;
    Calibration calibration;
    // The date of the reports and plots.
    Clock clock;
    // The devices plots are drawn on.
    plotter::Backend* plots = nullptr;

    // The answers to the network dialogue that later parts use.
    FixedText systemCode{limit::kSystemCode};
    FixedText inputFolder{limit::kFolder};
    FixedText outputFolder{limit::kFolder};
    std::string statisticsFile;
    std::string debugFile;
    std::string summaryFile;

    [[noreturn]] void stop(int code = 1);

    // A debug line, when the debug channel is on.
    void debug(std::string_view text);
    // Switches the debug channel on (when debug output was asked for) or off.
    void setDebug(bool on);

    // ---------------------------------------------------------------- console routines
    // "Press <ENTER> to continue ..."; A stops the program.
    void CONTQ();
    // 'Y' or 'N'; a blank answer takes a default that is not blank.
    char YESNO(char defaultAnswer);
    // An integer typed at the keyboard; an empty line leaves the value.
    void INTIN(int& value, bool& ok);
    // One free-format read of the keyboard (as many lines as the values
    // need); false when a value could not be read.
    template <class... T>
    bool readFree(T&... values) {
        fortran::ListReader keyboard([this](std::string& line) {
            line = con.readLine();
            return true;
        });
        return static_cast<bool>(keyboard.read(values...));
    }

    // ---------------------------------------------------------------- file routines
    // Opens an existing input file on the channel; status 0 opened, 1 the
    // user chose to quit. The name changes when the user types another.
    void OLDFIL(int channel, std::string& name, int& status);
    // Opens an output file on the channel, asking before an existing one
    // is overwritten; status 0 opened, 1 the user chose to quit.
    void NEWFIL(int channel, std::string& name, int& status);
    // The questions of NEWFIL without the opening: true with the name to
    // write (a new file, or one the user lets be overwritten), false when
    // the user chose to quit.
    bool newFileName(std::string& name);
    // Gives a folder name its closing '/', or stops when it is too long.
    void DIRLEN(FixedText& folder);
    // Tests that the folder exists; status 0 it does, 1 the user chose to quit.
    void DIRCHK(FixedText& folder, int& status);

    // A file name built from its parts, as the program builds its names:
    // each part's used part after the last, in 55 characters (a blank
    // folder in front is the current folder).
    std::string buildName(std::initializer_list<std::string_view> parts);
    // A name read from a file, taken in the input folder unless it starts
    // at the root.
    std::string inInputFolder(std::string_view name);

    // Closes the file of a channel; says so when it could not be written.
    void closeFile(int channel);
    // Closes every file; reports those that could not be written.
    void closeAll();
    // The message of an output file that could not be written.
    void notWritten(const std::string& name);

private:
    std::unique_ptr<Store> store_;
};

}  // namespace qavo::dos
