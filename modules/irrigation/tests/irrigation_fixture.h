// The fixture of the irrigation family tests: the services, the network
// model and the irrigation family on a headless kit with the program's
// resources, a fresh data folder for each test, files written into it, and
// transcript helpers.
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

#include "irrigation/irrigation.h"
#include "kit/headless.h"
#include "network/network.h"
#include "resources/resources.h"
#include "services/fortran.h"
#include "services/services.h"

namespace qavo::irrigationtest {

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

// A Yes/No question with the given default, answered as given (1 Yes, 2 No).
inline std::string ask(std::string_view title, std::string_view text, int answer, int defaultButton = 1) {
    return "box " + inQuotes(title) + " icon=question buttons=yesno default=" + std::to_string(defaultButton) +
           " text=" + inQuotes(text) + " -> " + std::to_string(answer);
}

inline const std::string kReading = "status 2 \"Reading Irrigation data\"";
inline const std::string kReadingRoute = "status 2 \"Reading Route data\"";
inline const std::string kReadingRainfile = "status 2 \"Reading Rainfile data\"";
inline const std::string kReady = "status 2 \"Ready\"";

// The identification block of an irrigation module message.
inline std::string heading(std::string_view name, int number) {
    return "Irrigation Module: " + std::string(name) + "\rModule number: " + std::to_string(number) + "\r\r";
}
// The block for a position outside the array.
inline std::string noHeading(int position = 0) {
    return "Irrigation Module: Unnamed or Error\rModule number: " + std::to_string(position) + "\r\r";
}

inline std::string readPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

class IrrigationTest : public ::testing::Test {
protected:
    IrrigationTest() {
        kit.setResources(&qavo::qavoResources());
        kit.setStatusParts(3);
        std::string templ = (fs::temp_directory_path() / "qavo-irrigation-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
        EXPECT_EQ(sv.sg.SG_SetNetName("ABC"), 1);
        EXPECT_EQ(sv.sg.SG_SetInDir(folder()), 1);
        EXPECT_EQ(sv.sg.SG_SetOutDir(folder()), 1);
        EXPECT_EQ(sv.sg.SG_SetStartYear(1990), 1);
        EXPECT_EQ(sv.sg.SG_SetEndYear(1991), 1);
        kit.clearTranscript();
    }
    ~IrrigationTest() override {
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
    // A Defined Flows File of the simulation years with the same value in
    // every month.
    void flowsFile(std::string_view name, float value) const {
        std::string content;
        for (int year = sv.sg.SG_GetStartYear(); year <= sv.sg.SG_GetEndYear(); ++year) {
            content += "    " + fortran::I(year, 4) + " ";
            for (int m = 0; m < 12; ++m) content += fortran::F(value, 7, 3) + " ";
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
    // Scripts the boxes of the lines and expects exactly them after `run`.
    template <class F>
    void expectBoxes(const std::vector<std::string>& lines, F&& run) {
        script(lines);
        run();
        expectTranscript(lines);
    }
    // The message boxes of the transcript since the last check.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const std::string& line : kit.transcript()) {
            if (line.rfind("box ", 0) == 0) out.push_back(line);
        }
        kit.clearTranscript();
        return out;
    }

    kit::HeadlessKit kit;
    Services sv{kit, [] { throw std::runtime_error("the catalogue could not be loaded"); }};
    NetworkModel net{sv};
    Irrigation rr{sv, net};
    fs::path dir;
};

}  // namespace qavo::irrigationtest
