// The console of QAVO90.

#include "dos/console.h"

#include <string>

namespace qavo::dos {

namespace {

// A character of the DOS code page that the banner and the progress bar
// use, as UTF-8 and as plain ASCII.
struct Glyph {
    // The key is the byte value in the code page. The two texts are what is sent for it to a
    // terminal and to anything else.
    unsigned char code;
    const char* utf8;
    const char* ascii;
};

constexpr Glyph kGlyphs[] = {
    {176, "\u2591", "."},  // light shade
    {219, "\u2588", "#"},  // full block
    {201, "\u2554", "+"},  // double frame: top left
    {205, "\u2550", "="},  //               horizontal
    {187, "\u2557", "+"},  //               top right
    {186, "\u2551", "|"},  //               vertical
    {200, "\u255A", "+"},  //               bottom left
    {188, "\u255D", "+"},  //               bottom right
};

// Returns null for a byte outside the table. The progress methods use the result directly, which
// works because 176 and 219 are both in the table.
const Glyph* glyphOf(unsigned char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.code == c) return &g;
    }
    return nullptr;
}

}  // namespace

Console::Console(std::istream& in, std::ostream& out, Mode mode) : in_(in), out_(out), mode_(mode) {}

void Console::write(std::string_view text) {
    if (text.empty()) return;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The last byte is enough even for UTF-8 text, as it is compared only with a blank and a line
    // feed. Empty text leaves the state alone.
    last_ = text.back();
    open_ = last_ != '\n';
}

// Ends a counter or progress bar with a new line before ordinary output follows, so that the
// output does not run into it.
void Console::settle() {
    if (transient_ && open_) write("\n");
    transient_ = false;
}

void Console::put(std::string_view text) {
    settle();
    write(text);
}

void Console::line(std::string_view text) {
    settle();
    write(text);
    write("\n");
}

void Console::emptyLines(int n) {
    for (int i = 0; i < n; ++i) line();
}

void Console::echo(std::string_view value) {
    settle();
    // Separates the answer from a question that ends without a blank: "Name?" and "X" become
    // "Name? X".
    if (open_ && last_ != ' ' && !value.empty()) write(" ");
    write(value);
    write("\n");
}

std::string Console::readLine(std::size_t width) {
    settle();
    out_.flush();
    std::string answer;
    if (!std::getline(in_, answer)) {
        // The open question is ended before the program says goodbye.
        if (open_) write("\n");
        throw EndOfInput{};
    }
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    // A width of 0 means no limit.
    if (width > 0 && answer.size() > width) answer.resize(width);
    if (mode_.inputTerminal && mode_.outputTerminal) {
        // The terminal has shown the answer and its line end.
        open_ = false;
        last_ = '\n';
    } else {
        // With redirected input or output the answer is written out, so the transcript shows it
        // after its question.
        echo(answer);
    }
    return answer;
}

void Console::newPage() {
    settle();
    if (mode_.outputTerminal) write("\x1b[H\x1b[2J");
    open_ = false;
    last_ = '\n';
}

void Console::yearCounter(std::string_view text) {
    if (mode_.outputTerminal) {
        if (open_ && !transient_) write("\n");
        // The carriage return lets each new text overwrite the one before. Ordinary open text is
        // first closed with a line feed.
        write("\r");
        write(text);
        transient_ = true;
    } else {
        line(text);
    }
}

void Console::shadeCells(int n) {
    if (!mode_.outputTerminal) return;
    std::string cells;
    for (int i = 0; i < n; ++i) cells += glyphOf(176)->utf8;
    // One backspace per glyph, not per byte, brings the cursor back to the first cell, so that
    // fullCell() paints over the shading.
    for (int i = 0; i < n; ++i) cells += '\b';
    write(cells);
    transient_ = true;
}

void Console::fullCell() {
    // Does not settle first, as that would break the bar after each cell.
    write(mode_.outputTerminal ? glyphOf(219)->utf8 : glyphOf(219)->ascii);
    transient_ = true;
}

void Console::boxLine(std::string_view cp437) {
    std::string text;
    for (char c : cp437) {
        // The cast matters where char is signed: byte 201 would otherwise arrive as -55 and miss
        // its table entry.
        const Glyph* g = glyphOf(static_cast<unsigned char>(c));
        if (g == nullptr) {
            text += c;
        } else {
            text += mode_.outputTerminal ? g->utf8 : g->ascii;
        }
    }
    line(text);
}

void Console::bell() {
    settle();
    // Bypasses write(), since a bell does not move the cursor and must not change the line state.
    if (mode_.outputTerminal) out_.put('\a');
}

void Console::finish() {
    if (open_) write("\n");
    transient_ = false;
    out_.flush();
}

void Console::flush() { out_.flush(); }

}  // namespace qavo::dos
