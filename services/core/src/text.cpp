// Operations on fixed-length texts.

#include "services/text.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>

namespace qavo {

namespace {

constexpr unsigned char kBlankStandIn = 234;  // the letter e with circumflex

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t trimmedLength(std::string_view text) { return lengthWithoutTrailingBlanks(text); }

std::string upperCopy(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), upper);
    return s;
}

// The first 0-based position at which `pattern` occurs in `text`, comparing
// without regard to case; npos when it does not occur. An empty pattern
// matches at position 0 (when the text is not shorter than it).
std::size_t findNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.size() > text.size()) return std::string_view::npos;
    // Only a to z are folded, one character for one, so a position found in the copies also holds
    // in the original text.
    const std::string t = upperCopy(text);
    const std::string p = upperCopy(pattern);
    return t.find(p);
}

// A field of `width` characters holding `text`, cut or blank-padded.
FixedText field(std::size_t width, std::string_view text) { return FixedText(width, text); }

}  // namespace

int TRIMLEN(std::string_view text) { return static_cast<int>(trimmedLength(text)); }

// The result points into the caller's text and is valid only as long as that is; trimmedText gives
// a copy instead.
std::string_view trimmedView(std::string_view text) { return text.substr(0, trimmedLength(text)); }

std::string trimmedText(std::string_view text) { return std::string(trimmedView(text)); }

// Appends in place after the last non-blank character. With width 10, target "AB", one blank and
// the text "CDEFGHIJKL", start is 3, room 7, and the last 3 characters are dropped. A negative
// count of blanks counts as 0.
void CONCAT(Prompter& ui, FixedText& target, std::string_view text, int blanks) {
    const std::size_t b = static_cast<std::size_t>(std::max(blanks, 0));
    const std::size_t t = target.trimmedLength();
    const std::size_t n = trimmedLength(text);
    const std::size_t start = t + b;  // 0-based
    // The sizes are unsigned: without this test a start beyond the width would wrap to a huge
    // room.
    const std::size_t room = start < target.width() ? target.width() - start : 0;
    const std::size_t copied = std::min(n, room);
    for (std::size_t i = 0; i < copied; ++i) target[start + i] = text[i];
    const std::size_t dropped = n - copied;
    if (dropped == 0) return;

    std::string question = "Error in subroutine CONCAT:";
    question += kLineBreak;
    question += "The result string that was passed was too short.";
    question += kLineBreak;
    question += "Do you want to see the string?";
    // The target already holds the part that fitted; the answer only decides whether it is shown.
    if (ui.GetYN("N", question, "Programming error") == "Y") {
        ui.Tell(target.trimmed(), "Failed CONCAT String:");
    }
}

// Zero and negative values both give "0". A number with too many digits, such as 1234 in a width
// of 3, is reported and also leaves the "0" set beforehand.
void NTOA(Prompter& ui, int value, FixedText& out) {
    out.clear();
    if (out.width() == 0) return;
    out[0] = '0';
    if (value <= 0) return;

    std::string digits = std::to_string(value);
    if (digits.size() > out.width()) {
        ui.Tell("The result string is too short to accomodate the number.", "Subroutine: NTOA");
        return;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) out[i] = digits[i];
}

void LEFTADJ(FixedText& text) {
    std::size_t first = 0;
    while (first < text.width() && text[first] == ' ') ++first;
    if (first == 0) return;
    // The text is copied first because the view refers to the field that is being assigned.
    text.assign(std::string(text.view().substr(first)));
}

void UPCASE(FixedText& text) {
    const std::size_t n = text.trimmedLength();
    for (std::size_t i = 0; i < n; ++i) text[i] = upper(text[i]);
}

// Trailing blanks don't count, but a leading blank or a sign gives 0. A blank or empty text has no
// character to fail on and gives 1, so ATON turns it into the value 0 with ok set.
int ISDIGITS(std::string_view text) {
    const std::size_t n = trimmedLength(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (!isDigit(text[i])) return 0;
    }
    return 1;
}

void ATON(std::string_view text, int& value, int& ok) {
    value = 0;
    ok = ISDIGITS(text);
    if (!ok) return;
    const std::size_t n = trimmedLength(text);
    std::int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v = v * 10 + (text[i] - '0');
        // Checked after each digit, so the 64-bit sum itself can't overflow. 2147483647 still
        // passes; 2147483648 ends with ok 0 and value 0.
        if (v > std::numeric_limits<int>::max()) {
            // More digits than a 32-bit integer holds: not a number we can use.
            ok = 0;
            return;
        }
    }
    value = static_cast<int>(v);
}

// Trailing blanks never count. "AB " and "ab" are equal with exact 0 and differ with exact 1.
int COMPARE(std::string_view a, std::string_view b, int exact) {
    const std::size_t na = trimmedLength(a);
    if (na != trimmedLength(b)) return 0;
    for (std::size_t i = 0; i < na; ++i) {
        const char x = exact > 0 ? a[i] : upper(a[i]);
        const char y = exact > 0 ? b[i] : upper(b[i]);
        if (x != y) return 0;
    }
    return 1;
}

int WITHIN(std::string_view reference, std::string_view search) {
    const std::string_view s = search.substr(0, trimmedLength(search));
    if (reference.size() < s.size()) {
        std::cout << "  Programming error calling function WITHIN:\n"
                  << "  The reference string: " << reference << '\n'
                  << "  Is shorter than the search string: " << s << '\n'
                  << std::flush;
        return 0;
    }
    // A blank search text is trimmed to nothing and so counts as found.
    return findNoCase(reference, s) != std::string_view::npos ? 1 : 0;
}

// The result is as wide as the text and keeps its case: "Name=Value" split at "=" gives "Name"
// padded to 10. Without a match the whole text comes back.
FixedText BEFORE(std::string_view text, std::string_view search) {
    const std::string_view s = search.substr(0, trimmedLength(search));
    if (text.size() < s.size()) {
        std::cout << "WARNING FROM FUNCTION \"BEFORE\"\n"
                  << "Search string can not be longer than the\n"
                  << "string to be split.\n"
                  << std::flush;
        return field(text.size(), text);
    }
    const std::size_t i = findNoCase(text, s);
    if (i == std::string_view::npos) return field(text.size(), text);
    return field(text.size(), text.substr(0, i));
}

// Unlike BEFORE, gives its result in upper case, with or without a match: "ab/cd" after "/"
// becomes "CD" padded to 5. Only a search text that is too long, trailing blanks included, returns
// the text as given.
FixedText AFTER(Prompter& ui, std::string_view text, std::string_view search) {
    if (search.size() > text.size()) {
        ui.Tell("Search string can not be longer than the string to be split.", "Error in Function After");
        return field(text.size(), text);
    }
    // The trimmed length is taken first; a character 234 then stands for a
    // blank, so that a caller can search for a text ending in a blank.
    std::string s(search.substr(0, trimmedLength(search)));
    for (char& c : s) {
        if (static_cast<unsigned char>(c) == kBlankStandIn) c = ' ';
    }
    const std::string upperText = upperCopy(text);
    const std::size_t i = findNoCase(text, s);
    if (i == std::string_view::npos) return field(text.size(), upperText);
    return field(text.size(), std::string_view(upperText).substr(i + s.size()));
}

// Cuts one leading folder per round: "a\b\c.txt" becomes "B/C.TXT", then "C.TXT". The result is
// cut or padded to 20 characters.
FixedText FILEPART(Prompter& ui, std::string_view given) {
    constexpr std::size_t kWidth = 20;
    if (trimmedLength(given) <= 1) return field(kWidth, given);

    std::string path(given);
    std::replace(path.begin(), path.end(), '\\', '/');
    FixedText rest = AFTER(ui, path, "/");
    while (true) {
        FixedText next = AFTER(ui, rest.view(), "/");
        // Without a slash left AFTER returns the same length, which ends the loop; so does a rest
        // that is already blank.
        if (next.trimmedLength() >= rest.trimmedLength()) break;
        rest = std::move(next);
    }
    return field(kWidth, rest.view());
}

// Unlike FILEPART, keeps case and full length and returns a view into the path; a path ending in a
// slash gives an empty name.
std::string_view namePart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void ADDSLASH(FixedText& folder) {
    const std::size_t t = folder.trimmedLength();
    // A full field stays as it is, and a blank one becomes "/". Testing t against 0 first keeps
    // the index t - 1 from wrapping.
    if (t < folder.width() && (t == 0 || folder[t - 1] != '/')) folder[t] = '/';
}

}  // namespace qavo
