// The main window's resources: menu 30001, popup ids, toolbar strips,
// tooltips, icons and the About and credits dialogs.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "kit/dialog_model.h"
#include "kit/resources.h"
#include "resources/resources.h"
#include "shell/commands.h"

namespace {

using kit::MenuItem;

const kit::Resources& res() { return qavo::qavoResources(); }

// Visits every menu entry with its 1-based path.
void walk(const std::vector<MenuItem>& items, std::vector<int>& path,
          const std::function<void(const MenuItem&, const std::vector<int>&)>& visit) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        path.push_back(static_cast<int>(i) + 1);
        visit(items[i], path);
        if (items[i].kind == MenuItem::Kind::Popup) walk(items[i].children, path, visit);
        path.pop_back();
    }
}

std::map<int, const MenuItem*> menuById() {
    std::map<int, const MenuItem*> byId;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>&) {
        if (m.kind != MenuItem::Kind::Separator) byId[m.id] = &m;
    });
    return byId;
}

TEST(MainMenu, PopupsCarryTheIdsOfTheirPaths) {
    EXPECT_EQ(res().menu.id, 30001);
    const std::map<std::vector<int>, std::pair<int, std::string>> expected = {
        {{1}, {40001, "&File"}},
        {{1, 4}, {40005, "&Add New"}},
        {{1, 5}, {40026, "&Import"}},
        {{1, 9}, {40043, "&Delete"}},
        {{1, 11}, {40004, "&Save"}},
        {{1, 14}, {40006, "&Print"}},
        {{2}, {40010, "&Edit"}},
        {{3}, {40024, "&View"}},
        {{4}, {40011, "&Run"}},
        {{5}, {40012, "&Plot"}},
        {{5, 1}, {40066, "&Hardcopy Options"}},
        {{5, 1, 4}, {40082, "&Drivers"}},
        {{5, 1, 6}, {40077, "&Units"}},
        {{6}, {40008, "&Help"}},
    };
    std::map<std::vector<int>, std::pair<int, std::string>> popups;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>& p) {
        if (m.kind == MenuItem::Kind::Popup) popups[p] = {m.id, m.text};
    });
    EXPECT_EQ(popups, expected);

    // The table kept with the menu gives the same ids when applied again.
    kit::Menu copy = res().menu;
    std::function<void(std::vector<MenuItem>&)> clearIds = [&](std::vector<MenuItem>& items) {
        for (MenuItem& m : items)
            if (m.kind == MenuItem::Kind::Popup) {
                m.id = 0;
                clearIds(m.children);
            }
    };
    clearIds(copy.bar);
    ASSERT_TRUE(kit::applyPopupTable(copy, res().popupTable));
    std::map<std::vector<int>, std::pair<int, std::string>> again;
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
    std::multiset<int> ids;
    std::set<int> greyed;
    std::vector<int> path;
    walk(res().menu.bar, path, [&](const MenuItem& m, const std::vector<int>&) {
        if (m.kind == MenuItem::Kind::Separator) return;
        ids.insert(m.id);
        if (m.greyed) greyed.insert(m.id);
    });
    for (int id : ids) EXPECT_EQ(ids.count(id), 1u) << id;

    const std::set<int> expectedGreyed = {
        40005, 40026, 40043, 40004, 40020,                       // File popups and Close Network
        40086, 40087, 40088, 40089, 40090, 40025,                // Print items
        40016, 40017, 40018, 40021, 40022, 40023, 40057,          // Edit items
        40024, 40011,                                            // View and Run popups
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
    std::set<int> commands;
    for (const qavo::Command& c : qavo::commandTable()) commands.insert(c.id);
    std::set<int> expected = items;
    expected.insert({40059, 40060});
    EXPECT_EQ(commands, expected);
}

TEST(Toolbar, SixStripsInPageOrderWithTheirModuleButtons) {
    const auto& strips = res().toolbars;
    ASSERT_EQ(strips.size(), 6u);
    const int module[6][5] = {
        {40014, 40019, 40045, 40018, 40028}, {40013, 40015, 40044, 40017, 40027},
        {40036, 40116, 40050, 40023, 40031}, {40033, 40035, 40049, 40022, 40030},
        {40032, 40034, 40048, 40021, 40029}, {40055, 40119, 40056, 40057, 40054},
    };
    const auto menu = menuById();
    for (std::size_t p = 0; p < 6; ++p) {
        const kit::ToolbarStrip& s = strips[p];
        EXPECT_EQ(s.id, qavo::resource_id::kToolbarStrips[p]);
        const std::vector<int> layout = {40007, 40002, 40003, 40004, 40020, 0, 40060, module[p][0], module[p][1],
                                         module[p][2], module[p][3], module[p][4], 40059, 0, 40053, 40009};
        EXPECT_EQ(s.buttons, layout) << s.id;

        // The layout words: width 16, height 16, the ids, two 0 words.
        const auto words = kit::encodeToolbarLayout(s.buttons);
        ASSERT_EQ(words.size(), 2u * (2 + layout.size() + 2));
        EXPECT_EQ(words[0] | (words[1] << 8), 16);
        EXPECT_EQ(words[2] | (words[3] << 8), 16);
        EXPECT_EQ(kit::decodeToolbarLayout(words), s.buttons);

        // 14 pictures of 16 x 16, none of them empty.
        ASSERT_EQ(s.bitmap.width, 224);
        ASSERT_EQ(s.bitmap.height, 16);
        ASSERT_EQ(s.bitmap.argb.size(), 224u * 16u);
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
            if (id == 0 || id == 40059 || id == 40060 || id == 40116 || id == 40119) continue;
            EXPECT_TRUE(menu.count(id)) << id;
        }
    }
    // The module pictures differ from page to page.
    EXPECT_NE(strips[0].bitmap.argb, strips[1].bitmap.argb);
}

TEST(Toolbar, Tooltips) {
    const auto& s = res().strings;
    EXPECT_EQ(s.at(40004), "Save Network");
    EXPECT_EQ(s.at(40007), "Exit QAVO 2000");
    EXPECT_EQ(s.at(40009), "Program Information");
    EXPECT_EQ(s.at(40028), "View Channels in Network");
    EXPECT_EQ(s.at(40059), "More Modules");
    EXPECT_EQ(s.at(40060), "More Modules");
    EXPECT_FALSE(s.count(40116));
    EXPECT_FALSE(s.count(40119));
    // Every button with a tooltip entry but these two; none longer than 80.
    for (const kit::ToolbarStrip& strip : res().toolbars) {
        for (int id : strip.buttons) {
            if (id != 0 && id != 40116 && id != 40119) {
                EXPECT_TRUE(s.count(id)) << id;
            }
        }
    }
    for (const auto& [id, text] : s) EXPECT_LE(text.size(), 80u) << id;
}

TEST(Icons, ProgramAboutAndEditorIcons) {
    const auto& icons = res().icons;
    for (int id : {qavo::resource_id::kProgramIcon, 1189, 1057, 1058}) {
        ASSERT_TRUE(icons.count(id)) << id;
        const kit::Image& i = icons.at(id);
        EXPECT_GT(i.width, 0);
        EXPECT_EQ(i.argb.size(), static_cast<std::size_t>(i.width * i.height)) << id;
    }
    EXPECT_EQ(icons.begin()->first, qavo::resource_id::kProgramIcon);  // the lowest id
    EXPECT_NE(icons.at(1057).argb, icons.at(1058).argb);
}

std::string text(const kit::DialogModel& d, int id) {
    const kit::ControlModel* c = d.find(id);
    return c == nullptr ? "<none>" : c->text;
}

TEST(AboutDialogs, AboutAndCreditsLoadWithTheirTexts) {
    const kit::DialogResource* about = res().dialog(102);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "About QAVO 2000");
    EXPECT_EQ(about->width, 204);
    EXPECT_EQ(about->height, 172);
    auto model = kit::DialogModel::load(res(), 102);
    ASSERT_TRUE(model);
    EXPECT_EQ(text(*model, 1048), "QAVO 2000 is based on the DOS program QAVO 90");
    EXPECT_EQ(text(*model, 1055), "was extensively redesigned and rewritten for Windows");
    for (int id : {1068, 1054, 1005, 1006, 1007, 1008}) EXPECT_FALSE(text(*model, id).empty()) << id;
    EXPECT_EQ(model->find(1)->kind(), kit::ControlKind::DefaultButton);
    EXPECT_EQ(model->find(1001)->kind(), kit::ControlKind::CentredLabel);
    EXPECT_EQ(model->find(1008)->kind(), kit::ControlKind::CentredLabel);
    EXPECT_EQ(model->find(1189)->kind(), kit::ControlKind::PictureButton);
    EXPECT_EQ(model->find(1189)->resource.text, "1189");

    const kit::DialogResource* credits = res().dialog(166);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->width, 214);
    EXPECT_EQ(credits->height, 100);
    EXPECT_FALSE(credits->caption.empty());
    auto creditsModel = kit::DialogModel::load(res(), 166);
    ASSERT_TRUE(creditsModel);
    for (int id : {1003, 1006, 1007, 1008, 1048, 1054, 1068}) EXPECT_FALSE(text(*creditsModel, id).empty()) << id;
}

TEST(AboutDialogs, ExtraDataHasTheEightHeadersInOrder) {
    for (int id : {102, 166}) {
        const std::string& extra = res().dialog(id)->extra;
        std::size_t at = 0;
        for (const char* header :
             {"[Checks]", "[Menus]", "[Tabs]", "[Ranges]", "[Trackbars]", "[Grids]", "[Colours]", "[Lengths]"}) {
            const std::size_t found = extra.find(std::string(header) + "\r\n", at);
            ASSERT_NE(found, std::string::npos) << id << " " << header;
            at = found + 1;
        }
        std::string error;
        EXPECT_TRUE(kit::parseExtraData(extra, &error)) << id << ": " << error;
    }
}

}  // namespace
