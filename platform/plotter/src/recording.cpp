// The recording device.

#include "plotter/recording.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace qavo::plotter {

// Turns the calls of a plot into lines of text, so that a whole run can be compared as one string.
// The backend's plotters hold a reference to its log, so the lines of several plots stand there in
// the order of the calls, and the backend must outlive its plotters. Each plotter also gathers its
// own lines and writes them to its path, if it has one, at end(). The number formatting lies
// outside the unnamed namespace because the libplot device writes its numbers through it too.
std::string formatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    // Held to the range 0 to 9, so -1 decimals writes 100.0 as 100.
    const int d = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", d, value);
    std::string s = text;
    // A value that rounds to zero is written without its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

namespace {

// A value that rounds to zero keeps its sign here, unlike in formatNumber: -0.00001 gives -0.0000.
std::string real(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

std::string angleText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

const char* alignText(Align a) {
    switch (a) {
        case Align::Centre: return "centre";
        case Align::Right: return "right";
        default: return "left";
    }
}

std::string quoted(std::string_view text) {
    std::string s = "\"";
    for (char c : text) {
        // The backslash lets a reader tell a quote inside the text from the one that closes it.
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s + "\"";
}

std::string startText(const Start& start) {
    return " device=" + std::to_string(start.device) + " port=" + std::to_string(start.port);
}

class RecordingPlotter : public Plotter {
public:
    // The calls go to the log, and those of a plot into a file also into
    // the file when the plot ends.
    explicit RecordingPlotter(std::string& log, std::string path = {}) : log_(log), path_(std::move(path)) {}

    void pen(int colour) override { line("pen " + std::to_string(colour)); }
    void move(double x, double y, bool down) override {
        line("move " + real(x) + " " + real(y) + (down ? " down" : " up"));
    }
    void text(double x, double y, double height, double angle, std::string_view text, Align align) override {
        line("text " + real(x) + " " + real(y) + " " + real(height) + " " + angleText(angle) + " " +
             alignText(align) + " " + quoted(text));
    }
    void number(double x, double y, double height, double angle, double value, int decimals, Align align) override {
        // The decimals are logged as asked, while formatNumber limits them for the value: 100.0
        // with -1 gives "-1 100".
        line("number " + real(x) + " " + real(y) + " " + real(height) + " " + angleText(angle) + " " +
             alignText(align) + " " + std::to_string(decimals) + " " + formatNumber(value, decimals));
    }
    void bar(double x, double y, double width, double height, Fill fill) override {
        line("bar " + real(x) + " " + real(y) + " " + real(width) + " " + real(height) +
             (fill == Fill::Solid ? " solid" : " hatched"));
    }
    bool end() override {
        line("end");
        if (path_.empty()) return true;
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << own_;
        out.close();
        // A failed open, write or close leaves the stream in a failed state, so one check after
        // close() covers all three.
        return static_cast<bool>(out);
    }

private:
    void line(const std::string& text) {
        log_ += text + "\n";
        own_ += text + "\n";
    }
    std::string& log_;
    std::string path_;
    std::string own_;
};

}  // namespace

std::unique_ptr<Plotter> RecordingBackend::openScreen(const Start& start) {
    if (!options_.display) return nullptr;
    log_ += "open screen" + startText(start) + "\n";
    // Without a path end() only logs its line and returns true.
    return std::make_unique<RecordingPlotter>(log_);
}

std::unique_ptr<Plotter> RecordingBackend::openFile(Output output, const Start& start, const std::string& path) {
    log_ += std::string("open ") + (output == Output::Hpgl ? "hpgl " : "postscript ") + quoted(path) +
            startText(start) + "\n";
    return std::make_unique<RecordingPlotter>(log_, path);
}

bool RecordingBackend::print(const std::string& path) {
    // A refused print is logged as well, so the attempt can be seen in the calls.
    log_ += "print " + quoted(path) + (options_.printQueue ? "" : " refused") + "\n";
    return options_.printQueue;
}

}  // namespace qavo::plotter
