// The fixture of the route tests: the services fixture with the program's
// resources and a status bar of three parts, the network model, a
// simulation period, and transcript helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "testing/services_fixture.h"

namespace qavo::routetest {

namespace fs = std::filesystem;

using kit::transcript::infoBox;
using kit::transcript::okBox;
using kit::transcript::quote;

// A Yes/No question with No preselected, answered as given.
inline std::string askNo(std::string_view title, std::string_view text, int answer) {
    return kit::transcript::question(title, text, kit::kNo, answer);
}

inline const std::string kReading = kit::transcript::status(2, "Reading Route data");
inline const std::string kReady = kit::transcript::status(2, "Ready");

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "network" / "routes"; }

class RoutesTest : public test::ServicesFixture {
protected:
    RoutesTest() : ServicesFixture({.resources = true, .statusParts = 3}) {}

    // Simulation years, network name and result folder, set silently.
    void period(int start, int end) {
        ASSERT_EQ(sv.sg.SG_SetStartYear(start), 1);
        ASSERT_EQ(sv.sg.SG_SetEndYear(end), 1);
    }
    void network(std::string_view name = "ABC") {
        ASSERT_EQ(sv.sg.SG_SetNetName(name), 1);
        ASSERT_EQ(sv.sg.SG_SetOutDir(dir.string()), 1);
        ASSERT_EQ(sv.sg.SG_SetInDir(dir.string()), 1);
    }

    // A route made as the module families make them: read with a blank
    // file name, then given its ends.
    void route(int number, std::string_view upCode = "", int up = -1, std::string_view dnCode = "", int dn = -1) {
        ASSERT_EQ(rt.RT_Read(number, " "), 1);
        if (!upCode.empty()) {
            ASSERT_EQ(rt.RT_SetNUP(number, up, upCode), 1);
        }
        if (!dnCode.empty()) {
            ASSERT_EQ(rt.RT_SetNDN(number, dn, dnCode), 1);
        }
    }

    NetworkModel net{sv};
    Routes& rt = net.rt;
};

}  // namespace qavo::routetest
