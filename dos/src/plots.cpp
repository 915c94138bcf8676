// The plots of QAVO90.

#include "dos/plots.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "dos/calibration.h"
#include "dos/strings.h"
#include "services/fortran.h"

namespace qavo::dos {

using fortran::F;
using fortran::I;
using plotter::Align;
using plotter::Plotter;

namespace {

namespace fs = std::filesystem;

std::string num(long long n) { return I(n, 0); }
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Text of nothing but blanks gives an empty string. Without that case the subtraction below would
// work on npos.
std::string trim(std::string text) {
    const std::size_t a = text.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// ---------------------------------------------------------------- page layout (inches)

constexpr double kFrameX = 0.2, kFrameY = 0.2, kFrameWidth = 9.6, kFrameHeight = 7.1;
constexpr double kLeft = 0.45, kRight = 9.55;
// The area reaches from 1.4 to 9.0 across and from 1.3 to 5.8 up. Page titles go above it, axis
// numbers, axis title and legend below, within the frame.
constexpr double kAreaX = 1.4, kAreaY = 1.3, kAreaWidth = 7.6, kAreaHeight = 4.5;
constexpr double kTitleHeight = 0.22, kTextHeight = 0.12, kNumberHeight = 0.1, kAxisTitleHeight = 0.13;
constexpr double kTick = 0.08;
constexpr double kMarker = 0.04;

// The pens of a plot: on screens and on paper.
struct Pens {
    int frame, simulated, observed, text, title;
};
constexpr Pens kScreenPens{0, 12, 9, 11, 14};
constexpr Pens kPaperPens{0, 1, 2, 3, 3};

// The scale of the plot area.
struct Area {
    double xMin, xMax, yMin, yMax;
    // Maps a value linearly to inches on the page. With xMin 0 and xMax 12, month 6 lies at 1.4 +
    // 0.5 * 7.6 = 5.2. xMax must differ from xMin, or this divides by zero. Values outside the
    // range are not clipped and land outside the area.
    double x(double v) const { return kAreaX + (v - xMin) / (xMax - xMin) * kAreaWidth; }
    double y(double v) const { return kAreaY + (v - yMin) / (yMax - yMin) * kAreaHeight; }
};

// A step of 1, 2 or 5 times a power of ten that gives at most `count` steps
// (whole numbers only for years and months).
double tickStep(double range, int count, bool whole) {
    // The range must be above zero, as its logarithm is taken below. A range of 12 with 10 steps
    // gives raw 1.2, magnitude 1 and f 1.2, so the step is 2 and the ticks are 0, 2, 4 up to 12.
    const double raw = range / count;
    // Keeps years and months from being split. Above 1 the magnitude is at least 1, and the steps
    // are whole numbers by themselves.
    if (whole && raw <= 1.0) return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    // f lies between 1 and 10. Rounding up and not to the nearest is what holds the number of
    // steps within count: raw 7 gives 10, not 5.
    return (f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0) * magnitude;
}

int decimalsOf(double step) {
    if (step >= 1.0) return 0;
    // Decimals needed to tell the ticks apart: a step of 0.5 needs 1, a step of 0.05 needs 2. The
    // small subtraction keeps a step of 0.1, whose logarithm may come out a trace beyond -1, from
    // getting a second decimal.
    return static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// Ticks with their numbers along both axes, the box around the area and
// the axis titles.
void axes(Plotter& p, const Pens& pens, const Area& a, bool wholeX, std::string_view xTitle, std::string_view yTitle) {
    p.pen(pens.frame);
    // RVPHLP draws from where the pen stands, so the pen is first moved, raised, to the corner.
    p.move(kAreaX, kAreaY, false);
    RVPHLP(p, kAreaX, kAreaY, kAreaWidth, kAreaHeight);
    // Works out the ticks of one axis and hands each value with its decimals to draw, which knows
    // the direction. Thus both axes share the same rounding.
    auto ticks = [&](double lo, double hi, int count, bool whole, auto&& draw) {
        const double step = tickStep(hi - lo, count, whole);
        const int decimals = decimalsOf(step);
        // The first multiple of step at or above lo: for lo 1925 and step 2 that is 1926. The
        // small subtraction keeps lo itself as a tick when the division comes out a trace too
        // high.
        const double start = std::ceil(lo / step - 1e-9) * step;
        const int n = static_cast<int>(std::floor((hi - start) / step + 1e-9));
        // Each value is worked out from start, not by adding step again and again, so rounding
        // errors do not build up along the axis. n allows for a tick that falls exactly on hi.
        for (int i = 0; i <= n; ++i) draw(start + i * step, decimals);
    };
    ticks(a.xMin, a.xMax, 10, wholeX, [&](double v, int decimals) {
        const double x = a.x(v);
        p.pen(pens.frame);
        // The tick points out of the area, and its number hangs centred beneath it.
        p.move(x, kAreaY, false);
        p.move(x, kAreaY - kTick, true);
        p.pen(pens.text);
        p.number(x, kAreaY - kTick - 0.17, kNumberHeight, 0.0, v, decimals, Align::Centre);
    });
    ticks(a.yMin, a.yMax, 8, false, [&](double v, int decimals) {
        const double y = a.y(v);
        p.pen(pens.frame);
        p.move(kAreaX, y, false);
        p.move(kAreaX - kTick, y, true);
        p.pen(pens.text);
        // Right-aligned and lowered by half its height, so that numbers of any length end beside
        // their tick.
        p.number(kAreaX - kTick - 0.05, y - kNumberHeight / 2, kNumberHeight, 0.0, v, decimals, Align::Right);
    });
    p.pen(pens.text);
    p.text(kAreaX + kAreaWidth / 2, kAreaY - 0.6, kAxisTitleHeight, 0.0, xTitle, Align::Centre);
    // A long title is written smaller, to stay beside the area.
    const double fits = kAreaHeight / (0.75 * static_cast<double>(std::max<std::size_t>(yTitle.size(), 1)));
    // The divisor allows 0.75 of the letter height for a character. A title of up to 46 characters
    // keeps the height 0.13; one of 60 is written at 4.5 / (0.75 * 60) = 0.1. An empty title
    // counts as one character, which avoids a division by zero.
    p.text(kAreaX - 0.8, kAreaY + kAreaHeight / 2, std::min(kAxisTitleHeight, fits), 90.0, yTitle, Align::Centre);
}

// The frame of the page with the program, the date, the record period, a
// label at the right and the title.
void page(Session& s, Plotter& p, const Pens& pens, int first, int last, std::string_view label,
          std::string_view title) {
    p.pen(pens.frame);
    // As in axes(), the raised move to the corner must come before RVPHLP.
    p.move(kFrameX, kFrameY, false);
    RVPHLP(p, kFrameX, kFrameY, kFrameWidth, kFrameHeight);
    const Clock::DateTime today = s.clock.now();
    p.pen(pens.title);
    p.text(kLeft, 6.95, 0.2, 0.0, "QAVO90");
    p.pen(pens.text);
    p.text(kRight, 6.95, kTextHeight, 0.0, num(today.day) + "/" + num(today.month) + "/" + num(today.year),
           Align::Right);
    p.text(kLeft, 6.6, kTextHeight, 0.0, "Record Period : " + I(first, 4) + " - " + I(last, 4));
    // RVDRAW passes an empty label, as the name of the reservoir is already the title.
    if (!label.empty()) p.text(kRight, 6.6, kTextHeight, 0.0, label, Align::Right);
    p.pen(pens.title);
    p.text(5.0, 6.2, kTitleHeight, 0.0, title, Align::Centre);
}

void polyline(Plotter& p, const Area& a, const std::vector<float>& x, const std::vector<float>& y) {
    // Raised for the first point and down for the others. If the lists differ in length the
    // shorter one ends the line, and an empty list draws nothing.
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) p.move(a.x(x[i]), a.y(y[i]), i > 0);
}

// Draws a plus sign at each point from two strokes. The arm length is added after the scaling, so
// the marks have the same size in inches whatever the range of values.
void markers(Plotter& p, const Area& a, const std::vector<float>& x, const std::vector<float>& y) {
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const double px = a.x(x[i]);
        const double py = a.y(y[i]);
        p.move(px - kMarker, py, false);
        p.move(px + kMarker, py, true);
        p.move(px, py - kMarker, false);
        p.move(px, py + kMarker, true);
    }
}

// The legend of the two series below the plot area, a line or a bar in
// each series' pen beside its name.
void legend(Plotter& p, const Pens& pens, bool bars) {
    // x is the left edge of the sample, and the name starts 0.7 to its right. Bar and line share
    // the middle height: 0.36 + 0.16 / 2 = 0.44.
    auto entry = [&](double x, int pen, plotter::Fill fill, std::string_view name) {
        p.pen(pen);
        if (bars) {
            p.bar(x, 0.36, 0.4, 0.16, fill);
        } else {
            p.move(x, 0.44, false);
            p.move(x + 0.6, 0.44, true);
        }
        p.text(x + 0.7, 0.39, kTextHeight, 0.0, name);
    };
    entry(3.0, pens.simulated, plotter::Fill::Solid, "Simulated");
    entry(5.6, pens.observed, plotter::Fill::Hatched, "Observed");
}

// A name beside the target that no file has.
std::string temporaryFor(const std::string& target) {
    // Tries ".tmp", ".tmp1", ".tmp2" and so on. Should the test itself fail, exists() returns
    // false and the name at hand is taken, so the loop does not hang on an error. The file is not
    // created here.
    for (int k = 0;; ++k) {
        std::string name = target + ".tmp" + (k == 0 ? std::string() : std::to_string(k));
        std::error_code ec;
        if (!fs::exists(name, ec)) return name;
    }
}

// The device of a plot, from its start to its end: a window on the screen
// (a plot file when there is no display), an HP-GL plot file, or a
// PostScript file handed to the print queue (left in the output folder
// when there is none).
class PlotOutput {
public:
    // Chooses the target and the pens from plotDevice. If no plot could be started plotter_ stays
    // empty, which callers must test through plotter() before drawing.
    PlotOutput(Session& s, std::string_view fileCode, int number) : s_(s), code_(fileCode), number_(number) {
        Console& con = s.con;
        const int dev = s.calibration.plotDevice;
        if (isScreenDevice(dev)) {
            pens_ = kScreenPens;
            if (s.plots->hasDisplay()) {
                plotter_ = s.plots->openScreen({dev, 0});
                // When no window opens control goes on past this block, and the next test, still
                // true for a screen device, sends the plot to a file with the paper pens.
                if (plotter_) return;
            }
            con.line("  THERE IS NO DISPLAY FOR THE SCREEN PLOT - IT GOES TO A PLOT FILE");
        }
        if (isScreenDevice(dev) || dev == device::kPlotFile) {
            pens_ = kPaperPens;
            file_ = fileName(".PLT");
            // No plot is started without an accepted file name: the program stops here instead.
            if (!s.newFileName(file_)) s.stop();
            con.line("  Extracting plot file " + file_);
            plotter_ = s.plots->openFile(plotter::Output::Hpgl, {device::kPlotFile, 10}, file_);
            if (!plotter_) con.line(" COULD NOT CREATE FILE " + file_);
            return;
        }
        // A networked laser printer is driven as a laser printer on port 2.
        pens_ = kPaperPens;
        printing_ = true;
        const plotter::Start start = dev == device::kNetworkedLaser ? plotter::Start{device::kLaser, 2}
                                                                    : plotter::Start{dev, 0};
        // The plot goes to a temporary file first. Its lasting name is settled in finish(), and
        // just when no print queue takes the plot.
        spool_ = temporaryFor(fileName(".PS"));
        plotter_ = s.plots->openFile(plotter::Output::PostScript, start, spool_);
        if (!plotter_) con.line(" COULD NOT CREATE FILE " + spool_);
    }

    Plotter* plotter() { return plotter_.get(); }
    const Pens& pens() const { return pens_; }

    // Ends the plot and passes on the result, so it must come after the last stroke. A second call
    // does nothing, because plotter_ is then empty.
    void finish() {
        if (!plotter_) return;
        const bool written = plotter_->end();
        plotter_.reset();
        if (!printing_) {
            // file_ is empty for a window on the screen, where there is no file to report.
            if (!written && !file_.empty()) s_.notWritten(file_);
            return;
        }
        // A plot that was not fully written is reported and does not reach the print queue.
        if (!written) {
            s_.notWritten(spool_);
            return;
        }
        std::error_code ec;
        if (s_.plots->print(spool_)) {
            // The form with ec does not throw: a temporary file that cannot be deleted does not
            // turn a printed plot into an error.
            fs::remove(spool_, ec);
            s_.con.line("  THE PLOT WAS SENT TO THE PRINT QUEUE");
            return;
        }
        std::string name = fileName(".PS");
        // Without a name for the plot the temporary file is removed before the program stops, so
        // it does not stay behind.
        if (!s_.newFileName(name)) {
            fs::remove(spool_, ec);
            s_.stop();
        }
        fs::rename(spool_, name, ec);
        // ec still holds the result of the rename here; remove() overwrites it in the next line.
        // On failure the temporary file goes too, and the message names the file that was wanted.
        if (ec) {
            fs::remove(spool_, ec);
            s_.notWritten(name);
            return;
        }
        s_.con.line("  THERE IS NO PRINT QUEUE - THE PLOT WAS LEFT IN THE FILE " + name);
    }

private:
    // Used for plot files and printed plots alike, with the suffix as the difference. For the
    // monthly hydrographs of route 7 the last parts are "MH", "7" and ".PLT".
    std::string fileName(std::string_view suffix) {
        FixedText folder(limit::kFolder, s_.outputFolder.view());
        if (!folder.blank()) s_.DIRLEN(folder);
        FixedText number(10);
        INTSTR(number_, number);
        return s_.buildName({folder.view(), s_.systemCode.view(), code_, number.view(), suffix});
    }

    Session& s_;
    std::string code_;
    int number_;
    std::unique_ptr<Plotter> plotter_;
    Pens pens_ = kPaperPens;
    std::string file_;
    std::string spool_;
    // Tells finish() which way to go: true when the plot went to spool_ for the printer, false for
    // a window or for file_.
    bool printing_ = false;
};

// A range of years asked again ("ARITHMETIC ...") until it is one within
// the run.
void askYears(Session& s, int& first, int& last) {
    Console& con = s.con;
    const Store& st = s.store();
    // first and last keep their old values until a pair passes all tests. What is returned lies
    // within the run, as monthsOf() needs.
    for (;;) {
        con.put(" Enter first & last years > ");
        int a = 0;
        int b = 0;
        if (!s.readFree(a, b)) continue;
        // Comes first because the later tests rely on it: with a not after b and a not before the
        // first year, b needs no test against the first year.
        if (a > b) {
            con.line();
            con.line(blanks(9) + "ARITHMETIC NOT TOO GOOD, HUH?");
            continue;
        }
        if (a < st.firstYear || a > st.lastYear) {
            con.line();
            con.line(blanks(5) + "YEAR TO START IS OUTSIDE RANGE!");
            continue;
        }
        if (b > st.lastYear) {
            con.line();
            con.line(blanks(5) + "YEAR TO END IS OUTSIDE RANGE!");
            continue;
        }
        first = a;
        last = b;
        return;
    }
}

// The monthly values of a series over the years.
std::vector<float> monthsOf(const Series& series, const Store& st, int first, int last) {
    // Copies the months, unlike a view, so a plot can keep them. With a run from 1920, the years
    // 1925 to 1926 start at month 60 and take 24 values. Years outside the run would point outside
    // the series.
    const auto p0 = static_cast<std::size_t>((first - st.firstYear) * 12);
    const auto n = static_cast<std::size_t>((last - first + 1) * 12);
    return std::vector<float>(series.begin() + static_cast<std::ptrdiff_t>(p0),
                              series.begin() + static_cast<std::ptrdiff_t>(p0 + n));
}

float largest(const std::vector<float>& a, const std::vector<float>& b) {
    // Starts from 0, so the result is not below 0 even if all values are negative. Either list may
    // be empty.
    float m = 0.0f;
    for (float v : a) m = std::max(m, v);
    for (float v : b) m = std::max(m, v);
    return m;
}

float smallest(const std::vector<float>& a, const std::vector<float>& b) {
    // Starts from 0, so the result is not above 0. Through this the zero line is within the y
    // range of valueRange().
    float m = 0.0f;
    for (float v : a) m = std::min(m, v);
    for (float v : b) m = std::min(m, v);
    return m;
}

// The y range from 0 (or the lowest value) to 1.01 times the largest.
void valueRange(RoutePlot& plot) {
    plot.yMin = smallest(plot.simulated, plot.observed);
    plot.yMax = 1.01f * largest(plot.simulated, plot.observed);
    // A series of zeros gives a range from 0 to 0, which becomes 0 to 1. Area::y would otherwise
    // divide by zero.
    if (plot.yMax <= plot.yMin) plot.yMax = plot.yMin + 1.0;
}

constexpr float kZeroFlow = 0.00001f;  // a month below this is a month without flow
constexpr int kClasses = 20;

// The frequency classes of the monthly flows: 20 classes whose width is the
// mean monthly observed flow rounded up to one digit, over 20; percent of
// the months in each class, and of the months without flow.
struct Classes {
    // One more than there are classes: class k lies between bounds[k] and bounds[k + 1], counted
    // from 0.
    std::array<float, kClasses + 1> bounds{};  // bounds[0] = 0
    std::array<float, kClasses> simulated{};
    std::array<float, kClasses> observed{};
    float simulatedZero = 0.0f;
    float observedZero = 0.0f;
};

Classes classesOf(const std::vector<float>& simulated, const std::vector<float>& observed, float meanObserved) {
    Classes c;
    // A copy, since RLNORM changes its first argument.
    float v = meanObserved;
    float rounded = 0.0f;
    RLNORM(v, rounded);
    // RLNORM gives a tenth of the rounded mean, hence the factor 10. A mean of 34 gives 4, a width
    // of 10 * 4 / 20 = 2 and classes from 0 to 40.
    const float width = 10.0f * rounded / static_cast<float>(kClasses);
    for (int k = 1; k <= kClasses; ++k) c.bounds[static_cast<std::size_t>(k)] = c.bounds[static_cast<std::size_t>(k - 1)] + width;
    // The share of one month: with 240 months about 0.417 percent. One share serves both series,
    // so they must be of the same length, and not empty.
    const float percent = 100.0f / static_cast<float>(simulated.size());
    auto count = [&](const std::vector<float>& flows, std::array<float, kClasses>& into, float& zero) {
        for (float q : flows) {
            // A month without flow is counted here and, with a flow of 0, again in the first
            // class. The two figures overlap and must not be added together.
            if (q < kZeroFlow) zero += percent;
            // With no usable width the division below is skipped and just the months without flow
            // are counted. Written this way the test also catches a width that is not a number.
            if (!(width > 0.0f)) continue;
            // With a width of 2 a flow of 3 gives floor(2.5) = 2, the class from 2 to 4. A flow on
            // a bound goes to the higher class.
            const float k = std::floor(q / width + 1.0f);
            // k stays a float until it is known to be in range, as a huge value may not be
            // converted to an integer. Flows at or beyond the last bound fall in no class, so the
            // classes can add up to less than 100.
            if (k >= 1.0f && k <= static_cast<float>(kClasses)) into[static_cast<std::size_t>(k) - 1] += percent;
        }
    };
    count(simulated, c.simulated, c.simulatedZero);
    count(observed, c.observed, c.observedZero);
    return c;
}

void draw(Session& s, const RoutePlot& plot, std::string_view label, const Pens& pens, Plotter& p) {
    // Frame, axes and legend come first, so that the data are drawn over them.
    page(s, p, pens, plot.first, plot.last, label, plot.title);
    const Area a{plot.xMin, plot.xMax, plot.yMin, plot.yMax};
    axes(p, pens, a, plot.wholeX, plot.xTitle, plot.yTitle);
    const bool bars = plot.kind == RoutePlot::Kind::Bars;
    legend(p, pens, bars);
    if (bars) {
        // Each class: the simulated bar in its left half, the observed in its right.
        for (std::size_t k = 0; k + 1 < plot.x.size(); ++k) {
            const double x0 = a.x(plot.x[k]);
            const double half = (a.x(plot.x[k + 1]) - x0) / 2;
            // Empty classes get no bar. The test of the size lets a series be shorter than the
            // classes or missing altogether.
            if (k < plot.simulated.size() && plot.simulated[k] > 0.0f) {
                p.pen(pens.simulated);
                // A bar takes its height in inches: the distance on the page between its value and
                // the zero line, not the scaled value itself.
                p.bar(x0, a.y(0), half, a.y(plot.simulated[k]) - a.y(0), plotter::Fill::Solid);
            }
            if (k < plot.observed.size() && plot.observed[k] > 0.0f) {
                p.pen(pens.observed);
                p.bar(x0 + half, a.y(0), half, a.y(plot.observed[k]) - a.y(0), plotter::Fill::Hatched);
            }
        }
    } else if (plot.kind == RoutePlot::Kind::Scatter) {
        // Here x carries the observed flows, and each mark is one month of both series.
        p.pen(pens.simulated);
        markers(p, a, plot.x, plot.simulated);
    } else {
        // Observed first, so that the simulated line lies on top where they meet. An empty list
        // means a route without observations, and the simulated line is then drawn alone.
        if (!plot.observed.empty()) {
            p.pen(pens.observed);
            polyline(p, a, plot.x, plot.observed);
        }
        p.pen(pens.simulated);
        polyline(p, a, plot.x, plot.simulated);
    }
    if (!plot.note.empty()) {
        p.pen(pens.text);
        p.text(kAreaX + 0.2, kAreaY + kAreaHeight - 0.3, kTextHeight, 0.0, plot.note);
    }
}

// The largest full supply capacity over the run's years, interpolated
// linearly in the reservoir's curve table (the first two points before its
// first year, the last point after its last).
float largestCapacity(const Reservoir& v, const Store& st) {
    // Without a table the capacity is 0, which RVDRAW takes as a reservoir whose percentages
    // cannot be worked out.
    if (v.curveCount <= 0) return 0.0f;
    float best = 0.0f;
    for (int year = st.firstYear; year <= st.lastYear; ++year) {
        const float y = static_cast<float>(year);
        // The value for years after the table; the branches below replace it for earlier years.
        float c = v.volumes[static_cast<std::size_t>(v.curveCount - 1)];
        if (v.curveCount == 1) {
            c = v.volumes[0];
        } else if (y < v.years[0]) {
            // Follows the line of the first two points backwards: with 100 in 1950 and 120 in
            // 1960, the year 1940 gets 100 + 20 * (-10) / 10 = 80.
            c = v.volumes[0] + (v.volumes[1] - v.volumes[0]) * (y - v.years[0]) / (v.years[1] - v.years[0]);
        } else {
            for (int k = 1; k < v.curveCount; ++k) {
                const auto i = static_cast<std::size_t>(k);
                if (v.years[i] >= y) {
                    const float span = v.years[i] - v.years[i - 1];
                    // Two entries of the same year leave no span to divide by, and the later one
                    // is taken. Otherwise 1955, with 100 in 1950 and 120 in 1960, gives 110.
                    c = span == 0.0f ? v.volumes[i]
                                     : v.volumes[i - 1] + (v.volumes[i] - v.volumes[i - 1]) * (y - v.years[i - 1]) / span;
                    break;
                }
            }
        }
        // Two equal years at the start of the table can make the backward line infinite or not a
        // number; such a year is left out. best starts at 0, so negative volumes do not count.
        if (std::isfinite(c)) best = std::max(best, c);
    }
    return best;
}

// Returns true once a device is stored in s.calibration.plotDevice. The answer 0 returns false and
// leaves the stored device alone. Anything else shows the menu again.
bool chooseScreen(Session& s) {
    Console& con = s.con;
    for (;;) {
        con.line();
        con.line("   Enter:");
        for (const char* text : {"0 If your machine has a no graphics card", "1 If your machine has a HERCULES card",
                                 "2 If your machine has an EGA or VGA card", "3 If your machine has a CGA card", " ",
                                 "NB: If you lie, your machine will hang!"}) {
            con.line(blanks(5) + text);
        }
        int answer = -1;
        bool ok = false;
        s.INTIN(answer, ok);
        if (!ok) continue;
        constexpr int kScreens[] = {device::kHercules, device::kEgaVga, device::kCga};
        if (answer == 0) return false;
        if (answer >= 1 && answer <= 3) {
            s.calibration.plotDevice = kScreens[answer - 1];
            return true;
        }
        con.line(" Try again, it is not THAT difficult!");
    }
}

bool choosePrinter(Session& s) {
    Console& con = s.con;
    for (;;) {
        con.line();
        con.line("   Enter:");
        for (const char* text : {"0 If you have no printer", "1 For Epson FX80, FX80+, JX80, FX85 or similar clone",
                                 "2 For Epson FX185, FX286 FX100, FX100+ or clone",
                                 "3 For Epson MX80, RX80 or IBM, CENTRONICS or OKIDATA",
                                 "4 For Epson MX100, RX100 or OKIDATA 93 or 193", "5 For HP Laserjet.",
                                 "6 For Networked Laser Printer", "7 Create plot files", " "}) {
            con.line(blanks(5) + text);
        }
        int answer = -1;
        bool ok = false;
        s.INTIN(answer, ok);
        if (!ok) continue;
        // In the order of the menu lines above, as answer - 1 is the subscript: answer 1 stores
        // the first entry, answer 7 the last. A new line in the menu needs its entry here and a
        // higher limit in the test below.
        constexpr int kPrinters[] = {5, 15, 1, 11, device::kLaser, device::kNetworkedLaser, device::kPlotFile};
        if (answer == 0) return false;
        if (answer >= 1 && answer <= 7) {
            s.calibration.plotDevice = kPrinters[answer - 1];
            return true;
        }
        con.line(" Try again, it is not THAT difficult!");
    }
}

}  // namespace

bool isScreenDevice(int number) {
    return number == device::kHercules || number == device::kEgaVga || number == device::kCga;
}

bool isPrinterDevice(int number) { return (number >= 1 && number <= 60) || number == device::kNetworkedLaser; }

// Leads from the code inside a RoutePlot to the letters of its file name. A code that is not in
// the table gives "UK", so the file still gets a name.
std::string_view plotFileCode(std::string_view code) {
    constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"MO", "MH"}, {"AN", "YH"}, {"ME", "MF"}, {"GR", "GY"}, {"SI", "SD"}, {"FR", "HI"}, {"CU", "CF"}, {"RV", "RV"},
    };
    for (const auto& [internal, file] : kCodes) {
        if (internal == code) return file;
    }
    return "UK";
}

// ---------------------------------------------------------------- the device and the routes

void plotMenu(Session& s, PlotItem item) {
    Console& con = s.con;
    const Store& st = s.store();
    // A warning and no more: the menu goes on even if the simulation has not been run.
    if (item == PlotItem::Screen && !s.flags.simulationRun) {
        con.line(blanks(14) + "NOTE: PLOTS WILL BE MEANINGLESS -");
        con.line(blanks(14) + "YOU HAVE NOT YET RUN THE SIMULATION.");
        s.CONTQ();
    }
    // The device is asked for just when the stored one is not a screen. The choice stays in
    // s.calibration, so it need not be made again on the next visit. Refusing to choose leaves the
    // menu, the reservoir plots included.
    if (item == PlotItem::Screen && !isScreenDevice(s.calibration.plotDevice) && !chooseScreen(s)) return;
    if (item == PlotItem::Printer && !isPrinterDevice(s.calibration.plotDevice) && !choosePrinter(s)) return;

    for (;;) {
        con.line();
        con.line("The following routes have OBSERVED data sets:");
        for (int k = 0; k < st.observationCount; ++k) {
            con.line(blanks(4) + "Route number " + I(st.observations[static_cast<std::size_t>(k)].route, 4));
        }
        con.put("Enter the route that you want to plot OR enter 0 to quit ");
        int route = 0;
        bool ok = false;
        s.INTIN(route, ok);
        if (!ok) continue;
        // A negative number quits as well as 0.
        if (route <= 0) break;
        // The limit is tested before routeOf() gets the number. RTPLOT uses the route without
        // testing it again, so an undefined one must be turned away here.
        if (route > limit::kMaxRouteNumber || s.store().routeOf(route) == nullptr) {
            noSuchRoute(s);
            continue;
        }
        const ObservationPoint* point = observationOf(st, route);
        // The observations must be loaded before the years are asked for and before RTPLOT, which
        // compares st.observed.route with the route.
        if (point != nullptr) readObserved(s, *point);
        int first = 0;
        int last = 0;
        // The kind of range depends on whether the route has observations. If no range comes back
        // the list of routes is shown again.
        if (!YRRANG(s, first, last, point != nullptr ? RangeOf::Observed : RangeOf::Run)) continue;
        RTPLOT(s, first, last, route);
    }
    // Reached by quitting the route question; a system without reservoirs skips this step.
    if (st.reservoirCount > 0) RVPLOT(s);
}

// ---------------------------------------------------------------- route plots

void RTPLOT(Session& s, int first, int last, int route) {
    Console& con = s.con;
    const Store& st = s.store();
    // routeOf() gives null for an undefined route, and this line does not test for it. The caller
    // has to pass a defined one, as plotMenu does.
    const Route& r = *s.store().routeOf(route);
    // Both conditions are needed: the store holds the observations of one route at a time, and
    // those of another route must not be plotted as if they belonged to this one.
    const bool gauged = observationOf(st, route) != nullptr && st.observed.route == route;
    if (!gauged) {
        con.line();
        con.line("  OBSERVATION ROUTE " + num(route) + " WAS NOT SPECIFIED IN YOUR NETWORK");
        con.line("  FILE. OBSERVED VALUES WILL NOT BE PLOTTED");
        s.CONTQ();
    }
    const int years = last - first + 1;
    const std::vector<float> simulated = monthsOf(r.flows, st, first, last);
    // Zeros of the same length stand in for missing observations, so loops over both series stay
    // in step.
    const std::vector<float> observed =
        gauged ? monthsOf(st.observed.values, st, first, last) : std::vector<float>(simulated.size(), 0.0f);
    // Guards the plots that make no sense without observations: it tells the user and returns
    // false, and the caller goes back to the menu.
    auto needsObserved = [&] {
        if (gauged) return true;
        con.line("CANNOT BE DONE WITHOUT OBSERVED VALUES");
        s.CONTQ();
        return false;
    };

    for (;;) {
        con.line();
        con.line(" WHICH PLOT DO YOU WANT ?");
        for (const char* text : {" 0 = No plot", " 1 = Monthly hydrographs", " 2 = Yearly hydrographs",
                                 " 3 = Average monthly flows", " 4 = Gross yield curves", " 5 = Scatter diagram",
                                 " 6 = Histogram of monthly flows", " 7 = Cumulative frequency of monthly flows"}) {
            con.line(blanks(10) + text);
        }
        con.emptyLines(3);
        int choice = 0;
        if (!s.readFree(choice)) continue;
        if (choice == 0) return;

        // A fresh plot on each turn, so no points of the last one remain in its lists.
        RoutePlot plot;
        plot.first = first;
        plot.last = last;
        // In the cases below, break goes on to RTDRAW after the switch, while continue goes back
        // to the menu and draws nothing.
        switch (choice) {
            case 1: {
                int y1 = first;
                int y2 = last;
                con.put(" Do you want a plot of the FULL period ( " + I(first, 4) + " - " + I(last, 4) +
                        " )? (Y/N) ");
                if (s.YESNO('Y') == 'N') askYears(s, y1, y2);
                plot.code = "MO";
                plot.wholeX = true;
                // The page prints plot.first and plot.last as the record period, so they must
                // follow a shorter choice of years.
                plot.first = y1;
                plot.last = y2;
                plot.simulated = monthsOf(r.flows, st, y1, y2);
                if (gauged) plot.observed = monthsOf(st.observed.values, st, y1, y2);
                for (std::size_t i = 1; i <= plot.simulated.size(); ++i) {
                    // A month is drawn at its end: with y1 = 1925 the first month lies at 1925.083
                    // and the twelfth at 1926. The last month thus falls on xMax, which is y2 + 1.
                    plot.x.push_back(static_cast<float>(y1) + static_cast<float>(i) / 12.0f);
                }
                plot.xMin = y1;
                plot.xMax = y2 + 1;
                valueRange(plot);
                plot.title = "MONTHLY HYDROGRAPHS";
                plot.xTitle = "HYDROLOGICAL YEAR";
                plot.yTitle = "MONTHLY FLOW - Mm3";
                break;
            }
            case 2:
            case 3: {
                plot.code = choice == 2 ? "AN" : "ME";
                plot.wholeX = true;
                // The flows hold 12 values a year. For choice 2 the months of each year are
                // summed, giving one point a year. For choice 3 the same month is averaged over
                // the years: over 3 years the first point is the mean of items 0, 12 and 24.
                auto fill = [&](const std::vector<float>& flows, std::vector<float>& into) {
                    if (choice == 2) {
                        for (int y = 0; y < years; ++y) {
                            float total = 0.0f;
                            for (int m = 0; m < 12; ++m) total += flows[static_cast<std::size_t>(12 * y + m)];
                            into.push_back(total);
                        }
                    } else {
                        for (int m = 0; m < 12; ++m) {
                            float total = 0.0f;
                            for (int y = 0; y < years; ++y) total += flows[static_cast<std::size_t>(12 * y + m)];
                            into.push_back(total * (1.0f / static_cast<float>(years)));
                        }
                    }
                };
                fill(simulated, plot.simulated);
                if (gauged) fill(observed, plot.observed);
                if (choice == 2) {
                    for (int y = 0; y < years; ++y) plot.x.push_back(static_cast<float>(first + y));
                    // One year before the first point. Without it a period of a single year would
                    // have no width, and Area::x would divide by zero.
                    plot.xMin = first - 1;
                    plot.xMax = last;
                    plot.title = "YEARLY HYDROGRAPHS";
                    plot.xTitle = "HYDROLOGICAL YEAR";
                    plot.yTitle = "ANNUAL FLOW - Mm3";
                } else {
                    for (int m = 1; m <= 12; ++m) plot.x.push_back(static_cast<float>(m));
                    plot.xMin = 0;
                    plot.xMax = 12;
                    plot.title = "MEAN MONTHLY FLOWS";
                    plot.xTitle = "MONTH (Oct - Sep)";
                    plot.yTitle = "MEAN FLOW - Mm3";
                }
                valueRange(plot);
                break;
            }
            case 4: {
                if (!needsObserved()) continue;
                float total = 0.0f;
                for (float q : observed) total += q;
                // The mean annual flow. Below 0.001 the menu returns without a message, since no
                // useful scale can be made from it.
                float mar = total * (1.0f / static_cast<float>(years));
                if (std::fabs(mar) < 0.001f) continue;
                float rounded = 0.0f;
                // mar is changed by this call and is not used afterwards. For 340 rounded becomes
                // 40 and base 400.
                RLNORM(mar, rounded);
                if (!(rounded > 0.0f)) continue;
                const float base = 10.0f * rounded;
                con.line("  Extracting yield data....");
                // Both curves get the base of the observed flows. Their capacities are therefore
                // equal, and those of the simulated curve can serve as x for both.
                const YieldCurve o = RTPHLP(observed, base);
                const YieldCurve m = RTPHLP(simulated, base);
                plot.code = "GR";
                plot.x.assign(m.capacity.begin(), m.capacity.end());
                plot.simulated.assign(m.yield.begin(), m.yield.end());
                plot.observed.assign(o.yield.begin(), o.yield.end());
                plot.xMin = 0;
                plot.xMax = m.capacity.back();
                valueRange(plot);
                plot.title = "GROSS YIELD";
                plot.xTitle = "STORAGE CAPACITY - Mm3";
                plot.yTitle = "GROSS YIELD - Mm3 p.a";
                break;
            }
            case 5: {
                if (!needsObserved()) continue;
                plot.code = "SI";
                plot.kind = RoutePlot::Kind::Scatter;
                plot.x = observed;
                plot.simulated = simulated;
                const float m = largest(observed, simulated);
                // One range for both axes, so equal flows lie on the diagonal of the area. The
                // range is taken over both series together.
                plot.xMin = plot.yMin = std::min(0.0f, smallest(observed, simulated));
                plot.xMax = plot.yMax = m > 0.0f ? 1.01f * m : 1.0f;
                // The efficiency of the simulated flows.
                float sum = 0.0f;
                for (float q : observed) sum += q;
                const float mean = sum * (1.0f / static_cast<float>(observed.size()));
                // s1 is the spread of the observed flows around their mean, s2 the squared error
                // of the simulated ones.
                float s1 = 0.0f;
                float s2 = 0.0f;
                for (std::size_t i = 0; i < observed.size(); ++i) {
                    s1 += (observed[i] - mean) * (observed[i] - mean);
                    s2 += (observed[i] - simulated[i]) * (observed[i] - simulated[i]);
                }
                // E is 1 for a perfect match, 0 when the simulation does no better than the
                // observed mean, and negative when it does worse: s1 = 200 and s2 = 50 give 0.75.
                // Constant observed flows make s1 zero, and dashes take the place of the division.
                plot.note = s1 > 0.0f ? "E = " + plotter::formatNumber((s1 - s2) / s1, 2) : "E = ----";
                plot.title = "SCATTER DIAGRAM";
                plot.xTitle = "OBSERVED FLOW - Mm3";
                plot.yTitle = "SIMULATED FLOW - Mm3";
                break;
            }
            case 6:
            case 7: {
                float total = 0.0f;
                for (float q : observed) total += q;
                const float mean = total * (1.0f / static_cast<float>(observed.size()));
                // The classes are scaled by the observed mean, so it must be above zero. A route
                // without observations has zeros here and also ends with this message.
                if (std::fabs(mean) < 0.001f || !(mean > 0.0f)) {
                    con.line();
                    con.line(choice == 6 ? "    FLOWS TOO LOW TO PRODUCE A MEANINGFUL HISTOGRAM"
                                         : "    FLOWS TOO LOW TO PRODUCE A MEANINGFUL CUMULATIVE FREQUENCY PLOT");
                    s.CONTQ();
                    continue;
                }
                const Classes c = classesOf(simulated, observed, mean);
                plot.xMin = 0;
                plot.xMax = c.bounds.back();
                if (choice == 6) {
                    plot.code = "FR";
                    plot.kind = RoutePlot::Kind::Bars;
                    plot.x.assign(c.bounds.begin(), c.bounds.end());
                    plot.simulated.assign(c.simulated.begin(), c.simulated.end());
                    plot.observed.assign(c.observed.begin(), c.observed.end());
                    plot.title = "MONTHLY HISTOGRAM";
                } else {
                    plot.code = "CU";
                    float so = c.observedZero;
                    float ss = c.simulatedZero;
                    // The curve starts at flow 0 with the percentage of months without flow.
                    plot.x.push_back(0.0f);
                    plot.simulated.push_back(ss);
                    plot.observed.push_back(so);
                    // The sums start again at 0 because the first class already contains the
                    // months without flow. Going on from the zero percentage would count them
                    // twice.
                    ss = 0.0f;
                    so = 0.0f;
                    for (std::size_t k = 0; k < static_cast<std::size_t>(kClasses); ++k) {
                        ss += c.simulated[k];
                        so += c.observed[k];
                        // A sum belongs to the upper bound of its class, as it covers the flows
                        // below that bound. The curve ends under 100 when some flows lie beyond
                        // the last class.
                        plot.x.push_back(c.bounds[k + 1]);
                        plot.simulated.push_back(ss);
                        plot.observed.push_back(so);
                    }
                    plot.title = "CUMULATIVE FREQUENCY";
                }
                if (!gauged) plot.observed.clear();
                plot.yMin = 0;
                plot.yMax = 1.01f * largest(plot.simulated, plot.observed);
                // Keeps the y range from being empty when no month falls in a class.
                if (plot.yMax <= 0.0) plot.yMax = 1.0;
                plot.xTitle = "MONTHLY FLOW - Mm3";
                plot.yTitle = "FREQUENCY - % total";
                break;
            }
            default:
                continue;
        }
        RTDRAW(s, plot, route);
    }
}

void RTDRAW(Session& s, const RoutePlot& plot, int route) {
    s.con.line("  Extracting plot ....");
    PlotOutput out(s, plotFileCode(plot.code), route);
    // The constructor has already told the user why there is no plot.
    if (out.plotter() == nullptr) return;
    draw(s, plot, "ROUTE NO. " + num(route), out.pens(), *out.plotter());
    out.finish();
}

// Finds for each capacity the largest steady draft that never empties the storage over the given
// flows. The capacities run from large to small and the draft is carried over: less storage cannot
// hold a larger draft, so the search goes on from the last result. This order must stay.
YieldCurve RTPHLP(std::span<const float> flows, float base) {
    YieldCurve curve;
    // Without flow there is no yield (and the search below would not end).
    if (!(base > 0.0f) || !std::isfinite(base)) return curve;
    // One step is 1/200 of the first draft. With base 400 the monthly draft starts at 33.33 and
    // falls by 0.167, which is 2 a year. About 200 failures over the whole curve bring it to zero,
    // and that bounds the search.
    const float step = base / 200.0f / 12.0f;
    float draft = base / 12.0f;
    // The loop subtracts before it uses the value, so the first capacity is 2.0 * base, or 800 for
    // a base of 400.
    float capacity = 2.1f * base;
    for (std::size_t i = 0; i < curve.capacity.size(); ++i) {
        capacity = capacity - 0.1f * base;
        // Filled from the back, so that the capacities rise along the curve although the search
        // goes down. The last entry is then the largest, as RTPLOT needs for xMax.
        const std::size_t at = curve.capacity.size() - 1 - i;
        curve.capacity[at] = capacity;
        float storage = capacity;
        // p is not advanced in the loop header, since a failure has to start again at 0. A draft
        // of zero or less ends the search for this capacity.
        for (std::size_t p = 0; p < flows.size() && draft > 0.0f;) {
            storage = storage + flows[p] - draft;
            // Water above the capacity spills. Storage that falls to exactly 0 already counts as a
            // failure.
            if (storage >= capacity) {
                storage = capacity;
            } else if (storage <= 0.0f) {
                // The draft fails: a smaller one, from the start again.
                draft = draft - step;
                // Each new trial starts with a full reservoir, as the first one did; otherwise the
                // result would depend on the failed trials.
                storage = capacity;
                p = 0;
                continue;
            }
            ++p;
        }
        // The last step down can pass zero by a trace, which would show as a negative yield.
        if (draft < 0.0f) draft = 0.0f;
        curve.yield[at] = 12.0f * draft;
    }
    return curve;
}

// ---------------------------------------------------------------- reservoir plots

void RVPLOT(Session& s) {
    Console& con = s.con;
    const Store& st = s.store();
    s.debug("Subroutine RVPLOT ");
    for (;;) {
        con.line(" ");
        con.line("The following RESERVOIRS were defined in the system:");
        for (int k = 0; k < st.reservoirCount; ++k) {
            const Reservoir& v = st.reservoirs[static_cast<std::size_t>(k)];
            con.line("Reservoir number " + I(v.node, 4) + blanks(4) + v.name.trimmed());
        }
        con.put("Enter the number of the reservoir that you want to plot OR enter 0 to quit ");
        int number = 0;
        bool ok = false;
        s.INTIN(number, ok);
        if (!ok) continue;
        if (number == 0) return;
        int index = 0;
        for (int k = 1; k <= st.reservoirCount && index == 0; ++k) {
            if (st.reservoirs[static_cast<std::size_t>(k - 1)].node == number) index = k;
        }
        if (index == 0) {
            con.line();
            con.line("SORRY - NO SUCH RESERVOIR");
            s.CONTQ();
            continue;
        }
        const Reservoir& v = st.reservoirs[static_cast<std::size_t>(index - 1)];
        // The years of the run serve for a reservoir without a table. Otherwise the first and last
        // years of its table are handed to YRRANG as its own range.
        int ownFirst = st.firstYear;
        int ownLast = st.lastYear;
        if (v.curveCount > 0) {
            ownFirst = static_cast<int>(v.years[0]);
            ownLast = static_cast<int>(v.years[static_cast<std::size_t>(v.curveCount - 1)]);
        }
        int first = 0;
        int last = 0;
        if (!YRRANG(s, first, last, RangeOf::Reservoir, ownFirst, ownLast)) continue;
        RVDRAW(s, index, first, last);
        for (;;) {
            con.put(" Do you want another plot within the period ( " + I(first, 4) + " - " + I(last, 4) +
                    " )? (Y/N) ");
            // Any answer but Y goes back to the list of reservoirs.
            if (s.YESNO(' ') != 'Y') break;
            // Copies, so that the question goes on showing the period chosen first, whatever years
            // are plotted in between.
            int a = first;
            int b = last;
            askYears(s, a, b);
            RVDRAW(s, index, a, b);
        }
    }
}

void RVDRAW(Session& s, int index, int first, int last) {
    const Store& st = s.store();
    const Reservoir& v = st.reservoirs.at(static_cast<std::size_t>(index - 1));
    s.con.line("  Extracting plot ....");
    // Taken over the whole run and not just the plotted years, so 100 percent means the same
    // volume in each plot of this reservoir.
    const float capacity = largestCapacity(v, st);
    RoutePlot plot;
    plot.code = "RV";
    plot.first = first;
    plot.last = last;
    const std::vector<float> storages = monthsOf(v.storages, st, first, last);
    for (std::size_t i = 0; i < storages.size(); ++i) {
        // As in the monthly hydrographs, a month lies at its end, and the last one falls on xMax.
        plot.x.push_back(static_cast<float>(first) + static_cast<float>(i + 1) / 12.0f);
        // Percent of the largest capacity: 45 of 60 gives 75. Without a capacity the line lies at
        // 0 and the division is avoided.
        plot.simulated.push_back(capacity > 0.0f ? storages[i] * (1.0f / capacity) * 100.0f : 0.0f);
    }
    plot.xMin = first;
    plot.xMax = last + 1;
    plot.yMin = std::min(0.0f, smallest(plot.simulated, {}));
    // The scale reaches at least from 0 to 100, so plots can be compared, and grows when a storage
    // lies outside it.
    plot.yMax = std::max(100.0f, largest(plot.simulated, {}));
    plot.title = v.name.trimmed();
    plot.xTitle = "HYDROLOGICAL YEAR";
    // F pads the number to 10 characters, and trim() takes those blanks out of the title.
    plot.yTitle = "STORAGE STATE - % Full Supply of " + trim(F(capacity, 10, 2)) + " million cubic metres";

    PlotOutput out(s, plotFileCode(plot.code), v.node);
    Plotter* p = out.plotter();
    // As in RTDRAW, the message has already been given.
    if (p == nullptr) return;
    const Pens& pens = out.pens();
    page(s, *p, pens, first, last, {}, plot.title);
    const Area a{plot.xMin, plot.xMax, plot.yMin, plot.yMax};
    axes(*p, pens, a, true, plot.xTitle, plot.yTitle);
    p->pen(pens.simulated);
    polyline(*p, a, plot.x, plot.simulated);
    out.finish();
}

// Draws a box anticlockwise from its lower left corner and ends there. The first stroke starts
// where the pen stands, so the caller must have moved it, raised, to (x, y).
void RVPHLP(Plotter& p, double x, double y, double width, double height) {
    p.move(x + width, y, true);
    p.move(x + width, y + height, true);
    p.move(x, y + height, true);
    p.move(x, y, true);
}

// Gives a tenth of v rounded up to one significant digit: 340 gives 40, 34 gives 4 and 3.4 gives
// 0.4. v is changed on the way and ends between 1 and 10, so callers that still need it must pass
// a copy.
void RLNORM(float& v, float& result) {
    result = 0.0f;
    // Zero would never reach 1 and infinity would never fall below 10, so the loops below would
    // not end. Such values give 0 and leave v as it was.
    if (!(v > 0.0f) || !std::isfinite(v)) return;
    int k = 1;
    const bool large = v >= 10.0f;
    if (large) {
        v = v / 10.0f;
        // The first division is not counted, which makes the result a tenth. For small values k
        // starts at 1 instead, to the same effect: 3.4 gives 4 / 10.
        k = 0;
        while (v >= 10.0f) {
            v = v / 10.0f;
            ++k;
        }
    } else {
        while (v < 1.0f) {
            v = v * 10.0f;
            ++k;
        }
    }
    int n = static_cast<int>(v);
    // Rounds up unless the rest is too small to be more than a rounding error of the divisions, so
    // 300 stays at 3 and does not become 4. 9.5 gives 10, which the power of ten carries over
    // correctly.
    if (v - static_cast<float>(n) >= 0.000001f) ++n;
    float power = 1.0f;
    for (int i = 0; i < k; ++i) power = power * 10.0f;
    result = large ? static_cast<float>(n) * power : static_cast<float>(n) / power;
}

}  // namespace qavo::dos
