// The irrigation module check: whether a module may take part in a run.

#include <algorithm>
#include <functional>
#include <string>

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

// A M.A.P. of 0.5 or less counts as not given and makes the module invalid in RR_Check, whatever
// the rainfile.
constexpr float kMapNeeded = 0.5f;         // M.A.P. above this: a rainfile is needed
// An evaporation of exactly 1.0 is still below this bound, so a month left at 1 counts as suspect
// just as a 0 does.
constexpr float kLowestEvaporation = 1.001f;
constexpr float kLowestPercent = -0.001f;   // the return flow percentage, with its slack
constexpr float kHighestPercent = 100.001f;
// Only a percentage above this counts as entered, so a 0 with rounding noise raises no warning
// about a missing return route.
constexpr float kPercentGiven = 0.00001f;

// A module end of a route that names a module (not empty, not the zero module).
bool namesModule(int number, ModuleCode code) {
    return number >= 1 && code != ModuleCode::None && code != ModuleCode::ZM;
}

}  // namespace

// Returns 1 for a valid module and 0 otherwise, and keeps the same answer in the record's valid
// mark. The groups of checks run in order and each starts only while valid still holds, so later
// messages never rest on data that an earlier group refused. The report argument governs only the
// closing message for a valid module; failures are shown in any case.
int Irrigation::RR_Check(int module, std::optional<std::string_view> report) {
    // The number -1 marks a record without a module (RR_INIT sets it), so it is not looked up.
    const int position = module == -1 ? 0 : Find(module);
    if (module < 1 || module > 9999 || position < 1) {
        Msg m = msg();
        m.heading(position).text(txt::kIrrigationInvalidNumber).number(module).brk();
        if (module >= 1 && module <= 9999) m.text(txt::kIrrigationNoSuchModule);
        m.show(txt::kIrrigationCheckTitle);
        return 0;
    }
    // The position is at least 1 here, because the test above has returned for anything lower; the
    // dereference depends on that.
    IrrigationRecord& r = *record(position);

    bool valid = true;
    // Each failure builds its own message, headed with the module, shows it at once and clears
    // valid. The body only adds its text.
    const auto fail = [&](const std::function<void(Msg&)>& body, int title = txt::kInputError) {
        Msg m = msg();
        m.heading(position);
        body(m);
        m.show(title);
        valid = false;
    };

    if (r.abstractionRoute < 1) fail([](Msg& m) { m.text(txt::kNoAbstraction); });

    if (valid) {
        if (r.MAP > kMapNeeded) {
            if (r.rainfile < 1) fail([](Msg& m) { m.text(txt::kIrrigationNoRainfile); });
            if (valid) {
                // The months are counted first so that one message covers them all: one low month
                // gets the singular text, three low months get the text with the number 3.
                const auto suspect = std::count_if(r.evaporation.begin(), r.evaporation.end(),
                                                   [](float e) { return e < kLowestEvaporation; });
                if (suspect == 1) fail([](Msg& m) { m.text(txt::kIrrigationOneSuspect); });
                if (suspect > 1) {
                    fail([&](Msg& m) {
                        m.text(txt::kIrrigationFound)
                            .number(static_cast<int>(suspect))
                            .text(txt::kIrrigationSuspectValues);
                    });
                }
            }
        } else {
            fail([](Msg& m) { m.text(txt::kIrrigationNoMap); });
        }
    }

    if (valid) {
        if (r.pairCount < 2) {
            fail([&](Msg& m) {
                m.text(txt::kOnlyPairs)
                    .number(r.pairCount)
                    .text(txt::kIrrigationCurvePoint)
                    .brk()
                    .text(txt::kIrrigationTwoOrMore);
            });
        } else {
            // The last pair is taken as the end of the curve, so the pairs must be in order of
            // year. With an end year of 1999 a last pair of 1990 fails and one of 1999 passes. The
            // clamp keeps the index inside the array when pairCount is too large.
            const int last = std::min(r.pairCount, IrrigationRecord::kMaxPairs) - 1;
            if (r.pairs[static_cast<std::size_t>(last)].year < svc_.sg.SG_GetEndYear()) {
                fail([](Msg& m) {
                    m.text(txt::kIrrigationCurveStart)
                        .brk()
                        .text(txt::kIrrigationCurveStartYear)
                        .brk()
                        .text(txt::kIrrigationCurveEnd);
                });
            }
        }
    }

    // The percentage matters only with a return flow route, so without one its range is not
    // checked.
    if (valid && r.returnRoute > 0) {
        const auto outOfRange = [&](int first) {
            fail([&](Msg& m) {
                m.text(first)
                    .brk()
                    .text(txt::kIrrigationPercentRange)
                    .brk()
                    .text(txt::kIrrigationCheckModuleHas)
                    .real(r.returnPercent, 7, 3)
                    .text(txt::kIrrigationPercent);
            });
        };
        // The slack lets 100.0005 pass, while 100.01 is refused.
        if (r.returnPercent < kLowestPercent) {
            outOfRange(txt::kIrrigationPercentBelow);
        } else if (r.returnPercent > kHighestPercent) {
            outOfRange(txt::kIrrigationPercentAbove);
        }
        if (valid) {
            // The return flow must not flow back into the module that feeds
            // the abstraction: that module would wait for itself.
            const RouteRecord* from = net_.rt.record(r.abstractionRoute);
            const RouteRecord* into = net_.rt.record(r.returnRoute);
            // Number and code must both match: an abstraction fed by module 3 and a return flow
            // into a module 3 of another code are no circle. If either route has no record the
            // test is skipped.
            if (from != nullptr && into != nullptr && namesModule(from->upNumber, from->upCode) &&
                from->upNumber == into->dnNumber && from->upCode == into->dnCode) {
                fail(
                    [](Msg& m) {
                        m.text(txt::kEmptiesInSame).brk().text(txt::kWhereAbstracts).brk().text(txt::kCircular);
                    },
                    txt::kConnectivityError);
            }
        }
    }

    // This is a warning only: valid stays as it is, so 25 percent without a return flow route
    // still passes.
    if (valid && r.returnPercent > kPercentGiven && r.returnRoute < 1) {
        msg().heading(position).text(txt::kPercentWithoutRoute).show(txt::kWarningTitle);
    }

    // Stored after a failure too, so a module that was valid before loses its mark.
    r.valid = valid ? 1 : 0;
    if (valid && report && *report == "Y") {
        msg()
            .heading(position)
            .text(txt::kIrrigationValid)
            .brk()
            .text(txt::kIrrigationStillErrors)
            .show(txt::kIrrigationValidTitle);
    }
    return r.valid;
}

}  // namespace qavo
