// The Channel Module Record: the data of one channel reach module, as the
// channel family keeps it behind the Channel Module Pointer Array.
//
// Fields marked "derived" are recomputed by the reset before every run;
// fields marked "run state" are set by that reset and written by the
// calculation. Reals are 32-bit,
// as the model's thresholds are meant for that precision. Monthly tables run
// over the hydrological year: index 0 = October ... 11 = September.
#pragma once

#include <array>
#include <cstdint>

#include "channel/kernel.h"
#include "modules/record.h"

namespace qavo {

// The shared fields (module number, file name, changed and valid flags,
// name) come first, from ModuleRecord.
struct ChannelRecord : ModuleRecord {
    static constexpr int kMaxRoutes = 5;

    // The four failure counters, in the order the record keeps them
    // (major and minor defined, major and minor calculated); a counter stops
    // at 255: 255 means 255 or more.
    using Failure = channel::Failure;
    static constexpr Failure kMajorDefined = channel::kMajorDefined;
    static constexpr Failure kMinorDefined = channel::kMinorDefined;
    static constexpr Failure kMajorCalculated = channel::kMajorCalculated;
    static constexpr Failure kMinorCalculated = channel::kMinorCalculated;
    static constexpr std::uint8_t kCounterLimit = channel::kCounterLimit;

    int rainfileFlag = 0;                    // 1: the file gave an M.A.P. above 0.1 or named a rainfile
    float MAP = 0.0f;                        // mean annual precipitation over the wetland, mm; above 0.001 wetlands
    float bedLoss = 0.0f;                    // lost to the channel bed each month, million m3
    float wetlandStorage = 0.0f;             // storage capacity of the wetland, million m3
    float wetlandArea = 0.0f;                // km2
    float recharge = 0.0f;                   // coefficient of the wetland recharge from the channel
    std::array<float, 12> potentialEvap{};   // derived: evaporation x pan factor
    int primary = 0;                         // the outflow route that receives the remainder
    std::array<int, kMaxRoutes> inflows{};   // inflow route numbers
    std::array<int, kMaxRoutes> outflows{};  // outflow route numbers
    int inCount = 0;                         // 0..5
    int outCount = 0;                        // 0..5
    int rainfile = 0;                        // Rainfile Record in use; < 1 none
    std::array<float, 12> evaporation{};     // mm per month, October first
    std::array<float, 12> panFactors = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                        1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    // A wetland starts empty, in a record just made as at the start of every run.
    static constexpr float kWetlandAtStart = 0.0f;
    float wetlandNow = kWetlandAtStart;      // run state: current wetland storage, million m3
    channel::Counters failures{};            // run state: the failure counters (Failure order)
};

}  // namespace qavo
