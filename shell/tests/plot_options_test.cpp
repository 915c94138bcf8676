// The Plot > Hardcopy Options items on the headless kit: the options file
// saved and loaded through the file dialogs, the devices and driver options
// dialogs, and the one check mark of the Drivers and Units submenus.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "shell/application.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = qavo::cmd;
using kit::Step;

// Holds one scripted session. The kit is declared before the application because the application
// is built on it, and the script is complete from the start, so it must contain every answer in
// the order the program asks.
struct Program {
    explicit Program(std::vector<Step> script) : kit(std::move(script)), app(kit) {}

    // The scripts given to run() end with the Exit command, which brings mainLoop back. The last
    // check catches steps that no dialog asked for.
    void run() {
        ASSERT_TRUE(app.startUp({}));
        app.mainLoop();
        EXPECT_TRUE(kit.scriptDone());
    }
    // Compares whole transcript lines, so the expected text must include the outcome after "->".
    bool has(const std::string& line) const {
        const auto& t = kit.transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    // The Drivers items that carry a check mark.
    std::vector<int> checkedDrivers() const {
        std::vector<int> out;
        // The menu ids of the twelve drivers follow kDriverBase, so driver 8 is the item
        // kDriverBase + 8.
        for (int d = 1; d <= 12; ++d)
            if (kit.menuChecked(cmd::kDriverBase + d)) out.push_back(d);
        return out;
    }

    kit::HeadlessKit kit;
    qavo::Application app;
};

// Gives the running test an empty folder named after it. The old one is removed first, so that a
// file left by an earlier run cannot make a check pass.
fs::path folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::current_path() / "plot-options" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps the line ends as written. A file that cannot be opened gives an empty string,
// so a comparison fails without an exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Stops before the outcome, so a test can add " -> cancel" or the chosen name.
constexpr const char* kSaveDialog =
    "save-file filter=\"Hardcopy Options File |*.opt|All files |*.*|\" name=\"qavo2000.opt\" "
    "title=\"Save Hardcopy Options File\"";

TEST(PlotOptions, InchesChosenMakeTheDriverOptionsWorkInInches) {
    Program p({Step::command(cmd::kUnitInches), Step::command(cmd::kDriverOptions), Step::modal(kit::kOptionsDialog, 2),
               Step::command(cmd::kExit)});
    p.run();
    EXPECT_EQ(p.kit.dialogState(kit::kOptionsDialog)->getText(kit::kOptionsUnit), "Sizes are in inches.");
    // The unit items lie at kUnitPoints + 0 to + 4 and inches is + 1, so just that one may be
    // checked.
    for (int u = 0; u <= 4; ++u) EXPECT_EQ(p.kit.menuChecked(cmd::kUnitPoints + u), u == 1) << u;
    // The options of the current driver, the printer.
    EXPECT_EQ(p.kit.dialogState(kit::kOptionsDialog)->caption(), "Printer Options");
}

TEST(PlotOptions, ACancelledSaveKeepsTheNameAndASavedNameIsKept) {
    const fs::path dir = folder();
    const std::string chosen = (dir / "mine.opt").string();
    Program p({Step::command(cmd::kSavePlotOptions), Step::cancelFile(), Step::command(cmd::kSavePlotOptions), Step::file(chosen),
               Step::command(cmd::kSavePlotOptions), Step::cancelFile(), Step::command(cmd::kExit)});
    p.run();
    EXPECT_TRUE(p.has(std::string(kSaveDialog) + " -> cancel"));
    // The second dialog starts from the kept name, the third from the saved one.
    EXPECT_TRUE(p.has(std::string(kSaveDialog) + " -> \"" + chosen + "\""));
    EXPECT_TRUE(p.has("save-file filter=\"Hardcopy Options File |*.opt|All files |*.*|\" name=\"" + chosen +
                      "\" title=\"Save Hardcopy Options File\" -> cancel"));
    EXPECT_EQ(p.app.optionsFile().trimmed(), chosen);
    // The first line, "hardcopy-options 1" with its line end, is 19 characters long.
    EXPECT_EQ(readFile(chosen).substr(0, 19), "hardcopy-options 1\n");
    // Storing a shorter name must not shrink the fixed text of 200 characters, which is why the
    // check above trims it.
    EXPECT_EQ(p.app.optionsFile().width(), 200U);
}

TEST(PlotOptions, ADriverChangedByLoadOrDevicesCarriesTheOnlyCheckMark) {
    const fs::path dir = folder();
    const std::string file = (dir / "dxf.opt").string();
    std::ofstream(file) << "hardcopy-options 1\ndriver 8\n";
    Program p({Step::command(cmd::kDriverHpgl), Step::command(cmd::kLoadPlotOptions), Step::file(file), Step::command(cmd::kDevices),
               Step::select(kit::kDevicesDialog, kit::kDevicesList, 9), Step::modal(kit::kDevicesDialog, 1),
               Step::command(cmd::kExit)});
    // run() is not used, because the marks have to be read between the commands.
    ASSERT_TRUE(p.app.startUp({}));
    // After each command exactly one driver is checked: the kit's.
    std::vector<std::vector<int>> marks;
    int quit = 0;
    for (int id : {cmd::kDriverHpgl, cmd::kLoadPlotOptions, cmd::kDevices}) {
        // Takes the next command event off the script; its value is dropped because the loop
        // already names the same command. The file, select and modal steps in between are used up
        // inside MN_DoCommand, so the loop must list the commands in script order.
        p.kit.waitEvent();
        p.app.MN_DoCommand(id, quit);
        marks.push_back(p.checkedDrivers());
    }
    // The 1 comes from the menu item, the 8 from the loaded file and the 9 from the devices list.
    EXPECT_EQ(marks, (std::vector<std::vector<int>>{{1}, {8}, {9}}));
    EXPECT_EQ(p.app.hardcopyDriver(), 9);
    EXPECT_EQ(p.kit.hardcopy().driver(), 9);
    // Only Exit is left in the script by now.
    p.app.mainLoop();
    EXPECT_TRUE(p.kit.scriptDone());
}

TEST(PlotOptions, ADamagedOptionsFileIsTheKitsToReportAndChangesNothing) {
    const fs::path dir = folder();
    const std::string file = (dir / "bad.opt").string();
    std::ofstream(file) << "hardcopy-options 1\ndriver 99\n";
    Program p({Step::command(cmd::kDriverTek), Step::command(cmd::kLoadPlotOptions), Step::file(file), Step::ok(), Step::command(cmd::kExit)});
    p.run();
    EXPECT_TRUE(p.has("box \"Hardcopy Options\" icon=stop buttons=ok default=1 text=\"The hardcopy options could "
                      "not be read from\\r" +
                      file + ":\\rline 2: the driver must be a number from 1 to 12\" -> 1"));
    // Driver 5 was chosen from the menu before the load and must survive it.
    EXPECT_EQ(p.checkedDrivers(), std::vector<int>{5});
    // The name chosen stays for the next time, as after a successful load.
    EXPECT_EQ(p.app.optionsFile().trimmed(), file);
}

}  // namespace
