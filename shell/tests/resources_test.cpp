// The main window's resources: menu 30001, popup ids, toolbar strips,
// tooltips, icons and the About and credits dialogs.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "kit/dialog_model.h"
#include "kit/resources.h"
#include "resources/ids/main_window.h"
#include "resources/resources.h"
#include "shell/commands.h"

namespace {

namespace dlg = qavo::dlg;
namespace cmd = qavo::cmd;
namespace menu = qavo::menu;
namespace popup = qavo::popup;

using kit::MenuItem;

// A test that has to alter the menu copies it first, because this reference is const and the other
// tests read the same resources.
const kit::Resources& res() { return qavo::qavoResources(); }

// Visits every menu entry with its 1-based path.
void walk(const std::vector<MenuItem>& items, std::vector<int>& path,
          const std::function<void(const MenuItem&, const std::vector<int>&)>& visit) {
    // Visits depth first, an entry before its children. Separators take up a position too, so Add
    // New has path {1, 4}: it follows two items and a separator. The push and pop around the visit
    // leave the path as the caller passed it, and a visitor that wants to keep a path must copy
    // it.
    for (std::size_t i = 0; i < items.size(); ++i) {
        path.push_back(static_cast<int>(i) + 1);
        visit(items[i], path);
        if (items[i].kind == MenuItem::Kind::Popup) walk(items[i].children, path, visit);
        path.pop_back();
    }
}

// Popups are entered along with plain items, which the toolbar test relies on for the Save button,
// whose id is a popup's. The pointers lead into the menu held by the resources, not to copies.
// Should an id occur twice, the later entry in walking order would win;
// EveryIdOnceAndInitialGreyedStates checks that this does not happen.
std::map<int, const MenuItem*> menuById() {
    std::map<int, const MenuItem*> byId;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>&) {
        if (m.kind != MenuItem::Kind::Separator) byId[m.id] = &m;
    });
    return byId;
}

TEST(MainMenu, PopupsCarryTheIdsOfTheirPaths) {
    EXPECT_EQ(res().menu.id, menu::kMain);
    // The keys are 1-based positions from the bar downwards, so {5, 1, 4} is the 4th entry of the
    // 1st entry of Plot. Since whole maps are compared, a popup too many fails the test just as a
    // missing or moved one does.
    const std::map<std::vector<int>, std::pair<int, std::string>> expected = {
        {{1}, {popup::kFile, "&File"}},
        {{1, 4}, {popup::kAddNew, "&Add New"}},
        {{1, 5}, {popup::kImport, "&Import"}},
        {{1, 9}, {popup::kDelete, "&Delete"}},
        {{1, 11}, {popup::kSave, "&Save"}},
        {{1, 14}, {popup::kPrint, "&Print"}},
        {{2}, {popup::kEdit, "&Edit"}},
        {{3}, {popup::kView, "&View"}},
        {{4}, {popup::kRun, "&Run"}},
        {{5}, {popup::kPlot, "&Plot"}},
        {{5, 1}, {popup::kHardcopyOptions, "&Hardcopy Options"}},
        {{5, 1, 4}, {popup::kDrivers, "&Drivers"}},
        {{5, 1, 6}, {popup::kUnits, "&Units"}},
        {{6}, {popup::kHelp, "&Help"}},
    };
    std::map<std::vector<int>, std::pair<int, std::string>> popups;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>& p) {
        if (m.kind == MenuItem::Kind::Popup) popups[p] = {m.id, m.text};
    });
    EXPECT_EQ(popups, expected);

    // The table kept with the menu gives the same ids when applied again.
    kit::Menu copy = res().menu;
    // The lambda calls itself for nested popups, so it needs a named std::function; a lambda
    // declared with auto could not refer to itself here.
    std::function<void(std::vector<MenuItem>&)> clearIds = [&](std::vector<MenuItem>& items) {
        for (MenuItem& m : items)
            if (m.kind == MenuItem::Kind::Popup) {
                // With the popup ids set to 0 first, the ids found afterwards can come from
                // applyPopupTable alone and not from the copied menu.
                m.id = 0;
                clearIds(m.children);
            }
    };
    clearIds(copy.bar);
    ASSERT_TRUE(kit::applyPopupTable(copy, res().popupTable));
    std::map<std::vector<int>, std::pair<int, std::string>> again;
    // The path vector can be used again without clearing, because the first walk left it empty.
    walk(copy.bar, path, [&](const MenuItem& m, const std::vector<int>& p) {
        if (m.kind == MenuItem::Kind::Popup) again[p] = {m.id, m.text};
    });
    EXPECT_EQ(again, expected);
}

TEST(MainMenu, FileMenuInItsOrderWithSeparators) {
    const MenuItem& file = res().menu.bar.at(0);
    std::vector<std::string> entries;
    for (const MenuItem& m : file.children)
        entries.push_back(m.kind == MenuItem::Kind::Separator ? "-" : std::to_string(m.id) + " " + m.text);
    const std::vector<std::string> expected = {
        "40002 &New Network", "40003 &Open Network", "-", "40005 &Add New", "40026 &Import", "-",
        "40083 C&reate Rainfile", "-", "40043 &Delete", "-", "40004 &Save", "40020 &Close Network", "-",
        "40006 &Print", "40007 E&xit QAVO2000",
    };
    EXPECT_EQ(entries, expected);
    std::vector<std::string> bar;
    for (const MenuItem& m : res().menu.bar) bar.push_back(m.text);
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&View", "&Run", "&Plot", "&Help"}));
}

TEST(MainMenu, EveryIdOnceAndInitialGreyedStates) {
    // A multiset keeps repeated ids, which a set would swallow. If an id came twice, the loop
    // below would visit it twice and report it both times.
    std::multiset<int> ids;
    std::set<int> greyed;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>&) {
        if (m.kind == MenuItem::Kind::Separator) return;
        ids.insert(m.id);
        if (m.greyed) greyed.insert(m.id);
    });
    for (int id : ids) EXPECT_EQ(ids.count(id), 1u) << id;

    // Popups and plain items share this one set. For View and Run the popup itself is greyed and
    // no item below it is listed, while for Print the items are greyed and the popup is not.
    // Comparing whole sets also catches an entry that is greyed but should not be.
    const std::set<int> expectedGreyed = {
        popup::kAddNew,       popup::kImport,        popup::kDelete,     popup::kSave,
        cmd::kCloseNetwork,  // File popups and Close Network
        cmd::kPrintNetwork,   cmd::kPrintRunoff,     cmd::kPrintChannel, cmd::kPrintIrrigation,
        cmd::kPrintReservoir, cmd::kPrintStatistics,  // Print items
        cmd::kEditNetwork,    cmd::kEditRunoff,      cmd::kEditChannel,  cmd::kEditIrrigation,
        cmd::kEditReservoir,  cmd::kEditRoutes,      cmd::kEditStations,  // Edit items
        popup::kView,         popup::kRun,                                // View and Run popups
    };
    EXPECT_EQ(greyed, expectedGreyed);
}

TEST(MainMenu, CommandTableCoversTheMenuItems) {
    // Every menu item (not the popups) has its command, and every command
    // but the two toolbar page buttons has its menu item.
    std::set<int> items;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>&) {
        if (m.kind == MenuItem::Kind::Item) items.insert(m.id);
    });
    // Both sides are sets, so the order of the command table does not matter. An id present on one
    // side alone makes the comparison fail.
    std::set<int> commands;
    for (const qavo::Command& c : qavo::commandTable()) commands.insert(c.id);
    std::set<int> expected = items;
    expected.insert({cmd::kPreviousPage, cmd::kNextPage});
    EXPECT_EQ(commands, expected);
}

TEST(Toolbar, SixStripsInPageOrderWithTheirModuleButtons) {
    const auto& strips = res().toolbars;
    ASSERT_EQ(strips.size(), 6u);
    // One row for each page, in the order of toolbar::kStrips, with the columns add, import,
    // delete, edit and view. These five are the part of a strip that changes with the page; the
    // other buttons are the same on all six.
    const int module[6][5] = {
        {cmd::kAddChannel, cmd::kImportChannel, cmd::kDeleteChannel, cmd::kEditChannel, cmd::kViewChannel},
        {cmd::kAddRunoff, cmd::kImportRunoff, cmd::kDeleteRunoff, cmd::kEditRunoff, cmd::kViewRunoff},
        {cmd::kAddRoute, cmd::kImportRoute, cmd::kDeleteRoute, cmd::kEditRoutes, cmd::kViewRoutes},
        {cmd::kAddReservoir, cmd::kImportReservoir, cmd::kDeleteReservoir, cmd::kEditReservoir, cmd::kViewReservoir},
        {cmd::kAddIrrigation, cmd::kImportIrrigation, cmd::kDeleteIrrigation, cmd::kEditIrrigation,
         cmd::kViewIrrigation},
        {cmd::kAddStation, cmd::kImportStation, cmd::kDeleteStation, cmd::kEditStations, cmd::kViewStations},
    };
    const auto menu = menuById();
    for (std::size_t p = 0; p < 6; ++p) {
        const kit::ToolbarStrip& s = strips[p];
        EXPECT_EQ(s.id, qavo::toolbar::kStrips[p]);
        // A 0 stands for a gap between buttons and not for a command. The 16 entries hold two
        // gaps, which leaves 14 real buttons, the number of pictures checked further down.
        const std::vector<int> layout = {cmd::kExit,          cmd::kNewNetwork,
                                         cmd::kOpenNetwork,   popup::kSave,
                                         cmd::kCloseNetwork,  0,
                                         cmd::kNextPage,      module[p][0],
                                         module[p][1],        module[p][2],
                                         module[p][3],        module[p][4],
                                         cmd::kPreviousPage,  0,
                                         cmd::kRunSimulation, cmd::kAbout};
        EXPECT_EQ(s.buttons, layout) << s.id;

        // The layout words: width 16, height 16, the ids, two 0 words.
        const auto words = kit::encodeToolbarLayout(s.buttons);
        // The encoding is counted in bytes, two to a word: 2 size words, 16 entries and 2 closing
        // words make 20 words, so 40 bytes.
        ASSERT_EQ(words.size(), 2u * (2 + layout.size() + 2));
        // The low byte comes first in each word, so the second byte is shifted up by 8 before the
        // two are joined.
        EXPECT_EQ(words[0] | (words[1] << 8), 16);
        EXPECT_EQ(words[2] | (words[3] << 8), 16);
        EXPECT_EQ(kit::decodeToolbarLayout(words), s.buttons);

        // 14 pictures of 16 x 16, none of them empty.
        ASSERT_EQ(s.bitmap.width, 224);
        ASSERT_EQ(s.bitmap.height, 16);
        ASSERT_EQ(s.bitmap.argb.size(), 224u * 16u);
        // The pictures lie side by side, 14 x 16 = 224 pixels across, so pixel x, y of picture b
        // is at y * 224 + b * 16 + x. The first pixel in the second row of the third picture (b =
        // 2) is at 224 + 32 = 256. The top byte of a pixel is its alpha, and a pixel counts as
        // drawn when that is not 0.
        for (int b = 0; b < 14; ++b) {
            int drawn = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if ((s.bitmap.argb[static_cast<std::size_t>(y * 224 + b * 16 + x)] >> 24) != 0) ++drawn;
            EXPECT_GT(drawn, 10) << "strip " << s.id << " button " << b + 1;
        }

        // Buttons follow menu items of the same id, but for the page buttons
        // and the two buttons without a command.
        for (int id : s.buttons) {
            // The two import buttons left out here stand on the strips but have no menu item, and
            // the tooltip test expects no text for them either.
            if (id == 0 || id == cmd::kPreviousPage || id == cmd::kNextPage || id == cmd::kImportRoute ||
                id == cmd::kImportStation)
                continue;
            EXPECT_TRUE(menu.count(id)) << id;
        }
    }
    // The module pictures differ from page to page.
    EXPECT_NE(strips[0].bitmap.argb, strips[1].bitmap.argb);
}

TEST(Toolbar, Tooltips) {
    const auto& s = res().strings;
    EXPECT_EQ(s.at(popup::kSave), "Save Network");
    EXPECT_EQ(s.at(cmd::kExit), "Exit QAVO 2000");
    EXPECT_EQ(s.at(cmd::kAbout), "Program Information");
    EXPECT_EQ(s.at(cmd::kViewChannel), "View Channels in Network");
    EXPECT_EQ(s.at(cmd::kPreviousPage), "More Modules");
    EXPECT_EQ(s.at(cmd::kNextPage), "More Modules");
    EXPECT_FALSE(s.count(cmd::kImportRoute));
    EXPECT_FALSE(s.count(cmd::kImportStation));
    // Every button with a tooltip entry but these two; none longer than 80.
    for (const kit::ToolbarStrip& strip : res().toolbars) {
        // Buttons shared by the strips are looked up once per strip, so a missing tooltip on one
        // of them is reported several times.
        for (int id : strip.buttons) {
            if (id != 0 && id != cmd::kImportRoute && id != cmd::kImportStation) {
                EXPECT_TRUE(s.count(id)) << id;
            }
        }
    }
    // This runs over the whole string table, so a text added for another purpose must also keep to
    // 80 characters.
    for (const auto& [id, text] : s) EXPECT_LE(text.size(), 80u) << id;
}

TEST(Icons, ProgramAboutAndEditorIcons) {
    const auto& icons = res().icons;
    for (int id : {qavo::icon::kProgram, qavo::icon::kAboutPicture, qavo::icon::kUp, qavo::icon::kDown}) {
        ASSERT_TRUE(icons.count(id)) << id;
        const kit::Image& i = icons.at(id);
        EXPECT_GT(i.width, 0);
        // The image holds one value per pixel, so its length must be width times height.
        EXPECT_EQ(i.argb.size(), static_cast<std::size_t>(i.width * i.height)) << id;
    }
    // The map is ordered by id, so its first key is the lowest. An icon added with a smaller id
    // would take that place and fail here.
    EXPECT_EQ(icons.begin()->first, qavo::icon::kProgram);  // the lowest id
    EXPECT_NE(icons.at(qavo::icon::kUp).argb, icons.at(qavo::icon::kDown).argb);
}

std::string text(const kit::DialogModel& d, int id) {
    const kit::ControlModel* c = d.find(id);
    return c == nullptr ? "<none>" : c->text;
}

TEST(AboutDialogs, AboutAndCreditsLoadWithTheirTexts) {
    const kit::DialogResource* about = res().dialog(dlg::kAbout);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "About QAVO 2000");
    EXPECT_EQ(about->width, 204);
    EXPECT_EQ(about->height, 172);
    auto model = kit::DialogModel::load(res(), dlg::kAbout);
    // The model is dereferenced in the lines below, so a failed load has to end the test here.
    ASSERT_TRUE(model);
    EXPECT_EQ(text(*model, dlg::about::kBasedOn), "QAVO 2000 is based on the DOS program QAVO 90");
    EXPECT_EQ(text(*model, dlg::about::kRedesigned), "was extensively redesigned and rewritten for Windows");
    for (int id : {dlg::about::kTeam, dlg::about::kSimulates, dlg::about::kResources, dlg::about::kModules,
                   dlg::about::kCalibrate, dlg::about::kPressPicture})
        EXPECT_FALSE(text(*model, id).empty()) << id;
    EXPECT_EQ(model->find(dlg::about::kOk)->kind(), kit::ControlKind::DefaultButton);
    EXPECT_EQ(model->find(dlg::about::kVersion)->kind(), kit::ControlKind::CentredLabel);
    EXPECT_EQ(model->find(dlg::about::kPressPicture)->kind(), kit::ControlKind::CentredLabel);
    EXPECT_EQ(model->find(dlg::about::kPicture)->kind(), kit::ControlKind::PictureButton);
    // The picture is named by the text "1189", not by a number, so it is compared as a string.
    EXPECT_EQ(model->find(dlg::about::kPicture)->resource.text, "1189");

    const kit::DialogResource* credits = res().dialog(dlg::kCredits);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->width, 214);
    EXPECT_EQ(credits->height, 100);
    EXPECT_FALSE(credits->caption.empty());
    auto creditsModel = kit::DialogModel::load(res(), dlg::kCredits);
    ASSERT_TRUE(creditsModel);
    for (int id : {dlg::credits::kLeader, dlg::credits::kHydrologist, dlg::credits::kEngineer,
                   dlg::credits::kProgrammer, dlg::credits::kInterface, dlg::credits::kAnalyst, dlg::credits::kTester})
        EXPECT_FALSE(text(*creditsModel, id).empty()) << id;
}

TEST(AboutDialogs, ExtraDataHasTheEightHeadersInOrder) {
    for (int id : {dlg::kAbout, dlg::kCredits}) {
        const std::string& extra = res().dialog(id)->extra;
        // Each search begins one character after the start of the previous header, so a header
        // that stands too early is not found and the test fails. The line end belongs to the
        // search text, so the header must also be the last thing on its line.
        std::size_t at = 0;
        for (const char* header :
             {"[Checks]", "[Menus]", "[Tabs]", "[Ranges]", "[Trackbars]", "[Grids]", "[Colours]", "[Lengths]"}) {
            const std::size_t found = extra.find(std::string(header) + "\r\n", at);
            ASSERT_NE(found, std::string::npos) << id << " " << header;
            at = found + 1;
        }
        std::string error;
        // Finding the headers does not show that their contents can be read, so the whole text
        // goes through the parser too, and its message is printed on failure.
        EXPECT_TRUE(kit::parseExtraData(extra, &error)) << id << ": " << error;
    }
}

}  // namespace
