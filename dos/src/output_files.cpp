// The output files of the calibration menu.

#include "dos/output_files.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dos/calibration.h"
#include "dos/strings.h"
#include "services/fortran.h"
#include "statistics/report.h"

namespace qavo::dos {

using fortran::F;
using fortran::I;

namespace {

// Width 0 asks for the number without padding, so it can stand inside a sentence.
std::string num(long long n) { return I(n, 0); }
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Gives exactly width characters whatever the length of the text: "AB" in width 3 becomes "AB" and
// one blank, "ABCD" becomes "ABC".
std::string field(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// The parameters in the order of the report, with their meanings.
struct ReportParameter {
    const char* text;  // 50 characters
    // A pointer to a member, so that one row of the table reads the same parameter from any
    // submodel through params.*value.
    float RunoffParameters::*value;
};

constexpr std::array<ReportParameter, 11> kReportParameters{{
    {"POW  - Power of soil moisture/subsurface flow eqn.", &RunoffParameters::POW},
    {"SL   - Soil moisture state when subsurface flow=0 ", &RunoffParameters::SL},
    {"ST   - Soil moisture capacity in mm               ", &RunoffParameters::ST},
    {"FT   - Subsurface flow at soil moisture capacity  ", &RunoffParameters::FT},
    {"GW   - Maximum groundwater flow in mm/month       ", &RunoffParameters::GW},
    {"ZMIN - Minimum catchment absorption in mm/month   ", &RunoffParameters::ZMIN},
    {"ZMAX - Maximum catchment absorption in mm/month   ", &RunoffParameters::ZMAX},
    {"PI   - Interception storage in mm                 ", &RunoffParameters::PI},
    {"TL   - Lag of flow (excluding groundwater)        ", &RunoffParameters::TL},
    {"GL   - Lag of groundwater flow in months          ", &RunoffParameters::GL},
    {"R    - Coeff. in evaporation/soil moisture eqn.   ", &RunoffParameters::R},
}};

constexpr int kReportColumns = 6;  // runoff submodels in the parameter table

// Views the months of the years first to last inside the series, without copying. A series starts
// with the first month of st.firstYear: with 1920 there, the years 1925 to 1926 give p0 = 60 and n
// = 24. The years must lie within the series, and the series must outlive the view.
std::span<const float> months(const Series& series, const Store& st, int first, int last) {
    const auto p0 = static_cast<std::size_t>((first - st.firstYear) * 12);
    const auto n = static_cast<std::size_t>((last - first + 1) * 12);
    return std::span<const float>(series).subspan(p0, n);
}

// The observed-flows file of a route up to its first ".", in 12 characters.
std::string fileLabel(const ObservationPoint* point) {
    // A route without observations still gets 12 characters, which keeps the headings at one
    // width.
    if (point == nullptr) return blanks(12);
    const std::string name = point->file.trimmed();
    // Without a "." find gives npos, and substr then takes the whole name. "FLOWS.OBS" becomes
    // "FLOWS" and seven blanks.
    return field(name.substr(0, name.find('.')), 12);
}

// A number of a file name, in decimal without blanks.
std::string numberPart(int n) {
    FixedText text(10);
    INTSTR(n, text);
    return text.trimmed();
}

}  // namespace

// ---------------------------------------------------------------- statistics report

statistics::FurtherStatistics STANN(std::span<const float> flows, const statistics::BasicStatistics& basic,
                                    statistics::Series series) {
    return statistics::furtherStatistics(flows, basic, series);
}

// Writes to unit kStatistics and neither opens nor closes it, so the caller must have it open. The
// basic statistics in s.calibration are taken as they stand; they have to belong to the same route
// and years, since just the further statistics are worked out here.
void STFILE(Session& s, int first, int last, int route) {
    namespace st = statistics;
    const Store& store = s.store();
    const Calibration& cal = s.calibration;
    auto write = [&](std::string_view text) { s.files.writeLine(unit::kStatistics, text); };
    auto writeAll = [&](const std::vector<std::string>& lines) {
        for (const std::string& l : lines) write(l);
    };

    // Title and date.
    write(st::kFormFeedLine);
    write(blanks(25) + "QAVO90 : Results for System " + field(s.systemCode.view(), 3));
    write(blanks(25) + std::string(31, '='));
    const Clock::DateTime today = s.clock.now();
    write(blanks(98) + "DATE: " + I(today.day, 2) + "/" + I(today.month, 2) + "/" + I(today.year, 4));

    // The calibration parameters of every runoff submodel.
    const int columns = std::min(store.runoffCount, kReportColumns);
    std::string rule = blanks(6) + "|" + std::string(42, '-');
    // The loop runs once more than there are columns. The extra ten dashes complete the text
    // column: 42 + 10 = 52, the 50 characters of a meaning with a blank at either side.
    for (int k = 0; k <= columns; ++k) rule += "----------|";
    write("");
    write(blanks(30) + "CALIBRATION PARAMETERS");
    write(blanks(30) + std::string(22, '-'));
    write("");
    write(rule);
    // 15 characters of title and 35 blanks make the 50 of ReportParameter::text; a meaning of
    // another length would shift the columns.
    std::string heading = blanks(5) + "| " + "Runoff Submodel" + blanks(35) + " | ";
    for (int k = 0; k < columns; ++k) heading += I(store.runoff[static_cast<std::size_t>(k)].node, 8) + " | ";
    write(heading);
    for (const ReportParameter& p : kReportParameters) {
        std::string line = blanks(5) + "| " + p.text + " | ";
        for (int k = 0; k < columns; ++k) {
            line += F(store.runoff[static_cast<std::size_t>(k)].params.*p.value, 8, 2) + " | ";
        }
        write(line);
    }
    write(rule);

    // The flow statistics.
    const ObservationPoint* point = cal.observedComputed ? observationOf(store, route) : nullptr;
    const Route* r = store.routeOf(route);
    // Stands in for the flows of a route that is not defined. It is a named variable because the
    // view below points into it until the end of the report.
    const Series empty{};
    const std::span<const float> simulated = months(r != nullptr ? r->flows : empty, store, first, last);
    // Taken in both cases, but used below just where point is not null.
    const std::span<const float> observed = months(store.observed.values, store, first, last);
    const st::StatisticsCells simulatedCells =
        st::valueCells(cal.simulated, STANN(simulated, cal.simulated, st::Series::Simulated));
    const st::StatisticsCells observedCells =
        point != nullptr ? st::valueCells(cal.observed, STANN(observed, cal.observed, st::Series::Observed))
                         : st::blankCells();
    const std::string label = fileLabel(point);
    write("");
    write("");
    write(blanks(25) + "FLOW STATISTICS : ROUTE NO." + I(route, 3) + blanks(14) + label);
    write(blanks(25) + std::string(30, '-'));
    write("");
    writeAll(st::flowStatisticsTable(observedCells, simulatedCells));

    // The monthly flows, with the observed ones beneath.
    st::MonthlyFlows flows;
    flows.route = route;
    flows.firstYear = first;
    flows.simulated = simulated;
    flows.simulatedShares = cal.simulated.shares;
    flows.gauged = point != nullptr;
    if (point != nullptr) {
        flows.observed = observed;
        // The same offset and length as for the values, so that flag i belongs to observed month
        // i.
        const auto p0 = static_cast<std::size_t>((first - store.firstYear) * 12);
        flows.flags = std::span<const char>(store.observed.flags).subspan(p0, observed.size());
        flows.observedShares = cal.observed.shares;
    }
    std::vector<std::string> section = st::monthlyFlowsSection(flows);
    // Puts a heading with the file label in place of the second line of the section. at() throws
    // when the section has fewer than two lines.
    section.at(1) = blanks(20) + "SIMULATED MONTHLY FLOWS : ROUTE NO." + I(route, 3) + blanks(15) + label;
    writeAll(section);
}

// ---------------------------------------------------------------- answer files

void ANSOUT(Session& s) {
    // Two question loops, routes first and then reservoirs. 0 ends a loop, and an unreadable or
    // refused number asks again. Both turn the typed number into an index counted from 1, which is
    // what FWRITE expects.
    Console& con = s.con;
    Store& st = s.store();
    for (;;) {
        con.put(" ENTER Route NUMBER to store ( 0 to end ) ");
        int number = 0;
        if (!s.readFree(number)) continue;
        if (number == 0) break;
        // This test and the one for negative numbers must come before routeMap is used, because
        // the typed number itself is the subscript.
        if (number > limit::kMaxRouteNumber) {
            con.line();
            con.line("   THIS ROUTE NUMBER IS INVALID - GREATER THAN " + num(limit::kMaxRouteNumber));
            continue;
        }
        if (number < 0) {
            con.line();
            con.line("   THIS ROUTE NUMBER IS INVALID - ROUTE NUMBERS ARE NOT NEGATIVE");
            continue;
        }
        // routeMap leads from a route number to its index; 0 marks a number that no route has.
        const int index = st.routeMap[static_cast<std::size_t>(number)];
        if (index == 0) {
            con.line("INVALID ROUTE NUMBER. ROUTE " + num(number) + " NOT DEFINED");
            continue;
        }
        FWRITE(s, 1,
               s.buildName({s.outputFolder.view(), s.systemCode.view(), "RQ", numberPart(number), ".ANS"}), index);
    }
    for (;;) {
        con.put(" ENTER the Reservoir NUMBER to store ( 0 to end ) ");
        int number = 0;
        if (!s.readFree(number)) continue;
        if (number == 0) break;
        if (number > limit::kMaxNodeNumber) {
            con.line();
            con.line("   THIS RESERVOIR NUMBER IS INVALID - GREATER THAN " + num(limit::kMaxNodeNumber));
            continue;
        }
        if (number < 0) {
            con.line();
            con.line("   THIS RESERVOIR NUMBER IS INVALID - RESERVOIR NUMBERS ARE NOT NEGATIVE");
            continue;
        }
        int index = 0;
        // Stops at the first reservoir with this number, as index is then no longer 0. k counts
        // from 1 while the array counts from 0, hence the k - 1 here and in FWRITE.
        for (int k = 1; k <= st.reservoirCount && index == 0; ++k) {
            if (st.reservoirs[static_cast<std::size_t>(k - 1)].node == number) index = k;
        }
        if (index == 0) {
            con.line("INVALID RESERVOIR NUMBER. RESERVOIR " + num(number) + " NOT DEFINED.");
            continue;
        }
        FWRITE(s, 2,
               s.buildName({s.outputFolder.view(), s.systemCode.view(), codeText(ModuleCode::RV), numberPart(number), ".ANS"}), index);
    }
}

void FWRITE(Session& s, int kind, std::string name, int index) {
    Console& con = s.con;
    const Store& st = s.store();
    int status = 0;
    s.NEWFIL(unit::kYearFile, name, status);
    // Without a new file nothing is written, and ANSOUT goes on with its next question.
    if (status != 0) return;
    con.line(" FWRITE FILE " + name);
    // Kind 1 takes the flows of a route, any other kind the storages of a reservoir. Both hold 12
    // values a year from st.firstYear on.
    const Series& values =
        kind == 1 ? st.route(index).flows : st.reservoirs.at(static_cast<std::size_t>(index - 1)).storages;

    auto write = [&](std::string_view text) { s.files.writeLine(unit::kYearFile, text); };
    std::array<float, 12> monthSums{};
    float grandTotal = 0.0f;
    int negatives = 0;
    for (int y = 0; y < st.years; ++y) {
        // The year takes 8 characters, as do a monthly value and the word " AVERAGE" below, so the
        // columns of years and averages stand under each other.
        std::string line = blanks(4) + I(st.firstYear + y, 4);
        float total = 0.0f;
        for (std::size_t m = 0; m < 12; ++m) {
            const float v = values[static_cast<std::size_t>(y) * 12 + m];
            // Tiny negative values, which print as zero in two decimals, are not counted: -0.00005
            // passes, -0.01 counts.
            if (v < -0.0001f) ++negatives;
            line += F(v, 8, 2);
            total += v;
            monthSums[m] += v;
        }
        grandTotal += total;
        // After the twelve months come the total of the year and its monthly mean: a total of 24
        // gives 24.00 and 2.00.
        write(line + "  " + F(total, 10, 2) + "  " + F(total / 12.0f, 10, 2));
    }
    write(" ");
    // A mean with no year behind it is -1.
    const float years = static_cast<float>(st.years);
    auto mean = [&](float sum, float count) { return count > 0.0f ? sum / count : -1.0f; };
    std::string average = " AVERAGE";
    for (float sum : monthSums) average += F(mean(sum, years), 8, 2);
    // The last two columns are the mean year and the mean month: a grand total of 240 over 10
    // years gives 24.00 and 2.00.
    write(average + "  " + F(mean(grandTotal, years), 10, 2) + "  " + F(mean(grandTotal, 12.0f * years), 10, 2));
    // Asked for while the unit is still open, because the message after a failed close needs the
    // name.
    const std::string written = s.files.target(unit::kYearFile);
    if (!s.files.close(unit::kYearFile)) {
        s.notWritten(written);
        return;
    }

    // The count covers the whole file, and the warning comes once the file is closed, so the
    // values are already in it. After a failed close this point is not reached.
    if (negatives > 0) {
        con.emptyLines(2);
        con.line(blanks(14) + "**** URGENT WARNING *****");
        con.line(blanks(4) + I(negatives, 5) + " NEGATIVE VALUES WRITTEN TO THE OUTPUT FILE !");
        con.line(blanks(4) + "If this is not a defined route, please contact ORV");
        con.emptyLines(2);
        s.CONTQ();
    }
}

// ---------------------------------------------------------------- runoff parameter files

void PARSAV(Session& s) {
    // k counts from 1, as PARWRT subtracts 1 to find the submodel.
    for (int k = 1; k <= s.store().runoffCount; ++k) PARWRT(s, k);
}

// Writes the parameters in memory as a new module file. The name of the rainfall file is first
// read back from the existing module file u.file, before the new file is created, so a failed read
// stops the program without leaving a half-written result.
void PARWRT(Session& s, int index) {
    Console& con = s.con;
    const RunoffSubmodel& u = s.store().runoff.at(static_cast<std::size_t>(index - 1));
    std::string name =
        s.buildName({s.outputFolder.view(), s.systemCode.view(), codeText(ModuleCode::RU), numberPart(u.node), ".DAT"});
    const std::string pad = blanks(4);
    con.emptyLines(2);
    con.line(pad + "An updated Runoff Parameter file");
    con.line(pad + "called " + name);
    con.line(pad + "will be written to your OUTPUT directory ,");
    con.line(pad + usedPart(s.outputFolder.view()));
    con.line(pad + "If you want to use this file in future,");
    con.line(pad + "copy this file to your INPUT directory.");
    s.CONTQ();

    // The rainfall file as the module file names it.
    if (!s.files.openRead(unit::kModule, u.file)) {
        con.line(" COULD NOT OPEN FILE " + u.file);
        s.stop();
    }
    FixedText rain(limit::kObservationFile);
    {
        fortran::ListReader in = s.files.reader(unit::kModule);
        int number = 0;
        FixedText moduleName(limit::kModuleName);
        float area = 0.0f;
        float map = 0.0f;
        // Two records are read by position: number and name, then area, map and the rainfall file.
        // Of these just rain is used; the others are there to reach it. When the first read fails
        // the second is not tried.
        const bool read = static_cast<bool>(in.read(number, moduleName)) && static_cast<bool>(in.read(area, map, rain));
        // Closed before the result is tested, so the unit is free whether or not the read worked.
        s.files.close(unit::kModule);
        if (!read) {
            con.line(" ERROR READING FILE " + u.file);
            con.line(" THE RAINFALL FILE NAME OF LINE 2 COULD NOT BE READ");
            s.stop();
        }
    }

    int status = 0;
    s.NEWFIL(unit::kYearFile, name, status);
    if (status != 0) return;
    auto write = [&](std::string_view text) { s.files.writeLine(unit::kYearFile, text); };
    // Cuts toward zero and does not round: 149.9 goes to the file as 149, and the fraction is lost
    // there.
    auto whole = [](float v) { return static_cast<long long>(v); };  // cut to an integer
    const RunoffParameters& p = u.params;
    // The quotes hold a name with blanks together as one item for a list-directed read.
    write(blanks(2) + I(u.node, 4) + " '" + usedPart(u.name.view()) + "'");
    write(F(u.area, 7, 1) + " " + I(whole(u.map), 4) + " '" + usedPart(rain.view()) + "'");
    // The eleven values follow the order of kReportParameters. Nothing in the line names them, so
    // their position alone tells them apart.
    write(blanks(3) + F(p.POW, 3, 1) + " " + I(whole(p.SL), 5) + " " + I(whole(p.ST), 5) + "  " + F(p.FT, 4, 1) +
          "  " + F(p.GW, 4, 1) + " " + I(whole(p.ZMIN), 5) + " " + I(whole(p.ZMAX), 5) + "  " + F(p.PI, 4, 1) +
          "  " + F(p.TL, 4, 2) + " " + F(p.GL, 5, 2) + "   " + F(p.R, 3, 1));
    std::string evaporation;
    std::string pan;
    for (std::size_t m = 0; m < 12; ++m) {
        evaporation += blanks(3) + I(whole(u.evaporation[m]), 3);
        pan += blanks(2) + F(u.pan[m], 4, 2);
    }
    write(evaporation);
    write(pan);
    // The count stands on a line of its own and tells how many values follow. With a count of 0
    // the lines of years and values are left out. Both lines use 7 characters an entry, which puts
    // a value under its year.
    auto table = [&](const YearTable& t, int decimals) {
        write(I(t.count, 4));
        if (t.count <= 0) return;
        std::string years;
        std::string values;
        for (int k = 0; k < t.count; ++k) {
            years += blanks(2) + I(whole(t.years[static_cast<std::size_t>(k)]), 4) + " ";
            values += F(t.values[static_cast<std::size_t>(k)], 6, decimals) + " ";
        }
        write(years);
        write(values);
    };
    table(u.afforestation, 1);
    // Three decimals, where afforestation has one: 0.125 would otherwise lose its last digits.
    table(u.paved, 3);
    write(I(u.routeCount, 3));
    // One line for each route with its percentage; the count above says how many lines there are.
    for (int k = 0; k < u.routeCount; ++k) {
        write(I(u.routes[static_cast<std::size_t>(k)], 4) + " " + F(u.percentages[static_cast<std::size_t>(k)], 5, 1));
    }
    const std::string written = s.files.target(unit::kYearFile);
    if (!s.files.close(unit::kYearFile)) s.notWritten(written);
}

}  // namespace qavo::dos
