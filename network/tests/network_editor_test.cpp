// The network editor (dialog 123) driven by headless scripts: the pages as
// they open, moving and unticking modules with the flags and the next run's
// order, the summary elements added, moved and deleted, the folders, and the
// bounds of the up and down buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver_test_support.h"
#include "resources/ids/network_dialogs.h"

namespace qavo::drivertest {
namespace {

using kit::Step;
using Strings = std::vector<std::string>;
namespace sq = dlg::sequence_page;
namespace sp = dlg::summary_page;
namespace gp = dlg::global_page;

// A reservoir family whose menu texts name its modules, as the real one's do.
class Reservoirs : public FakeFamily {
public:
    using FakeFamily::FakeFamily;
    // k counts modules from 1 in the order the loop visits them; it is not a module number. With
    // 12 as the sole reservoir, k = 1 gives "12       ( Dam 12 )", and a k past the last module
    // returns the text as it was constructed.
    FixedText GetMenuString(int k) const override {
        FixedText text(48);
        int i = 0;
        for (const auto& [number, m] : modules) {
            if (++i == k) text.assign(std::to_string(number) + "       ( Dam " + std::to_string(number) + " )");
        }
        return text;
    }
};

// A test queues its steps through edit(), which runs the editor until it closes. Afterwards
// column() and shown() tell what the dialog displayed, while modules() and elements() tell what
// the network holds; the two can differ, as after a cancelled move.
class NetworkEditorTest : public DriverFixture {
protected:
    // Builds a chain from RU1 by route 7 to CR2, by route 8 to CR3 and by route 9 to the end ZM 0,
    // plus the summary elements RT8 and BL1. The tests' expected rows and route options rest on
    // exactly this order.
    NetworkEditorTest() {
        families.add(reservoirs);
        network(1990, 1991);
        module("RU", 1).outflow = 7;
        module("CR", 2);
        module("CR", 3);
        route(7, "RU", 1, "CR", 2);
        route(8, "CR", 2, "CR", 3);
        route(9, "CR", 3, "ZM", 0);
        element("RT", 8);
        element("BL", 1);
        // Both flags start opposite to what an edit may turn them into: changed from 0 to 1,
        // results from 1 to 0. They have to be set after the network is built, so that the setup
        // itself does not count as a change.
        net.state.changed = 0;
        sv.sg.flags().results = 1;
        kit.clearTranscript();
    }

    FakeFamily::Module& reservoir(int number) {
        EXPECT_EQ(net.list.SY_AddMR("RV", number), 1);
        net.state.changed = 0;
        return reservoirs.modules[number];
    }

    // The steps must be queued first, because SY_Edit returns after the dialog has closed. A step
    // left over, for example when the dialog closes earlier than the script expects, fails the
    // scriptDone check. The result is 1 in the tests where OK accepts a new module order or flag,
    // and 0 for a cancel or for changes to summary elements or folders alone.
    int edit(const std::vector<Step>& steps, std::optional<int> page = std::nullopt) {
        kit.push(steps);
        const int result = net.editor.SY_Edit(page);
        EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
        return result;
    }

    // The dialog as it was when it closed.
    const kit::DialogModel& shown() const { return *kit.dialogState(dlg::kNetworkEditor); }
    // Reads the grid as it stood at closing, rows counted from 1. A grid with one blank row gives
    // {""}, not an empty list, which the tests of Delete rely on.
    Strings column(int page, int grid, int col) const {
        Strings out;
        const kit::DialogModel& m = shown();
        for (int r = 1; r <= m.getGridRows(kit::Ctl(page, grid)); ++r) out.push_back(m.getCell(kit::Ctl(page, grid), col, r));
        return out;
    }
    // Taken from the network's list, not from the grid: the flag reads Y or N here, where the
    // grid's second column shows 1 or 0.
    Strings modules() const {
        Strings out;
        for (int i = 1; i <= net.list.moduleCount(); ++i)
            out.push_back(net.list.SY_GetModString(i).trimmed() + " " + net.list.module(i)->flag);
        return out;
    }
    Strings elements() const {
        Strings out;
        for (int i = 1; i <= net.list.summaryCount(); ++i) out.push_back(net.list.SY_GetSEString(i).trimmed());
        return out;
    }

    // Buttons on a page are addressed by the page's id, whereas OK and Cancel belong to the dialog
    // itself and take its id.
    static Step push(int page, int button) { return Step::push(page, button); }
    static Step ok() { return Step::push(dlg::kNetworkEditor, dlg::network_editor::kOk); }
    static Step cancel() { return Step::push(dlg::kNetworkEditor, dlg::network_editor::kCancel); }
    static Step clickModule(int row) {
        return Step::clickCell(dlg::kNetworkEditor, sq::kGrid, 1, row, dlg::kSequencePage);
    }
    static Step clickElement(int row) {
        return Step::clickCell(dlg::kNetworkEditor, sp::kGrid, 1, row, dlg::kSummaryPage);
    }

    // The base fixture's sv, net and log exist before this member is built, and the member exists
    // before the constructor body adds it to the families.
    Reservoirs reservoirs{"RV", sv, net, log};
};

// ---------------------------------------------------------------- opening and closing

TEST_F(NetworkEditorTest, OpensWithTheSettingsTheModulesAndTheElements) {
    reservoir(12);
    EXPECT_EQ(edit({cancel()}), 0);
    const kit::DialogModel& m = shown();
    const kit::Ctl name(dlg::kGlobalPage, gp::kName);
    EXPECT_EQ(m.getText(name), "H1");
    EXPECT_EQ(m.getState(name), kit::FieldState::ReadOnly);
    EXPECT_EQ(m.getText(kit::Ctl(dlg::kGlobalPage, gp::kDataFolder)), dir.string() + "/");
    EXPECT_EQ(m.getText(kit::Ctl(dlg::kGlobalPage, gp::kStartYear)), "1990");
    EXPECT_EQ(m.getState(kit::Ctl(dlg::kGlobalPage, gp::kEndYear)), kit::FieldState::ReadOnly);
    EXPECT_EQ(column(dlg::kSequencePage, sq::kGrid, 1), (Strings{"RU1", "CR2", "CR3", "RV12"}));
    EXPECT_EQ(column(dlg::kSequencePage, sq::kGrid, 2), (Strings{"1", "1", "1", "1"}));
    EXPECT_EQ(column(dlg::kSummaryPage, sp::kGrid, 1), (Strings{"RT8", "BL1"}));
    const Strings routes = m.getOptions(kit::Ctl(dlg::kSummaryPage, sp::kRoutes));
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0], "7       ( From:  RU1  To:  CR2 )");
    EXPECT_EQ(m.getOptions(kit::Ctl(dlg::kSummaryPage, sp::kReservoirs)), (Strings{"12       ( Dam 12 )"}));
    // Cancel without changes: nothing changed, the flags as they were.
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(sv.sg.flags().results, 1);
    EXPECT_EQ(linesOf("dialog 123 ").back(), "dialog 123 unload");
}

TEST_F(NetworkEditorTest, APageSelectorAboveOneOpensTheModuleSequence) {
    // Page selector 2 ends on page 120, the same id the module grid's entries carry in the
    // transcript ("120/1056"). The last page entry is compared, as that is the one that stays in
    // force.
    EXPECT_EQ(edit({cancel()}, 2), 0);
    EXPECT_EQ(linesOf("dialog 123 set 0/1060 page").back(), "dialog 123 set 0/1060 page 120");
}

// ---------------------------------------------------------------- the module sequence

TEST_F(NetworkEditorTest, MovingTheLastModuleUpTradesTwoRecordsAndTheNextRunFollows) {
    // Row 3 (CR3) trades places with row 2 (CR2), and the current cell goes along to column 1, row
    // 2. Another Up would therefore move CR3 again, not CR2.
    EXPECT_EQ(edit({clickModule(3), push(dlg::kSequencePage, sq::kUp), ok()}), 1);
    EXPECT_EQ(modules(), (Strings{"RU1 Y", "CR3 Y", "CR2 Y"}));
    EXPECT_EQ(net.state.changed, 1);
    // A new order invalidates the results, unlike a changed tick, which leaves this flag at 1.
    EXPECT_EQ(sv.sg.flags().results, 0);
    EXPECT_EQ(linesOf("dialog 123 set 120/1056 current-cell"), (Strings{"dialog 123 set 120/1056 current-cell 1,2"}));

    // Drops the calls logged so far, so that log[0] is the first call of the run.
    takeLog();
    ASSERT_EQ(calculate(), 1);
    const Strings log = takeLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "RU 1 whole");
    // CR3 is computed before CR2 although route 8 leads from CR2 to CR3: the run follows the list
    // order, not the direction of the routes.
    EXPECT_EQ(log[1], "CR 3 p1");
    EXPECT_EQ(log[2], "CR 2 p1");
}

TEST_F(NetworkEditorTest, UntickingAModuleFlagsItNAndKeepsTheResults) {
    // Column 2 holds the tick and row 2 is CR2, so typing "0" there unticks CR2 and leaves its
    // place in the order alone.
    EXPECT_EQ(edit({Step::typeCell(dlg::kNetworkEditor, sq::kGrid, 2, 2, "0", dlg::kSequencePage), ok()}), 1);
    EXPECT_EQ(modules(), (Strings{"RU1 Y", "CR2 N", "CR3 Y"}));
    EXPECT_EQ(net.state.changed, 1);
    EXPECT_EQ(sv.sg.flags().results, 1);
}

TEST_F(NetworkEditorTest, UpAndDownStopAtTheEndsOfTheModuleList) {
    // Up on the first row, down on the last: nothing moves; a move and its
    // way back leave the order as it was.
    EXPECT_EQ(edit({push(dlg::kSequencePage, sq::kUp), clickModule(3), push(dlg::kSequencePage, sq::kDown),
                    push(dlg::kSequencePage, sq::kUp), push(dlg::kSequencePage, sq::kDown), ok()}),
              0);
    // After the click on row 3, Down does nothing, Up swaps CR3 into row 2, and Down swaps it back
    // to row 3. The order equals the opening one, so OK returns 0 and touches neither flag despite
    // the moves made.
    EXPECT_EQ(modules(), (Strings{"RU1 Y", "CR2 Y", "CR3 Y"}));
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(sv.sg.flags().results, 1);
}

TEST_F(NetworkEditorTest, EachPageMovesOnlyWithinItsOwnRows) {
    // The current row 3 of the module grid lies beyond the two summary
    // elements: neither up nor down of the summary page moves anything.
    EXPECT_EQ(edit({clickModule(3), push(dlg::kSummaryPage, sp::kUp), push(dlg::kSummaryPage, sp::kDown),
                    push(dlg::kSummaryPage, sp::kDelete), ok()}),
              0);
    // Delete keeps to the same bound as the two move buttons: row 3 is past the two elements, so
    // nothing is removed and no message box appears.
    EXPECT_EQ(elements(), (Strings{"RT8", "BL1"}));
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
    // The current row 2 of the summary grid moves its element up.
    EXPECT_EQ(edit({clickElement(2), push(dlg::kSummaryPage, sp::kUp), ok()}), 0);
    EXPECT_EQ(elements(), (Strings{"BL1", "RT8"}));
    // Reordering elements by itself does not mark the network.
    EXPECT_EQ(net.state.changed, 0);
}

TEST_F(NetworkEditorTest, CancelAfterMovesLeavesTheListAsItWas) {
    // With OK this move would give RU1, CR3, CR2; Cancel drops it, so moves reach the network's
    // list on acceptance and not at the click.
    EXPECT_EQ(edit({clickModule(2), push(dlg::kSequencePage, sq::kDown), cancel()}), 0);
    EXPECT_EQ(modules(), (Strings{"RU1 Y", "CR2 Y", "CR3 Y"}));
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(sv.sg.flags().results, 1);
}

// ---------------------------------------------------------------- summary elements

TEST_F(NetworkEditorTest, RoutesReservoirsAndBlankLinesAreAddedAtTheEnd) {
    reservoir(12);
    element("BL", 4);
    net.state.changed = 0;
    EXPECT_EQ(edit({Step::select(dlg::kNetworkEditor, sp::kRoutes, 3, dlg::kSummaryPage),
                    push(dlg::kSummaryPage, sp::kAddRoute),
                    Step::select(dlg::kNetworkEditor, sp::kReservoirs, 1, dlg::kSummaryPage),
                    push(dlg::kSummaryPage, sp::kAddReservoir), push(dlg::kSummaryPage, sp::kBlankLine),
                    // Add without a selection adds nothing.
                    push(dlg::kSummaryPage, sp::kAddRoute), cancel()}),
              0);
    // The third route option is route 9, after 7 and 8. The new blank line becomes BL5, one past
    // the highest number in use (4), not the free number 2. All three additions survive the
    // Cancel, because they go straight into the network's list.
    EXPECT_EQ(elements(), (Strings{"RT8", "BL1", "BL4", "RT9", "RV12", "BL5"}));
    EXPECT_EQ(column(dlg::kSummaryPage, sp::kGrid, 1), elements());
    // Adding a route clears the selection, which is why the second press of the same button found
    // nothing to add.
    EXPECT_EQ(shown().getSelection(kit::Ctl(dlg::kSummaryPage, sp::kRoutes)), 0);
    // The list itself changed.
    EXPECT_EQ(net.state.changed, 1);
}

TEST_F(NetworkEditorTest, DeleteRemovesTheElementOfTheCurrentRow) {
    // One click serves both deletions: once RT8 is gone, BL1 moves up into row 1, which is still
    // current.
    EXPECT_EQ(edit({clickElement(1), push(dlg::kSummaryPage, sp::kDelete), push(dlg::kSummaryPage, sp::kDelete),
                    // None left: Delete leaves one empty row.
                    push(dlg::kSummaryPage, sp::kDelete), ok()}),
              0);
    EXPECT_TRUE(elements().empty());
    EXPECT_EQ(column(dlg::kSummaryPage, sp::kGrid, 1), (Strings{""}));
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
}

TEST_F(NetworkEditorTest, DeleteOnAnEmptySummaryLeavesOneEmptyRow) {
    ASSERT_EQ(net.list.SY_DeleteSE("RT", 8), 1);
    ASSERT_EQ(net.list.SY_DeleteSE("BL", 1), 1);
    // Cleared after the two direct deletions, so that the check at the end shows that Delete on an
    // empty list does not mark the network.
    net.state.changed = 0;
    EXPECT_EQ(edit({push(dlg::kSummaryPage, sp::kDelete), ok()}), 0);
    EXPECT_EQ(column(dlg::kSummaryPage, sp::kGrid, 1), (Strings{""}));
    EXPECT_EQ(net.state.changed, 0);
}

// ---------------------------------------------------------------- folders

TEST_F(NetworkEditorTest, AMissingDataFolderKeepsTheDialogOpenAndTheOrder) {
    const std::string missing = dir.string() + "/nowhere";
    // The first OK is refused with a message box, which Step::ok answers; the dialog is then still
    // open and needs the Cancel. The move made before must not slip through with the refused OK.
    EXPECT_EQ(edit({clickModule(3), push(dlg::kSequencePage, sq::kUp),
                    Step::type(dlg::kNetworkEditor, gp::kDataFolder, missing, dlg::kGlobalPage), ok(),
                    Step::ok(), cancel()}),
              0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].find("nowhere"), std::string::npos) << boxes()[0];
    EXPECT_EQ(modules(), (Strings{"RU1 Y", "CR2 Y", "CR3 Y"}));
    EXPECT_EQ(sv.sg.SG_GetInDir().trimmed(), dir.string() + "/");
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(sv.sg.flags().results, 1);
}

TEST_F(NetworkEditorTest, AChangedFolderMarksTheNetwork) {
    std::filesystem::create_directory(dir / "results");
    std::filesystem::create_directory(dir / "data");
    struct Case {
        int field;
        int browse;
        std::string folder;
    };
    // The result folder goes first, which fixes the order of the two titles checked below.
    for (const Case& c : {Case{gp::kResultFolder, gp::kResultBrowse, "results"}, Case{gp::kDataFolder, gp::kDataBrowse, "data"}}) {
        net.state.changed = 0;
        const std::string chosen = (dir / c.folder).string();
        // The edit returns 0 although the network is marked: a folder change shows in the changed
        // flag, not in the result.
        EXPECT_EQ(edit({push(dlg::kGlobalPage, c.browse), Step::file(chosen), ok()}), 0);
        EXPECT_EQ(net.state.changed, 1) << c.folder;
        EXPECT_EQ(shown().getText(kit::Ctl(dlg::kGlobalPage, c.field)), chosen);
    }
    // The stored folder ends in a slash, although the field showed the chosen path without one.
    EXPECT_EQ(sv.sg.SG_GetOutDir().trimmed(), (dir / "results").string() + "/");
    EXPECT_EQ(sv.sg.SG_GetInDir().trimmed(), (dir / "data").string() + "/");
    const Strings titles = linesOf("folder ");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0].find("title=\"Select result (output) folder\""), std::string::npos) << titles[0];
    EXPECT_NE(titles[1].find("title=\"Select data (input) folder\""), std::string::npos) << titles[1];
    // The same folders again: nothing to mark.
    net.state.changed = 0;
    EXPECT_EQ(edit({ok()}), 0);
    EXPECT_EQ(net.state.changed, 0);
}

}  // namespace
}  // namespace qavo::drivertest
