// The network life cycle: the new network's header dialog, the close with
// its question, what counts as unsaved, the creation of a module from its
// file and the Import dialog.

#include <gtest/gtest.h>

#include <functional>

#include "netfile_test_support.h"
#include "resources/ids/network_dialogs.h"

namespace qavo::netfiletest {
namespace {

// Drives the opening, closing and importing of a network through scripted dialogs. A test first
// pushes the user's answers into kit, then calls net.life, and last compares the return value, the
// boxes shown and the log of calls that reached the module families. The answers must be waiting
// before the call, because the dialogs run inside it. Tests that need an open network start with
// readNetwork, and a complete close is checked by expectClosed.
const std::string kCloseQuestion =
    "The Network that you were working on was changed,\rbut it has not yet been saved.\rIf you continue, you will "
    "LOSE all the changes.\rIs that what you want to do?";

// The fixture network lists RU 11, CR 12 and RV 13 in that order. The expected logs and module
// lists below rest on these codes and numbers, so a change to the fixture file changes them too.
class LifecycleTest : public NetworkFileTest {
protected:
    // The fixture network read from its file, unchanged.
    void readNetwork() {
        const std::string name = install("H1V1.NET");
        kit.push(confirm());
        // An ASSERT in a helper leaves only the helper, not the test that called it. A failed read
        // is therefore reported here first, and failures further down may merely follow from it.
        ASSERT_EQ(net.file.SY_Read(name), 1);
        // Reading fills the log and the transcript as well. Both are emptied so that a test
        // compares nothing but what its own calls cause.
        log.clear();
        kit.clearTranscript();
    }
    // Closed means more than an empty module list: the names are blank, the version is back at 1
    // rather than 0, and no route, gauging station or rainfile is still held.
    void expectClosed() {
        EXPECT_TRUE(sv.sg.SG_GetNetName().blank());
        EXPECT_TRUE(net.state.fileName.blank());
        EXPECT_EQ(net.state.changed, 0);
        EXPECT_EQ(net.state.version, 1);
        EXPECT_EQ(net.list.moduleCount(), 0);
        EXPECT_EQ(net.list.summaryCount(), 0);
        EXPECT_EQ(net.rt.RT_GetCount(), 0);
        EXPECT_EQ(net.ob.allocated(), 0);
        EXPECT_EQ(net.rg.allocated(), 0);
    }
};

TEST_F(LifecycleTest, InitResetsTheStateAndTheGlobals) {
    header();
    // Each of the three state fields gets a value other than its reset value, so the checks after
    // SY_Init can not pass by accident.
    net.state.changed = 1;
    net.state.fileName.assign("x");
    net.state.version = 7;
    EXPECT_EQ(net.life.SY_Init(), 1);
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_TRUE(net.state.fileName.blank());
    EXPECT_EQ(net.state.version, 1);
    EXPECT_TRUE(sv.sg.SG_GetNetName().blank());
}

TEST_F(LifecycleTest, ClosingAnUnchangedNetworkAsksNothingButTheFamiliesMayOfferTheirModules) {
    readNetwork();
    // No answer is pushed, because an unchanged network with willing families must close without a
    // question.
    EXPECT_EQ(net.life.SY_Close(), 1);
    expectBoxes({});
    // The log shows two phases. The modules are asked one by one in list order, and only then are
    // the families emptied, in an order of their own. RR is emptied too, although the network
    // lists no RR module.
    EXPECT_EQ(log, (std::vector<std::string>{"RU CanDelete 11", "CR CanDelete 12", "RV CanDelete 13", "CR DeleteAll",
                                             "RU DeleteAll", "RR DeleteAll", "RV DeleteAll"}));
    expectClosed();
}

TEST_F(LifecycleTest, AModuleKeptUnsavedLeadsToTheQuestion) {
    readNetwork();
    // The network's own changed flag stays 0 here, so the question can come only from the family's
    // refusal to let module 12 go.
    family("CR").modules[12].changed = 1;
    family("CR").canDeleteChanged = 0;  // the user kept the module unsaved
    kit.push(Step::no());
    // Answering No makes the close return 0 and leaves the network as it was, with its three
    // modules still listed.
    EXPECT_EQ(net.life.SY_Close(), 0);
    expectBoxes({question("Close the Network?", kCloseQuestion, 2, 2)});
    // The walk stops at the first module that may not go.
    EXPECT_EQ(log, (std::vector<std::string>{"RU CanDelete 11", "CR CanDelete 12"}));
    EXPECT_EQ(net.list.moduleCount(), 3);

    // The same refusal is met again, but Yes overrides it and the close goes through. The last
    // number of the expected question follows the answer: 2 for No, 1 for Yes.
    kit.push(Step::yes());
    EXPECT_EQ(net.life.SY_Close(), 1);
    expectBoxes({question("Close the Network?", kCloseQuestion, 2, 1)});
    expectClosed();
}

TEST_F(LifecycleTest, WhatCountsAsUnsaved) {
    readNetwork();
    EXPECT_EQ(net.life.SY_IsChanged(), 0);

    // Each case spoils one condition of a saved network, and any one of them alone must be enough
    // to count as unsaved.
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"the changed flag", [&] { net.state.changed = 1; }},
        {"no file name", [&] { net.state.fileName.clear(); }},
        {"a file outside the data folder", [&] { net.state.fileName.assign((dir / "H1.NET").string()); }},
        {"a file that is no .NET", [&] { net.state.fileName.assign(inData("H1.TXT")); }},
    };
    // A copy is needed because three of the four cases overwrite the file name.
    const FixedText kept = net.state.fileName;
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(net.life.SY_IsChanged(), 1) << c.what;
        EXPECT_EQ(net.life.SY_CanDelete(1), 0) << c.what;
        // Both fields are put back after each case, whichever one it touched. Otherwise the first
        // case's flag would make the later cases pass whatever their file name.
        net.state.changed = 0;
        net.state.fileName = kept;
    }
    EXPECT_EQ(net.life.SY_IsChanged(), 0);
    // A network file name in lower case counts as a network file.
    net.state.fileName.assign(inData("h1.net"));
    EXPECT_EQ(net.life.SY_IsChanged(), 0);
    // The empty log proves that SY_IsChanged asks no family, and that SY_CanDelete answers 0 from
    // the network's own state before it reaches the modules.
    EXPECT_TRUE(log.empty());

    // With no network open everything may go.
    net.life.closeWithoutAsking();
    EXPECT_EQ(net.life.SY_CanDelete(1), 1);
}

TEST_F(LifecycleTest, ANetworkFileOutsideTheDataFolderIsAskedAboutAndSavedIntoIt) {
    std::string text = expand("H1V1.NET");
    const std::string outside = writeFile("H1.NET", text);
    kit.push(confirm());
    ASSERT_EQ(net.file.SY_Read(outside), 1);
    kit.clearTranscript();
    kit.push(Step::no());
    // Nothing was edited since the read. The place of the file alone brings up the question.
    EXPECT_EQ(net.life.SY_Close(), 0);
    expectBoxes({question("Close the Network?", kCloseQuestion, 2, 2)});

    ASSERT_EQ(net.file.SY_Write(), 1);
    // Writing keeps the file's own name, H1.NET, but moves it into the data folder. The network's
    // file name follows, which is why it no longer counts as unsaved.
    EXPECT_EQ(net.state.fileName.trimmed(), inData("H1.NET"));
    EXPECT_EQ(net.life.SY_IsChanged(), 0);
}

TEST_F(LifecycleTest, ClosingFreesEveryGaugingStation) {
    readNetwork();
    // A station that no route holds any more.
    ASSERT_GE(net.ob.OB_Read(3, inData("GAUGE.OBS")), 1);
    // Two stations must exist before the close, or the check that none is left would say nothing
    // about the one added outside the routes.
    ASSERT_EQ(net.ob.OB_GetCount(), 2);
    kit.clearTranscript();
    EXPECT_EQ(net.life.SY_Close(), 1);
    expectClosed();
}

TEST_F(LifecycleTest, LoadModuleAddsWhatTheFamilyReadOnly) {
    header();
    // Of the five loads in this test only this one succeeds, so the list must end with CR12 alone.
    EXPECT_EQ(net.life.SY_LoadModule("CR", 12, ""), 1);
    EXPECT_EQ(net.life.SY_LoadModule("CR", 12, ""), 0);  // the family refuses a second one
    EXPECT_EQ(net.life.SY_LoadModule("ZM", 1, ""), 0);
    EXPECT_EQ(net.life.SY_LoadModule("CR", 99, ""), 0);  // no module file
    // With the system marked as not sound the load is refused before the family is asked: the log
    // below holds no read of RU 11.
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(net.life.SY_LoadModule("RU", 11, ""), 0);
    sv.sg.flags().systemOk = 1;
    EXPECT_EQ(modules(), (std::vector<std::string>{"CR12:Y"}));
    // Three reads reach the CR family, including the refused second 12 and the missing 99. ZM
    // never gets as far as a family.
    EXPECT_EQ(log, (std::vector<std::string>{"CR Read 12", "CR Read 12", "CR Read 99"}));
    EXPECT_EQ(net.state.changed, 1);
    expectBoxes({});
}

TEST_F(LifecycleTest, AnUnknownCodeInTheListIsReportedAndMayGo) {
    readNetwork();
    // This overwrites the entry of CR 12, so the unknown code stands between two known ones and
    // shows whether the walk goes on after it.
    ASSERT_EQ(net.list.setModule(2, "XY", 5, "Y"), 1);
    kit.push(Step::ok());
    EXPECT_EQ(net.life.SY_CanDelete(1), 1);
    expectBoxes({okBox("Function SY_CanDelete:", "Programming Error\rUnknown module code XY")});
    // The walk reports XY and carries on to RV 13. Unlike a family's refusal, an unknown code does
    // not stop it.
    EXPECT_EQ(log, (std::vector<std::string>{"RU CanDelete 11", "RV CanDelete 13"}));
}

// ---------------------------------------------------------------- New

TEST_F(LifecycleTest, NewTakesTheHeaderInTheOrderOfItsSetters) {
    fs::create_directory(dir / "chosen");
    // The first OK fails on the years, 1960 to 1950, and the dialog stays open for a second try.
    // Only the end year is typed again, so the other fields must survive the refusal.
    kit.push({
        Step::type(dlg::kNetworkHeader, dlg::network_header::kName, " ab"),
        Step::push(dlg::kNetworkHeader, dlg::network_header::kDataBrowse),
        Step::file((dir / "chosen").string()),
        Step::type(dlg::kNetworkHeader, dlg::network_header::kResultFolder, results()),
        Step::type(dlg::kNetworkHeader, dlg::network_header::kStartYear, "1960"),
        Step::type(dlg::kNetworkHeader, dlg::network_header::kEndYear, "1950"),
        Step::push(dlg::kNetworkHeader, dlg::network_header::kOk),  // the end year is refused
        Step::ok(),
        Step::type(dlg::kNetworkHeader, dlg::network_header::kEndYear, "1999"),
        Step::push(dlg::kNetworkHeader, dlg::network_header::kOk),
    });
    EXPECT_EQ(net.life.SY_New(), 1);
    // The name typed as " ab" loses its blank and is raised to capitals before it is kept.
    EXPECT_EQ(sv.sg.SG_GetNetName().trimmed(), "AB");
    // The folder dialog returns the path without a closing slash, and one is added when the folder
    // is taken.
    EXPECT_EQ(sv.sg.SG_GetInDir().trimmed(), (dir / "chosen").string() + "/");
    EXPECT_EQ(sv.sg.SG_GetOutDir().trimmed(), results());
    EXPECT_EQ(sv.sg.SG_GetStartYear(), 1960);
    EXPECT_EQ(sv.sg.SG_GetEndYear(), 1999);
    EXPECT_EQ(kit.statusText(1), "Network: AB");
    const kit::DialogModel* d = kit.dialogState(dlg::kNetworkHeader);
    ASSERT_NE(d, nullptr);
    // The name is settled by the first OK, although the end year was refused after it. From then
    // on its field is greyed.
    EXPECT_EQ(d->getState(dlg::network_header::kName), kit::FieldState::Greyed);
    std::vector<std::string> shown;
    for (const std::string& line : kit.transcript()) {
        // A search from position 0 that finds 0 means that the line starts with the text. This
        // keeps what the program did to the header dialog, plus the boxes and folder dialogs, and
        // drops the scripted user's own lines.
        if (line.rfind("dialog 103 set", 0) == 0 || line.rfind("dialog 103 state", 0) == 0 ||
            line.rfind("box", 0) == 0 || line.rfind("folder", 0) == 0)
            shown.push_back(line);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "dialog 103 set 0/1002 text \"\"",
                         "dialog 103 set 0/1009 text \"\"",
                         "dialog 103 set 0/1010 text \"\"",
                         "folder name=\"\" title=\"Select the Input Folder\" -> \"" + (dir / "chosen").string() + "\"",
                         "dialog 103 set 0/1009 text \"" + (dir / "chosen").string() + "\"",
                         // A name typed in lower case is shown as it is kept, so
                         // that the next OK is not refused as a change of name.
                         "dialog 103 set 0/1002 text \"AB\"",
                         "dialog 103 state 0/1002 greyed",
                         okBox("Input Error", "A Simulation can not run from 1960 to 1950."),
                         "dialog 103 set 0/1012 int \"-1\"",
                         "dialog 103 state 0/1002 greyed",
                     }));
    EXPECT_TRUE(kit.scriptDone());
    // Never saved, the new network counts as changed.
    EXPECT_EQ(net.life.SY_IsChanged(), 1);
}

TEST_F(LifecycleTest, NewCancelledLeavesNoNetwork) {
    kit.push(Step::push(dlg::kNetworkHeader, dlg::network_header::kCancel));
    EXPECT_EQ(net.life.SY_New(), 0);
    EXPECT_TRUE(sv.sg.SG_GetNetName().blank());
    EXPECT_EQ(kit.statusText(1), "");
    EXPECT_EQ(net.life.SY_CanDelete(1), 1);
}

TEST_F(LifecycleTest, ANewNetworkNeverSavedAsksBeforeItIsClosed) {
    kit.push({Step::type(dlg::kNetworkHeader, dlg::network_header::kName, "N1"),
              Step::type(dlg::kNetworkHeader, dlg::network_header::kDataFolder, data()),
              Step::type(dlg::kNetworkHeader, dlg::network_header::kResultFolder, results()),
              Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    ASSERT_EQ(net.life.SY_New(), 1);
    // The script types no years, so these come from the values the dialog opens with.
    EXPECT_EQ(sv.sg.SG_GetStartYear(), 1920);  // the dialog's own years
    EXPECT_EQ(sv.sg.SG_GetEndYear(), 1990);
    kit.clearTranscript();
    kit.push(Step::yes());
    EXPECT_EQ(net.life.SY_Close(), 1);
    expectBoxes({question("Close the Network?", kCloseQuestion, 2, 1)});
    expectClosed();
}

// ---------------------------------------------------------------- Import

TEST_F(LifecycleTest, ImportCreatesAModuleFromAFileNamedForItsKind) {
    readNetwork();
    // The first file has RU in its name and OTHER.DAT does not, though both exist. That leaves the
    // name as the reason why the second is passed over.
    writeData("H1RU3.DAT", "OUT 9\n");
    writeData("OTHER.DAT", "OUT 8\n");
    // One dialog runs through four OKs: an import, a name without RU, a missing file that brings
    // up a box, and an empty file field that ends the dialog.
    kit.push({
        Step::push(dlg::kImport, dlg::import_module::kBrowse),
        Step::file(inData("H1RU3.DAT")),
        Step::type(dlg::kImport, dlg::import_module::kNumber, "21"),
        Step::push(dlg::kImport, dlg::import_module::kOk),
        // A file whose name lacks the letters RU imports nothing, silently.
        Step::type(dlg::kImport, dlg::import_module::kFile, inData("OTHER.DAT")),
        Step::push(dlg::kImport, dlg::import_module::kOk),
        Step::type(dlg::kImport, dlg::import_module::kFile, inData("NORU.DAT")),
        Step::push(dlg::kImport, dlg::import_module::kOk),
        Step::ok(),
        Step::type(dlg::kImport, dlg::import_module::kFile, ""),
        Step::push(dlg::kImport, dlg::import_module::kOk),
    });
    // These flags are raised beforehand so that the test can see the import lower them: a new
    // module makes earlier results and checks out of date.
    sv.sg.flags().results = 1;
    sv.sg.flags().moduleCheck = 1;
    sv.sg.flags().connectivityCheck = 1;
    // The result is 2 once a module has come in, even though later tries in the same dialog
    // failed. The tests below show 1 for a refused import and 0 for a plain cancel.
    EXPECT_EQ(net.life.SY_Import(1), 2);
    expectBoxes({okBox("Input Error", "The file " + inData("NORU.DAT") + "\rcould not be found.")});
    // The new module is number 21, as typed, and not the 3 that stands in its file name.
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU11:Y", "CR12:Y", "RV13:Y", "RU21:Y"}));
    EXPECT_EQ(family("RU").modules[21].file, inData("H1RU3.DAT"));
    EXPECT_EQ(net.state.changed, 1);
    EXPECT_EQ(sv.sg.flags().results, 0);
    EXPECT_EQ(sv.sg.flags().moduleCheck, 0);
    EXPECT_EQ(sv.sg.flags().connectivityCheck, 0);
    const kit::DialogModel* d = kit.dialogState(dlg::kImport);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption(), "Import Runoff Module");
}

// The kind's code is looked for in the file's own name: a folder named
// RUNS in a path written with backslashes does not make a channel file a
// runoff file.
TEST_F(LifecycleTest, ImportLooksForTheCodeAfterABackslashToo) {
    readNetwork();
    fs::create_directory(dir / "data" / "RUNS");
    writeData("RUNS/H1CR5.DAT", "OUT 9\n");
    writeData("RUNS/H1RU6.DAT", "OUT 8\n");
    // RUNS holds the letters RU, so a search of the whole path would accept H1CR5.DAT. Only
    // H1RU6.DAT may come in, as number 22.
    kit.push({
        Step::type(dlg::kImport, dlg::import_module::kFile, data() + "RUNS\\H1CR5.DAT"),
        Step::push(dlg::kImport, dlg::import_module::kOk),
        Step::type(dlg::kImport, dlg::import_module::kFile, data() + "RUNS\\H1RU6.DAT"),
        Step::type(dlg::kImport, dlg::import_module::kNumber, "22"),
        Step::push(dlg::kImport, dlg::import_module::kOk),
        Step::push(dlg::kImport, dlg::import_module::kCancel),
    });
    EXPECT_EQ(net.life.SY_Import(1), 2);
    expectBoxes({});
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU11:Y", "CR12:Y", "RV13:Y", "RU22:Y"}));
}

TEST_F(LifecycleTest, ImportCancelledOrFailedReportsIt) {
    readNetwork();
    // The copy puts the letters CR into the name of an existing file, so the import gets past the
    // name and reaches the family.
    fs::copy_file(inData("H1RU11.DAT"), inData("H1CR5.DAT"));
    // Browsing and cancelling leaves the field empty; Cancel imports nothing.
    kit.push({Step::push(dlg::kImport, dlg::import_module::kBrowse), Step::cancelFile(),
              Step::push(dlg::kImport, dlg::import_module::kCancel)});
    EXPECT_EQ(net.life.SY_Import(2), 0);
    EXPECT_EQ(net.state.changed, 0);
    kit.clearTranscript();

    // Channel module 12 exists already: the family refuses the file.
    kit.push({Step::type(dlg::kImport, dlg::import_module::kFile, inData("H1CR5.DAT")),
              Step::type(dlg::kImport, dlg::import_module::kNumber, "12"),
              Step::push(dlg::kImport, dlg::import_module::kOk),
              Step::push(dlg::kImport, dlg::import_module::kCancel)});
    EXPECT_EQ(net.life.SY_Import(2), 1);
    // An import that the family refused still marks the network as changed, while the cancelled
    // one above did not.
    EXPECT_EQ(net.state.changed, 1);
    EXPECT_EQ(net.list.moduleCount(), 3);
    const kit::DialogModel* d = kit.dialogState(dlg::kImport);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption(), "Import Channel Module");
    // The next free number is offered again and again.
    std::vector<std::string> numbers;
    for (const std::string& line : kit.transcript()) {
        if (line.rfind("dialog 104 set 0/1016", 0) == 0) numbers.push_back(line);
    }
    // Channel 12 is taken, so 13 is offered when the dialog opens, and again after the refusal
    // because no module was added.
    EXPECT_EQ(numbers, (std::vector<std::string>{"dialog 104 set 0/1016 int \"13\"", "dialog 104 set 0/1016 int \"13\""}));
}

}  // namespace
}  // namespace qavo::netfiletest
