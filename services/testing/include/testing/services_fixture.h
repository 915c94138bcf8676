// The fixture of the tests that run the services on the headless kit: the
// kit, the Services with a catalogue whose failure to load throws, the
// program's resources when asked for, a fresh folder for each test and the
// report clock fixed at 2001/03/07 09:05:03; with helpers for the files of
// the folder and for the transcript.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kit/headless.h"
#include "kit/transcript.h"
#include "services/services.h"

namespace qavo::test {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed with all it holds.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "qavo-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The full name of a file of the folder.
    std::string file(std::string_view name) const { return (path_ / std::string(name)).string(); }
    // Writes the file (bytes as given) and answers its full name.
    std::string write(std::string_view name, std::string_view content) const;

private:
    fs::path path_;
};

// The whole content of a file; "<missing NAME>" when it cannot be read.
std::string readPath(const fs::path& path);

// A network file of the fixtures with its folders filled in: a line "@DATA@"
// or "@RESULTS@" stands for that folder padded to 87 characters, "@DATA@"
// within a line for the data folder as it is. Every line ends with LF.
std::string fillFolders(std::string_view text, std::string_view data, std::string_view results);

struct FixtureOptions {
    bool resources = false;  // the program's resources on the kit
    int statusParts = 0;     // a status bar of that many parts, laid out before the test (not in the transcript)
};

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr Clock::DateTime kFixedTime{2001, 3, 7, 9, 5, 3};

    explicit ServicesFixture(FixtureOptions options = {});
    ~ServicesFixture() override;  // closes every unit, then removes the folder

    // ------------------------------------------------------------ the folder
    std::string at(std::string_view name) const { return folder_.file(name); }
    std::string writeFile(std::string_view name, std::string_view content) const {
        return folder_.write(name, content);
    }
    std::string readFile(std::string_view name) const { return readPath(at(name)); }
    static std::string readPath(const fs::path& path) { return test::readPath(path); }
    // The names in the folder, sorted.
    std::vector<std::string> listing() const;
    // Copies every file of `from` into the folder.
    void copyFiles(const fs::path& from) const;

    // ------------------------------------------------------------ the script and the transcript
    // An OK for each of `count` boxes.
    void oks(int count);
    // Answers each box of the lines with the button after its "->", in turn.
    void script(const std::vector<std::string>& lines);
    // The transcript since the last check, which must have used the whole
    // script; the transcript starts again.
    void expectTranscript(const std::vector<std::string>& lines);
    // The transcript lines that start with `prefix`.
    std::vector<std::string> linesOf(std::string_view prefix) const;
    // The message boxes (and questions) since the last check.
    std::vector<std::string> boxes() const { return linesOf("box "); }
    void expectBoxes(const std::vector<std::string>& lines);
    void expectSilent() { expectBoxes({}); }
    // The same checks for a child process (testing/child_process.h), where
    // a failed expectation cannot reach the test: true when the transcript
    // (the boxes) are as expected and the script was used up; otherwise both
    // are written to stderr.
    bool transcriptWas(const std::vector<std::string>& lines) const;
    bool boxesWere(const std::vector<std::string>& lines) const;

    kit::HeadlessKit kit;
    Services sv;

private:
    TempFolder folder_;

protected:
    const fs::path dir;  // the folder of the test
};

}  // namespace qavo::test
