// Reading an irrigation module file (RR_Read).

#include <algorithm>
#include <array>
#include <span>

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

// Given-flows kinds of a route (RT_HasDefFlows) from which on a route may be
// neither the abstraction route nor the return flow route of a module:
// monthly defined abstractions (2) and defined flows from a file (3).
constexpr int kDefinedFlows = 2;

}  // namespace

int Irrigation::RR_Read(int module, std::string_view fileName, std::optional<int> readFlag) {
    const int result = ReadFrame(module, fileName, readFlag, [this](ModuleRecord& record, ModuleFileReader& in) {
        readBody(static_cast<IrrigationRecord&>(record), in);
    });
    svc_.es.ES_TakeKitError("Function RR_Read:");
    return result;
}

void Irrigation::readRainfile(IrrigationRecord& r, FixedText& name) {
    const int position = Find(r.number);
    // A name with a space in its first place skips the file lookup and is used as it was read.
    if (name[0] != ' ') name.assign(inputFile(name, filekind::kRainfall).value_or(""));
    if (!name.blank()) r.rainfile = net_.rg.RG_Read(name.view());
    // Uses r.MAP, so the caller has to store the M.A.P. before it calls this method.
    offerCheckMap(r.rainfile, r.MAP);
    if (name.blank() || r.rainfile < 1) {
        msg()
            .heading(position)
            .text(txt::kIrrigationRainfileNotRead)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kInputFileError);
        r.valid = 0;
    }
}

// Returns the route number to store in the record, not a success flag; failure shows in r.valid. A
// route not yet known is read first, a known one is accepted by its kind of given flows, and
// either way the module is then set as its downstream end (abstraction) or upstream end (return
// flow).
int Irrigation::takeRoute(IrrigationRecord& r, int route, bool abstraction) {
    Routes& rt = net_.rt;
    const int module = r.number;
    const auto setEnd = [&] {
        return abstraction ? rt.RT_SetNDN(route, module, ModuleCode::RR) : rt.RT_SetNUP(route, module, ModuleCode::RR);
    };
    if (rt.RT_Exists(route) < 1) {
        // The order matters: the end can be set once the route has been read, and the || skips
        // setEnd when the reading failed.
        if (rt.RT_Read(route, " ") < 1 || setEnd() < 1) {
            r.valid = 0;
            // An abstraction route keeps the number the file gave.
            return abstraction ? route : 0;
        }
        return route;
    }
    // Kinds 0 and 1 may be attached; a route of kind 2 or 3 falls through to the message and
    // yields 0.
    if (rt.RT_HasDefFlows(route) < kDefinedFlows) {
        if (setEnd() < 1) {
            r.valid = 0;
            return 0;
        }
        return route;
    }
    msg()
        .heading(Find(module))
        .text(txt::kIrrigationInvalidRoute)
        .text(abstraction ? txt::kAbstractionDefined : txt::kReturnDefined)
        .brk()
        .text(abstraction ? txt::kIrrigationAbstractionFlows : txt::kIrrigationReturnFlows)
        .brk()
        .text(txt::kNotAllowed)
        .show(txt::kInputError);
    r.valid = 0;
    return 0;
}

// Reports the percentage and marks the module invalid, but leaves the value in the record as the
// file gave it.
void Irrigation::percentageOutOfRange(IrrigationRecord& r, bool below) {
    msg()
        .heading(Find(r.number))
        .text(below ? txt::kIrrigationReadPercentBelow : txt::kIrrigationReadPercentAbove)
        .brk()
        .text(txt::kIrrigationReadPercentRange)
        .brk()
        .text(txt::kFileSpecified)
        .real(r.returnPercent, 7, 3)
        .text(txt::kIrrigationReadPercent)
        .show(txt::kInputError);
    r.valid = 0;
}

// Takes the lines strictly in file order. A failed read returns at once and leaves the later
// fields untouched, while a bad value clears r.valid and the reading goes on, so that one pass can
// report several findings.
void Irrigation::readBody(IrrigationRecord& r, ModuleFileReader& in) {
    // Line 2: M.A.P. and the rainfile.
    float map = 0.0f;
    FixedText rainfileName(kNameReadWidth);
    if (!in.read(map, rainfileName)) return;
    if (rainfileName.blank()) {
        msg().heading(Find(r.number)).text(txt::kIrrigationMustHaveRainfile).show(txt::kInputFileError);
        r.valid = 0;
    } else {
        r.MAP = map;
        readRainfile(r, rainfileName);
    }

    // Lines 3 to 5: the year/area pairs.
    int count = 0;
    if (!in.read(count)) return;
    // The count is cut before the arrays are filled, since they have room for kMaxPairs values.
    // With a limit of 10, a count of 12 takes the first 10 years and areas.
    if (count > IrrigationRecord::kMaxPairs) {
        count = IrrigationRecord::kMaxPairs;
        msg()
            .heading(Find(r.number))
            .text(txt::kTooManyPairs)
            .number(IrrigationRecord::kMaxPairs)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kInputFileError);
        r.valid = 0;
    }
    count = std::max(count, 0);
    if (count > 0) {
        std::array<int, IrrigationRecord::kMaxPairs> years{};
        std::array<float, IrrigationRecord::kMaxPairs> areas{};
        const auto n = static_cast<std::size_t>(count);
        // All years come before all areas, so both are gathered first and joined by position
        // afterwards. The record's pairs and pairCount stay as they were if either read fails.
        if (!in.read(std::span<int>(years.data(), n))) return;
        if (!in.read(std::span<float>(areas.data(), n))) return;
        for (std::size_t k = 0; k < n; ++k) r.pairs[k] = YearValue{years[k], areas[k]};
    }
    r.pairCount = count;

    // Lines 6 to 9: the monthly tables and the allocation.
    if (!in.read(r.pIndex)) return;
    if (!in.read(r.evaporation)) return;
    if (!in.read(r.panFactors)) return;
    if (!in.read(r.maxAllocation, r.effRainFactors)) return;

    // Line 10: the abstraction route.
    int abstraction = 0;
    if (!in.read(abstraction)) return;
    // The number is kept as read, but a module without an abstraction route is not valid.
    if (abstraction < 1) {
        r.abstractionRoute = abstraction;
        r.valid = 0;
    } else {
        r.abstractionRoute = takeRoute(r, abstraction, true);
    }

    // Line 11: the return flow route and its percentage.
    int returnRoute = 0;
    if (!in.read(returnRoute, r.returnPercent)) return;
    // Zero or a negative number is no error here: a module may do without a return flow route.
    r.returnRoute = returnRoute > 0 ? takeRoute(r, returnRoute, false) : returnRoute;
    float& percent = r.returnPercent;
    if (percent < 0.0f) {
        // Forgives rounding in the file: -0.0005 becomes 0, while -0.5 is reported.
        if (percent >= -0.001f) {
            percent = 0.0f;
        } else {
            percentageOutOfRange(r, true);
        }
    } else if (percent > 100.0f) {
        // The same slack at the upper end: 100.0005 becomes 100, while 100.01 is reported.
        if (percent <= 100.001f) {
            percent = 100.0f;
        } else {
            percentageOutOfRange(r, false);
        }
    }
}

}  // namespace qavo
