// The fixture of the module family tests: the shared services fixture with
// the program's resources and a status bar, the network model, a network set
// up in the test's folder when asked for, the fixtures of tests/data/modules,
// flows files, rainfiles and routes made for a test, and transcript helpers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kit/transcript.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/services.h"
#include "testing/services_fixture.h"

namespace qavo::moduletest {

namespace fs = std::filesystem;

using kit::transcript::infoBox;
using kit::transcript::okBox;
using kit::transcript::quote;
using test::readPath;

// A Yes/No question with Yes preselected, answered as given (1 Yes, 2 No).
inline std::string askYes(std::string_view title, std::string_view text, int answer) {
    return kit::transcript::question(title, text, kit::kYes, answer);
}

inline std::string status(std::string_view text) { return kit::transcript::status(2, text); }

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "modules"; }

class ModuleTest : public test::ServicesFixture {
protected:
    ModuleTest() : ServicesFixture({.resources = true, .statusParts = 3}) {}

    // Network name, data and result folders and the simulation years, set silently.
    void network(std::string_view name = "ABC", int start = 1980, int end = 1981) {
        ASSERT_EQ(sv.sg.SG_SetNetName(name), 1);
        ASSERT_EQ(sv.sg.SG_SetInDir(dir.string()), 1);
        ASSERT_EQ(sv.sg.SG_SetOutDir(dir.string()), 1);
        ASSERT_EQ(sv.sg.SG_SetStartYear(start), 1);
        ASSERT_EQ(sv.sg.SG_SetEndYear(end), 1);
        kit.clearTranscript();
    }

    // The data folder, ending in a slash.
    std::string folder() const { return dir.string() + "/"; }
    // Copies a fixture of tests/data/modules/<sub> into the data folder.
    void fixture(std::string_view sub, std::string_view name, std::string_view as = {}) const {
        fs::copy_file(dataDir() / std::string(sub) / std::string(name), dir / std::string(as.empty() ? name : as),
                      fs::copy_options::overwrite_existing);
    }

    // A Defined Flows File of the simulation years with the same value in
    // every month.
    void flowsFile(std::string_view name, float value) const {
        std::array<float, 12> months{};
        months.fill(value);
        std::vector<std::array<float, 12>> years;
        for (int y = sv.sg.SG_GetStartYear(); y <= sv.sg.SG_GetEndYear(); ++y) years.push_back(months);
        flowsFile(name, years);
    }
    // One line per simulation year from the first.
    void flowsFile(std::string_view name, const std::vector<std::array<float, 12>>& years) const {
        std::string content;
        int year = sv.sg.SG_GetStartYear();
        for (const auto& months : years) {
            content += "    " + fortran::I(year++, 4) + " ";
            for (float v : months) content += fortran::F(v, 7, 3) + " ";
            content += "\n";
        }
        writeFile(name, content);
    }
    // A rainfile (layout 1) of the simulation years with the same percentage
    // of M.A.P. in every month.
    void rainfile(std::string_view name, float percent) const {
        std::string content;
        for (int year = sv.sg.SG_GetStartYear(); year <= sv.sg.SG_GetEndYear(); ++year) {
            content += "STATION" + fortran::I(year, 4);
            for (int m = 0; m < 12; ++m) content += fortran::F(percent, 7, 2);
            content += "\n";
        }
        writeFile(name, content);
    }

    // A route made as a module family makes it: read (blank: no flows file),
    // then given its ends.
    void route(int number, std::string_view flows = " ") {
        ASSERT_EQ(net.rt.RT_Read(number, flows), 1) << kit.transcriptText();
    }
    void upstream(int number, std::string_view code, int module) {
        ASSERT_EQ(net.rt.RT_SetNUP(number, module, code), 1) << kit.transcriptText();
    }
    void downstream(int number, std::string_view code, int module) {
        ASSERT_EQ(net.rt.RT_SetNDN(number, module, code), 1) << kit.transcriptText();
    }

    NetworkModel net{sv};
};

}  // namespace qavo::moduletest
