// The reservoir module editor (dialog 151): what its six pages show, what
// Apply, Check and OK take into the record (RV_Edit_GS), and the events of
// its pages: the rainfile chooser, the year/area/volume curve, whose Add and
// Delete act on the record at once, and the default-storage box, which does
// so too.
//
// Every number is shown with at least the precision with which it is
// compared when taken back, so that taking over an untouched page changes
// nothing. The numbers typed are all checked before any of them is taken:
// one that is no number, or that the module file cannot hold, is refused
// with a message and nothing of the pages is stored.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "resources/ids/reservoir_dialogs.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace vp = dlg::reservoir_page;
namespace rg = dlg::route_grid;
using editor::fixed;
using editor::putCell;
using editor::putCellInt;
using editor::putCellReal;
using editor::putCheck;
using editor::putInt;
using editor::putOptions;
using editor::putReal;
using editor::putRows;
using editor::putState;
using editor::putText;
using editor::differs;
using editor::kNotNegative;
using namespace editor::climate;
using kit::Ctl;
using kit::FieldState;

// Each Ctl pairs the dialog id of a page with a control id on that page. Most controls are both
// filled and read back through the same constant, so a control that moves to another page needs
// its constant changed here.
constexpr Ctl kName(dlg::kReservoirGeneral, vp::kName);
constexpr Ctl kFile(dlg::kReservoirGeneral, vp::kFile);
constexpr Ctl kInflowCount(dlg::kReservoirGeneral, vp::kInflowCount);
constexpr Ctl kOutflowCount(dlg::kReservoirGeneral, vp::kOutflowCount);
constexpr Ctl kDefault(dlg::kReservoirGeneral, vp::kDefaultStorage);
constexpr Ctl kStarting(dlg::kReservoirGeneral, vp::kStartingStorage);
constexpr Ctl kRainfile(dlg::kReservoirClimate, vp::kRainfile);
constexpr Ctl kMap(dlg::kReservoirClimate, vp::kMap);
constexpr Ctl kMonths(dlg::kReservoirClimate, vp::kMonths);
constexpr Ctl kInflows(dlg::kInflowPage, rg::kInflows);
constexpr Ctl kOutflows(dlg::kReservoirOutflow, rg::kOutflows);
constexpr Ctl kSpillage(dlg::kReservoirOutflow, vp::kSpillage);
constexpr Ctl kYear(dlg::kReservoirStorage, vp::kYear);
constexpr Ctl kArea(dlg::kReservoirStorage, vp::kArea);
constexpr Ctl kVolume(dlg::kReservoirStorage, vp::kVolume);
constexpr Ctl kCurve(dlg::kReservoirStorage, vp::kCurve);
constexpr Ctl kPower(dlg::kReservoirStorage, vp::kPower);
constexpr Ctl kRestrictions(dlg::kReservoirRestrictions, vp::kRestrictions);

// Given-flows kinds of a route (RT_HasDefFlows).
constexpr int kIrrigationRoute = 1;
// showPages writes these kinds as letters in the route grids, and an outflow route of the monthly
// kind also gets a row in the restrictions grid.
constexpr int kMonthlyAbstractions = 2;
constexpr int kFlowsFile = 3;

// addPoint accepts both limits themselves: 1800 and 2100 pass, 1799 and 2101 are refused.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;
// The year field shows this when no curve point is current; it is a value to type over and is not
// stored unless Add is pressed.
constexpr int kBlankYear = 1900;
constexpr int kBlankRouteRows = 5;

// Tolerances of the values taken back, and the decimals they are shown with.
constexpr float kStartingTolerance = 1.0e-4f;
constexpr float kMapTolerance = 0.01f;
constexpr float kPowerTolerance = 0.00005f;  // half of what the file's four decimals tell apart
// A stored 0.66667 is shown with three decimals as 0.667. Read back, it is 0.00033 away from the
// stored value, which is within this tolerance, so the finer stored number survives an untouched
// page.
constexpr float kRestrictionTolerance = 0.001f;
constexpr int kStartingDecimals = 4;
constexpr int kCurveDecimals = 2;
constexpr int kPowerDecimals = 4;
constexpr int kRestrictionDecimals = 3;

// The fields of the module file (RV_Write) that the editor's numbers go to.
constexpr editor::FileField kStartingField = fixed(8, 3);
// Areas and capacities share this field, and addPoint checks both against it before the point
// reaches the record.
constexpr editor::FileField kCurveField = fixed(7, 2);
constexpr editor::FileField kPowerField = fixed(7, 4);
constexpr editor::FileField kMinStorageField = fixed(7, 2);
constexpr editor::FileField kFactorField = fixed(7, 4);

// A route number as a 5-character option text.
std::string routeOption(int route) {
    // Route 12 becomes "12" and three blanks. A longer number is not cut. takePages trims the text
    // of the box before it compares it with the bare number, so the padding must stay blanks.
    std::string s = std::to_string(route);
    if (s.size() < 5) s.resize(5, ' ');
    return s;
}

}  // namespace

// ---------------------------------------------------------------- showing

std::vector<int> Reservoir::spillageChoices(const ReservoirRecord& r) {
    // Irrigation routes are left out because RV_Check refuses one as the spillage route. The
    // current spillage route gets no special treatment: if it has become an irrigation route it is
    // missing from the list, and takePages has to allow for that.
    std::vector<int> choices;
    for (int route : outflowRoutes(r)) {
        if (net_.rt.RT_HasDefFlows(route) != kIrrigationRoute) choices.push_back(route);
    }
    return choices;
}

// The selection counts from 1, and 0 selects nothing. With choices 4, 7 and 9 and spillage route
// 7, the size of the list after 7 is added gives selection 2. A spillage route that is not among
// the choices leaves 0, so the box shows no route.
void Reservoir::showSpillage(kit::Dialog& d, const ReservoirRecord& r, const std::vector<int>& choices) {
    std::vector<std::string> options;
    int selected = 0;
    for (int route : choices) {
        options.push_back(routeOption(route));
        if (route == r.spillRoute) selected = static_cast<int>(options.size());
    }
    if (r.outflowCount <= 0) options = {""};
    putOptions(d, kSpillage, options, selected);
}

// The number is read-only while the default is in force, because resetModule then replaces the
// starting storage with its own half-full value. Call this again after anything that may run a
// reset, as the record can hold another storage afterwards.
void Reservoir::showStarting(kit::Dialog& d, const ReservoirRecord& r) {
    putCheck(d, kDefault, r.defaultStorage != 0);
    putReal(d, kStarting, r.startingStorage, kStartingDecimals);
    putState(d, kStarting, r.defaultStorage != 0 ? FieldState::ReadOnly : FieldState::Enabled);
}

// The count is clamped so that a wrong curveCount in the record cannot index past the tables. An
// empty curve still keeps one row, with its cells blanked so that no old point remains visible.
void Reservoir::showCurve(kit::Dialog& d, const ReservoirRecord& r) {
    const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    putRows(d, kCurve, std::max(n, 1));
    // Points are changed only through the year, area and volume fields with Add and Delete, so the
    // grid itself takes no typing.
    for (int c = 1; c <= 3; ++c) d.setColumnState(kCurve, c, FieldState::ReadOnly);
    if (n == 0) {
        for (int c = 1; c <= 3; ++c) putCell(d, kCurve, c, 1, "");
    }
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Row i + 1 joins entry i of both tables. The area and capacity entries at one index must
        // therefore belong to the same year, which is read from the capacity table alone.
        putCellInt(d, kCurve, 1, i + 1, r.capacity[k].year);
        putCellReal(d, kCurve, 2, i + 1, r.area[k].value, 0, kCurveDecimals);
        putCellReal(d, kCurve, 3, i + 1, r.capacity[k].value, 0, kCurveDecimals);
    }
    // With no current point both column and row are 0. curveRow_ must be settled before this call,
    // since the highlighted row comes from it.
    d.setCurrentCell(kCurve, curveRow_ > 0 ? 1 : 0, curveRow_);
}

// curveRow_ counts from 1 while the tables count from 0, so row 3 reads entry 2. A row outside the
// curve shows the blank year and zeros, and the fallback index 0 is then not read.
void Reservoir::showPoint(kit::Dialog& d, const ReservoirRecord& r) {
    const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    const bool any = curveRow_ >= 1 && curveRow_ <= n;
    const auto k = static_cast<std::size_t>(any ? curveRow_ - 1 : 0);
    putInt(d, kYear, any ? r.capacity[k].year : kBlankYear);
    putReal(d, kArea, any ? r.area[k].value : 0.0f, kCurveDecimals);
    putReal(d, kVolume, any ? r.capacity[k].value : 0.0f, kCurveDecimals);
}

// These are the pages when there is no reservoir to show. Every page has to be filled here, or it
// would keep the values of the module shown before.
void Reservoir::blankPages(kit::Dialog& d) {
    putText(d, kName, "");
    putText(d, kFile, "");
    putState(d, kFile, FieldState::Greyed);
    putInt(d, kInflowCount, 0);
    putInt(d, kOutflowCount, 0);
    putState(d, kInflowCount, FieldState::ReadOnly);
    putState(d, kOutflowCount, FieldState::ReadOnly);
    // The ticked box and the read-only number agree with editorEvent, which puts the box back to
    // this state when it is clicked without a module.
    putCheck(d, kDefault, true);
    putReal(d, kStarting, 0.0f, kStartingDecimals);
    putState(d, kStarting, FieldState::ReadOnly);

    putText(d, kRainfile, "");
    putReal(d, kMap, 0.0f, kMapDecimals);
    // Row 1 of the grid is the evaporation and row 2 the pan factor, with one column for each
    // month. showPages and takePages use the same layout.
    for (int m = 1; m <= 12; ++m) {
        putCellReal(d, kMonths, m, 1, 0.0f, 0, kEvaporationDecimals);
        putCellReal(d, kMonths, m, 2, 1.0f, 0, kPanDecimals);
    }

    for (Ctl grid : {kInflows, kOutflows}) {
        putRows(d, grid, kBlankRouteRows);
        for (int row = 1; row <= kBlankRouteRows; ++row) {
            putCellInt(d, grid, rg::kRoute, row, 0);
            putCell(d, grid, rg::kDefined, row, "");
            putCell(d, grid, rg::kFile, row, "");
        }
    }
    putOptions(d, kSpillage, {""}, 0);

    // showPoint and showCurve both read curveRow_, so it is cleared first; a row left from another
    // module would otherwise be made current.
    curveRow_ = 0;
    const ReservoirRecord none;
    showPoint(d, none);
    showCurve(d, none);
    putReal(d, kPower, 0.0f, kPowerDecimals);

    // The single row shows route 0, no minimum storage and factor 1. takePages skips a row whose
    // route is below 1, so it could not be taken for a restriction.
    putRows(d, kRestrictions, 1);
    d.setColumnState(kRestrictions, 1, FieldState::ReadOnly);
    putCellInt(d, kRestrictions, 1, 1, 0);
    putCellReal(d, kRestrictions, 2, 1, 0.0f, 0, kRestrictionDecimals);
    putCellReal(d, kRestrictions, 3, 1, 1.0f, 0, kRestrictionDecimals);
}

// This refills every page from the record and makes the first curve point current again, so any
// numbers typed but not taken over are replaced.
void Reservoir::showPages(kit::Dialog& d, const ReservoirRecord& r) {
    Routes& rt = net_.rt;
    putText(d, kName, r.name.trimmed());
    FixedText file(20);
    svc_.files.MakeMFN(file, svc_.sg.SG_GetNetName().trimmed(), ModuleCode::RV, r.number, ".DAT");
    putText(d, kFile, file.trimmed());
    putState(d, kFile, FieldState::Greyed);
    putInt(d, kInflowCount, r.inflowCount);
    putInt(d, kOutflowCount, r.outflowCount);
    putState(d, kInflowCount, FieldState::ReadOnly);
    putState(d, kOutflowCount, FieldState::ReadOnly);
    showStarting(d, r);

    // A rainfile number below 1 means that none is set, as in RV_Check, so no name is looked up
    // for it.
    putText(d, kRainfile, r.rainfile >= 1 ? net_.rg.RG_GetFileName(r.rainfile).trimmed() : std::string());
    putReal(d, kMap, r.MAP, kMapDecimals);
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        putCellReal(d, kMonths, m, 1, r.evaporation[k], 0, kEvaporationDecimals);
        putCellReal(d, kMonths, m, 2, r.panFactors[k], 0, kPanDecimals);
    }

    // The routes: number, the letter of their given flows, the file.
    const auto showRoutes = [&](Ctl grid, const std::vector<int>& routes, bool inflow) {
        // A grid without routes keeps one row, which is blanked so that no earlier route stays in
        // it.
        putRows(d, grid, std::max<int>(static_cast<int>(routes.size()), 1));
        if (routes.empty()) {
            for (int c = 1; c <= 3; ++c) putCell(d, grid, c, 1, "");
        }
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const int kind = rt.RT_HasDefFlows(routes[i]);
            // A flows file gives "F" on either side. Otherwise an inflow is "N" whatever its kind,
            // and only outflows are told apart further: a route of kind 2 shows "N" among the
            // inflows and "M" among the outflows.
            const char* letter = kind == kFlowsFile             ? "F"
                                 : inflow                       ? "N"
                                 : kind == kMonthlyAbstractions ? "M"
                                 : kind == kIrrigationRoute     ? "I"
                                                                : "N";
            putCellInt(d, grid, rg::kRoute, row, routes[i]);
            putCell(d, grid, rg::kDefined, row, letter);
            putCell(d, grid, rg::kFile, row, kind == kFlowsFile ? rt.RT_GetFileName(routes[i]).trimmed() : "");
        }
    };
    showRoutes(kInflows, inflowRoutes(r), true);
    // The position of a route in this list is also its index in minStorages and restrictions, so
    // the list must not be sorted or filtered before those are read.
    const std::vector<int> outflows = outflowRoutes(r);
    showRoutes(kOutflows, outflows, false);
    showSpillage(d, r, spillageChoices(r));

    // Set before the two calls below, which take the current point from it; 0 stands for an empty
    // curve.
    curveRow_ = r.curveCount >= 1 ? 1 : 0;
    showPoint(d, r);
    showCurve(d, r);
    putReal(d, kPower, r.power, kPowerDecimals);

    // The outflow routes with monthly defined abstractions.
    std::vector<std::size_t> restricted;
    // Positions are collected, not route numbers. With outflows 3, 8 and 5, of which only 5 has
    // monthly abstractions, the list holds just 2: grid row 1 then shows route 5 with
    // minStorages[2] and restrictions[2].
    for (std::size_t i = 0; i < outflows.size(); ++i) {
        if (rt.RT_HasDefFlows(outflows[i]) == kMonthlyAbstractions) restricted.push_back(i);
    }
    putRows(d, kRestrictions, std::max<int>(static_cast<int>(restricted.size()), 1));
    d.setColumnState(kRestrictions, 1, FieldState::ReadOnly);
    // The blank route cell matters beyond its looks: takePages recognises an unused row by it.
    if (restricted.empty()) {
        for (int c = 1; c <= 3; ++c) putCell(d, kRestrictions, c, 1, "");
    }
    for (std::size_t k = 0; k < restricted.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const std::size_t i = restricted[k];
        putCellInt(d, kRestrictions, 1, row, outflows[i]);
        putCellReal(d, kRestrictions, 2, row, r.minStorages[i], 0, kRestrictionDecimals);
        putCellReal(d, kRestrictions, 3, row, r.restrictions[i], 0, kRestrictionDecimals);
    }
}

// ---------------------------------------------------------------- taking over

int Reservoir::takePages(kit::Dialog& d, ReservoirRecord& r) {
    // The numbers first, each checked; nothing is stored after a refusal.
    const auto typed = [&](Ctl c, std::string_view field, float stored, float tolerance, editor::FileField file,
                           std::optional<editor::ValueRange> limits = std::nullopt) -> std::optional<float> {
        // Only a number that differs from the stored one is tested against the file field and the
        // limits. A stored value that would fail the test therefore does not block the other pages
        // as long as the user leaves it alone. An empty result means refusal, and the caller must
        // return before it stores anything.
        const std::optional<float> v = typedReal(d, c, field);
        if (v && differs(*v, stored, tolerance) && !fitsModuleFile(field, *v, file, limits)) return std::nullopt;
        return v;
    };
    const auto typedCell = [&](Ctl grid, int column, int row, const std::string& field, float stored,
                               float tolerance, editor::FileField file) -> std::optional<float> {
        // The same rule for a grid cell, without the extra value limits.
        const std::optional<float> v = typedCellReal(d, grid, column, row, field);
        if (v && differs(*v, stored, tolerance) && !fitsModuleFile(field, *v, file)) return std::nullopt;
        return v;
    };

    // While the box is ticked the starting storage is not read at all, so whatever stands in that
    // field cannot cause a refusal.
    const bool useDefault = d.getCheck(kDefault);
    float starting = r.startingStorage;
    if (!useDefault) {
        const std::optional<float> v = typed(kStarting, "starting storage", r.startingStorage, kStartingTolerance,
                                             kStartingField, kNotNegative);
        if (!v) return 0;
        starting = *v;
    }
    const std::optional<float> map = typed(kMap, "M.A.P.", r.MAP, kMapTolerance, kMapField);
    if (!map) return 0;
    // The months are gathered in local arrays because a later one may still be refused; writing
    // them to the record at once would leave it half taken over.
    std::array<float, 12> evaporation{}, pan{};
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        // Column 1 is October, so the record's twelve values run from October to September. The
        // month texts must have consecutive ids in that order. The name serves only to tell the
        // user which cell is meant.
        const std::string month = text(txt::kOctober + m - 1);
        const std::optional<float> e = typedCell(kMonths, m, 1, "evaporation of " + month, r.evaporation[k],
                                                 kEvaporationTolerance, kEvaporationField);
        if (!e) return 0;
        const std::optional<float> p =
            typedCell(kMonths, m, 2, "pan factor of " + month, r.panFactors[k], kPanTolerance, kPanField);
        if (!p) return 0;
        evaporation[k] = *e;
        pan[k] = *p;
    }
    const std::optional<float> power = typed(kPower, "power", r.power, kPowerTolerance, kPowerField);
    if (!power) return 0;

    // The restrictions by the route of each row.
    struct Restriction {
        // The position of the route among the outflows, not its grid row; the two differ as soon
        // as an outflow without monthly abstractions comes earlier.
        std::size_t index;
        float storage;
        float factor;
    };
    std::vector<Restriction> restrictions;
    const std::vector<int> outflows = outflowRoutes(r);
    for (int row = 1; row <= d.getGridRows(kRestrictions); ++row) {
        // Skips the blank row of a reservoir without restricted routes.
        if (trimmedView(d.getCell(kRestrictions, 1, row)).empty()) continue;
        const int route = d.getCellInt(kRestrictions, 1, row);
        // The row is matched by its route number, so the values go to the right entry even though
        // the grid lists only some of the outflows. A number that is no outflow of this reservoir
        // is passed over without a message.
        const auto at = std::find(outflows.begin(), outflows.end(), route);
        if (route < 1 || at == outflows.end()) continue;
        const auto i = static_cast<std::size_t>(at - outflows.begin());
        const std::string of = " of route " + std::to_string(route);
        const std::optional<float> s = typedCell(kRestrictions, 2, row, "minimum storage" + of, r.minStorages[i],
                                                 kRestrictionTolerance, kMinStorageField);
        if (!s) return 0;
        const std::optional<float> f = typedCell(kRestrictions, 3, row, "restriction factor" + of, r.restrictions[i],
                                                 kRestrictionTolerance, kFactorField);
        if (!f) return 0;
        restrictions.push_back({i, *s, *f});
    }

    // All numbers have passed by now, and from here on the record is written. A 0 returned after
    // this point comes from the rainfile alone and does not mean that nothing was stored.
    int result = 1;
    const auto changed = [&] { r.changed = 1; };
    // Stores a value and marks the record only when it differs by more than the tolerance, so the
    // rounding of the display does not count as an edit. The result tells the caller whether a
    // reset is due. The M.A.P. step puts this call first in its condition: after the || it would
    // be skipped whenever a rainfile had just been read, and the new M.A.P. would be lost.
    const auto take = [&](float& stored, float value, float tolerance) {
        if (differs(value, stored, tolerance)) {
            stored = value;
            changed();
            return true;
        }
        return false;
    };

    // 1. The name.
    const std::string name = d.getText(kName);
    if (COMPARE(name, r.name.view(), 1) == 0) {
        r.name.assign(name);
        changed();
    }

    // 2. The starting storage.
    bool settle = false;
    // The reset is only noted here and run once at the end, because it must see the new power as
    // well as the new storage.
    const int flag = useDefault ? 1 : 0;
    if (flag != r.defaultStorage) {
        r.defaultStorage = flag;
        changed();
        settle = true;
    }
    if (!useDefault && take(r.startingStorage, starting, kStartingTolerance)) settle = true;

    // 3. The rainfile.
    const RainfileRead read = takeRainfileField(d, kRainfile, r, r.rainfile, txt::kReservoirRainfileRemoveError);
    // A failed rainfile changes the result but does not stop the steps below, so the remaining
    // values are still taken over.
    if (read == RainfileRead::Failed) result = 0;

    // 4. M.A.P., and the check M.A.P. of the rainfile with it.
    if (take(r.MAP, *map, kMapTolerance) || read == RainfileRead::Read) offerCheckMap(r.rainfile, r.MAP);

    // 5. Evaporation and pan factors.
    for (std::size_t k = 0; k < 12; ++k) {
        take(r.evaporation[k], evaporation[k], kEvaporationTolerance);
        take(r.panFactors[k], pan[k], kPanTolerance);
    }

    // 6. The spillage route: the route chosen, when it is still among the
    // choices; no choice clears it. A spillage route that is no choice was
    // not shown, so an untouched combo box keeps it for the check to report.
    const std::string chosen = trimmedText(d.getText(kSpillage));
    // The choices are worked out again from the record, not read from the box, so a route that has
    // stopped being a permitted choice since the page was filled is not accepted.
    const std::vector<int> choices = spillageChoices(r);
    int spill = 0;
    bool shown = false;
    for (int route : choices) {
        if (!chosen.empty() && chosen == std::to_string(route)) spill = route;
        if (route == r.spillRoute) shown = true;
    }
    // If route 7 is the spillage route but has become an irrigation route, the box showed nothing
    // and its empty text keeps 7. If 7 is among the choices and the box is empty, the user cleared
    // it and spill stays 0.
    if (chosen.empty() && !shown) spill = r.spillRoute;
    if (spill != r.spillRoute) {
        r.spillRoute = spill;
        changed();
    }

    // 7. The power of the curve, which the module file holds.
    if (take(r.power, *power, kPowerTolerance)) settle = true;

    // 8. The restrictions.
    for (const Restriction& x : restrictions) {
        // The indexes found during the checks still hold, since no step in between changes the
        // outflow routes.
        take(r.minStorages[x.index], x.storage, kRestrictionTolerance);
        take(r.restrictions[x.index], x.factor, kRestrictionTolerance);
    }

    // A new power or starting storage settles the run's start anew, as the
    // page shows it.
    if (settle) RV_Reset();
    // The reset can change the storage just taken: with a capacity of 10 at the start year, a
    // typed 12 is lowered to 10, and a ticked box gives the half-full value. The page must show
    // what the record now holds.
    showStarting(d, r);
    showSpillage(d, r, choices);
    return result;
}

// The three page functions are handed over as member pointers, so their parameter lists are fixed
// by editPages: blankPages gets only the dialog, the other two the dialog and the record.
int Reservoir::RV_Edit_GS(int position, int code) {
    return editPages(position, code, "Function RV_Edit_GS:", &Reservoir::blankPages, &Reservoir::showPages,
                     &Reservoir::takePages);
}

// ---------------------------------------------------------------- page events

void Reservoir::addPoint(kit::Dialog& d, ReservoirRecord& r) {
    // Year, area and volume are all checked before setCurvePoint is called, so a refused number
    // leaves the curve as it was.
    const std::optional<int> year = typedInt(d, kYear, "year");
    if (!year) return;
    if (*year < kFirstYear || *year > kLastYear) {
        msg().clear().text(txt::kReservoirInvalidYear).number(*year).show(txt::kInputError);
        return;
    }
    const std::string of = " of " + std::to_string(*year);
    const std::optional<float> area = typedReal(d, kArea, "area");
    // Unlike in takePages there is no stored value to compare with, so each number is checked
    // against the file field, and negative ones are refused.
    if (!area || !fitsModuleFile("area" + of, *area, kCurveField, kNotNegative)) return;
    const std::optional<float> volume = typedReal(d, kVolume, "volume");
    if (!volume || !fitsModuleFile("capacity" + of, *volume, kCurveField, kNotNegative)) return;
    // A false result is reported to the user as a full curve, with the largest number of points
    // allowed.
    if (!setCurvePoint(r.number, *year, *area, *volume)) {
        msg()
            .clear()
            .text(txt::kReservoirNoMorePoints)
            .number(ReservoirRecord::kMaxPoints)
            .glue()
            .str(".")
            .show(txt::kReservoirLimitExceeded);
        return;
    }
    showCurve(d, r);
    // The default starting storage is derived from the capacity the curve gives at the start year,
    // so it is shown again along with the curve.
    showStarting(d, r);
}

void Reservoir::deletePoint(kit::Dialog& d, ReservoirRecord& r) {
    // curveRow_ counts from 1 and removeCurvePoint from 0. When nothing was removed the pages are
    // still right and stay untouched.
    if (!removeCurvePoint(r.number, curveRow_ - 1)) return;
    // The current row keeps its number unless it was the last. Deleting row 4 of 4 leaves three
    // points and moves to row 3; deleting the only point gives 0, which means no current point.
    // This must come before the show calls, which read curveRow_.
    curveRow_ = std::min(curveRow_, std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints));
    showCurve(d, r);
    showPoint(d, r);
    showStarting(d, r);
}

// value2 of an event is the page and value1 the control on it. A position outside the modules in
// use gives no record, and each branch below has to cope with that or come after the null test.
void Reservoir::editorEvent(kit::Dialog& d, const kit::Event& e, int position) {
    ReservoirRecord* r = position >= 1 && position <= GetCount() ? record(position) : nullptr;
    // This branch needs no record, as it only fills in the name field. The rainfile itself is read
    // when takePages takes the field over.
    if (e.type == kit::EventType::PushButton && e.value2 == dlg::kReservoirClimate && e.value1 == vp::kBrowse) {
        const std::string folder = svc_.sg.SG_GetInDir().trimmed();
        // The chooser starts from the input folder and writes its answer to the same string. A
        // name still equal to the folder means that no file was picked, and the field keeps its
        // text.
        std::string name = folder;
        if (svc_.kit.selectOpenFile(text(txt::kReservoirRainfileFilter), name,
                                    text(txt::kReservoirRainfileOpenTitle)) &&
            trimmedText(name) != folder) {
            d.setText(kRainfile, name);
        }
        return;
    }
    if (e.type == kit::EventType::FieldChanged && e.value2 == dlg::kReservoirGeneral && e.value1 == vp::kDefaultStorage) {
        // The box acts on the record at once; without a module it stays ticked.
        if (r == nullptr) {
            putCheck(d, kDefault, true);
            putState(d, kStarting, FieldState::ReadOnly);
            return;
        }
        // The starting storage is shown from the record afterwards and not from the page, since
        // the switch decides both its value and whether it can be typed.
        setDefaultStorage(r->number, d.getCheck(kDefault));
        showStarting(d, *r);
        return;
    }
    // All that remains belongs to the storage page and works on a record, so the branches below
    // may use r without testing it.
    if (r == nullptr || e.value2 != dlg::kReservoirStorage) return;
    if (e.type == kit::EventType::PushButton && e.value1 == vp::kAdd) {
        addPoint(d, *r);
    } else if (e.type == kit::EventType::PushButton && e.value1 == vp::kDelete) {
        deletePoint(d, *r);
    } else if (e.type == kit::EventType::FieldChanged && e.value1 == vp::kCurve && e.y >= 1 &&
               e.y <= std::clamp(r->curveCount, 0, ReservoirRecord::kMaxPoints)) {
        // A click on a point makes it current for changing or deleting.
        curveRow_ = e.y;
        // Fills the year, area and volume fields from the clicked row. Clicks on the blank row of
        // an empty curve do not get here, because the row must lie within the curve.
        showPoint(d, *r);
    }
}

}  // namespace qavo
