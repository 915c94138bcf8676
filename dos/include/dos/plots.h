// The plots of QAVO90: the choice of the plot device, the seven plots of a
// route's simulated and observed flows, and the storage plot of a
// reservoir, drawn on a window, a printer or an HP-GL plot file through the
// pen plotter of platform/plotter.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/session.h"
#include "plotter/plotter.h"

namespace qavo::dos {

// The plot devices by number.
namespace device {
constexpr int kHercules = 93;
constexpr int kEgaVga = 97;
constexpr int kCga = 99;
constexpr int kPlotFile = 30;
constexpr int kNetworkedLaser = 602;
constexpr int kLaser = 60;
}  // namespace device

bool isScreenDevice(int number);
bool isPrinterDevice(int number);

enum class PlotItem { Screen, Printer };
// Menu items 5 and 6: the device (asked once for screens and once for
// printers), the routes to plot, then the reservoirs.
void plotMenu(Session& s, PlotItem item);

// The plot menu of a route over the years.
void RTPLOT(Session& s, int first, int last, int route);

// One route plot as it is drawn.
struct RoutePlot {
    enum class Kind { Lines, Scatter, Bars };
    Kind kind = Kind::Lines;
    std::string code;  // the plot's code: MO, AN, ME, GR, SI, FR, CU
    std::string title;
    std::string xTitle;
    std::string yTitle;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    bool wholeX = false;  // years or months along x: ticks at whole numbers
    int first = 0;  // the years of the record period
    int last = 0;
    // The points: lines and scatter share x; bars are classes from x[k]
    // to x[k + 1].
    std::vector<float> x;
    std::vector<float> simulated;
    std::vector<float> observed;  // empty: none drawn
    std::string note;             // written in the plot area
};
void RTDRAW(Session& s, const RoutePlot& plot, int route);

// The 20 points of a gross yield curve: storage capacities 0.1 X to 2.0 X
// and the yield each gives over the months, for base flow X.
struct YieldCurve {
    std::array<float, 20> capacity{};
    std::array<float, 20> yield{};
};
YieldCurve RTPHLP(std::span<const float> flows, float base);

// The reservoir plot dialogue; one storage plot of the reservoir at
// internal index `index`.
void RVPLOT(Session& s);
void RVDRAW(Session& s, int index, int first, int last);

// A rectangle of that size from the point, in four pen-down moves.
void RVPHLP(plotter::Plotter& p, double x, double y, double width, double height);

// Rounds a positive v up to one significant digit and divides by 10 into
// `result`; v is left scaled to 1..10. For 0 or less, and for a value that
// is not finite, the result is 0 and v stays.
void RLNORM(float& v, float& result);

// The plot file code of a plot code ("UK" for an unknown code).
std::string_view plotFileCode(std::string_view code);

}  // namespace qavo::dos
