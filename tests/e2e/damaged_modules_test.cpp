// Opening an example network whose module files are damaged: every module
// file is taken from the bytes read ahead while the network is read, and the
// messages of the damage are those of reading each file as it stands, in
// module-list order (tests/data/e2e/damaged-modules/<basin>.txt).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "example_fixture.h"

namespace {

using namespace e2e;

class DamagedModules : public ExampleNetwork {
protected:
    // A module file of the copy changed by `change`.
    void damage(const std::string& file, const std::function<std::string(std::string)>& change) {
        const fs::path path = dataDir() / file;
        writeFile(path, change(readFile(path)));
    }
};

TEST_P(DamagedModules, AreToldInListOrderAsTheirFilesStand) {
    install();
    const std::string net = GetParam().net;
    // The runoff module: a NUL and bytes of no code page in its parameters.
    damage(net + "RU1.DAT", [](std::string t) {
        const std::size_t line4 = t.find('\n', t.find('\n', t.find('\n') + 1) + 1) + 1;
        t.replace(line4 + 3, 3, std::string("\0\xff\x80", 3));
        return t;
    });
    // The upper reach: CR LF line ends and no end to its last line.
    damage(net + "CR1.DAT", [](std::string t) {
        std::string out;
        for (char c : t) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    });
    // The irrigation module: cut in the middle of a line.
    damage(net + "RR1.DAT", [](std::string t) { return t.substr(0, t.size() / 2); });
    // The reservoir: empty.
    damage(net + "RV1.DAT", [](std::string) { return std::string(); });

    ASSERT_TRUE(app_.startUp({}));
    kit_.push({Step::file((dataDir() / (net + ".NET")).string()),
               Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk)});
    std::vector<Step> answers(5, Step::ok());
    kit_.push(answers);
    int quit = 0;
    ASSERT_TRUE(app_.commands().dispatch(qavo::cmd::kOpenNetwork, quit));
    expectGoldenIn(fs::path(QAVO_TEST_DATA) / "e2e" / "damaged-modules", std::string(GetParam().folder) + ".txt",
                   boxes());
    EXPECT_EQ(kit_.stepsLeft(), 0u) << kit_.transcriptText();
    EXPECT_EQ(app_.services().units.readAheadTaken(), kModules);
}

// Undamaged, every module file and the gauging station's file is taken
// from the bytes read ahead.
TEST_P(DamagedModules, NoneDamagedEveryFileIsTakenFromTheReadAhead) {
    openExample();
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(app_.services().units.readAheadTaken(), kModules + 1);
}

INSTANTIATE_TEST_SUITE_P(Examples, DamagedModules, ::testing::ValuesIn(kExamples), describe);

}  // namespace
