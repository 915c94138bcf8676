// The runoff module check: whether a module may take part in a run.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "catalogue/ids.h"
#include "runoff/runoff.h"
#include "services/services.h"

namespace qavo {

namespace {

// Decides whether a runoff module may be simulated, and leaves the verdict in the record's valid
// field as well as in the return value. RU_Check finds the record by number and then tests routes,
// percentages, rainfall, evaporation, the year tables and the soil capacity. The fail lambda shows
// one message per problem and clears the local valid flag. Apart from the first test and the one
// on ST, a test starts only while that flag still stands, so an early failure hides later ones.
constexpr std::string_view kZeroCapacity = "The value for Soil Moisture Capacity (ST) can not be 0.00.";

// The message ids in which the two year tables differ, so that checkTable can serve both.
struct TableTexts {
    int needsTwo;
    int startsAfter;
    int stopsBefore;
};
constexpr TableTexts kPavedTexts{txt::kPavedTwo, txt::kPavedStarts, txt::kPavedStops};
constexpr TableTexts kAfforestedTexts{txt::kAfforestedTwo, txt::kAfforestedStarts, txt::kAfforestedStops};

}  // namespace

int Runoff::RU_Check(int module, std::optional<std::string_view> report) {
    const FamilyTraits& t = traits();

    // A number that names no module: the heading names none either.
    const auto noModule = [&](bool outOfRange) {
        Msg m = msg();
        m.clear()
            .text(t.outOfRangeLabel)
            .text(t.unnamed)
            .brk()
            .text(txt::kModuleNumberLabel)
            .number(module)
            .brk()
            .brk();
        m.text(txt::kRunoffInvalidNumber).number(module).brk();
        if (!outOfRange) m.text(txt::kRunoffNoSuchModule);
        m.show(txt::kRunoffCheckTitle);
        return 0;
    };
    if (module < 1 || module > 9999) return noModule(true);
    const int position = Find(module);
    if (position < 1) return noModule(false);
    RunoffRecord& r = *record(position);

    bool valid = true;
    const auto fail = [&](const std::function<void(Msg&)>& body) {
        Msg m = msg();
        m.heading(position);
        body(m);
        m.show(txt::kRunoffCheckTitle);
        valid = false;
    };

    if (r.routeCount < 1) fail([](Msg& m) { m.text(txt::kRunoffNoOutflow); });

    if (valid) {
        float sum = 0.0f;
        for (int k = 0; k < r.routeCount && k < RunoffRecord::kMaxRoutes; ++k) {
            sum += r.percentages[static_cast<std::size_t>(k)];
        }
        // The tolerance only takes up float rounding: three routes of 33.3 give 99.9 and fail as
        // flow destroyed, while 33.4 + 33.3 + 33.3 passes.
        if (std::fabs(sum - 100.0f) > 0.001f) {
            fail([&](Msg& m) {
                m.text(txt::kTotalPercentage)
                    .real(sum, 6, 2)
                    .str("%.")
                    .brk()
                    .text(100.0f - sum <= 0.0f ? txt::kFlowsCreated : txt::kFlowsDestroyed);
            });
        }
    }
    if (valid && r.MAP < 0.5f) fail([](Msg& m) { m.text(txt::kRunoffNoMap); });
    if (valid && r.rainfile < 1) fail([](Msg& m) { m.text(txt::kRunoffNoRainfile); });
    if (valid) {
        int suspect = 0;
        for (float e : r.evaporation) {
            if (e < 1.001f) ++suspect;
        }
        if (suspect == 1) fail([](Msg& m) { m.text(txt::kRunoffOneSuspect); });
        if (suspect > 1)
            fail([&](Msg& m) { m.text(txt::kRunoffFound).number(suspect).text(txt::kRunoffSuspectValues); });
    }

    // The year tables are taken in stored order (the editor keeps them in
    // ascending years): the first pair and the last must span the period.
    const auto checkTable = [&](const RunoffYearTable& table, const TableTexts& texts) {
        if (!valid || table.count < 1) return;
        // The count is cut to the array size before it becomes an index. A table of one pair gives
        // last = 0, so that single pair is held against both ends of the period.
        const int last = std::min(table.count, RunoffYearTable::kMaxPairs) - 1;
        if (table.count == 1)
            fail([&](Msg& m) { m.text(texts.needsTwo).text(txt::kYearAreaPairs).text(txt::kOneValue); });
        if (svc_.sg.SG_GetStartYear() < table.years[0]) {
            fail([&](Msg& m) {
                m.text(texts.startsAfter).brk().text(txt::kSimulationBeginning).brk().text(txt::kInterpolationError);
            });
        }
        // Equal years pass: a period ending in 1990 needs a last pair of 1990 or later, and one of
        // 1989 fails.
        if (table.years[static_cast<std::size_t>(last)] < svc_.sg.SG_GetEndYear()) {
            fail([&](Msg& m) {
                m.text(texts.stopsBefore).brk().text(txt::kSimulationEnd).brk().text(txt::kInterpolationError);
            });
        }
    };
    checkTable(r.paved, kPavedTexts);
    checkTable(r.afforestation, kAfforestedTexts);

    // This test does not look at valid, so a zero ST is reported even after another failure.
    if (r.ST == 0.0f) fail([](Msg& m) { m.str(kZeroCapacity); });

    if (!valid) {
        r.valid = 0;
        return 0;
    }
    r.valid = 1;
    // Failures are shown whatever report says; a passed check stays silent unless report is
    // exactly "Y".
    if (report && *report == "Y")
        msg()
            .heading(position)
            .text(txt::kRunoffValid)
            .brk()
            .text(txt::kRunoffStillErrors)
            .show(txt::kRunoffCheckTitle);
    return 1;
}

int Runoff::RU_CheckAll(std::optional<std::string_view> report) { return CheckAll(report); }

}  // namespace qavo
