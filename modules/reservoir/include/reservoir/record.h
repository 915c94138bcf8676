// The Reservoir Module Record: the data of one reservoir module, as the
// reservoir family keeps it behind the Reservoir Module Pointer Array.
//
// Flows and volumes are in million m3 (per month for flows), areas in km2,
// depths in mm. Fields marked "derived" are recomputed by the reset before
// every run; fields marked "run state" are written by the reset and the
// calculation. Reals are 32-bit, as the model's thresholds are meant for that
// precision. Monthly tables run over the hydrological year: index 0 =
// October ... 11 = September.
#pragma once

#include <array>
#include <cstdint>

#include "modules/record.h"
#include "reservoir/kernel.h"
#include "services/globals.h"
#include "services/interpolate.h"

namespace qavo {

// The shared fields (module number, file name, changed and valid flags,
// name) come first, from ModuleRecord.
struct ReservoirRecord : ModuleRecord {
    static constexpr int kMaxRoutes = 5;
    static constexpr int kMaxPoints = 10;

    // The four failure counters, in the order the record keeps them
    // (major and minor defined, major and minor calculated); a counter stops
    // at 255: 255 means 255 or more.
    using Failure = reservoir::Failure;
    static constexpr Failure kMajorDefined = reservoir::kMajorDefined;
    static constexpr Failure kMinorDefined = reservoir::kMinorDefined;
    static constexpr Failure kMajorCalculated = reservoir::kMajorCalculated;
    static constexpr Failure kMinorCalculated = reservoir::kMinorCalculated;
    static constexpr std::uint8_t kCounterLimit = reservoir::kCounterLimit;

    int inflowCount = 0;                                 // 0..5
    std::array<int, kMaxRoutes> inflows{};               // inflow route numbers
    int outflowCount = 0;                                // 0..5
    std::array<int, kMaxRoutes> outflows{};              // outflow route numbers
    // Per outflow route: the storage at or below which its restriction
    // factor applies, and the multiplier of its monthly defined abstractions.
    std::array<float, kMaxRoutes> minStorages{};
    std::array<float, kMaxRoutes> restrictions = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    int spillRoute = 0;                                  // the outflow route that receives the spill
    float currentArea = 0.0f;                            // run state: water surface area, km2
    int curveCount = 0;                                  // year/area/capacity points 0..10
    std::array<YearValue, kMaxPoints> capacity{};        // full supply capacity by year
    std::array<YearValue, kMaxPoints> area{};            // area at full supply by year (same years)
    float MAP = 0.0f;                                    // mean annual precipitation, mm
    int rainfile = 0;                                    // Rainfile Record in use; < 1 none
    float power = 1.0f;                                  // exponent of the area-storage relation
    std::array<float, 12> monthlyStorages{};             // run state: storage at the end of each month
    float currentStorage = 0.0f;                         // run state: storage at the end of the last month
    std::array<float, 12> evaporation{};                 // mm per month, October first
    std::array<float, 12> panFactors = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                        1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> potentialEvap{};               // derived: evaporation x pan factor
    std::array<float, kMaxPeriods> storages{};           // run results: storage at the end of each period
    int defaultStorage = 1;                              // 1 = the run starts from the default storage
    float startingStorage = 0.0f;                        // storage at the start of the run
    float fullCapacity = 0.0f;                           // run state: capacity of the year computed
    float fullArea = 0.0f;                               // run state: area at full supply of that year
    reservoir::Counters failures{};                      // run state: the failure counters (Failure order)
};

}  // namespace qavo
