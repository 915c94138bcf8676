// The program binary without a display, from a folder of its own: it loads
// the catalogue beside itself, and a missing, damaged or wrong catalogue ends
// it after its boxes (which the offscreen platform answers with their default button
// and reports on standard error).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/transcript.h"

namespace {

namespace fs = std::filesystem;
using kit::transcript::okBox;

// The box of the offscreen platform, which no one answers.
std::string unanswered(const std::string& title, const std::string& text) {
    return okBox(title, text) + " (unanswered)";
}

struct Outcome {
    int status = -1;
    std::vector<std::string> boxes;  // the "kit: box" lines, without "kit: "
};

// Runs QAVO2000 copied into `folder`, with the catalogue `catalogue` beside
// it unless that is empty.
Outcome runFrom(const fs::path& folder, const fs::path& catalogue) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(fs::path(QAVO_BIN_DIR) / "QAVO2000", folder / "QAVO2000");
    if (!catalogue.empty()) fs::copy_file(catalogue, folder / "Tarlex.DLL");

    Outcome run;
    const std::string command = "cd / && QT_QPA_PLATFORM=offscreen timeout 60 '" + (folder / "QAVO2000").string() + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    std::string all;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), out) != nullptr) all += buffer.data();
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(at, end - at);
        if (line.rfind("kit: box ", 0) == 0) run.boxes.push_back(line.substr(5));
        at = end + 1;
    }
    fs::remove_all(folder);
    return run;
}

const fs::path kScratch = fs::path(QAVO_BUILD_DIR) / "shell-qt-binary-test";

TEST(QtBinary, MissingCatalogueEndsAfterTheLoadBox) {
    const Outcome run = runFrom(kScratch / "missing", {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{unanswered(
                             "DLL Load Error", "Error loading the language DLL Tarlex.DLL\rError code: 2\rFile not "
                                               "found.\rThe program will now terminate.")}));
}

TEST(QtBinary, DamagedCatalogueEndsAfterTheLoadBox) {
    // The catalogue cut short, as a failed copy leaves it.
    const fs::path damaged = kScratch / "Damaged.DLL";
    fs::create_directories(kScratch);
    fs::copy_file(fs::path(QAVO_BIN_DIR) / "Tarlex.DLL", damaged, fs::copy_options::overwrite_existing);
    fs::resize_file(damaged, fs::file_size(damaged) / 2);
    const Outcome run = runFrom(kScratch / "damaged", damaged);
    fs::remove(damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{unanswered(
                             "DLL Load Error", "Error loading the language DLL Tarlex.DLL\rError code: 5\rNot a "
                                               "DLL.\rThe program will now terminate.")}));
}

TEST(QtBinary, WrongCatalogueBesideTheProgramEndsAfterTwoBoxes) {
    const Outcome run = runFrom(kScratch / "wrong", fs::path(QAVO_BIN_DIR) / "wrongversion" / "Tarlex.DLL");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.boxes,
              (std::vector<std::string>{
                  unanswered("Warning", "You are working with the wrong version of the language DLL!\rSome of the "
                                        "program messages may be garbled.\rPlease install the latest version of the "
                                        "language DLL."),
                  unanswered("Initialisation error", "Wrong version of Tarlex.DLL - the language DLL."),
              }));
}

}  // namespace
