// The command table and the dispatcher.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "resources/ids/main_window.h"
#include "shell/commands.h"

namespace {

namespace cmd = qavo::cmd;
namespace popup = qavo::popup;

using qavo::Command;
using qavo::CommandDispatcher;
using qavo::Handler;

// insert() reports false in .second for an id that is already present, which names the duplicate.
// The kinds are gathered per handler in sets, so a kind that occurs twice within a family is not
// noticed here.
TEST(CommandTable, IdsAreUniqueAndFamiliesNumberTheirItems) {
    std::set<int> ids;
    std::map<Handler, std::set<int>> kinds;
    for (const Command& c : qavo::commandTable()) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        kinds[c.handler].insert(c.kind);
    }
    // The number has to be raised or lowered with each entry added to or removed from the table.
    EXPECT_EQ(ids.size(), 81u);
    // Looking up a handler without entries creates an empty set, so a missing family fails its
    // comparison instead of breaking the test.
    EXPECT_EQ(kinds[Handler::AddNew], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(kinds[Handler::Import], (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(kinds[Handler::Delete], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(kinds[Handler::Save], (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(kinds[Handler::Print], (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(kinds[Handler::Edit], (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(kinds[Handler::View], (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(kinds[Handler::Driver].size(), 12u);
    EXPECT_EQ(kinds[Handler::Unit], (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(kinds[Handler::ToolbarPage], (std::set<int>{-1, 1}));
}

// The family comes from the table and cannot be told from the command's name: Print > Statistics
// goes to Save as kind 5, and Edit > Any File goes to View as kind 11.
TEST(CommandTable, SampleEntries) {
    struct Case { int id; Handler handler; int kind; const char* argument; };
    const Case cases[] = {
        {cmd::kPrintStatistics, Handler::Save, 5, ""},  // File > Print > Statistics
        {cmd::kPrintNetwork, Handler::Print, 5, ""},    // File > Print > Network
        {cmd::kPrintAnyFile, Handler::Print, 8, ""},
        {cmd::kEditAnyFile, Handler::View, 11, ""},   // Edit > Any File
        {cmd::kViewRainfiles, Handler::View, 5, ""},  // View > Rainfiles
        {cmd::kEditRoutes, Handler::Edit, 6, ""},
        {cmd::kModuleCheck, Handler::ModuleCheck, 0, "Y"},
        {cmd::kConnectivityCheck, Handler::ConnectivityCheck, 0, "Y"},
        {cmd::kExit, Handler::Exit, 0, ""},
        {cmd::kDriverHpgl2, Handler::Driver, 12, ""},
        {cmd::kUnitPoints, Handler::Unit, 0, ""},
        {cmd::kPreviousPage, Handler::ToolbarPage, -1, ""},
        {cmd::kNextPage, Handler::ToolbarPage, 1, ""},
    };
    for (const Case& c : cases) {
        const Command* command = qavo::findCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(command->handler, c.handler) << c.id;
        EXPECT_EQ(command->kind, c.kind) << c.id;
        EXPECT_EQ(command->argument, c.argument) << c.id;
    }
    // The toolbar's Save button and the two buttons without a function.
    for (int id : {popup::kSave, cmd::kImportRoute, cmd::kImportStation, 0, 99999})
        EXPECT_EQ(qavo::findCommand(id), nullptr) << id;
}

// dispatch returns true only when a handler was called. An id in the table whose family has no
// handler and an id that is not in the table both give false, and quit stays at 0.
TEST(CommandDispatcher, CallsTheFamilyWithTheKindAndIgnoresTheRest) {
    CommandDispatcher d;
    std::vector<std::pair<int, int>> calls;
    d.connect(Handler::AddNew, [&](const Command& c, int& quit) {
        calls.emplace_back(c.id, c.kind);
        // An unusual value shows that the handler writes to the caller's own quit variable.
        quit = 7;
    });
    int quit = 0;
    EXPECT_TRUE(d.dispatch(cmd::kAddReservoir, quit));
    EXPECT_EQ(quit, 7);
    quit = 0;
    EXPECT_FALSE(d.dispatch(cmd::kImportRunoff, quit));  // Import: no handler yet
    EXPECT_FALSE(d.dispatch(cmd::kImportRoute, quit));   // not in the table
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{cmd::kAddReservoir, 4}}));
    EXPECT_TRUE(d.connected(Handler::AddNew));
    EXPECT_FALSE(d.connected(Handler::Import));

    // A later connection replaces the family's handler.
    d.connect(Handler::AddNew, [&](const Command& c, int&) { calls.emplace_back(-c.id, c.kind); });
    EXPECT_TRUE(d.dispatch(cmd::kAddStation, quit));
    EXPECT_EQ(calls.back(), (std::pair<int, int>{-cmd::kAddStation, 6}));
}

}  // namespace
