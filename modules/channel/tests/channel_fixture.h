// The fixture of the channel family tests: the module fixture with a
// network ABC over 1990-1991 in the test's folder and the channel family.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../../common/tests/module_fixture.h"
#include "channel/channel.h"
#include "kit/transcript.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo::channeltest {

namespace fs = std::filesystem;

using kit::transcript::infoBox;
using kit::transcript::okBox;
using kit::transcript::quote;
using test::readPath;
using moduletest::askYes;

inline const std::string kReading = kit::transcript::status(2, "Reading Channel data");
inline const std::string kReadingRoute = kit::transcript::status(2, "Reading Route data");
inline const std::string kReadingRainfile = kit::transcript::status(2, "Reading Rainfile data");
inline const std::string kReady = kit::transcript::status(2, "Ready");

// The identification block of a channel module message.
inline std::string heading(std::string_view name, int number) {
    std::string h = "Channel Module:";
    if (!name.empty()) h += " " + std::string(name);
    return h + "\rModule number: " + std::to_string(number) + "\r\r";
}

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "modules" / "channel"; }

class ChannelTest : public moduletest::ModuleTest {
protected:
    ChannelTest() { network("ABC", 1990, 1991); }

    ChannelRecord& rec(int module) {
        ChannelRecord* r = cr.recordFor(module);
        if (r == nullptr) throw std::runtime_error("no channel module " + std::to_string(module));
        return *r;
    }

    using ServicesFixture::expectBoxes;
    // Scripts the boxes of the lines and expects exactly them after `run`.
    template <class F>
    void expectBoxes(const std::vector<std::string>& lines, F&& run) {
        script(lines);
        run();
        expectTranscript(lines);
    }

    Channel cr{sv, net};
};

}  // namespace qavo::channeltest
