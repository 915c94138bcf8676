// The hardcopy options: drivers' names, units, papers, the settings and the
// options file.
#include <langinfo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "kit/hardcopy.h"

namespace kit {

// ---------------------------------------------------------------- drivers

namespace {

// Holds the driver and paper tables, the unit conversions and the reading and writing of the
// options file. Lengths are kept in millimetres throughout; toUnit and fromUnit convert them only
// for display and input. pageOf turns a driver's options into page sides and a margin.
// formatOptionsFile writes the settings as text, and parseOptionsFile reads them back through
// words and applyOption into a copy, so an error yields no settings at all. Lookups by number
// tolerate values out of range, whereas the parser rejects them with a line number.
struct DriverInfo {
    std::string_view name;
    std::string_view suffix;
};

// Entry d - 1 belongs to driver d, so the order must agree with the kDriver constants. Options
// files store the number, so reordering would also change the meaning of files already saved. The
// printer and the clipboard have no suffix because they write no plot file.
constexpr DriverInfo kDrivers[kHardcopyDrivers] = {
    {"HP-GL plotter file", ".plt"},
    {"PostScript (EPS) file", ".eps"},
    {"Acorn Draw file", ".adf"},
    {"HP PCL 5 printer file", ".rpf"},
    {"Tektronix 4014 file", ".dec"},
    {"BMP or PCX bit image", ".bmp"},
    {"Lotus PIC file", ".pic"},
    {"DXF drawing file", ".dxf"},
    {"CGM metafile", ".cgm"},
    {"Printer", ""},
    {"Clipboard (SVG and PNG)", ""},
    {"HP-GL/2 plotter file", ".plt"},
};

}  // namespace

// A number out of range gives an empty name, not an error.
std::string_view driverName(int driver) {
    return driver >= 1 && driver <= kHardcopyDrivers ? kDrivers[driver - 1].name : std::string_view{};
}

std::string_view driverSuffix(int driver) {
    return driver >= 1 && driver <= kHardcopyDrivers ? kDrivers[driver - 1].suffix : std::string_view{};
}

bool writesFile(int driver) {
    return driver >= 1 && driver <= kHardcopyDrivers && driver != kDriverPrinter && driver != kDriverClipboard;
}

// ---------------------------------------------------------------- units

PlotUnit resolvedUnit(PlotUnit unit) {
    // Only System is looked up, and again on each call; the other units pass through as they are.
    if (unit != PlotUnit::System) return unit;
    // The locale's measurement: 1 metric, 2 US (inches).
#ifdef _NL_MEASUREMENT_MEASUREMENT
    const char* measurement = nl_langinfo(_NL_MEASUREMENT_MEASUREMENT);
    // The locale data holds the number as a byte value, not as a digit character, hence 2 and not
    // '2'. Any other value, or a platform without this item, gives millimetres.
    if (measurement != nullptr && measurement[0] == 2) return PlotUnit::Inches;
#endif
    return PlotUnit::Millimetres;
}

PlotUnit plotUnitOf(int number) {
    // Other numbers become System, which resolvedUnit settles when the unit is used.
    return number >= 0 && number <= 3 ? static_cast<PlotUnit>(number) : PlotUnit::System;
}

std::string_view unitName(PlotUnit unit) {
    switch (resolvedUnit(unit)) {
    case PlotUnit::Points: return "points";
    case PlotUnit::Inches: return "inches";
    case PlotUnit::Centimetres: return "centimetres";
    default: return "millimetres";
    }
}

namespace {

// Millimetres in one unit: a point is 1/72 inch, so 72 points make 25.4 mm. System is resolved
// first and never reaches the default as itself.
double millimetresPer(PlotUnit unit) {
    switch (resolvedUnit(unit)) {
    case PlotUnit::Points: return 25.4 / 72.0;
    case PlotUnit::Inches: return 25.4;
    case PlotUnit::Centimetres: return 10.0;
    default: return 1.0;
    }
}

}  // namespace

// 210 mm in inches is 210 / 25.4, about 8.268; fromUnit multiplies by the same factor to go back.
double toUnit(double millimetres, PlotUnit unit) { return millimetres / millimetresPer(unit); }
double fromUnit(double value, PlotUnit unit) { return value * millimetresPer(unit); }

// Chosen so that the last digit shown is worth 0.1 mm or less: 0.001 inch is 0.0254 mm, 0.01 cm is
// 0.1 mm.
int unitDecimals(PlotUnit unit) {
    switch (resolvedUnit(unit)) {
    case PlotUnit::Points: return 1;
    case PlotUnit::Inches: return 3;
    case PlotUnit::Centimetres: return 2;
    default: return 1;
    }
}

// ---------------------------------------------------------------- papers and settings

const std::vector<PaperSize>& paperSizes() {
    // DriverOptions::paper is an index into this list. Custom has to stay at kCustomPaper, after
    // the real papers, because pageOf takes the lower indexes as fixed sizes. The names also go
    // into the options file, whose words are split at blanks, so a name must not contain one.
    static const std::vector<PaperSize> papers = {
        {"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210},
        {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"Custom", 0, 0},
    };
    return papers;
}

// A4 in landscape gives a page 297 wide and 210 high, with a margin of at most 210 / 4 = 52.5 mm.
PageGeometry pageOf(const DriverOptions& options, double margin) {
    const auto& papers = paperSizes();
    double w = options.customWidth, h = options.customHeight;
    // Any index that is not a fixed paper, even one out of range, uses the custom size.
    if (options.paper >= 0 && options.paper < kCustomPaper) {
        w = papers[static_cast<std::size_t>(options.paper)].width;
        h = papers[static_cast<std::size_t>(options.paper)].height;
    }
    w = std::clamp(w, kMinPaperSide, kMaxPaperSide);
    h = std::clamp(h, kMinPaperSide, kMaxPaperSide);
    // The sides are sorted first, so the orientation alone decides which one is the width, in
    // whichever order a custom size was entered.
    const double shortSide = std::min(w, h), longSide = std::max(w, h);
    PageGeometry page;
    if (options.orientation == Orientation::Landscape) {
        page.width = longSide;
        page.height = shortSide;
    } else {
        page.width = shortSide;
        page.height = longSide;
    }
    // With a quarter of the short side as the limit, at least half of that side is left between
    // two margins.
    page.margin = std::clamp(margin, 0.0, shortSide / 4);
    return page;
}

HardcopySettings::HardcopySettings() {
    // Bit images and the clipboard's image are for the screen: a page of
    // 160 x 120 mm at 150 dots per inch.
    for (int d : {kDriverBitImage, kDriverClipboard}) {
        DriverOptions& o = options[static_cast<std::size_t>(d - 1)];
        o.paper = kCustomPaper;
        // Stored as 120 by 160; pageOf makes the longer side the width in landscape.
        o.customWidth = 120;
        o.customHeight = 160;
    }
}

// The number is clamped, so the index is always valid: 0 gives the first driver's options and 99
// the last one's.
const DriverOptions& HardcopySettings::of(int d) const {
    return options[static_cast<std::size_t>(std::clamp(d, 1, kHardcopyDrivers) - 1)];
}

DriverOptions& HardcopySettings::of(int d) {
    return options[static_cast<std::size_t>(std::clamp(d, 1, kHardcopyDrivers) - 1)];
}

// ---------------------------------------------------------------- the options file

namespace {

// The parser checks the name and the version as two separate words, so a change here needs the
// same change there.
constexpr std::string_view kHeader = "hardcopy-options 1";

std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

bool readInt(std::string_view s, int& out) {
    // Nine digits at most, so the value fits a 32-bit int.
    if (s.empty() || s.size() > 9) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Requiring p == end rejects trailing characters such as "150dpi". A minus sign does get
    // through, so callers check the lower bound themselves.
    return ec == std::errc{} && p == end;
}

bool readReal(std::string_view s, double& out) {
    if (s.empty() || s.size() > 20) return false;
    // Digits and one point only: no exponents, no signs, no infinities.
    int points = 0;
    for (char c : s) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // A lone point has no digits. As signs were refused above, a value that is accepted is never
    // negative.
    if (points > 1 || s == ".") return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
}

// Splits at runs of spaces and tabs and never returns an empty word. The words are views into the
// line, so the text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// One "key=value" of an options line into the options; an error text when it
// is not one of them or its value does not fit.
std::string applyOption(std::string_view word, DriverOptions& o) {
    // Splits at the first '='; any further one belongs to the value.
    const auto eq = word.find('=');
    if (eq == std::string_view::npos) return "\"" + std::string(word) + "\" is not a key=value pair";
    const std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
    const std::string bad = "the value of " + std::string(key) + " is not valid";
    if (key == "paper") {
        const auto& papers = paperSizes();
        for (std::size_t i = 0; i < papers.size(); ++i) {
            // The name must match exactly, capitals included: "A4" is found, "a4" is not.
            if (papers[i].name == value) {
                o.paper = static_cast<int>(i);
                return {};
            }
        }
        return bad;
    }
    if (key == "custom") {
        // "120.0x160.0" splits into 120 and 160. A second 'x' ends up in the height, where
        // readReal refuses it. The size is stored even if the paper is not Custom.
        const auto x = value.find('x');
        double w = 0, h = 0;
        if (x == std::string_view::npos || !readReal(value.substr(0, x), w) || !readReal(value.substr(x + 1), h) ||
            w < kMinPaperSide || w > kMaxPaperSide || h < kMinPaperSide || h > kMaxPaperSide) {
            return bad;
        }
        o.customWidth = w;
        o.customHeight = h;
        return {};
    }
    if (key == "orientation") {
        if (value == "landscape") {
            o.orientation = Orientation::Landscape;
        } else if (value == "portrait") {
            o.orientation = Orientation::Portrait;
        } else {
            return bad;
        }
        return {};
    }
    if (key == "colour") {
        if (value == "on") {
            o.colour = true;
        } else if (value == "off") {
            o.colour = false;
        } else {
            return bad;
        }
        return {};
    }
    if (key == "resolution") {
        int dpi = 0;
        if (!readInt(value, dpi) || dpi < kMinResolution || dpi > kMaxResolution) return bad;
        o.resolution = dpi;
        return {};
    }
    if (key == "pen") {
        double pen = 0;
        // No lower bound is needed, as readReal accepts no sign.
        if (!readReal(value, pen) || pen > kMaxPenWidth) return bad;
        o.penWidth = pen;
        return {};
    }
    // An unknown key is an error like a bad value, and the parser then rejects the whole file.
    return "unknown option \"" + std::string(key) + "\"";
}

}  // namespace

// Writes a line for each driver, changed or not, so reading the file back sets them all. Sizes are
// rounded on the way: a custom width of 215.94 returns as 215.9, while pens keep three decimals.
std::string formatOptionsFile(const HardcopySettings& s) {
    std::string out;
    out += kHeader;
    out += '\n';
    out += "driver " + std::to_string(s.driver) + "\n";
    for (int d = 1; d <= kHardcopyDrivers; ++d) {
        const DriverOptions& o = s.of(d);
        out += "options " + std::to_string(d);
        // Clamped so that an index out of range still names a paper: a negative one the first, one
        // too large Custom.
        out += " paper=" + std::string(paperSizes()[static_cast<std::size_t>(std::clamp(o.paper, 0, kCustomPaper))].name);
        out += " custom=" + fixed(o.customWidth, 1) + "x" + fixed(o.customHeight, 1);
        out += std::string(" orientation=") + (o.orientation == Orientation::Landscape ? "landscape" : "portrait");
        out += std::string(" colour=") + (o.colour ? "on" : "off");
        out += " resolution=" + std::to_string(o.resolution);
        out += " pen=" + fixed(o.penWidth, 3);
        out += '\n';
    }
    return out;
}

std::optional<HardcopySettings> parseOptionsFile(std::string_view text, const HardcopySettings& base,
                                                 std::string& error) {
    if (text.size() > kMaxOptionsFileSize) {
        error = "the file is too long to be a hardcopy options file";
        return std::nullopt;
    }
    // Work goes on in a copy of base; the caller gets it only if every line is accepted.
    HardcopySettings s = base;
    bool header = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a line feed runs to the end of the text; pos then passes the size
        // and the loop ends.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Accepts files whose lines end in CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.find('\0') != std::string_view::npos) {
            error = where + "the file is not a text file";
            return std::nullopt;
        }
        const auto w = words(line);
        // Blank lines and comments may come even before the header, and they still count in the
        // line numbers. words returns no empty word, so front().front() is valid here.
        if (w.empty() || w.front().front() == '#') continue;
        // The first line with content must be the header; nothing is applied before the version is
        // known.
        if (!header) {
            if (w.size() != 2 || w[0] != "hardcopy-options") {
                error = where + "the file is not a hardcopy options file";
                return std::nullopt;
            }
            if (w[1] != "1") {
                error = where + "version " + std::string(w[1]) + " of the options file is not known";
                return std::nullopt;
            }
            header = true;
            continue;
        }
        if (w[0] == "driver") {
            int d = 0;
            if (w.size() != 2 || !readInt(w[1], d) || d < 1 || d > kHardcopyDrivers) {
                error = where + "the driver must be a number from 1 to 12";
                return std::nullopt;
            }
            s.driver = d;
        } else if (w[0] == "options") {
            int d = 0;
            if (w.size() < 2 || !readInt(w[1], d) || d < 1 || d > kHardcopyDrivers) {
                error = where + "the options must name a driver from 1 to 12";
                return std::nullopt;
            }
            // Starts from what has been read so far: options left out keep their values, and a
            // second line for the same driver adds to the first, the later value winning.
            DriverOptions o = s.of(d);
            for (std::size_t i = 2; i < w.size(); ++i) {
                const std::string fault = applyOption(w[i], o);
                if (!fault.empty()) {
                    error = where + fault;
                    return std::nullopt;
                }
            }
            s.of(d) = o;
        } else {
            // Cut to 40 characters so that a long run of junk does not fill the message box.
            error = where + "\"" + std::string(w[0].substr(0, 40)) + "\" is not an options line";
            return std::nullopt;
        }
    }
    // Also reached when the text holds nothing but blank lines and comments.
    if (!header) {
        error = "the file is empty: it is not a hardcopy options file";
        return std::nullopt;
    }
    return s;
}

}  // namespace kit
