// The extra data of a dialog: section headers on lines of their own, each
// followed by its entries, numbers separated by blanks.
//
//   [Checks]    control state
//   [Menus]     control count initial, then `count` option lines (a blank
//               line is a blank option; a header or the end of the text
//               before the last one leaves the rest blank)
//   [Tabs]      control count initial, then `count` lines "page-dialog label"
//   [Ranges]    control minimum maximum
//   [Trackbars] (entries are read and ignored)
//   [Grids]     control columns rows template, then optionally a line holding
//               only the row-label width followed by up to `rows` row labels
//               (a header ends them early)
//   [Colours]   control red green blue red green blue
//   [Lengths]   control characters
//
// Lines end with CR LF or LF; blank lines between entries are skipped.
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "kit/resources.h"

namespace kit {

namespace {

// None has two jobs: header() returns it for a bracketed line whose name it does not know, and
// Parser::run starts in it to recognise an entry that comes before any header.
enum class Section { None, Checks, Menus, Tabs, Ranges, Trackbars, Grids, Colours, Lengths };

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The lines are views into `text`, which must outlive them. An empty text gives one empty line,
// which the parser skips as blank.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // `<=` lets the loop run once more when the text ends with a line feed; that round adds the
    // empty line which is dropped again below. If it stayed, a [Tabs] entry short of one page
    // would take it for a page line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A text ending with its line end has no further line.
    if (!lines.empty() && lines.back().empty() && !text.empty() && text.back() == '\n') lines.pop_back();
    return lines;
}

// No value means an ordinary line, Section::None a header with an unknown name. Case is ignored
// but blanks inside the brackets count, so "[menus]" is known and "[ Menus ]" is not. A menu
// option or row label written in brackets also reads as a header.
std::optional<Section> header(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    std::string name;
    for (char ch : line.substr(1, line.size() - 2)) {
        name.push_back(static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch));
    }
    if (name == "checks") return Section::Checks;
    if (name == "menus") return Section::Menus;
    if (name == "tabs") return Section::Tabs;
    if (name == "ranges") return Section::Ranges;
    if (name == "trackbars") return Section::Trackbars;
    if (name == "grids") return Section::Grids;
    if (name == "colours") return Section::Colours;
    if (name == "lengths") return Section::Lengths;
    return Section::None;  // a header of no known section
}

std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave an empty stretch here, which must not count as a
        // field.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole token must be a decimal number that fits an int: "12" and "-3" pass, "12a" and "1.5"
// do not.
std::optional<int> toInt(std::string_view t) {
    std::string s(t);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The explicit limits matter where long is wider than int. The lower one is a subtraction
    // because 2147483648 does not fit a 32-bit long.
    if (end != s.c_str() + s.size() || errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L) return std::nullopt;
    return static_cast<int>(v);
}

// As in toInt the whole token must be used up. Exponents are accepted, so "1e3" gives 1000.
std::optional<double> toReal(std::string_view t) {
    std::string s(t);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// A cursor over the lines. An entry that spans several lines moves `next` past its own
// continuation lines, so the main loop resumes at the first line that does not belong to it.
struct Parser {
    std::vector<std::string_view> lines;
    std::size_t next = 0;
    std::string error;

    // Returns false so that a caller can report and leave in one statement. `lineIndex` counts
    // from 0, the message from 1.
    bool fail(std::size_t lineIndex, const std::string& what) {
        error = "line " + std::to_string(lineIndex + 1) + " of the extra data: " + what;
        return false;
    }

    // `count` integers on line i; false (with the error) when the line has
    // another number of fields or a field is no integer.
    bool ints(std::size_t i, std::size_t count, const char* section, const char* layout, std::vector<int>& out) {
        auto t = tokens(lines[i]);
        if (t.size() != count) return fail(i, std::string(section) + " entry needs " + layout);
        // run() passes the same vector for each entry; without this v[0] would still be the
        // control of an earlier one.
        out.clear();
        for (auto tok : t) {
            auto v = toInt(tok);
            if (!v) return fail(i, std::string(section) + " entry needs " + layout + ", not \"" + std::string(tok) + "\"");
            out.push_back(*v);
        }
        return true;
    }

    // Also false past the last line, so a caller that must notice the end of the text has to test
    // for it separately.
    bool isHeaderAt(std::size_t i) const { return i < lines.size() && header(lines[i]).has_value(); }

    bool run(ExtraData& data) {
        Section section = Section::None;
        std::vector<int> v;
        while (next < lines.size()) {
            // From here `i` is the entry's own line, used in messages, and `next` is its first
            // possible continuation line.
            std::size_t i = next++;
            std::string_view line = trim(lines[i]);
            if (line.empty()) continue;
            if (auto h = header(line)) {
                // Stopping here keeps Section::None out of `section`, so the None case below can
                // mean just one thing: no header yet.
                if (*h == Section::None) return fail(i, "unknown section " + std::string(line));
                section = *h;
                continue;
            }
            switch (section) {
            case Section::None:
                return fail(i, "an entry before the first section header");
            case Section::Checks:
                if (!ints(i, 2, "[Checks]", "a control and a state", v)) return false;
                // A control listed twice keeps its last state; the other sections replace earlier
                // entries in the same way.
                data.checks[v[0]] = v[1];
                break;
            case Section::Menus: {
                if (!ints(i, 3, "[Menus]", "a control, a count and an initial option", v)) return false;
                if (v[1] < 0) return fail(i, "[Menus] count below 0");
                // The count itself is allowed: with 3 options the initial value may be 0, 1, 2 or
                // 3.
                if (v[2] < 0 || v[2] > v[1]) return fail(i, "[Menus] initial option outside 0 to the count");
                ExtraData::MenuEntry entry;
                entry.count = v[1];
                entry.initial = v[2];
                // The loop runs `count` times whatever the text holds, so there are as many
                // options as declared. At a header `next` stays put, and the main loop then
                // handles that header. For example "7 3 1", "Red", "[Tabs]" gives the options
                // "Red", "" and "".
                for (int k = 0; k < entry.count; ++k) {
                    if (next < lines.size() && !isHeaderAt(next)) {
                        // Blanks at the start of an option are kept as part of its text.
                        entry.options.emplace_back(trimRight(lines[next++]));
                    } else {
                        entry.options.emplace_back();
                    }
                }
                data.menus[v[0]] = std::move(entry);
                break;
            }
            case Section::Tabs: {
                if (!ints(i, 3, "[Tabs]", "a control, a count and an initial page", v)) return false;
                if (v[1] < 0) return fail(i, "[Tabs] count below 0");
                ExtraData::TabEntry entry;
                entry.initial = v[2];
                for (int k = 0; k < v[1]; ++k) {
                    if (next >= lines.size() || isHeaderAt(next)) {
                        // Reported on the entry's own line, where the wrong count stands, not
                        // where the pages ran out.
                        return fail(i, "[Tabs] entry declares " + std::to_string(v[1]) + " pages but has " +
                                           std::to_string(k));
                    }
                    std::size_t j = next++;
                    std::string_view pageLine = trim(lines[j]);
                    std::size_t gap = pageLine.find_first_of(" \t");
                    // Without a blank `gap` is npos and the whole line is the page number, with an
                    // empty label. A blank line gives an empty token and fails, so blank lines are
                    // not skipped between pages.
                    auto page = toInt(pageLine.substr(0, gap));
                    if (!page) return fail(j, "[Tabs] page line needs a page dialog id and a label");
                    std::string_view label = gap == std::string_view::npos ? std::string_view{} : trim(pageLine.substr(gap));
                    // One pair of quotes is removed after trimming, so a quoted label can keep
                    // blanks at its ends. The length test stops a lone quote from counting as both
                    // ends.
                    if (label.size() >= 2 && label.front() == '"' && label.back() == '"') {
                        label = label.substr(1, label.size() - 2);
                    }
                    entry.pages.push_back({*page, std::string(label)});
                }
                data.tabs[v[0]] = std::move(entry);
                break;
            }
            case Section::Ranges: {
                auto t = tokens(line);
                // The limits may be fractions, so ints() does not fit here. The size test guards
                // the indexing, and a wrong number of fields ends in the same message as a bad
                // number.
                std::optional<int> control = t.size() == 3 ? toInt(t[0]) : std::nullopt;
                std::optional<double> lo = t.size() == 3 ? toReal(t[1]) : std::nullopt;
                std::optional<double> hi = t.size() == 3 ? toReal(t[2]) : std::nullopt;
                if (!control || !lo || !hi) return fail(i, "[Ranges] entry needs a control, a minimum and a maximum");
                data.ranges[*control] = {*lo, *hi};
                break;
            }
            case Section::Trackbars:
                break;
            case Section::Grids: {
                if (!ints(i, 4, "[Grids]", "a control, columns, rows and a template dialog", v)) return false;
                if (v[1] < 0 || v[2] < 0) return fail(i, "[Grids] columns or rows below 0");
                ExtraData::GridEntry entry;
                entry.columns = v[1];
                entry.rows = v[2];
                entry.templateDialog = v[3];
                // The optional row labels: a line holding one number only.
                std::size_t j = next;
                while (j < lines.size() && trim(lines[j]).empty()) ++j;
                if (j < lines.size()) {
                    auto t = tokens(lines[j]);
                    if (t.size() == 1) {
                        if (auto width = toInt(t[0])) {
                            entry.rowLabelWidth = *width;
                            next = j + 1;
                            // Blank lines count as labels here. Just a header or the end of the
                            // text stops them early, so another entry can follow only after all
                            // `rows` labels; rowLabels may be shorter than rows.
                            for (int k = 0; k < entry.rows && next < lines.size() && !isHeaderAt(next); ++k) {
                                entry.rowLabels.emplace_back(trimRight(lines[next++]));
                            }
                        }
                    }
                }
                data.grids[v[0]] = std::move(entry);
                break;
            }
            case Section::Colours: {
                if (!ints(i, 7, "[Colours]", "a control and six colour components", v)) return false;
                ExtraData::Colour c;
                // The foreground is v[1] to v[3], the background v[4] to v[6]: "9 255 0 0 255 255
                // 255" is red on white for control 9.
                for (int k = 0; k < 3; ++k) {
                    c.fg[k] = v[1 + k];
                    c.bg[k] = v[4 + k];
                }
                data.colours[v[0]] = c;
                break;
            }
            case Section::Lengths:
                if (!ints(i, 2, "[Lengths]", "a control and a number of characters", v)) return false;
                if (v[1] < 0) return fail(i, "[Lengths] number of characters below 0");
                data.lengths[v[0]] = v[1];
                break;
            }
        }
        return true;
    }
};

}  // namespace

// The parser's views point into `text`, which the caller keeps alive during the call. The first
// error ends the parse and the entries read so far are discarded. `error` may be null, and is left
// untouched on success.
std::optional<ExtraData> parseExtraData(const std::string& text, std::string* error) {
    Parser p;
    p.lines = splitLines(text);
    ExtraData data;
    if (!p.run(data)) {
        if (error) *error = p.error;
        return std::nullopt;
    }
    return data;
}

}  // namespace kit
