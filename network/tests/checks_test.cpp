// The module check, the connectivity check and the reset before a run: which
// modules and routes they hand to their families, with which report flag,
// and what they answer.

#include <string>
#include <vector>

#include "driver_test_support.h"

namespace qavo::drivertest {
namespace {

using Strings = std::vector<std::string>;

class ChecksTest : public DriverFixture {
protected:
    NetworkChecks checks{sv, net};
};

TEST_F(ChecksTest, ModuleCheckTestsEveryModuleFlaggedYInListOrder) {
    network(1990, 1991);
    module("RV", 4);
    module("CR", 2).checkResult = 0;
    module("RR", 3, "N").checkResult = 0;  // would fail, but is not computed
    module("RU", 1);
    module("CR", 5);

    EXPECT_EQ(checks.SY_CheckModules(), 0);
    // The modules after the failing one are tested too.
    EXPECT_EQ(takeLog(), (Strings{"RV Check 4 Y", "CR Check 2 Y", "RU Check 1 Y", "CR Check 5 Y"}));

    cr.modules[2].checkResult = 1;
    EXPECT_EQ(checks.SY_CheckModules("N"), 1);
    EXPECT_EQ(takeLog(), (Strings{"RV Check 4 N", "CR Check 2 N", "RU Check 1 N", "CR Check 5 N"}));
    EXPECT_TRUE(kit.transcript().empty()) << kit.transcriptText();
}

TEST_F(ChecksTest, ReportFlagIsYUnlessExactlyN) {
    network(1990, 1991);
    module("CR", 1);
    struct Case {
        std::optional<std::string_view> given;
        const char* passed;
    };
    const Case cases[] = {{std::nullopt, "Y"}, {"Y", "Y"}, {"N", "N"}, {"n", "Y"}, {"NO", "Y"}, {"", "Y"}};
    for (const Case& c : cases) {
        EXPECT_EQ(checks.SY_CheckModules(c.given), 1);
        EXPECT_EQ(takeLog(), (Strings{std::string("CR Check 1 ") + c.passed})) << (c.given ? *c.given : "none");
    }
}

TEST_F(ChecksTest, ModuleCheckPassesWithNothingToTest) {
    network(1990, 1991);
    EXPECT_EQ(checks.SY_CheckModules(), 1);  // no modules
    module("CR", 1, "N").checkResult = 0;
    module("RV", 2, "N").checkResult = 0;
    EXPECT_EQ(checks.SY_CheckModules(), 1);  // all flagged "N": 0 tested, 0 passed
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(ChecksTest, ModuleOfAnAbsentFamilyCountsAsFailedWithoutMessage) {
    network(1990, 1991);
    module("RR", 3);
    module("CR", 1);
    families.remove(ModuleCode::RR);
    EXPECT_EQ(checks.SY_CheckModules(), 0);
    EXPECT_EQ(takeLog(), (Strings{"CR Check 1 Y"}));
    EXPECT_TRUE(kit.transcript().empty()) << kit.transcriptText();
}

TEST_F(ChecksTest, ConnectivityCheckTestsEveryRouteWhateverTheModuleFlags) {
    network(1990, 1991);
    EXPECT_EQ(checks.SY_CheckRoutes(), 1);  // no routes
    EXPECT_TRUE(kit.transcript().empty());

    module("RU", 1, "N");
    module("CR", 2, "N");
    route(1, "RU", 1, "CR", 2);
    // A source route without defined flows fails, whatever its modules.
    route(2, "ZM", 0, "CR", 2);

    kit.push({kit::Step::ok(), kit::Step::ok()});
    EXPECT_EQ(checks.SY_CheckRoutes(), 0);
    EXPECT_EQ(kit.transcript(),
              (Strings{okBox("Connectivity Check", "Route number: 1\rThis route is VALID."),
                       okBox("Connectivity Check",
                             "Route number: 2\rThis route has a Zero Source Module.\r"
                             "It must therefore have defined flows.")}))
        << kit.transcriptText();
    kit.clearTranscript();

    // "N": only the failure is reported.
    kit.push(kit::Step::ok());
    EXPECT_EQ(checks.SY_CheckRoutes("N"), 0);
    EXPECT_EQ(kit.transcript(), (Strings{okBox("Connectivity Check",
                                               "Route number: 2\rThis route has a Zero Source Module.\r"
                                               "It must therefore have defined flows.")}))
        << kit.transcriptText();
    EXPECT_TRUE(takeLog().empty());  // the module checks are not asked
}

TEST_F(ChecksTest, ResetWithoutModulesAnswers0AndResetsNothing) {
    network(1990, 1991);
    route(1, "ZM", 0, "ZM", 0);
    ASSERT_EQ(net.rt.RT_SetValue(1, 3, 5.0f), 1);
    EXPECT_EQ(checks.SY_Reset(), 0);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(net.rt.RT_IsProcessed(1), 1);
    EXPECT_EQ(net.rt.RT_GetValue(1, 3), 5.0f);
}

TEST_F(ChecksTest, ResetPreparesEveryFamilyThenTheRoutes) {
    network(1990, 1991);
    module("RV", 4);
    module("CR", 2, "N");  // reset all the same: the families reset all their modules
    module("RU", 1);
    route(1, "RU", 1, "CR", 2);
    ASSERT_EQ(net.rt.RT_SetValue(1, 24, 5.0f), 1);

    EXPECT_EQ(checks.SY_Reset(), 1);
    EXPECT_EQ(takeLog(), (Strings{"RU Reset", "CR Reset", "RR Reset", "RV Reset"}));
    EXPECT_EQ(net.rt.RT_IsProcessed(1), 0);
    EXPECT_EQ(net.rt.RT_GetValue(1, 24), 0.0f);
    EXPECT_TRUE(kit.transcript().empty()) << kit.transcriptText();
}

}  // namespace
}  // namespace qavo::drivertest
