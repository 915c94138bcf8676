// The calibration menu of QAVO90 from end to end, driven with a scripted
// keyboard on the fixture networks of tests/data/dos/: the parameter editor
// with its warnings and the parameter files, the statistics and advice of a
// gauged route on the screen and in the statistics file, the answer files,
// and the plot devices (HP-GL plot files read back by hp2xx, the printer's
// PostScript handed to the print queue or left in the output folder, a
// window on an X display).

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "run_fixture.h"

namespace qavo::dos::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kDone = 0;
constexpr int kStopped = 1;

// The start-up of the fixtures, their keyboard answers.
#define GAUGED "Y\nGAU\n"
#define RUNOFF "Y\nRUN\n"
// At the menu: run the simulation (the summary file made at start-up is
// overwritten).
#define RUN "2\nO\n"

// The date of a statistics report as written today.
std::string reportDate() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "DATE: %2d/%2d/%4d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

// The statistics file with its date lines, which must be today's, as @DATE@.
std::string withoutDates(std::string text, const std::string& today) {
    const std::string masked = "DATE: @DATE@";
    for (std::size_t at = text.find("DATE: "); at != std::string::npos; at = text.find("DATE: ", at + masked.size())) {
        EXPECT_EQ(text.substr(at, today.size()), today);
        text.replace(at, today.size(), masked);
    }
    return text;
}

void expectNoTemporaryFiles(const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

class Menu : public ::testing::Test {
protected:
    void start(const std::string& fixture) {
        copyFixture(fixture, dir_.path());
        fs::create_directories(results());
    }
    Outcome run(const std::string& keys, const std::string& environment = {}) {
        return runQavo90(dir_.path(), keys, {}, environment);
    }
    fs::path results() const { return dir_.path() / "results"; }
    // The files every run makes at start-up, removed for another run.
    void removeRunFiles() {
        for (const auto& entry : fs::directory_iterator(results())) {
            if (entry.path().filename().string().find("RUN.") != std::string::npos) fs::remove(entry.path());
        }
    }
    TempFolder dir_;
};

// ---------------------------------------------------------------- runoff parameters

TEST_F(Menu, TheParameterEditorWorksOnACopyWithItsWarningsAndSavesTheParameterFile) {
    start("runoff");
    // Submodel 1: POW 0.5 (warned), SL 400 (above ST: warned), a parameter
    // 12 and -1 (nothing changes), 0 takes the copy over; then item 7
    // writes the parameter file, and Q asks nothing more.
    const Outcome r = run(RUNOFF "1\n1\n1\n0.5\n2\n400\n12\n-1\n0\n0\n7\n\nQ\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_EQ(count(r.screen, " PARAMETER LIST FOR SUBCATCHMENT MODULE NO. 1\n"), 5);
    EXPECT_THAT(r.screen, HasSubstr(" No. Parameter & description                               Value\n"
                                    "----------------------------------------------------------------\n"
                                    "  1. POW  - Power of soil moisture/subsurface flow eqn.     2.50\n"));
    EXPECT_THAT(r.screen, HasSubstr("  1. POW  - Power of soil moisture/subsurface flow eqn.     0.50\n"));
    EXPECT_THAT(r.screen, HasSubstr("  2. SL   - Soil moisture state when subsurface flow=0    400.00\n"
                                    "  3. ST   - Soil moisture capacity in mm                  330.00\n"));
    EXPECT_THAT(r.screen, HasSubstr("*** WARNING ***  POW outside usual range (1-3)\n"
                                    "*** WARNING ***  SL must be less than ST\n\n\n"));
    EXPECT_THAT(r.screen, Not(HasSubstr("THE CALIBRATION FACTORS WERE CHANGED.")));
    EXPECT_THAT(r.screen, HasSubstr("    An updated Runoff Parameter file\n    called results/RUNRU1.DAT\n"));
    expectGolden(r.screen, "calibration/parameters_screen.txt");
    expectGolden(readFile(results() / "RUNRU1.DAT"), "calibration/RUNRU1.DAT");
    expectNoTemporaryFiles(dir_.path());
}

TEST_F(Menu, TheParameterFileReadsBackAsTheSameSubmodel) {
    start("runoff");
    ASSERT_EQ(run(RUNOFF "1\n1\n1\n1.7\n4\n25.5\n0\n0\n7\n\nQ\n").exitCode, kDone);
    const std::string written = readFile(results() / "RUNRU1.DAT");
    // The written file in place of the module file: read, shown and written again.
    fs::copy_file(results() / "RUNRU1.DAT", dir_.path() / "RUNRU1.DAT", fs::copy_options::overwrite_existing);
    fs::remove(results() / "RUNRU1.DAT");
    removeRunFiles();
    const Outcome again = run(RUNOFF "1\n1\n0\n0\n7\n\nQ\n");
    ASSERT_EQ(again.exitCode, kDone) << again.screen;
    EXPECT_THAT(again.screen, HasSubstr("  1. POW  - Power of soil moisture/subsurface flow eqn.     1.70\n"));
    EXPECT_THAT(again.screen, HasSubstr("  4. FT   - Subsurface flow at soil moisture capacity      25.50\n"));
    EXPECT_EQ(readFile(results() / "RUNRU1.DAT"), written);
}

TEST_F(Menu, QuitAsksToSaveTheFactorsOnceTheEditorWasOpened) {
    struct Case {
        const char* keys;
        bool saved;
    } cases[] = {
        {RUNOFF "1\n0\nQ\nN\n", false},   // opened and left unchanged: still asked
        {RUNOFF "1\n0\nQ\n\n\n", true},   // the default answer saves (then CONTQ)
        {RUNOFF "1\nA\n0\n0\nq\ny\n\n", true},  // all submodels one after the other
    };
    for (const Case& c : cases) {
        TempFolder dir;
        copyFixture("runoff", dir.path());
        fs::create_directories(dir.path() / "results");
        const Outcome r = runQavo90(dir.path(), c.keys);
        EXPECT_EQ(r.exitCode, kDone) << r.screen;
        EXPECT_THAT(r.screen, HasSubstr("\n   THE CALIBRATION FACTORS WERE CHANGED.\n"
                                        "   DO YOU WANT TO SAVE THEM? (Y/N) Default : Y"));
        EXPECT_EQ(fs::exists(dir.path() / "results/RUNRU1.DAT"), c.saved) << c.keys;
    }
}

// ---------------------------------------------------------------- route statistics

TEST_F(Menu, StatisticsAndAdviceOfAGaugedRouteOnTheScreenAndInTheStatisticsFile) {
    start("gauged");
    const std::string today = reportDate();
    const Outcome r = run(GAUGED RUN
                          // Route 3 over its observed years 1990-1991.
                          "3\n3\n\n\n\n0\n"
                          // The same to 1992, beyond the observations.
                          "3\n3\n\n1992\n\n\n0\n"
                          // Route 2 has no observations.
                          "3\n2\n\n\n\n\n\n0\n"
                          // Two reports into the statistics file.
                          "4\n3\n\n\n3\n1991\n1991\n0\n"
                          "Q\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr("\n The following routes have OBSERVED data sets:\n    Route number    3\n"));
    EXPECT_THAT(r.screen, HasSubstr(" Observation Range .: Year 1990  To Year 1991\n"));
    EXPECT_THAT(r.screen, HasSubstr(" STATISTICS OF FLOWS ON ROUTE NO.  3 - PERIOD : 1990 TO 1991\n"));
    EXPECT_THAT(r.screen, HasSubstr("\n\nTHE DATES REQUESTED (1990 TO 1992) FALL (IN PART) OUTSIDE THE OBSERVED RANGE.\n"
                                    "OBSERVED STATISTICS WILL NOT BE DISPLAYED.\n"));
    EXPECT_THAT(r.screen, HasSubstr("\nTHIS ROUTE WAS NOT DEFINED AS AN OBSERVATION ROUTE IN THE NETWORK FILE\n"));
    EXPECT_THAT(r.screen, HasSubstr(" OBSERVATION ROUTE 2 WAS NOT SPECIFIED IN YOUR NETWORK FILE.\n"
                                    "OBSERVED STATISTICS WILL NOT BE CALCULATED.\n"));
    EXPECT_THAT(r.screen, HasSubstr(" SUGGESTED ACTION(S) TO IMPROVE CALIBRATION\n \n"));
    expectGolden(r.screen, "calibration/statistics_screen.txt");

    const std::string report = readFile(results() / "GAURUN.OUT");
    EXPECT_EQ(count(report, "\f\n                         QAVO90 : Results for System GAU\n"), 2);
    EXPECT_EQ(report.rfind("\f\n", 0), 0u);
    EXPECT_EQ(count(report, "FLOW STATISTICS : ROUTE NO.  3              GAURQ3      \n"), 2);
    expectGolden(withoutDates(report, today), "calibration/GAURUN.OUT");
    expectNoTemporaryFiles(dir_.path());
}

TEST_F(Menu, YearRangesStayWithinTheRunAndTheLastYearNotBeforeTheFirst) {
    start("gauged");
    const Outcome r = run(GAUGED
                          // 1980 is before the run; 1989 is before the first year
                          // chosen; then the range stands (the simulation has not run).
                          "3\n3\n1980\n1991\n1989\n1993\n1992\n\n\n\n0\n"
                          // The answer becomes the next default of a route
                          // without observations; 0 returns to the menu.
                          "3\n2\n\n\n0\n"
                          "Q\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_EQ(count(r.screen, "\n     YEAR TO START IS OUTSIDE RANGE!\n"), 1);
    EXPECT_EQ(count(r.screen, "\n     YEAR TO END IS OUTSIDE RANGE!\n"), 2);
    EXPECT_THAT(r.screen, HasSubstr("              NOTE: THE SIMULATED FLOW STATISTICS WILL BE MEANINGLESS\n"
                                    "              BECAUSE YOU HAVE NOT YET RUN THE SIMULATION\n"));
    EXPECT_THAT(r.screen, HasSubstr(" STATISTICS OF FLOWS ON ROUTE NO.  3 - PERIOD : 1991 TO 1992\n"));
    EXPECT_THAT(r.screen, HasSubstr(" Default . . . . . .: Year 1991  To Year 1992\n"));
}

// ---------------------------------------------------------------- answer files

TEST_F(Menu, AnswerFilesOfRoutesAndReservoirsWithTheRefusedNumbers) {
    start("gauged");
    const Outcome r = run(GAUGED RUN "8\n3\n301\n-2\n9\nx\n0\n2\n7\n-1\n301\n0\nQ\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr(" FWRITE FILE results/GAURQ3.ANS\n"));
    EXPECT_THAT(r.screen, HasSubstr("\n   THIS ROUTE NUMBER IS INVALID - GREATER THAN 300\n"));
    EXPECT_THAT(r.screen, HasSubstr("\n   THIS ROUTE NUMBER IS INVALID - ROUTE NUMBERS ARE NOT NEGATIVE\n"));
    EXPECT_THAT(r.screen, HasSubstr("INVALID ROUTE NUMBER. ROUTE 9 NOT DEFINED\n"));
    EXPECT_THAT(r.screen, HasSubstr(" FWRITE FILE results/GAURV2.ANS\n"));
    EXPECT_THAT(r.screen, HasSubstr("INVALID RESERVOIR NUMBER. RESERVOIR 7 NOT DEFINED.\n"));
    EXPECT_THAT(r.screen, HasSubstr("\n   THIS RESERVOIR NUMBER IS INVALID - RESERVOIR NUMBERS ARE NOT NEGATIVE\n"));
    EXPECT_THAT(r.screen, HasSubstr("\n   THIS RESERVOIR NUMBER IS INVALID - GREATER THAN 300\n"));
    expectGolden(readFile(results() / "GAURQ3.ANS"), "calibration/GAURQ3.ANS");
    expectGolden(readFile(results() / "GAURV2.ANS"), "calibration/GAURV2.ANS");
    // The summary file of the run holds the same flows.
    const std::string summary = readFile(results() / "GAURUN.SUM");
    EXPECT_THAT(summary, HasSubstr(" RT   3 Q"));
}

TEST_F(Menu, AnAnswerFileOfTwoYearsHasItsTotalsMeansAndAverageLine) {
    start("channel");
    std::string ones = "    1990";
    std::string threes = "    1991";
    for (int m = 0; m < 12; ++m) {
        ones += "    1.00";
        threes += "    3.00";
    }
    applyEdits(dir_.path(), {{"CHN.NET", 10, {"1990 1991"}}});
    applyEdits(dir_.path(), {{"CHNIN1.FLO", 2, {ones.c_str()}}, {"CHNIN1.FLO", 3, {threes.c_str()}}});
    // The defined inflow, without a run.
    const Outcome r = run("Y\nCHN\n8\n1\n0\n0\nQ\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    std::string twelve;
    for (int m = 0; m < 12; ++m) twelve += "    2.00";
    EXPECT_EQ(readFile(results() / "CHNRQ1.ANS"), ones + "       12.00        1.00\n" + threes +
                                                      "       36.00        3.00\n \n AVERAGE" + twelve +
                                                      "       24.00        2.00\n");
}

TEST_F(Menu, ADeclinedAnswerFileIsNotWrittenAndTheMenuGoesOn) {
    start("gauged");
    // The second time the file exists: Q keeps it and the menu goes on.
    const Outcome r = run(GAUGED "8\n3\n0\n0\n" RUN "8\n3\nQ\n0\n0\nQ\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr(" Proposed output file path : results/GAURQ3.ANS\n This output file ALREADY EXISTS\n"));
    // Written before the run: no flows yet.
    EXPECT_THAT(readFile(results() / "GAURQ3.ANS"), HasSubstr("    1990    0.00    0.00"));
    EXPECT_EQ(count(r.screen, " FWRITE FILE results/GAURQ3.ANS\n"), 1);
}

TEST_F(Menu, NegativeValuesInAnAnswerFileAreCountedAfterItIsWritten) {
    start("gauged");
    applyEdits(dir_.path(), {{"GAUIN1.FLO", 2,
                              {"    1990   -2.66   -3.70    4.41    5.42    7.74    1.60    4.36    0.81    0.73    "
                               "0.89    0.76    0.75"}}});
    const Outcome r = run(GAUGED "8\n1\n\n0\n0\nQ\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr(" FWRITE FILE results/GAURQ1.ANS\n\n\n"
                                    "              **** URGENT WARNING *****\n"
                                    "        2 NEGATIVE VALUES WRITTEN TO THE OUTPUT FILE !\n"
                                    "    If this is not a defined route, please contact ORV\n\n\n"));
    EXPECT_THAT(readFile(results() / "GAURQ1.ANS"), HasSubstr("    1990   -2.66   -3.70    4.41"));
}

// ---------------------------------------------------------------- plot devices

// Item 6, device 7 (plot files), route 3 over its observed years, the
// monthly hydrographs over the full period, then no more.
#define PLOT_FILE_MONTHLY "6\n7\n3\n\n\n1\n\n0\n0\n0\n"

TEST_F(Menu, APlotFileIsHpglThatHp2xxReadsBack) {
    start("gauged");
    const Outcome r = run(GAUGED RUN PLOT_FILE_MONTHLY "Q\n");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr("  Extracting plot ....\n  Extracting plot file results/GAUMH3.PLT\n"));
    const fs::path plot = results() / "GAUMH3.PLT";
    ASSERT_TRUE(fs::exists(plot));
    EXPECT_THAT(readFile(plot), HasSubstr("IN;"));
    const fs::path svg = dir_.path() / "read.svg";
    const std::string command = "hp2xx -q -m svg -f '" + svg.string() + "' '" + plot.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "hp2xx could not read " << plot;
    EXPECT_GT(readFile(svg).size(), 2000u);
    expectNoTemporaryFiles(dir_.path());
}

TEST_F(Menu, QuitAtAnExistingPlotFileStopsTheProgramWithItsFilesClosed) {
    start("gauged");
    ASSERT_EQ(run(GAUGED RUN PLOT_FILE_MONTHLY "Q\n").exitCode, kDone);
    const std::string before = readFile(results() / "GAUMH3.PLT");
    removeRunFiles();
    const Outcome r = run(GAUGED "6\n7\n3\n\n\n1\n\nQ\n");
    EXPECT_EQ(r.exitCode, kStopped) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr(" Proposed output file path : results/GAUMH3.PLT\n"));
    EXPECT_EQ(readFile(results() / "GAUMH3.PLT"), before);
    EXPECT_TRUE(fs::exists(results() / "GAURUN.OUT"));
    EXPECT_TRUE(fs::exists(results() / "GAURUN.SUM"));
    expectNoTemporaryFiles(dir_.path());
}

TEST_F(Menu, AScreenPlotWithoutADisplayGoesToThePlotFile) {
    start("gauged");
    const Outcome r = run(GAUGED RUN "5\n2\n3\n\n\n2\n0\n0\n0\nQ\n", "-u DISPLAY");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr("     2 If your machine has an EGA or VGA card\n"));
    EXPECT_THAT(r.screen, HasSubstr("  THERE IS NO DISPLAY FOR THE SCREEN PLOT - IT GOES TO A PLOT FILE\n"
                                    "  Extracting plot file results/GAUYH3.PLT\n"));
    EXPECT_TRUE(fs::exists(results() / "GAUYH3.PLT"));
}

TEST_F(Menu, APrinterPlotGoesToThePrintQueueOrStaysInTheOutputFolder) {
    start("gauged");
    // No lp on the path: the PostScript file stays.
    const fs::path none = dir_.path() / "no-printing";
    fs::create_directories(none);
    Outcome r = run(GAUGED RUN "6\n5\n3\n\n\n1\n\n0\n0\n0\nQ\n", "PATH=" + none.string());
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr("  THERE IS NO PRINT QUEUE - THE PLOT WAS LEFT IN THE FILE results/GAUMH3.PS\n"));
    EXPECT_EQ(readFile(results() / "GAUMH3.PS").rfind("%!PS-Adobe", 0), 0u);

    // An lp that takes the file, given as one argument with its full path.
    const fs::path bin = dir_.path() / "printing";
    fs::create_directories(bin);
    const fs::path got = dir_.path() / "printed";
    writeFile(bin / "lp", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + got.string() +
                              "'\ncat \"$1\" >> '" + got.string() + ".ps'\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    fs::remove(results() / "GAUMH3.PS");
    removeRunFiles();
    // Device 6, the networked laser printer.
    r = run(GAUGED RUN "6\n6\n3\n\n\n1\n\n0\n0\n0\nQ\n", "PATH=" + bin.string() + ":/usr/bin:/bin");
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr("  THE PLOT WAS SENT TO THE PRINT QUEUE\n"));
    const std::vector<std::string> arguments = lines(readFile(got));
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(arguments[0].rfind((dir_.path() / "results/GAUMH3.PS").string(), 0), 0u) << arguments[0];
    EXPECT_EQ(readFile(got.string() + ".ps").rfind("%!PS-Adobe", 0), 0u);
    EXPECT_FALSE(fs::exists(results() / "GAUMH3.PS"));
    expectNoTemporaryFiles(results());
}

// An X server of its own for a test, when Xvfb is installed. The server
// picks a free display itself and writes its number on a pipe once it
// accepts connections, so the test never races its start. It does not
// reset when its last client goes (a reset refuses the connections that
// arrive meanwhile, and the program opens the display twice).
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) return;
        int ready[2];
        if (pipe(ready) != 0) return;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        if (pid < 0) {
            close(ready[0]);
            return;
        }
        // The display number ends with a line feed; wait up to 20 s for it.
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            if (poll(&p, 1, 200) <= 0) continue;
            char c[16];
            const ssize_t n = read(ready[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<std::size_t>(n));
        }
        close(ready[0]);
        if (number.find('\n') == std::string::npos) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return;
        }
        pid_ = pid;
        name_ = ":" + number.substr(0, number.find('\n'));
    }
    ~VirtualDisplay() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

TEST_F(Menu, AScreenPlotOpensAWindowAndTheProgramGoesOnWithoutWaiting) {
    VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    start("gauged");
    // The keyboard holds no answer for the window: the program goes on to
    // the next question at once and ends, the window left on the display.
    const Outcome r = run(GAUGED RUN "5\n2\n3\n\n\n1\n\n0\n0\n0\nQ\n", "DISPLAY=" + display.name());
    ASSERT_EQ(r.exitCode, kDone) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr("  Extracting plot ....\n\n WHICH PLOT DO YOU WANT ?\n"));
    EXPECT_THAT(r.screen, Not(HasSubstr("NO DISPLAY")));
    EXPECT_FALSE(fs::exists(results() / "GAUMH3.PLT"));
}

}  // namespace
}  // namespace qavo::dos::testing
