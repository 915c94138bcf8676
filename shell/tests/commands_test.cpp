// The command table and the dispatcher.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "shell/commands.h"

namespace {

using qavo::Command;
using qavo::CommandDispatcher;
using qavo::Handler;

TEST(CommandTable, IdsAreUniqueAndFamiliesNumberTheirItems) {
    std::set<int> ids;
    std::map<Handler, std::set<int>> kinds;
    for (const Command& c : qavo::commandTable()) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        kinds[c.handler].insert(c.kind);
    }
    EXPECT_EQ(ids.size(), 81u);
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

TEST(CommandTable, SampleEntries) {
    struct Case { int id; Handler handler; int kind; const char* argument; };
    const Case cases[] = {
        {40025, Handler::Save, 5, ""},           // File > Print > Statistics
        {40086, Handler::Print, 5, ""},          // File > Print > Network
        {40070, Handler::Print, 8, ""},
        {40095, Handler::View, 11, ""},          // Edit > Any File
        {40042, Handler::View, 5, ""},           // View > Rainfiles
        {40023, Handler::Edit, 6, ""},
        {40052, Handler::ModuleCheck, 0, "Y"},
        {40051, Handler::ConnectivityCheck, 0, "Y"},
        {40007, Handler::Exit, 0, ""},
        {42012, Handler::Driver, 12, ""},
        {41000, Handler::Unit, 0, ""},
        {40059, Handler::ToolbarPage, -1, ""},
        {40060, Handler::ToolbarPage, 1, ""},
    };
    for (const Case& c : cases) {
        const Command* command = qavo::findCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(command->handler, c.handler) << c.id;
        EXPECT_EQ(command->kind, c.kind) << c.id;
        EXPECT_EQ(command->argument, c.argument) << c.id;
    }
    // The toolbar's Save button and the two buttons without a function.
    for (int id : {40004, 40116, 40119, 0, 99999}) EXPECT_EQ(qavo::findCommand(id), nullptr) << id;
}

TEST(CommandDispatcher, CallsTheFamilyWithTheKindAndIgnoresTheRest) {
    CommandDispatcher d;
    std::vector<std::pair<int, int>> calls;
    d.connect(Handler::AddNew, [&](const Command& c, int& quit) {
        calls.emplace_back(c.id, c.kind);
        quit = 7;
    });
    int quit = 0;
    EXPECT_TRUE(d.dispatch(40033, quit));
    EXPECT_EQ(quit, 7);
    quit = 0;
    EXPECT_FALSE(d.dispatch(40015, quit));  // Import: no handler yet
    EXPECT_FALSE(d.dispatch(40116, quit));  // not in the table
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{40033, 4}}));
    EXPECT_TRUE(d.connected(Handler::AddNew));
    EXPECT_FALSE(d.connected(Handler::Import));

    // A later connection replaces the family's handler.
    d.connect(Handler::AddNew, [&](const Command& c, int&) { calls.emplace_back(-c.id, c.kind); });
    EXPECT_TRUE(d.dispatch(40055, quit));
    EXPECT_EQ(calls.back(), (std::pair<int, int>{-40055, 6}));
}

}  // namespace
