// The network file: golden files written and read back (versions 0 and 1,
// module order, stations, route ends as positions, summary elements), the
// name it is written under, and the messages of a file that is short,
// corrupted or names what does not exist.

#include <gtest/gtest.h>

#include <ostream>

#include "netfile_test_support.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "testing/child_process.h"

namespace qavo::netfiletest {
namespace {

// The network of the fixtures: runoff module 11 into channel 12 (route 1),
// channel 12 into reservoir 13 (route 2, gauged as "Weir A"), reservoir 13
// into the sink (route 3), defined inflow from the zero module into channel
// 12 (route 7); summary elements RT 2, BL 1, RV 13.
class NetworkFileWrite : public NetworkFileTest {
protected:
    // A fatal ASSERT in a void helper returns from the helper alone, so a test that calls build()
    // runs on after a failure in here; look at the first failure reported.
    void build() {
        header();
        ASSERT_EQ(net.life.SY_LoadModule("RU", 11, ""), 1);
        ASSERT_EQ(net.life.SY_LoadModule("CR", 12, ""), 1);
        ASSERT_EQ(net.life.SY_LoadModule("RV", 13, ""), 1);
        // No call here creates a route, so the module loads above have to come first: they bring
        // the routes into being. "ZM" with number 0 is the zero module, the sink as a downstream
        // end (route 3) and the source as an upstream end (route 7).
        ASSERT_EQ(net.rt.RT_SetNDN(3, 0, "ZM"), 1);
        ASSERT_EQ(net.rt.RT_SetNUP(7, 0, "ZM"), 1);
        ASSERT_EQ(net.rt.RT_AddStation(2, inData("GAUGE.OBS")), 1);
        ASSERT_EQ(net.ob.OB_SetName(net.rt.RT_GetStation(2), "Weir A"), 1);
        ASSERT_EQ(net.list.SY_AddSE("RT", 2), 1);
        ASSERT_EQ(net.list.SY_AddSE("BL", 1), 1);
        ASSERT_EQ(net.list.SY_AddSE("RV", 13), 1);
        // Loading and adding have written to the log and the transcript themselves. Both are
        // emptied so that the lists a test expects hold just what the tested call does.
        log.clear();
        kit.clearTranscript();
    }

    // Written as code, number, colon and the flag that says whether the module is solved. The
    // order matters: it is the order of the file, and the places 1, 2 and 3 in it are what a
    // version 1 file uses as route ends.
    const std::vector<std::string> kModules = {"RU11:Y", "CR12:Y", "RV13:Y"};
    const std::vector<std::string> kRoutes = {"1 RU11>CR12", "2 CR12>RV13", "3 RV13>ZM0", "7 ZM0>CR12"};
    const std::vector<std::string> kElements = {"RT2", "BL1", "RV13"};
};

TEST_F(NetworkFileWrite, WritesTheGoldenFileAndOffersEveryModuleForSaving) {
    build();
    // Raised by hand, so that the 0 checked below can come only from the write.
    net.state.changed = 1;
    EXPECT_EQ(net.file.SY_Write(), 1);

    EXPECT_EQ(readPath(inData("H1.NET")), expand("H1V1.NET"));
    EXPECT_EQ(net.state.fileName.trimmed(), inData("H1.NET"));
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(net.ob.OB_AnyChanged(), 0);
    // The saves come in the order of the module list. With Overwrite All off, each module is told
    // to ask (1); the test that sets the flag expects 0 in the same place.
    EXPECT_EQ(log, (std::vector<std::string>{"RU Save 11 ask 1", "CR Save 12 ask 1", "RV Save 13 ask 1"}));
    expectBoxes({});
}

TEST_F(NetworkFileWrite, ReadsTheGoldenFileBack) {
    const std::string name = install("H1V1.NET");
    // The header dialog runs inside SY_Read, so its answer has to be queued before the call.
    kit.push(confirm());
    EXPECT_EQ(net.file.SY_Read(name), 1);
    expectBoxes({});

    EXPECT_EQ(sv.sg.SG_GetNetName().trimmed(), "H1");
    EXPECT_EQ(sv.sg.SG_GetInDir().trimmed(), data());
    EXPECT_EQ(sv.sg.SG_GetOutDir().trimmed(), results());
    EXPECT_EQ(sv.sg.SG_GetStartYear(), 1920);
    EXPECT_EQ(sv.sg.SG_GetEndYear(), 1924);
    EXPECT_EQ(modules(), kModules);
    EXPECT_EQ(routes(), kRoutes);
    EXPECT_EQ(elements(), kElements);
    // A station is found through its route, and 0 or less means the route has none. The name and
    // the file are then asked for by this station number, not by the route number, so the test
    // cannot go on without it.
    const int s = net.rt.RT_GetStation(2);
    ASSERT_GE(s, 1);
    EXPECT_EQ(net.ob.OB_GetName(s).trimmed(), "Weir A");
    EXPECT_EQ(net.ob.OB_GetFileName(s).trimmed(), inData("GAUGE.OBS"));
    EXPECT_EQ(net.ob.OB_GetCount(), 1);
    EXPECT_EQ(net.state.fileName.trimmed(), name);
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(net.life.SY_IsChanged(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"RU Read 11", "CR Read 12", "RV Read 13"}));

    // Written again with Overwrite All, the file is the same, byte for byte,
    // and the modules are written without a question.
    log.clear();
    sv.sg.flags().overwriteAll = 1;
    EXPECT_EQ(net.file.SY_Write(), 1);
    EXPECT_EQ(readPath(name), expand("H1V1.NET"));
    EXPECT_EQ(log, (std::vector<std::string>{"RU Save 11 ask 0", "CR Save 12 ask 0", "RV Save 13 ask 0"}));
}

TEST_F(NetworkFileWrite, AnOptionLetterYOrDIsFollowedByALineThatIsPassedOver) {
    // One letter is upper case and one lower case, so both forms are covered. The line " 1, 2" put
    // in after the letter must be skipped; taken for the next field, it would shift the flag and
    // the module count behind it by one line.
    for (const char* letter : {"Y", "d"}) {
        std::string text = expand("H1V1.NET");
        text.replace(text.find("\nN\nY\n"), 7, std::string("\n") + letter + "\n 1, 2\nY\n");
        writeData("OPT.NET", text);
        kit.push(confirm());
        EXPECT_EQ(net.file.SY_Read(inData("OPT.NET")), 1) << letter;
        expectBoxes({});
        EXPECT_EQ(modules(), kModules) << letter;
        EXPECT_EQ(elements(), kElements) << letter;
        // Without this the second pass would find a network open, and SY_Read would ask whether to
        // close it, a question for which no answer is queued.
        net.life.closeWithoutAsking();
    }
}

TEST_F(NetworkFileWrite, TheHeaderDialogShowsTheFileAndTakesTheResultFolderAndYears) {
    const std::string name = install("H1V1.NET");
    kit.push(confirm());
    ASSERT_EQ(net.file.SY_Read(name), 1);
    std::vector<std::string> dialog;
    for (const std::string& line : kit.transcript()) {
        // rfind with position 0 can match at the start of the line alone, so this keeps the lines
        // that begin with either text and drops the rest of the transcript.
        if (line.rfind("dialog 103", 0) == 0 || line.rfind("event", 0) == 0) dialog.push_back(line);
    }
    // The network name (1002) and the data folder (1009) are shown read-only, while the result
    // folder and the two years (1010 to 1012) can be edited. The order is part of the check: the
    // fields are filled before the dialog is shown.
    EXPECT_EQ(dialog, (std::vector<std::string>{
                          "dialog 103 load",
                          "dialog 103 caption \"Load Network File\"",
                          "dialog 103 set 0/1002 text \"H1\"",
                          "dialog 103 state 0/1002 readonly",
                          "dialog 103 set 0/1009 text \"" + data() + "\"",
                          "dialog 103 state 0/1009 readonly",
                          "dialog 103 set 0/1010 text \"" + results() + "\"",
                          "dialog 103 set 0/1011 int \"1920\"",
                          "dialog 103 set 0/1012 int \"1924\"",
                          "dialog 103 show semimodeless",
                          "event push dialog=103 button=1",
                          "dialog 103 unload",
                      }));
}

TEST_F(NetworkFileWrite, AVersionZeroFileHasNoStationNamesAndModuleNumbersAsRouteEnds) {
    const std::string name = install("H1V0.NET");
    kit.push(confirm());
    EXPECT_EQ(net.file.SY_Read(name), 1);
    expectBoxes({});
    // 12CRN comes back flagged "Y": the flag letter is not applied.
    EXPECT_EQ(modules(), kModules);
    EXPECT_EQ(routes(), kRoutes);
    EXPECT_EQ(elements(), (std::vector<std::string>{"RT2", "BL1"}));
    const int s = net.rt.RT_GetStation(2);
    ASSERT_GE(s, 1);
    EXPECT_TRUE(net.ob.OB_GetName(s).blank());

    // Saved, it becomes a file of version 1 with list positions.
    sv.sg.flags().overwriteAll = 1;
    ASSERT_EQ(net.file.SY_Write(), 1);
    const std::vector<std::string> lines = net.file.lines();
    EXPECT_EQ(lines[0], "H1   1");
    EXPECT_EQ(lines[10], "   2 ' '");
    // The route number comes first, then the upstream and downstream ends as places in the module
    // list. Here 1 is RU11 and 2 is CR12, which gives route 1 as RU11>CR12.
    EXPECT_EQ(lines[14], "     1     1     2     0");
    // Place 0 stands for the zero module, so 0 and 2 mean ZM0>CR12.
    EXPECT_EQ(lines[17], "     7     0     2     0");
}

TEST_F(NetworkFileWrite, ModuleLinesThatHoldNoNumberArePassedOverWithoutAMessage) {
    std::string text = expand("H1V1.NET");
    // The count is one of lines, not of modules: three good lines and the two bad ones added below
    // make 5. Left at 3, it would end the module part early and the bad lines would be taken for
    // station lines.
    text.replace(text.find("   3\n11RUY"), 4, "   5");
    text.replace(text.find("13RVY   \n"), 9, "13RVY   \n1X2CRY\nRV\n");
    writeData("SKIP.NET", text);
    kit.push(confirm());
    EXPECT_EQ(net.file.SY_Read(inData("SKIP.NET")), 1);
    expectBoxes({});
    EXPECT_EQ(modules(), kModules);
}

TEST_F(NetworkFileWrite, StationFilesOutsideTheDataFolderKeepTheirWholeName) {
    build();
    fs::create_directory(dir / "gauges");
    const std::string outside = (dir / "gauges" / "Weir.obs").string();
    fs::copy_file(inData("GAUGE.OBS"), outside);
    // The station from build() is removed first, so that route 2 can be given another file.
    ASSERT_EQ(net.rt.RT_DelStation(2), 1);
    ASSERT_EQ(net.rt.RT_AddStation(2, outside), 1);
    fs::create_directory(dir / "data" / "sub");
    fs::copy_file(inData("GAUGE.OBS"), dir / "data" / "sub" / "gauge.obs");
    ASSERT_EQ(net.rt.RT_AddStation(1, inData("sub/gauge.obs")), 1);
    kit.clearTranscript();

    const std::vector<std::string> lines = net.file.lines();
    EXPECT_EQ(lines[9], "   2");
    // In increasing station number: station 1 is the one made anew on route 2.
    EXPECT_EQ(lines[10], "   2 ' '");
    EXPECT_EQ(lines[11], "'" + outside + "'");
    EXPECT_EQ(lines[12], "   1 ' '");
    // Relative to the data folder, in its own case (folders inside the data
    // folder are found again only under their own case).
    EXPECT_EQ(lines[13], "'sub/gauge.obs'");

    ASSERT_EQ(net.file.SY_Write(), 1);
    net.life.closeWithoutAsking();
    kit.push(confirm());
    ASSERT_EQ(net.file.SY_Read(inData("H1.NET")), 1);
    expectBoxes({});
    // Reading puts the data folder back in front of the relative name, while the name from outside
    // comes back as it was written.
    EXPECT_EQ(net.ob.OB_GetFileName(net.rt.RT_GetStation(1)).trimmed(), inData("sub/gauge.obs"));
    EXPECT_EQ(net.ob.OB_GetFileName(net.rt.RT_GetStation(2)).trimmed(), outside);
}

TEST_F(NetworkFileWrite, OnlyTheStationsThatTheirRoutesHoldAreWritten) {
    build();
    // A station record no route holds (made past its route).
    ASSERT_GE(net.ob.OB_Read(3, inData("GAUGE.OBS")), 1);
    ASSERT_EQ(net.ob.OB_GetCount(), 2);
    kit.clearTranscript();
    const std::vector<std::string> lines = net.file.lines();
    // Two stations exist but one is counted. A station takes two lines, here at index 10 and 11,
    // so finding the period at index 12 shows that no second station was written after the count.
    EXPECT_EQ(lines[9], "   1");
    EXPECT_EQ(lines[10], "   2 'Weir A              '");
    EXPECT_EQ(lines[12], "1920 1924");
}

TEST_F(NetworkFileWrite, SavingKeepsTheRecordedFileNameWholeInTheDataFolder) {
    build();
    // The folder "elsewhere" is not created by the test. The write has to drop it, keep the file
    // part in its full length and own case, and put it into the data folder.
    net.state.fileName.assign((dir / "elsewhere" / "Upper_Catchment_2024.net").string());
    EXPECT_EQ(net.file.SY_Write(), 1);
    const std::string written = inData("Upper_Catchment_2024.net");
    EXPECT_EQ(readPath(written), expand("H1V1.NET"));
    EXPECT_EQ(net.state.fileName.trimmed(), written);
    EXPECT_EQ(net.life.SY_IsChanged(), 0);
}

// A name recorded with DOS separators (typed on the command line as
// data\H1.NET) is written under its own file part in the data folder, not
// under a folder made of its whole text.
TEST_F(NetworkFileWrite, ABackslashInTheRecordedNameSplitsItLikeASlash) {
    build();
    net.state.fileName.assign("elsewhere\\sub\\Upper.NET");
    // Checked before the write, because SY_Write records the name it has written under; after that
    // the backslashes are gone from the state.
    EXPECT_EQ(net.file.fileNameToWrite(), inData("Upper.NET"));
    EXPECT_EQ(net.file.SY_Write(), 1);
    EXPECT_EQ(readPath(inData("Upper.NET")), expand("H1V1.NET"));
    EXPECT_EQ(net.state.fileName.trimmed(), inData("Upper.NET"));
}

TEST_F(NetworkFileWrite, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    build();
    writeData("H1.NET", "old\n");
    // Dialog 135 of the checked output opening: Quit.
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    EXPECT_EQ(net.file.SY_Write(), 0);
    EXPECT_EQ(readPath(inData("H1.NET")), "old\n");
    // build() records no file name, so a name found here would mean that the refused write had
    // stored its target.
    EXPECT_TRUE(net.state.fileName.blank());
    // The modules are offered for saving all the same.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(fs::exists(inData("H1.NET.qavo-tmp")));
}

// A full disk (a file-size limit here): the network file stays whole and
// the user is told why; the modules are offered for saving all the same.
TEST_F(NetworkFileWrite, AFullDiskLeavesTheNetworkFileAsItWas) {
    build();
    writeData("H1.NET", "old\n");
    sv.lg.text(1);
    // Keeps dialog 135 away, so the one step queued in the child is the OK for the error box.
    sv.sg.flags().overwriteAll = 1;
    // The size limit holds for a child process, and what the child changes in memory does not
    // reach this one. The lambda therefore checks the box, the result, the blank name and the log
    // itself and hands back one bool; the file on disk can be checked from here afterwards.
    EXPECT_TRUE(test::inChild(
        [&] {
            kit.push(Step::ok());
            const bool failed = net.file.SY_Write() == 0;
            return boxesWere({okBox("Output File Error", "The Network File: " + inData("H1.NET") +
                                                             "\rcould not be written: File too large."
                                                             "\rThe old file was kept.")}) &&
                   failed && net.state.fileName.blank() && log.size() == 3u;
        },
        {.fileSize = 256}));
    EXPECT_EQ(readPath(inData("H1.NET")), "old\n");
    for (const auto& e : fs::directory_iterator(dir / "data")) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// A read-only network file replaced after Overwrite stays read-only.
TEST_F(NetworkFileWrite, AReadOnlyFileReplacedAfterOverwriteStaysReadOnly) {
    build();
    writeData("H1.NET", "old\n");
    // With the replace option the file has exactly these three bits and no write bit. The
    // comparison at the end holds only if the file that takes its place is given the same set.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(inData("H1.NET"), readOnly, fs::perm_options::replace);
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    EXPECT_EQ(net.file.SY_Write(), 1);
    EXPECT_EQ(readPath(inData("H1.NET")), expand("H1V1.NET"));
    EXPECT_EQ(fs::status(inData("H1.NET")).permissions(), readOnly);
}

// A data folder without write permission takes no new file: the network
// file in it is not written in place, though it could be, and the user is
// told why before the choices of dialog 135.
TEST_F(NetworkFileWrite, AFolderWithoutWritePermissionLeavesTheNetworkFileAsItWas) {
    build();
    writeData("H1.NET", "old\n");
    // Open to everyone, so that a refusal can come only from the folder and not from the file
    // itself.
    fs::permissions(inData("H1.NET"), fs::perms::all, fs::perm_options::replace);
    sv.lg.text(1);
    sv.sg.flags().overwriteAll = 1;
    const test::ReadOnlyFolder readOnly(dir / "data");
    // The child runs as another user, who needs execute permission on this folder to reach the
    // data folder below it. Without the bit, the failure would arise here and not at the folder
    // under test.
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    EXPECT_TRUE(test::inChild(
        [&] {
            // Dialog 135 appears after the error box even with Overwrite All set, so two answers
            // are needed; the full disk test gets by with one.
            kit.push({Step::ok(), Step::push(dlg::kOutputCheck, dlg::output_check::kQuit)});
            const bool failed = net.file.SY_Write() == 0;
            return boxesWere({okBox("Output File Error", "The Network File: " + inData("H1.NET") +
                                                             "\rcould not be written: Permission denied."
                                                             "\rThe old file was kept.")}) &&
                   failed;
        },
        {.otherUser = true}));
    EXPECT_EQ(readPath(inData("H1.NET")), "old\n");
}

// ---------------------------------------------------------------- files that cannot be read whole

struct Damage {
    const char* what;
    int keepLines;           // lines of the golden file kept (0: all)
    // An empty text means that nothing is replaced. It must not be null, since its first character
    // is read, and any other text must occur in the golden file, or std::string::replace throws
    // for a position past the end.
    const char* replace;     // text replaced ...
    const char* by;          // ... by this
    // Counted from 1. For a file cut short it is the first line that is not there: 9 lines kept
    // gives 10.
    int line;                // the line the message names
    bool confirmed;          // the header dialog was shown
    // Empty where the dialog was not shown, because the modules are read only once it has been
    // confirmed.
    std::vector<std::string> read;  // the modules read before the error
};

// The damage by its description, in the test list and in failures.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedFile : public NetworkFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, EndsTheReadWithTheLineItNames) {
    const Damage& d = GetParam();
    std::string text = expand("H1V1.NET");
    if (d.keepLines > 0) {
        std::size_t at = 0;
        for (int i = 0; i < d.keepLines; ++i) at = text.find('\n', at) + 1;
        text.resize(at);
    }
    if (*d.replace != '\0') text.replace(text.find(d.replace), std::string(d.replace).size(), d.by);
    writeData("BAD.NET", text);
    // The steps are used in order, so the answer to the dialog has to stand before the OK of the
    // error box, and it is queued only in the cases that reach the dialog.
    if (d.confirmed) kit.push(confirm());
    kit.push(Step::ok());
    EXPECT_EQ(net.file.SY_Read(inData("BAD.NET")), 0);
    expectBoxes({okBox("Input File Error", "There is an error in your Network file on line " + std::to_string(d.line))});
    std::vector<std::string> read;
    // Closing the network after the error adds DeleteAll entries to the log; only the reads are
    // compared.
    for (const std::string& entry : log) {
        if (entry.find(" Read ") != std::string::npos) read.push_back(entry);
    }
    EXPECT_EQ(read, d.read) << d.what;
    EXPECT_FALSE(sv.units.isOpen(unit::kNetworkFile));
    // What was read is closed again, as after Cancel: no network is open,
    // and nothing of the damaged file remains to be saved over it.
    EXPECT_EQ(modules(), std::vector<std::string>{}) << d.what;
    EXPECT_EQ(net.rt.RT_GetCount(), 0);
    EXPECT_EQ(net.ob.OB_GetCount(), 0);
    EXPECT_EQ(net.list.summaryCount(), 0);
    EXPECT_TRUE(sv.sg.SG_GetNetName().blank());
    EXPECT_TRUE(sv.sg.SG_GetInDir().blank());
    EXPECT_TRUE(net.state.fileName.blank());
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(net.life.SY_CanDelete(1), 1);
}

const std::vector<std::string> kAll = {"RU Read 11", "CR Read 12", "RV Read 13"};

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedFile,
    ::testing::Values(Damage{"ends after the module lines", 9, "", "", 10, false, {}},
                      Damage{"letters in the module count", 0, "   3\n11RUY", "   x\n11RUY", 6, false, {}},
                      Damage{"ends in the station lines", 11, "", "", 12, false, {}},
                      // Two lines a station, more than an int holds (found by fuzzing).
                      Damage{"a station count beyond any file", 0, "   1\n   2 'Weir A", "1888888888\n   2 'Weir A", 23,
                             false, {}},
                      Damage{"letters in the period", 0, "1920 1924", "19x0 1924", 13, false, {}},
                      Damage{"letters in a route line", 0, "     2     2     3", "     2     x     3", 16, true, kAll},
                      Damage{"ends before the summary elements", 18, "", "", 19, true, kAll},
                      Damage{"ends in the summary elements", 21, "", "", 22, true, kAll}),
    [](const ::testing::TestParamInfo<Damage>& info) { return "Case" + std::to_string(info.index); });

TEST_F(NetworkFileTest, AModuleThatCannotBeReadEndsTheReadOnTheLineAfterIt) {
    std::string text = expand("H1V1.NET");
    text.replace(text.find("12CRY"), 5, "14CRY");
    writeData("BAD.NET", text);
    // Two boxes follow the dialog: the first names the module, the second the line.
    kit.push({confirm(), Step::ok(), Step::ok()});
    EXPECT_EQ(net.file.SY_Read(inData("BAD.NET")), 0);
    expectBoxes({
        okBox("Input File Error",
              "Adding a module to the network failed on module CR14\rThe rest of the network file will not be read."),
        okBox("Input File Error", "There is an error in your Network file on line 9"),
    });
    // RV 13 is never read, since the read stops at CR 14. The clean-up then runs for each of the
    // four module kinds, RR included, though the file has no module of that kind.
    EXPECT_EQ(log, (std::vector<std::string>{"RU Read 11", "CR Read 14", "CR DeleteAll", "RU DeleteAll",
                                             "RR DeleteAll", "RV DeleteAll"}));
    EXPECT_EQ(modules(), std::vector<std::string>{});
    EXPECT_TRUE(sv.sg.SG_GetNetName().blank());
    EXPECT_TRUE(net.state.fileName.blank());
}

TEST_F(NetworkFileTest, RouteAndSummaryLinesNamingWhatDoesNotExistAreRejected) {
    std::string text = expand("H1V1.NET");
    // The count goes from 4 to 5 to take in the new line. Its ends, places 1 and 2, are valid; it
    // is refused because no module has made a route 9.
    text.replace(text.find("   4\n"), 5, "   5\n     9     1     2     0\n");
    // Two more elements, so the count goes from 3 to 5: one for route 8, which does not exist, and
    // one with an unknown code.
    text.replace(text.find("    3\n'RT'"), 10, "    5\n'RT'    8 'Q'\n'XX'    1 'Q'\n'RT'");
    // There is no reservoir 14. This element and the two above are dropped without a box, so RT2
    // and BL1 are left of the five.
    text.replace(text.find("'RV'   13"), 9, "'rv'   14");
    writeData("REJ.NET", text);
    kit.push({confirm(), Step::ok()});
    EXPECT_EQ(net.file.SY_Read(inData("REJ.NET")), 1);
    expectBoxes({okBox("Network File Error",
                       "The route definition for route 9 was rejected.\rThe route could either not be created or it "
                       "was not specified in any of the modules.")});
    EXPECT_EQ(elements(), (std::vector<std::string>{"RT2", "BL1"}));
    // The read succeeds, but the network now differs from its file and counts as changed.
    EXPECT_EQ(net.state.changed, 1);
}

TEST_F(NetworkFileTest, AStationOnARouteThatDoesNotExistIsRejected) {
    std::string text = expand("H1V1.NET");
    // Moves the station from route 2 to route 8, which none of the modules makes. The station is
    // lost, but the read goes on and the four routes remain.
    text.replace(text.find("   2 'Weir"), 4, "   8");
    writeData("ST.NET", text);
    kit.push({confirm(), Step::ok()});
    EXPECT_EQ(net.file.SY_Read(inData("ST.NET")), 1);
    expectBoxes({okBox("Network File Error",
                       "Route 8 could either not be created or it was not defined in any of\rthe modules in the "
                       "network.\rFor this reason, the Gauging Station on this route was rejected.")});
    EXPECT_EQ(net.ob.OB_GetCount(), 0);
    EXPECT_EQ(routes().size(), 4u);
}

// An observed-flows file that, with the data folder in front, does not fit
// the 100 characters a station keeps: refused with its limit; then, as when
// the user gives up looking for a file, the station's editor asks for one.
TEST_F(NetworkFileTest, AStationFileOverItsWidthIsRefusedNotCut) {
    // With n characters in the data folder this gives 101 - n letters and 4 for the extension, so
    // the full name has 105 characters, 5 over the limit, wherever the tests run. The folder
    // itself may have at most 101, or the unsigned subtraction wraps round.
    const std::string relative = std::string(101 - data().size(), 'G') + ".OBS";
    std::string text = expand("H1V1.NET");
    text.replace(text.find("'GAUGE.OBS'"), 11, "'" + relative + "'");
    writeData("LONG.NET", text);
    // After the dialog and the refusal, the last two steps belong to the station's editor: one
    // types a name that fits, the other closes it with OK.
    kit.push({confirm(), Step::ok(), Step::type(dlg::kStationPage, dlg::station_page::kFile, inData("GAUGE.OBS")),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk)});
    EXPECT_EQ(net.file.SY_Read(inData("LONG.NET")), 1);
    expectBoxes({okBox("Input Error",
                       "The file name " + inData(relative) + " is too long (at most 100 characters).")});
    ASSERT_EQ(net.ob.OB_GetCount(), 1);
    const int station = net.rt.RT_GetStation(2);
    EXPECT_EQ(net.ob.OB_GetName(station).trimmed(), "Weir A");
    EXPECT_EQ(net.ob.OB_GetFileName(station).trimmed(), inData("GAUGE.OBS"));
}

TEST_F(NetworkFileTest, RouteEndsBeyondTheModuleListAreRejected) {
    std::string text = expand("H1V1.NET");
    // Route 3 ran from place 3 (RV13) to the zero module. Place 9 does not exist in a list of
    // three modules; no box reports it, and the changed flag is the sign that the network no
    // longer matches its file.
    text.replace(text.find("     3     3     0"), 18, "     3     3     9");
    writeData("POS.NET", text);
    kit.push(confirm());
    EXPECT_EQ(net.file.SY_Read(inData("POS.NET")), 1);
    expectBoxes({});
    EXPECT_EQ(net.state.changed, 1);
}

TEST_F(NetworkFileTest, CancelInTheHeaderDialogClosesWhatWasReadWithoutAsking) {
    const std::string name = install("H1V1.NET");
    kit.push(Step::push(dlg::kNetworkHeader, dlg::network_header::kCancel));
    EXPECT_EQ(net.file.SY_Read(name), 0);
    expectBoxes({});
    EXPECT_TRUE(sv.sg.SG_GetNetName().blank());
    EXPECT_TRUE(sv.sg.SG_GetInDir().blank());
    // The year of a network that is not open is -1, so the 1920 already read from the file has
    // been taken back.
    EXPECT_EQ(sv.sg.SG_GetStartYear(), -1);
    EXPECT_TRUE(net.state.fileName.blank());
    EXPECT_EQ(net.list.moduleCount(), 0);
    EXPECT_EQ(net.rt.RT_GetCount(), 0);
    EXPECT_FALSE(sv.units.isOpen(unit::kNetworkFile));
}

TEST_F(NetworkFileTest, AResultFolderChangedInTheHeaderDialogMarksTheNetworkChanged) {
    const std::string name = install("H1V1.NET");
    fs::create_directory(dir / "other");
    // Typed without a slash at its end; the folder is stored with one.
    kit.push(
        {Step::type(dlg::kNetworkHeader, dlg::network_header::kResultFolder, (dir / "other").string()), confirm()});
    EXPECT_EQ(net.file.SY_Read(name), 1);
    expectBoxes({});
    EXPECT_EQ(sv.sg.SG_GetOutDir().trimmed(), (dir / "other").string() + "/");
    EXPECT_EQ(net.state.changed, 1);
    EXPECT_EQ(net.life.SY_IsChanged(), 1);
}

TEST_F(NetworkFileTest, ARefusedEndYearKeepsTheHeaderDialogOpen) {
    const std::string name = install("H1V1.NET");
    // The first confirmation is refused with a box and the second is accepted, though no new year
    // is typed in between. The dialog must therefore have gone back to 1924 by itself.
    kit.push(
        {Step::type(dlg::kNetworkHeader, dlg::network_header::kEndYear, "1910"), confirm(), Step::ok(), confirm()});
    EXPECT_EQ(net.file.SY_Read(name), 1);
    expectBoxes({okBox("Input Error", "A Simulation can not run from 1920 to 1910.")});
    EXPECT_EQ(sv.sg.SG_GetEndYear(), 1924);
    EXPECT_EQ(net.state.changed, 0);
}

TEST_F(NetworkFileTest, AMissingDataFolderIsChosenAnewOrTheNetworkIsRejected) {
    std::string text = expand("H1V1.NET");
    // Changes the first place where the data folder stands in the text. The file itself is still
    // written to the real data folder, so it can be opened while the folder it names does not
    // exist.
    text.replace(text.find(data()), data().size(), (dir / "gone").string() + "/");
    writeData("GONE.NET", text);

    // Cancelled: rejected.
    kit.push({Step::ok(), Step::cancelFile(), Step::ok()});
    EXPECT_EQ(net.file.SY_Read(inData("GONE.NET")), 0);
    expectBoxes({okBox("Input Error", "The data folder " + (dir / "gone").string() + "/ does not exist."),
                 okBox("Sorry...", "Without a valid Data Directory the network must be rejected.")});
    EXPECT_TRUE(sv.sg.SG_GetNetName().blank());

    // Chosen: the read goes on in that folder; the file now lies in it, so
    // the network is not changed by it.
    kit.push({Step::ok(), Step::file(data()), confirm()});
    EXPECT_EQ(net.file.SY_Read(inData("GONE.NET")), 1);
    std::vector<std::string> folder;
    for (const std::string& line : kit.transcript()) {
        if (line.rfind("folder ", 0) == 0) folder.push_back(line);
    }
    EXPECT_EQ(folder, (std::vector<std::string>{"folder name=\"" + data() + "\" title=\"Select the Input Folder\" -> \"" +
                                                data() + "\""}));
    expectBoxes({okBox("Input Error", "The data folder " + (dir / "gone").string() + "/ does not exist.")});
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU11:Y", "CR12:Y", "RV13:Y"}));
}

TEST_F(NetworkFileTest, ACorruptedNameRejectsTheFile) {
    std::string text = expand("H1V1.NET");
    text.replace(0, 2, "H-");
    writeData("CORR.NET", text);
    // The bad name gives two boxes, its own message and then the general one. The read ends before
    // the header dialog.
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(net.file.SY_Read(inData("CORR.NET")), 0);
    expectBoxes({okBox("Input Error", "Illegal Network name: H-"),
                 okBox("Input File Error",
                       "The Network file that you specified seems to be corrupted.\rRecommendation: create a new one.")});
}

TEST_F(NetworkFileTest, AnOpenNetworkIsClosedFirstOnlyWhenTheUserAgrees) {
    const std::string name = install("H1V1.NET");
    kit.push(confirm());
    ASSERT_EQ(net.file.SY_Read(name), 1);
    kit.clearTranscript();

    kit.push(Step::no());
    EXPECT_EQ(net.file.SY_Read(name), 0);
    expectBoxes({question("Read a Network file", "A Network is still open. Do you want to close it?", 2, 2)});
    // After No the network stays open with its three modules.
    EXPECT_EQ(net.list.moduleCount(), 3);

    // Yes closes the network without a further question, and the read goes on to the header dialog
    // as usual.
    kit.push({Step::yes(), confirm()});
    EXPECT_EQ(net.file.SY_Read(name), 1);
    expectBoxes({question("Read a Network file", "A Network is still open. Do you want to close it?", 2, 1)});
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU11:Y", "CR12:Y", "RV13:Y"}));
}

TEST_F(NetworkFileTest, ABlankOrMissingFileReadsNothing) {
    // A blank name returns at once: the single box counted below belongs to the file that is not
    // found.
    EXPECT_EQ(net.file.SY_Read("   "), 0);
    kit.push(Step::no());  // CHECKI: look for it?
    // Set so that the check below shows that the flag is cleared even when nothing is read.
    net.state.changed = 1;
    EXPECT_EQ(net.file.SY_Read(inData("NONE.NET")), 0);
    EXPECT_EQ(net.state.changed, 0);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(kit.scriptDone());
}

}  // namespace
}  // namespace qavo::netfiletest
