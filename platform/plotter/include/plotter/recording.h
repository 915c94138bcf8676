// A device that draws nothing and writes every call as a line of text, for
// the tests of the programs that plot:
//
//   open screen device=97 port=0
//   open hpgl "results/ABCMH12.PLT" device=30 port=10
//   pen 12
//   move 1.3000 1.2000 down
//   text 5.0000 6.2000 0.2200 0.0 centre "MONTHLY HYDROGRAPHS"
//   number 1.3000 0.9500 0.1000 0.0 centre 2 12.5
//   bar 1.3000 1.2000 0.1900 2.0000 hatched
//   end
//   print "results/ABCMH12.PS"
//
// Numbers with four decimals, angles with one. A plot into a file also
// writes its own calls into that file when it ends.
#pragma once

#include <string>

#include "plotter/plotter.h"

namespace qavo::plotter {

class RecordingBackend : public Backend {
public:
    struct Options {
        bool display = true;     // screens open windows
        bool printQueue = true;  // print() is taken
    };

    RecordingBackend() = default;
    explicit RecordingBackend(Options options) : options_(options) {}

    bool hasDisplay() override { return options_.display; }
    std::unique_ptr<Plotter> openScreen(const Start& start) override;
    std::unique_ptr<Plotter> openFile(Output output, const Start& start, const std::string& path) override;
    bool print(const std::string& path) override;

    // Every call so far.
    const std::string& calls() const { return log_; }
    void clear() { log_.clear(); }

private:
    Options options_;
    std::string log_;
};

}  // namespace qavo::plotter
