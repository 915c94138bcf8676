// Plot > Plot: the Plot dialog (MN_PlotDialog), modeless with its own event
// loop, and the plot devices (MN_PlotToDevice): a new graph window on the
// screen, the printer, a plot file or the clipboard, through the kit's
// hardcopy output.
#pragma once

#include <string>
#include <vector>

#include "graphs/graph.h"
#include "kit/kit.h"

namespace qavo {

class Application;

class PlotCommands {
public:
    explicit PlotCommands(Application& app) : app_(app) {}

    // Runs the Plot dialog until Cancel (or until Exit ends the program,
    // which then sets `quit`). Chosen again while it is open, it does nothing.
    void MN_PlotDialog(int& quit);
    // Sends a request to plot device 1-4 (Screen, Hardcopy, File, Clipboard).
    void MN_PlotToDevice(int device, const graphs::GraphRecord& request);

    bool open() const { return open_; }
    // The dialog's request record, kept for the whole run.
    const graphs::GraphRecord& request() const { return request_; }

    // Connects Plot > Plot and the device plotter of the result graphs.
    static void connect(Application& app);

private:
    // The graph type chosen in the dialog (1-8), and the line style (0-6).
    int graphType() const;
    // Fills the years from the simulation, narrowed by the route's gauging
    // station or the reservoir's year built, when the route or reservoir
    // chosen is another one than before.
    void fillYears(int type);
    // The number in the first five characters of the option chosen in a
    // list; 0 for none or no number.
    int chosenNumber(int list) const;
    // A push of a device button: the checks and the plot.
    void plot(int output);
    int year(int control) const;
    void inputError(int textId);

    Application& app_;
    graphs::GraphRecord request_{0, 0, 0, 0, 0, 0, 0, 0};
    bool open_ = false;
    struct Lists {
        std::vector<std::string> routes;
        std::vector<std::string> reservoirs;
    } lists_;
    kit::Dialog* dialog_ = nullptr;  // the loaded dialog while it is open
    int lastNumber_ = -1;
    int listMode_ = 0;  // 1 the route list in use, 8 the reservoir list, 0 not yet set
};

}  // namespace qavo
