// The fixture of the route tests: the services and the network model on a
// headless kit with the program's resources, a fresh folder for each test,
// a simulation period, and transcript helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/headless.h"
#include "network/network.h"
#include "resources/resources.h"
#include "services/services.h"

namespace qavo::routetest {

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

inline std::string okBox(std::string_view title, std::string_view text) {
    return "box " + inQuotes(title) + " icon=exclamation buttons=ok default=1 text=" + inQuotes(text) + " -> 1";
}

inline std::string infoBox(std::string_view title, std::string_view text) {
    return "box " + inQuotes(title) + " icon=information buttons=ok default=1 text=" + inQuotes(text) + " -> 1";
}

// A Yes/No question with No preselected, answered as given.
inline std::string askNo(std::string_view title, std::string_view text, int answer) {
    return "box " + inQuotes(title) + " icon=question buttons=yesno default=2 text=" + inQuotes(text) + " -> " +
           std::to_string(answer);
}

inline const std::string kReading = "status 2 \"Reading Route data\"";
inline const std::string kReady = "status 2 \"Ready\"";

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "network" / "routes"; }

class RoutesTest : public ::testing::Test {
protected:
    RoutesTest() {
        kit.setResources(&qavo::qavoResources());
        kit.setStatusParts(3);
        std::string templ = (fs::temp_directory_path() / "qavo-routes-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
        kit.clearTranscript();
    }
    ~RoutesTest() override {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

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

    std::string at(std::string_view name) const { return (dir / std::string(name)).string(); }
    void writeFile(std::string_view name, std::string_view content) const {
        std::ofstream out(at(name), std::ios::binary);
        out << content;
    }

    // Answers each box of the lines (the button after "->"), in turn.
    void script(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (line.rfind("box ", 0) != 0) continue;
            kit.push(kit::Step::answer(std::stoi(line.substr(line.rfind("-> ") + 3))));
        }
    }

    // The transcript since the last check, which must have used the whole script.
    void expectTranscript(const std::vector<std::string>& lines) {
        EXPECT_EQ(kit.transcript(), lines) << kit.transcriptText();
        EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
        kit.clearTranscript();
    }
    // The message boxes (and questions) since the last check.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const std::string& line : kit.transcript()) {
            if (line.rfind("box ", 0) == 0) out.push_back(line);
        }
        return out;
    }
    void expectBoxes(const std::vector<std::string>& lines) {
        EXPECT_EQ(boxes(), lines) << kit.transcriptText();
        EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
        kit.clearTranscript();
    }
    void expectSilent() { expectBoxes({}); }

    kit::HeadlessKit kit;
    Services sv{kit, [] { throw std::runtime_error("the catalogue could not be loaded"); }};
    NetworkModel net{sv};
    Routes& rt = net.rt;
    fs::path dir;
};

}  // namespace qavo::routetest
