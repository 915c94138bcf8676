// The commands of the Run menu through the headless kit: the two checks
// with their messages and flags, Run > Simulation with its order of checks,
// reset and run, the report of the run and the menu states afterwards; and
// a small network of all four module kinds simulated, its Summary File and
// Simulation Error Report compared with golden files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/transcript.h"
#include "network/driver.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/run_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/resources.h"
#include "shell/application.h"
#include "shell/run_commands.h"
#include "testing/services_fixture.h"

namespace {

namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace popup = qavo::popup;

namespace fs = std::filesystem;
using kit::Step;
using kit::transcript::okBox;
using Strings = std::vector<std::string>;
using qavo::test::readPath;

fs::path fixtures() { return fs::path(QAVO_TEST_DATA) / "network" / "driver"; }

std::string status(const std::string& text) { return kit::transcript::status(2, text); }

const std::string kReady = status("Ready");

// The items whose state depends on a run: Plot (popup), Save Statistics,
// Save Reservoir storages, View Statistics, Print Statistics follow results
// present; View and Print Simulation Errors the report name; View Summary
// File and Print Summary the Summary File name.
const std::vector<int> kResultItems = {popup::kPlot, cmd::kSaveStatistics, cmd::kSaveStorages, cmd::kViewStatistics,
                                       cmd::kPrintStatistics};
const std::vector<int> kReportItems = {cmd::kViewErrors, cmd::kPrintErrors};
const std::vector<int> kSummaryItems = {cmd::kViewSummary, cmd::kPrintSummary};

class RunCommandsTest : public ::testing::Test {
protected:
    RunCommandsTest() {
        fs::create_directory(dir / "data");
        fs::create_directory(dir / "results");
        app.services().clock.set({2001, 3, 7, 9, 5, 3});
    }
    ~RunCommandsTest() override { app.services().units.closeAll(); }

    std::string data() const { return (dir / "data").string() + "/"; }
    std::string results() const { return (dir / "results").string() + "/"; }

    void start() {
        ASSERT_TRUE(app.startUp({}));
        kit.clearTranscript();
    }

    // The network DRV of the fixtures: runoff module 1 feeds channel reach 2
    // (route 1); the reach serves irrigation module 4 (route 4) and passes
    // the rest to reservoir 3 (route 2), which also takes the irrigation's
    // return flows (route 5), spills into route 3 and supplies the monthly
    // abstractions of route 6. Read through the network file.
    void openDRV() {
        for (const auto& entry : fs::directory_iterator(fixtures() / "net")) {
            if (entry.path().filename() == "DRV.NET") continue;
            fs::copy_file(entry.path(), dir / "data" / entry.path().filename());
        }
        const std::string name = folder_.write(
            "data/DRV.NET", qavo::test::fillFolders(readPath(fixtures() / "net" / "DRV.NET"), data(), results()));
        kit.push(Step::push(dlg::kNetworkHeader, dlg::network_header::kOk));  // the header as read
        ASSERT_GE(app.network().file.SY_Read(name), 1) << kit.transcriptText();
        app.MN_SetMenuStates();
        kit.clearTranscript();
    }

    // Route 9 from the zero module to channel reach 2, without defined
    // flows: the connectivity check fails on it.
    void sourceRouteWithoutFlows() {
        qavo::Routes& rt = app.network().rt;
        ASSERT_EQ(rt.RT_Read(9, " "), 1);
        ASSERT_EQ(rt.RT_SetNUP(9, 0, "ZM"), 1);
        ASSERT_EQ(rt.RT_SetNDN(9, 2, "CR"), 1);
        kit.clearTranscript();
    }

    void command(int id) {
        int quit = 0;
        EXPECT_TRUE(app.commands().dispatch(id, quit)) << id;
    }
    // The message boxes and the status texts of part 2 since the last look.
    Strings shown() {
        Strings out;
        for (const std::string& line : kit.transcript())
            if (line.rfind("box ", 0) == 0 || line.rfind("status 2 ", 0) == 0) out.push_back(line);
        kit.clearTranscript();
        return out;
    }
    void expectItems(const std::vector<int>& ids, bool enabled) {
        for (int id : ids) EXPECT_EQ(kit.menuEnabled(id), enabled) << id;
    }

    qavo::SystemGlobals::Flags& flags() { return app.services().sg.flags(); }
    qavo::RunCommands run() {
        return qavo::RunCommands(app.services(), app.network(), [this]() { app.MN_SetMenuStates(); });
    }

    qavo::test::TempFolder folder_;
    const fs::path dir = folder_.path();
    kit::HeadlessKit kit;
    qavo::Application app{kit};
};

const std::string kRunReport = "Simulation Run Report";
const std::string kFailedRun = "The simulation did NOT run correctly.\rCorrect the problems indicated and try again.";

// The status texts of a run whose checks passed.
const Strings kRunStart = {status("Running Simulation"), status("Connectivity check"), kReady, status("Module check"),
                           kReady, status("Resetting"), status("Running Simulation")};

Strings joined(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(RunCommandsTest, SimulationOfTheFourModuleKinds) {
    start();
    openDRV();
    expectItems(kResultItems, false);
    // The View items were greyed at start-up; the Print items keep the state
    // of the menu resource until a run records its files.
    expectItems({cmd::kViewErrors, cmd::kViewSummary}, false);

    kit.push(Step::ok());
    command(cmd::kRunSimulation);
    // Water-balance problems and supply failures were written: the run
    // succeeded with errors to view.
    const Strings all = kit.transcript();
    EXPECT_EQ(shown(), joined({kRunStart,
                               {okBox(kRunReport, "\rThe simulation has been completed.\r"
                                                  "A number of SIMULATION ERRORS were encountered.\r"
                                                  "Please view the Simulation Errors and correct."),
                                kReady}}));
    EXPECT_EQ(readPath(results() + "DRVRUN.SUM"), readPath(fixtures() / "DRVRUN.SUM"));
    EXPECT_EQ(readPath(results() + "QAVO2000.ERR"), readPath(fixtures() / "DRV.ERR"));

    // 60 months stepped; the runoff bar driven by the runoff family.
    EXPECT_EQ(std::count(all.begin(), all.end(), "dialog 129 set 0/1095 text \"100.00%\""), 1);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.rfind("dialog 129 set 0/1093 progress", 0) == 0; }),
              60);
    EXPECT_NE(std::find(all.begin(), all.end(), "dialog 129 set 0/1094 progress 100"), all.end());
    EXPECT_EQ(all.back(), kReady);

    EXPECT_EQ(flags().results, 1);
    EXPECT_EQ(flags().connectivityCheck, 1);
    EXPECT_EQ(flags().moduleCheck, 1);
    EXPECT_EQ(app.services().sg.SG_GetErrorFile().trimmed(), results() + "QAVO2000.ERR");
    EXPECT_EQ(app.services().sg.SG_GetSummaryFile().trimmed(), results() + "DRVRUN.SUM");
    expectItems(kResultItems, true);
    expectItems(kReportItems, true);
    expectItems(kSummaryItems, true);
    EXPECT_TRUE(kit.scriptDone());

    // The next run writes to the same files, after asking; it gives the same
    // results.
    kit.push({Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll), Step::ok()});
    command(cmd::kRunSimulation);
    EXPECT_EQ(readPath(results() + "DRVRUN.SUM"), readPath(fixtures() / "DRVRUN.SUM"));
    EXPECT_EQ(readPath(results() + "QAVO2000.ERR"), readPath(fixtures() / "DRV.ERR"));
    EXPECT_EQ(flags().results, 1);
    EXPECT_EQ(flags().overwriteAll, 0);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(RunCommandsTest, RunWithoutErrorsIsReportedSuccessful) {
    start();
    openDRV();
    // Only the runoff module is computed.
    qavo::ModuleList& list = app.network().list;
    for (int i = 1; i <= list.moduleCount(); ++i) {
        const qavo::NetworkRecord r = *list.module(i);
        if (r.code != "RU") list.setModule(i, r.code, r.number, "N");
    }
    kit.push(Step::ok());
    command(cmd::kRunSimulation);
    EXPECT_EQ(shown(), joined({kRunStart, {okBox(kRunReport, "The simulation was completed successfully."), kReady}}));
    EXPECT_EQ(flags().errorsWritten, 0);
    EXPECT_EQ(flags().results, 1);
    expectItems(kResultItems, true);
}

TEST_F(RunCommandsTest, StoppedRunIsAFailureButTheFilesItWroteCanBeViewed) {
    start();
    openDRV();
    flags().results = 1;  // from an earlier run
    kit.push({Step::push(qavo::dlg::kSimulationProgress, qavo::dlg::progress::kStop), Step::ok()});
    command(cmd::kRunSimulation);
    EXPECT_EQ(shown(), joined({kRunStart, {okBox(kRunReport, kFailedRun), kReady}}));
    EXPECT_EQ(flags().results, 0);
    EXPECT_EQ(readPath(results() + "DRVRUN.SUM"), "");  // stopped before the first September
    expectItems(kResultItems, false);
    expectItems(kReportItems, true);
    expectItems(kSummaryItems, true);
}

// A Summary File that cannot take its lines (the disk is full): the run is
// not reported as a success.
TEST_F(RunCommandsTest, SummaryFileThatCannotBeWrittenFailsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    start();
    openDRV();
    fs::create_symlink("/dev/full", dir / "results" / "FULL.SUM");
    ASSERT_EQ(app.services().sg.SG_SetSummaryFile(results() + "FULL.SUM"), 1);
    kit.push({Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll), Step::ok(), Step::ok()});
    command(cmd::kRunSimulation);
    EXPECT_EQ(shown(), joined({kRunStart,
                               {okBox("Output File Error", "An error occurred while writing the Summary File\r" +
                                                               results() +
                                                               "FULL.SUM\rNo further lines are written to it."),
                                okBox(kRunReport, kFailedRun), kReady}}));
    EXPECT_EQ(flags().results, 0);
    // The report of the run is complete all the same.
    EXPECT_EQ(readPath(results() + "QAVO2000.ERR"), readPath(fixtures() / "DRV.ERR"));
    EXPECT_TRUE(fs::is_symlink(dir / "results" / "FULL.SUM"));
}

TEST_F(RunCommandsTest, FailingConnectivityCheckStopsTheRunBeforeTheModuleCheck) {
    start();
    openDRV();
    flags().results = 1;
    flags().moduleCheck = 1;
    app.MN_SetMenuStates();
    sourceRouteWithoutFlows();

    kit.push({Step::ok(), Step::ok()});
    command(cmd::kRunSimulation);
    EXPECT_EQ(shown(), (Strings{status("Running Simulation"), status("Connectivity check"),
                                okBox("Connectivity Check",
                                      "Route number: 9\rThis route has a Zero Source Module.\r"
                                      "It must therefore have defined flows."),
                                okBox("Connectivity check",
                                      "The connectivity check failed.\rCorrect the routes indicated and try again."),
                                kReady, kReady}));
    EXPECT_EQ(flags().results, 0);
    EXPECT_EQ(flags().moduleCheck, 0);
    EXPECT_EQ(flags().connectivityCheck, 0);
    EXPECT_FALSE(fs::exists(results() + "QAVO2000.ERR"));  // nothing reset, nothing run
    expectItems(kResultItems, false);
}

TEST_F(RunCommandsTest, FailingModuleCheckStopsTheRunBeforeTheReset) {
    start();
    openDRV();
    // A channel module without routes, to be computed.
    ASSERT_EQ(app.families().cr.CR_Read(7, "", 0), 1);
    ASSERT_EQ(app.network().list.SY_AddMR("CR", 7), 1);
    kit.clearTranscript();

    kit.push({Step::ok(), Step::ok()});
    command(cmd::kRunSimulation);
    // Only the failing module reports ("N"); nothing is reset.
    EXPECT_EQ(shown(), (Strings{status("Running Simulation"), status("Connectivity check"), kReady,
                                status("Module check"),
                                okBox("Input Error", "Channel Module:\rModule number: 7\r\r"
                                                     "This module has no inflow route(s) and can therefore not be "
                                                     "processed."),
                                okBox("Module check",
                                      "The module check failed.\rCorrect the modules indicated and try again."),
                                kReady, kReady}));
    EXPECT_EQ(flags().connectivityCheck, 1);
    EXPECT_EQ(flags().moduleCheck, 0);
    EXPECT_FALSE(fs::exists(results() + "QAVO2000.ERR"));
    EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
}

TEST_F(RunCommandsTest, NetworkWithoutModulesCannotRun) {
    start();
    qavo::SystemGlobals& sg = app.services().sg;
    ASSERT_EQ(sg.SG_SetNetName("E0"), 1);
    ASSERT_EQ(sg.SG_SetInDir(data()), 1);
    ASSERT_EQ(sg.SG_SetOutDir(results()), 1);
    ASSERT_EQ(sg.SG_SetStartYear(1980), 1);
    ASSERT_EQ(sg.SG_SetEndYear(1984), 1);
    app.MN_SetMenuStates();
    kit.clearTranscript();

    kit.push(Step::ok());
    command(cmd::kRunSimulation);
    EXPECT_EQ(shown(), (Strings{status("Running Simulation"), status("Connectivity check"), kReady,
                                status("Module check"), kReady, status("Resetting"),
                                okBox(kRunReport,
                                      "The simulation can not run.\rCorrect the problems indicated and try again."),
                                kReady}));
    EXPECT_EQ(flags().connectivityCheck, 1);
    EXPECT_EQ(flags().moduleCheck, 1);
    EXPECT_EQ(flags().results, 0);
    EXPECT_TRUE(sg.SG_GetErrorFile().blank());
}

TEST_F(RunCommandsTest, ConnectivityCheckCommandReportsEveryRouteAndSetsItsFlag) {
    start();
    openDRV();
    for (int i = 0; i < 6; ++i) kit.push(Step::ok());
    command(cmd::kConnectivityCheck);
    Strings expected = {status("Connectivity check")};
    // In the order of the Route Pointer Array: as the modules created them.
    for (int r : {1, 4, 5, 2, 3, 6})
        expected.push_back(
            okBox("Connectivity Check", "Route number: " + std::to_string(r) + "\rThis route is VALID."));
    expected.push_back(kReady);
    EXPECT_EQ(kit.transcript(), expected) << kit.transcriptText();  // whole: no menu states either
    kit.clearTranscript();
    EXPECT_EQ(flags().connectivityCheck, 1);

    // A failure leaves the flag as it was: only Run > Simulation clears it.
    sourceRouteWithoutFlows();
    kit.push({Step::ok(), Step::ok()});
    run().ConCheck("N");
    EXPECT_EQ(kit.transcript(),
              (Strings{status("Connectivity check"),
                       okBox("Connectivity Check", "Route number: 9\rThis route has a Zero Source Module.\r"
                                                   "It must therefore have defined flows."),
                       okBox("Connectivity check",
                             "The connectivity check failed.\rCorrect the routes indicated and try again."),
                       kReady}))
        << kit.transcriptText();
    EXPECT_EQ(flags().connectivityCheck, 1);
}

TEST_F(RunCommandsTest, ModuleCheckCommandSetsItsFlag) {
    start();
    openDRV();
    kit.push({Step::ok(), Step::ok(), Step::ok(), Step::ok()});  // each module confirms its check
    command(cmd::kModuleCheck);
    // Every module flagged "Y" in list order, each confirming its check.
    auto valid = [](const std::string& title, const std::string& module, int number) {
        return okBox(title, module + "\rModule number: " + std::to_string(number) +
                                "\r\rThe module appears VALID.\rThere may still be connectivity or sequencing errors.");
    };
    EXPECT_EQ(kit.transcript(), (Strings{status("Module check"),
                                         valid("Runoff Module Check", "Runoff Module: Upper Catchment", 1),
                                         valid("Irrigation Module Check", "Irrigation Module: Valley Farms", 4),
                                         valid("Channel Module Check", "Channel Module: Middle Reach", 2),
                                         valid("Reservoir Module Check", "Reservoir module: Main Dam", 3), kReady}))
        << kit.transcriptText();
    EXPECT_EQ(flags().moduleCheck, 1);
    EXPECT_EQ(flags().connectivityCheck, 0);
    EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
}

TEST_F(RunCommandsTest, ChecksRefuseAnArgumentOtherThanCapitalYOrN) {
    start();
    openDRV();
    struct Case {
        const char* argument;
        bool connectivity;
    };
    const Case cases[] = {{"y", true}, {"", true}, {"YES", false}, {"n", false}};
    for (const Case& c : cases) {
        kit.push(Step::ok());
        if (c.connectivity) {
            run().ConCheck(c.argument);
        } else {
            run().ModCheck(c.argument);
        }
        const std::string name = c.connectivity ? "Subroutine ConCheck" : "Subroutine ModCheck";
        EXPECT_EQ(kit.transcript(),
                  (Strings{status(c.connectivity ? "Connectivity check" : "Module check"),
                           okBox("Programming Error",
                                 name + "\rThe subroutine expects Y or N (in capitals) as argument."),
                           kReady}))
            << c.argument;
        kit.clearTranscript();
    }
    EXPECT_EQ(flags().connectivityCheck, 0);
    EXPECT_EQ(flags().moduleCheck, 0);
}

}  // namespace
