// The fuzz entry point of the network file reading on the fixture networks
// and on damaged copies of them: cut short at every line, with lines
// doubled, and with bytes of a network replaced. Each run must end without
// a crash, a hang or an escaping exception.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace qavo::dos::testing {
namespace {

int fuzz(const std::string& text) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(FuzzEntry, SurvivesDamagedNetworkFiles) {
    // The network of the scratch folder's modules, and the fixtures.
    const std::string own =
        "FUZ  1\n\n\nY\n0 50\nY\n   3\n3RRY\n1CRY\n2RVY\n   1\n   4 'Gauge'\n'FUZ.FLO'\n1990 1992\n   7\n"
        "     1     0     1     0\n     2     1     2     0\n     3     2     0     0\n     4     1     0     0\n"
        "     5     2     0     0\n     6     2     3     0\n     7     3     0     0\n    3\n"
        "'RT'    1 'Q'\n'RV'    2 'Q'\n'BL'    0 'Q'\n";
    std::vector<std::string> networks = {own};
    for (const char* f : {"channel/CHN.NET", "irrigation/IRR.NET", "reservoir/RES.NET", "baron/BAR.NET"}) {
        networks.push_back(readFile(dataFolder() / f));
    }
    for (const std::string& net : networks) {
        EXPECT_EQ(fuzz(net), 0);
        const std::vector<std::string> ls = lines(net);
        for (std::size_t n = 0; n < ls.size(); ++n) {
            fuzz(joinLines({ls.begin(), ls.begin() + static_cast<std::ptrdiff_t>(n)}));
            std::vector<std::string> doubled = ls;
            doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(n), ls[n]);
            fuzz(joinLines(doubled));
        }
        for (std::size_t i = 0; i < net.size(); i += 7) {
            for (const char c : {'\0', '9', '-', '\'', ',', '/', '*'}) {
                std::string damaged = net;
                damaged[i] = c;
                fuzz(damaged);
            }
        }
    }
    fuzz("");
    fuzz(std::string(5000, '9'));
}

}  // namespace
}  // namespace qavo::dos::testing
