// The fixture of the end-to-end tests on the example networks: each test
// runs QAVO2000 on the headless kit on a copy of an example (examples/) in a
// temporary folder whose network file names the copy's data and result
// folders, with the helpers that compare the files written with their
// golden files in tests/data/e2e/<basin>/. With QAVO_UPDATE_GOLDEN=1 in the
// environment the golden files are written from the run instead of compared
// (read them before committing).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace e2e {

namespace fs = std::filesystem;
using kit::Step;

struct Example {
    const char* folder;  // under examples/ and tests/data/e2e/
    const char* net;     // the network name
};

inline const Example kExamples[] = {{"baron", "BAR"}, {"oconaluftee", "OCO"}};

inline void PrintTo(const Example& example, std::ostream* os) { *os << example.folder; }

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool updateGolden() {
    const char* v = std::getenv("QAVO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

inline std::string describe(const ::testing::TestParamInfo<Example>& info) { return info.param.folder; }

class ExampleNetwork : public ::testing::TestWithParam<Example> {
protected:
    ExampleNetwork() {
        std::string templ = (fs::temp_directory_path() / "qavo-e2e-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir_ = fs::path(templ);
        fs::create_directory(dataDir());
        fs::create_directory(resultDir());
        // The date and time of the reports.
        app_.services().clock.set({2001, 9, 30, 23, 59, 58});
    }
    ~ExampleNetwork() override {
        app_.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path exampleDir() const { return fs::path(QAVO_EXAMPLES) / GetParam().folder; }
    fs::path goldenDir() const { return fs::path(QAVO_TEST_DATA) / "e2e" / GetParam().folder; }
    fs::path dataDir() const { return dir_ / "data"; }
    fs::path resultDir() const { return dir_ / "results"; }
    std::string net() const { return GetParam().net; }
    std::string folderText(const fs::path& folder) const { return folder.string() + "/"; }

    // The example's network file with the copy's folders on lines 2 and 3.
    std::string relocatedNetworkFile() const {
        std::vector<std::string> text = lines(readFile(exampleDir() / (net() + ".NET")));
        EXPECT_GE(text.size(), 3u);
        text.at(1) = std::string(qavo::FixedText(87, folderText(dataDir())).view());
        text.at(2) = std::string(qavo::FixedText(87, folderText(resultDir())).view());
        std::string out;
        for (const std::string& line : text) out += line + '\n';
        return out;
    }

    // The example in the data folder.
    void install() {
        for (const fs::directory_entry& e : fs::directory_iterator(exampleDir())) {
            fs::copy_file(e.path(), dataDir() / e.path().filename());
        }
        writeFile(dataDir() / (net() + ".NET"), relocatedNetworkFile());
    }

    // Carries out a menu command with the steps that answer what it shows;
    // every step must be used.
    void command(int id, std::vector<Step> steps) {
        kit_.push(std::move(steps));
        int quit = 0;
        ASSERT_TRUE(app_.commands().dispatch(id, quit)) << id;
        EXPECT_TRUE(kit_.scriptDone()) << "command " << id << ": " << kit_.stepsLeft() << " steps left\n"
                                       << kit_.transcriptText();
        EXPECT_EQ(quit, 0);
    }

    // The message boxes shown so far, the temporary folder written as @DIR@.
    std::string boxes() const {
        std::string out;
        const std::string folder = dir_.string();
        for (std::string line : kit_.transcript()) {
            if (line.rfind("box ", 0) != 0) continue;
            for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at)) {
                line.replace(at, folder.size(), "@DIR@");
            }
            out += line + '\n';
        }
        return out;
    }

    // Compares (or, when updating, writes) a golden file of the example.
    void expectGolden(const std::string& name, const std::string& actual) {
        expectGoldenIn(goldenDir(), name, actual);
    }
    // The same for a golden file of another folder.
    void expectGoldenIn(const fs::path& folder, const std::string& name, const std::string& actual) {
        const fs::path golden = folder / name;
        if (updateGolden()) {
            fs::create_directories(folder);
            writeFile(golden, actual);
            return;
        }
        EXPECT_EQ(actual, readFile(golden)) << name << " differs from " << golden;
    }

    kit::HeadlessKit kit_;
    qavo::Application app_{kit_};
    fs::path dir_;
};

}  // namespace e2e
