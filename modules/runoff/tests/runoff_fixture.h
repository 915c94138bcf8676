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

    Runoff ru{sv, net};
};

}  // namespace qavo::moduletest
