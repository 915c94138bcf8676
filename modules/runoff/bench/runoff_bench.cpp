// RU_Calculate for 1,000 runoff modules over 1,800 months (150 years), as a
// run computes them before its month-by-month loop. Reported in
// module-months per second.
//
// The modules share ten rainfiles, have two outflow routes each and a mix
// of parameters under which the soil fills now and then, so that every
// branch of the soil moisture store is taken.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "kit/headless.h"
#include "network/network.h"
#include "resources/resources.h"
#include "runoff/runoff.h"
#include "services/fortran.h"
#include "services/services.h"

namespace {

namespace fs = std::filesystem;
using namespace qavo;

// Times repeated runs of the runoff model over a generated network. The fixture writes rain files
// to a temporary folder, reads them back and fills the module records directly in memory; its
// destructor removes the folder. Each timed pass resets all modules and then calculates them one
// by one, so the set-up stays outside the measurement.
constexpr int kModules = 1000;
constexpr int kRainfiles = 10;
constexpr int kStartYear = 1850;
constexpr int kEndYear = 1999;

struct Network {
    Network() {
        kit.setResources(&qavoResources());
        std::string templ = (fs::temp_directory_path() / "qavo-runoff-bench-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = templ;
        sv.sg.SG_SetNetName("BEN");
        sv.sg.SG_SetInDir(dir.string());
        sv.sg.SG_SetOutDir(dir.string());
        sv.sg.SG_SetStartYear(kStartYear);
        sv.sg.SG_SetEndYear(kEndYear);

        // The fixed seed and wrapping unsigned arithmetic give the same inputs on every run, so
        // timings stay comparable; adding or reordering a draw shifts the values drawn after it.
        unsigned state = 2024u;
        const auto draw = [&state](unsigned range) {
            state = state * 1103515245u + 12345u;
            return (state >> 16) % range;
        };
        int rainfiles[kRainfiles];
        for (int k = 0; k < kRainfiles; ++k) {
            const fs::path name = dir / ("R" + std::to_string(k) + ".RAN");
            std::ofstream out(name, std::ios::binary);
            for (int year = kStartYear; year <= kEndYear; ++year) {
                out << "BENCH  " << fortran::I(year, 4);
                for (int m = 0; m < 12; ++m) {
                    const unsigned d = draw(1000);
                    out << fortran::F(d < 250 ? 0.0 : (d - 250) / 30.0, 7, 2);
                }
                out << '\n';
            }
            // Closing flushes the buffered lines, so that RG_Read finds the whole file.
            out.close();
            rainfiles[k] = net.rg.RG_Read(name.string());
        }

        for (int module = 1; module <= kModules; ++module) {
            ru.RU_Read(module, "", 0);
            RunoffRecord& r = *ru.recordFor(module);
            r.POW = 1.0f + static_cast<float>(draw(30)) / 10.0f;
            r.ST = 80.0f + static_cast<float>(draw(300));
            // SL is at most 0.29 of ST, which keeps ST - SL above zero for the subsurface
            // coefficient and SL below the half-full soil a run starts with.
            r.SL = r.ST * static_cast<float>(draw(30)) / 100.0f;
            r.FT = 2.0f + static_cast<float>(draw(40));
            r.GW = std::min(static_cast<float>(draw(5)), 0.5f * r.FT);
            r.ZMIN = static_cast<float>(draw(40));
            // A gap of at least 20 keeps the absorption range, a divisor in surfaceRunoff, above
            // zero.
            r.ZMAX = r.ZMIN + 20.0f + static_cast<float>(draw(400));
            r.PI = static_cast<float>(draw(30)) / 10.0f;
            // TL is 0.25, 0.5, 0.75 or 1. Only 0.25 gives two lag sub-intervals (0.5 / 0.25 + 0.99
            // = 2.99, cut to 2); the others take the single-step branch.
            r.TL = 0.25f + static_cast<float>(draw(4)) / 4.0f;
            r.GL = 0.5f + static_cast<float>(draw(30)) / 10.0f;
            r.R = static_cast<float>(draw(11)) / 10.0f;
            r.area = 5.0f + static_cast<float>(draw(500));
            r.MAP = 400.0f + static_cast<float>(draw(800));
            // At least 40 in every month: with R = 1 the evaporation slope divides by PE x ST /
            // emax, which a month of zero would make zero.
            for (std::size_t m = 0; m < 12; ++m) r.evaporation[m] = 40.0f + static_cast<float>(draw(160));
            r.rainfile = rainfiles[module % kRainfiles];
            if (module % 4 == 0) {
                r.paved.count = 2;
                r.paved.years = {kStartYear, kEndYear};
                r.paved.values = {0.02f, 0.2f};
            }
            if (module % 5 == 0) {
                r.afforestation.count = 2;
                r.afforestation.years = {kStartYear, kEndYear};
                r.afforestation.values = {0.0f, r.area * 0.5f};
            }
            r.routeCount = 2;
            // Module 1 gets routes 1 and 2, module 1000 gets 1999 and 2000, so no two modules
            // share a route.
            r.routes[0] = 2 * module - 1;
            r.routes[1] = 2 * module;
            r.percentages[0] = 65.0f;
            r.percentages[1] = 35.0f;
            net.rt.RT_Read(r.routes[0], "");
            net.rt.RT_Read(r.routes[1], "");
        }
        kit.clearTranscript();
    }
    ~Network() {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // sv, net and ru are built from the members above them, so this order must stay.
    kit::HeadlessKit kit;
    Services sv{kit, [] { throw std::runtime_error("the catalogue could not be loaded"); }};
    NetworkModel net{sv};
    Runoff ru{sv, net};
    fs::path dir;
};

void BM_RunoffCalculate(benchmark::State& state) {
    Network n;
    const int periods = n.sv.sg.SG_GetNPeriods();
    for (auto _ : state) {
        // A calculation leaves its last soil state behind; the reset makes each pass start from a
        // half-full soil again.
        n.ru.RU_Reset();
        for (int module = 1; module <= kModules; ++module) {
            if (n.ru.RU_Calculate(module) != 1) state.SkipWithError("RU_Calculate failed");
        }
        // Negative runoffs would show a box, which the headless kit refuses.
        benchmark::DoNotOptimize(n.net.rt.RT_GetValue(1, periods));
    }
    // One pass counts 1,000 x 1,800 = 1.8 million module-months.
    state.counters["module-months/s"] = benchmark::Counter(
        static_cast<double>(kModules) * periods * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunoffCalculate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
