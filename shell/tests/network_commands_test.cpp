// The commands that open, create, close and save a network, through the
// headless kit: what each shows, the status bar and the menu states after
// each command, and the network named on the command line at start-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/transcript.h"
#include "network/lifecycle.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/resources.h"
#include "shell/application.h"
#include "testing/services_fixture.h"

namespace {

namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace popup = qavo::popup;

namespace fs = std::filesystem;
using kit::Step;
using kit::transcript::okBox;
using kit::transcript::question;
using qavo::test::readPath;

// Menu items whose state follows whether a network is open (a sample of each
// kind of rule): enabled with a network, greyed without, and the reverse.
const std::vector<int> kWithNetwork = {cmd::kCloseNetwork, popup::kSave,        popup::kAddNew,     popup::kImport,
                                       popup::kRun,        popup::kDelete,      cmd::kAddRunoff,    cmd::kEditRunoff,
                                       cmd::kViewRunoff,   cmd::kRunSimulation, cmd::kDeleteRunoff, cmd::kPrintNetwork};
// Save Network is in neither list, so expectMenus says nothing about its state.
const std::vector<int> kWithoutNetwork = {cmd::kNewNetwork, cmd::kOpenNetwork};

// Runs a whole Application on the scripted kit with its own temporary folder. A test pushes the
// answers first, then runs a command that consumes them, then reads the transcript, the status bar
// and the menu states. An answer pushed too late is not there when the dialog asks for it.
class NetworkCommandsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so dir is already set. Both folders must exist
    // before writeData or a save puts a file in them.
    NetworkCommandsTest() {
        fs::create_directory(dir / "data");
        fs::create_directory(dir / "results");
    }
    // A destructor body runs before the members are destroyed, so the units are closed while the
    // application and the temporary folder still exist.
    ~NetworkCommandsTest() override { app.services().units.closeAll(); }

    // The closing slash matters: callers append a bare file name, as in data() + "N1.NET", and the
    // same text is typed into the header dialog and expected again in the saved file.
    std::string data() const { return (dir / "data").string() + "/"; }
    std::string results() const { return (dir / "results").string() + "/"; }

    // A network file of the fixtures with its folders filled in.
    std::string withFolders(const fs::path& fixture) const {
        // The filling is done on a string in memory, so the fixture on disk keeps its unfilled
        // folders and can serve other tests.
        return qavo::test::fillFolders(readPath(fixture), data(), results());
    }
    // Writes a file of the data folder and answers its full name.
    std::string writeData(const std::string& name, const std::string& content) const {
        return folder_.write("data/" + name, content);
    }
    // The empty network E1 of the fixtures, with its folders filled in.
    std::string installE1(const std::string& as = "E1.NET") const {
        // Only the file name follows the argument; the content stays that of E1. A copy installed
        // as E1.TXT therefore still shows "Network: E1" once it is read.
        return writeData(as, withFolders(fs::path(QAVO_TEST_DATA) / "network" / "netfile" / "E1.NET"));
    }

    // Clears the transcript so that later checks see only what the commands under test produced. A
    // failed ASSERT here leaves this helper but not the calling test, which goes on. Tests that
    // check the start-up itself call startUp directly.
    void start(const std::vector<std::string>& arguments = {}) {
        ASSERT_TRUE(app.startUp(arguments));
        kit.clearTranscript();
    }
    // Hands the id straight to the command table, without taking an event from the script and
    // without regard to the menu state. That lets a test run New or Open while expectMenus finds
    // them greyed. The pushed steps are then only the answers to boxes and dialogs.
    void command(int id) {
        int quit = 0;
        app.commands().dispatch(id, quit);
    }
    // The id printed with a failure tells which item of the lists is wrong, since the loop line
    // alone would not.
    void expectMenus(bool networkOpen) {
        for (int id : kWithNetwork) EXPECT_EQ(kit.menuEnabled(id), networkOpen) << id;
        for (int id : kWithoutNetwork) EXPECT_EQ(kit.menuEnabled(id), !networkOpen) << id;
    }
    // Picks the transcript lines that start with one of the prefixes, in transcript order and not
    // in the order of the prefixes. Tests also pass prefixes they expect not to find, so that an
    // unwanted box or dialog makes the comparison fail.
    std::vector<std::string> lines(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& line : kit.transcript()) {
            for (const char* p : prefixes) {
                // With position 0, rfind can match only at the start of the line, so "box" inside
                // a longer text does not count.
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    // Without this a line that fits two prefixes would be listed twice.
                    break;
                }
            }
        }
        return out;
    }
    // A new network N1 made through File > New Network.
    void newNetwork() {
        // The first step is the menu command, fetched below by waitEvent; the other four answer
        // the header dialog that the command opens, with the fields typed before OK is pushed. No
        // network may be open, because New is then refused with a box that this script does not
        // answer.
        kit.push({Step::command(cmd::kNewNetwork), Step::type(dlg::kNetworkHeader, dlg::network_header::kName, "N1"),
                  Step::type(dlg::kNetworkHeader, dlg::network_header::kDataFolder, data()),
                  Step::type(dlg::kNetworkHeader, dlg::network_header::kResultFolder, results()),
                  Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
        int quit = 0;
        const kit::Event e = kit.waitEvent();
        // The event carries the command id in value1. This goes through the main window's command
        // routine, where command() calls the command table directly.
        app.MN_DoCommand(e.value1, quit);
    }

    // The order of these four members matters: dir is taken from folder_, and app is built on kit.
    // Destruction runs the other way, so the application goes before its kit and the folder goes
    // last.
    qavo::test::TempFolder folder_;
    const fs::path dir = folder_.path();
    kit::HeadlessKit kit;
    qavo::Application app{kit};
};

TEST_F(NetworkCommandsTest, TheNetworkOnTheCommandLineIsOpenedAtStartUp) {
    const std::string name = installE1();
    // Pushed before startUp because the header dialog comes up while the start-up reads the file.
    kit.push(Step::push(dlg::kNetworkHeader, dlg::network_header::kOk));
    ASSERT_TRUE(app.startUp({name}));
    EXPECT_EQ(kit.statusText(1), "Network: E1");
    EXPECT_EQ(app.services().sg.SG_GetNetName().trimmed(), "E1");
    expectMenus(true);
    EXPECT_TRUE(kit.scriptDone());

    // Unchanged, it closes at the end without a question.
    int quit = 0;
    // The script is already used up here, so there would be no answer for a question.
    app.MN_CloseRequest(quit);
    EXPECT_EQ(quit, 1);
    EXPECT_TRUE(app.services().sg.SG_GetNetName().blank());
}

// The file holds the same readable network as E1.NET, so only its extension can be the reason it
// is passed over. No step is pushed, as no dialog is expected.
TEST_F(NetworkCommandsTest, ACommandLineArgumentWithoutNetIsIgnored) {
    const std::string name = installE1("E1.TXT");
    ASSERT_TRUE(app.startUp({name}));
    EXPECT_EQ(kit.statusText(1), "Network: None");
    EXPECT_TRUE(app.services().sg.SG_GetNetName().blank());
    expectMenus(false);
}

TEST_F(NetworkCommandsTest, NewThenSaveThenClose) {
    start();
    newNetwork();
    EXPECT_EQ(kit.statusText(1), "Network: N1");
    expectMenus(true);
    kit.clearTranscript();

    // New again: refused while N1 is open.
    kit.push(Step::ok());
    // The single OK answers the refusal box; the header dialog of New is not reached.
    command(cmd::kNewNetwork);
    EXPECT_EQ(lines({"box"}), (std::vector<std::string>{okBox("New Project", "You should close the network N1 first.")}));
    kit.clearTranscript();

    // Save the network.
    kit.push(Step::command(cmd::kSaveNetwork));
    int quit = 0;
    app.MN_DoCommand(kit.waitEvent().value1, quit);
    // Asking for "box" as well as "status" proves that a first save to a free name puts no
    // question between the two status texts.
    EXPECT_EQ(lines({"status", "box"}),
              (std::vector<std::string>{"status 2 \"Saving the Network\"", "status 2 \"Ready\""}));
    // The folders are written as fixed texts of width 87, so the expected lines are built with
    // FixedText and not from the bare paths.
    EXPECT_EQ(readPath(data() + "N1.NET"), "N1   1\n" + std::string(qavo::FixedText(87, data()).view()) + "\n" +
                                               std::string(qavo::FixedText(87, results()).view()) +
                                               "\nN\nN\n   0\n   0\n1920 1990\n   0\n    0\n");
    // This cleared mark is what lets the close further down run without a question.
    EXPECT_EQ(app.network().life.SY_IsChanged(), 0);
    EXPECT_EQ(app.services().sg.flags().overwriteAll, 0);
    expectMenus(true);
    kit.clearTranscript();

    // Close: saved, so no question.
    kit.push(Step::command(cmd::kCloseNetwork));
    app.MN_DoCommand(kit.waitEvent().value1, quit);
    EXPECT_EQ(lines({"box"}), std::vector<std::string>{});
    EXPECT_EQ(kit.statusText(1), "Network: None");
    expectMenus(false);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(NetworkCommandsTest, CloseAsksAboutANetworkNeverSavedAndKeepsItOnNo) {
    start();
    newNetwork();
    // Set by hand as a marker: a refused close must leave it at 1, and a completed close must
    // bring it back to 0.
    app.services().sg.flags().results = 1;
    kit.clearTranscript();
    const std::string closeQuestion =
        "The Network that you were working on was changed,\rbut it has not yet been saved.\rIf you continue, you "
        "will LOSE all the changes.\rIs that what you want to do?";

    kit.push(Step::no());
    command(cmd::kCloseNetwork);
    EXPECT_EQ(lines({"box"}), (std::vector<std::string>{question("Close the Network?", closeQuestion, 2, 2)}));
    EXPECT_EQ(kit.statusText(1), "Network: N1");
    EXPECT_EQ(app.services().sg.flags().results, 1);
    expectMenus(true);
    kit.clearTranscript();

    // The network is still open after the No, so the same command asks again and this time goes
    // through.
    kit.push(Step::yes());
    command(cmd::kCloseNetwork);
    EXPECT_EQ(kit.statusText(1), "Network: None");
    EXPECT_EQ(app.services().sg.flags().results, 0);
    expectMenus(false);

    // The main window's close box asks the same way.
    newNetwork();
    // The second newNetwork works only because the close above really removed the first N1. Here
    // No must also leave quit at 0, so that the program keeps running.
    kit.push(Step::no());
    int quit = 0;
    app.MN_CloseRequest(quit);
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(kit.statusText(1), "Network: N1");
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(NetworkCommandsTest, OpenReadsTheChosenFile) {
    start();
    const std::string name = installE1();
    // The order follows the command: first the file dialog, then the header dialog that the read
    // shows for confirmation.
    kit.push({Step::file(name), Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"open-file", "box"}),
              (std::vector<std::string>{"open-file filter=\"Network files|*.net|All files|*.*|\" name=\"\" title=\"Open a "
                                        "Network File\" -> \"" + name + "\""}));
    EXPECT_EQ(kit.statusText(1), "Network: E1");
    expectMenus(true);
    EXPECT_TRUE(kit.scriptDone());
    kit.clearTranscript();

    // With a network open the command asks first; No ends it.
    kit.push(Step::no());
    command(cmd::kOpenNetwork);
    // The missing "open-file" line shows that No ends the command before the file dialog appears.
    EXPECT_EQ(lines({"box", "open-file"}),
              (std::vector<std::string>{question(
                  "Open Project", "The program contains an unsaved network.\rDo you wish to continue?", 2, 2)}));
    EXPECT_EQ(kit.statusText(1), "Network: E1");
}

TEST_F(NetworkCommandsTest, OpenEndsSilentlyOnCancelOrAMissingFileAndAsksAboutASuspectName) {
    start();
    kit.push(Step::cancelFile());
    command(cmd::kOpenNetwork);
    // NONE.NET is not written by this test. The transcript is not cleared between the two
    // commands, so the check below covers the cancel and the missing file together.
    kit.push(Step::file(data() + "NONE.NET"));
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"box", "dialog"}), std::vector<std::string>{});

    const std::string suspect = installE1("E1.TXT");
    kit.push({Step::file(suspect), Step::no()});
    command(cmd::kOpenNetwork);
    // After No the read does not begin, so the question is the only line and no header dialog
    // follows it.
    EXPECT_EQ(lines({"box", "dialog"}),
              (std::vector<std::string>{question(
                  "Suspect File",
                  "The file that you have chosen is probably NOT a network file.\rAre you sure that you want to continue?",
                  2, 2)}));
    EXPECT_EQ(kit.statusText(1), "Network: None");
    kit.clearTranscript();

    // Yes reads it all the same; a lower-case .net asks nothing.
    kit.push({Step::file(suspect), Step::yes(), Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(kit.statusText(1), "Network: E1");
    EXPECT_TRUE(kit.scriptDone());
    // A file that is no .NET counts as unsaved: the close asks.
    kit.push(Step::yes());
    // The network must be closed first, or the next Open would begin with its question about the
    // open network and the scripted steps would no longer fit.
    command(cmd::kCloseNetwork);
    const std::string lower = installE1("e1.net");
    kit.clearTranscript();
    kit.push({Step::file(lower), Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"box"}), std::vector<std::string>{});
    EXPECT_EQ(kit.statusText(1), "Network: E1");
}

TEST_F(NetworkCommandsTest, ACancelledReadLeavesNoNetwork) {
    start();
    const std::string name = installE1();
    // Cancel in the header dialog gives up the read. That is the user's own choice, so no error
    // box is expected.
    kit.push({Step::file(name), Step::push(dlg::kNetworkHeader, dlg::network_header::kCancel)});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"box"}), std::vector<std::string>{});
    EXPECT_EQ(kit.statusText(1), "Network: None");
    expectMenus(false);
}

// A network file damaged after its header: the header is confirmed, then
// the line error; the half-read network does not stay open, so nothing can
// save it over the damaged file.
TEST_F(NetworkCommandsTest, AFailedReadLeavesNoNetwork) {
    std::string text = withFolders(fs::path(QAVO_TEST_DATA) / "network" / "netfile" / "E1.NET");
    const std::string routes = "1920 1924\n   0\n";
    text.replace(text.find(routes), routes.size(), "1920 1924\n   x\n");
    const std::string name = writeData("E1.NET", text);
    const std::string lineError =
        okBox("Input File Error", "There is an error in your Network file on line 9");

    start();
    kit.push({Step::file(name), Step::push(dlg::kNetworkHeader, dlg::network_header::kOk), Step::ok()});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"box"}), std::vector<std::string>{lineError});
    EXPECT_EQ(kit.statusText(1), "Network: None");
    // Both the network's name and its file name must be blank, as either one left over would point
    // at the damaged file.
    EXPECT_TRUE(app.services().sg.SG_GetNetName().blank());
    EXPECT_TRUE(app.network().state.fileName.blank());
    expectMenus(false);
    EXPECT_TRUE(kit.scriptDone());
}

// The same damage met during start-up: startUp still answers true, so a bad file on the command
// line does not keep the program from running.
TEST_F(NetworkCommandsTest, AFailedReadAtStartUpLeavesNoNetwork) {
    std::string text = withFolders(fs::path(QAVO_TEST_DATA) / "network" / "netfile" / "E1.NET");
    const std::string routes = "1920 1924\n   0\n";
    text.replace(text.find(routes), routes.size(), "1920 1924\n   x\n");
    const std::string name = writeData("E1.NET", text);
    kit.push({Step::push(dlg::kNetworkHeader, dlg::network_header::kOk), Step::ok()});
    ASSERT_TRUE(app.startUp({name}));
    EXPECT_EQ(kit.statusText(1), "Network: None");
    EXPECT_TRUE(app.services().sg.SG_GetNetName().blank());
    expectMenus(false);
    EXPECT_TRUE(kit.scriptDone());
}

// A network file whose name does not fit its field of 100 characters is
// refused as such, from the Open dialog as from the command line, and an
// open network stays open.
TEST_F(NetworkCommandsTest, ANetworkFileNameOverItsWidthIsRefused) {
    // Folders are added until the path has at least 100 characters, and "/E1.NET" adds 7 more, so
    // the name is too long wherever the temporary folder lies. From 40 characters, nine times
    // "/folder" gives 103 and the full name 110.
    fs::path deep = dir / "data";
    while (deep.string().size() < 100) deep /= "folder";
    fs::create_directories(deep);
    const std::string name = (deep / "E1.NET").string();
    {
        const std::string text = withFolders(fs::path(QAVO_TEST_DATA) / "network" / "netfile" / "E1.NET");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the program looks at it.
        std::ofstream(name, std::ios::binary) << text;
    }
    const std::string tooLong =
        okBox("Input Error", "The file name " + name + " is too long (at most 100 characters).");

    kit.push(Step::ok());
    ASSERT_TRUE(app.startUp({name}));
    // This is why startUp is called directly: start() would have cleared the box from the
    // transcript.
    EXPECT_EQ(kit.transcript().back(), tooLong);
    EXPECT_EQ(kit.statusText(1), "Network: None");
    expectMenus(false);
    EXPECT_TRUE(kit.scriptDone());

    newNetwork();
    kit.clearTranscript();
    // Yes accepts the question about the open N1, then the long name is chosen, then OK closes the
    // refusal. Two boxes appear, so the check takes the last.
    kit.push({Step::yes(), Step::file(name), Step::ok()});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"box"}).back(), tooLong);
    EXPECT_EQ(kit.statusText(1), "Network: N1");
    EXPECT_EQ(app.services().sg.SG_GetNetName().trimmed(), "N1");
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(NetworkCommandsTest, SaveFlowsAndStoragesShowTheirStatusTexts) {
    start();
    newNetwork();
    kit.clearTranscript();
    // Raised by hand to show that the command lowers it again even when its dialog is cancelled.
    app.services().sg.flags().overwriteAll = 1;
    kit.push(Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kCancel));
    command(cmd::kSaveRouteFlows);
    EXPECT_EQ(app.services().sg.flags().overwriteAll, 0);
    kit.push(Step::push(dlg::kSaveStorages, dlg::storages::kCancel));
    command(cmd::kSaveStorages);
    // Both commands are in this one transcript. A cancelled dialog must still bring the status
    // back to "Ready".
    EXPECT_EQ(lines({"status"}), (std::vector<std::string>{"status 2 \"Saving Flows\"", "status 2 \"Ready\"",
                                                           "status 2 \"Saving Storages\"", "status 2 \"Ready\""}));
    EXPECT_TRUE(kit.scriptDone());
}

// A network of real module files: a runoff module and a channel reach with
// defined flows, read through File > Open, saved and closed.
TEST_F(NetworkCommandsTest, ANetworkOfRealModulesIsReadSavedAndClosed) {
    const fs::path real = fs::path(QAVO_TEST_DATA) / "network" / "netfile" / "real";
    for (const auto& e : fs::directory_iterator(real)) fs::copy_file(e.path(), dir / "data" / e.path().filename());
    // Kept in memory as well as written to disk, so that the file can be compared with it after
    // the save.
    const std::string golden = withFolders(real / "ABC.NET.in");
    const std::string name = writeData("ABC.NET", golden);

    start();
    kit.push({Step::file(name), Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    command(cmd::kOpenNetwork);
    EXPECT_EQ(lines({"box"}), std::vector<std::string>{}) << kit.transcriptText();
    EXPECT_EQ(kit.statusText(1), "Network: ABC");
    qavo::NetworkModel& net = app.network();
    // An ASSERT, because the lines below ask for modules 1 and 2 by index.
    ASSERT_EQ(net.list.moduleCount(), 2);
    EXPECT_EQ(net.list.SY_GetModString(1).trimmed(), "RU5");
    EXPECT_EQ(net.list.SY_GetModString(2).trimmed(), "CR1");
    EXPECT_EQ(app.families().ru.RU_GetCount(), 1);
    EXPECT_EQ(app.families().cr.CR_GetCount(), 1);
    // Entry 1 joins ZM0 to CR1 and entry 51 joins RU5 to ZM0, so the numbers in use need not
    // follow one another.
    EXPECT_EQ(net.rt.RT_GetNUPString(1).trimmed(), "ZM0");
    EXPECT_EQ(net.rt.RT_GetNDNString(1).trimmed(), "CR1");
    EXPECT_EQ(net.rt.RT_GetNUPString(51).trimmed(), "RU5");
    EXPECT_EQ(net.rt.RT_GetNDNString(51).trimmed(), "ZM0");
    EXPECT_EQ(net.state.changed, 0);
    expectMenus(true);
    kit.clearTranscript();

    // Saved over itself (Overwrite in the output check), the network file is
    // the same; the unchanged modules are offered for saving and declined.
    kit.push({Step::command(cmd::kSaveNetwork), Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
              Step::no(), Step::no()});
    int quit = 0;
    app.MN_DoCommand(kit.waitEvent().value1, quit);
    EXPECT_EQ(readPath(name), golden);
    const std::vector<std::string> boxes = lines({"box"});
    // Stops the test here if a box is missing, since both are indexed next.
    ASSERT_EQ(boxes.size(), 2u) << kit.transcriptText();
    EXPECT_NE(boxes[0].find("This Runoff Module was not changed - do you want to save it anyway?"), std::string::npos);
    EXPECT_NE(boxes[1].find("This Channel Module was not changed - save it anyway?"), std::string::npos);

    // Closed without a question; every family is empty again.
    kit.clearTranscript();
    command(cmd::kCloseNetwork);
    EXPECT_EQ(lines({"box"}), std::vector<std::string>{}) << kit.transcriptText();
    EXPECT_EQ(kit.statusText(1), "Network: None");
    EXPECT_EQ(app.families().ru.RU_GetCount(), 0);
    EXPECT_EQ(app.families().cr.CR_GetCount(), 0);
    EXPECT_EQ(net.rt.RT_GetCount(), 0);
    EXPECT_EQ(net.rg.allocated(), 0);
}

TEST_F(NetworkCommandsTest, TheFamiliesAreReachedByModuleCode) {
    // startUp is not called: the families are already attached once the application is
    // constructed.
    qavo::NetworkModel& net = app.network();
    ASSERT_NE(net.families, nullptr);
    for (const char* code : {"RU", "CR", "RR", "RV"}) {
        qavo::ModuleFamilyOps* f = net.family(code);
        ASSERT_NE(f, nullptr) << code;
        EXPECT_EQ(qavo::codeText(f->code()), code);
        EXPECT_EQ(f->GetCount(), 0);
        // In an empty family the first free number is 1, and no module 1 exists yet.
        EXPECT_EQ(f->NextNumber(), 1);
        EXPECT_EQ(f->Exists(1), 0);
    }
    // ZM0 appears as an end of routes, but ZM has no family, so a caller of family() must be ready
    // for a null pointer.
    EXPECT_EQ(net.family("ZM"), nullptr);
    // Looking up by position and by code must give the same object, here the fourth code of the
    // loop above.
    EXPECT_EQ(net.families->kind(4), net.family("RV"));
}

}  // namespace
