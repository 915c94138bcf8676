// The print-out of runoff modules: golden files compared byte for byte, the
// print file of one module and of all of them, and a channel that is not open.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../common/tests/module_fixture.h"
#include "runoff/runoff.h"

namespace qavo {
namespace {

using moduletest::okBox;

class RunoffPrintTest : public moduletest::ModuleTest {
protected:
    RunoffPrintTest() {
        network("ABC", 1980, 1981);
        std::ofstream out(at("HILL.RAN"), std::ios::binary);
        out << "HILL   1980  10.00   8.00   9.00   7.00   8.00   9.00  10.00   9.00   8.00   7.00   8.00   7.00\n"
               "HILL   1981  10.00   8.00   9.00   7.00   8.00   9.00  10.00   9.00   8.00   7.00   8.00   7.00\n";
    }

    // Module 7: every kind of line, a value too wide for its field in each
    // of the two parameter widths, evaporations on both sides of 100.
    void hill() {
        ASSERT_EQ(ru.RU_Read(7, "", 0), 1);
        RunoffRecord& r = *ru.recordFor(7);
        r.name.assign("Hill Catchment");
        r.area = 123.456f;
        r.MAP = 650.7f;
        r.rainfile = net.rg.RG_Read(at("HILL.RAN"));
        ASSERT_GE(r.rainfile, 1);
        r.POW = 2.5f, r.SL = 12.0f, r.ST = 1000.5f, r.FT = 8.25f, r.GW = 1.5f, r.ZMIN = 20.0f, r.ZMAX = 12345.6f;
        r.PI = 1.5f, r.TL = 0.25f, r.GL = 2.5f, r.R = 0.5f;
        r.evaporation = {85, 120, 99.9f, 100, 60, 45.5f, 30, 25, 40, 70, 110, 150};
        r.panFactors = {0.85f, 1, 1.2f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f};
        r.afforestation.count = 2;
        r.afforestation.years = {1980, 2000};
        r.afforestation.values = {12.5f, 40.26f};
        r.routeCount = 2;
        r.routes[0] = 21;
        r.percentages[0] = 60.0f;
        r.routes[1] = 22;
        r.percentages[1] = 40.0f;
    }
    // Module 8: the defaults, no rainfile, no routes, a paved table.
    void valley() {
        ASSERT_EQ(ru.RU_Read(8, "", 0), 1);
        RunoffRecord& r = *ru.recordFor(8);
        r.name.assign("Valley");
        r.area = 5.0f;
        r.MAP = 400.0f;
        r.paved.count = 2;
        r.paved.years = {1980, 2000};
        r.paved.values = {0.05f, 0.125f};
    }

    // A golden print-out with the data folder put in.
    std::string golden(const std::string& name) const {
        std::string text = readPath(moduletest::dataDir() / "runoff" / "print" / name);
        const std::string folder = dir.string();
        for (std::size_t at = text.find("@DATA@"); at != std::string::npos; at = text.find("@DATA@")) {
            text.replace(at, 6, folder);
        }
        return text;
    }

    std::string printFile() const { return (dir / "QAVO2000.prt").string(); }
    std::string printed() const { return "print \"" + printFile() + "\" width=80"; }

    Runoff ru{sv, net};
};

TEST_F(RunoffPrintTest, PrintOutOfOneModuleToAnOpenChannel) {
    hill();
    ASSERT_TRUE(sv.units.replace(unit::kRunoffPrintOne, at("ONE.PRT")));
    kit.clearTranscript();
    EXPECT_EQ(ru.RU_PrintM(7, unit::kRunoffPrintOne), 1);
    ASSERT_TRUE(sv.units.close(unit::kRunoffPrintOne));
    expectTranscript({});
    EXPECT_EQ(readFile("ONE.PRT"), golden("RU7.prt"));
}

TEST_F(RunoffPrintTest, PrintWritesThePrintFileAndPrintsIt) {
    hill();
    kit.clearTranscript();
    kit.push(kit::Step::printDialog(true));
    EXPECT_EQ(ru.RU_Print(7), 1);
    expectTranscript({"print-dialog -> ok", printed()});
    EXPECT_EQ(readPath(printFile()), golden("RU7.prt"));
    EXPECT_FALSE(sv.units.isOpen(unit::kRunoffPrintOne));
}

TEST_F(RunoffPrintTest, PrintAllSeparatesTheModulesByAFormFeed) {
    hill();
    valley();
    kit.clearTranscript();
    kit.push(kit::Step::printDialog(true));
    EXPECT_EQ(ru.RU_PrintAll(), 1);
    expectTranscript({"print-dialog -> ok", printed()});
    EXPECT_EQ(readPath(printFile()), golden("ALL.prt"));
    EXPECT_FALSE(sv.units.isOpen(unit::kRunoffPrintAll));
}

TEST_F(RunoffPrintTest, NoModuleOrNoChannel) {
    hill();
    kit.clearTranscript();
    // No such module: nothing to say.
    ASSERT_TRUE(sv.units.replace(unit::kRunoffPrintOne, at("ONE.PRT")));
    EXPECT_EQ(ru.RU_PrintM(9, unit::kRunoffPrintOne), 0);
    ASSERT_TRUE(sv.units.close(unit::kRunoffPrintOne));
    expectTranscript({});
    EXPECT_EQ(readFile("ONE.PRT"), "");

    kit.push(kit::Step::ok());
    EXPECT_EQ(ru.RU_PrintM(7, unit::kRunoffPrintOne), 0);
    expectTranscript({okBox("Programming Error", "RU_PrintM: File not open.")});

    // A print-out that failed is not printed.
    EXPECT_EQ(ru.RU_Print(9), 0);
    expectTranscript({});
}

}  // namespace
}  // namespace qavo
