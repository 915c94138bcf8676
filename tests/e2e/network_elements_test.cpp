// The network element commands on the headless kit, driven through the menu
// commands as a user works them: a network built from nothing (New Network,
// Add New for every kind, routes between the modules, a gauging station)
// and printed; a route whose inflow end fails taken back; the example BAR
// with a module deleted that had routes and a gauging station, then
// reconnected, checked, run, saved, reopened and run again. The files
// written are compared with the golden files of tests/data/e2e/elements/,
// the temporary folder written as @DIR@.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "example_run.h"
#include "kit/transcript.h"
#include "resources/ids/channel_dialogs.h"
#include "resources/ids/element_dialogs.h"
#include "resources/ids/irrigation_dialogs.h"
#include "resources/ids/main_window.h"
#include "resources/ids/module_dialogs.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/runoff_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/ids/station_dialogs.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;
using kit::transcript::infoBox;
using kit::transcript::okBox;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace me = qavo::dlg::module_editor;
namespace rp = qavo::dlg::runoff_page;

fs::path golden(const std::string& name) { return fs::path(QAVO_TEST_DATA) / "e2e" / "elements" / name; }

// The text with every occurrence of the folder written as @DIR@; a line
// that names it loses its trailing blanks (a padded field is as wide as
// the folder's name is long).
std::string relative(const std::string& text, const fs::path& dir) {
    const std::string d = dir.string();
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lineEnd = end != std::string::npos;
        if (!lineEnd) end = text.size();
        std::string line = text.substr(start, end - start);
        bool named = false;
        for (std::size_t at = line.find(d); at != std::string::npos; at = line.find(d, at)) {
            line.replace(at, d.size(), "@DIR@");
            named = true;
        }
        if (named) line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        if (lineEnd) out += '\n';
        start = end + 1;
    }
    return out;
}

// The transcript lines that start with `prefix`.
std::vector<std::string> linesOf(const kit::HeadlessKit& kit, std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& l : kit.transcript())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Dialog 126: route `number` from the FROM entry to the TO entry (1-based).
std::vector<Step> route(int number, int from, int to) {
    return {Step::type(dlg::kAddRoute, dlg::add_route::kNumber, std::to_string(number)),
            Step::select(dlg::kAddRoute, dlg::add_route::kFrom, from),
            Step::select(dlg::kAddRoute, dlg::add_route::kTo, to),
            Step::push(dlg::kAddRoute, dlg::add_route::kOk)};
}

// A folder of its own under the temporary folder, with its data, result and
// print spool folders.
fs::path makeFolder() {
    std::string templ = (fs::temp_directory_path() / "qavo-elements-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
    const fs::path dir(templ);
    for (const char* sub : {"data", "results", "spool"}) fs::create_directory(dir / sub);
    return dir;
}

// QAVO2000 on a network built from nothing in a temporary folder.
class NewNetwork : public ::testing::Test {
protected:
    NewNetwork() { app.services().clock.set({2001, 9, 30, 23, 59, 58}); }
    ~NewNetwork() override {
        app.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path data() const { return dir / "data"; }
    fs::path results() const { return dir / "results"; }

    void command(int id, std::vector<Step> steps) {
        kit.push(std::move(steps));
        int quit = 0;
        app.MN_DoCommand(id, quit);
        EXPECT_TRUE(kit.scriptDone()) << "command " << id << ": " << kit.stepsLeft() << " steps left\n"
                                      << kit.transcriptText();
        EXPECT_EQ(quit, 0);
    }

    // File > New Network NEW over the hydrological years 1972 to 1974.
    void newNetwork() {
        ASSERT_TRUE(app.startUp({}));
        namespace h = dlg::network_header;
        command(cmd::kNewNetwork, {Step::type(dlg::kNetworkHeader, h::kName, "NEW"),
                                   Step::type(dlg::kNetworkHeader, h::kDataFolder, data().string() + "/"),
                                   Step::type(dlg::kNetworkHeader, h::kResultFolder, results().string() + "/"),
                                   Step::type(dlg::kNetworkHeader, h::kStartYear, "1972"),
                                   Step::type(dlg::kNetworkHeader, h::kEndYear, "1974"),
                                   Step::push(dlg::kNetworkHeader, h::kOk)});
        ASSERT_EQ(app.services().sg.SG_GetNetName().trimmed(), "NEW");
    }

    // File > Add New > a module of each kind: runoff 1, channel 1,
    // irrigation 1 and reservoir 1, in that order, each given its data in
    // the editor that opens on it: those of BAR's modules.
    void addModules() {
        fs::copy_file(fs::path(QAVO_EXAMPLES) / "baron" / "BAR.RAN", data() / "NEW.RAN");
        const std::string rainfile = (data() / "NEW.RAN").string();
        const std::vector<std::string> evaporation = {"77.66", "43.69", "25.08",  "23.01",  "35.45",  "68.25",
                                                      "101",   "136.97", "152.33", "160.05", "143.93", "110.18"};
        // Typing into the editor `editor`.
        struct Typing {
            int editor;
            std::vector<Step> steps;
            void type(int page, int control, std::string value) {
                steps.push_back(Step::type(editor, control, std::move(value), page));
            }
            void row(int page, int grid, int row, const std::vector<std::string>& values) {
                for (std::size_t m = 0; m < values.size(); ++m)
                    steps.push_back(Step::typeCell(editor, grid, static_cast<int>(m) + 1, row, values[m], page));
            }
            void push(int page, int button) { steps.push_back(Step::push(page, button)); }
        };
        auto add = [&](int id, Typing t) {
            std::vector<Step> steps = {Step::push(dlg::kAddModule, dlg::add_module::kOk)};
            steps.insert(steps.end(), t.steps.begin(), t.steps.end());
            steps.push_back(Step::push(t.editor, me::kOk));
            steps.push_back(Step::push(dlg::kAddModule, dlg::add_module::kCancel));
            command(id, steps);
        };

        Typing ru{dlg::kRunoffEditor, {}};
        ru.type(dlg::kRunoffGeneral, rp::kName, "Upper catchment");
        ru.type(dlg::kRunoffGeneral, rp::kArea, "795.1");
        ru.type(dlg::kRunoffClimate, rp::kRainfile, rainfile);
        ru.type(dlg::kRunoffClimate, rp::kMap, "1271");
        ru.row(dlg::kRunoffClimate, rp::kMonths, 1, {"78", "44", "25", "23", "35", "68", "101", "137", "152", "160", "144", "110"});
        const std::pair<int, const char*> parameters[] = {{rp::kPow, "2.5"}, {rp::kSl, "0"},    {rp::kSt, "330"},
                                                         {rp::kFt, "20"},   {rp::kGw, "2"},    {rp::kZmin, "40"},
                                                         {rp::kZmax, "500"}, {rp::kPi, "1.5"}, {rp::kTl, "0.25"},
                                                         {rp::kGl, "1.5"},  {rp::kR, "0.5"}};
        for (const auto& [control, value] : parameters) ru.type(dlg::kRunoffCalibration, control, value);
        add(cmd::kAddRunoff, ru);

        namespace cp = dlg::channel_page;
        Typing cr{dlg::kChannelEditor, {}};
        cr.type(dlg::kChannelGeneral, cp::kName, "Upper reach");
        cr.type(dlg::kChannelWetlands, cp::kBedLoss, "0.1");
        cr.row(dlg::kChannelWetlands, cp::kMonths, 1, evaporation);
        add(cmd::kAddChannel, cr);

        namespace ip = dlg::irrigation_page;
        Typing rr{dlg::kIrrigationEditor, {}};
        rr.type(dlg::kIrrigationGeneral, ip::kName, "Eldon irrigation");
        rr.type(dlg::kIrrigationGeneral, ip::kPercentage, "20");
        rr.type(dlg::kIrrigationClimate, ip::kRainfile, rainfile);
        rr.type(dlg::kIrrigationClimate, ip::kMap, "1271");
        rr.row(dlg::kIrrigationClimate, ip::kMonths, 1, evaporation);
        for (const auto& [year, area] : {std::pair<const char*, const char*>{"1965", "10"}, {"2005", "30"}}) {
            rr.type(dlg::kIrrigationArea, ip::kYear, year);
            rr.type(dlg::kIrrigationArea, ip::kArea, area);
            rr.push(dlg::kIrrigationArea, ip::kAdd);
        }
        rr.type(dlg::kIrrigationCrops, ip::kAllocation, "700");
        rr.row(dlg::kIrrigationCrops, ip::kCrops, 1, {"0.2", "0", "0", "0", "0", "0.2", "0.5", "0.8", "1", "1", "1", "0.6"});
        rr.row(dlg::kIrrigationCrops, ip::kCrops, 2, std::vector<std::string>(12, "0.7"));
        add(cmd::kAddIrrigation, rr);

        namespace vp = dlg::reservoir_page;
        Typing rv{dlg::kReservoirEditor, {}};
        rv.type(dlg::kReservoirGeneral, vp::kName, "Dam");
        rv.type(dlg::kReservoirClimate, vp::kRainfile, rainfile);
        rv.type(dlg::kReservoirClimate, vp::kMap, "1271");
        rv.row(dlg::kReservoirClimate, vp::kMonths, 1, evaporation);
        for (const char* year : {"1950", "2010"}) {
            rv.type(dlg::kReservoirStorage, vp::kYear, year);
            rv.type(dlg::kReservoirStorage, vp::kArea, "12");
            rv.type(dlg::kReservoirStorage, vp::kVolume, "120");
            rv.push(dlg::kReservoirStorage, vp::kAdd);
        }
        rv.type(dlg::kReservoirStorage, vp::kPower, "0.7");
        add(cmd::kAddReservoir, rv);
    }

    // File > Add New > Route, five times: RU1 to CR1, CR1 to RV1, RV1 to RR1
    // (the abstraction), RR1 to the zero sink (the return flow) and RV1 to
    // the zero sink. FROM: ZM0 RU1 CR1 RR1 RV1; TO: ZM0 CR1 RR1 RV1. The
    // route from the runoff module opens the runoff editor on its Outflow
    // page, where the route gets all of the runoff; the others open the
    // route editor, left as it is.
    void addRoutes() {
        std::vector<Step> steps = route(1, 2, 2);
        steps.push_back(Step::typeCell(dlg::kRunoffEditor, rp::kOutflows, 2, 1, "100", dlg::kRunoffOutflow));
        steps.push_back(Step::push(dlg::kRunoffEditor, me::kOk));
        for (const auto& r : {route(2, 3, 4), route(3, 5, 3), route(4, 4, 1), route(5, 5, 1)}) {
            steps.insert(steps.end(), r.begin(), r.end());
            steps.push_back(Step::push(dlg::kRouteEditor, dlg::route_editor::kCancel));
        }
        steps.push_back(Step::push(dlg::kAddRoute, dlg::add_route::kCancel));
        command(cmd::kAddRoute, steps);
    }

    // Edit > Channel Modules and Edit > Reservoir Modules: route 2 the
    // primary outflow of the channel reach, route 5 the spillage route of
    // the reservoir (the routes exist now).
    void setOutflowRoles() {
        namespace cp = dlg::channel_page;
        namespace vp = dlg::reservoir_page;
        command(cmd::kEditChannel, {Step::select(dlg::kChannelEditor, me::kNumbers, 1),
                                    Step::changed(dlg::kChannelEditor, me::kNumbers),
                                    Step::type(dlg::kChannelEditor, cp::kPrimary, "2", dlg::kChannelOutflows),
                                    Step::push(dlg::kChannelEditor, me::kOk)});
        command(cmd::kEditReservoir, {Step::select(dlg::kReservoirEditor, me::kNumbers, 1),
                                      Step::changed(dlg::kReservoirEditor, me::kNumbers),
                                      Step::type(dlg::kReservoirEditor, vp::kSpillage, "5", dlg::kReservoirOutflow),
                                      Step::push(dlg::kReservoirEditor, me::kOk)});
    }

    // File > Add New > Gauging station on route 5, named in its editor.
    void addStation() {
        fs::copy_file(fs::path(QAVO_EXAMPLES) / "baron" / "BARRQ1.OBS", data() / "NEWRQ5.OBS");
        namespace sp = dlg::station_page;
        command(cmd::kAddStation,
                {Step::select(dlg::kAddStation, dlg::add_station::kRoutes, 5),
                 Step::push(dlg::kAddStation, dlg::add_station::kOk),
                 Step::type(dlg::kStationEditor, sp::kName, "Outlet", dlg::kStationPage),
                 Step::type(dlg::kStationEditor, sp::kFile, (data() / "NEWRQ5.OBS").string(), dlg::kStationPage),
                 Step::push(dlg::kStationEditor, dlg::station_editor::kOk),
                 Step::push(dlg::kAddStation, dlg::add_station::kCancel)});
    }

    // The routes in number order with their ends ("2 CR1>RV1").
    std::vector<std::string> routes() {
        qavo::Routes& rt = app.network().rt;
        std::vector<std::string> out;
        for (int k = 1; k <= rt.RT_GetCount(); ++k) {
            const int r = rt.RT_GetSortedNr(k);
            out.push_back(std::to_string(r) + " " + rt.RT_GetNUPString(r).trimmed() + ">" + rt.RT_GetNDNString(r).trimmed());
        }
        return out;
    }

    fs::path dir = makeFolder();
    kit::HeadlessKit kit{{}, kit::HeadlessOptions{.echo = false, .spoolDir = (dir / "spool").string()}};
    qavo::Application app{kit};
};

TEST_F(NewNetwork, EveryKindIsAddedThroughTheMenusJoinedByRoutesAndPrinted) {
    newNetwork();
    kit.clearTranscript();
    addModules();
    // Each dialog shows the count of its kind before and after the module
    // added, and suggests the next number.
    EXPECT_EQ(linesOf(kit, "dialog 124 set 0/1061"),
              (std::vector<std::string>{
                  "dialog 124 set 0/1061 text \"There are currently no Runoff Modules in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There is currently 1 Runoff Module in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There are currently no Channel Modules in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There is currently 1 Channel Module in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There are currently no Irrigation Modules in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There is currently 1 Irrigation Module in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There are currently no Reservoir Modules in Network NEW.\"",
                  "dialog 124 set 0/1061 text \"There is currently 1 Reservoir Module in Network NEW.\""}));
    std::vector<std::string> suggested;
    for (int k = 0; k < 4; ++k) {
        suggested.push_back("dialog 124 set 0/1016 int \"1\"");
        suggested.push_back("dialog 124 set 0/1016 int \"2\"");
    }
    EXPECT_EQ(linesOf(kit, "dialog 124 set 0/1016"), suggested);
    EXPECT_EQ(linesOf(kit, "dialog 124 caption"),
              (std::vector<std::string>{"dialog 124 caption \"Create new Runoff Module(s)\"",
                                        "dialog 124 caption \"Create new Channel Module(s)\"",
                                        "dialog 124 caption \"Create new Irrigation Module(s)\"",
                                        "dialog 124 caption \"Create new Reservoir Module(s)\""}));
    const qavo::ModuleList& list = app.network().list;
    ASSERT_EQ(list.moduleCount(), 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(list.module(i)->flag, "Y");
    EXPECT_EQ(app.network().state.changed, 1);

    kit.clearTranscript();
    addRoutes();
    EXPECT_EQ(linesOf(kit, "dialog 126 set 0/1065 options"),
              std::vector<std::string>{"dialog 126 set 0/1065 options 5 \"ZM0       (Zero Source Module)\" "
                                       "\"RU1     (Upper catchment )\" \"CR1     (Upper reach )\" \"RR1     (Eldon irrigation )\" "
                                       "\"RV1     (Dam )\""});
    EXPECT_EQ(linesOf(kit, "dialog 126 set 0/1066 options"),
              std::vector<std::string>{"dialog 126 set 0/1066 options 4 \"ZM0       (Zero Sink Module)\" "
                                       "\"CR1     (Upper reach )\" \"RR1     (Eldon irrigation )\" \"RV1     (Dam )\""});
    EXPECT_EQ(linesOf(kit, "box"), std::vector<std::string>{}) << kit.transcriptText();
    // After each route the next free number is suggested and both lists
    // are cleared.
    EXPECT_EQ(linesOf(kit, "dialog 126 set 0/1067").back(), "dialog 126 set 0/1067 int \"6\"");
    EXPECT_EQ(routes(), (std::vector<std::string>{"1 RU1>CR1", "2 CR1>RV1", "3 RV1>RR1", "4 RR1>ZM0", "5 RV1>ZM0"}));
    // Adding routes clears the check flags and the results flag.
    const qavo::SystemGlobals::Flags& flags = app.services().sg.flags();
    EXPECT_EQ(flags.results + flags.moduleCheck + flags.connectivityCheck, 0);

    kit.clearTranscript();
    addStation();
    EXPECT_EQ(linesOf(kit, "dialog 101 set 0/1064"),
              (std::vector<std::string>{
                  "dialog 101 set 0/1064 text \"There are currently 0 Gauging Stations in Network NEW.\"",
                  "dialog 101 set 0/1064 text \"There is currently 1 Gauging Station in Network NEW.\""}));
    EXPECT_EQ(app.network().rt.RT_GetStation(5), 1);
    EXPECT_EQ(app.network().ob.OB_GetName(1).trimmed(), "Outlet");

    // File > Print > Network: the print file, printed at 124 columns after
    // the printer dialog.
    kit.clearTranscript();
    command(cmd::kPrintNetwork, {Step::printDialog(true)});
    const fs::path printFile = results() / "QAVO2000.prt";
    e2e::expectGolden(golden("NEW.prt"), relative(e2e::readFile(printFile), dir));
    EXPECT_EQ(linesOf(kit, "print "),
              std::vector<std::string>{"print \"" + printFile.string() + "\" width=124"});

    // File > Print > Reservoir Module: OK before a choice asks for one; the
    // module chosen is printed at 80 columns (the printer was chosen
    // already) and the dialog stays for the next; OK without a choice then
    // closes it.
    kit.clearTranscript();
    namespace pm = dlg::print_modules;
    command(cmd::kPrintReservoir,
            {Step::push(dlg::kPrintModules, pm::kOk), Step::ok(), Step::select(dlg::kPrintModules, pm::kList, 1),
             Step::push(dlg::kPrintModules, pm::kOk), Step::push(dlg::kPrintModules, pm::kOk)});
    EXPECT_EQ(linesOf(kit, "dialog 178 caption"), std::vector<std::string>{"dialog 178 caption \"Print Reservoir Module(s)\""});
    EXPECT_EQ(linesOf(kit, "dialog 178 set 0/1064"),
              std::vector<std::string>{"dialog 178 set 0/1064 text \"There is currently 1 Reservoir Module in network NEW.\""});
    EXPECT_EQ(linesOf(kit, "box"),
              std::vector<std::string>{okBox("Input Error", "Please select a module to print.")});
    EXPECT_EQ(linesOf(kit, "print "), std::vector<std::string>{"print \"" + printFile.string() + "\" width=80"});

    // File > Print > Runoff Module with the box ticked prints them all and closes.
    kit.clearTranscript();
    command(cmd::kPrintRunoff, {Step::check(dlg::kPrintModules, pm::kAll, true), Step::push(dlg::kPrintModules, pm::kOk)});
    EXPECT_EQ(linesOf(kit, "print "), std::vector<std::string>{"print \"" + printFile.string() + "\" width=80"});

    // The printer received three pages: the network, the reservoir, the runoff module.
    e2e::expectGolden(golden("NEW-spool.txt"), relative(e2e::readFile(dir / "spool" / "print.txt"), dir));
}

// What a user does with a network built from nothing: checks, saves and
// prints it, deletes an element, saves it again, reopens and runs it.
TEST_F(NewNetwork, ANetworkBuiltFromNothingIsCheckedSavedPrintedChangedReopenedAndRun) {
    newNetwork();
    addModules();
    addRoutes();
    setOutflowRoles();
    addStation();
    const qavo::SystemGlobals::Flags& flags = app.services().sg.flags();
    command(cmd::kModuleCheck, std::vector<Step>(4, Step::ok()));
    command(cmd::kConnectivityCheck, std::vector<Step>(5, Step::ok()));
    EXPECT_EQ(flags.moduleCheck, 1);
    EXPECT_EQ(flags.connectivityCheck, 1);

    // File > Save > Network: the network file and every module file, each
    // new module offered for saving.
    kit.clearTranscript();
    command(cmd::kSaveNetwork, {Step::yes(), Step::yes(), Step::yes(), Step::yes()});
    EXPECT_EQ(linesOf(kit, "box \"Output"), std::vector<std::string>{}) << kit.transcriptText();
    EXPECT_EQ(app.network().life.SY_IsChanged(), 0);
    for (const char* name : {"NEW.NET", "NEWRU1.DAT", "NEWCR1.DAT", "NEWRR1.DAT", "NEWRV1.DAT"}) {
        e2e::expectGolden(golden(name), relative(e2e::readFile(data() / name), dir));
    }
    kit.clearTranscript();
    command(cmd::kPrintNetwork, {Step::printDialog(true)});
    EXPECT_EQ(linesOf(kit, "print "),
              std::vector<std::string>{"print \"" + (results() / "QAVO2000.prt").string() + "\" width=124"});

    // File > Delete > Gauging Station: the network changes, the checks stay.
    namespace d = dlg::delete_module;
    command(cmd::kDeleteStation, {Step::select(dlg::kDeleteModule, d::kList, 1), Step::push(dlg::kDeleteModule, d::kOk),
                                  Step::push(dlg::kDeleteModule, d::kCancel)});
    EXPECT_EQ(app.network().ob.OB_GetCount(), 0);
    EXPECT_EQ(app.network().rt.RT_GetStation(5), 0);
    EXPECT_EQ(app.network().state.changed, 1);
    EXPECT_EQ(flags.moduleCheck, 1);

    // Saved again over the files: the unchanged modules are offered and declined.
    command(cmd::kSaveNetwork, {Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite), Step::no(), Step::no(),
                                Step::no(), Step::no()});
    e2e::expectGolden(golden("NEW-station-deleted.NET"), relative(e2e::readFile(data() / "NEW.NET"), dir));

    // Closed and opened again, it is the network saved; it runs.
    command(cmd::kCloseNetwork, {});
    EXPECT_TRUE(app.services().sg.SG_GetNetName().blank());
    kit.clearTranscript();
    command(cmd::kOpenNetwork, {Step::file((data() / "NEW.NET").string()),
                                Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    EXPECT_EQ(linesOf(kit, "box"), std::vector<std::string>{});
    EXPECT_EQ(app.network().list.moduleCount(), 4);
    EXPECT_EQ(routes(), (std::vector<std::string>{"1 RU1>CR1", "2 CR1>RV1", "3 RV1>RR1", "4 RR1>ZM0", "5 RV1>ZM0"}));
    EXPECT_EQ(app.network().ob.OB_GetCount(), 0);
    EXPECT_EQ(app.network().state.changed, 0);
    EXPECT_EQ(app.families().ru.GetName(1).trimmed(), "Upper catchment");
    kit.clearTranscript();
    command(cmd::kRunSimulation, {Step::ok()});
    EXPECT_EQ(linesOf(kit, "box"), std::vector<std::string>{okBox("Simulation Run Report",
                                                                  "The simulation was completed successfully.")});
    EXPECT_EQ(flags.results, 1);
    EXPECT_TRUE(kit.menuEnabled(qavo::popup::kPlot));
}

TEST_F(NewNetwork, AFailingInflowEndTakesTheNewRouteBackFromItsUpstreamModule) {
    newNetwork();
    addModules();
    addRoutes();
    kit.clearTranscript();
    // Route 6 from CR1 into RR1: the irrigation module has its abstraction
    // route already, so the channel reach gives the route up again.
    command(cmd::kAddRoute, {Step::type(dlg::kAddRoute, dlg::add_route::kNumber, "6"),
                             Step::select(dlg::kAddRoute, dlg::add_route::kFrom, 3),
                             Step::select(dlg::kAddRoute, dlg::add_route::kTo, 3),
                             Step::push(dlg::kAddRoute, dlg::add_route::kOk), Step::ok(), Step::ok(),
                             Step::push(dlg::kAddRoute, dlg::add_route::kCancel)});
    const std::vector<std::string> boxes = linesOf(kit, "box");
    ASSERT_EQ(boxes.size(), 2u) << kit.transcriptText();
    EXPECT_EQ(boxes[1], okBox("Invalid operation", "Route 6 was NOT created."));
    EXPECT_EQ(app.network().rt.RT_Exists(6), 0);
    const auto* cr1 = app.families().cr.recordFor(1);
    ASSERT_NE(cr1, nullptr);
    ASSERT_EQ(cr1->outCount, 1);
    EXPECT_EQ(cr1->outflows[0], 2);
    EXPECT_EQ(routes(), (std::vector<std::string>{"1 RU1>CR1", "2 CR1>RV1", "3 RV1>RR1", "4 RR1>ZM0", "5 RV1>ZM0"}));

    // The same through an existing route: its ends stay as they were and
    // the change is reported as rejected.
    kit.clearTranscript();
    qavo::NetworkElements& elements = app.network().elements;
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(elements.SY_ChangeRoute(2, qavo::ModuleCode::CR, 1, qavo::ModuleCode::RR, 1), 0);
    EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
    EXPECT_EQ(linesOf(kit, "box").back(), okBox("Invalid operation", "The change to route number 2 was rejected."));
    EXPECT_EQ(routes()[1], "2 CR1>RV1");
}

TEST_F(NewNetwork, RoutesThatCannotBeAreRefusedAndTheZeroModuleEndsLast) {
    newNetwork();
    addModules();
    qavo::NetworkElements& elements = app.network().elements;
    using qavo::ModuleCode;
    kit.clearTranscript();
    kit.push(Step::ok());
    EXPECT_EQ(elements.SY_ChangeRoute(7, ModuleCode::CR, 1, ModuleCode::CR, 1), 0);
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(elements.SY_ChangeRoute(7, ModuleCode::CR, 1, ModuleCode::RU, 1), 0);
    EXPECT_EQ(linesOf(kit, "box"),
              (std::vector<std::string>{okBox("Invalid Route.", "A route may not start and end in the same module."),
                                        okBox("Programming Error", "Runoff modules do not accept inflow routes."),
                                        okBox("Invalid operation", "Route 7 was NOT created.")}));
    EXPECT_EQ(app.network().rt.RT_Exists(7), 0);
    EXPECT_EQ(app.families().cr.recordFor(1)->outCount, 0);

    // A route from the zero source into CR1, and one from RU1 to the zero sink.
    EXPECT_GE(elements.SY_ChangeRoute(8, ModuleCode::ZM, 0, ModuleCode::CR, 1), 1);
    EXPECT_GE(elements.SY_ChangeRoute(9, ModuleCode::RU, 1, ModuleCode::ZM, 0), 1);
    EXPECT_EQ(routes(), (std::vector<std::string>{"8 ZM0>CR1", "9 RU1>ZM0"}));
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(NewNetwork, CommandsWithNothingToWorkOnSaySo) {
    newNetwork();
    kit.clearTranscript();
    command(cmd::kAddStation, {Step::ok()});
    command(cmd::kDeleteRoute, {Step::ok()});
    command(cmd::kDeleteChannel, {Step::ok()});
    command(cmd::kDeleteStation, {Step::ok()});
    command(cmd::kPrintIrrigation, {Step::ok()});
    EXPECT_EQ(linesOf(kit, "box"),
              (std::vector<std::string>{
                  okBox("Add Gauging Station(s)",
                        "There are no routes in the network yet.\rCreate the routes first, then add the Gauging Stations."),
                  okBox("Can not delete.", "There are no Routes in network NEW."),
                  okBox("Can not delete.", "There are no Channel Modules in network NEW."),
                  okBox("Delete Gauging Station(s)", "There are currently no Gauging Stations in the network."),
                  okBox("Sorry...", "There are no Irrigation Modules in this network.")}));
    EXPECT_EQ(linesOf(kit, "dialog"), std::vector<std::string>{});
    // A kind the print choice does not know is a programming error.
    kit.push(Step::ok());
    EXPECT_EQ(app.network().print.SY_MPrint(5), 0);
    EXPECT_EQ(linesOf(kit, "box").back(), okBox("Programming Error", "Function SY_MPrint called with argument 5"));
}

TEST_F(NewNetwork, AModuleThatCannotGoIsNotDeletedAndTheUserIsToldSo) {
    newNetwork();
    command(cmd::kAddRunoff, {Step::push(dlg::kAddModule, dlg::add_module::kOk),
                              Step::push(dlg::kRunoffEditor, me::kCancel),
                              Step::push(dlg::kAddModule, dlg::add_module::kCancel)});
    // The new runoff module was never saved: deleting it offers it for
    // saving first. Yes, and its write is refused (the module holds no
    // evaporation yet): the module stays and the dialog closes.
    kit.clearTranscript();
    namespace d = dlg::delete_module;
    command(cmd::kDeleteRunoff, {Step::select(dlg::kDeleteModule, d::kList, 1), Step::push(dlg::kDeleteModule, d::kOk),
                                 Step::yes(), Step::ok(), Step::ok()});
    const std::vector<std::string> boxes = linesOf(kit, "box");
    ASSERT_EQ(boxes.size(), 3u) << kit.transcriptText();
    EXPECT_EQ(boxes[2], okBox("Delete failed", "The removal of a network element failed or was aborted.\r"
                                               "The Runoff Module RU1     ( ) was not deleted."));
    EXPECT_EQ(app.families().ru.RU_GetCount(), 1);
    EXPECT_EQ(app.network().list.moduleCount(), 1);
    EXPECT_EQ(linesOf(kit, "dialog 125 unload").size(), 1u);
}

// The example BAR, run; then its reservoir is deleted.
class BarElements : public ::testing::Test {
protected:
    void SetUp() override { run.openAndRun(); }

    void command(int id, std::vector<Step> steps) { run.command(id, std::move(steps)); }
    const qavo::SystemGlobals::Flags& flags() { return run.app.services().sg.flags(); }
    qavo::NetworkModel& net() { return run.app.network(); }

    e2e::ExampleRun run{"baron", "BAR"};
};

TEST_F(BarElements, ACancelledDeleteAndStationChangesKeepTheResultsARouteAddedClearsThem) {
    run.kit.clearTranscript();
    command(cmd::kDeleteRunoff, {Step::push(dlg::kDeleteModule, dlg::delete_module::kCancel)});
    command(cmd::kDeleteRoute, {Step::push(dlg::kDeleteModule, dlg::delete_module::kOk)});
    EXPECT_EQ(flags().results, 1);
    EXPECT_EQ(flags().moduleCheck, 1);
    EXPECT_TRUE(run.kit.menuEnabled(qavo::popup::kPlot));
    EXPECT_EQ(linesOf(run.kit, "dialog 125 caption"),
              (std::vector<std::string>{"dialog 125 caption \"Delete Runoff Module(s)\"",
                                        "dialog 125 caption \"Delete Route(s)\""}));
    EXPECT_EQ(linesOf(run.kit, "dialog 125 set 0/1064"),
              (std::vector<std::string>{"dialog 125 set 0/1064 text \"There is currently 1 Runoff Module in network BAR.\"",
                                        "dialog 125 set 0/1064 text \"There are currently 6 Routes in network BAR.\""}));

    // The gauging station deleted, and one added on route 6: the results stay.
    run.kit.clearTranscript();
    command(cmd::kDeleteStation, {Step::select(dlg::kDeleteModule, dlg::delete_module::kList, 1),
                                  Step::push(dlg::kDeleteModule, dlg::delete_module::kOk),
                                  Step::push(dlg::kDeleteModule, dlg::delete_module::kCancel)});
    EXPECT_EQ(linesOf(run.kit, "dialog 125 set 0/1063 options"),
              (std::vector<std::string>{"dialog 125 set 0/1063 options 1 \"1       (On Route 1)(Baron Fork at Eldon\"",
                                        "dialog 125 set 0/1063 options 0"}));
    EXPECT_EQ(net().ob.OB_GetCount(), 0);
    EXPECT_EQ(net().rt.RT_GetStation(1), 0);
    namespace sp = dlg::station_page;
    command(cmd::kAddStation,
            {Step::select(dlg::kAddStation, dlg::add_station::kRoutes, 6), Step::push(dlg::kAddStation, dlg::add_station::kOk),
             Step::type(dlg::kStationEditor, sp::kFile, (run.dataDir() / "BARRQ1.OBS").string(), dlg::kStationPage),
             Step::push(dlg::kStationEditor, dlg::station_editor::kOk),
             Step::push(dlg::kAddStation, dlg::add_station::kCancel)});
    EXPECT_EQ(net().rt.RT_GetStation(6), 1);
    EXPECT_EQ(flags().results, 1);
    EXPECT_EQ(net().state.changed, 1);

    // Add New > Route, cancelled: the results stay. A route added (7, from
    // CR2 to the zero sink; FROM: ZM0 RU1 RV1 RR1 CR1 CR2, TO: ZM0 RV1 RR1
    // CR1 CR2) clears them and the checks; the route editor opens on it.
    command(cmd::kAddRoute, {Step::push(dlg::kAddRoute, dlg::add_route::kCancel)});
    EXPECT_EQ(flags().results, 1);
    command(cmd::kAddRoute, {Step::type(dlg::kAddRoute, dlg::add_route::kNumber, "7"),
                             Step::select(dlg::kAddRoute, dlg::add_route::kFrom, 6),
                             Step::select(dlg::kAddRoute, dlg::add_route::kTo, 1),
                             Step::push(dlg::kAddRoute, dlg::add_route::kOk),
                             Step::push(dlg::kRouteEditor, dlg::route_editor::kCancel),
                             Step::push(dlg::kAddRoute, dlg::add_route::kCancel)});
    EXPECT_EQ(net().rt.RT_GetNUPString(7).trimmed(), "CR2");
    EXPECT_EQ(net().rt.RT_GetNDNString(7).trimmed(), "ZM0");
    EXPECT_EQ(flags().results + flags().moduleCheck + flags().connectivityCheck, 0);
    EXPECT_FALSE(run.kit.menuEnabled(qavo::popup::kPlot));
}

TEST_F(BarElements, AReservoirWithRoutesAndAStationDeletedThenRejoinedChecksRunsSavesAndReopens) {
    run.kit.clearTranscript();
    // Delete > Reservoir Module: its routes 1 (from RU1, with the gauging
    // station) and 2 (to CR1) lose their ends at the reservoir, and its
    // summary element goes with it. The list is empty then: the dialog closes.
    command(cmd::kDeleteReservoir, {Step::select(dlg::kDeleteModule, dlg::delete_module::kList, 1),
                                    Step::push(dlg::kDeleteModule, dlg::delete_module::kOk)});
    EXPECT_EQ(linesOf(run.kit, "dialog 125 set 0/1063 options"),
              std::vector<std::string>{"dialog 125 set 0/1063 options 1 \"RV1     (Baron Fork Dam )\""});
    EXPECT_EQ(linesOf(run.kit, "box"), std::vector<std::string>{});
    EXPECT_EQ(flags().results, 0);
    EXPECT_EQ(flags().moduleCheck + flags().connectivityCheck, 0);
    EXPECT_FALSE(run.kit.menuEnabled(qavo::popup::kPlot));
    EXPECT_EQ(run.app.families().rv.RV_GetCount(), 0);
    EXPECT_EQ(net().list.moduleCount(), 4);
    EXPECT_EQ(net().rt.RT_GetNDNString(1).trimmed(), "");
    EXPECT_EQ(net().rt.RT_GetNUPString(2).trimmed(), "");
    EXPECT_EQ(net().rt.RT_GetStation(1), 1);
    std::vector<std::string> elements;
    for (int i = 1; i <= net().list.summaryCount(); ++i) elements.push_back(net().list.SY_GetSEString(i).trimmed());
    EXPECT_EQ(elements, (std::vector<std::string>{"RT1", "RT2", "RT3", "BL1", "RT6"}));

    // Add New > Route 1 from RU1 to CR1 joins the route again (FROM: ZM0
    // RU1 RR1 CR1 CR2; TO: ZM0 RR1 CR1 CR2); the runoff editor opens on its
    // Outflow page, where the route keeps all of the runoff.
    run.kit.clearTranscript();
    command(cmd::kAddRoute, {Step::type(dlg::kAddRoute, dlg::add_route::kNumber, "1"),
                             Step::select(dlg::kAddRoute, dlg::add_route::kFrom, 2),
                             Step::select(dlg::kAddRoute, dlg::add_route::kTo, 3),
                             Step::push(dlg::kAddRoute, dlg::add_route::kOk),
                             Step::push(dlg::kRunoffEditor, me::kCancel),
                             Step::push(dlg::kAddRoute, dlg::add_route::kCancel)});
    EXPECT_EQ(linesOf(run.kit, "dialog 143 set 0/1149 page"), std::vector<std::string>{"dialog 143 set 0/1149 page 156"});
    EXPECT_EQ(linesOf(run.kit, "box"), std::vector<std::string>{});
    EXPECT_EQ(net().rt.RT_GetNDNString(1).trimmed(), "CR1");

    // Delete > Route 2, the route left without its upstream end: it goes,
    // with its summary element; the dialog stays for the next.
    command(cmd::kDeleteRoute, {Step::select(dlg::kDeleteModule, dlg::delete_module::kList, 2),
                                Step::push(dlg::kDeleteModule, dlg::delete_module::kOk),
                                Step::push(dlg::kDeleteModule, dlg::delete_module::kCancel)});
    EXPECT_EQ(linesOf(run.kit, "dialog 125 set 0/1063 options").front(),
              "dialog 125 set 0/1063 options 6 \"1       ( From:  RU1  To:  CR1 )\" \"2       ( From:    To:  CR1 )\" "
              "\"3       ( From:  CR1  To:  RR1 )\" \"4       ( From:  RR1  To:  CR2 )\" "
              "\"5       ( From:  CR1  To:  CR2 )\" \"6       ( From:  CR2  To:  ZM0 )\"");
    EXPECT_EQ(net().rt.RT_Exists(2), 0);
    EXPECT_EQ(net().rt.RT_GetCount(), 5);
    EXPECT_EQ(net().list.summaryCount(), 4);

    // The network checks and runs.
    command(cmd::kConnectivityCheck, std::vector<Step>(5, Step::ok()));
    EXPECT_EQ(flags().connectivityCheck, 1);
    command(cmd::kModuleCheck, std::vector<Step>(4, Step::ok()));
    EXPECT_EQ(flags().moduleCheck, 1);
    for (const fs::directory_entry& e : fs::directory_iterator(run.resultDir())) fs::remove(e.path());
    command(cmd::kRunSimulation, {Step::ok()});
    ASSERT_EQ(flags().results, 1) << run.kit.transcriptText();

    // File > Save > Network over the file it was read from; the channel
    // reach that gained and lost a route is saved, the others are offered.
    run.kit.clearTranscript();
    std::vector<Step> save = {Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite)};
    for (int k = 0; k < 4; ++k) {
        save.push_back(Step::yes());
        save.push_back(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    }
    command(cmd::kSaveNetwork, save);
    EXPECT_EQ(net().life.SY_IsChanged(), 0);
    e2e::expectGolden(golden("BAR.NET"), relative(e2e::readFile(run.dataDir() / "BAR.NET"), run.dir()));
    e2e::expectGolden(golden("BARCR1.DAT"), e2e::readFile(run.dataDir() / "BARCR1.DAT"));

    // File > Close Network asks nothing; File > Open Network reads it as saved.
    command(cmd::kCloseNetwork, {});
    command(cmd::kOpenNetwork, {Step::file((run.dataDir() / "BAR.NET").string()),
                                Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    EXPECT_EQ(net().list.moduleCount(), 4);
    EXPECT_EQ(net().rt.RT_GetCount(), 5);
    EXPECT_EQ(net().list.summaryCount(), 4);
    EXPECT_EQ(net().state.changed, 0);
    for (const fs::directory_entry& e : fs::directory_iterator(run.resultDir())) fs::remove(e.path());
    command(cmd::kConnectivityCheck, std::vector<Step>(5, Step::ok()));
    command(cmd::kModuleCheck, std::vector<Step>(4, Step::ok()));
    command(cmd::kRunSimulation, {Step::ok()});
    EXPECT_EQ(flags().results, 1) << run.kit.transcriptText();
}

}  // namespace
