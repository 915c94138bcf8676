// The irrigation module check: whether a module may take part in a run.

#include <algorithm>
#include <functional>
#include <string>

#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

// Catalogue texts of the check.
constexpr int kInputError = 2;             // "Input Error"
constexpr int kInvalidNumber = 904;        // "Invalid module number"
constexpr int kCheckTitle = 905;           // "Irrigation Module Check"
constexpr int kDoesNotExist = 906;         // "This module does not exist."
constexpr int kNoAbstraction = 907;        // "No abstraction route specified."
constexpr int kNoRainfile = 908;           // "M.A.P. was set but no Rainfile data is present."
constexpr int kOneSuspect = 909;           // "One of the evaporation values is suspect - less than 1.00 mm."
constexpr int kFound = 910;                // "Found"
constexpr int kSuspectValues = 911;        // "suspect evaporation values of less than 1.00 mm."
constexpr int kNoMap = 912;                // "Irrigation Modules must have a Mean Anual Precipitation."
constexpr int kCurveStart = 913;           // "The year/area curve may START after"
constexpr int kCurveStartYear = 914;       // "the simulation start year, but it MUST"
constexpr int kCurveEnd = 915;             // "end ON or AFTER the end of the simulation."
constexpr int kOnlyPairs = 916;            // "This Irrigation Module has only"
constexpr int kCurvePoint = 917;           // "year/area curve point."
constexpr int kTwoOrMore = 918;            // "Irrigation Modules must have 2 or more year/area curve points."
constexpr int kPercentBelow = 919;         // "The return flow percentage may only be between"
constexpr int kPercentRange = 920;         // "0.00 and 100.00 percent."
constexpr int kModuleHas = 921;            // "The module has"
constexpr int kPercent = 922;              // "percent."
constexpr int kPercentAbove = 923;         // "The return flow percentage may only be between"
constexpr int kEmptiesInSame = 924;        // "The return flow route empties in the same module from"
constexpr int kWhereAbstracts = 925;       // "where the Irrigation Module abstracts the water."
constexpr int kCircular = 926;             // "This will lead to a circular argument error."
constexpr int kConnectivityError = 927;    // "Connectivity error"
constexpr int kValid = 928;                // "The module appears VALID."
constexpr int kStillErrors = 929;          // "There may still be connectivity or sequencing errors."
constexpr int kValidTitle = 930;           // "Irrigation Module Check"
constexpr int kPercentWithoutRoute = 1024; // "You have specified a return flow percentage, but no return flow Route."
constexpr int kWarning = 1623;             // "Warning"

constexpr float kMapNeeded = 0.5f;         // M.A.P. above this: a rainfile is needed
constexpr float kLowestEvaporation = 1.001f;
constexpr float kLowestPercent = -0.001f;   // the return flow percentage, with its slack
constexpr float kHighestPercent = 100.001f;
constexpr float kPercentGiven = 0.00001f;

// A module end of a route that names a module (not empty, not the zero module).
bool namesModule(int number, const std::string& code) { return number >= 1 && code != "  " && code != "ZM"; }

}  // namespace

int Irrigation::RR_Check(int module, std::optional<std::string_view> report) {
    const int position = module == -1 ? 0 : Find(module);
    if (module < 1 || module > 9999 || position < 1) {
        Msg m = msg();
        m.heading(position).text(kInvalidNumber).number(module).brk();
        if (module >= 1 && module <= 9999) m.text(kDoesNotExist);
        m.show(kCheckTitle);
        return 0;
    }
    IrrigationRecord& r = *record(position);

    bool valid = true;
    const auto fail = [&](const std::function<void(Msg&)>& body, int title = kInputError) {
        Msg m = msg();
        m.heading(position);
        body(m);
        m.show(title);
        valid = false;
    };

    if (r.abstractionRoute < 1) fail([](Msg& m) { m.text(kNoAbstraction); });

    if (valid) {
        if (r.MAP > kMapNeeded) {
            if (r.rainfile < 1) fail([](Msg& m) { m.text(kNoRainfile); });
            if (valid) {
                const auto suspect = std::count_if(r.evaporation.begin(), r.evaporation.end(),
                                                   [](float e) { return e < kLowestEvaporation; });
                if (suspect == 1) fail([](Msg& m) { m.text(kOneSuspect); });
                if (suspect > 1) {
                    fail([&](Msg& m) { m.text(kFound).number(static_cast<int>(suspect)).text(kSuspectValues); });
                }
            }
        } else {
            fail([](Msg& m) { m.text(kNoMap); });
        }
    }

    if (valid) {
        if (r.pairCount < 2) {
            fail([&](Msg& m) { m.text(kOnlyPairs).number(r.pairCount).text(kCurvePoint).brk().text(kTwoOrMore); });
        } else {
            const int last = std::min(r.pairCount, IrrigationRecord::kMaxPairs) - 1;
            if (r.pairs[static_cast<std::size_t>(last)].year < svc_.sg.SG_GetEndYear()) {
                fail([](Msg& m) { m.text(kCurveStart).brk().text(kCurveStartYear).brk().text(kCurveEnd); });
            }
        }
    }

    if (valid && r.returnRoute > 0) {
        const auto outOfRange = [&](int first) {
            fail([&](Msg& m) {
                m.text(first).brk().text(kPercentRange).brk().text(kModuleHas).real(r.returnPercent, 7, 3).text(kPercent);
            });
        };
        if (r.returnPercent < kLowestPercent) {
            outOfRange(kPercentBelow);
        } else if (r.returnPercent > kHighestPercent) {
            outOfRange(kPercentAbove);
        }
        if (valid) {
            // The return flow must not flow back into the module that feeds
            // the abstraction: that module would wait for itself.
            const RouteRecord* from = net_.rt.record(r.abstractionRoute);
            const RouteRecord* into = net_.rt.record(r.returnRoute);
            if (from != nullptr && into != nullptr && namesModule(from->upNumber, from->upCode) &&
                from->upNumber == into->dnNumber && from->upCode == into->dnCode) {
                fail([](Msg& m) { m.text(kEmptiesInSame).brk().text(kWhereAbstracts).brk().text(kCircular); },
                     kConnectivityError);
            }
        }
    }

    if (valid && r.returnPercent > kPercentGiven && r.returnRoute < 1) {
        msg().heading(position).text(kPercentWithoutRoute).show(kWarning);
    }

    r.valid = valid ? 1 : 0;
    if (valid && report && *report == "Y") {
        msg().heading(position).text(kValid).brk().text(kStillErrors).show(kValidTitle);
    }
    return r.valid;
}

}  // namespace qavo
