// The fixture of the runoff family tests: the shared module fixture with a
// runoff family, a network ABC over the years 1980-1981 and the rainfile
// RAIN1.RAN in the data folder.
#pragma once

#include "../../common/tests/module_fixture.h"
#include "runoff/runoff.h"

namespace qavo::moduletest {

class RunoffTest : public ModuleTest {
protected:
    RunoffTest() {
        network();
        fixture("runoff/reader", "RAIN1.RAN");
    }

    // A reader fixture copied into the data folder; its full name.
    std::string input(std::string_view name) {
        fixture("runoff/reader", name);
        return at(name);
    }
    std::string heading(std::string_view name, int number) const {
        return "Runoff Module:" + (name.empty() ? std::string() : " " + std::string(name)) +
               "\rModule number: " + std::to_string(number) + "\r\r";
    }
    std::vector<int> routesOf(const RunoffRecord& r) const {
        return std::vector<int>(r.routes.begin(), r.routes.begin() + r.routeCount);
    }

    // Module 7 as the writer's golden file holds it (the second route's share
    // as given), with its rainfile and two outflow routes.
    RunoffRecord& module7(float secondShare) {
        EXPECT_EQ(ru.RU_Read(7, "", 0), 1);
        RunoffRecord& r = *ru.recordFor(7);
        r.name.assign("O'Brien's Creek");
        r.area = 1234.56f;
        r.MAP = 650.9f;
        r.rainfile = net.rg.RG_Read(at("RAIN1.RAN"));
        r.POW = 2.5f;
        r.SL = 49.9f;
        r.ST = 300.7f;
        r.FT = 19.96f;
        r.GW = -0.5f;
        r.ZMIN = 10.2f;
        r.ZMAX = 99.99f;
        r.PI = 2.25f;
        r.TL = 0.505f;
        r.GL = 1.0f;
        r.R = 0.35f;
        r.evaporation = {120.7f, 110.0f, 90.0f, 70.5f, 60.0f, 50.0f, 55.0f, 65.0f, 80.0f, 95.0f, 110.0f, 125.9f};
        r.panFactors = {1.0f, 0.995f, 0.9f, 0.9f, 0.8f, 0.8f, 0.8f, 0.9f, 0.9f, 1.0f, 1.0f, 1.25f};
        r.afforestation.count = 2;
        r.afforestation.years[0] = 1970;
        r.afforestation.values[0] = 1.5f;
        r.afforestation.years[1] = 1990;
        r.afforestation.values[1] = 3.25f;
        r.paved.count = 1;
        r.paved.years[0] = 1985;
        r.paved.values[0] = 0.0505f;
        EXPECT_EQ(ru.RU_AddOutflow(7, 11, ""), 1);
        EXPECT_EQ(ru.RU_AddOutflow(7, 12, ""), 1);
        r.percentages[0] = 60.0f;
        r.percentages[1] = secondShare;
        kit.clearTranscript();
        return r;
    }

    Runoff ru{sv, net};
};

}  // namespace qavo::moduletest
