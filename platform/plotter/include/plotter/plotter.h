// A small pen plotter for the console program's graphs: a device is
// started, then the pen is moved up or down between points of the page,
// texts and numbers are written at points, bars are filled or hatched, and
// the plot is ended. Coordinates are inches on a landscape page of
// kPageWidth by kPageHeight, (0, 0) at the lower left.
//
// The devices: a window on the screen, a PostScript file for a printer and
// an HP-GL plot file, drawn through GNU libplot (libplot.h); a recording
// device writes the calls as lines of text (recording.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qavo::plotter {

constexpr double kPageWidth = 10.0;
constexpr double kPageHeight = 7.5;

// Where a text stands against its point: the point is at the text's left
// end, its middle or its right end, on its base line.
enum class Align { Left, Centre, Right };

enum class Fill { Solid, Hatched };

// The kinds of output a device draws on.
enum class Output { Screen, PostScript, Hpgl };

// The device number a plot is started on, and its port (or speed) value.
struct Start {
    int device = 0;
    int port = 0;
};

class Plotter {
public:
    virtual ~Plotter() = default;

    // The pen of that number, a colour of the device's palette.
    virtual void pen(int colour) = 0;
    // The pen moves to the point, drawing when it is down.
    virtual void move(double x, double y, bool down) = 0;
    // A text with its base line at the point, `height` inches high, turned
    // `angle` degrees anticlockwise.
    virtual void text(double x, double y, double height, double angle, std::string_view text,
                      Align align = Align::Left) = 0;
    // A number written with `decimals` decimals (none: the whole number).
    virtual void number(double x, double y, double height, double angle, double value, int decimals,
                        Align align = Align::Left) = 0;
    // A bar with its lower left corner at the point, in the current pen.
    virtual void bar(double x, double y, double width, double height, Fill fill) = 0;
    // Ends the plot: a window stays on the screen, a file is completed and
    // put in place. False when the file could not be written (a file that
    // had the name before is then kept as it was).
    virtual bool end() = 0;
};

// The devices of a program run.
class Backend {
public:
    virtual ~Backend() = default;

    // Whether a display to open windows on is there.
    virtual bool hasDisplay() = 0;
    // A plotter drawing into a new window; nullptr when none can be opened.
    virtual std::unique_ptr<Plotter> openScreen(const Start& start) = 0;
    // A plotter writing a PostScript or HP-GL file: written beside the file
    // under a temporary name, which replaces the file at the end of the
    // plot; nullptr when it cannot be created.
    virtual std::unique_ptr<Plotter> openFile(Output output, const Start& start, const std::string& path) = 0;
    // Hands a PostScript file to the print queue; false when there is no
    // queue to take it or the queue refused it.
    virtual bool print(const std::string& path) = 0;
};

// The number as `number` writes it: rounded to `decimals` decimals.
std::string formatNumber(double value, int decimals);

}  // namespace qavo::plotter
