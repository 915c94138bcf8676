// A fixture for the file services: the services on a headless kit with the
// program's resources, a fresh folder for each test, and transcript helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/headless.h"
#include "resources/resources.h"
#include "services/services.h"

namespace qavo::filetest {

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

inline std::string ynBox(std::string_view title, std::string_view text, int defaultButton, int answer) {
    return "box " + inQuotes(title) + " icon=question buttons=yesno default=" + std::to_string(defaultButton) +
           " text=" + inQuotes(text) + " -> " + std::to_string(answer);
}

inline std::string setText(int dialog, int control, std::string_view value) {
    return "dialog " + std::to_string(dialog) + " set 0/" + std::to_string(control) + " text " + inQuotes(value);
}

inline std::string push(int dialog, int button) {
    return "event push dialog=" + std::to_string(dialog) + " button=" + std::to_string(button);
}

class FileServicesTest : public ::testing::Test {
protected:
    FileServicesTest() {
        kit.setResources(&qavo::qavoResources());
        std::string templ = (fs::temp_directory_path() / "qavo-files-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = fs::path(templ);
    }
    ~FileServicesTest() override {
        sv.units.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The full name of a file of the test folder.
    std::string at(std::string_view name) const { return (dir / std::string(name)).string(); }

    void writeFile(std::string_view name, std::string_view content) const {
        std::ofstream out(at(name), std::ios::binary);
        out << content;
    }
    std::string readFile(std::string_view name) const { return readPath(at(name)); }
    static std::string readPath(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names in the test folder, sorted.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void expectTranscript(const std::vector<std::string>& lines) {
        EXPECT_EQ(kit.transcript(), lines) << kit.transcriptText();
        EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
        kit.clearTranscript();
    }

    kit::HeadlessKit kit;
    Services sv{kit, [] { throw std::runtime_error("the catalogue could not be loaded"); }};
    fs::path dir;
};

}  // namespace qavo::filetest
