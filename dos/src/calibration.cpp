// The calibration menu of QAVO90.

#include "dos/calibration.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "dos/output_files.h"
#include "dos/plots.h"
#include "dos/simulation.h"
#include "dos/strings.h"
#include "dos/year_files.h"
#include "services/fortran.h"
#include "statistics/statistics.h"
#include "statistics/suggestions.h"

namespace qavo::dos {

using fortran::F;
using fortran::I;

namespace {

// Runs the calibration dialogue: a menu loop takes one choice per line and calls the parameter
// editor, the simulation, the statistics, the plots or the output routines. The parts pass their
// results through the session. For statistics, readObserved fills the single observed slot of the
// store, YRRANG settles the years, STATRT lets STCALC put both sets of figures into the
// calibration record, and STVIEW shows them; that order must hold. Two flags tie the menu choices
// together: opening the editor marks the factors as changed and the simulation as not run, and a
// run sets the second flag again.
std::string num(long long n) { return I(n, 0); }
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The text padded with blanks or cut to `width` characters.
std::string field(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// A parameter of a runoff submodel as the editor shows it.
struct ParameterLine {
    const char* name;         // 4 characters
    const char* description;  // 46 characters
    // A pointer to a member, so one table row can address the same parameter in whichever
    // RunoffParameters object the editor is holding.
    float RunoffParameters::*value;
};

// The row order fixes the numbers the user types: 1 is POW in row 0, 11 is R in row 10. Names and
// descriptions are padded to equal widths so that the value column lines up. The array size has to
// follow the number of rows, since a size too large would leave rows with null pointers.
constexpr std::array<ParameterLine, 11> kParameters{{
    {"POW ", " - Power of soil moisture/subsurface flow eqn.", &RunoffParameters::POW},
    {"SL  ", " - Soil moisture state when subsurface flow=0 ", &RunoffParameters::SL},
    {"ST  ", " - Soil moisture capacity in mm               ", &RunoffParameters::ST},
    {"FT  ", " - Subsurface flow at soil moisture capacity  ", &RunoffParameters::FT},
    {"GW  ", " - Maximum groundwater flow in mm/month       ", &RunoffParameters::GW},
    {"ZMIN", " - Minimum catchment absorption in mm/month   ", &RunoffParameters::ZMIN},
    {"ZMAX", " - Maximum catchment absorption in mm/month   ", &RunoffParameters::ZMAX},
    {"PI  ", " - Interception storage in mm                 ", &RunoffParameters::PI},
    {"TL  ", " - Lag of flow (excluding groundwater)        ", &RunoffParameters::TL},
    {"GL  ", " - Lag of groundwater flow in months          ", &RunoffParameters::GL},
    {"R   ", " - Coeff. in evaporation/soil moisture eqn.   ", &RunoffParameters::R},
}};

// Display text only: the leading characters must agree with the case labels in mainMenu, which
// decide what a key does.
constexpr std::array<const char*, 9> kMenuItems{
    "Q. Quit",
    "1. Review / change calibration factors",
    "2. Run simulation",
    "3. View calibration statistics",
    "4. Store statistics in output file",
    "5. Plot observed and modelled results on screen",
    "6. Plot observed and modelled results on printer",
    "7. Store (changed) calibration parameters",
    "8. Store route / reservoir results in answer files",
};

// Q: the files are closed, and changed parameters may be saved.
void quit(Session& s) {
    Console& con = s.con;
    s.closeFile(unit::kStatistics);
    s.closeFile(unit::kDebug);
    s.closeFile(unit::kSummary);
    // The flag tells that the editor was opened since the last save from the menu, not that a
    // value differs, so the question can follow a visit without edits.
    if (!s.flags.factorsChanged) return;
    con.line();
    con.line("   THE CALIBRATION FACTORS WERE CHANGED.");
    con.put("   DO YOU WANT TO SAVE THEM? (Y/N) ");
    if (s.YESNO('Y') == 'Y') PARSAV(s);
}

// Only reports: the values stay as entered and the editor goes on. Several warnings can appear for
// one set of parameters.
void warnings(Console& con, const RunoffParameters& p) {
    auto warn = [&](std::string_view text) {
        con.bell();
        con.line(text);
    };
    if (p.POW < 1.0f || p.POW > 3.0f) warn("*** WARNING ***  POW outside usual range (1-3)");
    // The negated comparison also warns when the two are equal, and when either is not a number.
    if (!(p.SL < p.ST)) warn("*** WARNING ***  SL must be less than ST");
    if (p.GW > p.FT) warn("*** WARNING ***  GW must be less than or = FT");
    if (p.ZMIN > p.ZMAX) warn("*** WARNING ***  ZMIN must be less than or = ZMAX");
    // The lags are compared only when there is groundwater flow: TL 2 and GL 1 pass silently with
    // GW 0 but warn with GW 5.
    if (!(p.TL < p.GL) && p.GW > 0.0f) warn("*** WARNING ***  TL must be less than GL");
    if (p.R < 0.0f || p.R > 1.0f) warn("*** WARNING ***  R outside range (0-1)");
}

std::string trimmed(std::string_view text) {
    const std::size_t a = text.find_first_not_of(' ');
    // A blank text has to leave here, because substr would throw if it were asked to start at
    // npos.
    if (a == std::string_view::npos) return {};
    const std::size_t b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

// A view of whole years in a monthly series whose element 0 is the first month of the run. With a
// run from 1920, the years 1925 to 1927 start at element 60 and take 36 values. The years must lie
// within the run and in order, which YRRANG ensures; an earlier year would wrap to a huge offset.
// Nothing is copied, so the series must outlive the span.
std::span<const float> months(const Series& series, const Store& st, int first, int last) {
    const auto p0 = static_cast<std::size_t>((first - st.firstYear) * 12);
    const auto n = static_cast<std::size_t>((last - first + 1) * 12);
    return std::span<const float>(series).subspan(p0, n);
}

const char* word(statistics::Action a) { return a == statistics::Action::Increase ? "INCREASE" : "DECREASE"; }

}  // namespace

// ---------------------------------------------------------------- the main menu

void mainMenu(Session& s) {
    Console& con = s.con;
    for (;;) {
        con.emptyLines(4);
        con.line(" What do you want to do:");
        for (const char* item : kMenuItems) {
            con.line();
            con.line(blanks(6) + item);
        }
        con.emptyLines(3);
        con.put("Enter your choice ");
        const std::string answer = con.readLine();
        // Only the first character counts, so "12" acts as 1. An empty line becomes a blank, which
        // falls to the default case and shows the menu again.
        switch (answer.empty() ? ' ' : answer[0]) {
            case 'Q':
            case 'q':
                quit(s);
                return;
            case '1':
                // Both flags are set before the editor opens. Flows from an earlier run no longer
                // belong to the parameters, so routeStatistics will print its note until choice 2
                // is taken again.
                s.flags.factorsChanged = true;
                s.flags.simulationRun = false;
                PARMEN(s);
                break;
            case '2':
                runSimulation(s);
                break;
            case '3':
                routeStatistics(s, false);
                break;
            case '4':
                routeStatistics(s, true);
                break;
            case '5':
                plotMenu(s, PlotItem::Screen);
                break;
            case '6':
                plotMenu(s, PlotItem::Printer);
                break;
            case '7':
                PARSAV(s);
                // Cleared here so that quitting later does not ask about saving again.
                s.flags.factorsChanged = false;
                break;
            case '8':
                ANSOUT(s);
                break;
            default:
                break;
        }
    }
}

void runSimulation(Session& s) {
    // A summary file left open is closed and opened anew under the same name before the run writes
    // to it. When none is open, the run goes ahead without this step.
    if (s.files.isOpen(unit::kSummary)) {
        s.closeFile(unit::kSummary);
        int status = 0;
        s.NEWFIL(unit::kSummary, s.summaryFile, status);
        if (status != 0) s.stop();
    }
    s.flags.simulationRun = true;
    Simulation sim(s);
    sim.RUNINI();
    sim.SIMUL();
}

// ---------------------------------------------------------------- runoff parameters

void PARMEN(Session& s) {
    Console& con = s.con;
    const Store& st = s.store();
    // Without runoff submodels the list would be empty, so the routine returns before asking
    // anything.
    if (st.runoffCount == 0) return;
    for (;;) {
        con.line();
        con.line(" Edit option for Runoff Elements ");
        con.line(" Enter: ");
        con.line("     0       - QUIT edit procedure");
        // The number to type is the position in the store, not the node number shown beside it: a
        // submodel with node 7 in third place is chosen with 3.
        for (int k = 1; k <= st.runoffCount; ++k) {
            con.line(I(k, 6) + "       - to edit runoff submodel " +
                     I(st.runoff[static_cast<std::size_t>(k - 1)].node, 2));
        }
        con.line("     A       - edit all runoff submodels one after the other ");
        con.line();
        con.put(" Enter your choice ");
        std::string answer = con.readLine(4);
        TOUPPR(answer);
        const std::string choice = trimmed(answer);
        if (choice.empty() || choice == "0" || choice == "Q") return;
        if (choice == "A") {
            for (int k = 1; k <= st.runoffCount; ++k) PAREDT(s, k);
            continue;
        }
        // Lets only digits through to stoi, which would throw on a text without a leading number.
        // Input such as "-1" or "2X" brings the list back.
        if (choice.find_first_not_of("0123456789") != std::string::npos) continue;
        const int index = std::stoi(choice);
        // Catches zeros written with several digits, such as "00", which the comparison with "0"
        // above lets pass; PAREDT would otherwise get the index 0.
        if (index == 0) return;
        if (index <= st.runoffCount) PAREDT(s, index);
    }
}

// Edits a copy of one submodel's parameters and writes it back when the user enters 0. There is no
// way to leave without storing, short of typing the old values again. The index counts from 1, and
// at() throws if it is out of range.
void PAREDT(Session& s, int index) {
    Console& con = s.con;
    RunoffSubmodel& u = s.store().runoff.at(static_cast<std::size_t>(index - 1));
    RunoffParameters copy = u.params;
    for (;;) {
        con.emptyLines(3);
        con.line(" PARAMETER LIST FOR SUBCATCHMENT MODULE NO." + I(u.node, 2));
        con.line(" SUBCATCHMENT MODULE NAME: " + u.name.trimmed());
        con.emptyLines(2);
        con.line(" No. Parameter & description" + blanks(31) + "Value");
        con.line(std::string(64, '-'));
        for (std::size_t k = 0; k < kParameters.size(); ++k) {
            const ParameterLine& p = kParameters[k];
            con.line(I(static_cast<long long>(k + 1), 3) + ". " + p.name + p.description + F(copy.*p.value, 9, 2));
        }
        // Checks the copy on each pass, so a warning shows up right after the change that caused
        // it and before anything is stored.
        warnings(con, copy);
        con.emptyLines(2);
        con.line(" Enter 0 for no further changes or ......");
        int choice = 0;
        // The question is repeated until readFree reports success; a number that reads well but
        // names no row is handled below by showing the list again.
        do {
            con.put(" Enter the number of the parameter to be changed > ");
        } while (!s.readFree(choice));
        if (choice == 0) {
            u.params = copy;
            return;
        }
        if (choice < 1 || choice > static_cast<int>(kParameters.size())) continue;
        const ParameterLine& p = kParameters[static_cast<std::size_t>(choice - 1)];
        float value = 0.0f;
        do {
            con.put(std::string(" Enter new value for parameter ") + p.name + " > ");
        } while (!s.readFree(value));
        copy.*p.value = value;
    }
}

// ---------------------------------------------------------------- route statistics

const ObservationPoint* observationOf(const Store& st, int route) {
    // The first entry for a route wins if it is listed twice. A null result is a normal answer:
    // callers take it to mean that the route has no observed data.
    for (int k = 0; k < st.observationCount; ++k) {
        const ObservationPoint& point = st.observations[static_cast<std::size_t>(k)];
        if (point.route == route) return &point;
    }
    return nullptr;
}

// The store holds observed flows for one route at a time, so each call replaces the route read
// before. Values and flags are cleared first so that nothing of the previous route remains.
void readObserved(Session& s, const ObservationPoint& point) {
    Store& st = s.store();
    st.observed.values.fill(0.0f);
    st.observed.flags.fill(' ');
    YearRange found;
    // The range slot lets a file cover only part of the run: missing years become zeros instead of
    // stopping the program, and the years found limit what STVIEW will show.
    STAFIN(s, storage::kObserved, 0, s.inInputFolder(point.file.view()), layout::kFlows, &found);
    st.observed.route = point.route;
    st.observed.firstYear = found.first;
    st.observed.lastYear = found.last;
}

void noSuchRoute(Session& s) {
    s.con.line();
    s.con.line("  THERE IS NO SUCH ROUTE - WHO DO YOU THINK YOU\"RE FOOLING?");
    s.CONTQ();
}

void routeStatistics(Session& s, bool intoFile) {
    Console& con = s.con;
    const Store& st = s.store();
    for (;;) {
        con.line();
        con.line(" The following routes have OBSERVED data sets:");
        for (int k = 0; k < st.observationCount; ++k) {
            const int route = st.observations[static_cast<std::size_t>(k)].route;
            con.line(intoFile ? blanks(4) + "Route number " + I(route, 4) : blanks(3) + " Route number " + I(route, 4));
        }
        con.line();
        con.put(intoFile ? "Enter the route for which you want to store statistics OR enter 0 to quit  "
                         : "Enter the route for which you want statistics OR enter 0 to quit  ");
        int route = 0;
        bool ok = false;
        s.INTIN(route, ok);
        if (!ok) continue;
        if (route <= 0) break;
        // The limit is tested first, so routeOf is not called with a number above it.
        if (route > limit::kMaxRouteNumber || s.store().routeOf(route) == nullptr) {
            noSuchRoute(s);
            continue;
        }
        const ObservationPoint* point = observationOf(st, route);
        if (point != nullptr) {
            readObserved(s, *point);
        } else if (!intoFile) {
            con.line();
            con.line("THIS ROUTE WAS NOT DEFINED AS AN OBSERVATION ROUTE IN THE NETWORK FILE");
            s.CONTQ();
        }
        int first = 0;
        int last = 0;
        // Giving up the year question leaves the whole routine, not just this route. The defaults
        // offered are the observed years if the route has them, else the range accepted last.
        if (!YRRANG(s, first, last, point != nullptr ? RangeOf::Observed : RangeOf::Run)) break;
        s.setDebug(true);
        // Also true after a run whose parameters were then opened for editing. The note does not
        // stop the work; the figures come from whatever flows the store holds.
        if (!s.flags.simulationRun) {
            con.line();
            con.line(blanks(14) + "NOTE: THE SIMULATED FLOW STATISTICS WILL BE MEANINGLESS");
            con.line(blanks(14) + "BECAUSE YOU HAVE NOT YET RUN THE SIMULATION");
            s.CONTQ();
        }
        // Must come before the output, which otherwise would find the figures of the previous
        // route or range in the calibration record.
        STATRT(s, first, last, route);
        if (intoFile) {
            STFILE(s, first, last, route);
        } else {
            STVIEW(s, first, last, route);
        }
    }
    // The breaks out of the loop all arrive here, so debug output does not stay on after the
    // routine ends.
    s.setDebug(false);
}

// On true, first and last lie within the run and are in order; on false, both are 0. ownFirst and
// ownLast matter only for the Reservoir source.
bool YRRANG(Session& s, int& first, int& last, RangeOf source, int ownFirst, int ownLast) {
    Console& con = s.con;
    const Store& st = s.store();
    Calibration& cal = s.calibration;
    int d1 = cal.defaultFirst;
    int d2 = cal.defaultLast;
    if (source == RangeOf::Observed) {
        d1 = st.observed.firstYear;
        d2 = st.observed.lastYear;
    } else if (source == RangeOf::Reservoir) {
        d1 = ownFirst;
        d2 = ownLast;
    }
    // Defaults are drawn into the run: for a run of 1920 to 1989, observed years 1950 to 1995 give
    // 1950 to 1989, and a range of 0 to 0 gives 1920 to 1920.
    d1 = std::clamp(d1, st.firstYear, st.lastYear);
    d2 = std::clamp(d2, st.firstYear, st.lastYear);

    auto ranges = [&] {
        con.emptyLines(2);
        con.line("Enter the years-range");
        auto range = [&](std::string_view label, int a, int b) {
            con.line(std::string(label) + I(a, 4) + "  To Year " + I(b, 4));
        };
        range(" Simulation  Range .: Year ", st.firstYear, st.lastYear);
        if (source == RangeOf::Observed) range(" Observation Range .: Year ", st.observed.firstYear, st.observed.lastYear);
        if (source == RangeOf::Reservoir) range(" Reservoir Range . .: Year ", ownFirst, ownLast);
        range(" Default . . . . . .: Year ", d1, d2);
    };
    // One year asked with its default; false for 0 (or less).
    auto ask = [&](std::string_view question, int shown, int& year) {
        for (;;) {
            con.line(" ");
            con.line(" Default value : " + I(shown, 4));
            con.put(question);
            // Starts at the default, which therefore stands if INTIN succeeds without changing it.
            int answer = shown;
            bool ok = false;
            s.INTIN(answer, ok);
            if (!ok) continue;
            year = answer;
            return answer > 0;
        }
    };

    ranges();
    for (;;) {
        if (!ask(" Enter first year ( 0 to end ) ", d1, first)) break;
        // Checked against the run, not the observed years, so a user may pick years without
        // observations; STVIEW deals with that case.
        if (first >= st.firstYear && first <= st.lastYear) {
            // The last year: within the run, not before the first.
            const int shown = std::max(d2, first);
            for (;;) {
                if (!ask(" Enter last year (0 to end ) ", shown, last)) break;
                if (last >= first && last <= st.lastYear) {
                    // Remembered only once both years are accepted, so an abandoned entry leaves
                    // the earlier defaults alone.
                    cal.defaultFirst = first;
                    cal.defaultLast = last;
                    return true;
                }
                con.line();
                con.line(blanks(5) + "YEAR TO END IS OUTSIDE RANGE!");
                ranges();
            }
            // Reached only when 0 was entered for the last year; it ends the outer loop too,
            // instead of asking for the first year again.
            break;
        }
        con.line();
        con.line(blanks(5) + "YEAR TO START IS OUTSIDE RANGE!");
        ranges();
    }
    first = 0;
    last = 0;
    return false;
}

void STATRT(Session& s, int first, int last, int route) {
    Console& con = s.con;
    // Reset first, so that observed figures of an earlier route are not taken for this one when
    // the route has no observations.
    s.calibration.observedComputed = false;
    if (observationOf(s.store(), route) == nullptr) {
        con.line("  ");
        con.line(" OBSERVATION ROUTE " + num(route) + " WAS NOT SPECIFIED IN YOUR NETWORK FILE.");
        con.line("OBSERVED STATISTICS WILL NOT BE CALCULATED.");
        s.CONTQ();
    } else {
        STCALC(s, 1, first, last, route);
    }
    STCALC(s, 2, first, last, route);
}

// Code 1 works on the observed slot and ignores the route, so readObserved must have loaded the
// right one; code 2 takes the modelled flows of the route.
void STCALC(Session& s, int icode, int first, int last, int route) {
    Store& st = s.store();
    Calibration& cal = s.calibration;
    if (icode == 1) {
        cal.observed = statistics::basicStatistics(months(st.observed.values, st, first, last));
        cal.observedComputed = true;
    } else if (icode == 2) {
        const Route* r = st.routeOf(route);
        cal.simulated = r != nullptr ? statistics::basicStatistics(months(r->flows, st, first, last))
                                     : statistics::BasicStatistics{};
    } else {
        s.con.line("  ERROR IN SUBROUTINE STCALC - ICODE NOT 1 OR 2");
        s.con.line("  PROGRAMMING ERROR ");
        s.stop();
    }
}

void STVIEW(Session& s, int first, int last, int route) {
    Console& con = s.con;
    const Store& st = s.store();
    Calibration& cal = s.calibration;
    bool observed = cal.observedComputed;
    // One year outside the observed range is enough to drop the whole column, because missing
    // years are held as zeros and would distort the figures. With observations for 1950 to 1980, a
    // request for 1945 to 1960 shows simulated values only.
    if (observed && (first < st.observed.firstYear || last > st.observed.lastYear)) {
        con.emptyLines(2);
        con.line("THE DATES REQUESTED (" + I(first, 4) + " TO " + I(last, 4) +
                 ") FALL (IN PART) OUTSIDE THE OBSERVED RANGE.");
        con.line("OBSERVED STATISTICS WILL NOT BE DISPLAYED.");
        s.CONTQ();
        observed = false;
    }
    const statistics::BasicStatistics o = observed ? cal.observed : statistics::BasicStatistics{};
    const statistics::BasicStatistics& m = cal.simulated;
    statistics::Advice advice;
    if (observed) advice = statistics::advise(o, m, cal.suggestions);

    con.emptyLines(4);
    con.line(" STATISTICS OF FLOWS ON ROUTE NO." + I(route, 3) + " - PERIOD :" + I(first, 5) + " TO" + I(last, 5));
    con.line(" " + std::string(60, '-'));
    con.line();
    con.line("      ITEM         OBSERVED   SIMULATED      ACTION     PARAMETERS");
    auto action = [&](std::size_t row) {
        // As wide as the filled text, 8 for the action, 2 blanks and 16 for the parameters, so
        // lines keep their length.
        if (!observed) return blanks(8 + 2 + 16);
        const statistics::ActionRow& a = advice.rows[row];
        return field(word(a.action), 8) + "  " + field(statistics::parameterList(a.list), 16);
    };
    auto row = [&](std::string_view label, float ov, float sv, int decimals, std::size_t k) {
        con.line(std::string(label) + F(ov, 12, decimals) + F(sv, 12, decimals) + blanks(6) + action(k));
    };
    con.line();
    row(" MAR" + blanks(11), o.mar, m.mar, 2, 0);
    row(" MEAN(LOG)" + blanks(5), o.meanLog, m.meanLog, 4, 1);
    con.line();
    row(" STD. DEVIATION", o.stdDev, m.stdDev, 2, 2);
    row(" LOG STD.DEV.  ", o.stdDevLog, m.stdDevLog, 4, 3);
    con.line();
    row(" SEASONAL INDEX", o.seasonalIndex, m.seasonalIndex, 2, 4);
    // The sixth advice row has no statistic of its own. The 45 blanks stand for the label (15),
    // two values (12 each) and the gap (6), which puts it under the other actions.
    con.line(blanks(45) + action(5));

    if (observed) {
        con.line();
        con.line(" SUGGESTED ACTION(S) TO IMPROVE CALIBRATION");
        con.line(" ");
        switch (advice.outcome) {
            case statistics::Advice::Outcome::Suggestions:
                for (const statistics::Suggestion& hit : advice.suggestions) {
                    con.line(blanks(10) + field(word(hit.action), 8) + "  " +
                             field(statistics::parameterName(hit.parameter), 4));
                }
                break;
            case statistics::Advice::Outcome::NoFurther:
                con.line(" SORRY! NO FURTHER SUGGESTIONS TO IMPROVE CALIBRATION");
                break;
            case statistics::Advice::Outcome::StrangeObservations:
                con.line(" Strange Observations file! - no suggestions");
                break;
        }
    }
    con.emptyLines(3);
    s.CONTQ();
}

}  // namespace qavo::dos
