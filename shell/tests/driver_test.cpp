// The simulation driver as the program runs it, with the progress dialog:
// the order of computation, Stop and failing modules, the progress shown,
// the Simulation Error Report's head and supply failure summaries, and the
// Summary File with its blocks.

#include <algorithm>
#include <string>
#include <vector>

#include "driver_test_support.h"
#include "resources/ids/main_window.h"
#include "resources/ids/run_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "shell/run_progress.h"

namespace qavo::drivertest {
namespace {

using kit::Step;
using Strings = std::vector<std::string>;

// The network model's stand-in families, run as the program runs them.
class DriverTest : public DriverFixture {
protected:
    // A run with the progress dialog.
    int calculate() { return runSimulation(sv, net); }
};

// The box of a Summary File that cannot take its lines.
std::string summaryFailed(const std::string& name) {
    return okBox("Output File Error",
                 "An error occurred while writing the Summary File\r" + name + "\rNo further lines are written to it.");
}

const std::string kReportHead = "          Date of run: 2001/03/07          Time: 09:05:03\n";

// The lines of the progress display for month `stepped` of `periods`.
Strings progressLines(int stepped, int periods) {
    const float percent = 100.0f * static_cast<float>(stepped) / static_cast<float>(periods);
    return {"dialog 129 set 0/1093 progress " + std::to_string(static_cast<int>(percent)),
            "dialog 129 set 0/1095 text \"" + fortran::F(percent, 6, 2) + "%\""};
}

TEST_F(DriverTest, NoModulesFailsWithoutOpeningAnything) {
    network(1990, 1991);
    element("RT", 1);
    kit.push(Step::ok());
    EXPECT_EQ(calculate(), 0);
    EXPECT_EQ(kit.transcript(), (Strings{okBox("Simulation Failed.", "There are no modules in the Network.")}))
        << kit.transcriptText();
    EXPECT_FALSE(fs::exists(at("QAVO2000.ERR")));
    EXPECT_FALSE(fs::exists(at("H1RUN.SUM")));
    EXPECT_TRUE(sv.sg.SG_GetErrorFile().blank());
}

TEST_F(DriverTest, RunoffOnlyNetworkStepsTheMonthsAndShowsTheProgress) {
    network(1990, 1991);
    module("RU", 1);
    module("RU", 2, "N");
    module("RU", 3);
    sv.sg.flags().overwriteAll = 1;

    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(takeLog(), (Strings{"RU 1 whole", "RU 3 whole", "CR WriteSErr", "RV WriteSErr"}));
    Strings expected = {"dialog 129 load", "dialog 129 show semimodeless", "dialog 129 set 0/1094 progress 100",
                        "dialog 129 set 0/1094 progress 100"};
    for (int p = 1; p <= 24; ++p)
        for (const std::string& line : progressLines(p, 24)) expected.push_back(line);
    expected.push_back("dialog 129 unload");
    EXPECT_EQ(kit.transcript(), expected) << kit.transcriptText();
    EXPECT_EQ(kit.transcript()[5], "dialog 129 set 0/1095 text \"  4.17%\"");
    EXPECT_EQ(kit.transcript().back(), "dialog 129 unload");
    EXPECT_EQ(sv.sg.flags().overwriteAll, 0);

    // The report: its head and the network's line, which is no error.
    EXPECT_EQ(readFile("QAVO2000.ERR"), kReportHead + "          Network: H1\n");
    EXPECT_EQ(sv.sg.SG_GetErrorFile().trimmed(), at("QAVO2000.ERR"));
    EXPECT_EQ(sv.sg.flags().errorsWritten, 0);
    EXPECT_EQ(sv.sg.flags().errorReportOpen, 0);
    // No summary elements: no Summary File and no name recorded.
    EXPECT_FALSE(fs::exists(at("H1RUN.SUM")));
    EXPECT_TRUE(sv.sg.SG_GetSummaryFile().blank());
    EXPECT_FALSE(sv.units.isOpen(unit::kSummaryFile));
}

TEST_F(DriverTest, MonthlyModulesInListOrderAndOnlyThoseFlaggedY) {
    network(1990, 1991);
    module("RR", 5).outflow = 0;
    module("RU", 1);
    module("CR", 2, "N");
    module("RV", 3);
    module("CR", 4);
    families.remove(ModuleCode::RR);  // an absent family's modules are passed over
    module("RR", 6);

    EXPECT_EQ(calculate(), 1);
    Strings expected = {"RU 1 whole"};
    for (int p = 1; p <= 24; ++p) {
        expected.push_back("RV 3 p" + std::to_string(p));
        expected.push_back("CR 4 p" + std::to_string(p));
    }
    expected.push_back("CR WriteSErr");
    expected.push_back("RV WriteSErr");
    EXPECT_EQ(takeLog(), expected);
}

TEST_F(DriverTest, SummaryBlocksPerYearInElementOrder) {
    network(1990, 1992);
    module("RU", 1).outflow = 7;
    module("CR", 2) = {.outflow = 8, .inflow = 7, .add = 0.5f};
    module("RV", 3) = {.inflow = 8, .add = 0.0f};
    route(7, "RU", 1, "CR", 2);
    route(8, "CR", 2, "RV", 3);
    element("RT", 7);
    element("BL", 1);
    element("RV", 3);
    element("RT", 99);  // no such route: nothing written for it
    element("RV", 98);  // no such reservoir
    element("RT", 8);

    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(readFile("H1RUN.SUM"), readPath(goldenDir() / "BLOCKS.SUM"));
    EXPECT_EQ(sv.sg.SG_GetSummaryFile().trimmed(), at("H1RUN.SUM"));
    EXPECT_FALSE(sv.units.isOpen(unit::kSummaryFile));
    // The reservoir lines are asked for after each September only.
    int asked = 0;
    for (const std::string& line : takeLog()) {
        if (line.rfind("RV WriteSE ", 0) == 0) {
            ++asked;
            EXPECT_TRUE(line == "RV WriteSE 3 p12" || line == "RV WriteSE 3 p24" || line == "RV WriteSE 3 p36" ||
                        line == "RV WriteSE 98 p12" || line == "RV WriteSE 98 p24" || line == "RV WriteSE 98 p36")
                << line;
        }
    }
    EXPECT_EQ(asked, 6);
}

TEST_F(DriverTest, StopInTheThirdYearLeavesTwoBlocksAndStepsTheRemainingMonths) {
    network(1990, 1999);  // 10 years
    module("RU", 1).outflow = 7;
    module("CR", 2) = {.outflow = 8, .inflow = 7, .add = 0.25f};
    route(7, "RU", 1, "CR", 2);
    route(8, "CR", 2, "ZM", 0);
    element("RT", 7);
    element("BL", 1);
    element("RT", 8);
    // The user presses Stop while month 26 is computed: the poll of month 27
    // (December of the third year) sees it.
    cr.afterCalculate = [&](int, int period) {
        if (period == 26) kit.push(Step::push(dlg::kSimulationProgress, dlg::progress::kStop));
    };

    EXPECT_EQ(calculate(), 0);
    EXPECT_EQ(readFile("H1RUN.SUM"), readPath(goldenDir() / "STOP.SUM"));

    Strings expected = {"RU 1 whole"};
    for (int p = 1; p <= 26; ++p) expected.push_back("CR 2 p" + std::to_string(p));
    expected.push_back("CR WriteSErr");
    expected.push_back("RV WriteSErr");
    EXPECT_EQ(takeLog(), expected);

    // Every month but the one whose poll took the Stop shows its progress.
    EXPECT_EQ(count("dialog 129 set 0/1093 progress"), 119);
    EXPECT_EQ(count("event push dialog=129 button=1"), 1);
    const Strings& t = kit.transcript();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[t.size() - 3], "dialog 129 set 0/1093 progress 100");
    EXPECT_EQ(t[t.size() - 2], "dialog 129 set 0/1095 text \"100.00%\"");
    EXPECT_EQ(t.back(), "dialog 129 unload");
}

TEST_F(DriverTest, OtherEventsAreDroppedWithoutStopping) {
    network(1990, 1991);
    module("CR", 2);
    cr.afterCalculate = [&](int, int period) {
        if (period == 3) kit.push(Step::command(cmd::kAbout));  // Help > About, dropped
    };
    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(count("event command 40009"), 1);
    EXPECT_EQ(count("dialog 129 set 0/1093 progress"), 23);
    EXPECT_EQ(count("dialog 129 load"), 1);  // no About box
}

TEST_F(DriverTest, FailingMonthlyModuleEndsTheComputingButItsSeptemberIsWritten) {
    network(1990, 1992);
    module("CR", 2) = {.outflow = 8, .add = 1.0f};
    module("CR", 4) = {.failAt = 24};
    module("CR", 5);
    route(8, "CR", 2, "ZM", 0);
    element("RT", 8);

    EXPECT_EQ(calculate(), 0);
    const Strings log = takeLog();
    // Month 24: CR2, then CR4 fails and CR5 is not computed; nothing after.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], "CR 2 p24");
    EXPECT_EQ(log[log.size() - 3], "CR 4 p24");
    EXPECT_EQ(log[log.size() - 2], "CR WriteSErr");
    EXPECT_EQ(log.size(), 3u * 23u + 2u + 2u);  // 3 modules x 23 months, 2 in month 24, 2 summaries
    // The second September's block is written after the failure in it.
    EXPECT_EQ(readFile("H1RUN.SUM"),
              "**** 1990 ****\n"
              " RT   8 Q   1.01   1.02   1.03   1.04   1.05   1.06   1.07   1.08   1.09   1.10   1.11   1.12\n"
              "**** 1991 ****\n"
              " RT   8 Q   1.13   1.14   1.15   1.16   1.17   1.18   1.19   1.20   1.21   1.22   1.23   1.24\n");
    EXPECT_EQ(count("dialog 129 set 0/1093 progress"), 36);
}

TEST_F(DriverTest, FailingRunoffModuleLeavesEverythingElseUncomputed) {
    network(1990, 1991);
    module("RU", 1);
    module("CR", 2);
    module("RU", 3);
    ru.wholePeriodResult = 0;
    element("BL", 1);

    EXPECT_EQ(calculate(), 0);
    EXPECT_EQ(takeLog(), (Strings{"RU 1 whole", "CR WriteSErr", "RV WriteSErr"}));
    EXPECT_EQ(count("dialog 129 set 0/1093 progress"), 24);
    EXPECT_EQ(readFile("H1RUN.SUM"), "");  // opened, nothing written
}

TEST_F(DriverTest, ErrorReportGetsTheSupplyFailureSummariesChannelFirst) {
    network(1990, 1991, "ABC");
    module("RV", 3).failures = {0, 2, 0, 0};
    module("CR", 1).failures = {255, 0, 0, 7};
    module("CR", 6);  // no failures: nothing written
    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(readFile("QAVO2000.ERR"), kReportHead +
                                                "          Network: ABC\n"
                                                "\n"
                                                "CR module 1\n"
                                                "At least 255 failure(s) of kind 1\n"
                                                "At least 7 failure(s) of kind 4\n"
                                                "\n"
                                                "RV module 3\n"
                                                "At least 2 failure(s) of kind 2\n");
    EXPECT_EQ(sv.sg.flags().errorsWritten, 1);
    EXPECT_EQ(sv.sg.flags().errorReportOpen, 0);
}

TEST_F(DriverTest, RecordedNamesAreUsedAgain) {
    network(1990, 1991);
    module("CR", 1);
    element("BL", 1);
    ASSERT_EQ(sv.sg.SG_SetErrorFile(at("RUN.ERR")), 1);
    ASSERT_EQ(sv.sg.SG_SetSummaryFile(at("MY.SUM")), 1);
    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(readFile("RUN.ERR"), kReportHead + "          Network: H1\n");
    EXPECT_EQ(readFile("MY.SUM"), "**** 1990 ****\n \n**** 1991 ****\n \n");
    EXPECT_FALSE(fs::exists(at("QAVO2000.ERR")));
    EXPECT_FALSE(fs::exists(at("H1RUN.SUM")));
    kit.clearTranscript();

    // The next run finds both files and asks before replacing each; Overwrite
    // All at the first covers the second.
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll));
    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(count("dialog 135 load"), 1);
    EXPECT_EQ(readFile("MY.SUM"), "**** 1990 ****\n \n**** 1991 ****\n \n");
    EXPECT_EQ(sv.sg.flags().overwriteAll, 0);
}

TEST_F(DriverTest, RefusedSummaryFileRunsWithoutIt) {
    network(1990, 1991);
    module("CR", 1);
    element("BL", 1);
    ASSERT_EQ(sv.sg.SG_SetSummaryFile(at("OLD.SUM")), 1);
    writeFile("OLD.SUM", "old\n");
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    EXPECT_EQ(calculate(), 1);
    EXPECT_EQ(readFile("OLD.SUM"), "old\n");
    EXPECT_TRUE(sv.sg.SG_GetSummaryFile().blank());
    const Strings t = withoutProgress();
    EXPECT_EQ(std::count(t.begin(), t.end(), "dialog 135 set 0/1105 text \"The Summary File:\""), 1)
        << kit.transcriptText();
}

TEST_F(DriverTest, ErrorReportThatCannotBeOpenedEndsTheRun) {
    network(1990, 1991);
    module("CR", 1);
    element("BL", 1);
    writeFile("QAVO2000.ERR", "old\n");
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    EXPECT_EQ(calculate(), 0);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(count("dialog 129 load"), 0);
    EXPECT_FALSE(fs::exists(at("H1RUN.SUM")));
    EXPECT_TRUE(sv.sg.SG_GetErrorFile().blank());
}

// A Summary File that cannot take its lines (the disk is full) is told once,
// gets no further lines, and the run does not count as a success.
TEST_F(DriverTest, SummaryFileOnAFullDiskIsToldAndFailsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    network(1990, 1992);
    module("CR", 2) = {.outflow = 8};
    route(8, "CR", 2, "ZM", 0);
    element("RT", 8);
    fs::create_symlink("/dev/full", dir / "FULL.SUM");
    ASSERT_EQ(sv.sg.SG_SetSummaryFile(at("FULL.SUM")), 1);
    // The name exists: the output check asks; Overwrite All empties it in place.
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll));
    kit.push(Step::ok());

    EXPECT_EQ(calculate(), 0);
    EXPECT_EQ(boxes(), (Strings{summaryFailed(at("FULL.SUM"))})) << kit.transcriptText();
    // All months were computed all the same.
    EXPECT_EQ(takeLog().size(), 36u + 2u);
    EXPECT_TRUE(fs::is_symlink(dir / "FULL.SUM"));
    EXPECT_FALSE(sv.units.isOpen(unit::kSummaryFile));
}

// The unit of the Summary File closed under the run's feet: the lines of the
// next September cannot go anywhere.
TEST_F(DriverTest, SummaryFileClosedDuringTheRunIsToldAndFailsTheRun) {
    network(1990, 1992);
    module("CR", 2) = {.outflow = 8};
    route(8, "CR", 2, "ZM", 0);
    element("RT", 8);
    cr.afterCalculate = [&](int, int period) {
        if (period == 15) sv.units.close(unit::kSummaryFile);
    };
    kit.push(Step::ok());

    EXPECT_EQ(calculate(), 0);
    EXPECT_EQ(boxes(), (Strings{summaryFailed(at("H1RUN.SUM"))})) << kit.transcriptText();
    EXPECT_EQ(readFile("H1RUN.SUM"),
              "**** 1990 ****\n"
              " RT   8 Q   1.01   1.02   1.03   1.04   1.05   1.06   1.07   1.08   1.09   1.10   1.11   1.12\n");
    EXPECT_EQ(takeLog().size(), 36u + 2u);
}

// A line of the Simulation Error Report that cannot be written closes the
// report with its message; the run does not count as a success.
TEST_F(DriverTest, ReportLineThatCannotBeWrittenFailsTheRun) {
    network(1990, 1992);
    module("CR", 2) = {.outflow = 8};
    route(8, "CR", 2, "ZM", 0);
    cr.afterCalculate = [&](int, int period) {
        if (period != 15) return;
        sv.units.close(unit::kErrorReport);
        sv.es.ES_Clear();
        sv.es.ES_AddString("Water balance error", 0);
        sv.er.ES_WriteEF();
    };
    kit.push(Step::ok());

    EXPECT_EQ(calculate(), 0);
    EXPECT_EQ(boxes().size(), 1u) << kit.transcriptText();
    EXPECT_EQ(sv.sg.flags().errorReportOpen, 0);
    // Every month is computed; no supply failure summary goes to a closed report.
    EXPECT_EQ(takeLog().size(), 36u);
}

}  // namespace
}  // namespace qavo::drivertest
