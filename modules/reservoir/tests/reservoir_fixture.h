// The fixture of the reservoir family tests: the services, the network model
// and the reservoir family on a headless kit with the program's resources, a
// fresh data folder for each test, files written into it, and transcript
// helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/headless.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "resources/resources.h"
#include "services/fortran.h"
#include "services/services.h"

namespace qavo::reservoirtest {

namespace fs = std::filesystem;

// A text as the transcript quotes it.
inline std::string inQuotes(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// An OK box with the exclamation icon, as the ErrorString boxes are shown.
inline std::string okBox(std::string_view title, std::string_view text) {
    return "box " + inQuotes(title) + " icon=exclamation buttons=ok default=1 text=" + inQuotes(text) + " -> 1";
}

inline std::string infoBox(std::string_view title, std::string_view text) {
    return "box " + inQuotes(title) + " icon=information buttons=ok default=1 text=" + inQuotes(text) + " -> 1";
}

// A Yes/No question with Yes (default 1) or No (default 2) preselected,
// answered as given (1 Yes, 2 No).
inline std::string question(std::string_view title, std::string_view text, int defaultButton, int answer) {
    return "box " + inQuotes(title) + " icon=question buttons=yesno default=" + std::to_string(defaultButton) +
           " text=" + inQuotes(text) + " -> " + std::to_string(answer);
}

inline const std::string kReading = "status 2 \"Reading Reservoir data\"";
inline const std::string kReadingRoute = "status 2 \"Reading Route data\"";
inline const std::string kReadingRainfile = "status 2 \"Reading Rainfile data\"";
inline const std::string kReady = "status 2 \"Ready\"";

// The identification block of a reservoir module message.
inline std::string heading(std::string_view name, int number) {
    std::string h = "Reservoir module:";
    if (!name.empty()) h += " " + std::string(name);
    return h + "\rModule number: " + std::to_string(number) + "\r\r";
}

inline std::string readPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "modules" / "reservoir"; }

// The head line of a Simulation Error Report opened at the fixture's time.
inline const std::string kReportHead = "          Date of run: 2001/03/07          Time: 09:05:03\n";

class ReservoirTest : public ::testing::Test {
protected:
    ReservoirTest() {
        kit.setResources(&qavo::qavoResources());
        kit.setStatusParts(3);
        std::string templ = (fs::temp_directory_path() / "qavo-reservoir-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
        EXPECT_EQ(sv.sg.SG_SetNetName("ABC"), 1);
        EXPECT_EQ(sv.sg.SG_SetInDir(folder()), 1);
        EXPECT_EQ(sv.sg.SG_SetOutDir(folder()), 1);
        EXPECT_EQ(sv.sg.SG_SetStartYear(1990), 1);
        EXPECT_EQ(sv.sg.SG_SetEndYear(1991), 1);
        sv.clock.set({2001, 3, 7, 9, 5, 3});
        rv.attachIrrigation([this](int module, float factor, int period) {
            adjusted.push_back({module, factor, period});
            return adjustAnswer;
        });
        kit.clearTranscript();
    }
    ~ReservoirTest() override {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The data folder, ending in a slash.
    std::string folder() const { return dir.string() + "/"; }
    std::string at(std::string_view name) const { return (dir / std::string(name)).string(); }
    void writeFile(std::string_view name, std::string_view content) const {
        std::ofstream out(at(name), std::ios::binary);
        out << content;
    }
    std::string readFile(std::string_view name) const { return readPath(at(name)); }
    // Copies a fixture of tests/data/modules/reservoir into the data folder.
    void fixture(std::string_view name, std::string_view as = {}) const {
        fs::copy_file(dataDir() / std::string(name), dir / std::string(as.empty() ? name : as),
                      fs::copy_options::overwrite_existing);
    }
    std::string golden(std::string_view name) const { return readPath(dataDir() / std::string(name)); }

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

    void upstream(int number, std::string_view code, int module) {
        ASSERT_EQ(net.rt.RT_SetNUP(number, module, code), 1) << kit.transcriptText();
    }
    void downstream(int number, std::string_view code, int module) {
        ASSERT_EQ(net.rt.RT_SetNDN(number, module, code), 1) << kit.transcriptText();
    }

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

    // The transcript since the last check, which must have used the whole script.
    void expectTranscript(const std::vector<std::string>& lines) {
        EXPECT_EQ(kit.transcript(), lines) << kit.transcriptText();
        EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
        kit.clearTranscript();
    }
    // Answers each box of the lines (the button after "->"), in turn.
    void script(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (line.rfind("box ", 0) != 0) continue;
            kit.push(kit::Step::answer(std::stoi(line.substr(line.rfind("-> ") + 3))));
        }
    }
    // The message boxes (and questions) since the last check.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const std::string& line : kit.transcript()) {
            if (line.rfind("box ", 0) == 0) out.push_back(line);
        }
        return out;
    }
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

    kit::HeadlessKit kit;
    Services sv{kit, [] { throw std::runtime_error("the catalogue could not be loaded"); }};
    NetworkModel net{sv};
    Reservoir rv{sv, net};
    fs::path dir;
    std::string reportName;
    std::vector<Adjusted> adjusted;
    int adjustAnswer = 1;
};

}  // namespace qavo::reservoirtest
