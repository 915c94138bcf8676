// The irrigation module editor (dialog 160): what its four pages show, what
// Apply, Check and OK take into the record (RR_Edit_GS), and the events of
// its pages: the rainfile chooser and the year/area table of the irrigated
// area, whose Add and Delete act on the record at once.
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

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "resources/ids/irrigation_dialogs.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace ip = dlg::irrigation_page;
using editor::fixed;
using editor::putCell;
using editor::putCellInt;
using editor::putCellReal;
using editor::putInt;
using editor::putReal;
using editor::putRows;
using editor::putState;
using editor::putText;
using editor::differs;
using editor::kNotNegative;
using namespace editor::climate;
using kit::Ctl;
using kit::FieldState;

// Each control is addressed by the dialog of its page together with its id on that page;
// editorEvent compares the same two values.
constexpr Ctl kName(dlg::kIrrigationGeneral, ip::kName);
constexpr Ctl kFile(dlg::kIrrigationGeneral, ip::kFile);
constexpr Ctl kAbstraction(dlg::kIrrigationGeneral, ip::kAbstraction);
constexpr Ctl kReturn(dlg::kIrrigationGeneral, ip::kReturn);
constexpr Ctl kPercentage(dlg::kIrrigationGeneral, ip::kPercentage);
constexpr Ctl kRainfile(dlg::kIrrigationClimate, ip::kRainfile);
constexpr Ctl kMap(dlg::kIrrigationClimate, ip::kMap);
constexpr Ctl kMonths(dlg::kIrrigationClimate, ip::kMonths);
constexpr Ctl kYear(dlg::kIrrigationArea, ip::kYear);
constexpr Ctl kArea(dlg::kIrrigationArea, ip::kArea);
constexpr Ctl kTable(dlg::kIrrigationArea, ip::kTable);
constexpr Ctl kAllocation(dlg::kIrrigationCrops, ip::kAllocation);
constexpr Ctl kCrops(dlg::kIrrigationCrops, ip::kCrops);

// Both years are themselves accepted by addPair.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;
// Shown in the year field when no pair is selected; it is never stored unless the user adds it.
constexpr int kBlankYear = 1900;

// Tolerances of the values taken back, and the decimals they are shown with.
constexpr float kPercentTolerance = 0.0001f;
// Rounding to the decimals below must stay under the tolerance of the same value. The allocation
// is shown with 2 decimals, so it is off by at most about 0.005, less than its tolerance of 0.01.
// Fewer decimals or a tighter tolerance would make an untouched page look changed.
constexpr float kMapTolerance = 0.01f;
constexpr float kAllocationTolerance = 0.01f;
constexpr float kCropTolerance = 0.0001f;  // P-Index, effective rainfall factors
constexpr int kPercentDecimals = 4;
constexpr int kAllocationDecimals = 2;
constexpr int kCropDecimals = 4;
constexpr int kAreaDecimals = 2;

// The fields of the module file (RR_Write) that the editor's numbers go to.
constexpr editor::FileField kPercentField = fixed(7, 2);
constexpr editor::FileField kAllocationField = fixed(8, 3);
constexpr editor::FileField kPIndexField = fixed(7, 2);
constexpr editor::FileField kEffRainField = fixed(7, 4);
constexpr editor::FileField kAreaField = fixed(7, 2);
// The reader takes a return flow percentage of 0 to 100 only.
constexpr editor::ValueRange kPercentLimits{0.0, 100.0};

}  // namespace

// ---------------------------------------------------------------- showing

void Irrigation::showPairs(kit::Dialog& d, const IrrigationRecord& r) {
    // The count is clamped wherever the pairs are walked, so a count outside 0 to kMaxPairs cannot
    // index past the array.
    const int n = std::clamp(r.pairCount, 0, IrrigationRecord::kMaxPairs);
    // The table keeps at least one row; without pairs that row is filled with an empty year and an
    // area of 0.
    putRows(d, kTable, std::max(n, 1));
    // Cells cannot be typed in. Pairs change only through the year and area fields with Add, or
    // through Delete.
    d.setColumnState(kTable, 1, FieldState::ReadOnly);
    d.setColumnState(kTable, 2, FieldState::ReadOnly);
    if (n == 0) {
        putCell(d, kTable, 1, 1, "");
        putCellReal(d, kTable, 2, 1, 0.0f, 0, kAreaDecimals);
    }
    for (int i = 0; i < n; ++i) {
        const YearValue& pair = r.pairs[static_cast<std::size_t>(i)];
        putCellInt(d, kTable, 1, i + 1, pair.year);
        putCellReal(d, kTable, 2, i + 1, pair.value, 0, kAreaDecimals);
    }
    // Row and column 0 stand for no current cell, used when pairSelected_ is 0.
    d.setCurrentCell(kTable, pairSelected_ > 0 ? 1 : 0, pairSelected_);
}

// Fills the year and area fields from the pair that pairSelected_ names. It counts from 1 like the
// table rows, so row 1 is pairs[0]; 0 or a row past the last pair gives the blank values.
void Irrigation::showPair(kit::Dialog& d, const IrrigationRecord& r) {
    const bool any = pairSelected_ >= 1 && pairSelected_ <= std::clamp(r.pairCount, 0, IrrigationRecord::kMaxPairs);
    const YearValue pair = any ? r.pairs[static_cast<std::size_t>(pairSelected_ - 1)] : YearValue{kBlankYear, 0.0f};
    putInt(d, kYear, pair.year);
    putReal(d, kArea, pair.value, kAreaDecimals);
}

// Fills the pages when there is no record to show. It sets the same controls as showPages, so a
// control added there needs a value here too, or it would keep what it showed before.
void Irrigation::blankPages(kit::Dialog& d) {
    putText(d, kName, "");
    putText(d, kFile, "");
    putState(d, kFile, FieldState::ReadOnly);
    putInt(d, kAbstraction, 0);
    putInt(d, kReturn, 0);
    putState(d, kAbstraction, FieldState::ReadOnly);
    putState(d, kReturn, FieldState::ReadOnly);
    putReal(d, kPercentage, 0.0f, kPercentDecimals);

    putText(d, kRainfile, "");
    putReal(d, kMap, 0.0f, kMapDecimals);
    for (int m = 1; m <= 12; ++m) {
        putCellReal(d, kMonths, m, 1, 0.0f, 0, kEvaporationDecimals);
        // A pan factor of 1 is neutral, as evaporation is multiplied by it.
        putCellReal(d, kMonths, m, 2, 1.0f, 0, kPanDecimals);
    }

    // Set before the two calls below, which both read the selection.
    pairSelected_ = 0;
    const IrrigationRecord none;
    showPair(d, none);
    showPairs(d, none);

    putReal(d, kAllocation, 0.0f, kAllocationDecimals);
    for (int m = 1; m <= 12; ++m) {
        putCellReal(d, kCrops, m, 1, 0.0f, 0, kCropDecimals);
        putCellReal(d, kCrops, m, 2, 0.0f, 0, kCropDecimals);
    }
}

void Irrigation::showPages(kit::Dialog& d, const IrrigationRecord& r) {
    putText(d, kName, r.name.trimmed());
    // The file name is built from the net name, the family code and the module number, so it is
    // shown but cannot be edited.
    FixedText file(20);
    svc_.files.MakeMFN(file, svc_.sg.SG_GetNetName().trimmed(), ModuleCode::RR, r.number, ".DAT");
    putText(d, kFile, file.trimmed());
    putState(d, kFile, FieldState::ReadOnly);
    putInt(d, kAbstraction, r.abstractionRoute);
    putInt(d, kReturn, r.returnRoute);
    putState(d, kAbstraction, FieldState::ReadOnly);
    putState(d, kReturn, FieldState::ReadOnly);
    putReal(d, kPercentage, r.returnPercent, kPercentDecimals);

    // A rainfile number below 1 means none, and the field is then left empty.
    putText(d, kRainfile, r.rainfile >= 1 ? net_.rg.RG_GetFileName(r.rainfile).trimmed() : std::string());
    putReal(d, kMap, r.MAP, kMapDecimals);
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        putCellReal(d, kMonths, m, 1, r.evaporation[k], 0, kEvaporationDecimals);
        putCellReal(d, kMonths, m, 2, r.panFactors[k], 0, kPanDecimals);
    }

    // The first pair is selected if there is one. This must come before showPair and showPairs,
    // which take the selection from pairSelected_.
    pairSelected_ = r.pairCount >= 1 ? 1 : 0;
    showPair(d, r);
    showPairs(d, r);

    putReal(d, kAllocation, r.maxAllocation, kAllocationDecimals);
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        putCellReal(d, kCrops, m, 1, r.pIndex[k], 0, kCropDecimals);
        putCellReal(d, kCrops, m, 2, r.effRainFactors[k], 0, kCropDecimals);
    }
}

// ---------------------------------------------------------------- taking over

int Irrigation::takePages(kit::Dialog& d, IrrigationRecord& r) {
    // The numbers first, each checked; nothing is stored after a refusal.
    const auto typed = [&](Ctl c, std::string_view field, float stored, float tolerance, editor::FileField file,
                           std::optional<editor::ValueRange> limits = std::nullopt) -> std::optional<float> {
        // An empty result means that the field held no usable number; every caller then leaves
        // takePages with 0 before the record is touched.
        const std::optional<float> v = typedReal(d, c, field);
        // Only a value that differs from the stored one is tested against the file field and the
        // limits. A stored percentage of 120 that nobody edits therefore does not block the page,
        // while typing 130 is refused.
        if (v && differs(*v, stored, tolerance) && !fitsModuleFile(field, *v, file, limits)) return std::nullopt;
        return v;
    };
    // The same rule for a table cell, but without limits beyond what the file field can hold.
    const auto typedCell = [&](Ctl grid, int column, int row, const std::string& field, float stored,
                               float tolerance, editor::FileField file) -> std::optional<float> {
        const std::optional<float> v = typedCellReal(d, grid, column, row, field);
        if (v && differs(*v, stored, tolerance) && !fitsModuleFile(field, *v, file)) return std::nullopt;
        return v;
    };

    const std::optional<float> percent =
        typed(kPercentage, "return flow percentage", r.returnPercent, kPercentTolerance, kPercentField, kPercentLimits);
    if (!percent) return 0;
    const std::optional<float> map = typed(kMap, "M.A.P.", r.MAP, kMapTolerance, kMapField);
    if (!map) return 0;
    const std::optional<float> allocation = typed(kAllocation, "maximum annual allocation", r.maxAllocation,
                                                  kAllocationTolerance, kAllocationField, kNotNegative);
    if (!allocation) return 0;
    // The cells are gathered in local arrays because a refusal can come as late as the last month;
    // writing straight to the record would leave it half changed.
    std::array<float, 12> evaporation{}, pan{}, pIndex{}, effRain{};
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        // Month 1 is October, the start of the hydrological year. The texts of the twelve months
        // must have consecutive ids from kOctober on.
        const std::string month = text(txt::kOctober + m - 1);
        const std::optional<float> e = typedCell(kMonths, m, 1, "evaporation of " + month, r.evaporation[k],
                                                 kEvaporationTolerance, kEvaporationField);
        if (!e) return 0;
        const std::optional<float> p =
            typedCell(kMonths, m, 2, "pan factor of " + month, r.panFactors[k], kPanTolerance, kPanField);
        if (!p) return 0;
        const std::optional<float> x =
            typedCell(kCrops, m, 1, "P-Index of " + month, r.pIndex[k], kCropTolerance, kPIndexField);
        if (!x) return 0;
        const std::optional<float> f = typedCell(kCrops, m, 2, "effective rainfall factor of " + month,
                                                 r.effRainFactors[k], kCropTolerance, kEffRainField);
        if (!f) return 0;
        evaporation[k] = *e;
        pan[k] = *p;
        pIndex[k] = *x;
        effRain[k] = *f;
    }

    // From here on values are stored. A 0 returned above means that none of the page values were
    // taken; a 0 returned at the end means that the rainfile failed while the other values were
    // still taken.
    int result = 1;
    const auto changed = [&] { r.changed = 1; };
    const auto take = [&](float& stored, float value, float tolerance) {
        // A value within the tolerance leaves the stored one alone, so the rounding of the display
        // never creeps into the record. The returned flag tells the M.A.P. step below whether to
        // offer the check M.A.P.; there take stands first in the condition, as otherwise a freshly
        // read rainfile would keep the new M.A.P. from being stored.
        if (differs(value, stored, tolerance)) {
            stored = value;
            changed();
            return true;
        }
        return false;
    };

    const std::string name = d.getText(kName);
    // A result of 0 is handled as names that differ, the reverse of strcmp.
    if (COMPARE(name, r.name.view(), 1) == 0) {
        r.name.assign(name);
        changed();
    }
    take(r.returnPercent, *percent, kPercentTolerance);

    // The rainfile.
    const RainfileRead read = takeRainfileField(d, kRainfile, r, r.rainfile, txt::kIrrigationRainfileRemoveError);
    // A failed rainfile does not stop the rest; it only turns the final answer to 0.
    if (read == RainfileRead::Failed) result = 0;

    // M.A.P., and the check M.A.P. of the rainfile with it.
    if (take(r.MAP, *map, kMapTolerance) || read == RainfileRead::Read) offerCheckMap(r.rainfile, r.MAP);

    take(r.maxAllocation, *allocation, kAllocationTolerance);
    // The potential evaporation is not renewed here. RR_Reset works it out from evaporation and
    // pan factors, so edited values reach the demands only after the next reset.
    for (std::size_t k = 0; k < 12; ++k) {
        take(r.evaporation[k], evaporation[k], kEvaporationTolerance);
        take(r.panFactors[k], pan[k], kPanTolerance);
        take(r.pIndex[k], pIndex[k], kCropTolerance);
        take(r.effRainFactors[k], effRain[k], kCropTolerance);
    }
    return result;
}

// Only the three page functions are specific to irrigation; editPages receives them as member
// pointers and is given the position and code unchanged.
int Irrigation::RR_Edit_GS(int position, int code) {
    return editPages(position, code, "Function RR_Edit_GS:", &Irrigation::blankPages, &Irrigation::showPages,
                     &Irrigation::takePages);
}

// ---------------------------------------------------------------- page events

void Irrigation::addPair(kit::Dialog& d, IrrigationRecord& r) {
    // Year and area are both checked before the table is touched, so a refused entry leaves the
    // pairs as they were.
    const std::optional<int> year = typedInt(d, kYear, "year");
    if (!year) return;
    if (*year < kFirstYear || *year > kLastYear) {
        msg().clear().text(txt::kIrrigationInvalidYear).number(*year).show(txt::kInputError);
        return;
    }
    const std::optional<float> area = typedReal(d, kArea, "irrigated area");
    // Unlike in takePages, the area is tested against the file field every time, even when it
    // equals the stored one.
    if (!area || !fitsModuleFile("irrigated area of " + std::to_string(*year), *area, kAreaField)) return;

    const int n = std::clamp(r.pairCount, 0, IrrigationRecord::kMaxPairs);
    // A year occurs once: adding 1990 again replaces its area instead of making a second pair.
    // This search comes before the test for a full table, so an existing year can still be altered
    // when no pair is free.
    for (int i = 0; i < n; ++i) {
        YearValue& pair = r.pairs[static_cast<std::size_t>(i)];
        if (pair.year == *year) {
            // Compared before the assignment, which overwrites the old area; the comparison is
            // exact, without a tolerance.
            if (pair.value != *area) r.changed = 1;
            pair.value = *area;
            showPairs(d, r);
            return;
        }
    }
    if (n >= IrrigationRecord::kMaxPairs) {
        msg()
            .clear()
            .text(txt::kIrrigationNoMorePairs)
            .number(IrrigationRecord::kMaxPairs)
            .glue()
            .str(".")
            .show(txt::kIrrigationLimitExceeded);
        return;
    }
    // The new pair goes into the first free place, which exists because a full table has returned
    // above, and the sort then moves it to its position. RR_Check relies on that order when it
    // reads the last pair as the end of the curve.
    r.pairs[static_cast<std::size_t>(n)] = YearValue{*year, *area};
    r.pairCount = n + 1;
    SortYears(r.pairs, r.pairCount, 1);
    r.changed = 1;
    // The sort may have moved pairs to other rows, so an earlier selection could now name a
    // different pair; it goes back to the first row.
    pairSelected_ = 1;
    showPairs(d, r);
}

void Irrigation::deletePair(kit::Dialog& d, IrrigationRecord& r) {
    const int n = std::clamp(r.pairCount, 0, IrrigationRecord::kMaxPairs);
    // Without a selected pair Delete does nothing, and the changed mark stays as it was.
    if (pairSelected_ < 1 || pairSelected_ > n) return;
    // Closes the gap by moving later pairs one place down. With 4 pairs and row 2 selected,
    // pairs[2] goes to pairs[1] and pairs[3] to pairs[2]; the last place is then cleared.
    for (int i = pairSelected_; i < n; ++i) {
        r.pairs[static_cast<std::size_t>(i - 1)] = r.pairs[static_cast<std::size_t>(i)];
    }
    r.pairs[static_cast<std::size_t>(n - 1)] = YearValue{};
    r.pairCount = n - 1;
    r.changed = 1;
    // The selection stays on its row, which now holds the following pair. Deleting the last row
    // moves it up by one, and deleting the only pair gives 0, which makes showPair blank the
    // fields.
    pairSelected_ = std::min(pairSelected_, r.pairCount);
    showPairs(d, r);
    showPair(d, r);
}

// Browse is handled before the record is looked up, because it needs only the dialog. The other
// events belong to the area page and need a record.
void Irrigation::editorEvent(kit::Dialog& d, const kit::Event& e, int position) {
    if (e.type == kit::EventType::PushButton && e.value2 == dlg::kIrrigationClimate && e.value1 == ip::kBrowse) {
        // The chooser starts with the input folder as its name. If it returns with just that
        // folder, no file was picked and the field is left alone.
        const std::string folder = svc_.sg.SG_GetInDir().trimmed();
        std::string name = folder;
        if (svc_.kit.selectOpenFile(text(txt::kIrrigationRainfileFilter), name,
                                    text(txt::kIrrigationRainfileOpenTitle)) &&
            trimmedText(name) != folder) {
            // Only the text of the field changes here; the rainfile itself is dealt with when
            // takePages takes the field over.
            d.setText(kRainfile, name);
        }
        return;
    }
    // A position outside the modules gives no record, and the event is then ignored.
    IrrigationRecord* r = position >= 1 && position <= GetCount() ? record(position) : nullptr;
    if (r == nullptr || e.value2 != dlg::kIrrigationArea) return;
    if (e.type == kit::EventType::PushButton && e.value1 == ip::kAdd) {
        addPair(d, *r);
    } else if (e.type == kit::EventType::PushButton && e.value1 == ip::kDelete) {
        deletePair(d, *r);
    } else if (e.type == kit::EventType::FieldChanged && e.value1 == ip::kTable && e.y >= 1 &&
               e.y <= std::clamp(r->pairCount, 0, IrrigationRecord::kMaxPairs)) {
        // A click on a pair selects it for changing.
        pairSelected_ = e.y;
        // Reached only for rows that hold a pair, so a click on the blank row of an empty table
        // selects nothing.
        showPair(d, *r);
    }
}

}  // namespace qavo
