// The fixture of the irrigation family tests: the module fixture with a
// network ABC over 1990-1991 in the test's folder and the irrigation family,
// the values of a module file, and rainfiles of any years.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../../common/tests/module_fixture.h"
#include "irrigation/irrigation.h"
#include "kit/transcript.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/services.h"

namespace qavo::irrigationtest {

namespace fs = std::filesystem;

using kit::transcript::infoBox;
using kit::transcript::okBox;
using test::readPath;

// A Yes/No question with the given default, answered as given (1 Yes, 2 No).
inline std::string ask(std::string_view title, std::string_view text, int answer, int defaultButton = 1) {
    return kit::transcript::question(title, text, defaultButton, answer);
}

inline const std::string kReading = kit::transcript::status(2, "Reading Irrigation data");
inline const std::string kReadingRoute = kit::transcript::status(2, "Reading Route data");
inline const std::string kReadingRainfile = kit::transcript::status(2, "Reading Rainfile data");
inline const std::string kReady = kit::transcript::status(2, "Ready");

// The identification block of an irrigation module message.
inline std::string heading(std::string_view name, int number) {
    return "Irrigation Module: " + std::string(name) + "\rModule number: " + std::to_string(number) + "\r\r";
}
// The block for a position outside the array.
inline std::string noHeading(int position = 0) {
    return "Irrigation Module: Unnamed or Error\rModule number: " + std::to_string(position) + "\r\r";
}

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "modules" / "irrigation"; }

// The values of a module file, written in the layout of the family's writer.
struct ModuleFile {
    int number = 5;
    std::string name = "Vaal Irrigation";
    std::string map = "650.";
    std::string rainfile = "RAIN.RAN";
    std::string count = "2";
    std::string years = " 1990 2005";
    std::string areas = " 10.00 20.00";
    std::string pIndex = "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5";
    std::string evaporation = "150 150 150 150 150 150 150 150 150 150 150 150";
    std::string pan = "1 1 1 1 1 1 1 1 1 1 1 1";
    std::string allocation = "900 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7";
    std::string abstraction = "3";
    std::string returnLine = "4 25.00";

    std::string text() const {
        return std::to_string(number) + " '" + name + "'\n" + map + " '" + rainfile + "'\n" + count + "\n" + years +
               "\n" + areas + "\n" + pIndex + "\n" + evaporation + "\n" + pan + "\n" + allocation + "\n" +
               abstraction + "\n" + returnLine + "\n";
    }
};

class IrrigationTest : public moduletest::ModuleTest {
protected:
    IrrigationTest() { network("ABC", 1990, 1991); }
    // Copies a fixture of tests/data/modules/irrigation into the data folder.
    void fixture(std::string_view name) const {
        fs::copy_file(dataDir() / std::string(name), dir / std::string(name), fs::copy_options::overwrite_existing);
    }

    // A rainfile (layout 1) of the years with the same percentage of M.A.P.
    // in every month.
    void rainfile(std::string_view name, float percent, int first = 1990, int last = 1995) const {
        std::vector<std::array<float, 12>> years;
        std::array<float, 12> months{};
        months.fill(percent);
        for (int y = first; y <= last; ++y) years.push_back(months);
        rainfile(name, years, first);
    }
    // One line of monthly percentages per year from the first.
    void rainfile(std::string_view name, const std::vector<std::array<float, 12>>& years, int first = 1990) const {
        std::string content;
        int year = first;
        for (const auto& months : years) {
            content += "STATION" + fortran::I(year++, 4);
            for (float v : months) content += fortran::F(v, 7, 2);
            content += "\n";
        }
        writeFile(name, content);
    }
    const RouteRecord& routeRec(int number) const {
        const RouteRecord* r = net.rt.record(number);
        if (r == nullptr) throw std::runtime_error("no route " + std::to_string(number));
        return *r;
    }

    // An empty module made as the Add New command makes it.
    IrrigationRecord& blank(int module, std::string_view name = "Plain") {
        EXPECT_EQ(rr.RR_Read(module, "", 0), 1);
        IrrigationRecord& r = rec(module);
        r.name.assign(name);
        kit.clearTranscript();
        return r;
    }

    IrrigationRecord& rec(int module) {
        IrrigationRecord* r = rr.recordFor(module);
        if (r == nullptr) throw std::runtime_error("no irrigation module " + std::to_string(module));
        return *r;
    }

    // Scripts the boxes of the lines and expects exactly them after `run`.
    template <class F>
    void expectBoxes(const std::vector<std::string>& lines, F&& run) {
        script(lines);
        run();
        expectTranscript(lines);
    }
    // The message boxes of the transcript since the last check; the
    // transcript starts again.
    std::vector<std::string> boxes() {
        std::vector<std::string> out = ServicesFixture::boxes();
        kit.clearTranscript();
        return out;
    }

    Irrigation rr{sv, net};
};

}  // namespace qavo::irrigationtest
