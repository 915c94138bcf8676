// The fixture of the reservoir family tests: the module fixture with a
// network ABC over 1990-1991 in the test's folder and the reservoir family
// with a recorder of its return flow adjustments, and the Simulation Error
// Report of a run.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../../common/tests/module_fixture.h"
#include "kit/transcript.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "services/services.h"

namespace qavo::reservoirtest {

namespace fs = std::filesystem;

using kit::transcript::infoBox;
using kit::transcript::okBox;
using kit::transcript::question;
using kit::transcript::quote;
using test::readPath;

inline const std::string kReading = kit::transcript::status(2, "Reading Reservoir data");
inline const std::string kReadingRoute = kit::transcript::status(2, "Reading Route data");
inline const std::string kReadingRainfile = kit::transcript::status(2, "Reading Rainfile data");
inline const std::string kReady = kit::transcript::status(2, "Ready");

// The identification block of a reservoir module message.
inline std::string heading(std::string_view name, int number) {
    std::string h = "Reservoir module:";
    if (!name.empty()) h += " " + std::string(name);
    return h + "\rModule number: " + std::to_string(number) + "\r\r";
}

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "modules" / "reservoir"; }

// The head line of a Simulation Error Report opened at the fixture's time.
inline const std::string kReportHead = "          Date of run: 2001/03/07          Time: 09:05:03\n";

class ReservoirTest : public moduletest::ModuleTest {
protected:
    ReservoirTest() {
        network("ABC", 1990, 1991);
        rv.attachIrrigation([this](int module, float factor, int period) {
            adjusted.push_back({module, factor, period});
            return adjustAnswer;
        });
        kit.clearTranscript();
    }

    // Copies a fixture of tests/data/modules/reservoir into the data folder.
    void fixture(std::string_view name, std::string_view as = {}) const {
        fs::copy_file(dataDir() / std::string(name), dir / std::string(as.empty() ? name : as),
                      fs::copy_options::overwrite_existing);
    }
    std::string golden(std::string_view name) const { return readPath(dataDir() / std::string(name)); }

    ReservoirRecord& rec(int module) {
        ReservoirRecord* r = rv.recordFor(module);
        if (r == nullptr) throw std::runtime_error("no reservoir module " + std::to_string(module));
        return *r;
    }

    // Opens the Simulation Error Report of a run.
    void openReport() {
        reportName = at("QAVO2000.ERR");
        std::error_code ec;
        fs::remove(reportName, ec);
        ASSERT_EQ(sv.er.ES_OpenEF(reportName), 1);
    }
    // The report after it was closed.
    std::string report() {
        if (sv.sg.flags().errorReportOpen == 1) sv.er.ES_CloseEF();
        return readPath(reportName);
    }

    using ServicesFixture::expectBoxes;
    // Scripts the boxes of the lines and expects exactly these boxes after `run`.
    template <class F>
    void expectBoxes(const std::vector<std::string>& lines, F&& run) {
        script(lines);
        run();
        EXPECT_EQ(boxes(), lines) << kit.transcriptText();
        EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
        kit.clearTranscript();
    }

    struct Adjusted {
        int module;
        float factor;
        int period;
        bool operator==(const Adjusted&) const = default;
    };

    Reservoir rv{sv, net};
    std::string reportName;
    std::vector<Adjusted> adjusted;
    int adjustAnswer = 1;
};

}  // namespace qavo::reservoirtest
