// The console of QAVO90: questions and lines on the screen, answers read
// from the keyboard as whole lines.
//
// A question leaves the cursor behind its text; the answer's line end (the
// user's Enter on a terminal, an echo of the answer when the keyboard is a
// file or a pipe) ends the line. The glyphs of the banner's frame, the
// progress bar and the year counter's carriage return are written as UTF-8
// on a terminal and as plain ASCII otherwise; "new page" clears a terminal
// and writes nothing elsewhere. Prompts are flushed before each read. When
// the keyboard has nothing more to give, EndOfInput is thrown, so that the
// program can close its files and end.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace qavo::dos {

// The keyboard ran dry.
struct EndOfInput {};

class Console {
public:
    struct Mode {
        bool inputTerminal = false;
        bool outputTerminal = false;
    };

    Console(std::istream& in, std::ostream& out, Mode mode);

    bool terminal() const { return mode_.outputTerminal; }

    // Text written as it is; the cursor stays behind it.
    void put(std::string_view text);
    // The text and a line end.
    void line(std::string_view text = {});
    void emptyLines(int n);
    // The value read for the question just asked, one blank after the
    // question when it does not end with one, and a line end.
    void echo(std::string_view value);

    // One line of the keyboard, cut to `width` characters when width > 0.
    std::string readLine(std::size_t width = 0);

    // Clears a terminal; nothing into a pipe or a file.
    void newPage();

    // The year counter of a run: on a terminal each year is written over
    // the last after a carriage return; elsewhere each has its line.
    void yearCounter(std::string_view text);

    // Cells of the progress bar: light-shaded cells and the backspaces back
    // over them, and one full cell. Into a pipe or a file only the full
    // cells are written, as '#'.
    void shadeCells(int n);
    void fullCell();

    // A line drawn with the block and frame characters of the DOS code
    // page (176, 219, 201, 205, 187, 186, 200, 188), in the form the output
    // takes.
    void boxLine(std::string_view cp437);

    // The bell, on a terminal; nothing into a pipe or a file.
    void bell();

    // Ends a line left open by a question, a counter or the progress bar.
    void finish();
    void flush();

private:
    void write(std::string_view text);
    // A year counter or progress bar is ended before other output.
    void settle();

    std::istream& in_;
    std::ostream& out_;
    Mode mode_;
    bool open_ = false;       // the cursor stands behind text on its line
    bool transient_ = false;  // that text is a counter or the progress bar
    char last_ = '\n';
};

}  // namespace qavo::dos
