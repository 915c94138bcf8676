// The conversion of the example network BAR to QAVO90's limits and layout
// gives the committed fixture tests/data/dos/baron/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "run_fixture.h"

namespace qavo::dos::testing {
namespace {

// The file names are compared as whole sets before any contents, so a file the converter fails to
// write and one it writes in excess both fail the test.
TEST(ConvertNetwork, TheExampleBarGivesTheCommittedFixture) {
    // Running an empty program probes for the interpreter; a nonzero status skips the test instead
    // of failing it.
    if (std::system("python3 -c '' > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // Going up two levels turns the test data folder into the root that holds dos/ and examples/.
    // A trailing slash in QAVO_TEST_DATA would use up one of the two steps.
    const fs::path root = fs::path(QAVO_TEST_DATA).parent_path().parent_path();
    TempFolder out;
    // The single quotes keep paths with spaces together as one shell argument.
    const std::string command = "python3 '" + (root / "dos/tools/convert_network.py").string() + "' '" +
                                (root / "examples/baron").string() + "' BAR '" + out.path().string() +
                                "' --output results/";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(out.path())) written.insert(e.path().filename().string());
    std::set<std::string> committed;
    for (const auto& e : fs::directory_iterator(dataFolder() / "baron")) committed.insert(e.path().filename().string());
    EXPECT_EQ(written, committed);
    for (const std::string& name : written) {
        EXPECT_EQ(readFile(out.path() / name), readFile(dataFolder() / "baron" / name)) << name;
    }
}

TEST(ConvertNetwork, ANetworkBeyondTheLimitsIsRefused) {
    if (std::system("python3 -c '' > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path root = fs::path(QAVO_TEST_DATA).parent_path().parent_path();
    TempFolder out;
    // Only the --output folder differs from the accepted run above, so the refusal comes from its
    // length.
    const std::string command = "python3 '" + (root / "dos/tools/convert_network.py").string() + "' '" +
                                (root / "examples/baron").string() + "' BAR '" + out.path().string() +
                                "' --output results/of/the/calibration/run/ 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace qavo::dos::testing
