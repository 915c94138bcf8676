// The fixture of the module family tests: the services and the network model
// on a headless kit with the program's resources, a fresh data folder for
// each test, and transcript helpers.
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

namespace qavo::moduletest {

namespace fs = std::filesystem;

// A text as the transcript quotes it.
inline std::string inQuotes(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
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

// A Yes/No question with Yes preselected, answered as given (1 Yes, 2 No).
inline std::string askYes(std::string_view title, std::string_view text, int answer) {
    return "box " + inQuotes(title) + " icon=question buttons=yesno default=1 text=" + inQuotes(text) + " -> " +
           std::to_string(answer);
}

inline std::string status(std::string_view text) { return "status 2 " + inQuotes(text); }

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline fs::path dataDir() { return fs::path(QAVO_TEST_DATA) / "modules"; }

class ModuleTest : public ::testing::Test {
protected:
    ModuleTest() {
        kit.setResources(&qavo::qavoResources());
        kit.setStatusParts(3);
        std::string templ = (fs::temp_directory_path() / "qavo-modules-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
        kit.clearTranscript();
    }
    ~ModuleTest() override {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Network name, data and result folders and the simulation years, set silently.
    void network(std::string_view name = "ABC", int start = 1980, int end = 1981) {
        ASSERT_EQ(sv.sg.SG_SetNetName(name), 1);
        ASSERT_EQ(sv.sg.SG_SetInDir(dir.string()), 1);
        ASSERT_EQ(sv.sg.SG_SetOutDir(dir.string()), 1);
        ASSERT_EQ(sv.sg.SG_SetStartYear(start), 1);
        ASSERT_EQ(sv.sg.SG_SetEndYear(end), 1);
        kit.clearTranscript();
    }

    std::string at(std::string_view name) const { return (dir / std::string(name)).string(); }
    void writeFile(std::string_view name, std::string_view content) const {
        std::ofstream out(at(name), std::ios::binary);
        out << content;
    }
    std::string fileText(std::string_view name) const { return readFile(dir / std::string(name)); }
    // Copies a fixture of tests/data/modules/<sub> into the data folder.
    void fixture(std::string_view sub, std::string_view name, std::string_view as = {}) const {
        fs::copy_file(dataDir() / std::string(sub) / std::string(name), dir / std::string(as.empty() ? name : as),
                      fs::copy_options::overwrite_existing);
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
    fs::path dir;
};

}  // namespace qavo::moduletest
