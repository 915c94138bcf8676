// Networks with runoff submodels: the runoff fixture against its golden
// files, and the example network BAR, converted to QAVO90's numbering and
// rainfall layout, against QAVO2000's run of the same network (the
// end-to-end golden files of tests/data/e2e/baron/). Where the two programs
// follow the same rules, which is everywhere in BAR's run (it has no month
// of shortage), their monthly flows and storages agree.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run_fixture.h"

// At the menu: run the simulation, overwriting the summary file, and quit.
#define RUN_AND_QUIT "2\nO\nQ\n"

namespace qavo::dos::testing {
namespace {

using ::testing::HasSubstr;

// Monthly values by year.
using Table = std::map<int, std::vector<double>>;

// The 12 monthly values of the year lines of a QAVO2000 route flows or
// storages file.
Table answerFile(const fs::path& file) {
    Table t;
    for (const std::string& line : lines(readFile(file))) {
        if (line.size() < 8 + 12 * 8 || line.substr(0, 4) != "    ") continue;
        std::vector<double> v;
        for (int k = 0; k < 12; ++k) v.push_back(std::stod(line.substr(8 + 8 * k, 8)));
        t[std::stoi(line.substr(4, 4))] = v;
    }
    return t;
}

// The lines of one element ("RT   1" or "RV   2") of a QAVO90 summary file.
Table summaryElement(const std::string& summary, const std::string& element) {
    Table t;
    int year = 0;
    for (const std::string& line : lines(summary)) {
        if (line.rfind(" **** ", 0) == 0) year = std::stoi(line.substr(6, 4));
        if (line.rfind(" " + element + " Q", 0) != 0) continue;
        std::vector<double> v;
        for (int k = 0; k < 12; ++k) v.push_back(std::stod(line.substr(10 + 10 * k, 10)));
        t[year] = v;
    }
    return t;
}

void expectSameMonths(const Table& qavo90, const Table& qavo2000, const std::string& what) {
    ASSERT_EQ(qavo2000.size(), 29u) << what;  // the hydrological years 1972 to 2000
    ASSERT_EQ(qavo90.size(), qavo2000.size()) << what;
    for (const auto& [year, values] : qavo2000) {
        ASSERT_TRUE(qavo90.count(year)) << what << " " << year;
        for (std::size_t m = 0; m < 12; ++m) {
            // Both print 2 decimals of the same single-precision values.
            EXPECT_NEAR(qavo90.at(year)[m], values[m], 0.0101) << what << " " << year << " month " << m + 1;
        }
    }
}

TEST(RunoffNetwork, ScreenAndSummaryMatchTheGoldenFiles) {
    TempFolder dir;
    copyFixture("runoff", dir.path());
    fs::create_directories(dir.path() / "results");
    const Outcome run = runQavo90(dir.path(), "Y\nRUN\n" RUN_AND_QUIT);
    EXPECT_EQ(run.exitCode, 0) << run.screen;
    // The progress bar of the submodel, in plain characters into a file.
    EXPECT_THAT(run.screen, HasSubstr("   Calculating Runoffs for Submodel   1       ##########\n"));
    expectGolden(run.screen, "runoff/screen.txt");
    expectGolden(readFile(dir.path() / "results/RUNRUN.SUM"), "runoff/RUNRUN.SUM");
}

TEST(RunoffNetwork, AReachBeforeTheRunoffThatFeedsItStillRuns) {
    TempFolder ordered;
    TempFolder reversed;
    for (const fs::path& d : {ordered.path(), reversed.path()}) {
        copyFixture("runoff", d);
        fs::create_directories(d / "results");
    }
    std::string net = readFile(reversed.path() / "RUN.NET");
    net.replace(net.find("1RUY    \n2CRY    \n"), 18, "2CRY    \n1RUY    \n");
    writeFile(reversed.path() / "RUN.NET", net);
    EXPECT_EQ(runQavo90(ordered.path(), "Y\nRUN\n" RUN_AND_QUIT).exitCode, 0);
    EXPECT_EQ(runQavo90(reversed.path(), "Y\nRUN\n" RUN_AND_QUIT).exitCode, 0);
    EXPECT_EQ(readFile(ordered.path() / "results/RUNRUN.SUM"), readFile(reversed.path() / "results/RUNRUN.SUM"));
}

// Replaces one text of a fixture file by another; the text must be there.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readFile(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    writeFile(file, text);
}

TEST(RunoffNetwork, NegativeRunoffsAreShownAndTheRunGoesOn) {
    // QAVO90 stores each route value as computed and counts nothing: any
    // value below 0 shows the message once after the submodel, and the
    // run goes on after CONTQ. That holds for the rounding residue of a
    // zero runoff too (surface runoff only, no lag: the dry months after a
    // wet one alternate between about +1e-8 and -1e-8), which the summary
    // file then shows as -0.00.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> module;  // edits of RUNRU1.DAT
        std::string rain1990;                                     // the 1990 line of RUN.RAN
        std::string summaryLine;                                  // a line of the summary file
    } cases[] = {
        {"a paved catchment under negative rain",
         {{" 0.020 0.050", " 0.900 0.900"}},
         "RUN   90-18.82 15.71 19.26 11.76 14.27 12.63  5.91 19.18  6.94 15.84 19.14 13.37",
         " RT   1 Q    -26.17     10.50"},
        {"rounding residue without lag",
         {{"   2.5     0   330  20.0   2.0    40   500   1.5  0.25  1.50   0.5",
           "   1.0     0  1000   0.0   0.0     0     0   0.0   0.0   0.0   0.0"},
          {"    78    44    25    23    35    68   101   137   152   160   144   110",
           "     1     1     1     1     1     1     1     1     1     1     1     1"},
          {" 10.0 50.0", "  0.0  0.0"},
          {" 0.020 0.050", " 0.000 0.000"}},
         "RUN   90 20.00  0.07  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00",
         " RT   1 Q     31.50      0.11     -0.00      0.00     -0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        copyFixture("runoff", dir.path());
        fs::create_directories(dir.path() / "results");
        for (const auto& [from, to] : c.module) edit(dir.path() / "RUNRU1.DAT", from, to);
        const std::string rain = readFile(dir.path() / "RUN.RAN");
        const std::size_t at = rain.find("RUN   90");
        ASSERT_NE(at, std::string::npos);
        writeFile(dir.path() / "RUN.RAN", rain.substr(0, at) + c.rain1990 + rain.substr(rain.find('\n', at)));

        // The run from the menu, CONTQ after the message, then quit.
        const Outcome run = runQavo90(dir.path(), "Y\nRUN\n2\nO\n\nQ\n");
        EXPECT_EQ(run.exitCode, 0) << run.screen;
        EXPECT_THAT(run.screen, HasSubstr("   Calculating Runoffs for Submodel   1       ##########\n"
                                          "    Negative runoffs found! \n"
                                          "    Check your parameters for validity. \n"
                                          "\n\n"
                                          "Press <ENTER> to continue or enter A to abort the program... "));
        EXPECT_THAT(run.screen, HasSubstr("   YEAR :  1992"));
        EXPECT_THAT(readFile(dir.path() / "results/RUNRUN.SUM"), HasSubstr(c.summaryLine));
    }
}

TEST(RunoffNetwork, BarGivesQavo2000sMonthlyFlowsAndStorages) {
    TempFolder dir;
    copyFixture("baron", dir.path());
    fs::create_directories(dir.path() / "results");
    const Outcome run = runQavo90(dir.path(), "Y\nBAR\n" RUN_AND_QUIT);
    ASSERT_EQ(run.exitCode, 0) << run.screen;
    const std::string summary = readFile(dir.path() / "results/BARRUN.SUM");
    const fs::path e2e = fs::path(QAVO_TEST_DATA) / "e2e/baron";
    for (int route : {1, 2, 3, 6}) {
        char element[16];
        std::snprintf(element, sizeof element, "RT %3d", route);
        expectSameMonths(summaryElement(summary, element), answerFile(e2e / ("BARRQ" + std::to_string(route) + ".ANS")),
                         element);
    }
    // The reservoir, node 2 in QAVO90's numbering, module 1 in QAVO2000's.
    expectSameMonths(summaryElement(summary, "RV   2"), answerFile(e2e / "BARRV1.ANS"), "reservoir");
}

}  // namespace
}  // namespace qavo::dos::testing
