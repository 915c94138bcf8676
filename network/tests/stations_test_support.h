// The fixture of the gauging station tests: the services fixture with the
// program's resources and a status bar of three parts, the station files
// copied into the test folder, the period 1920-1924 and the network ABC
// whose data folder is the test folder, and the network model.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "network/network.h"
#include "testing/services_fixture.h"

namespace qavo::stationtest {

class StationsFixture : public test::ServicesFixture {
protected:
    StationsFixture() : ServicesFixture({.resources = true, .statusParts = 3}) {
        copyFiles(std::filesystem::path(QAVO_TEST_DATA) / "network" / "stations");
        if (sv.sg.SG_SetStartYear(1920) != 1 || sv.sg.SG_SetEndYear(1924) != 1 || sv.sg.SG_SetNetName("ABC") != 1 ||
            sv.sg.SG_SetInDir(dir.string()) != 1) {
            throw std::runtime_error("the network settings were refused");
        }
        kit.clearTranscript();
    }

    // A route as the module families make them.
    void route(int number) {
        ASSERT_EQ(net.rt.RT_Read(number, " "), 1);
        ASSERT_EQ(net.rt.RT_SetNUP(number, 0, "ZM"), 1);
        kit.clearTranscript();
    }

    NetworkModel net{sv};
    Stations& ob = net.ob;
};

}  // namespace qavo::stationtest
