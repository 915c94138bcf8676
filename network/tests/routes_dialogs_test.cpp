// The route list (dialog 110) and the route editor (dialog 128), driven by
// headless scripts: the list's letters, the monthly abstractions of a route
// from a reservoir with their limits, the flows file, the read-only pages,
// moving between routes, and what the editor answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/ids/route_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "routes_test_support.h"

namespace qavo::routetest {
namespace {

using kit::Step;
namespace re = dlg::route_editor;
namespace rd = dlg::route_defined;
namespace rg = dlg::route_general;
constexpr int kEditor = dlg::kRouteEditor;
const std::string kTooLarge = "The maximum value for a monthly abstraction is 99.9 Mm\xB3.";
const std::string kNegative = "Monthly defined abstractions may not be less than 0.0 Mm\xB3.";

class RouteDialogsTest : public RoutesTest {
protected:
    RouteDialogsTest() {
        period(1918, 1920);
        network();
        std::filesystem::copy_file(dataDir() / "FULL.FLO", dir / "FULL.FLO");
        std::filesystem::copy_file(fs::path(QAVO_TEST_DATA) / "network" / "stations" / "good.OBS", dir / "good.OBS");
        kit.clearTranscript();
    }
    // Route 5 from reservoir 1 to channel 2, route 12 from runoff 1 to
    // channel 2 with its flows file and a station, route 3 from channel 2
    // to irrigation module 1.
    void routes() {
        route(5, "RV", 1, "CR", 2);
        ASSERT_EQ(rt.RT_Read(12, at("FULL.FLO")), 1);
        ASSERT_EQ(rt.RT_SetNUP(12, 1, "RU"), 1);
        ASSERT_EQ(rt.RT_SetNDN(12, 2, "CR"), 1);
        ASSERT_EQ(rt.RT_AddStation(12, at("good.OBS")), 1);
        route(3, "CR", 2, "RR", 1);
        kit.clearTranscript();
    }
    int edit(std::vector<Step> steps, std::optional<int> route = std::nullopt) {
        kit.push(std::move(steps));
        const int answer = rt.RT_Edit(route);
        EXPECT_TRUE(kit.scriptDone());
        return answer;
    }
    bool saw(std::string_view line) const {
        const auto& t = kit.transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    static Step cell(int month, std::string value) {
        return Step::typeCell(kEditor, rd::kAbstractions, month, 1, std::move(value), dlg::kRouteDefined);
    }
    static Step push(int button) { return Step::push(kEditor, button); }
    const RouteRecord& record(int route) const { return *rt.record(route); }
};

TEST_F(RouteDialogsTest, TheListShowsTheRoutesInNumberOrderWithTheirLetters) {
    routes();
    kit.push(Step::modal(dlg::kRouteList, dlg::route_list::kOk));
    EXPECT_EQ(rt.RT_ShowAll(), 1);
    const kit::GridModel& g = *kit.dialogState(dlg::kRouteList)->find(kit::Ctl(dlg::route_list::kGrid))->grid;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cells[0], std::vector<std::string>({"3", "CR2", "RR1", "I", "N"}));
    EXPECT_EQ(g.cells[1], std::vector<std::string>({"5", "RV1", "CR2", "N", "N"}));
    EXPECT_EQ(g.cells[2], std::vector<std::string>({"12", "RU1", "CR2", "F", "Y"}));
    EXPECT_EQ(g.columns[4].heading, "Gauging Stn.");
    EXPECT_EQ(g.capacity, 3000);
    EXPECT_TRUE(saw("dialog 110 unload"));
}

TEST_F(RouteDialogsTest, WithoutRoutesThereIsNoEditor) {
    kit.push(Step::ok());
    EXPECT_EQ(rt.RT_Edit(), 0);
    expectTranscript({infoBox("Edit Routes", "There are currently no routes in the network")});
}

TEST_F(RouteDialogsTest, AReservoirRouteTakesMonthlyAbstractionsWithinTheirLimits) {
    routes();
    const kit::DialogModel* d = nullptr;
    EXPECT_EQ(edit({cell(1, "100.0"), push(re::kOk), Step::ok(), cell(1, "-0.5"), push(re::kApply), Step::ok(),
                    cell(1, "99.9"), cell(2, "2.5"), push(re::kOk)},
                   5),
              1);
    d = kit.dialogState(kEditor);
    EXPECT_TRUE(saw("dialog 128 set 0/1087 page 136"));  // opened on a named route
    EXPECT_EQ(d->find(kit::Ctl(dlg::kRouteDefined, rd::kAbstractions))->grid->cells[0][0], "99.9");  // as typed: OK closed the editor
    expectBoxes({okBox("Input Error", kTooLarge), okBox("Input Error", kNegative)});
    const RouteRecord& r = record(5);
    EXPECT_EQ(r.monthly, 1);
    EXPECT_FLOAT_EQ(r.abstractions[0], 99.9f);
    EXPECT_FLOAT_EQ(r.abstractions[1], 2.5f);
    EXPECT_EQ(r.upChanged, 1);  // the reservoir holds them in its module file
    EXPECT_EQ(r.dnChanged, 0);

    // The list shows "M"; an untouched Apply changes nothing; values of
    // 0.0005 count as none and clear the flag, the values staying.
    kit.push(Step::modal(dlg::kRouteList, dlg::route_list::kOk));
    rt.RT_ShowAll();
    EXPECT_EQ(kit.dialogState(dlg::kRouteList)->find(kit::Ctl(dlg::route_list::kGrid))->grid->cells[1][3], "M");
    EXPECT_EQ(edit({push(re::kApply), push(re::kOk)}, 5), 0);
    std::vector<Step> tiny;
    for (int m = 1; m <= 12; ++m) tiny.push_back(cell(m, "0.0005"));
    tiny.push_back(push(re::kOk));
    EXPECT_EQ(edit(std::move(tiny), 5), 1);
    EXPECT_EQ(record(5).monthly, 0);
    EXPECT_FLOAT_EQ(record(5).abstractions[0], 99.9f);
    expectSilent();
}

TEST_F(RouteDialogsTest, TheStatesOfThePagesFollowTheRoute) {
    routes();
    EXPECT_EQ(edit({push(re::kNext), push(re::kNext), push(re::kCancel)}, 3), 0);
    const kit::DialogModel& d = *kit.dialogState(kEditor);
    // Route 12 last: from a runoff module, with a file and a station.
    EXPECT_EQ(d.find(kit::Ctl(dlg::kRouteDefined, rd::kAbstractions))->state, kit::FieldState::ReadOnly);
    EXPECT_EQ(d.find(kit::Ctl(dlg::kRouteDefined, rd::kFile))->text, at("FULL.FLO"));
    EXPECT_EQ(d.find(kit::Ctl(dlg::kRouteStation, dlg::station_page::kNumber))->text, "1");
    EXPECT_EQ(d.find(kit::Ctl(dlg::kRouteStation, dlg::station_page::kRoute))->state, kit::FieldState::Hidden);
    EXPECT_EQ(d.find(kit::Ctl(dlg::kRouteStation, dlg::station_page::kRouteLabel))->text, "");
    EXPECT_EQ(d.find(kit::Ctl(re::kTab))->tab->pageStates[2], kit::FieldState::Enabled);
    // On the way: route 3 is an irrigation abstraction route, route 5 has no station.
    EXPECT_TRUE(saw("dialog 128 set 136/1079 text \"RR1\""));
    EXPECT_TRUE(saw("dialog 128 set 0/1087 page-state 134 greyed"));
    EXPECT_TRUE(saw("dialog 128 set 0/1049 selection 3") || saw("dialog 128 set 0/1076 selection 3"));
}

TEST_F(RouteDialogsTest, MovingStopsAtTheEndsAndTheGeneralPageOnlyShowsTheFlags) {
    routes();
    EXPECT_EQ(edit({push(re::kPrevious), push(re::kNext), push(re::kNext), push(re::kNext),
                    Step::check(kEditor, rg::kFileFlows, true, dlg::kRouteGeneral), push(re::kCancel)},
                   3),
              0);
    const auto selections = linesOf("dialog 128 set 0/1076 selection");
    EXPECT_EQ(selections, std::vector<std::string>({"dialog 128 set 0/1076 selection 1", "dialog 128 set 0/1076 selection 2",
                                                    "dialog 128 set 0/1076 selection 3"}));
    // The tick on page 127 went back at once: route 12 holds file flows, so
    // it was already ticked; on route 5 it is cleared again.
    kit.clearTranscript();
    EXPECT_EQ(edit({Step::check(kEditor, rg::kFileFlows, true, dlg::kRouteGeneral), push(re::kOk)}, 5), 0);
    EXPECT_TRUE(saw("dialog 128 set 127/1070 check off"));
    EXPECT_EQ(record(5).fileFlows, 0);
}

TEST_F(RouteDialogsTest, AFlowsFileThatDoesNotExistIsRefusedAndTheEndsAreMarked) {
    routes();
    EXPECT_EQ(edit({Step::type(kEditor, rd::kFile, "NOPE.FLO", dlg::kRouteDefined), push(re::kOk), Step::ok(),
                    push(re::kCancel)},
                   5),
              0);
    expectBoxes({okBox("Defined Flows File", "Route number: 5\rThe file " + at("NOPE.FLO") + " could not be found.")});
    EXPECT_EQ(record(5).upChanged, 1);
    EXPECT_EQ(record(5).dnChanged, 1);
    EXPECT_TRUE(record(5).fileName.blank());

    // A file and abstractions at once: the file is read, the abstractions refused.
    EXPECT_EQ(edit({Step::type(kEditor, rd::kFile, "FULL.FLO", dlg::kRouteDefined), cell(1, "2"), push(re::kOk),
                    Step::ok(), push(re::kCancel)},
                   5),
              1);
    expectBoxes({okBox("Input Error", "A route can not have a defined flows file AND\rmonthly defined abstractions.")});
    EXPECT_EQ(record(5).fileFlows, 1);
    EXPECT_EQ(record(5).monthly, 0);
    EXPECT_EQ(record(5).fileName.trimmed(), at("FULL.FLO"));

    // The chooser: cancelled, the text stays; blank, the flows go.
    EXPECT_EQ(edit({Step::push(dlg::kRouteDefined, rd::kBrowse), Step::cancelFile(),
                    Step::type(kEditor, rd::kFile, "", dlg::kRouteDefined), push(re::kOk)},
                   5),
              1);
    EXPECT_EQ(record(5).fileFlows, 0);
    EXPECT_TRUE(record(5).fileName.blank());
}

TEST_F(RouteDialogsTest, WithoutARouteChosenOkStaysOpen) {
    routes();
    EXPECT_EQ(edit({push(re::kOk), push(re::kApply), push(re::kCancel)}), 0);
    EXPECT_TRUE(saw("dialog 128 set 0/1087 page-state 134 greyed"));
    EXPECT_TRUE(saw("dialog 128 unload"));
    expectSilent();
}

}  // namespace
}  // namespace qavo::routetest
