// The editors of the example network BAR from end to end, as a user works
// them: every list and editor opened from the menu; the runoff module and a
// route from the reservoir changed, with the run-state flags they clear (and
// the ones a cancelled edit leaves), from the Edit menu and from the route
// statistics dialog; the save, the close and the reopening that finds the
// changes; and the save question that an unsaved edit asks when the network
// closes. The module files written are compared with the
// golden files of tests/data/e2e/editors/<basin>/.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_fixture.h"
#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "resources/ids/module_dialogs.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/rainfile_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/runoff_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "resources/ids/statistics_dialogs.h"

namespace {

using namespace e2e;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace me = qavo::dlg::module_editor;
namespace rp = qavo::dlg::runoff_page;
namespace re = qavo::dlg::route_editor;
namespace rd = qavo::dlg::route_defined;
namespace sd = qavo::dlg::route_statistics;

// The route from the reservoir, with monthly defined abstractions.
constexpr int kReservoirRoute = 2;

class ExampleEditors : public ExampleNetwork {
protected:
    static constexpr int kModules = 5;  // of BAR
    // Chooses an entry of an editor's number list and lets the editor show
    // it before the next steps type into its pages.
    static std::vector<Step> choose(int dialog, int combo, int index, std::vector<Step> then) {
        std::vector<Step> steps = {Step::select(dialog, combo, index), Step::changed(dialog, combo)};
        for (Step& s : then) steps.push_back(std::move(s));
        return steps;
    }

    fs::path editorsGoldenDir() const { return fs::path(QAVO_TEST_DATA) / "e2e" / "editors" / GetParam().folder; }

    void open() {
        command(cmd::kOpenNetwork, {Step::file((dataDir() / (net() + ".NET")).string()),
                                    Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    }
    void run() {
        command(cmd::kRunSimulation, {Step::ok()});
        ASSERT_EQ(flags().results, 1);
        ASSERT_EQ(flags().moduleCheck, 1);
        ASSERT_EQ(flags().connectivityCheck, 1);
    }
    qavo::SystemGlobals::Flags& flags() { return app_.services().sg.flags(); }
    bool flagsClear() { return flags().results == 0 && flags().moduleCheck == 0 && flags().connectivityCheck == 0; }
    bool flagsSet() { return flags().results == 1 && flags().moduleCheck == 1 && flags().connectivityCheck == 1; }
    // File > Save > Network, every module saved.
    void save() {
        std::vector<Step> steps = {Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite)};
        for (int k = 0; k < kModules; ++k) {
            steps.push_back(Step::yes());
            steps.push_back(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
        }
        command(cmd::kSaveNetwork, steps);
    }
};

TEST_P(ExampleEditors, EveryListAndEditorOpensFromTheMenu) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    command(cmd::kViewRunoff, {Step::modal(dlg::kRunoffList, qavo::dlg::module_list::kOk)});
    command(cmd::kViewChannel, {Step::modal(dlg::kChannelList, qavo::dlg::module_list::kOk)});
    command(cmd::kViewIrrigation, {Step::modal(dlg::kIrrigationList, qavo::dlg::module_list::kOk)});
    command(cmd::kViewReservoir, {Step::modal(dlg::kReservoirList, qavo::dlg::module_list::kOk)});
    command(cmd::kViewRoutes, {Step::modal(dlg::kRouteList, dlg::route_list::kOk)});
    command(cmd::kViewStations, {Step::modal(dlg::kStationList, dlg::station_list::kOk)});
    const kit::GridModel& routes = *kit_.dialogState(dlg::kRouteList)->find(kit::Ctl(dlg::route_list::kGrid))->grid;
    ASSERT_EQ(routes.rows(), 6);
    EXPECT_EQ(routes.cells[0], std::vector<std::string>({"1", "RU1", "RV1", "N", "Y"}));
    EXPECT_EQ(routes.cells[1], std::vector<std::string>({"2", "RV1", "CR1", "M", "N"}));
    EXPECT_EQ(routes.cells[2][3], "I");
    const kit::GridModel& runoff =
        *kit_.dialogState(dlg::kRunoffList)->find(kit::Ctl(qavo::dlg::module_list::kRunoffGrid))->grid;
    EXPECT_EQ(runoff.cells[0], std::vector<std::string>({"1", "1", "Baron Fork Eldon"}));

    command(cmd::kEditRunoff, {Step::push(dlg::kRunoffEditor, me::kCancel)});
    command(cmd::kEditRoutes, {Step::push(dlg::kRouteEditor, re::kCancel)});
    command(cmd::kEditStations, {Step::push(dlg::kStationEditor, dlg::station_editor::kCancel)});
    // The network editor and the other module editors answer through the
    // same commands.
    command(cmd::kEditNetwork, {Step::push(dlg::kNetworkEditor, dlg::network_editor::kCancel)});
    command(cmd::kEditChannel, {Step::push(dlg::kChannelEditor, me::kCancel)});
    command(cmd::kEditIrrigation, {Step::push(dlg::kIrrigationEditor, me::kCancel)});
    command(cmd::kEditReservoir, {Step::push(dlg::kReservoirEditor, me::kCancel)});
    // The toolbar's edit and view buttons carry the same commands.
    for (int id : {cmd::kEditRunoff, cmd::kViewRunoff, cmd::kEditRoutes, cmd::kViewRoutes}) {
        EXPECT_TRUE(kit_.menuEnabled(id)) << id;
    }
}

TEST_P(ExampleEditors, ChangesToTheRunoffModuleAndARouteAreSavedAndFoundAgain) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    run();
    ASSERT_TRUE(kit_.menuEnabled(qavo::popup::kPlot));

    // Looking, Apply on untouched pages, Cancel: nothing changes, the flags stay.
    command(cmd::kEditRunoff, choose(dlg::kRunoffEditor, me::kNumbers, 1,
                                     {Step::push(dlg::kRunoffEditor, me::kApply),
                                      Step::push(dlg::kRunoffEditor, me::kCancel)}));
    command(cmd::kEditRoutes, choose(dlg::kRouteEditor, re::kRoutes, kReservoirRoute,
                                     {Step::push(dlg::kRouteEditor, re::kApply),
                                      Step::push(dlg::kRouteEditor, re::kOk)}));
    EXPECT_TRUE(flagsSet());
    EXPECT_EQ(app_.families().ru.RU_IsChanged(1), 0);
    EXPECT_EQ(app_.families().rv.RV_IsChanged(1), 0);

    // The runoff module: its name and POW; the flags are cleared and the
    // results' menu items greyed.
    command(cmd::kEditRunoff,
            choose(dlg::kRunoffEditor, me::kNumbers, 1,
                   {Step::type(dlg::kRunoffEditor, rp::kName, "Baron Fork edited", dlg::kRunoffGeneral),
                    Step::type(dlg::kRunoffEditor, rp::kPow, "2.6", dlg::kRunoffCalibration),
                    Step::push(dlg::kRunoffEditor, me::kOk)}));
    EXPECT_TRUE(flagsClear());
    EXPECT_FALSE(kit_.menuEnabled(qavo::popup::kPlot));
    EXPECT_EQ(app_.families().ru.RU_IsChanged(1), 1);

    // The route from the reservoir: October's abstraction (after a run).
    flags().results = flags().moduleCheck = flags().connectivityCheck = 1;
    command(cmd::kEditRoutes,
            choose(dlg::kRouteEditor, re::kRoutes, kReservoirRoute,
                   {Step::typeCell(dlg::kRouteEditor, rd::kAbstractions, 1, 1, "15", dlg::kRouteDefined),
                    Step::push(dlg::kRouteEditor, re::kOk)}));
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(app_.families().rv.RV_IsChanged(1), 1);

    save();
    expectGoldenIn(editorsGoldenDir(), net() + "RU1.DAT", readFile(dataDir() / (net() + "RU1.DAT")));
    expectGoldenIn(editorsGoldenDir(), net() + "RV1.DAT", readFile(dataDir() / (net() + "RV1.DAT")));
    command(cmd::kCloseNetwork, {});
    ASSERT_TRUE(app_.services().sg.SG_GetNetName().blank());

    // Reopened, the network holds the changes.
    open();
    const qavo::RunoffRecord& ru = *app_.families().ru.recordFor(1);
    EXPECT_EQ(ru.name.trimmed(), "Baron Fork edited");
    EXPECT_FLOAT_EQ(ru.POW, 2.6f);
    const qavo::RouteRecord& route = *app_.network().rt.record(kReservoirRoute);
    EXPECT_EQ(route.monthly, 1);
    EXPECT_FLOAT_EQ(route.abstractions[0], 15.0f);
    EXPECT_FLOAT_EQ(route.abstractions[1], 12.0f);
}

TEST_P(ExampleEditors, EditRunoffOfTheStatisticsDialogClearsTheFlagsAsTheEditMenuDoes) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    run();
    const auto statistics = [&](std::vector<Step> editing) {
        std::vector<Step> steps = {Step::push(dlg::kRouteStatistics, sd::kEditRunoff)};
        for (Step& s : editing) steps.push_back(std::move(s));
        steps.push_back(Step::push(dlg::kRouteStatistics, sd::kClose));
        command(cmd::kViewStatistics, steps);
    };

    // Looking, Apply on untouched pages, Cancel: the results stay.
    statistics(choose(dlg::kRunoffEditor, me::kNumbers, 1,
                      {Step::push(dlg::kRunoffEditor, me::kApply), Step::push(dlg::kRunoffEditor, me::kCancel)}));
    EXPECT_TRUE(flagsSet());
    EXPECT_TRUE(kit_.menuEnabled(qavo::popup::kPlot));
    EXPECT_TRUE(kit_.menuEnabled(cmd::kViewStatistics));
    EXPECT_EQ(app_.families().ru.RU_IsChanged(1), 0);

    // POW changed: the results and both checks are undone and the results'
    // menu items greyed once the dialog is closed.
    statistics(choose(dlg::kRunoffEditor, me::kNumbers, 1,
                      {Step::type(dlg::kRunoffEditor, rp::kPow, "2.6", dlg::kRunoffCalibration),
                       Step::push(dlg::kRunoffEditor, me::kOk)}));
    EXPECT_TRUE(flagsClear());
    EXPECT_FALSE(kit_.menuEnabled(qavo::popup::kPlot));
    EXPECT_FALSE(kit_.menuEnabled(cmd::kViewStatistics));
    EXPECT_EQ(app_.families().ru.RU_IsChanged(1), 1);
    EXPECT_FLOAT_EQ(app_.families().ru.recordFor(1)->POW, 2.6f);
}

TEST_P(ExampleEditors, ClosingAfterAnEditAsksToSave) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    command(cmd::kEditRunoff, choose(dlg::kRunoffEditor, me::kNumbers, 1,
                                     {Step::type(dlg::kRunoffEditor, rp::kArea, "800", dlg::kRunoffGeneral),
                                      Step::push(dlg::kRunoffEditor, me::kOk)}));
    kit_.clearTranscript();
    // The question is declined: the module is not saved, the network closes.
    command(cmd::kCloseNetwork, {Step::no()});
    const std::string shown = boxes();
    EXPECT_NE(shown.find("This Runoff Module was changed - do you want to save it?"), std::string::npos) << shown;
    EXPECT_EQ(readFile(dataDir() / (net() + "RU1.DAT")), readFile(exampleDir() / (net() + "RU1.DAT")));
}

TEST_P(ExampleEditors, AStationGivenUpLeavesItsRouteAndTheChecks) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    run();
    ASSERT_EQ(app_.network().rt.RT_GetStation(1), 1);
    command(cmd::kEditStations,
            choose(dlg::kStationEditor, dlg::station_editor::kNumbers, 1,
                   {Step::type(dlg::kStationEditor, dlg::station_page::kFile, "", dlg::kStationPage),
                    Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::yes()}));
    EXPECT_EQ(app_.network().rt.RT_GetStation(1), 0);
    EXPECT_EQ(app_.network().ob.OB_GetCount(), 0);
    EXPECT_TRUE(flagsSet());
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleEditors, ::testing::Values(kExamples[0]), describe);

}  // namespace
