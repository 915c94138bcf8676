// The Runoff Module Record: the data of one runoff module, as the runoff
// family keeps it behind the Runoff Module Pointer Array.
//
// Fields marked "derived" are recomputed by the reset before every run;
// fields marked "run state" are written by the calculation. Reals are 32-bit,
// as the model's thresholds are meant for that precision. Monthly tables run
// over the hydrological year: index 0 = October ... 11 = September.
#pragma once

#include <array>

#include "modules/record.h"
#include "services/fixed_text.h"

namespace qavo {

// A table of at most ten (year, value) pairs, held in the order in which they
// were entered or read.
struct RunoffYearTable {
    static constexpr int kMaxPairs = 10;
    int count = 0;                          // 0..10
    std::array<int, kMaxPairs> years{};     // the years
    std::array<float, kMaxPairs> values{};  // area in km2 or paved proportion
};

// The shared fields (module number, file name, changed and valid flags,
// name) come first, from ModuleRecord.
struct RunoffRecord : ModuleRecord {
    static constexpr int kMaxRoutes = 10;

    int routeCount = 0;                           // outflow route count 0..10
    std::array<int, kMaxRoutes> routes{};         // outflow route numbers
    std::array<float, kMaxRoutes> percentages{};  // percent of the runoff sent into each route
    float subsurfaceCoefficient = 0.0f;           // derived: FT / (ST - SL)^POW
    float area = 0.0f;                            // catchment area, km2
    std::array<float, 12> evapSlope{};            // derived, per month
    std::array<float, 12> evapOffset{};           // derived, per month
    float subStepLength = 0.0f;                   // derived: 1 / sub-steps per month
    float groundwaterOutflow = 0.0f;              // run state, mm per month
    float soilOutflowAboveGw = 0.0f;              // run state, mm per month
    float FT = 0.0f;                              // subsurface flow at soil moisture capacity
    float groundwaterShare = 0.0f;                // derived: GW / FT
    float GL = 0.0f;                              // lag of groundwater flow in months
    float GW = 0.0f;                              // maximum groundwater flow in mm/month
    int subSteps = 4;                             // sub-steps per month, always 4
    RunoffYearTable afforestation;                // afforested area (km2) by year
    RunoffYearTable afforestationEdit;            // the editor's working copy
    RunoffYearTable paved;                        // paved proportion of the catchment by year
    RunoffYearTable pavedEdit;                    // the editor's working copy (not set by RU_INIT)
    int rainfile = 0;                             // Rainfile Record in use; < 1 none
    std::array<float, 12> potentialEvap{};        // derived: evaporation x pan factor
    float PI = 0.0f;                              // interception storage in mm
    float MAP = 0.0f;                             // mean annual precipitation in mm
    float POW = 0.0f;                             // power of the soil moisture/subsurface flow equation
    float subsurfaceFlow = 0.0f;                  // run state, mm per month
    float soilMoisture = 0.0f;                    // run state, mm
    float SL = 0.0f;                              // soil moisture state when subsurface flow = 0
    float ST = 10.0f;                             // soil moisture capacity in mm
    float TL = 0.0f;                              // lag of flow (excluding groundwater)
    float ZMAX = 0.0f;                            // maximum catchment absorption in mm/month
    float ZMIN = 0.0f;                            // minimum catchment absorption in mm/month
    float R = 0.0f;                               // coefficient in the evaporation/soil moisture equation
    std::array<float, 12> evaporation{};          // mm per month, October first
    std::array<float, 12> panFactors = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace qavo
