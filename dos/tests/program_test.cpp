// QAVO90 from end to end, driven with a scripted keyboard on the fixture
// networks of tests/data/dos/: a network of each module kind runs from the
// menu and its screen, summary and debug files match their golden files;
// each refusal of the dialogue and of the route table shows its text and
// stops; the end of the keyboard's input ends the program cleanly.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace qavo::dos::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kDone = 0;
constexpr int kStopped = 1;
constexpr int kEndOfInput = 2;

// At the menu: run the simulation (the summary file made at start-up is
// overwritten), then quit.
#define RUN_AND_QUIT "2\nO\nQ\n"

// ---------------------------------------------------------------- networks that run

struct NetworkCase {
    const char* name;  // golden folder under expected/
    const char* fixture;
    const char* keys;
    const char* arguments;
    std::vector<const char*> files;  // written by the run
};

class NetworkRun : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(NetworkRun, ScreenAndFilesMatchTheGoldenFiles) {
    const NetworkCase& c = GetParam();
    TempFolder dir;
    copyFixture(c.fixture, dir.path());
    fs::create_directories(dir.path() / "results");
    const Outcome run = runQavo90(dir.path(), c.keys, c.arguments);
    EXPECT_EQ(run.exitCode, kDone) << run.screen;
    EXPECT_THAT(run.screen, HasSubstr("   YEAR : "));
    EXPECT_THAT(run.screen, HasSubstr("\nEnter your choice Q\n"));
    expectGolden(run.screen, fs::path(c.name) / "screen.txt");
    for (const char* file : c.files) {
        ASSERT_TRUE(fs::exists(dir.path() / file)) << file;
        expectGolden(readFile(dir.path() / file), fs::path(c.name) / fs::path(file).filename());
    }
    // Nothing is left behind of the temporary files of the outputs.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Networks, NetworkRun,
    ::testing::Values(
        // A wetland reach between a defined inflow and a defined demand; the
        // debug file from the module input (period 0) to period 14.
        NetworkCase{"channel", "channel", "Y\nCHN\n" RUN_AND_QUIT, "",
                    {"results/CHNRUN.SUM", "results/CHNRUN.DBG", "results/CHNRUN.OUT"}},
        // An irrigation block between two reaches, its name typed in lower
        // case; debug lines of periods 7 to 9 on the screen; blank folders.
        NetworkCase{"irrigation", "irrigation", "\nirr\n" RUN_AND_QUIT, "", {"IRRRUN.SUM"}},
        // A reservoir with monthly defined abstractions restricted at its
        // minimum storage and an irrigation block that runs it dry.
        NetworkCase{"reservoir", "reservoir", "y\nRES.NET\n" RUN_AND_QUIT, "", {"results/RESRUN.SUM"}},
        // The same with the warnings off (any first argument whose first six
        // characters spell the option).
        NetworkCase{"reservoir_nowarn", "reservoir", "Y\nRES\n" RUN_AND_QUIT, "nowarnings", {"results/RESRUN.SUM"}}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) { return std::string(info.param.name); });

TEST(NetworkRun, WarningsOffHideTheSupplyMessagesOnly) {
    TempFolder on;
    TempFolder off;
    for (const fs::path& d : {on.path(), off.path()}) {
        copyFixture("reservoir", d);
        fs::create_directories(d / "results");
    }
    const Outcome warned = runQavo90(on.path(), "Y\nRES\n" RUN_AND_QUIT);
    const Outcome quiet = runQavo90(off.path(), "Y\nRES\n" RUN_AND_QUIT, "NOWARN");
    EXPECT_THAT(warned.screen, HasSubstr("Supply of calculated demands on reservoir High Dam failed in month 10"));
    EXPECT_THAT(quiet.screen, Not(HasSubstr("Supply of calculated demands")));
    EXPECT_THAT(quiet.screen, HasSubstr("         WARNINGS OFF\n"));
    EXPECT_THAT(quiet.screen, HasSubstr("  Warnings will not be reported!\n"));
    // The run is the same.
    EXPECT_EQ(readFile(on.path() / "results/RESRUN.SUM"), readFile(off.path() / "results/RESRUN.SUM"));
}

TEST(NetworkRun, DosFilesReadAsTheSameNetwork) {
    // CR LF line ends, a final Ctrl-Z, names in another case and a folder
    // with a backslash.
    TempFolder plain;
    TempFolder dos;
    copyFixture("channel", plain.path());
    copyFixture("channel", dos.path());
    for (const fs::path& d : {plain.path(), dos.path()}) fs::create_directories(d / "results");
    applyEdits(dos.path(), {{"CHN.NET", 3, {"results\\"}}});
    for (const char* file : {"CHN.NET", "CHNCR1.DAT", "CHN.RAN", "CHNIN1.FLO"}) {
        std::string text;
        for (const std::string& l : lines(readFile(dos.path() / file))) text += l + "\r\n";
        std::string lower = file;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        fs::remove(dos.path() / file);
        writeFile(dos.path() / lower, text + "\x1a");
    }
    const Outcome a = runQavo90(plain.path(), "Y\nCHN\n" RUN_AND_QUIT);
    const Outcome b = runQavo90(dos.path(), "Y\nCHN\n" RUN_AND_QUIT);
    EXPECT_EQ(b.exitCode, kDone) << b.screen;
    EXPECT_EQ(a.screen, b.screen);
    EXPECT_EQ(readFile(plain.path() / "results/CHNRUN.SUM"), readFile(dos.path() / "results/CHNRUN.SUM"));
}

// ---------------------------------------------------------------- refusals

struct RefusalCase {
    const char* name;
    const char* fixture;
    std::vector<Edit> edits;
    const char* keys;
    int exitCode;
    std::vector<const char*> texts;  // shown before the program ends
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsItsTextAndStops) {
    const RefusalCase& c = GetParam();
    TempFolder dir;
    copyFixture(c.fixture, dir.path());
    fs::create_directories(dir.path() / "results");
    applyEdits(dir.path(), c.edits);
    const Outcome run = runQavo90(dir.path(), c.keys);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.screen;
    for (const char* text : c.texts) EXPECT_THAT(run.screen, HasSubstr(text));
    EXPECT_THAT(run.screen, Not(HasSubstr("YEAR :  1990")));
    expectGolden(run.screen, fs::path("refusals") / (std::string(c.name) + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, Refusal,
    ::testing::Values(
        // A number part with a letter is asked again without a message: the
        // next line of the file is taken for the same node.
        RefusalCase{"identifier_number", "channel", {{"CHN.NET", 8, {"1XCRY"}}}, "Y\nCHN\nA\n", kStopped,
                    {"Enter a Node Identifier code ( e.g. 2CRY )   0CRY\nEnter a Node Identifier code",
                     " Node number outside range 1 to 300\n", " Type code not standard CR, RV ,RU or RR \n"}},
        // A number beyond 300, then a type code that is no module kind: the
        // user aborts at the question that follows.
        RefusalCase{"identifier_type", "channel", {{"CHN.NET", 8, {"301CRY", "1CXY"}}}, "Y\nCHN\nA\n", kStopped,
                    {" Node number outside range 1 to 300\n", " Type code not standard CR, RV ,RU or RR \n",
                     "Press <ENTER> to continue or enter A to abort the program... "}},
        RefusalCase{"identifier_process", "channel", {{"CHN.NET", 8, {"001CRX"}}}, "Y\nCHN\na\n", kStopped,
                    {"Process code not Y or N\n"}},
        RefusalCase{"too_many_nodes", "channel", {{"CHN.NET", 7, {"  31"}}}, "Y\nCHN\n", kStopped,
                    {" TOO MANY NODES\n NUMBER SPECIFIED : 31\n MAXIMUM POSSIBLE : 30\n"}},
        RefusalCase{"years_81", "channel", {{"CHN.NET", 10, {"1990 2070"}}}, "Y\nCHN\n", kStopped,
                    {" TOO MANY YEARS\n NUMBER  = 81\n MAXIMUM = 80\n"}},
        // 80 years pass the dialogue; the rainfall file then lacks 1994.
        RefusalCase{"years_80", "channel", {{"CHN.NET", 10, {"1990 2069"}}}, "Y\nCHN\n", kStopped,
                    {"    ERROR READING FILE CHN.RAN\n  IN YEAR 1994.\n"}},
        // Route 1 given as leaving the reach of which it is the inflow.
        RefusalCase{"route_ends_swapped", "channel", {{"CHN.NET", 12, {"     1     1     0     0"}}}, "Y\nCHN\n\n\n",
                    kStopped,
                    {"    This route has an outflow connectivity data error\n"
                     "    in CHANNEL/RIVER REACH node number 1\n",
                     "Channel reach inflow route 1\n"}},
        // A route ending at an irrigation block whose abstraction route it is not.
        RefusalCase{"route_head_unknown", "irrigation", {{"IRR.NET", 18, {"     5     3     1     0"}}}, "\nIRR\n\n",
                    kStopped,
                    {"    This route has a connectivity data error\n    HEAD node number not found in any modules\n"}},
        RefusalCase{"route_missing", "channel", {{"CHN.NET", 11, {"   2"}}, {"CHN.NET", 14, {}}}, "Y\nCHN\n\n", kStopped,
                    {"    *** ERROR *** connectivity check \n"
                     "    not ALL routes were defined in your NETWORK data\n"
                     "    file. Check your .NET file for missing\n"
                     "    definitions\n"}},
        RefusalCase{"route_number_beyond_300", "channel", {{"CHN.NET", 14, {"   301     1     0     0"}}}, "Y\nCHN\n",
                    kStopped, {" Route number outside range 1 to 300\n ROUTE NUMBER 301\n"}},
        RefusalCase{"node_number_beyond_300", "channel", {{"CHN.NET", 14, {"     3     1   400     0"}}}, "Y\nCHN\n",
                    kStopped, {" Node number outside range 0 to 300\n ROUTE NUMBER 3\n NODE NUMBER 400\n"}},
        // The irrigation block after the reach that supplies it.
        RefusalCase{"order_irrigation_after_reach", "irrigation", {{"IRR.NET", 8, {"2CRY"}}, {"IRR.NET", 9, {"1RRY"}}},
                    "\nIRR\n", kStopped,
                    {"ROUTING ERROR\nOutflows for ROUTE 3\nChannel reach     2\n"
                     "Were not determined or defined in advance\n"}},
        RefusalCase{"order_irrigation_after_reservoir", "reservoir",
                    {{"RES.NET", 7, {"2RVY"}}, {"RES.NET", 8, {"1RRY"}}}, "Y\nRES\n", kStopped,
                    {"ROUTING ERROR \nOutflows for ROUTE 4\nReservoir number   2\n"
                     " Were not determined or defined in advance\n"}},
        RefusalCase{"no_network_file", "channel", {}, "N\n", kStopped,
                    {"     Unfortunately, due to space constraints, this\n"}},
        RefusalCase{"network_file_quit", "channel", {}, "Y\nNOSUCH\nX\nQ\n", kStopped,
                    {" Proposed input file path : NOSUCH.NET\n Your input file DOES NOT EXIST \n"}},
        RefusalCase{"output_file_exists_quit", "channel_with_results", {}, "Y\nCHN\nQ\n", kStopped,
                    {" Proposed output file path : results/CHNRUN.OUT\n This output file ALREADY EXISTS\n"}},
        RefusalCase{"folder_too_long", "channel", {{"CHN.NET", 3, {"results_of_the_calibration_run"}}}, "Y\nCHN\n",
                    kStopped,
                    {"The directory name results_of_the_calibration_run\nis too long for this application.\n"
                     "SHORTEN the directory name.\n"}},
        // A retyped folder is held to the 30 characters of the first answer.
        RefusalCase{"folder_retyped_too_long", "channel", {{"CHN.NET", 3, {"nowhere"}}}, "Y\nCHN\nC\nresults/of/the/calibration/run/\n",
                    kStopped,
                    {"Proposed directory : nowhere/ does NOT exist.\n",
                     "The directory name results/of/the/calibration/run/\nis too long for this application.\n"}},
        RefusalCase{"module_file_missing", "channel", {{"CHN.NET", 8, {"2CRY"}}}, "Y\nCHN\nQ\n", kStopped,
                    {" Proposed input file path : CHNCR2.DAT\n"}},
        RefusalCase{"observations_file_missing", "channel",
                    {{"CHN.NET", 9, {"   1", "   3 'Outlet gauge'", "'NOSUCH.OBS'"}}}, "Y\nCHN\n", kStopped,
                    {"Observation route number     3\nEnter observation FILE NAME \nObservation file name: NOSUCH.OBS\n",
                     " COULD NOT OPEN OBSERVATIONS FILE NOSUCH.OBS\n"}},
        // The reach's inflow route named again as its outflow with a file.
        RefusalCase{"flows_defined_twice", "channel", {{"CHNCR1.DAT", 11, {"1 'CHNDEM3.FLO'"}}}, "Y\nCHN\n", kStopped,
                    {"\nFLOW IN ROUTE 1 DEFINED TWICE\n"}},
        // Six inflow routes: the user aborts at the question after the message.
        RefusalCase{"too_many_inflow_routes", "channel",
                    {{"CHNCR1.DAT", 7, {"6"}},
                     {"CHNCR1.DAT", 8, {"1 'CHNIN1.FLO'", "11 ' '", "12 ' '", "13 ' '", "14 ' '", "15 ' '"}}},
                    "Y\nCHN\nA\n", kStopped,
                    {"    TOO MANY INFLOW ROUTES IN CHANNEL REACH Wetland Reach\n\nPress <ENTER>"}},
        // A reservoir file that ends early: the reading goes on with what
        // was read, and the route check finds the outflow route missing.
        RefusalCase{"reservoir_file_ends", "reservoir",
                    {{"RESRV2.DAT", 12, {}}, {"RESRV2.DAT", 13, {}}, {"RESRV2.DAT", 14, {}}, {"RESRV2.DAT", 15, {}},
                     {"RESRV2.DAT", 16, {}}},
                    "Y\nRES\n\n\n", kStopped,
                    {"\n   ERROR IN RESERVOIR INPUT FILE RESRV2.DAT\n   Reservoir name   High Dam\n   IN LINE 11\n"
                     "   FIX THIS FILE AND RERUN \n\n",
                     "    This route has an outflow connectivity data error\n    in RESERVOIR node number 2\n"}},
        RefusalCase{"runoff_lost", "runoff", {{"RUNRU1.DAT", 14, {"   3  28.0"}}}, "Y\nRUN\nA\n", kStopped,
                    {"\n\n    TOTAL RUNOFF FROM RUNOFF MODEL Hill Catchment\n    (NUMBER   1) ALLOWED BY THE ROUTES \n"
                     "    IS   98.000 % \n    RUNOFF WILL BE LOST!\n"}},
        RefusalCase{"return_flow_above_100", "irrigation", {{"IRRRR1.DAT", 11, {"4      100.50"}}}, "Y\nIRR\n",
                    kStopped,
                    {"\n\nRETURN ROUTE IN IRRIGATION MODEL Valley Farms\nPERCENTAGE RETURN FLOW GREATER THAN 100.\n"
                     "IMPOSSIBLE!\n FIX FILE IRRRR1.DAT AND RERUN. \n"}},
        RefusalCase{"module_number_conflict", "irrigation", {{"IRRCR2.DAT", 1, {"7 'Upper Valley'"}}}, "Y\nIRR\n",
                    kStopped,
                    {"    THERE IS A CONFLICT BETWEEN THE FILENAME AND\n"
                     "    THE EXTERNAL NODE NUMBER IN CHANNEL/RIVER REACH\n    NUMBER 7 NAMED Upper Valley\n"
                     "    CHECK YOUR INPUT FILE IRRCR2.DAT\n"}},
        // The keyboard ends in the middle of the dialogue, then at a question
        // of the route check.
        RefusalCase{"end_of_input_at_file_name", "channel", {}, "Y\n", kEndOfInput,
                    {"Enter your NETWORK (?.NET) file NAME \n End of input: QAVO90 stops.\n"}},
        RefusalCase{"end_of_input_at_question", "channel", {{"CHN.NET", 12, {"     1     1     0     0"}}}, "Y\nCHN\n",
                    kEndOfInput, {"to abort the program... \n End of input: QAVO90 stops.\n"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(NetworkRun, ANodeNotToBeProcessedIsNotReadAndItsRoutesBecomeOpenEnds) {
    TempFolder dir;
    copyFixture("irrigation", dir.path());
    fs::remove(dir.path() / "IRRCR3.DAT");
    applyEdits(dir.path(), {{"IRR.NET", 10, {"3CRN"}}});
    const Outcome run = runQavo90(dir.path(), "Y\nIRR\n" RUN_AND_QUIT);
    EXPECT_EQ(run.exitCode, kDone) << run.screen;
    const std::string summary = readFile(dir.path() / "IRRRUN.SUM");
    EXPECT_THAT(summary, HasSubstr(" RT   4 Q"));
    EXPECT_THAT(summary, Not(HasSubstr(" RT   5 Q")));  // only the reach left out names it
    // The reaches before it compute as before.
    TempFolder full;
    copyFixture("irrigation", full.path());
    runQavo90(full.path(), "Y\nIRR\n" RUN_AND_QUIT);
    const std::vector<std::string> a = lines(summary);
    const std::vector<std::string> b = lines(readFile(full.path() / "IRRRUN.SUM"));
    ASSERT_GT(a.size(), 4u);
    EXPECT_EQ(a[3], b[3]);
}

// ---------------------------------------------------------------- files

TEST(OutputFiles, ChangedNamesAndOverwrittenFilesAreWrittenAndNothingElseIsTouched) {
    TempFolder dir;
    copyFixture("channel_with_results", dir.path());
    // The statistics file gets another name; the debug file is overwritten.
    writeFile(dir.path() / "results/CHNRUN.DBG", "old debug\n");
    const Outcome run = runQavo90(dir.path(), "Y\nCHN\nC\nNEW.OUT\nO\n" RUN_AND_QUIT);
    EXPECT_EQ(run.exitCode, kDone) << run.screen;
    EXPECT_THAT(run.screen, HasSubstr(" Enter the name of a NEW OUTPUT file ? NEW.OUT\n"));
    EXPECT_EQ(readFile(dir.path() / "results/CHNRUN.OUT"), "the statistics of an earlier run\n");
    EXPECT_TRUE(fs::exists(dir.path() / "results/NEW.OUT"));
    EXPECT_EQ(readFile(dir.path() / "results/CHNRUN.DBG").substr(0, 10), " READING C");
}

TEST(OutputFiles, ABlankOutputFolderIsTheCurrentFolder) {
    TempFolder dir;
    copyFixture("irrigation", dir.path());
    const Outcome run = runQavo90(dir.path(), "Y\nIRR\n" RUN_AND_QUIT);
    EXPECT_EQ(run.exitCode, kDone) << run.screen;
    EXPECT_THAT(run.screen, HasSubstr(" Your statistics file will be called IRRRUN.OUT\n"));
    EXPECT_TRUE(fs::exists(dir.path() / "IRRRUN.OUT"));
    EXPECT_TRUE(fs::exists(dir.path() / "IRRRUN.SUM"));
}

TEST(OutputFiles, ARetypedFolderGetsItsClosingSlash) {
    TempFolder dir;
    copyFixture("channel", dir.path());
    fs::create_directories(dir.path() / "out");
    applyEdits(dir.path(), {{"CHN.NET", 3, {"nowhere"}}});
    const Outcome run = runQavo90(dir.path(), "Y\nCHN\nC\nout\n" RUN_AND_QUIT);
    EXPECT_EQ(run.exitCode, kDone) << run.screen;
    EXPECT_TRUE(fs::exists(dir.path() / "out/CHNRUN.SUM"));
}

}  // namespace
}  // namespace qavo::dos::testing
