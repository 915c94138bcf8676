// Networks with runoff submodels: the runoff fixture against its golden
// files, and the example network BAR, converted to QAVO90's numbering and
// rainfall layout, against QAVO2000's run of the same network (the
// end-to-end golden files of tests/data/e2e/baron/). Where the two programs
// follow the same rules, which is everywhere in BAR's run (it has no month
// of shortage), their monthly flows and storages agree.
//
// These tests need the runoff model; a build without it skips them.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dos/runoff_model.h"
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
    if (!runoffModelAvailable()) GTEST_SKIP() << "this build has no runoff model";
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
    if (!runoffModelAvailable()) GTEST_SKIP() << "this build has no runoff model";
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

TEST(RunoffNetwork, BarGivesQavo2000sMonthlyFlowsAndStorages) {
    if (!runoffModelAvailable()) GTEST_SKIP() << "this build has no runoff model";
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
