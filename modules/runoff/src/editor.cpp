// The runoff module editor (dialog 143): what its six pages show, what
// Apply, Check and OK take into the record (RU_Edit_GS), and the events of
// its pages: the rainfile chooser and the year tables of the paved and the
// afforested area.
//
// Every number is shown with at least the precision with which it is
// compared when taken back, so that taking over an untouched page changes
// nothing; a number is taken only when it differs from the stored one by
// more than its tolerance, and only when the module file can hold it.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/runoff_dialogs.h"
#include "runoff/runoff.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace rp = dlg::runoff_page;
using editor::fixed;
using editor::putCell;
using editor::putCellInt;
using editor::putCellReal;
using editor::putInt;
using editor::putReal;
using editor::putRows;
using editor::putState;
using editor::putText;
using editor::whole;
using editor::differs;
using editor::kNotNegative;
using kit::Ctl;
using kit::FieldState;

// Moves a runoff record between memory and the editor's pages. RU_Edit_GS blanks the pages, fills
// them from a record or takes them back, depending on its code. The year tables take a detour:
// showPages copies them into pavedEdit and afforestationEdit, the page events change only those
// copies, and takePages checks them and stores them in the record. pairShown_ remembers, per
// table, which row the year and value fields hold, so showing, adding and clicking must keep it in
// step.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;
constexpr int kBlankYear = 1900;
constexpr int kBlankOutflowRows = 10;

// Pages.
constexpr Ctl kName(dlg::kRunoffGeneral, rp::kName);
constexpr Ctl kFile(dlg::kRunoffGeneral, rp::kFile);
constexpr Ctl kArea(dlg::kRunoffGeneral, rp::kArea);
constexpr Ctl kOutflowCount(dlg::kRunoffGeneral, rp::kOutflowCount);
constexpr Ctl kRainfile(dlg::kRunoffClimate, rp::kRainfile);
constexpr Ctl kMap(dlg::kRunoffClimate, rp::kMap);
constexpr Ctl kMonths(dlg::kRunoffClimate, rp::kMonths);
constexpr Ctl kOutflows(dlg::kRunoffOutflow, rp::kOutflows);

// Tolerances of the values taken back, and the decimals they are shown with.
constexpr float kAreaTolerance = 0.01f;       // catchment area, M.A.P.
constexpr float kFineTolerance = 0.001f;      // percentages, pan factors, afforested area
// Half a unit, because evaporation is shown without decimals: a stored 104.3 appears as 104, comes
// back 0.3 away and is left as it was.
constexpr float kEvaporationTolerance = 0.5f;
// Matches the four decimals of the paved value field; a coarser tolerance would drop changes that
// the user can see there.
constexpr float kPavedTolerance = 0.0001f;
constexpr float kParameterTolerance = 0.005f;
constexpr int kAreaDecimals = 2;
constexpr int kMapDecimals = 2;
constexpr int kPercentDecimals = 3;
constexpr int kEvaporationDecimals = 0;
constexpr int kPanDecimals = 3;
constexpr int kParameterDecimals = 3;

// The fields of the module file (RU_Write) that the editor's numbers go to.
constexpr editor::FileField kAreaField = fixed(7, 1);
constexpr editor::FileField kMapField = whole(4);
constexpr editor::FileField kEvaporationField = whole(3);
constexpr editor::FileField kPanField = fixed(4, 2);
constexpr editor::FileField kPercentField = fixed(5, 1);
constexpr editor::FileField kAfforestedField = fixed(6, 1);
constexpr editor::FileField kPavedField = fixed(6, 3);
// The reader refuses an evaporation below 1.001 mm, which the whole number
// written for anything below 2 is.
constexpr editor::ValueRange kEvaporationLimits{2.0, 999.999};

// Ties a calibration field on the page to its record member. Blanking, showing and taking back all
// loop over the same table, so a parameter added there is covered by all three. The name is what
// typedReal and fitsModuleFile are given to identify the field.
struct Parameter {
    int control;
    const char* name;
    float RunoffRecord::*value;
    editor::FileField field;
    bool notNegative;  // the field's range starts at 0
};
const std::array<Parameter, 11> kParameters = {{
    {rp::kPow, "POW", &RunoffRecord::POW, fixed(3, 1), true},
    {rp::kSl, "SL", &RunoffRecord::SL, whole(5), true},
    {rp::kSt, "ST", &RunoffRecord::ST, whole(5), true},
    {rp::kFt, "FT", &RunoffRecord::FT, fixed(4, 1), false},
    {rp::kGw, "GW", &RunoffRecord::GW, fixed(4, 1), false},
    {rp::kZmin, "ZMIN", &RunoffRecord::ZMIN, whole(5), false},
    {rp::kZmax, "ZMAX", &RunoffRecord::ZMAX, whole(5), false},
    {rp::kPi, "PI", &RunoffRecord::PI, fixed(4, 1), false},
    {rp::kTl, "TL", &RunoffRecord::TL, fixed(4, 2), false},
    {rp::kGl, "GL", &RunoffRecord::GL, fixed(5, 2), false},
    {rp::kR, "R", &RunoffRecord::R, fixed(3, 1), false},
}};

// The two year tables: paved (index 1) and afforested area (index 0).
int tablePage(bool paved) { return paved ? dlg::kRunoffPaved : dlg::kRunoffAfforestation; }
Ctl tableGrid(bool paved) { return Ctl(tablePage(paved), paved ? rp::kPavedTable : rp::kAfforestationTable); }
Ctl yearField(bool paved) { return Ctl(tablePage(paved), rp::kYear); }
Ctl valueField(bool paved) { return Ctl(tablePage(paved), rp::kValue); }
// The table's values in the grid, and in the value field (with the
// precision of its tolerance).
int gridWidth(bool paved) { return paved ? 6 : 7; }
int gridDecimals(bool paved) { return paved ? 3 : 2; }
// One decimal more than the grid has. The grid is read-only, but addPair reads this field back, so
// a paved 0.1234 must appear here in full although the grid shows 0.123.
int fieldDecimals(bool paved) { return paved ? 4 : 3; }

// Compares pairs by position, with years exact and values within the tolerance, so the same pairs
// in another order count as a different table.
bool sameTable(const RunoffYearTable& a, const RunoffYearTable& b, float tolerance) {
    if (a.count != b.count) return false;
    for (int i = 0; i < std::clamp(a.count, 0, RunoffYearTable::kMaxPairs); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (a.years[k] != b.years[k] || differs(a.values[k], b.values[k], tolerance)) return false;
    }
    return true;
}

// Stable by year: pairs of one year keep their order.
void sortByYear(RunoffYearTable& t) {
    const int n = std::clamp(t.count, 0, RunoffYearTable::kMaxPairs);
    // Years and values lie in separate arrays. They are joined for the sort so that a value stays
    // with its year, and split again afterwards.
    std::array<std::pair<int, float>, RunoffYearTable::kMaxPairs> pairs{};
    for (int i = 0; i < n; ++i) pairs[static_cast<std::size_t>(i)] = {t.years[static_cast<std::size_t>(i)], t.values[static_cast<std::size_t>(i)]};
    std::stable_sort(pairs.begin(), pairs.begin() + n, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) {
        t.years[static_cast<std::size_t>(i)] = pairs[static_cast<std::size_t>(i)].first;
        t.values[static_cast<std::size_t>(i)] = pairs[static_cast<std::size_t>(i)].second;
    }
}

}  // namespace

// ---------------------------------------------------------------- showing

void Runoff::showTable(kit::Dialog& d, bool paved, const RunoffYearTable& t) {
    const Ctl grid = tableGrid(paved);
    const int n = std::clamp(t.count, 0, RunoffYearTable::kMaxPairs);
    // An empty table keeps one row, which is blanked below so that nothing from the table shown
    // before remains in it.
    putRows(d, grid, std::max(n, 1));
    // Both columns are closed to typing; pairs change only through the year and value fields,
    // where addPair can check them.
    d.setColumnState(grid, 1, FieldState::ReadOnly);
    d.setColumnState(grid, 2, FieldState::ReadOnly);
    if (n == 0) {
        putCell(d, grid, 1, 1, "");
        putCell(d, grid, 2, 1, "");
    }
    for (int i = 0; i < n; ++i) {
        putCellInt(d, grid, 1, i + 1, t.years[static_cast<std::size_t>(i)]);
        putCellReal(d, grid, 2, i + 1, t.values[static_cast<std::size_t>(i)], gridWidth(paved), gridDecimals(paved));
    }
}

void Runoff::blankPages(kit::Dialog& d) {
    putText(d, kName, "");
    putText(d, kFile, "");
    putState(d, kFile, FieldState::ReadOnly);
    putReal(d, kArea, 0.0f, kAreaDecimals);
    putInt(d, kOutflowCount, 0);
    putState(d, kOutflowCount, FieldState::ReadOnly);

    putText(d, kRainfile, "");
    putReal(d, kMap, 0.0f, kMapDecimals);
    for (int m = 1; m <= 12; ++m) {
        putCellReal(d, kMonths, m, 1, 0.0f, 0, kEvaporationDecimals);
        // The neutral pan factor is 1, not 0, since the potential evaporation is evaporation times
        // pan factor.
        putCellReal(d, kMonths, m, 2, 1.0f, 0, kPanDecimals);
    }

    for (const Parameter& p : kParameters) putReal(d, Ctl(dlg::kRunoffCalibration, p.control), 0.0f, kParameterDecimals);

    putRows(d, kOutflows, kBlankOutflowRows);
    d.setColumnState(kOutflows, 1, FieldState::ReadOnly);
    d.setColumnState(kOutflows, 2, FieldState::ReadOnly);
    for (int row = 1; row <= kBlankOutflowRows; ++row) {
        putCell(d, kOutflows, 1, row, "");
        putCell(d, kOutflows, 2, row, "");
    }

    for (bool paved : {true, false}) {
        putInt(d, yearField(paved), kBlankYear);
        putReal(d, valueField(paved), 0.0f, fieldDecimals(paved));
        showTable(d, paved, RunoffYearTable{});
        // Row 0 means that the fields hold no pair, so the first click on a real row will load it.
        pairShown_[paved ? 1 : 0] = 0;
    }
}

void Runoff::showPages(kit::Dialog& d, RunoffRecord& r) {
    putText(d, kName, r.name.trimmed());
    FixedText file(100);
    svc_.files.MakeMFN(file, svc_.sg.SG_GetNetName().trimmed(), ModuleCode::RU, r.number, ".DAT");
    putText(d, kFile, file.trimmed());
    putState(d, kFile, FieldState::ReadOnly);
    putReal(d, kArea, r.area, kAreaDecimals);
    // Only the rows are limited to the array size; the count field shows the record's own number.
    const int routes = std::clamp(r.routeCount, 0, RunoffRecord::kMaxRoutes);
    putInt(d, kOutflowCount, r.routeCount);
    putState(d, kOutflowCount, FieldState::ReadOnly);

    // A number below 1 means that no rainfile is attached, so no name is looked up for it.
    putText(d, kRainfile, r.rainfile >= 1 ? net_.rg.RG_GetFileName(r.rainfile).trimmed() : std::string());
    putReal(d, kMap, r.MAP, kMapDecimals);
    for (int m = 1; m <= 12; ++m) {
        putCellReal(d, kMonths, m, 1, r.evaporation[static_cast<std::size_t>(m - 1)], 0, kEvaporationDecimals);
        putCellReal(d, kMonths, m, 2, r.panFactors[static_cast<std::size_t>(m - 1)], 0, kPanDecimals);
    }

    for (const Parameter& p : kParameters) {
        putReal(d, Ctl(dlg::kRunoffCalibration, p.control), r.*p.value, kParameterDecimals);
    }

    putRows(d, kOutflows, std::max(routes, 1));
    d.setColumnState(kOutflows, 1, FieldState::ReadOnly);
    // Routes belong to the network and are only displayed here; the percentages can be typed once
    // there is at least one route.
    d.setColumnState(kOutflows, 2, routes > 0 ? FieldState::Enabled : FieldState::ReadOnly);
    if (routes == 0) {
        putCell(d, kOutflows, 1, 1, "");
        putCell(d, kOutflows, 2, 1, "");
    }
    for (int i = 0; i < routes; ++i) {
        putCellInt(d, kOutflows, 1, i + 1, r.routes[static_cast<std::size_t>(i)]);
        putCellReal(d, kOutflows, 2, i + 1, r.percentages[static_cast<std::size_t>(i)], 0, kPercentDecimals);
    }

    // The year tables are edited in their working copies.
    r.afforestationEdit = r.afforestation;
    r.pavedEdit = r.paved;
    for (bool paved : {true, false}) {
        const RunoffYearTable& t = paved ? r.pavedEdit : r.afforestationEdit;
        showTable(d, paved, t);
        const bool any = t.count >= 1;
        putInt(d, yearField(paved), any ? t.years[0] : kBlankYear);
        putReal(d, valueField(paved), any ? t.values[0] : 0.0f, fieldDecimals(paved));
        // The fields above were just filled from the first pair, so row 1 is noted as shown and a
        // click on it does not fill them again. An empty table gets row 0 both here and as the
        // current cell.
        pairShown_[paved ? 1 : 0] = any ? 1 : 0;
        d.setCurrentCell(tableGrid(paved), any ? 1 : 0, any ? 1 : 0);
    }
}

// ---------------------------------------------------------------- taking over

// A year table's working copy, checked pair by pair; false after the message
// of the first pair refused.
bool Runoff::takeTable(const RunoffRecord& r, bool paved, RunoffYearTable& into) {
    const RunoffYearTable& t = paved ? r.pavedEdit : r.afforestationEdit;
    // The checks run on a copy in the caller's variable, so a refused pair leaves both the stored
    // table and the working copy untouched.
    into = t;
    into.count = std::clamp(t.count, 0, RunoffYearTable::kMaxPairs);
    for (int i = 0; i < into.count; ++i) {
        const int year = into.years[static_cast<std::size_t>(i)];
        const float value = into.values[static_cast<std::size_t>(i)];
        const bool badYear = paved ? year < kFirstYear : (year < kFirstYear || year > kLastYear);
        if (badYear) {
            msg().clear()
                .text(paved ? txt::kInvalidPavedYear : txt::kInvalidAfforestationYear)
                .number(year)
                .brk()
                .text(txt::kPleaseCorrect)
                .show(txt::kInputError);
            return false;
        }
        // The small margins let rounding through: a paved share of 1.0005 is accepted, 1.002 is
        // not. The afforested area has no upper limit here; addPair compares it with the catchment
        // area on entry.
        const bool badValue = paved ? (value < -0.001f || value > 1.001f) : value < -0.001f;
        if (badValue) {
            msg().clear()
                .text(paved ? txt::kInvalidPavedArea : txt::kInvalidAfforestationArea)
                .number(year)
                .brk()
                .text(txt::kPleaseCorrect)
                .show(txt::kInputError);
            return false;
        }
        const std::string field = std::string(paved ? "paved proportion of " : "afforested area of ") + std::to_string(year);
        if (!fitsModuleFile(field, value, paved ? kPavedField : kAfforestedField)) return false;
    }
    return true;
}

// Returns 1 when everything was accepted and 0 when something was refused. A refusal does not undo
// or stop the rest: good values from other fields still go into the record, so a result of 0 can
// come with a changed record. The changed flag is set only when a stored value is really replaced,
// which keeps an untouched dialog from marking the module as modified.
int Runoff::takePages(kit::Dialog& d, RunoffRecord& r) {
    int result = 1;
    auto changed = [&] { r.changed = 1; };

    // 1. The name.
    const std::string name = d.getText(kName);
    // COMPARE gives 0 when the texts differ, so this branch is the one for a new name.
    if (COMPARE(name, r.name.view(), 1) == 0) {
        r.name.assign(name);
        changed();
    }

    // 2. The catchment area.
    if (const std::optional<float> area = typedReal(d, kArea, "catchment area")) {
        // Tested before the comparison with the stored value, so a record whose area is still 0 is
        // refused even if the field was not touched.
        if (*area < 0.001f) {
            msg().clear().text(txt::kRunoffAt).real(*area, 7, 2).text(txt::kCatchmentTooSmall).show(txt::kInputError);
            result = 0;
        } else if (differs(*area, r.area, kAreaTolerance)) {
            if (fitsModuleFile("catchment area", *area, kAreaField)) {
                r.area = *area;
                changed();
            } else {
                result = 0;
            }
        }
    } else {
        result = 0;
    }

    // 3. The outflow percentages.
    const int routes = std::clamp(r.routeCount, 0, RunoffRecord::kMaxRoutes);
    // Without routes there is nothing to add up, and the total of 100 is not demanded.
    if (routes > 0) {
        bool refused = false;
        float total = 0.0f;
        // The percentages are collected here first and reach the record only if each of them was
        // acceptable, so one bad row keeps the whole set as it was.
        std::array<float, RunoffRecord::kMaxRoutes> typed{};
        for (int i = 0; i < routes; ++i) {
            const int route = r.routes[static_cast<std::size_t>(i)];
            const std::string field = "percentage of outflow route " + std::to_string(route);
            const std::optional<float> v = typedCellReal(d, kOutflows, 2, i + 1, field);
            if (!v) {
                refused = true;
                // Going on with the next row lets one pass check the other percentages too.
                continue;
            }
            if (*v < -0.001f) {
                msg().clear()
                    .text(txt::kIllegalOutflowPercentage)
                    .real(*v, 7, 3)
                    .text(txt::kSetForRoute)
                    .number(route)
                    .glue()
                    .str(".")
                    .brk()
                    .text(txt::kPleaseCorrect)
                    .show(txt::kInputError);
                refused = true;
                continue;
            }
            // The file limit is applied only to a value that was changed; a stored percentage that
            // was left alone cannot be refused by it.
            if (differs(*v, r.percentages[static_cast<std::size_t>(i)], kFineTolerance) &&
                !fitsModuleFile(field, *v, kPercentField)) {
                refused = true;
                continue;
            }
            typed[static_cast<std::size_t>(i)] = *v;
        }
        if (refused) {
            result = 0;
        } else {
            for (int i = 0; i < routes; ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (differs(typed[k], r.percentages[k], kFineTolerance)) {
                    r.percentages[k] = typed[k];
                    changed();
                }
                total += typed[k];
            }
            // By now the percentages are already in the record. Typing 60 and 30 therefore stores
            // both, reports less than a hundred and returns 0, so the user can go on from these
            // values.
            if (differs(total, 100.0f, kFineTolerance)) {
                msg().clear()
                    .text(txt::kTotalFlowAccounted)
                    .text(routes == 1 ? txt::kOutflowRouteWord : txt::kOutflowRoutesWord)
                    .brk()
                    .text(100.0f - total <= 0.0f ? txt::kMoreThanHundred : txt::kLessThanHundred)
                    .show(txt::kInputError);
                result = 0;
            }
        }
    }

    // 4. The rainfile.
    const std::string typedRainfile = trimmedText(d.getText(kRainfile));
    // Gives back the module's reference to its rainfile. The name is fetched before the release
    // because the error message needs it, and the record drops the number even when the release
    // reports an error.
    auto release = [&] {
        const FixedText old = net_.rg.RG_GetFileName(r.rainfile);
        if (net_.rg.RG_Release(r.rainfile) != 1) {
            msg().clear().text(txt::kRunoffRainfileRemoveError).str(old.trimmed()).show(txt::kProgrammingError);
        }
        r.rainfile = 0;
        changed();
    };
    // An emptied field detaches the rainfile and a different name detaches the old one; the same
    // name leaves the reference alone.
    if (r.rainfile >= 1) {
        if (typedRainfile.empty()) {
            release();
        } else if (COMPARE(typedRainfile, net_.rg.RG_GetFileName(r.rainfile).view(), 0) == 0) {
            release();
        }
    }
    // This must follow the release: after a new or emptied name r.rainfile is 0 here, while an
    // unchanged name arrives with its old number.
    if (readTypedRainfile(typedRainfile, r, r.rainfile) == RainfileRead::Failed) result = 0;

    // 5. M.A.P., evaporation and pan factors.
    if (const std::optional<float> map = typedReal(d, kMap, "M.A.P.")) {
        if (differs(*map, r.MAP, kAreaTolerance)) {
            if (fitsModuleFile("M.A.P.", *map, kMapField)) {
                r.MAP = *map;
                changed();
            } else {
                result = 0;
            }
        }
    } else {
        result = 0;
    }
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        // Month 1 is October, so m = 4 gives January. The twelve month names must stand one after
        // another in the catalogue, starting at kOctober.
        const std::string month = text(txt::kOctober + m - 1);
        const std::string evaporation = "evaporation of " + month;
        if (const std::optional<float> e = typedCellReal(d, kMonths, m, 1, evaporation)) {
            if (differs(*e, r.evaporation[k], kEvaporationTolerance)) {
                // The limits apply to changed values only: typing 1 over a stored 60 is refused as
                // below 2, while a stored 1 that nobody touched passes.
                if (fitsModuleFile(evaporation, *e, kEvaporationField, kEvaporationLimits)) {
                    r.evaporation[k] = *e;
                    changed();
                } else {
                    result = 0;
                }
            }
        } else {
            result = 0;
        }
        const std::string pan = "pan factor of " + month;
        if (const std::optional<float> p = typedCellReal(d, kMonths, m, 2, pan)) {
            if (differs(*p, r.panFactors[k], kFineTolerance)) {
                if (fitsModuleFile(pan, *p, kPanField)) {
                    r.panFactors[k] = *p;
                    changed();
                } else {
                    result = 0;
                }
            }
        } else {
            result = 0;
        }
    }

    // 6, 7. The year tables, from their working copies.
    for (bool paved : {false, true}) {
        // The tables are taken only if everything before them was accepted. A refusal in the first
        // one, the afforested area, also keeps the paved table from being looked at.
        if (result == 0) break;
        RunoffYearTable taken;
        if (!takeTable(r, paved, taken)) {
            result = 0;
            break;
        }
        RunoffYearTable& stored = paved ? r.paved : r.afforestation;
        // The stored table is replaced as a whole or not at all; differences within the tolerance
        // keep the old values and do not mark the record as changed.
        if (!sameTable(taken, stored, paved ? kPavedTolerance : kFineTolerance)) {
            stored = taken;
            changed();
        }
    }

    // 8. The calibration parameters.
    for (const Parameter& p : kParameters) {
        const std::optional<float> v = typedReal(d, Ctl(dlg::kRunoffCalibration, p.control), p.name);
        if (!v) {
            result = 0;
            // A bad parameter does not end the loop, so the others are still taken over.
            continue;
        }
        if (!differs(*v, r.*p.value, kParameterTolerance)) continue;
        // Parameters flagged notNegative get an explicit lower limit of 0; the others are held
        // only to what their file field can take.
        if (fitsModuleFile(p.name, *v, p.field, p.notNegative ? std::optional(kNotNegative) : std::nullopt)) {
            r.*p.value = *v;
            changed();
        } else {
            result = 0;
        }
    }
    return result;
}

// Code 0 blanks the pages, 1 shows the record and 2 takes the pages back; other codes go to the
// family's common editor. Returns 0 when the system is not ready, there is no editor dialog or the
// position names no record.
int Runoff::RU_Edit_GS(int position, int code) {
    if (code < 0 || code > 2) return ModuleFamily::Edit_GS(position, code);
    if (svc_.sg.flags().systemOk == 0) return 0;
    kit::Dialog* d = editor();
    if (d == nullptr) return 0;
    // Blanking comes before the position is checked because it needs no record.
    if (code == 0) {
        blankPages(*d);
        return 1;
    }
    RunoffRecord* r = position >= 1 && position <= GetCount() ? record(position) : nullptr;
    if (r == nullptr) return 0;
    if (code == 1) {
        showPages(*d, *r);
        return 1;
    }
    return takePages(*d, *r);
}

// ---------------------------------------------------------------- page events

void Runoff::editorFirstPass(kit::Dialog& d, int /*position*/, std::optional<char> page) {
    const int tab = dlg::module_editor::kRunoffTab;
    // No page letter, or an unknown one, opens the general page.
    switch (page.value_or('G')) {
    case 'C':
        d.selectPage(tab, dlg::kRunoffCalibration);
        d.setFocus(Ctl(dlg::kRunoffCalibration, rp::kPow));
        break;
    case 'O':
        d.selectPage(tab, dlg::kRunoffOutflow);
        break;
    default:
        d.selectPage(tab, dlg::kRunoffGeneral);
        d.setFocus(kName);
        break;
    }
}

// Puts the typed pair into the working copy: a year already there gets the new value, a new year
// is added in its place. Each refusal returns before the table is touched. The record's own table
// changes only when takePages runs.
void Runoff::addPair(kit::Dialog& d, RunoffRecord& r, bool paved) {
    const std::optional<int> year = typedInt(d, yearField(paved), "Year");
    if (!year) return;
    const std::optional<float> value = typedReal(d, valueField(paved), paved ? "Paved / Total Area" : "Area");
    if (!value) return;
    if (*year < kFirstYear || *year > kLastYear) {
        msg().clear().text(txt::kRunoffInvalidYear).number(*year).show(txt::kInputError);
        return;
    }
    // A paved value is a share between 0 and 1, an afforested value an area up to r.area. That is
    // the stored catchment area: with 10 stored and 12 typed but not yet applied, 11 is still
    // refused.
    if (paved) {
        if (*value < -0.0001f || *value > 1.0001f) {
            msg().clear().text(txt::kInvalidPavedValue).real(*value, 6, 3).show(txt::kInputError);
            return;
        }
    } else if (*value < -0.001f || *value > r.area + 0.001f) {
        msg().clear()
            .text(txt::kInvalidAfforestedArea)
            .real(*value, 7, 2)
            .str("km\xB2.")
            .brk()
            .text(txt::kRunoffCatchmentArea)
            .real(r.area, 7, 2)
            .str("km\xB2.")
            .show(txt::kInputError);
        return;
    }
    const std::string field = std::string(paved ? "paved proportion of " : "afforested area of ") + std::to_string(*year);
    if (!fitsModuleFile(field, *value, paved ? kPavedField : kAfforestedField)) return;

    RunoffYearTable& t = paved ? r.pavedEdit : r.afforestationEdit;
    t.count = std::clamp(t.count, 0, RunoffYearTable::kMaxPairs);
    // Looking for the year first keeps each year entered here unique, and lets a value be
    // corrected even when the table is full.
    const auto same = std::find(t.years.begin(), t.years.begin() + t.count, *year);
    if (same != t.years.begin() + t.count) {
        t.values[static_cast<std::size_t>(same - t.years.begin())] = *value;
    } else if (t.count >= RunoffYearTable::kMaxPairs) {
        msg().clear()
            .text(txt::kNoMorePairs)
            .number(RunoffYearTable::kMaxPairs)
            .glue()
            .str(".")
            .show(txt::kLimitExceeded);
        return;
    } else {
        t.years[static_cast<std::size_t>(t.count)] = *year;
        t.values[static_cast<std::size_t>(t.count)] = *value;
        ++t.count;
        // RU_Check reads the first and last pair as the ends of the table, so the order by year
        // must be restored after each addition.
        sortByYear(t);
    }
    showTable(d, paved, t);
    // The sort may have moved the pair, so its row is looked up again: 1985 added to 1980 and 1990
    // is stored third and ends in row 2.
    const auto at = std::find(t.years.begin(), t.years.begin() + t.count, *year);
    const int row = static_cast<int>(at - t.years.begin()) + 1;
    d.setCurrentCell(tableGrid(paved), 1, row);
    // The fields already hold this pair, so noting its row spares pairClicked from writing them
    // again.
    pairShown_[paved ? 1 : 0] = row;
}

void Runoff::deletePair(kit::Dialog& d, RunoffRecord& r, bool paved) {
    RunoffYearTable& t = paved ? r.pavedEdit : r.afforestationEdit;
    t.count = std::clamp(t.count, 0, RunoffYearTable::kMaxPairs);
    const int row = d.getCurrentCell(tableGrid(paved)).row;
    // Row 0, or the blank row of an empty table, names no pair to delete.
    if (row < 1 || row > t.count) return;
    // Rows count from 1 and the arrays from 0, so i = row is the pair after the deleted one.
    // Deleting row 2 of 3 copies index 2 into index 1.
    for (int i = row; i < t.count; ++i) {
        t.years[static_cast<std::size_t>(i - 1)] = t.years[static_cast<std::size_t>(i)];
        t.values[static_cast<std::size_t>(i - 1)] = t.values[static_cast<std::size_t>(i)];
    }
    --t.count;
    // Clears the slot left over at the end, so no old pair stays behind the count.
    t.years[static_cast<std::size_t>(t.count)] = 0;
    t.values[static_cast<std::size_t>(t.count)] = 0.0f;
    showTable(d, paved, t);
    // The cursor stays on the same row, which now holds the next pair; after deleting row 3 of 3
    // it moves to row 2, and after the only pair to 0.
    const int current = std::min(row, t.count);
    d.setCurrentCell(tableGrid(paved), current > 0 ? 1 : 0, current);
    pairClicked(d, r, paved);
}

// The pair of the current row goes into the year and value fields when the
// current row changed.
void Runoff::pairClicked(kit::Dialog& d, RunoffRecord& r, bool paved) {
    const RunoffYearTable& t = paved ? r.pavedEdit : r.afforestationEdit;
    const Ctl grid = tableGrid(paved);
    const kit::Cell cell = d.getCurrentCell(grid);
    // Keeps the cursor in the year column, whichever column was clicked.
    if (cell.row >= 1 && cell.column != 1) d.setCurrentCell(grid, 1, cell.row);
    int& shown = pairShown_[paved ? 1 : 0];
    // A further event for the same row must not refill the fields, or it would overwrite what the
    // user is typing there.
    if (cell.row == shown) return;
    shown = cell.row;
    // The blank row of an empty table can be clicked too, but has no pair to load.
    if (cell.row < 1 || cell.row > std::clamp(t.count, 0, RunoffYearTable::kMaxPairs)) return;
    putInt(d, yearField(paved), t.years[static_cast<std::size_t>(cell.row - 1)]);
    putReal(d, valueField(paved), t.values[static_cast<std::size_t>(cell.row - 1)], fieldDecimals(paved));
}

void Runoff::editorEvent(kit::Dialog& d, const kit::Event& e, int position) {
    // The file chooser is served before the record is looked up, since it only fills the text
    // field; the rainfile itself is attached in takePages.
    if (e.type == kit::EventType::PushButton && e.value2 == dlg::kRunoffClimate && e.value1 == rp::kBrowse) {
        const std::string old = d.getText(kRainfile);
        const std::string folder = svc_.sg.SG_GetInDir().trimmed();
        std::string name = folder;
        svc_.kit.selectOpenFile(text(txt::kRunoffRainfileFilter), name, text(txt::kRunoffRainfileOpenTitle));
        // The name starts out as the input folder. If it is still the folder afterwards, no file
        // was chosen and the earlier text is put back.
        d.setText(kRainfile, trimmedText(name) == folder ? old : name);
        return;
    }
    RunoffRecord* r = position >= 1 && position <= GetCount() ? record(position) : nullptr;
    if (r == nullptr) return;
    // The page that sent the event decides which table is meant; events from pages other than the
    // two table pages end here.
    const bool paved = e.value2 == dlg::kRunoffPaved;
    if (!paved && e.value2 != dlg::kRunoffAfforestation) return;
    if (e.type == kit::EventType::PushButton) {
        if (e.value1 == rp::kAdd) addPair(d, *r, paved);
        if (e.value1 == rp::kDelete) deletePair(d, *r, paved);
    } else if (e.type == kit::EventType::FieldChanged && e.value1 == tableGrid(paved).id) {
        pairClicked(d, *r, paved);
    }
}

}  // namespace qavo
