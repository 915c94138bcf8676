// Popup id tables and toolbar layouts.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "kit/resources.h"

namespace kit {
namespace {

// The tests hold the popup id table and the toolbar layout to their exact bytes, both being runs
// of 16-bit words with the low byte first. Expected and malformed inputs are written as word lists
// and turned into bytes here; 40001, for instance, becomes 0x41, 0x9C. Encoding is compared with
// such lists, while applying a table is checked on the menu of the shared test resources. Bad
// input must throw when encoding, and must be refused by a false or empty answer when reading.
std::vector<unsigned char> wordsLE(std::initializer_list<int> words) {
    std::vector<unsigned char> out;
    for (int w : words) {
        out.push_back(static_cast<unsigned char>(w & 0xFF));
        out.push_back(static_cast<unsigned char>(w >> 8));
    }
    return out;
}

TEST(PopupTable, EncodesIdPathZeroAndFinalZero) {
    EXPECT_EQ(encodePopupTable({{40001, {1}}, {40082, {5, 1, 4}}}),
              wordsLE({40001, 1, 0, 40082, 5, 1, 4, 0, 0}));
    EXPECT_EQ(encodePopupTable({}), wordsLE({0}));
    // A path must have at least one position, and none may be 0, since 0 ends the path in the
    // table. An id of 70000 does not fit a 16-bit word.
    EXPECT_THROW(encodePopupTable({{40001, {}}}), std::invalid_argument);
    EXPECT_THROW(encodePopupTable({{40001, {1, 0}}}), std::invalid_argument);
    EXPECT_THROW(encodePopupTable({{70000, {1}}}), std::out_of_range);
}

// The popups of the main menu get their ids, separators counting as positions.
TEST(PopupTable, AppliesIdsToTheMenuPopups) {
    Resources r = test::testResources();
    ASSERT_TRUE(applyPopupTable(r.menu, r.popupTable));
    const auto& file = r.menu.bar[0];
    EXPECT_EQ(file.id, 40001);
    // Paths count from 1 and the vectors from 0, so children[3] is position 4.
    EXPECT_EQ(file.children[3].id, 40005);   // Add New
    EXPECT_EQ(file.children[4].id, 40026);   // Import
    EXPECT_EQ(file.children[8].id, 40043);   // Delete
    EXPECT_EQ(file.children[10].id, 40004);  // Save
    EXPECT_EQ(file.children[13].id, 40006);  // Print
    EXPECT_EQ(r.menu.bar[1].id, 40010);
    const auto& hardcopy = r.menu.bar[2].children[0];
    EXPECT_EQ(hardcopy.id, 40066);
    EXPECT_EQ(hardcopy.children[3].id, 40082);  // Drivers
    EXPECT_EQ(hardcopy.children[5].id, 40077);  // Units
    EXPECT_EQ(file.children[0].id, 40002);      // items keep their ids
}

TEST(PopupTable, RefusesPathsThatLeadToNoPopupAndLeavesTheMenu) {
    struct Case {
        const char* name;
        std::vector<unsigned char> table;
    };
    const Case cases[] = {
        {"an item", wordsLE({40099, 1, 1, 0, 0})},             // New Network is no popup
        {"a separator", wordsLE({40099, 1, 3, 0, 0})},
        {"past the end", wordsLE({40099, 1, 16, 0, 0})},
        {"below an item", wordsLE({40099, 1, 1, 1, 0, 0})},
        {"no path", wordsLE({40099, 0, 0})},
        {"no final 0", wordsLE({40001, 1, 0})},
        {"odd bytes", {0x41, 0x9C, 0x01}},
        {"good entry then bad", wordsLE({40001, 1, 0, 40099, 9, 0, 0})},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh menu, so nothing an earlier table did can show here.
        Menu menu = test::testResources().menu;
        EXPECT_FALSE(applyPopupTable(menu, c.table)) << c.name;
        // This matters most for the last case: its first entry is valid and names this very popup,
        // so an id of 40001 here would mean that entries were applied before the whole table was
        // checked.
        EXPECT_EQ(menu.bar[0].id, 0) << c.name;
    }
}

TEST(ToolbarLayout, RoundTripsWithSeparators) {
    const std::vector<std::vector<int>> layouts = {
        {40007, 40002, 40003, 40004, 40020, 0, 40060, 40014, 40019, 40045, 40018, 40028, 40059, 0, 40053, 40009},
        {},
        {0},
        {40007, 0},
    };
    // A 0 in the list is a separator, yet two 0 words also end the layout. The list {40007, 0} is
    // stored with three zeros at its end, so a reader stopping at the first pair would lose the
    // separator.
    for (const auto& buttons : layouts) {
        auto bytes = encodeToolbarLayout(buttons);
        // Two size words, the buttons and two end words: an empty layout takes 8 bytes, one button
        // 10.
        ASSERT_EQ(bytes.size(), 2 * (buttons.size() + 4));
        EXPECT_EQ(bytes[0], 16);
        EXPECT_EQ(bytes[2], 16);
        EXPECT_EQ(decodeToolbarLayout(bytes), buttons);
    }
    EXPECT_EQ(encodeToolbarLayout({40007}), wordsLE({16, 16, 40007, 0, 0}));
}

TEST(ToolbarLayout, RefusesMalformedLayouts) {
    EXPECT_FALSE(decodeToolbarLayout(wordsLE({24, 16, 40007, 0, 0})));  // not 16 wide
    EXPECT_FALSE(decodeToolbarLayout(wordsLE({16, 24, 40007, 0, 0})));
    EXPECT_FALSE(decodeToolbarLayout(wordsLE({16, 16, 40007, 0})));     // one end word
    // Three words are fewer than the four of an empty layout.
    EXPECT_FALSE(decodeToolbarLayout(wordsLE({16, 16, 0})));
    EXPECT_FALSE(decodeToolbarLayout({16, 0, 16}));                     // odd bytes
}

TEST(Resources, DialogLookupAndMenuBuilders) {
    Resources r = test::testResources();
    ASSERT_NE(r.dialog(105), nullptr);
    EXPECT_EQ(r.dialog(105)->caption, "Input Error");
    EXPECT_EQ(r.dialog(999), nullptr);
    MenuItem i = MenuItem::item(40020, "&Close Network", true);
    EXPECT_EQ(i.kind, MenuItem::Kind::Item);
    EXPECT_TRUE(i.greyed);
    EXPECT_EQ(MenuItem::separator().kind, MenuItem::Kind::Separator);
    MenuItem p = MenuItem::popup("&Run", {i}, true);
    EXPECT_EQ(p.kind, MenuItem::Kind::Popup);
    // A popup is built with id 0; applying a popup table is what gives it one.
    EXPECT_EQ(p.id, 0);
    ASSERT_EQ(p.children.size(), 1u);
}

}  // namespace
}  // namespace kit
