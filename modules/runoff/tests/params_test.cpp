// The table of calibration parameters written into an open report.

#include <gtest/gtest.h>

#include <string>

#include "../../common/tests/module_fixture.h"
#include "runoff/runoff.h"

namespace qavo {
namespace {

using moduletest::okBox;

class RunoffParamsTest : public moduletest::ModuleTest {
protected:
    RunoffParamsTest() { network("ABC", 1980, 1981); }

    std::string golden(const std::string& name) const {
        return readPath(moduletest::dataDir() / "runoff" / "print" / name);
    }
    // The table written to a fresh file on the statistics channel.
    std::string table() {
        EXPECT_TRUE(sv.units.replace(unit::kStatisticsOne, at("STATS.OUT")));
        EXPECT_EQ(ru.RU_WriteParams(unit::kStatisticsOne), 1);
        EXPECT_TRUE(sv.units.close(unit::kStatisticsOne));
        return readFile("STATS.OUT");
    }

    Runoff ru{sv, net};
};

TEST_F(RunoffParamsTest, OneRowPerModuleInRecordOrder) {
    ASSERT_EQ(ru.RU_Read(7, "", 0), 1);
    RunoffRecord& a = *ru.recordFor(7);
    a.POW = 2.5f, a.SL = 12.0f, a.ST = 150.0f, a.FT = 8.25f, a.GW = 1.5f, a.ZMIN = 20.0f, a.ZMAX = 350.0f;
    a.PI = 1.5f, a.TL = 0.25f, a.GL = 2.5f, a.R = 0.5f;
    // Read after 7, so listed after it; a value too wide for its column.
    ASSERT_EQ(ru.RU_Read(9999, "", 0), 1);
    RunoffRecord& b = *ru.recordFor(9999);
    b.POW = 1.0f, b.ST = 123456.7f, b.FT = 4.0f, b.ZMIN = -5.5f;
    kit.clearTranscript();
    EXPECT_EQ(table(), golden("PARAMS.txt"));
    expectTranscript({});
}

TEST_F(RunoffParamsTest, WithoutModulesOnlyLegendHeadingAndRules) {
    EXPECT_EQ(table(), golden("PARAMS0.txt"));
    expectTranscript({});
}

TEST_F(RunoffParamsTest, AChannelThatIsNotOpenEndsAtTheFirstLine) {
    kit.push(kit::Step::ok());
    EXPECT_EQ(ru.RU_WriteParams(unit::kStatisticsOne), 0);
    expectTranscript({okBox("Programming Error", "ES_WRITE: File not open.")});
}

}  // namespace
}  // namespace qavo
