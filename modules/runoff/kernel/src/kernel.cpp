// The runoff model: the reset, the months in four sub-steps, the lag and
// the route shares. See runoff/kernel.h.

#include "runoff/kernel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace qavo::runoff {

namespace {

// x^y, the real power function of the model.
inline float power(float x, float y) { return std::pow(x, y); }

inline std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }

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
inline float subsurfaceFlow(const Parameters& p, const Derived& d, float s) {
    return s - p.SL > 0.0f ? d.subsurfaceCoefficient * power(s - p.SL, p.POW) : 0.0f;
}

// Soil evaporation at soil moisture s with interception i, not below 0.
inline float soilEvaporation(const Parameters& p, const Derived& d, std::size_t m, float s, float i) {
    const float e = d.evapSlope[m] * s + d.evapOffset[m] - i * s / p.ST;
    return e < 0.0f ? 0.0f : e;
}

// One month of the soil moisture store and the runoff it gives: the quick
// flow and the groundwater flow of the month (mm), added to `quick` and
// `ground`.
void month(const Parameters& p, const Derived& d, SoilState& st, std::size_t mi, float rain, float paved,
           float interceptionMm, float& quick, float& ground) {
    const float dt = kSubStepLength;
    const float pe = d.potentialEvap[mi];
    const float a = d.evapSlope[mi];

    float s = st.soilMoisture;
    float f = st.subsurfaceFlow;
    float e = soilEvaporation(p, d, mi, s, interceptionMm);
    float loss = e + f;

    std::array<float, kSubSteps> w{};
    if (rain > 0.0f) w = rainPerSubStep(rain);

    const float zmin = p.ZMIN * dt;
    const float zmax = p.ZMAX * dt;
    const float zmean = (zmin + zmax) * 0.5f;

    for (std::size_t j = 0; j < static_cast<std::size_t>(kSubSteps); ++j) {
        const float intercepted = rain <= 0.0f ? 0.0f : interceptionMm * w[j] / rain;
        float net = (w[j] - intercepted) * (1.0f - paved);
        if (net < 0.0f) net = 0.0f;

        const float surface = surfaceRunoff(net, zmin, zmax, zmean);
        const float v = net - surface;

        float slope = 0.0f;
        if (e > 0.0f) slope += a;
        if (f > 0.0f) slope += d.subsurfaceCoefficient * p.POW * power(s - p.SL, p.POW - 1.0f);

        const float rate = (0.5f * v * slope + loss) / (0.5f * dt * slope + 1.0f);
        float s2 = s + v - dt * rate;

        float g = 0.0f;  // groundwater runoff of the sub-step
        float h = 0.0f;  // quick soil runoff of the sub-step
        bool full = false;
        if (s2 > p.ST) {
            // The soil fills during the sub-step.
            const float q = (s2 - p.ST) / (s2 - s);
            float ea = (pe - interceptionMm) * q + (pe + e - interceptionMm) * 0.5f * (1.0f - q);
            float fa = q * p.FT + (f + p.FT) * 0.5f * (1.0f - q);
            const float overflow = (s - p.ST) + v - (ea + fa) * dt;
            if (overflow >= 0.0f) {
                // It stays full. G and H keep the values of the last
                // sub-step in which the soil was not full.
                e = pe;
                f = p.FT;
                loss = pe + p.FT;
                s = p.ST;
                g = dt * p.GW + overflow * d.groundwaterShare;
                h = (fa - p.GW) * dt + (1.0f - d.groundwaterShare) * overflow;
                full = true;
            } else {
                // It does not: find the loss of the sub-step.
                float l = (ea + fa) * dt;
                for (int pass = 1; pass <= 5; ++pass) {
                    s2 = s + v - l;
                    if (s2 < p.SL) s2 = p.SL;
                    if (s2 > p.ST) s2 = p.ST;
                    const float f2 = d.subsurfaceCoefficient * power(s2 - p.SL, p.POW);
                    fa = (f + f2) * 0.5f;
                    const float e2 = a * s2 + d.evapOffset[mi] - interceptionMm * s2 / p.ST;
                    ea = (e + e2) * 0.5f;
                    const float l2 = (fa + ea) * dt;
                    if (std::fabs(l2 - l) < 1.0f) break;
                    l = l2;
                }
            }
        }
        if (!full) {
            const float f2 = subsurfaceFlow(p, d, s2);
            const FlowSplit parts = split(f2, p.GW);
            g = (st.groundwaterOutflow + parts.groundwater) * 0.5f * dt;
            h = (st.soilOutflowAboveGw + parts.above) * 0.5f * dt;
            st.groundwaterOutflow = parts.groundwater;
            st.soilOutflowAboveGw = parts.above;
            f = f2;
            e = soilEvaporation(p, d, mi, s2, interceptionMm);
            loss = e + f;
            s = s2;
        }

        ground += g;
        quick = quick + surface + h;
    }
    st.soilMoisture = s;
    st.subsurfaceFlow = f;
}

}  // namespace

// ---------------------------------------------------------------- the reset

Start prepare(const Catchment& c) {
    const Parameters& p = c.p;
    Start out;
    Derived& d = out.derived;
    SoilState& s = out.state;

    d.GL = p.GL;
    d.groundwaterShare = 0.0f;
    if (p.GW > 0.0001f && p.FT > 0.0001f) {
        if (d.GL < 0.0001f) d.GL = 10.0f * p.TL;
        if (p.TL < 0.0001f) d.GL = 2.5f;
        d.groundwaterShare = p.GW / p.FT;
    }

    float emax = 0.0f;
    for (std::size_t m = 0; m < 12; ++m) {
        d.potentialEvap[m] = c.evaporation[m] * c.panFactors[m];
        if (d.potentialEvap[m] > emax) emax = d.potentialEvap[m];
    }
    for (std::size_t m = 0; m < 12; ++m) {
        const float pe = d.potentialEvap[m];
        d.evapSlope[m] = pe / ((p.ST - p.R * p.ST) + p.R * pe * p.ST / emax);
        d.evapOffset[m] = pe - d.evapSlope[m] * p.ST;
    }

    s.soilMoisture = 0.5f * p.ST;
    d.subsurfaceCoefficient = p.FT / power(p.ST - p.SL, p.POW);
    if (s.soilMoisture - p.SL > 0.0f) {
        s.subsurfaceFlow = d.subsurfaceCoefficient * power(s.soilMoisture - p.SL, p.POW);
        if (s.subsurfaceFlow >= p.GW) {
            s.groundwaterOutflow = p.GW;
            s.soilOutflowAboveGw = s.subsurfaceFlow - p.GW;
        } else {
            s.groundwaterOutflow = s.subsurfaceFlow;
            s.soilOutflowAboveGw = 0.0f;
        }
    } else {
        s.subsurfaceFlow = 0.0f;
        s.groundwaterOutflow = 0.0f;
        s.soilOutflowAboveGw = 0.0f;
    }
    return out;
}

// ---------------------------------------------------------------- the pieces of a month

Interception interception(float PI, float afforested, float area) {
    // The afforested part raises the interception storage towards 10 mm.
    const float pie = PI + (10.0f - PI) * afforested / area;
    return {13.08f * power(pie, 1.14f), 0.00099f * power(pie, 0.75f) - 0.011f};
}

float Interception::of(float rain) const { return rain <= 0.0f ? 0.0f : k1 * (1.0f - std::exp(k2 * rain)); }

std::array<float, kSubSteps> rainPerSubStep(float p) {
    const float t = (power(p + 1.6f, 0.8f) * 1.3732f - 2.0f) / p;
    // The peakedness of the distribution, at most 30.
    float n = 1.28f / power(1.02f - t, 1.49f);
    if (n - 30.0f > 0.0f) n = 30.0f;

    std::array<float, kSubSteps> w{};
    float before = 0.0f;
    for (int j = 1; j <= kSubSteps; ++j) {
        const float tj = static_cast<float>(j) * kSubStepLength;
        const float tn = power(tj, n);
        const float c = p * tn / (tn + power(1.0f - tj, n));
        w[static_cast<std::size_t>(j - 1)] = c - before;
        before = c;
    }
    return w;
}

float surfaceRunoff(float w, float zmin, float zmax, float zmean) {
    // The threshold is tested in double precision.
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

// ---------------------------------------------------------------- the whole period

PeriodFlows calculate(const Catchment& c, const Derived& d, SoilState& s, int firstYear, int periods,
                      const Inputs& in) {
    const Parameters& p = c.p;
    const int np = std::max(periods, 0);

    // The quick-flow and groundwater series, first in mm over the
    // catchment, then in million m3, then lagged.
    PeriodFlows out;
    out.quick.assign(static_cast<std::size_t>(np), 0.0f);
    out.groundwater.assign(static_cast<std::size_t>(np), 0.0f);
    std::vector<float>& quick = out.quick;
    std::vector<float>& ground = out.groundwater;

    // ---------------------------------------------------------------- phase 1: the months
    Interception k;
    float paved = 0.0f;
    int m = 0;
    for (int period = 1; period <= np; ++period) {
        const std::size_t pi = slot(period);
        m = m % 12 + 1;
        if (m == 1) {
            const int year = firstYear + (period - 1) / 12;
            k = interception(p.PI, in.afforestedArea ? in.afforestedArea(year) : 0.0f, c.area);
            paved = in.pavedShare ? in.pavedShare(year) : 0.0f;
        }
        const float rain = in.rainfall(period);
        quick[pi] = paved * rain;
        ground[pi] = 0.0f;
        month(p, d, s, static_cast<std::size_t>(m - 1), rain, paved, k.of(rain), quick[pi], ground[pi]);
        if (in.monthDone) in.monthDone(period);
    }

    // ---------------------------------------------------------------- phase 2: the lag
    const QuickLag lag = quickLag(p.TL);
    const float kb1 = 1.0f / (d.GL + 0.5f);
    const float kb2 = 0.5f * kb1;

    float lq = 0.0f;
    float lb = 0.0f;
    float q0 = 0.0f;  // the quick flow of the period before, not lagged
    float b0 = 0.0f;  // the groundwater flow of the period before
    for (int period = 1; period <= np; ++period) {
        const std::size_t pi = slot(period);
        const float q = quick[pi] * c.area * 0.001f;
        const float b = ground[pi] * c.area * 0.001f;
        if (period == 1) {
            lq = q;
            lb = b;
        } else if (lag.n == 1) {
            lq = (q - q0) * lag.k2 + (q0 - lq) * lag.k1 + lq;
        } else {
            const float delta = q - q0;
            float y = q0;
            for (int j = 0; j < lag.n; ++j) {
                const float y2 = delta * lag.f + y;
                lq = (y2 - y) * lag.k2 + (y - lq) * lag.k1 + lq;
                y = y2;
            }
        }
        if (period > 1) lb = kb2 * (b - b0) + kb1 * (b0 - lb) + lb;
        q0 = q;
        b0 = b;
        quick[pi] = lq;
        ground[pi] = lb;
    }
    return out;
}

// ---------------------------------------------------------------- the routes

float routeShare(float runoff, float percentage) {
    const float v = runoff * percentage * 0.01f;
    return v <= 0.0f && v > kResidue ? 0.0f : v;
}

RouteShares shareAmongRoutes(const PeriodFlows& flows, std::span<const float> percentages) {
    RouteShares out;
    out.routes = static_cast<int>(percentages.size());
    out.values.reserve(static_cast<std::size_t>(flows.periods()) * percentages.size());
    for (int p = 1; p <= flows.periods(); ++p) {
        const float runoff = flows.runoff(p);
        for (float percentage : percentages) {
            const float v = routeShare(runoff, percentage);
            out.values.push_back(v);
            if (v < 0.0f) ++out.negatives;
        }
    }
    return out;
}

}  // namespace qavo::runoff
