// tarlex_gen: turns the catalogue table tarlex.txt into the C++ source of the
// Tarlex library, or into the header of the named catalogue ids.
//
//   tarlex_gen <tarlex.txt> <output.cpp> [--set <id>=<text>]...
//   tarlex_gen --ids <tarlex.txt> <ids.h>
//   tarlex_gen --seal <library>
//
// The table holds one entry per line: the id in decimal, optionally a blank
// and the entry's name, then a tab and the text in code page 1252 bytes (a CR
// before the LF is dropped; empty lines are skipped):
//
//   1 kProgrammingError<TAB>Programming Error
//   3<TAB>The choice
//
// An entry the program refers to carries a name; the program writes
// txt::kProgrammingError where it means entry 1. A name is a C++ identifier in
// the code's constant style: a "k", a capital letter, then letters and digits.
// --set replaces the text of an entry after reading (used for test variants of
// the library). --ids writes the header catalogue/ids.h, declaring every named
// entry as `inline constexpr int <name> = <id>;` in namespace qavo::txt; the
// header is left untouched when its content would not change.
//
// --seal appends the seal that the loader checks (platform/library_seal.h)
// to a built library; a library that holds its seal already is left as it is.
//
// The generator refuses the table, and so fails the build, when an id is not a
// number, appears twice, lies outside 1..1958 or in 1700..1704, when a text is
// longer than 100 characters or holds a control character, or when a name is
// malformed or names two entries.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/library_seal.h"

namespace {

constexpr int kFirstId = 1;
constexpr int kLastId = 1958;
constexpr int kFirstHole = 1700;
constexpr int kLastHole = 1704;
constexpr std::size_t kMaxText = 100;

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw Failure{where + ": " + what};
}

int parseId(const std::string& text, const std::string& where) {
    if (text.empty() || text.size() > 6) fail(where, "bad id \"" + text + "\"");
    int id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') fail(where, "bad id \"" + text + "\"");
        id = id * 10 + (c - '0');
    }
    return id;
}

void checkEntry(int id, const std::string& text, const std::string& where) {
    if (id < kFirstId || id > kLastId)
        fail(where, "id " + std::to_string(id) + " outside " + std::to_string(kFirstId) + ".." + std::to_string(kLastId));
    if (id >= kFirstHole && id <= kLastHole)
        fail(where, "id " + std::to_string(id) + " must have no entry (" + std::to_string(kFirstHole) + ".." +
                        std::to_string(kLastHole) + ")");
    if (text.size() > kMaxText)
        fail(where, "text of id " + std::to_string(id) + " has " + std::to_string(text.size()) +
                        " characters, more than " + std::to_string(kMaxText));
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) fail(where, "text of id " + std::to_string(id) + " holds a control character");
}

// A name: "k", a capital letter, then letters and digits.
bool wellFormedName(const std::string& name) {
    if (name.size() < 2 || name.size() > 64 || name[0] != 'k' || name[1] < 'A' || name[1] > 'Z') return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

struct Table {
    std::map<int, std::string> texts;
    std::map<int, std::string> names;  // the named entries only
};

Table readTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "cannot be opened");
    Table table;
    std::set<std::string> names;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string where = path + ":" + std::to_string(number);
        const auto tab = line.find('\t');
        if (tab == std::string::npos) fail(where, "no tab between id and text");
        const std::string key = line.substr(0, tab);
        const auto blank = key.find(' ');
        const int id = parseId(key.substr(0, blank), where);
        std::string text = line.substr(tab + 1);
        checkEntry(id, text, where);
        if (!table.texts.emplace(id, std::move(text)).second)
            fail(where, "id " + std::to_string(id) + " appears twice");
        if (blank != std::string::npos) {
            const std::string name = key.substr(blank + 1);
            if (!wellFormedName(name)) fail(where, "bad name \"" + name + "\" of id " + std::to_string(id));
            if (!names.insert(name).second) fail(where, "name " + name + " appears twice");
            table.names.emplace(id, name);
        }
    }
    if (table.texts.empty()) fail(path, "holds no entry");
    return table;
}

// A C++ string literal for code page 1252 bytes: octal escapes beyond ASCII,
// so that no escape runs into the next character.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '?') {
            out += "\\?";  // never part of a trigraph
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    out += '"';
    return out;
}

// The text as a comment: printable ASCII kept, other bytes as \xNN.
std::string commentText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string generateIds(const Table& table) {
    std::ostringstream out;
    out << "// Generated by tarlex_gen from the catalogue table tarlex.txt. Do not edit.\n"
        << "//\n"
        << "// The catalogue entries the program refers to, by name. A name is added in\n"
        << "// the table: \"<id> <name><TAB><text>\".\n"
        << "#pragma once\n\n"
        << "namespace qavo::txt {\n\n";
    for (const auto& [id, name] : table.names)
        out << "inline constexpr int " << name << " = " << id << ";  // \"" << commentText(table.texts.at(id))
            << "\"\n";
    out << "\n}  // namespace qavo::txt\n";
    return out.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) fail(path, "cannot be written");
}

// Writes the file unless it already holds exactly this content.
void updateFile(const std::string& path, const std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == content) return;
    }
    writeFile(path, content);
}

std::string generate(const std::map<int, std::string>& table, const std::string& source) {
    std::ostringstream out;
    out << "// Generated by tarlex_gen from " << source << ". Do not edit.\n"
        << "#include <cstring>\n\n"
        << "namespace {\n\n"
        << "struct Entry {\n    const char* text;\n    int length;\n};\n\n"
        << "constexpr int kLastId = " << kLastId << ";\n\n"
        << "// Indexed by id; a null text is an id with no entry.\n"
        << "constexpr Entry kTable[kLastId + 1] = {\n";
    for (int id = 0; id <= kLastId; ++id) {
        const auto it = table.find(id);
        if (it == table.end())
            out << "    {nullptr, 0},  // " << id << "\n";
        else
            out << "    {" << literal(it->second) << ", " << it->second.size() << "},  // " << id << "\n";
    }
    out << "};\n\n"
        << "}  // namespace\n\n"
        << "// Copies entry `id` into `buffer`, at most `max` characters, with no\n"
        << "// terminating zero; answers the number copied, 0 when there is no entry.\n"
        << "extern \"C\" __attribute__((visibility(\"default\"))) int tarlex_load_string(int id, char* buffer, int max) {\n"
        << "    if (id < 1 || id > kLastId || buffer == nullptr || max <= 0) return 0;\n"
        << "    const Entry& entry = kTable[id];\n"
        << "    if (entry.text == nullptr || entry.length <= 0) return 0;\n"
        << "    int n = entry.length < max ? entry.length : max;\n"
        << "    if (n > " << kMaxText << ") n = " << kMaxText << ";\n"
        << "    std::memcpy(buffer, entry.text, static_cast<std::size_t>(n));\n"
        << "    return n;\n"
        << "}\n";
    return out.str();
}

// Appends the seal to the library unless it holds one.
void sealLibrary(const std::string& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) fail(path, "cannot be opened");
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (platform::seal::holds(data, bytes.size())) return;
    unsigned char seal[platform::seal::kSize];
    platform::seal::make(data, bytes.size(), seal);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(seal), sizeof seal);
    if (!out.flush()) fail(path, "cannot be sealed");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--ids") {
            updateFile(argv[3], generateIds(readTable(argv[2])));
            return 0;
        }
        if (argc == 3 && std::string(argv[1]) == "--seal") {
            sealLibrary(argv[2]);
            return 0;
        }
        if (argc < 3 || std::string(argv[1]) == "--ids" || std::string(argv[1]) == "--seal") {
            std::cerr << "usage: tarlex_gen <tarlex.txt> <output.cpp> [--set <id>=<text>]...\n"
                      << "       tarlex_gen --ids <tarlex.txt> <ids.h>\n"
                      << "       tarlex_gen --seal <library>\n";
            return 2;
        }
        const std::string input = argv[1];
        const std::string output = argv[2];
        auto table = readTable(input).texts;
        for (int i = 3; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg != "--set" || i + 1 >= argc) fail("arguments", "unexpected \"" + arg + "\"");
            const std::string set = argv[++i];
            const auto eq = set.find('=');
            if (eq == std::string::npos) fail("--set", "expects <id>=<text>");
            const int id = parseId(set.substr(0, eq), "--set");
            const std::string text = set.substr(eq + 1);
            checkEntry(id, text, "--set");
            table[id] = text;
        }
        writeFile(output, generate(table, input));
        return 0;
    } catch (const Failure& f) {
        std::cerr << "tarlex_gen: " << f.message << "\n";
        return 1;
    }
}
