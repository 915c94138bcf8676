// A large network from file to results, phase by phase, at the sizes given
// on the command line (numbers of modules; 3448 when none is given):
//
//   network_bench [MODULES ...] [--threads N] [--repeat R]
//
// Each size is measured in a process of its own (so that its peak memory is
// its own): reading the network file and every module file (read), the
// connectivity and module checks (check), the reset before a run (reset),
// the run over 150 years on one thread and on N threads (simulate; N is the
// machine's number of cores unless given), the save of the network file as
// the Save command writes it (save), every module file (every module file),
// the route flows of every route and the storages of every reservoir with
// those files present (results, replacing) and into an empty result folder
// (results, new), and closing the network (close).
// In the same process a bare loop runs the same runoff arithmetic over flat
// arrays (the runoff kernel on every runoff module of the network, its rain
// taken from a plain array, its flows shared among plain arrays): the floor
// of the runoff part of a run, measured after the program's peak memory is
// taken, so that its arrays do not count in it. Each phase is timed R times
// (1 unless given) and the best time counts; the check, a few milliseconds,
// at least 20 times, so that a stray delay does not count as its time. The
// reset is timed where a run has it, before each run; closing, once, at the
// end. The totals below the phases add up what a user waits for: opening,
// checking and running on all cores, then saving the network file, and the
// result files over those there or into an empty folder.
//
// The network is a river of reaches. Each reach (a channel module) takes
// the runoff of its own sub-catchment (a runoff module) and the main stream
// from the reach above; every fifth reach feeds an irrigation module, every
// tenth ends in a reservoir that releases into the next reach, every third
// has a wetland, and every hundredth main stream route carries a gauging
// station. Every module sends its water on along one route (an irrigation
// module returns none), so that a network of 9,999 modules has 9,999 routes,
// as many as route numbers allow. Runoff modules draining into the first
// reach make up a module count that the reaches do not reach. Ten rainfiles
// are shared by all modules; the run covers the 1,800 months of 1850 to
// 1999.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kit/headless.h"
#include "modules/families.h"
#include "modules/registry.h"
#include "network/checks.h"
#include "network/driver.h"
#include "network/network.h"
#include "resources/ids/network_dialogs.h"
#include "resources/resources.h"
#include "runoff/kernel.h"
#include "services/fixed_text.h"
#include "services/fortran.h"
#include "services/services.h"

namespace {

namespace dlg = qavo::dlg;
namespace fs = std::filesystem;
namespace ft = qavo::fortran;
using kit::Step;

constexpr int kRainfiles = 10;
constexpr int kStartYear = 1850;
constexpr int kEndYear = 1999;
constexpr const char* kNet = "BIG";

bool irrigated(int u) { return u % 5 == 0; }
bool dammed(int u) { return u % 10 == 0; }
bool wetland(int u) { return u % 3 == 0; }
bool gauged(int u) { return u % 100 == 0; }
int modulesOfUnit(int u) { return 2 + (irrigated(u) ? 1 : 0) + (dammed(u) ? 1 : 0); }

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

// The routes of one unit: its tributary, main stream, abstraction and release.
struct UnitRoutes {
    int tributary = 0;
    int mainStream = 0;
    int abstraction = 0;
    int release = 0;
};

// The module files, the rainfiles, the observed flows and the network file
// of a network of `modules` modules in the data folder.
void generate(int modules, const fs::path& dir, const fs::path& results) {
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

    // The reaches that fit, then the runoff modules that make up the count.
    int units = 0;
    int count = 0;
    while (count + modulesOfUnit(units + 1) <= modules) count += modulesOfUnit(++units);
    if (units == 0) throw std::runtime_error("at least two modules are needed");
    const int headwaters = modules - count;

    std::vector<UnitRoutes> routesOf(static_cast<std::size_t>(units) + 1);
    int nextRoute = 0;
    std::vector<int> headwaterRoutes;
    for (int h = 1; h <= headwaters; ++h) headwaterRoutes.push_back(++nextRoute);
    for (int u = 1; u <= units; ++u) {
        UnitRoutes& r = routesOf[static_cast<std::size_t>(u)];
        r.tributary = ++nextRoute;
        r.mainStream = ++nextRoute;
        if (irrigated(u)) r.abstraction = ++nextRoute;
        if (dammed(u)) r.release = ++nextRoute;
    }
    const auto mainInflow = [&](int u) {
        if (u == 1) return 0;
        const UnitRoutes& above = routesOf[static_cast<std::size_t>(u - 1)];
        return above.release != 0 ? above.release : above.mainStream;
    };

    auto runoffFile = [&](int number, int route, const std::string& name) {
        const std::string rain = "'R" + std::to_string(number % kRainfiles) + ".RAN'";
        Writer w(dir / (std::string(kNet) + "RU" + std::to_string(number) + ".DAT"));
        w << "  " + ft::I(number, 4) + " '" + name + "'";
        w << ft::F(20.0 + number % 61, 7, 1) + " " + ft::I(800, 4) + " " + rain;
        w << "   " + ft::F(2.0 + 0.1 * (number % 6), 3, 1) + " " + ft::I(0, 5) + " " + ft::I(250 + number % 101, 5) +
                 "  " + ft::F(15.0, 4, 1) + "  " + ft::F(3.0, 4, 1) + " " + ft::I(20, 5) + " " + ft::I(400, 5) + "  " +
                 ft::F(1.5, 4, 1) + "  " + ft::F(0.25, 4, 2) + " " + ft::F(2.0, 5, 2) + "   " + ft::F(0.5, 3, 1);
        std::string evaporation, pans;
        for (double e : kEvaporation) evaporation += "   " + ft::I(static_cast<long long>(e), 3);
        for (int m = 0; m < 12; ++m) pans += "  " + ft::F(1.0, 4, 2);
        w << evaporation << pans << ft::I(0, 4) << ft::I(0, 4) << ft::I(1, 3);
        w << ft::I(route, 4) + " " + ft::F(100.0, 5, 1);
    };

    std::vector<std::string> order;  // module texts in calculation order, "12CRY"
    for (int h = 1; h <= headwaters; ++h) {
        const int number = units + h;
        runoffFile(number, headwaterRoutes[static_cast<std::size_t>(h - 1)], "Headwater " + std::to_string(h));
        order.push_back(std::to_string(number) + "RUY");
    }
    for (int u = 1; u <= units; ++u) {
        const UnitRoutes& routes = routesOf[static_cast<std::size_t>(u)];
        const std::string rain = "'R" + std::to_string(u % kRainfiles) + ".RAN'";
        const std::string n = std::to_string(u);

        runoffFile(u, routes.tributary, "Catchment " + n);
        order.push_back(n + "RUY");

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
            w << allocation << left(routes.abstraction);
            w << left(0) + " " + ft::F(0.0, 7, 2);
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
            w << line3 << monthly(kEvaporation, 7, 2) << ones(7, 4) << left(routes.mainStream);
            std::vector<int> in = {routes.tributary};
            if (mainInflow(u) != 0) in.push_back(mainInflow(u));
            if (u == 1) in.insert(in.end(), headwaterRoutes.begin(), headwaterRoutes.end());
            w << left(static_cast<int>(in.size()));
            for (int r : in) w << routeLine(r);
            std::vector<int> out = {routes.mainStream};
            if (irrigated(u)) out.push_back(routes.abstraction);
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
            w << monthly(kEvaporation, 7, 2) << ones(7, 4) << left(routes.release) << left(1)
              << routeLine(routes.mainStream) << left(1) << std::to_string(routes.release) + " '*'";
            std::string releases;
            for (int m = 0; m < 12; ++m) releases += ft::F(5.0, 7, 2) + " ";
            w << releases + ft::F(0.0, 7, 2) + " " + ft::F(1.0, 7, 4);
            order.push_back(n + "RVY");
        }

        if (gauged(u)) {
            Writer w(dir / (std::string(kNet) + "RQ" + std::to_string(routes.mainStream) + ".OBS"));
            for (int year = kStartYear; year <= kEndYear; ++year) {
                std::string line = "    " + ft::I(year, 4) + " ";
                for (int m = 0; m < 12; ++m) line += ft::F(5.0 * u / 100.0 + draw(100) / 10.0, 7, 2) + " ";
                w << line;
            }
        }
    }

    // The network file. Route ends are positions in the module list.
    std::map<std::string, int> positions;
    for (std::size_t i = 0; i < order.size(); ++i) positions[order[i]] = static_cast<int>(i) + 1;
    auto position = [&positions](const std::string& code, int number) {
        const auto it = positions.find(std::to_string(number) + code + "Y");
        if (it == positions.end()) throw std::logic_error("no module " + code + std::to_string(number));
        return it->second;
    };
    struct Route {
        int number, up, down;
    };
    std::vector<Route> routes;
    for (int h = 1; h <= headwaters; ++h)
        routes.push_back({headwaterRoutes[static_cast<std::size_t>(h - 1)], position("RU", units + h), position("CR", 1)});
    for (int u = 1; u <= units; ++u) {
        const UnitRoutes& r = routesOf[static_cast<std::size_t>(u)];
        routes.push_back({r.tributary, position("RU", u), position("CR", u)});
        const int next = u == units ? 0 : position("CR", u + 1);
        routes.push_back({r.mainStream, position("CR", u), dammed(u) ? position("RV", u) : next});
        if (irrigated(u)) routes.push_back({r.abstraction, position("CR", u), position("RR", u)});
        if (dammed(u)) routes.push_back({r.release, position("RV", u), next});
    }
    std::sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) { return a.number < b.number; });
    if (routes.size() > 9999) throw std::runtime_error("more routes than route numbers");

    Writer w(dir / (std::string(kNet) + ".NET"));
    w << std::string(kNet) + " " + ft::I(1, 2);
    w << std::string(qavo::FixedText(87, dir.string() + "/").view())
      << std::string(qavo::FixedText(87, results.string() + "/").view());
    w << "N" << "Y" << ft::I(static_cast<long long>(order.size()), 4);
    for (const std::string& m : order) w << std::string(qavo::FixedText(8, m).view());
    std::vector<int> stations;
    for (int u = 1; u <= units; ++u)
        if (gauged(u)) stations.push_back(u);
    w << ft::I(static_cast<long long>(stations.size()), 4);
    for (int u : stations) {
        const int route = routesOf[static_cast<std::size_t>(u)].mainStream;
        w << ft::I(route, 4) + " " + ft::Quoted(std::string(qavo::FixedText(20, "Gauge " + std::to_string(u)).view()));
        w << ft::Quoted(std::string(kNet) + "RQ" + std::to_string(route) + ".OBS");
    }
    w << ft::I(kStartYear, 4) + " " + ft::I(kEndYear, 4);
    w << ft::I(static_cast<long long>(routes.size()), 4);
    for (const Route& r : routes) w << ft::I(r.number, 6) + ft::I(r.up, 6) + ft::I(r.down, 6) + ft::I(0, 6);
    const int firstDam = units >= 10 ? 10 : 0;
    w << ft::I(firstDam > 0 ? 3 : 2, 5) << "'RT'" + ft::I(routesOf[static_cast<std::size_t>(units)].mainStream, 5) + " 'Q'";
    if (firstDam > 0) w << "'RV'" + ft::I(firstDam, 5) + " 'Q'";
    w << "'BL'" + ft::I(1, 5) + " 'Q'";
}

// The program's objects on the headless kit, with the generated network in
// the data folder of a temporary folder (removed at the end) and the results
// in its result folder.
// The headless kit without a transcript: the tens of thousands of status
// texts of a large network would only weigh on the memory measured.
kit::HeadlessOptions quiet() {
    kit::HeadlessOptions options;
    options.keepTranscript = false;
    return options;
}

struct Program {
    explicit Program(int modules) {
        kit.setResources(&qavo::qavoResources());
        kit.setStatusParts(3);
        std::string templ = (fs::temp_directory_path() / "qavo-network-bench-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
        fs::create_directory(data());
        fs::create_directory(results());
        generate(modules, data(), results());
        sv.clock.set({2001, 1, 1, 0, 0, 0});
        net.families = &registry.families();
    }
    ~Program() {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    fs::path data() const { return dir / "data"; }
    fs::path results() const { return dir / "results"; }
    fs::path networkFile() const { return data() / (std::string(kNet) + ".NET"); }

    void read() {
        kit.push(Step::push(dlg::kNetworkHeader, dlg::network_header::kOk));
        if (net.file.SY_Read(networkFile().string()) != 1) throw std::runtime_error("the network was not read");
        kit.clearTranscript();
    }
    void check() {
        qavo::NetworkChecks checks(sv, net);
        if (checks.SY_CheckRoutes("N") != 1 || checks.SY_CheckModules("N") != 1)
            throw std::runtime_error("the checks failed");
    }
    void reset() {
        qavo::NetworkChecks checks(sv, net);
        if (checks.SY_Reset() != 1) throw std::runtime_error("the reset failed");
    }
    void simulate(int threads) {
        qavo::SimulationDriver driver(sv, net);
        driver.setThreads(threads);
        if (driver.SY_Calculate() != 1) throw std::runtime_error("the run failed");
    }
    // A run asks before it replaces the report and the summary of the last
    // run.
    void removeRunFiles() {
        std::error_code ec;
        fs::remove(results() / "QAVO2000.ERR", ec);
        fs::remove(results() / (std::string(kNet) + "RUN.SUM"), ec);
        kit.clearTranscript();
    }
    void emptyResults() {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(results())) fs::remove(e.path(), ec);
    }
    // The network file, as the Save command writes it (replaced without
    // asking).
    void saveNetwork() {
        sv.sg.flags().overwriteAll = 1;
        if (net.file.SY_Write() != 1) throw std::runtime_error("the network file was not written");
        sv.sg.flags().overwriteAll = 0;
        kit.clearTranscript();
    }
    // Every module file, replaced without asking.
    void saveModules() {
        sv.sg.flags().overwriteAll = 1;
        for (int i = 1; i <= net.list.moduleCount(); ++i) {
            const qavo::NetworkRecord* m = net.list.module(i);
            if (qavo::ModuleFamilyOps* family = net.family(m->code)) family->Write(m->number);
        }
        sv.sg.flags().overwriteAll = 0;
        kit.clearTranscript();
    }
    // The flows of every route and the storages of every reservoir.
    void saveResults() {
        sv.sg.flags().overwriteAll = 1;
        for (int k = 1; k <= net.rt.RT_GetCount(); ++k) {
            const int route = net.rt.RT_GetSortedNr(k);
            net.rt.RT_Write(route, 1, (results() / (std::string(kNet) + "RQ" + std::to_string(route) + ".ANS")).string());
        }
        for (int i = 1; i <= net.list.moduleCount(); ++i) {
            const qavo::NetworkRecord* m = net.list.module(i);
            if (!m->is(qavo::ModuleCode::RV)) continue;
            families.rv.RV_WriteStor(
                m->number, (results() / (std::string(kNet) + "RV" + std::to_string(m->number) + ".ANS")).string());
        }
        sv.sg.flags().overwriteAll = 0;
        kit.clearTranscript();
    }
    void close() {
        net.life.closeWithoutAsking();
        kit.clearTranscript();
    }

    kit::HeadlessKit kit{{}, quiet()};
    qavo::Services sv{kit};
    qavo::NetworkModel net{sv};
    qavo::Families families{sv, net};
    qavo::FamilyRegistry registry{families};
    fs::path dir;
};

// The runoff arithmetic of a run without the program around it: every
// runoff module of the open network, gathered into plain values first.
class BareLoop {
public:
    explicit BareLoop(Program& p) {
        const qavo::Rainfiles& rg = p.net.rg;
        for (int i = 1; i <= p.net.list.moduleCount(); ++i) {
            const qavo::NetworkRecord* m = p.net.list.module(i);
            if (!m->is(qavo::ModuleCode::RU)) continue;
            const qavo::RunoffRecord& r = *p.families.ru.recordFor(m->number);
            Module module;
            module.catchment.p = {r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R};
            module.catchment.area = r.area;
            module.catchment.evaporation = r.evaporation;
            module.catchment.panFactors = r.panFactors;
            module.map = r.MAP;
            module.percentages.assign(r.percentages.begin(), r.percentages.begin() + r.routeCount);
            const qavo::Rainfiles::Record* file = rg.at(rg.RG_Find(r.rainfile));
            if (file == nullptr) throw std::runtime_error("a runoff module without its rainfile");
            const auto [known, added] = rainfiles_.emplace(r.rainfile, std::vector<float>(file->values.begin(), file->values.end()));
            module.rain = &known->second;
            modules_.push_back(std::move(module));
        }
        periods_ = p.sv.sg.SG_GetNPeriods();
    }

    // The runs of every module; the sum of all route values, so that
    // nothing is left out.
    double run() {
        double sum = 0.0;
        std::vector<float> out;
        for (const Module& m : modules_) {
            const qavo::runoff::Start start = qavo::runoff::prepare(m.catchment);
            qavo::runoff::SoilState state = start.state;
            const std::vector<float>& rain = *m.rain;
            const float map = m.map;
            const qavo::runoff::Inputs in{
                .afforestedArea = {},
                .pavedShare = {},
                .rainfall = [&](int p) { return rain[static_cast<std::size_t>(p - 1)] * map * 0.01f; },
                .monthDone = {},
            };
            const qavo::runoff::PeriodFlows flows =
                qavo::runoff::calculate(m.catchment, start.derived, state, kStartYear, periods_, in);
            const qavo::runoff::RouteShares shares = qavo::runoff::shareAmongRoutes(flows, m.percentages);
            out.assign(shares.values.begin(), shares.values.end());
            sum += out.back();
        }
        return sum;
    }

    int modules() const { return static_cast<int>(modules_.size()); }

private:
    struct Module {
        qavo::runoff::Catchment catchment;
        float map = 0.0f;
        std::vector<float> percentages;
        const std::vector<float>* rain = nullptr;
    };
    std::vector<Module> modules_;
    std::map<int, std::vector<float>> rainfiles_;
    int periods_ = 0;
};

// ---------------------------------------------------------------- measuring

using Clock = std::chrono::steady_clock;

// The phases in the order they are measured and shown.
enum Phase {
    kRead,
    kCheck,
    kReset,
    kSimulateOne,
    kSimulateAll,
    kSave,
    kSaveModules,
    kResultsReplacing,
    kResultsNew,
    kClose,
    kBare,
    kPhases
};
const char* const kPhaseNames[kPhases] = {"read",    "check", "reset",           "simulate 1",       "simulate N",
                                          "save",    "every module file", "results, replacing", "results, new", "close",
                                          "bare loop"};

struct Measured {
    int modules = 0;
    int routes = 0;
    int runoff = 0;
    int threads = 0;
    double seconds[kPhases] = {};
    long peakKb = 0;
};

double secondsOf(const std::function<void()>& f) {
    const Clock::time_point start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every phase at one size, each the best of `repeat` times.
Measured measure(int modules, int threads, int repeat) {
    Measured m;
    m.threads = threads;
    Program p(modules);
    double* s = m.seconds;
    for (double& t : m.seconds) t = 1e30;
    auto best = [](double& slot, double t) { slot = std::min(slot, t); };

    for (int k = 0; k < repeat; ++k) {
        if (k > 0) p.close();
        best(s[kRead], secondsOf([&] { p.read(); }));
    }
    m.modules = p.net.list.moduleCount();
    m.routes = p.net.rt.RT_GetCount();
    const int shortRepeat = std::max(repeat, 20);
    for (int k = 0; k < shortRepeat; ++k) best(s[kCheck], secondsOf([&] { p.check(); }));
    for (int k = 0; k < repeat; ++k) {
        best(s[kReset], secondsOf([&] { p.reset(); }));
        p.removeRunFiles();
        best(s[kSimulateOne], secondsOf([&] { p.simulate(1); }));
        p.reset();
        p.removeRunFiles();
        best(s[kSimulateAll], secondsOf([&] { p.simulate(threads); }));
    }
    for (int k = 0; k < repeat; ++k) best(s[kSave], secondsOf([&] { p.saveNetwork(); }));
    for (int k = 0; k < repeat; ++k) best(s[kSaveModules], secondsOf([&] { p.saveModules(); }));
    for (int k = 0; k < repeat; ++k) {
        p.emptyResults();
        best(s[kResultsNew], secondsOf([&] { p.saveResults(); }));
        best(s[kResultsReplacing], secondsOf([&] { p.saveResults(); }));
    }
    // The program's peak, before the bare loop's arrays come in beside it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    m.peakKb = usage.ru_maxrss;
    {
        BareLoop bare(p);
        m.runoff = bare.modules();
        volatile double sink = 0.0;
        for (int k = 0; k < repeat; ++k) best(s[kBare], secondsOf([&] { sink = sink + bare.run(); }));
    }
    best(s[kClose], secondsOf([&] { p.close(); }));
    return m;
}

// One size in a child process; what it measured comes back through a pipe.
bool measureApart(int modules, int threads, int repeat, Measured& m) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(fds[0]);
        int code = 0;
        try {
            const Measured got = measure(modules, threads, repeat);
            if (::write(fds[1], &got, sizeof got) != static_cast<ssize_t>(sizeof got)) code = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%d modules: %s\n", modules, e.what());
            code = 1;
        }
        ::close(fds[1]);
        std::_Exit(code);
    }
    ::close(fds[1]);
    const bool read = ::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void print(const std::vector<Measured>& all) {
    std::printf("%-22s", "modules");
    for (const Measured& m : all) std::printf("%12d", m.modules);
    std::printf("\n%-22s", "routes");
    for (const Measured& m : all) std::printf("%12d", m.routes);
    std::printf("\n%-22s", "runoff modules");
    for (const Measured& m : all) std::printf("%12d", m.runoff);
    std::printf("\n%-22s", "threads (simulate N)");
    for (const Measured& m : all) std::printf("%12d", m.threads);
    std::printf("\n\n%-22s", "phase, ms");
    for (std::size_t i = 0; i < all.size(); ++i) std::printf("%12s", "");
    if (all.size() > 1) std::printf("    growth %d -> %d", all.front().modules, all.back().modules);
    std::printf("\n");
    for (int ph = 0; ph < kPhases; ++ph) {
        std::printf("%-22s", kPhaseNames[ph]);
        // A phase of a few milliseconds (the check, the reset) to the microsecond.
        for (const Measured& m : all) {
            const double ms = m.seconds[ph] * 1000.0;
            std::printf(ms < 10.0 ? "%12.3f" : "%12.1f", ms);
        }
        if (all.size() > 1 && all.front().seconds[ph] > 0.0)
            std::printf("    x%.1f", all.back().seconds[ph] / all.front().seconds[ph]);
        std::printf("\n");
    }
    auto line = [&](const char* name, const std::function<double(const Measured&)>& f, const char* format) {
        std::printf("%-22s", name);
        for (const Measured& m : all) std::printf(format, f(m));
        std::printf("\n");
    };
    std::printf("\n");
    line("simulate 1 / bare", [](const Measured& m) { return m.seconds[kSimulateOne] / m.seconds[kBare]; }, "%12.2f");
    line("simulate N / bare", [](const Measured& m) { return m.seconds[kSimulateAll] / m.seconds[kBare]; }, "%12.2f");
    // Open, check and run on all cores, and what is saved after them.
    const auto total = [](const Measured& m, std::initializer_list<Phase> after) {
        double s = m.seconds[kRead] + m.seconds[kCheck] + m.seconds[kReset] + m.seconds[kSimulateAll];
        for (Phase ph : after) s += m.seconds[ph];
        return 1000.0 * s;
    };
    line("open+check+sim N, ms", [&](const Measured& m) { return total(m, {}); }, "%12.1f");
    line("  + save, ms", [&](const Measured& m) { return total(m, {kSave}); }, "%12.1f");
    line("  + replacing, ms", [&](const Measured& m) { return total(m, {kSave, kResultsReplacing}); }, "%12.1f");
    line("  + results (new), ms", [&](const Measured& m) { return total(m, {kSave, kResultsNew}); }, "%12.1f");
    line("peak memory, MiB", [](const Measured& m) { return static_cast<double>(m.peakKb) / 1024.0; }, "%12.1f");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int repeat = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--threads" || a == "--repeat") && i + 1 < argc) {
            (a == "--threads" ? threads : repeat) = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: %s [MODULES ...] [--threads N] [--repeat R]\n", argv[0]);
            return 0;
        } else {
            const int n = std::atoi(a.c_str());
            if (n < 2) {
                std::fprintf(stderr, "%s: not a module count: %s\n", argv[0], a.c_str());
                return 2;
            }
            sizes.push_back(n);
        }
    }
    if (sizes.empty()) sizes.push_back(3448);

    std::vector<Measured> all;
    for (int n : sizes) {
        Measured m;
        if (!measureApart(n, threads, repeat, m)) {
            std::fprintf(stderr, "%s: the network of %d modules could not be measured\n", argv[0], n);
            return 1;
        }
        all.push_back(m);
    }
    print(all);
    return 0;
}
