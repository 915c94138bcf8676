// The Irrigation Module Record: the data of one irrigation module, as the
// irrigation family keeps it behind the Irrigation Module Pointer Array.
//
// Fields marked "derived" are recomputed by the reset before every run;
// fields marked "run state" are written by the calculation. Reals are 32-bit,
// as the model's thresholds are meant for that precision. Monthly tables run
// over the hydrological year: index 0 = October ... 11 = September.
#pragma once

#include <array>

#include "modules/record.h"
#include "services/interpolate.h"

namespace qavo {

// The shared fields (module number, file name, changed and valid flags,
// name) come first, from ModuleRecord.
struct IrrigationRecord : ModuleRecord {
    static constexpr int kMaxPairs = 10;

    int pairCount = 0;                              // year/area pairs 0..10
    std::array<YearValue, kMaxPairs> pairs{};       // irrigated area (km2) by year
    std::array<float, 12> potentialEvap{};          // derived: evaporation x pan factor
    std::array<float, 12> effRainFactors{};         // share of the rain that reduces the demand
    float maxAllocation = 0.0f;                     // maximum annual allocation, mm per year
    std::array<float, 12> pIndex{};                 // share of the irrigated land irrigated in the month
    float MAP = 0.0f;                               // mean annual precipitation in mm
    int rainfile = 0;                               // Rainfile Record in use; < 1 none
    std::array<float, 12> evaporation{};            // mm per month, October first
    std::array<float, 12> panFactors = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                        1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    int abstractionRoute = 0;                       // route number; 0 none
    int returnRoute = 0;                            // return flow route number; 0 none
    float yearArea = 0.0f;                          // run state: irrigated area of the year, km2
    std::array<float, 12> demands{};                // run state: monthly demands, mm
    float returnPercent = 0.0f;                     // return flow in percent of the abstraction, 0..100
};

}  // namespace qavo
