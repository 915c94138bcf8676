// A large network from file to results, phase by phase: reading the network
// file and every module file (Read), the connectivity and module checks
// (Check), the reset and the run over 150 years (Simulate), and writing the
// network file, every module file, the flows of every route and the storages
// of every reservoir (Write).
//
// The network is a river of 1,500 reaches. Each reach (a channel module)
// takes the runoff of its own sub-catchment (a runoff module) and the main
// stream from the reach above; every fifth reach feeds an irrigation module
// that returns part of its abstraction to the next reach, every tenth ends
// in a reservoir that releases into the next reach, every third has a
// wetland, and every hundredth main stream route carries a gauging station.
// That makes 3,448 modules and 3,747 routes sharing ten rainfiles, over the
// 1,800 months of 1850 to 1999.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "modules/families.h"
#include "modules/registry.h"
#include "network/checks.h"
#include "network/driver.h"
#include "network/network.h"
#include "resources/ids/network_dialogs.h"
#include "resources/resources.h"
#include "services/fixed_text.h"
#include "services/fortran.h"
#include "services/services.h"

namespace {

namespace dlg = qavo::dlg;

namespace fs = std::filesystem;
namespace ft = qavo::fortran;
using kit::Step;

constexpr int kUnits = 1500;
constexpr int kRainfiles = 10;
constexpr int kStartYear = 1850;
constexpr int kEndYear = 1999;
constexpr const char* kNet = "BIG";

// Route numbers of unit u (1..kUnits).
int tributary(int u) { return u; }                  // runoff module -> reach
int mainStream(int u) { return kUnits + u; }        // reach -> next reach (or reservoir)
int abstraction(int u) { return 2 * kUnits + u; }   // reach -> irrigation module
int returnFlow(int u) { return 3 * kUnits + u; }    // irrigation module -> next reach
int release(int u) { return 4 * kUnits + u; }       // reservoir -> next reach

bool irrigated(int u) { return u % 5 == 0 && u < kUnits; }
bool dammed(int u) { return u % 10 == 0 && u < kUnits; }
bool wetland(int u) { return u % 3 == 0; }
bool gauged(int u) { return u % 100 == 0; }

// The route that brings the main stream into reach u (0 for the first).
int mainInflow(int u) {
    if (u == 1) return 0;
    return dammed(u - 1) ? release(u - 1) : mainStream(u - 1);
}

const double kEvaporation[12] = {90, 60, 40, 35, 45, 70, 100, 130, 160, 175, 160, 120};

std::string monthly(const double (&values)[12], int w, int d) {
    std::string s;
    for (double v : values) s += ft::F(v, w, d) + " ";
    return s;
}
std::string ones(int w, int d) {
    std::string s;
    for (int m = 0; m < 12; ++m) s += ft::F(1.0, w, d) + " ";
    return s;
}
std::string routeLine(int route) { return std::to_string(route) + " ' '"; }
std::string left(int value) { return std::string(qavo::FixedText(5, std::to_string(value)).view()); }

class Writer {
public:
    explicit Writer(const fs::path& path) : out_(path, std::ios::binary) {
        if (!out_) throw std::runtime_error("cannot write " + path.string());
    }
    Writer& operator<<(const std::string& line) {
        out_ << line << '\n';
        return *this;
    }

private:
    std::ofstream out_;
};

// The module files, the rainfiles, the observed flows and the network file
// in the data folder.
void generate(const fs::path& dir, const fs::path& results) {
    unsigned state = 1972u;
    const auto draw = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    for (int k = 0; k < kRainfiles; ++k) {
        Writer w(dir / ("R" + std::to_string(k) + ".RAN"));
        for (int year = kStartYear; year <= kEndYear; ++year) {
            std::string line = "BIGR" + std::to_string(k) + " " + ft::I(year, 5);
            for (int m = 0; m < 12; ++m) {
                const unsigned d = draw(1000);
                line += ft::F(d < 150 ? 0.0 : (d - 150) / 50.0, 7, 2);
            }
            w << line;
        }
    }

    std::vector<std::string> order;  // module texts in calculation order, "12CRY"
    for (int u = 1; u <= kUnits; ++u) {
        const std::string rain = "'R" + std::to_string(u % kRainfiles) + ".RAN'";
        const std::string n = std::to_string(u);

        // The sub-catchment.
        {
            Writer w(dir / (std::string(kNet) + "RU" + n + ".DAT"));
            w << "  " + ft::I(u, 4) + " 'Catchment " + n + "'";
            w << ft::F(20.0 + u % 61, 7, 1) + " " + ft::I(800, 4) + " " + rain;
            w << "   " + ft::F(2.0 + 0.1 * (u % 6), 3, 1) + " " + ft::I(0, 5) + " " + ft::I(250 + u % 101, 5) + "  " +
                     ft::F(15.0, 4, 1) + "  " + ft::F(3.0, 4, 1) + " " + ft::I(20, 5) + " " + ft::I(400, 5) + "  " +
                     ft::F(1.5, 4, 1) + "  " + ft::F(0.25, 4, 2) + " " + ft::F(2.0, 5, 2) + "   " + ft::F(0.5, 3, 1);
            std::string evaporation, pans;
            for (double e : kEvaporation) evaporation += "   " + ft::I(static_cast<long long>(e), 3);
            for (int m = 0; m < 12; ++m) pans += "  " + ft::F(1.0, 4, 2);
            w << evaporation << pans << ft::I(0, 4) << ft::I(0, 4) << ft::I(1, 3);
            w << ft::I(tributary(u), 4) + " " + ft::F(100.0, 5, 1);
            order.push_back(n + "RUY");
        }

        // The irrigation module abstracting from this reach.
        if (irrigated(u)) {
            Writer w(dir / (std::string(kNet) + "RR" + n + ".DAT"));
            w << n + " 'Irrigation " + n + "'";
            w << ft::F(800, 7, 0) + " " + rain;
            w << ft::I(2, 4) << " 1800 2100" << " 2.00 6.00";
            const double pIndex[12] = {0.2, 0, 0, 0, 0, 0.2, 0.5, 0.8, 1, 1, 1, 0.6};
            w << monthly(pIndex, 7, 2) << monthly(kEvaporation, 7, 2) << ones(7, 4);
            std::string allocation = ft::F(700.0, 8, 3) + " ";
            for (int m = 0; m < 12; ++m) allocation += ft::F(0.7, 7, 4) + " ";
            w << allocation << left(abstraction(u));
            w << left(returnFlow(u)) + " " + ft::F(20.0, 7, 2);
            order.push_back(n + "RRY");
        }

        // The reach.
        {
            Writer w(dir / (std::string(kNet) + "CR" + n + ".DAT"));
            w << n + " 'Reach " + n + "'";
            w << (wetland(u) ? ft::F(800, 7, 0) + " " + rain : ft::F(0, 7, 0) + " ' '");
            const double bed[4] = {0.01, wetland(u) ? 0.5 : 0.0, wetland(u) ? 1.0 : 0.0, wetland(u) ? 0.3 : 0.0};
            std::string line3;
            for (double v : bed) line3 += ft::F(v, 7, 2) + " ";
            w << line3 << monthly(kEvaporation, 7, 2) << ones(7, 4) << left(mainStream(u));
            std::vector<int> in = {tributary(u)};
            if (mainInflow(u) != 0) in.push_back(mainInflow(u));
            if (u > 1 && irrigated(u - 1)) in.push_back(returnFlow(u - 1));
            w << left(static_cast<int>(in.size()));
            for (int r : in) w << routeLine(r);
            std::vector<int> out = {mainStream(u)};
            if (irrigated(u)) out.push_back(abstraction(u));
            w << left(static_cast<int>(out.size()));
            for (int r : out) w << routeLine(r);
            order.push_back(n + "CRY");
        }

        // The reservoir below this reach.
        if (dammed(u)) {
            Writer w(dir / (std::string(kNet) + "RV" + n + ".DAT"));
            w << n + " 'Dam " + n + "'";
            w << ft::F(800, 7, 0) + " " + rain + " " + ft::F(0.7, 7, 4);
            w << ft::I(2, 4) << " 1800 2100" << " 80.00 80.00" << " 6.00 6.00";
            w << monthly(kEvaporation, 7, 2) << ones(7, 4) << left(release(u)) << left(1)
              << routeLine(mainStream(u)) << left(1) << std::to_string(release(u)) + " '*'";
            std::string releases;
            for (int m = 0; m < 12; ++m) releases += ft::F(5.0, 7, 2) + " ";
            w << releases + ft::F(0.0, 7, 2) + " " + ft::F(1.0, 7, 4);
            order.push_back(n + "RVY");
        }

        if (gauged(u)) {
            Writer w(dir / (std::string(kNet) + "RQ" + std::to_string(mainStream(u)) + ".OBS"));
            for (int year = kStartYear; year <= kEndYear; ++year) {
                std::string line = "    " + ft::I(year, 4) + " ";
                for (int m = 0; m < 12; ++m) line += ft::F(5.0 * u / 100.0 + draw(100) / 10.0, 7, 2) + " ";
                w << line;
            }
        }
    }

    // The network file. Route ends are positions in the module list.
    auto position = [&order](const std::string& code, int number) {
        const std::string text = std::to_string(number) + code + "Y";
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == text) return static_cast<int>(i) + 1;
        throw std::logic_error("no module " + text);
    };
    struct Route {
        int number, up, down;
    };
    std::vector<Route> routes;
    for (int u = 1; u <= kUnits; ++u) {
        routes.push_back({tributary(u), position("RU", u), position("CR", u)});
        const int below = u == kUnits ? 0 : dammed(u) ? position("RV", u) : position("CR", u + 1);
        routes.push_back({mainStream(u), position("CR", u), below});
        if (irrigated(u)) {
            routes.push_back({abstraction(u), position("CR", u), position("RR", u)});
            routes.push_back({returnFlow(u), position("RR", u), position("CR", u + 1)});
        }
        if (dammed(u)) routes.push_back({release(u), position("RV", u), position("CR", u + 1)});
    }
    std::sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) { return a.number < b.number; });

    Writer w(dir / (std::string(kNet) + ".NET"));
    w << std::string(kNet) + " " + ft::I(1, 2);
    w << std::string(qavo::FixedText(87, dir.string() + "/").view())
      << std::string(qavo::FixedText(87, results.string() + "/").view());
    w << "N" << "Y" << ft::I(static_cast<long long>(order.size()), 4);
    for (const std::string& m : order) w << std::string(qavo::FixedText(8, m).view());
    std::vector<int> stations;
    for (int u = 1; u <= kUnits; ++u)
        if (gauged(u)) stations.push_back(u);
    w << ft::I(static_cast<long long>(stations.size()), 4);
    for (int u : stations) {
        w << ft::I(mainStream(u), 4) + " " + ft::Quoted(std::string(qavo::FixedText(20, "Gauge " + std::to_string(u)).view()));
        w << ft::Quoted(std::string(kNet) + "RQ" + std::to_string(mainStream(u)) + ".OBS");
    }
    w << ft::I(kStartYear, 4) + " " + ft::I(kEndYear, 4);
    w << ft::I(static_cast<long long>(routes.size()), 4);
    for (const Route& r : routes) w << ft::I(r.number, 6) + ft::I(r.up, 6) + ft::I(r.down, 6) + ft::I(0, 6);
    w << ft::I(3, 5) << "'RT'" + ft::I(mainStream(kUnits), 5) + " 'Q'" << "'RV'" + ft::I(10, 5) + " 'Q'"
      << "'BL'" + ft::I(1, 5) + " 'Q'";
}

// The program's objects on the headless kit, with the generated network in
// the data folder of a temporary folder (removed at the end) and the results
// in its result folder.
struct Program {
    Program() {
        kit.setResources(&qavo::qavoResources());
        kit.setStatusParts(3);
        std::string templ = (fs::temp_directory_path() / "qavo-network-bench-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
        fs::create_directory(data());
        fs::create_directory(results());
        generate(data(), results());
        sv.clock.set({2001, 1, 1, 0, 0, 0});
        net.families = &registry.families();
    }
    ~Program() {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path data() const { return dir / "data"; }
    fs::path results() const { return dir / "results"; }
    fs::path networkFile() const { return data() / (std::string(kNet) + ".NET"); }

    void read() {
        kit.push(Step::push(dlg::kNetworkHeader, dlg::network_header::kOk));
        if (net.file.SY_Read(networkFile().string()) != 1) throw std::runtime_error("the network was not read");
        kit.clearTranscript();
    }
    void close() {
        net.life.closeWithoutAsking();
        kit.clearTranscript();
    }
    bool open() const { return !sv.sg.SG_GetNetName().blank(); }

    kit::HeadlessKit kit;
    qavo::Services sv{kit};
    qavo::NetworkModel net{sv};
    qavo::Families families{sv, net};
    qavo::FamilyRegistry registry{families};
    fs::path dir;
};

Program& program() {
    static Program p;
    return p;
}

void counters(benchmark::State& state) {
    const qavo::NetworkModel& net = program().net;
    state.counters["modules"] = net.list.moduleCount();
    state.counters["routes"] = net.rt.RT_GetCount();
}

void BM_Read(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        if (p.open()) p.close();
        state.ResumeTiming();
        p.read();
    }
    counters(state);
}

void BM_Check(benchmark::State& state) {
    Program& p = program();
    if (!p.open()) p.read();
    qavo::NetworkChecks checks(p.sv, p.net);
    for (auto _ : state) {
        if (checks.SY_CheckRoutes("N") != 1 || checks.SY_CheckModules("N") != 1) {
            state.SkipWithError("the checks failed");
            break;
        }
    }
    counters(state);
}

void BM_Simulate(benchmark::State& state) {
    Program& p = program();
    if (!p.open()) p.read();
    qavo::NetworkChecks checks(p.sv, p.net);
    qavo::SimulationDriver driver(p.sv, p.net);
    const fs::path report = p.results() / "QAVO2000.ERR";
    const fs::path summary = p.results() / (std::string(kNet) + "RUN.SUM");
    for (auto _ : state) {
        state.PauseTiming();
        // A run asks before it replaces the report and the summary of the
        // last run.
        std::error_code ec;
        fs::remove(report, ec);
        fs::remove(summary, ec);
        p.kit.clearTranscript();
        state.ResumeTiming();
        if (checks.SY_Reset() != 1 || driver.SY_Calculate() != 1) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    counters(state);
    state.counters["months"] = p.sv.sg.SG_GetNPeriods();
}

void BM_Write(benchmark::State& state) {
    Program& p = program();
    if (!p.open()) p.read();
    qavo::NetworkModel& net = p.net;
    qavo::Families& f = p.families;
    for (auto _ : state) {
        // Existing files are replaced without asking.
        p.sv.sg.flags().overwriteAll = 1;
        if (net.file.SY_Write() != 1) {
            state.SkipWithError("the network file was not written");
            break;
        }
        for (int i = 1; i <= net.list.moduleCount(); ++i) {
            const qavo::NetworkRecord* m = net.list.module(i);
            if (qavo::ModuleFamilyOps* family = net.family(m->code)) family->Write(m->number);
        }
        for (int k = 1; k <= net.rt.RT_GetCount(); ++k) {
            const int route = net.rt.RT_GetSortedNr(k);
            net.rt.RT_Write(route, 1, (p.results() / (std::string(kNet) + "RQ" + std::to_string(route) + ".ANS")).string());
        }
        for (int u = 10; u < kUnits; u += 10) {
            f.rv.RV_WriteStor(u, (p.results() / (std::string(kNet) + "RV" + std::to_string(u) + ".ANS")).string());
        }
        p.sv.sg.flags().overwriteAll = 0;
        state.PauseTiming();
        p.kit.clearTranscript();
        state.ResumeTiming();
    }
    counters(state);
}

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Simulate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
