// The storages of the reservoirs after a run: the queries of the graphs and
// the plot dialog, the reservoir lines of the Summary File, the Supply
// Failure Summary, and the reservoir storages file with its dialog.

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "network/monthly_table.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "resources/ids/reservoir_dialogs.h"
#include "services/fortran.h"
#include "services/message.h"
#include "services/output_file.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr std::string_view kStoragesLabel = "The Reservoir Storages File:";

// Kinds of route values (RT_GetValue).
constexpr int kSupplied = 1;
constexpr int kDemand = 2;

// Below this a query's result is no value.
constexpr float kNoValueBelow = -999.0f;
// The first curve point of a built dam has a capacity above this.
constexpr float kBuilt = 1.0E-5f;
// A storage below this is negative.

// A line break within a line of the Simulation Error Report.
constexpr std::string_view kReportBreak = "\r\n";

}  // namespace

// ---------------------------------------------------------------- queries

void Reservoir::queryError(int functionId, int errorId, int module, int period, bool exists) {
    msg()
        .clear()
        .text(functionId)
        .brk()
        .text(errorId)
        .number(module)
        .text(txt::kReservoirForPeriod)
        .number(period)
        .str(".")
        .brk()
        .text(exists ? txt::kReservoirOutsideRange : txt::kReservoirNotFound)
        .show(txt::kProgrammingError);
}

// Periods count from 1 and the storages from 0, so period 1 reads element 0 and period kMaxPeriods
// the last one read. Module -1 is refused before the lookup. A miss leaves kNoValue, which is
// reported below because it lies under the threshold, and the caller still gets that value back.
float Reservoir::RV_GetValue(int module, int period) {
    float value = kNoValue;
    const ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r != nullptr && period >= 1 && period <= kMaxPeriods) value = r->storages[static_cast<std::size_t>(period - 1)];
    if (value < kNoValueBelow) queryError(txt::kReservoirGetValue, txt::kReadingValue, module, period, r != nullptr);
    return value;
}

// The draft is the sum over the outflow routes for one month. It becomes 0 only once module and
// period have passed, so a reservoir without outflow routes has a draft of 0, while an unknown
// module or period keeps kNoValue.
float Reservoir::RV_GetDraft(int module, int period) {
    float draft = kNoValue;
    const ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r != nullptr && period >= 1 && period <= kMaxPeriods) {
        Routes& rt = net_.rt;
        draft = 0.0f;
        for (int route : outflowRoutes(*r)) {
            // The spillage route enters the sum with its demand value, each other outflow route
            // with what was supplied.
            draft += rt.RT_GetValue(route, period, route == r->spillRoute ? kDemand : kSupplied);
        }
    }
    if (draft < kNoValueBelow) queryError(txt::kGetDraft, txt::kDeterminingDraft, module, period, r != nullptr);
    return draft;
}

// The capacity follows the curve, so it is asked for each simulated year and the largest is kept.
// A curve of 100 from 1980 on gives 100 for a run of 1970 to 1985, although the dam has no
// capacity at the start. An unknown module returns 0 after a message.
float Reservoir::RV_GetMaxCap(int module) {
    const ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r == nullptr) {
        msg()
            .clear()
            .text(txt::kMaxCapError)
            .brk()
            .text(txt::kTheReservoir)
            .number(module)
            .text(txt::kReservoirDoesNotExist)
            .show(txt::kProgrammingError);
        return 0.0f;
    }
    float largest = 0.0f;
    for (int year = svc_.sg.SG_GetStartYear(); year <= svc_.sg.SG_GetEndYear(); ++year) {
        largest = std::max(largest, capacityAt(*r, year));
    }
    return largest;
}

int Reservoir::RV_GetYearBuilt(int module) {
    const ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r == nullptr) {
        msg()
            .clear()
            .text(txt::kYearBuiltError)
            .brk()
            .text(txt::kTheReservoir)
            .number(module)
            .text(txt::kReservoirDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    // The count is bounded by the array size because it is used as an index limit.
    const int n = std::clamp(r->curveCount, 0, ReservoirRecord::kMaxPoints);
    for (int i = 0; i < n; ++i) {
        // The first point with a real capacity gives the year, so the points must stand in year
        // order. With 0 in 1960, 0 in 1979 and 100 in 1980 the answer is 1980. A curve without
        // such a point gives 0 and no message.
        if (r->capacity[static_cast<std::size_t>(i)].value > kBuilt) return r->capacity[static_cast<std::size_t>(i)].year;
    }
    return 0;
}

// ---------------------------------------------------------------- the Summary File

int Reservoir::RV_WriteSE(int unitNumber, int module, int period) {
    // Only a unit number below 1 returns 0. An unknown module, a bad period or a unit without a
    // file also writes nothing, but returns 1.
    if (unitNumber < 1) return 0;
    // The period is the last of the twelve months on the line, so anything below 12 would reach
    // back before month 1.
    if (RV_Exists(module) == 0 || period < 12 || period > kMaxPeriods) return 1;
    UnitFile* file = svc_.units.file(unitNumber);
    if (file == nullptr) return 1;
    static const fortran::Format reservoirLine("(1X,'RV',I4,1X,'Q',12F7.2)");
    std::array<float, 12> values{};
    // For period 24 the months run from 13 (k = 0) to 24 (k = 11).
    for (int k = 0; k < 12; ++k) values[static_cast<std::size_t>(k)] = RV_GetValue(module, period - 11 + k);
    file->writeLine(reservoirLine(module, values));
    return 1;
}

// ---------------------------------------------------------------- the Supply Failure Summary

int Reservoir::RV_WriteSErr() {
    Messages& es = svc_.es;
    // The report must have been opened by the caller; this method neither opens nor closes it.
    if (svc_.sg.flags().errorReportOpen != 1) {
        msg().clear().text(txt::kReservoirErrorFileNotOpen).show(txt::kProgrammingError);
        return 0;
    }
    ErrorReport& er = svc_.er;
    // Writes one line for a kind of failure and skips a count of zero, so a reservoir shows only
    // the kinds that occurred. The text is built in the shared messages first and ES_WriteEF,
    // which takes no text of its own, follows each time.
    const auto line = [&](int count, int textId) {
        if (count <= 0) return;
        Message(es).clear().text(txt::kReservoirAtLeast).number(count).text(textId);
        er.ES_WriteEF();
    };
    for (int p = 1; p <= allocated(); ++p) {
        const ReservoirRecord& r = *record(p);
        const auto& f = r.failures;
        // A reservoir whose counters are all zero gets no heading either, so no heading stands
        // without a line under it.
        if (std::all_of(f.begin(), f.end(), [](std::uint8_t c) { return c == 0; })) continue;
        Message(es)
            .clear()
            .value(kReportBreak)
            .glue()
            .text(txt::kReservoirFailuresModule)
            .value(r.name.view())
            .glue()
            .value(kReportBreak)
            .glue()
            .text(txt::kModuleNumberLabel)
            .number(r.number);
        er.ES_WriteEF();
        line(f[ReservoirRecord::kMinorDefined], txt::kMinorDefined);
        line(f[ReservoirRecord::kMajorDefined], txt::kMajorDefined);
        line(f[ReservoirRecord::kMinorCalculated], txt::kReservoirMinorCalculated);
        line(f[ReservoirRecord::kMajorCalculated], txt::kReservoirMajorCalculated);
    }
    // The shared message text would otherwise still hold the last report line.
    es.ES_Clear();
    return 1;
}

// ---------------------------------------------------------------- the storages file

int Reservoir::RV_WriteStor(int module, std::string_view fileName) {
    const ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r == nullptr) return 0;
    // Trailing blanks are cut, so a name of blanks only counts as no name.
    std::string name(fileName.substr(0, TRIMLEN(fileName)));
    if (name.empty()) {
        msg().clear().text(txt::kReservoirNoFile).show(txt::kProgrammingError);
        return 0;
    }
    // The table goes into a file that takes the old one's place only when
    // all of it was written: a failed write leaves the old file whole.
    OutputFile out(svc_, unit::kReservoirStorages, OutputOpen::Regenerable);
    if (!out.open(name, &svc_.sg.flags().overwriteAll, kStoragesLabel)) return 0;
    // The table writer hands back how many storages were negative. They do not stop the file; the
    // user is warned about them further down.
    const int negatives =
        writeMonthlyTable(*out.file(), svc_.sg.SG_GetStartYear(), svc_.sg.SG_GetEndYear(), r->storages);
    if (!out.close()) {
        out.tellFailure();
        return 0;
    }

    // The warning waits until the file has been closed successfully, so it is never shown for a
    // file that failed. The result is 0 on this path as on the failing ones, so it tells a caller
    // nothing about success.
    if (negatives > 0) msg().clear().number(negatives).text(txt::kReservoirNegatives).show(txt::kUrgentWarning);
    return 0;
}

// ---------------------------------------------------------------- the Save Reservoir Storages dialog

int Reservoir::RV_SaveStorages() {
    std::vector<std::string> entries;
    try {
        entries.reserve(static_cast<std::size_t>(GetCount()));
        // Entry k of the menu goes to index k - 1; the dialog's selections count from 1 as well,
        // with 0 for no choice.
        for (int k = 1; k <= GetCount(); ++k) entries.push_back(GetMenuString(k).trimmed());
    } catch (const std::bad_alloc&) {
        svc_.es.ES_OutOfMem(text(txt::kReservoirMenuArray), 1);
        // Besides the message, running out of memory clears the flag that the system is in order.
        svc_.sg.flags().systemOk = 0;
        return 0;
    }

    // The module number at the front of an entry (0 for none).
    const auto numberOf = [&](int selected) {
        if (selected < 1 || selected > static_cast<int>(entries.size())) return 0;
        const std::string& entry = entries[static_cast<std::size_t>(selected - 1)];
        // Without a blank, find returns the largest size_t, and the limit of 8 keeps the front
        // short. "12 Main Dam" gives "12", which converts to 12; a front that is no number gives
        // 0.
        const std::string front = entry.substr(0, std::min<std::size_t>(entry.find(' '), 8));
        int number = 0;
        int ok = 0;
        ATON(front, number, ok);
        return ok == 1 ? number : 0;
    };
    const auto defaultName = [&](int module) {
        FixedText name(100);
        // The file name is made first and the output folder is then put to it in the same text.
        svc_.files.MakeMFN(name, svc_.sg.SG_GetNetName().view(), ModuleCode::RV, module, ".ANS");
        svc_.files.MakePath(name, svc_.sg.SG_GetOutDir().view());
        return name.trimmed();
    };

    // The loop learns of a newly chosen reservoir only through FieldChanged events, so they must
    // be on.
    svc_.kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = svc_.kit.loadDialog(dlg::kSaveStorages);
    if (!dialog) {
        svc_.es.ES_TakeKitError("Function RV_SaveStorages:");
        return 0;
    }
    dialog->setOptions(dlg::storages::kReservoir, entries);
    dialog->setSelection(dlg::storages::kReservoir, 0);
    dialog->setText(dlg::storages::kFile, "");
    dialog->show(kit::DialogMode::Modeless);

    int selected = 0;
    int named = 0;  // the selection whose default name the file field shows
    bool done = false;
    while (!done) {
        // A name the user typed stays until another reservoir is chosen.
        if (selected != named) {
            const int module = numberOf(selected);
            dialog->setText(dlg::storages::kFile, module > 0 ? defaultName(module) : std::string());
            named = selected;
        }
        const kit::Event e = svc_.kit.waitEvent();
        // The dialog is modeless, so events of other dialogs can arrive here; they are passed
        // over.
        if (e.dialog != dlg::kSaveStorages) continue;
        if (e.type == kit::EventType::PushButton) {
            if (e.value1 == dlg::storages::kCancel) {
                done = true;
            } else if (e.value1 == dlg::storages::kOk) {
                const int module = numberOf(selected);
                // OK without a chosen reservoir closes the dialog just as Cancel does.
                if (module < 1) {
                    done = true;
                    continue;
                }
                const std::string name = dialog->getText(dlg::storages::kFile);
                if (TRIMLEN(name) == 0) {
                    msg().clear().text(txt::kSupplyName).show(txt::kInputError);
                    continue;
                }
                // The dialog stays open for another reservoir. Clearing the selection makes it
                // differ from the named one, so the next pass of the loop empties the file field.
                RV_WriteStor(module, name);
                dialog->setSelection(dlg::storages::kReservoir, 0);
                selected = 0;
            }
        } else if (e.type == kit::EventType::FieldChanged && e.value1 == dlg::storages::kReservoir) {
            selected = dialog->getSelection(dlg::storages::kReservoir);
        }
    }
    // The dialog is destroyed before the kit's error is taken, so an error from closing it is
    // included.
    dialog.reset();
    svc_.es.ES_TakeKitError("Function RV_SaveStorages:");
    return 0;
}

}  // namespace qavo
