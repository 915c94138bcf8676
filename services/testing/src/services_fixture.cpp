/*
 * Gives each test a fresh folder, a headless kit and services with a fixed clock, and compares
 * what the kit recorded with the lines expected. A test first queues its answers with oks() or
 * script(), then runs the services, then checks. The expect calls also start the transcript
 * afresh, so each one covers only what happened since the previous one.
 */
#include "testing/services_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "resources/resources.h"
#include "services/fixed_text.h"

namespace qavo::test {

TempFolder::TempFolder(std::string_view prefix) {
    std::string templ = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp creates the folder and writes its final name over the X's in templ, which is why the
    // path is taken from templ afterwards.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = fs::path(templ);
}

TempFolder::~TempFolder() {
    // With an error code a failed removal is ignored; throwing from a destructor would end the
    // test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempFolder::write(std::string_view name, std::string_view content) const {
    const std::string full = file(name);
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full;
}

std::string readPath(const fs::path& path) {
    // Binary mode keeps line ends as they are, so a test can tell CR LF from LF.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fillFolders(std::string_view text, std::string_view data, std::string_view results) {
    std::istringstream in{std::string(text)};
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        // Whole lines come first, because they need the padding to 87 characters. The search below
        // then handles a marker inside a line, such as "@DATA@/a.inp", without padding, and
        // replaces the first one only.
        if (line == "@DATA@") line = std::string(FixedText(87, data).view());
        if (line == "@RESULTS@") line = std::string(FixedText(87, results).view());
        const std::size_t at = line.find("@DATA@");
        if (at != std::string::npos) line.replace(at, 6, data);
        // The last line gets its LF even if the text had none; an empty text stays empty.
        out += line + "\n";
    }
    return out;
}

// dir is built from folder_, which works because the header declares folder_ before it; members
// are initialised in the order of declaration.
ServicesFixture::ServicesFixture(FixtureOptions options)
    : sv(kit, [] { throw std::runtime_error("the catalogue could not be loaded"); }), dir(folder_.path()) {
    if (options.resources) kit.setResources(&qavo::qavoResources());
    if (options.statusParts > 0) {
        kit.setStatusParts(options.statusParts);
        // Laying out the status bar is recorded too; without this, each test would have to expect
        // those lines.
        kit.clearTranscript();
    }
    sv.clock.set(kFixedTime);
}

// The body runs before the members are destroyed, so the units are closed while the folder still
// exists.
ServicesFixture::~ServicesFixture() { sv.units.closeAll(); }

std::vector<std::string> ServicesFixture::listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ServicesFixture::copyFiles(const fs::path& from) const {
    // copy_file throws for a name already in the folder and for a subfolder, so `from` must hold
    // plain files with new names.
    for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), dir / e.path().filename());
}

void ServicesFixture::oks(int count) {
    for (int i = 0; i < count; ++i) kit.push(kit::Step::ok());
}

void ServicesFixture::script(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.rfind("box ", 0) != 0) continue;
        // The last arrow counts, since the text of a box may contain one too: "box a -> b -> 6"
        // queues the answer 6. Every box line needs such an ending with a number.
        kit.push(kit::Step::answer(std::stoi(line.substr(line.rfind("-> ") + 3))));
    }
}

void ServicesFixture::expectTranscript(const std::vector<std::string>& lines) {
    EXPECT_EQ(kit.transcript(), lines) << kit.transcriptText();
    EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
    // Reached even after a mismatch, as EXPECT does not stop the test; one failure therefore does
    // not spill into the next check.
    kit.clearTranscript();
}

std::vector<std::string> ServicesFixture::linesOf(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : kit.transcript()) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

void ServicesFixture::expectBoxes(const std::vector<std::string>& lines) {
    EXPECT_EQ(boxes(), lines) << kit.transcriptText();
    EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left";
    // Drops the whole transcript, including the lines that are not boxes and were not compared.
    kit.clearTranscript();
}

namespace {

// Steps left in the script count as a failure even when the lines agree. The report goes to
// stderr, which a child process shares with the test.
bool sameLines(const std::vector<std::string>& shown, const std::vector<std::string>& expected, bool scriptDone,
               const std::string& transcript) {
    if (shown == expected && scriptDone) return true;
    std::cerr << (scriptDone ? "" : "the script was not used up\n") << "shown:\n";
    for (const std::string& line : shown) std::cerr << "  " << line << "\n";
    std::cerr << "expected:\n";
    for (const std::string& line : expected) std::cerr << "  " << line << "\n";
    std::cerr << transcript << "\n";
    return false;
}

}  // namespace

// Unlike expectTranscript(), this clears nothing, so a second check in the same child sees the
// earlier lines again.
bool ServicesFixture::transcriptWas(const std::vector<std::string>& lines) const {
    return sameLines(kit.transcript(), lines, kit.scriptDone(), kit.transcriptText());
}

bool ServicesFixture::boxesWere(const std::vector<std::string>& lines) const {
    return sameLines(boxes(), lines, kit.scriptDone(), kit.transcriptText());
}

}  // namespace qavo::test
