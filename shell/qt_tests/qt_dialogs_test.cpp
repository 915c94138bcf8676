// Every dialog of QAVO2000 on the Qt backend at its default size: a picture
// of each (and of each of its tab pages) in dialogs/every/ of the build folder, and
// no control outside its dialog, over another or with its text cut, with
// every text field holding the longest text it takes (a file or folder name
// of 100 characters where the field has no limit of its own).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kit/dialog_model.h"
#include "kit/qt.h"
#include "resources/resources.h"

namespace {

// A path of exactly `length` characters.
std::string pathOfLength(int length) {
    std::string path = "/home/hydrologist/catchments/baron fork/data/";
    while (static_cast<int>(path.size()) < length) path += "BARRU12345.DAT"[path.size() % 14];
    return path.substr(0, static_cast<std::size_t>(length));
}

TEST(QtDialogs, EveryDialogIsLegibleAtItsDefaultSize) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    const kit::Resources& res = qavo::qavoResources();
    qt->setResources(&res);
    qt->openMainWindow(res.title);

    // A folder of its own: the other dialog tests, running beside this one,
    // write their pictures into dialogs/ while this one clears what it left.
    const std::filesystem::path folder = std::filesystem::path(QAVO_BUILD_DIR) / "dialogs" / "every";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    // Tab pages and grid row templates are seen inside the dialogs that hold them.
    std::set<int> inner;
    for (const auto& [id, resource] : res.dialogs) {
        auto model = kit::DialogModel::load(res, id);
        if (!model) continue;
        for (const kit::ControlModel& c : model->controls()) {
            if (c.tab)
                for (const auto& page : c.tab->pages) inner.insert(page.dialog);
        }
    }

    int looked = 0;
    int templates = 0;
    for (const auto& [id, resource] : res.dialogs) {
        if (inner.count(id) != 0) continue;
        auto model = kit::DialogModel::load(res, id);
        std::unique_ptr<kit::Dialog> d = qt->loadDialog(id);
        if (!model || !d) {
            // A grid row template is no dialog of its own.
            EXPECT_EQ(qt->takeError(), kit::kErrBadExtraData) << "dialog " << id << " does not load";
            ++templates;
            continue;
        }
        for (const kit::ControlModel& c : model->controls()) {
            // Each text field holds the longest text it takes; the program
            // keeps names of files and folders in at most 100 characters.
            if (c.kind() == kit::ControlKind::TextField) {
                d->setText(c.ctl(), pathOfLength(c.maxLength > 0 ? std::min(c.maxLength, 100) : 100));
            }
        }
        d->show(kit::DialogMode::Modeless);
        const std::vector<std::string> defects =
            kit::dialogLayoutDefects(*d, (folder / ("dialog" + std::to_string(id))).string());
        std::string all;
        for (const std::string& line : defects) all += "\n  " + line;
        EXPECT_TRUE(defects.empty()) << "dialog " << id << " \"" << resource.caption << "\":" << all;
        d->hide();
        ++looked;
    }
    EXPECT_EQ(looked + static_cast<int>(inner.size()), static_cast<int>(res.dialogs.size()) - templates);
    qt->closeMainWindow();
}

}  // namespace
