// The runoff module check: whether a module may take part in a run.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "runoff/runoff.h"
#include "services/services.h"

namespace qavo {

namespace {

// Catalogue texts of the check.
constexpr int kModuleNumber = 107;          // "Module number:"
constexpr int kInvalidNumber = 1203;        // "Invalid module number"
constexpr int kCheckTitle = 1204;           // "Runoff Module Check"
constexpr int kDoesNotExist = 1205;         // "This module does not exist."
constexpr int kNoOutflow = 1206;            // "A Runoff Module should have at least one outflow route."
constexpr int kTotalPercentage = 1207;      // "The total percentage of runoff via the different routes is"
constexpr int kDestroyed = 1208;            // "Flows would be destroyed."
constexpr int kCreated = 1209;              // "Additional flows would be created."
constexpr int kNoMap = 1210;                // "The M.A.P. was not set for this runoff module."
constexpr int kNoRainfile = 1211;           // "There is NO RAINFILE associated with this module."
constexpr int kOneSuspect = 1212;           // "One of the evaporation values is suspect - less than 1.00 mm."
constexpr int kFound = 1213;                // "Found"
constexpr int kSuspectValues = 1214;        // "suspect evaporation values of less than 1.00 mm."
constexpr int kPavedTwo = 1215;             // "To define PAVED AREA one needs at least two"
constexpr int kYearAreaPairs = 1216;        // "year/area pairs."
constexpr int kOneValue = 1217;             // "One value alone can not be interpolated."
constexpr int kPavedStarts = 1218;          // "The PAVED AREA data starts AFTER"
constexpr int kBeginning = 1219;            // "the beginning of the simulation."
constexpr int kInterpolationError = 1220;   // "This would cause an interpolation error."
constexpr int kPavedStops = 1221;           // "The PAVED AREA data stops BEFORE"
constexpr int kEnd = 1222;                  // "the end of the simulation."
constexpr int kAfforestedTwo = 1223;        // "To define AFFORESTED AREA one needs at least two"
constexpr int kAfforestedStarts = 1224;     // "The AFFORESTED AREA data starts after"
constexpr int kAfforestedStops = 1225;      // "The AFFORESTED AREA data stops before"
constexpr int kValid = 1226;                // "The module appears VALID."
constexpr int kStillErrors = 1227;          // "There may still be connectivity or sequencing errors."

constexpr std::string_view kZeroCapacity = "The value for Soil Moisture Capacity (ST) can not be 0.00.";

struct TableTexts {
    int needsTwo;
    int startsAfter;
    int stopsBefore;
};
constexpr TableTexts kPavedTexts{kPavedTwo, kPavedStarts, kPavedStops};
constexpr TableTexts kAfforestedTexts{kAfforestedTwo, kAfforestedStarts, kAfforestedStops};

}  // namespace

int Runoff::RU_Check(int module, std::optional<std::string_view> report) {
    const FamilyTraits& t = traits();

    // A number that names no module: the heading names none either.
    const auto noModule = [&](bool outOfRange) {
        Msg m = msg();
        m.clear().text(t.outOfRangeLabel).text(t.unnamed).brk().text(kModuleNumber).number(module).brk().brk();
        m.text(kInvalidNumber).number(module).brk();
        if (!outOfRange) m.text(kDoesNotExist);
        m.show(kCheckTitle);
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
        m.show(kCheckTitle);
        valid = false;
    };

    if (r.routeCount < 1) fail([](Msg& m) { m.text(kNoOutflow); });

    if (valid) {
        float sum = 0.0f;
        for (int k = 0; k < r.routeCount && k < RunoffRecord::kMaxRoutes; ++k) {
            sum += r.percentages[static_cast<std::size_t>(k)];
        }
        if (std::fabs(sum - 100.0f) > 0.001f) {
            fail([&](Msg& m) {
                m.text(kTotalPercentage).real(sum, 6, 2).str("%.").brk().text(100.0f - sum <= 0.0f ? kCreated
                                                                                                     : kDestroyed);
            });
        }
    }
    if (valid && r.MAP < 0.5f) fail([](Msg& m) { m.text(kNoMap); });
    if (valid && r.rainfile < 1) fail([](Msg& m) { m.text(kNoRainfile); });
    if (valid) {
        int suspect = 0;
        for (float e : r.evaporation) {
            if (e < 1.001f) ++suspect;
        }
        if (suspect == 1) fail([](Msg& m) { m.text(kOneSuspect); });
        if (suspect > 1) fail([&](Msg& m) { m.text(kFound).number(suspect).text(kSuspectValues); });
    }

    // The year tables are taken in stored order (the editor keeps them in
    // ascending years): the first pair and the last must span the period.
    const auto checkTable = [&](const RunoffYearTable& table, const TableTexts& texts) {
        if (!valid || table.count < 1) return;
        const int last = std::min(table.count, RunoffYearTable::kMaxPairs) - 1;
        if (table.count == 1) fail([&](Msg& m) { m.text(texts.needsTwo).text(kYearAreaPairs).text(kOneValue); });
        if (svc_.sg.SG_GetStartYear() < table.years[0]) {
            fail([&](Msg& m) { m.text(texts.startsAfter).brk().text(kBeginning).brk().text(kInterpolationError); });
        }
        if (table.years[static_cast<std::size_t>(last)] < svc_.sg.SG_GetEndYear()) {
            fail([&](Msg& m) { m.text(texts.stopsBefore).brk().text(kEnd).brk().text(kInterpolationError); });
        }
    };
    checkTable(r.paved, kPavedTexts);
    checkTable(r.afforestation, kAfforestedTexts);

    if (r.ST == 0.0f) fail([](Msg& m) { m.str(kZeroCapacity); });

    if (!valid) {
        r.valid = 0;
        return 0;
    }
    r.valid = 1;
    if (report && *report == "Y") msg().heading(position).text(kValid).brk().text(kStillErrors).show(kCheckTitle);
    return 1;
}

int Runoff::RU_CheckAll(std::optional<std::string_view> report) { return CheckAll(report); }

}  // namespace qavo
