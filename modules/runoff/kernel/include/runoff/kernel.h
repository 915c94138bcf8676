// The runoff model of one runoff module as plain computations: what the
// reset derives before a run, the months of the whole simulation period,
// the lag of the two runoff components and their shares among the outflow
// routes. No files, no messages and no kit: the callers gather the inputs
// (rainfall, the year tables' values) and tell what comes out (progress,
// negative runoffs).
//
// A month is computed in four sub-steps of a quarter month. The rain of the
// month is spread over the sub-steps by a distribution whose peakedness
// grows with the rain; the unpaved part's rain, less interception, is split
// by the catchment absorption into surface runoff and infiltration; the
// infiltration feeds the soil moisture store, which loses water to
// evaporation and subsurface flow; the subsurface flow up to GW is
// groundwater, the rest quick soil runoff. The quick flow (paved runoff,
// surface runoff and quick soil runoff) and the groundwater flow are then
// lagged and shared among the outflow routes by percentage.
//
// All arithmetic is in 32-bit reals, in the order the formulas are written:
// the results are those of the single-precision model, thresholds included.
// Monthly tables run over the hydrological year: index 0 = October ... 11 =
// September. Periods count from 1 (October of the first year).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace qavo::runoff {

inline constexpr int kSubSteps = 4;
inline constexpr float kSubStepLength = 1.0f / static_cast<float>(kSubSteps);

// Below this a route value is rounding residue, not a negative runoff.
inline constexpr float kResidue = -0.0001f;

using Monthly = std::array<float, 12>;

// The eleven calibration parameters.
struct Parameters {
    float POW = 0.0f;   // power of the soil moisture/subsurface flow equation
    float SL = 0.0f;    // soil moisture state when subsurface flow = 0
    float ST = 0.0f;    // soil moisture capacity in mm
    float FT = 0.0f;    // subsurface flow at soil moisture capacity
    float GW = 0.0f;    // maximum groundwater flow in mm/month
    float ZMIN = 0.0f;  // minimum catchment absorption in mm/month
    float ZMAX = 0.0f;  // maximum catchment absorption in mm/month
    float PI = 0.0f;    // interception storage in mm
    float TL = 0.0f;    // lag of flow (excluding groundwater)
    float GL = 0.0f;    // lag of groundwater flow in months
    float R = 0.0f;     // coefficient in the evaporation/soil moisture equation
};

// What the model knows of a catchment besides its rain and year tables.
struct Catchment {
    Parameters p;
    float area = 0.0f;  // km2
    Monthly evaporation{};
    Monthly panFactors{};
};

// What the reset derives from the catchment.
struct Derived {
    float GL = 0.0f;                     // the groundwater lag of the run (the lag rule applied)
    float groundwaterShare = 0.0f;       // GW / FT
    float subsurfaceCoefficient = 0.0f;  // FT / (ST - SL)^POW
    Monthly potentialEvap{};             // evaporation x pan factor
    Monthly evapSlope{};                 // soil evaporation a S + b ...
    Monthly evapOffset{};                // ... equal to PE on a full soil
};

// The soil state carried from month to month (mm, mm per month).
struct SoilState {
    float soilMoisture = 0.0f;        // S
    float subsurfaceFlow = 0.0f;      // F
    float groundwaterOutflow = 0.0f;  // G
    float soilOutflowAboveGw = 0.0f;  // H
};

struct Start {
    Derived derived;
    SoilState state;
};

// The reset before a run: the lag rule, the evaporation line, a half-full
// soil and its flows.
Start prepare(const Catchment& c);

// What the months ask of the caller, in the order they need it: at each
// October the afforested area (km2) and then the paved proportion of that
// year, then each month's rainfall (mm); after each month the period just
// computed. The year values are the callers' interpolation of their tables
// (afforestation linear, paved geometric; 0 for an empty table); an empty
// function stands for an empty table.
struct Inputs {
    std::function<float(int year)> afforestedArea;
    std::function<float(int year)> pavedShare;
    std::function<float(int period)> rainfall;
    std::function<void(int period)> monthDone;  // may be empty
};

// The lagged flows of the whole period, million m3 per month; index p - 1.
struct PeriodFlows {
    std::vector<float> quick;        // lagged quick flow LQ
    std::vector<float> groundwater;  // lagged groundwater flow LB
    int periods() const { return static_cast<int>(quick.size()); }
    // The module's runoff of period p: LB + LQ.
    float runoff(int p) const {
        const auto i = static_cast<std::size_t>(p - 1);
        return groundwater[i] + quick[i];
    }
};

// The whole period: `periods` months from October of `firstYear`, from the
// soil state `s`, which is left as the last month leaves it.
PeriodFlows calculate(const Catchment& c, const Derived& d, SoilState& s, int firstYear, int periods,
                      const Inputs& in);

// What a route takes of a month's runoff: runoff x percentage x 0.01. A
// value between -0.0001 and 0 is what single-precision rounding leaves of no
// runoff at all and is 0.
float routeShare(float runoff, float percentage);

// The values of every outflow route in every period, and how many of them
// are negative runoffs.
struct RouteShares {
    int routes = 0;
    std::vector<float> values;  // period by period, the routes in order
    int negatives = 0;
    float at(int p, int k) const {
        return values[static_cast<std::size_t>(p - 1) * static_cast<std::size_t>(routes) + static_cast<std::size_t>(k)];
    }
};
RouteShares shareAmongRoutes(const PeriodFlows& flows, std::span<const float> percentages);

// ---------------------------------------------------------------- the pieces of a month

// The interception coefficients of a year with afforested area AF.
struct Interception {
    float k1 = 0.0f;
    float k2 = 0.0f;
    // I of a month's rain P: 0 without rain, else k1 (1 - e^(k2 P)).
    float of(float rain) const;
};
Interception interception(float PI, float afforested, float area);

// The shares of a month's rain P (P > 0) in the four sub-steps: the
// cumulative distribution C(t) = P t^n / (t^n + (1 - t)^n) taken at t = 1/4,
// 2/4, 3/4 and 1, n growing with P up to 30.
std::array<float, kSubSteps> rainPerSubStep(float rain);

// The surface runoff of the net rain w of a sub-step between the
// absorptions zmin and zmax (both per sub-step), zmean their mean.
float surfaceRunoff(float w, float zmin, float zmax, float zmean);

// The lag of the quick flow: n sub-intervals of length f and the factors
// kq1, kq2.
struct QuickLag {
    int n = 1;
    float f = 1.0f;
    float k1 = 0.0f;
    float k2 = 0.0f;
};
QuickLag quickLag(float TL);

}  // namespace qavo::runoff
