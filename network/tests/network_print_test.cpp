// The network print-out: every part of it, with modules that are not solved,
// routes whose ends are the zero module or lie outside the module list, no
// gauging stations, and summary elements of every code; a print file that
// cannot be opened prints nothing.

#include <gtest/gtest.h>

#include "netfile_test_support.h"
#include "resources/ids/services_dialogs.h"

namespace qavo::netfiletest {
namespace {

class NetworkPrintTest : public NetworkFileTest {
protected:
    std::string printed() const { return readPath(fs::path(results()) / "QAVO2000.prt"); }
};

TEST_F(NetworkPrintTest, EveryPartOfTheNetworkIsPrintedAt124Columns) {
    header("PR", 1950, 1960);
    ASSERT_EQ(net.list.SY_AddMR("RU", 3), 1);
    ASSERT_EQ(net.list.SY_AddMR("CR", 12), 1);
    ASSERT_EQ(net.list.SY_AddMR("RV", 2), 1);
    ASSERT_EQ(net.list.setModule(2, "CR", 12, "N"), 1);
    // Route 4 from the zero source to CR12; route 7 from RU3 to a reservoir
    // that is not in the list; route 9 from CR12 to the zero sink.
    for (int r : {4, 7, 9}) ASSERT_EQ(net.rt.RT_Read(r, " "), 1);
    ASSERT_EQ(net.rt.RT_SetNUP(4, 0, "ZM"), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(4, 12, "CR"), 1);
    ASSERT_EQ(net.rt.RT_SetNUP(7, 3, "RU"), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(7, 5, "RV"), 1);
    ASSERT_EQ(net.rt.RT_SetNUP(9, 12, "CR"), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(9, 0, "ZM"), 1);
    ASSERT_EQ(net.list.SY_AddSE("RT", 9), 1);
    ASSERT_EQ(net.list.SY_AddSE("BL", 1), 1);
    ASSERT_EQ(net.list.SY_AddSE("RV", 2), 1);

    kit.push(Step::printDialog(true));
    EXPECT_EQ(net.print.SY_Print(), 1);
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_EQ(printed(), "                    Network PR\n"
                         "\n"
                         "System Code: PR\n"
                         "Data Folder: " + data() + "\n"
                         "Result Folder: " + results() + "\n"
                         "The simulation starts in 1950\n"
                         "The simulation ends in 1960\n"
                         " \n"
                         "Number of modules in the network: 3\n"
                         "Modules in order of solution:\n"
                         "    RU 3 (Runoff Module:) will be solved.\n"
                         "    CR 12 (Channel Module:) will not be solved.\n"
                         "    RV 2 (Reservoir Module:) will be solved.\n"
                         " \n"
                         "The network contains No Gauging Stations.\n"
                         " \n"
                         "The Network has 3 routes.\n"
                         "    Route 4 From Zero Source  To CR12\n"
                         "    Route 7 From RU3  To Zero Sink\n"
                         "    Route 9 From CR12  To Zero Sink\n"
                         " \n"
                         "The Network has 3 Summary elements.\n"
                         "    Flows in route 9\n"
                         "    Blank line\n"
                         "    Storage in reservoir 2\n");
    const std::string file = results() + "QAVO2000.prt";
    EXPECT_EQ(linesOf("print "), std::vector<std::string>{"print \"" + file + "\" width=124"});
    EXPECT_EQ(sv.sg.flags().overwriteAll, 0);

    // A second print-out replaces the file without asking; the printer is
    // chosen, so no dialog.
    EXPECT_EQ(net.print.SY_Print(), 1);
    EXPECT_EQ(linesOf("box"), std::vector<std::string>{});
}

TEST_F(NetworkPrintTest, AnEmptyNetworkPrintsItsHeadAndCounts) {
    header("E", 1990, 1991);
    kit.push(Step::printDialog(false));
    EXPECT_EQ(net.print.SY_Print(), 1);
    EXPECT_EQ(printed(), "                    Network E\n\nSystem Code: E\nData Folder: " + data() +
                             "\nResult Folder: " + results() +
                             "\nThe simulation starts in 1990\nThe simulation ends in 1991\n \n"
                             "Number of modules in the network: 0\n \nThe network contains No Gauging Stations.\n \n"
                             "The Network has 0 routes.\n \nThe Network has 0 Summary elements.\n");
    // The user cancelled the printer dialog: nothing was printed.
    EXPECT_EQ(linesOf("print "), std::vector<std::string>{});
}

TEST_F(NetworkPrintTest, APrintFileThatCannotBeOpenedPrintsNothing) {
    header("E", 1990, 1991);
    // A folder in the place of the print file: the output check offers
    // another name, and the user quits.
    fs::create_directory(fs::path(results()) / "QAVO2000.prt");
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    EXPECT_EQ(net.print.SY_Print(), 0);
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_EQ(linesOf("print"), std::vector<std::string>{});
    EXPECT_EQ(sv.sg.flags().overwriteAll, 0);
}

}  // namespace
}  // namespace qavo::netfiletest
