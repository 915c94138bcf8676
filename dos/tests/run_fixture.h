// Runs the real QAVO90 as a user runs it: as a subprocess in a copy of a
// fixture folder of tests/data/dos/, its keyboard a script, its screen a
// file; and compares what it wrote with golden files. With
// QAVO_UPDATE_GOLDEN=1 in the environment the golden files are written
// from the run instead (read them before committing).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <algorithm>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qavo::dos::testing {

namespace fs = std::filesystem;

inline fs::path dataFolder() { return fs::path(QAVO_TEST_DATA) / "dos"; }

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline std::string joinLines(const std::vector<std::string>& ls) {
    std::string text;
    for (const std::string& l : ls) text += l + "\n";
    return text;
}

// How often a part occurs in a text.
inline int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

inline bool updatingGolden() {
    const char* v = std::getenv("QAVO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

// A temporary folder, removed with its content at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "qavo90-XXXXXX").string();
        path_ = fs::path(mkdtemp(pattern.data()));
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Outcome {
    int exitCode = -1;
    std::string screen;
};

// QAVO90 in `folder` with the arguments and the keyboard script; with
// `environment` (such as "DISPLAY= PATH=/x") set for it.
inline Outcome runQavo90(const fs::path& folder, const std::string& keys, const std::string& arguments = {},
                         const std::string& environment = {}) {
    const fs::path keyFile = folder / ".keys";
    const fs::path screenFile = folder / ".screen";
    writeFile(keyFile, keys);
    const std::string command = "cd '" + folder.string() + "' && " +
                                (environment.empty() ? std::string() : "env " + environment + " ") + "'" +
                                std::string(QAVO_BIN_DIR) + "/QAVO90' " + arguments + " < .keys > .screen 2>&1";
    const int status = std::system(command.c_str());
    Outcome run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.screen = readFile(screenFile);
    fs::remove(keyFile);
    fs::remove(screenFile);
    return run;
}

// A change of one line of a fixture file (1 = first line): its new lines,
// none to delete it.
struct Edit {
    const char* file;
    int line;
    std::vector<const char*> replacement;
};

inline void applyEdits(const fs::path& dir, const std::vector<Edit>& edits) {
    // Later lines first, so that the numbers of earlier ones stay.
    std::vector<Edit> sorted = edits;
    std::sort(sorted.begin(), sorted.end(), [](const Edit& a, const Edit& b) { return a.line > b.line; });
    for (const Edit& e : sorted) {
        std::vector<std::string> ls = lines(readFile(dir / e.file));
        ASSERT_LE(e.line, static_cast<int>(ls.size())) << e.file;
        const auto at = ls.begin() + (e.line - 1);
        const auto next = ls.erase(at);
        ls.insert(next, e.replacement.begin(), e.replacement.end());
        writeFile(dir / e.file, joinLines(ls));
    }
}

// Copies a fixture folder of tests/data/dos/ into the folder.
inline void copyFixture(const std::string& fixture, const fs::path& to) {
    fs::copy(dataFolder() / fixture, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Compares a text with its golden file under tests/data/dos/expected/.
inline void expectGolden(const std::string& text, const fs::path& golden) {
    const fs::path path = dataFolder() / "expected" / golden;
    if (updatingGolden()) {
        writeFile(path, text);
        return;
    }
    ASSERT_TRUE(fs::exists(path)) << "no golden file " << path;
    EXPECT_EQ(readFile(path), text) << "differs from " << path;
}

}  // namespace qavo::dos::testing
