// A libFuzzer entry point for QAVO90's reading of a network file: the
// input is the network file, answered at the keyboard with Y, its name and
// Enter at every further question of the start-up; then at the menu the run
// (over the summary file made at start-up) and Q. The network runs in a scratch folder
// that also holds three module files (a channel reach 1, a reservoir 2 and
// an irrigation block 3 of the network FUZ) with their rainfall and
// defined-flows files, so that the node list, the route table and the
// summary elements can be reached. The network name and the two folders are
// held to the scratch folder (FUZ and blank), so that nothing is written
// elsewhere.
//
// Built with clang -fsanitize=fuzzer this is a fuzzer; the tests call it on
// the fixture networks and damaged copies of them.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "dos/program.h"

namespace {

namespace fs = std::filesystem;

const char* const kEvaporation =
    "  77.66   43.69   25.08   23.01   35.45   68.25  101.00  136.97  152.33  160.05  143.93  110.18\n";
const char* const kPan = " 1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000\n";

void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The module, rainfall and flows files of the scratch folder.
void writeModules(const fs::path& dir) {
    std::string rain;
    std::string flows;
    for (int y = 88; y <= 94; ++y) {
        rain += "FUZ  " + std::to_string(y).insert(0, " ");
        flows += "    " + std::to_string(1900 + y) + " ";
        for (int k = 0; k < 12; ++k) {
            rain += "  8.33";
            flows += "   5.00 ";
        }
        rain += "\n";
        flows += "\n";
    }
    write(dir / "FUZ.RAN", rain);
    write(dir / "FUZ.FLO", flows);
    write(dir / "FUZCR1.DAT", std::string("1 'Reach'\n  650. 'FUZ.RAN'\n 0.5 2.0 3.0 0.4\n") + kEvaporation + kPan +
                                  "2\n1\n1 'FUZ.FLO'\n2\n2 ' '\n4 'FUZ.FLO'\n");
    write(dir / "FUZRV2.DAT", std::string("2 'Dam'\n  650. 'FUZ.RAN' 0.7\n 2\n 1980 2000\n 20 20\n 4 4\n") +
                                  kEvaporation + kPan +
                                  "3\n1\n2 ' '\n3\n3 ' '\n5 '*'\n 1 1 1 1 1 1 1 1 1 1 1 1 5 0.5\n6 ' '\n");
    write(dir / "FUZRR3.DAT", std::string("3 'Farm'\n 650. 'FUZ.RAN'\n 2\n 1985 1995\n 5 15\n") +
                                  " 0.2 0 0 0 0 0.2 0.5 0.8 1 1 1 0.6\n" + kEvaporation + kPan +
                                  " 700 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7 0.7\n6\n7 30\n");
}

// The scratch folder, removed when the process ends.
struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "qavo90-fuzz-XXXXXX").string();
        dir = fs::path(mkdtemp(pattern.data()));
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

const fs::path& scratch() {
    static const Scratch s;
    return s.dir;
}

// The network file as the fuzzer gives it, with its name and folders held
// to the scratch folder.
std::string networkFile(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    lines[0] = "FUZ" + (lines[0].size() > 3 ? lines[0].substr(3) : std::string());
    for (std::size_t k = 1; k <= 2 && k < lines.size(); ++k) lines[k].clear();
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = scratch();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    writeModules(dir);
    write(dir / "F.NET", networkFile(data, size));

    const fs::path before = fs::current_path(ec);
    fs::current_path(dir, ec);
    std::istringstream keys("Y\nF\n" + std::string(8, '\n') + "2\nO\nQ\n");
    std::ostringstream screen;
    const std::vector<std::string> arguments;
    qavo::dos::runQavo90(arguments, keys, screen, {});
    fs::current_path(before, ec);
    return 0;
}
