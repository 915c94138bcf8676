// The runoff model: the reset before a run and the whole-period calculation
// of one runoff module.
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

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/run_dialogs.h"
#include "runoff/runoff.h"
#include "services/globals.h"
#include "services/interpolate.h"
#include "services/services.h"

namespace qavo {

namespace {

// The runoff bar of the run's progress dialog 129.

constexpr int kSubSteps = 4;

// x^y, the real power function of the model.
inline float power(float x, float y) { return std::pow(x, y); }

// A year table as the interpolation takes it.
std::array<YearValue, RunoffYearTable::kMaxPairs> pairsOf(const RunoffYearTable& t) {
    std::array<YearValue, RunoffYearTable::kMaxPairs> pairs{};
    for (int k = 0; k < RunoffYearTable::kMaxPairs; ++k) {
        pairs[static_cast<std::size_t>(k)] = {t.years[static_cast<std::size_t>(k)],
                                              t.values[static_cast<std::size_t>(k)]};
    }
    return pairs;
}

// The value of a year table for a year: 0 when the table is empty.
float tableValue(Services& svc, const RunoffYearTable& t, int year, int mode, const FixedText& moduleName) {
    if (t.count <= 0) return 0.0f;
    const auto pairs = pairsOf(t);
    const int n = std::min(t.count, RunoffYearTable::kMaxPairs);
    return Interpolate(svc.es, n, pairs, year, mode, moduleName.view());
}

// The subsurface flow F split into its groundwater part (up to GW) and the
// soil outflow above it.
struct FlowSplit {
    float groundwater;
    float above;
};
inline FlowSplit split(float flow, float gw) {
    const float g = std::min(flow, gw);
    return {g, flow - g};
}

// The subsurface flow at soil moisture s: c (s - SL)^POW above SL, else 0.
inline float subsurfaceFlow(const RunoffRecord& r, float s) {
    return s - r.SL > 0.0f ? r.subsurfaceCoefficient * power(s - r.SL, r.POW) : 0.0f;
}

// Soil evaporation at soil moisture s with interception i, not below 0.
inline float soilEvaporation(const RunoffRecord& r, std::size_t m, float s, float i) {
    const float e = r.evapSlope[m] * s + r.evapOffset[m] - i * s / r.ST;
    return e < 0.0f ? 0.0f : e;
}

// The quarter-month shares of a month's rain P (P > 0): the cumulative
// distribution C(t) = P t^n / (t^n + (1 - t)^n) taken at t = 1/4, 2/4, 3/4, 1.
std::array<float, kSubSteps> rainPerSubStep(float p, float d) {
    const float t = (power(p + 1.6f, 0.8f) * 1.3732f - 2.0f) / p;
    // The peakedness of the distribution, at most 30.
    float n = 1.28f / power(1.02f - t, 1.49f);
    if (n - 30.0f > 0.0f) n = 30.0f;

    std::array<float, kSubSteps> w{};
    float before = 0.0f;
    for (int j = 1; j <= kSubSteps; ++j) {
        const float tj = static_cast<float>(j) * d;
        const float tn = power(tj, n);
        const float c = p * tn / (tn + power(1.0f - tj, n));
        w[static_cast<std::size_t>(j - 1)] = c - before;
        before = c;
    }
    return w;
}

// Surface runoff of the net rain w of a sub-step between the absorptions
// zmin and zmax (both per sub-step).
float surfaceRunoff(float w, float zmin, float zmax, float zmean) {
    if (!(static_cast<double>(w) - static_cast<double>(zmin) - 0.0001 > 0.0)) return 0.0f;
    const float range = zmax - zmin;
    if (w < zmean) {
        const float x = w - zmin;
        return 2.0f * power(x, 3.0f) / (3.0f * power(range, 2.0f));
    }
    if (w < zmax) {
        const float x = zmax - w;
        return (w - zmean) + 2.0f * power(x, 3.0f) / (3.0f * power(range, 2.0f));
    }
    return w - zmean;
}

// The progress of period p of np in percent, cut to a whole number; the
// last period gives 100.
int progressPercent(int p, int np) {
    return static_cast<int>((static_cast<long long>(p) * 100) / np);
}

// The lag of the quick flow: N sub-intervals of length f.
struct QuickLag {
    int n;
    float f;
    float k1;
    float k2;
};
QuickLag quickLag(float tl) {
    QuickLag q{1, 1.0f, 0.0f, 0.0f};
    if (tl > 0.0f) {
        const float intervals = 0.5f / tl + 0.99f;
        q.n = intervals >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(intervals);
        q.f = 1.0f / static_cast<float>(q.n);
        if (q.n < 2) {
            q.n = 1;
            q.f = 1.0f;
        }
    }
    q.k1 = q.f / (0.5f * q.f + tl);
    q.k2 = 0.5f * q.k1;
    return q;
}

}  // namespace

int Runoff::RU_Reset() {
    for (int position = 1; position <= allocated(); ++position) {
        RunoffRecord& r = *record(position);

        r.groundwaterShare = 0.0f;
        if (r.GW > 0.0001f && r.FT > 0.0001f) {
            if (r.GL < 0.0001f) r.GL = 10.0f * r.TL;
            if (r.TL < 0.0001f) r.GL = 2.5f;
            r.groundwaterShare = r.GW / r.FT;
        }

        float emax = 0.0f;
        for (std::size_t m = 0; m < 12; ++m) {
            r.potentialEvap[m] = r.evaporation[m] * r.panFactors[m];
            if (r.potentialEvap[m] > emax) emax = r.potentialEvap[m];
        }
        for (std::size_t m = 0; m < 12; ++m) {
            const float pe = r.potentialEvap[m];
            r.evapSlope[m] = pe / ((r.ST - r.R * r.ST) + r.R * pe * r.ST / emax);
            r.evapOffset[m] = pe - r.evapSlope[m] * r.ST;
        }

        r.soilMoisture = 0.5f * r.ST;
        r.subsurfaceCoefficient = r.FT / power(r.ST - r.SL, r.POW);
        if (r.soilMoisture - r.SL > 0.0f) {
            r.subsurfaceFlow = r.subsurfaceCoefficient * power(r.soilMoisture - r.SL, r.POW);
            if (r.subsurfaceFlow >= r.GW) {
                r.groundwaterOutflow = r.GW;
                r.soilOutflowAboveGw = r.subsurfaceFlow - r.GW;
            } else {
                r.groundwaterOutflow = r.subsurfaceFlow;
                r.soilOutflowAboveGw = 0.0f;
            }
        } else {
            r.subsurfaceFlow = 0.0f;
            r.groundwaterOutflow = 0.0f;
            r.soilOutflowAboveGw = 0.0f;
        }
    }
    return 1;
}

int Runoff::RU_Calculate(int module) { return RU_Calculate(module, ProgressReport{}); }

int Runoff::RU_Calculate(int module, kit::Dialog* progress) {
    if (progress == nullptr) return RU_Calculate(module);
    return RU_Calculate(module, [progress](int percent) { progress->setProgress(dlg::progress::kRunoffBar, percent); });
}

int Runoff::RU_Calculate(int module, const ProgressReport& progress) {
    // A spare record carries number -1: no module has a number below 1.
    RunoffRecord* found = module >= 1 ? recordFor(module) : nullptr;
    if (found == nullptr) {
        msg()
            .clear()
            .text(txt::kRunoffCalculateError)
            .brk()
            .text(txt::kTheRunoffModule)
            .number(module)
            .text(txt::kRunoffDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    RunoffRecord& r = *found;

    r.subSteps = kSubSteps;
    r.subStepLength = 1.0f / static_cast<float>(kSubSteps);
    const float d = r.subStepLength;

    const int startYear = svc_.sg.SG_GetStartYear();
    const int np = std::clamp((svc_.sg.SG_GetEndYear() - startYear) * 12 + 12, 0, kMaxPeriods);

    // The quick-flow and groundwater series of this module, first in mm over
    // the catchment, then in million m3.
    std::array<float, kMaxPeriods> quick;
    std::array<float, kMaxPeriods> ground;

    // ---------------------------------------------------------------- phase 1: the months
    float k1 = 0.0f;
    float k2 = 0.0f;
    float paved = 0.0f;
    int lastProgress = -1;
    int m = 0;
    for (int p = 1; p <= np; ++p) {
        const std::size_t pi = static_cast<std::size_t>(p - 1);
        m = m % 12 + 1;
        const std::size_t mi = static_cast<std::size_t>(m - 1);

        if (m == 1) {
            const int year = startYear + (p - 1) / 12;
            const float afforested = tableValue(svc_, r.afforestation, year, kLinear, r.name);
            const float pie = r.PI + (10.0f - r.PI) * afforested / r.area;
            k1 = 13.08f * power(pie, 1.14f);
            k2 = 0.00099f * power(pie, 0.75f) - 0.011f;
            paved = tableValue(svc_, r.paved, year, kGeometric, r.name);
        }

        const float rain = net_.rg.RG_GetValue(r.rainfile, p) * r.MAP * 0.01f;
        quick[pi] = paved * rain;
        ground[pi] = 0.0f;

        const float interception = rain <= 0.0f ? 0.0f : k1 * (1.0f - std::exp(k2 * rain));
        const float pe = r.potentialEvap[mi];
        const float a = r.evapSlope[mi];

        float s = r.soilMoisture;
        float f = r.subsurfaceFlow;
        float e = soilEvaporation(r, mi, s, interception);
        float loss = e + f;

        std::array<float, kSubSteps> w{};
        if (rain > 0.0f) w = rainPerSubStep(rain, d);

        const float zmin = r.ZMIN * d;
        const float zmax = r.ZMAX * d;
        const float zmean = (zmin + zmax) * 0.5f;

        for (std::size_t j = 0; j < static_cast<std::size_t>(kSubSteps); ++j) {
            const float intercepted = rain <= 0.0f ? 0.0f : interception * w[j] / rain;
            float net = (w[j] - intercepted) * (1.0f - paved);
            if (net < 0.0f) net = 0.0f;

            const float surface = surfaceRunoff(net, zmin, zmax, zmean);
            const float v = net - surface;

            float slope = 0.0f;
            if (e > 0.0f) slope += a;
            if (f > 0.0f) slope += r.subsurfaceCoefficient * r.POW * power(s - r.SL, r.POW - 1.0f);

            const float rate = (0.5f * v * slope + loss) / (0.5f * d * slope + 1.0f);
            float s2 = s + v - d * rate;

            float g = 0.0f;  // groundwater runoff of the sub-step
            float h = 0.0f;  // quick soil runoff of the sub-step
            bool full = false;
            if (s2 > r.ST) {
                // The soil fills during the sub-step.
                const float q = (s2 - r.ST) / (s2 - s);
                float ea = (pe - interception) * q + (pe + e - interception) * 0.5f * (1.0f - q);
                float fa = q * r.FT + (f + r.FT) * 0.5f * (1.0f - q);
                const float overflow = (s - r.ST) + v - (ea + fa) * d;
                if (overflow >= 0.0f) {
                    // It stays full. G and H keep the values of the last
                    // sub-step in which the soil was not full.
                    e = pe;
                    f = r.FT;
                    loss = pe + r.FT;
                    s = r.ST;
                    g = d * r.GW + overflow * r.groundwaterShare;
                    h = (fa - r.GW) * d + (1.0f - r.groundwaterShare) * overflow;
                    full = true;
                } else {
                    // It does not: find the loss of the sub-step.
                    float l = (ea + fa) * d;
                    for (int pass = 1; pass <= 5; ++pass) {
                        s2 = s + v - l;
                        if (s2 < r.SL) s2 = r.SL;
                        if (s2 > r.ST) s2 = r.ST;
                        const float f2 = r.subsurfaceCoefficient * power(s2 - r.SL, r.POW);
                        fa = (f + f2) * 0.5f;
                        const float e2 = a * s2 + r.evapOffset[mi] - interception * s2 / r.ST;
                        ea = (e + e2) * 0.5f;
                        const float l2 = (fa + ea) * d;
                        if (std::fabs(l2 - l) < 1.0f) break;
                        l = l2;
                    }
                }
            }
            if (!full) {
                const float f2 = subsurfaceFlow(r, s2);
                const FlowSplit parts = split(f2, r.GW);
                g = (r.groundwaterOutflow + parts.groundwater) * 0.5f * d;
                h = (r.soilOutflowAboveGw + parts.above) * 0.5f * d;
                r.groundwaterOutflow = parts.groundwater;
                r.soilOutflowAboveGw = parts.above;
                f = f2;
                e = soilEvaporation(r, mi, s2, interception);
                loss = e + f;
                s = s2;
            }

            ground[pi] += g;
            quick[pi] = quick[pi] + surface + h;
        }
        r.soilMoisture = s;
        r.subsurfaceFlow = f;

        if (progress) {
            const int percent = progressPercent(p, np);
            if (percent != lastProgress) {
                progress(percent);
                lastProgress = percent;
            }
        }
    }

    // ---------------------------------------------------------------- phase 2: lag and routes
    const QuickLag lag = quickLag(r.TL);
    const float kb1 = 1.0f / (r.GL + 0.5f);
    const float kb2 = 0.5f * kb1;

    int negative = 0;
    float lq = 0.0f;
    float lb = 0.0f;
    for (int p = 1; p <= np; ++p) {
        const std::size_t pi = static_cast<std::size_t>(p - 1);
        quick[pi] = quick[pi] * r.area * 0.001f;
        ground[pi] = ground[pi] * r.area * 0.001f;
        if (p == 1) {
            lq = quick[0];
            lb = ground[0];
        } else {
            const float q0 = quick[pi - 1];
            if (lag.n == 1) {
                lq = (quick[pi] - q0) * lag.k2 + (q0 - lq) * lag.k1 + lq;
            } else {
                const float delta = quick[pi] - q0;
                float y = q0;
                for (int k = 0; k < lag.n; ++k) {
                    const float y2 = delta * lag.f + y;
                    lq = (y2 - y) * lag.k2 + (y - lq) * lag.k1 + lq;
                    y = y2;
                }
            }
            lb = kb2 * (ground[pi] - ground[pi - 1]) + kb1 * (ground[pi - 1] - lb) + lb;
        }
        for (int k = 0; k < r.routeCount && k < RunoffRecord::kMaxRoutes; ++k) {
            const std::size_t ki = static_cast<std::size_t>(k);
            net_.rt.RT_SetValue(r.routes[ki], p, (lb + lq) * r.percentages[ki] * 0.01f);
            if (net_.rt.RT_GetValue(r.routes[ki], p) < 0.0f) ++negative;
        }
    }

    if (negative > 0) {
        msg()
            .clear()
            .text(txt::kRunoffThereWere)
            .number(negative)
            .text(txt::kNegativeRunoffs)
            .brk()
            .text(txt::kCheckParameters)
            .show(txt::kSimulationError);
    }
    return 1;
}

}  // namespace qavo
