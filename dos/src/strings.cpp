// The text routines of QAVO90.

#include "dos/strings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "dos/console.h"
#include "services/fortran.h"

namespace qavo::dos {

// Gives the used length: everything before the first pair of blanks, or else the size less one
// trailing blank. "AB CD  X" gives 5, so X is lost; "AB " gives 2; text that starts with two
// blanks gives 0.
int LENSTR(std::string_view text) {
    const std::size_t pair = text.find("  ");
    if (pair != std::string_view::npos) return static_cast<int>(pair);
    std::size_t n = text.size();
    if (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

std::string usedPart(std::string_view text) {
    return std::string(text.substr(0, static_cast<std::size_t>(LENSTR(text))));
}

// Both parts are cut by usedPart before joining, and a negative gap counts as 0. The result is
// built in a string of its own, so text may be a view of target itself. An overlong result is
// reported, and control still goes on to the assign with the whole result.
void CATSTR(Console& console, FixedText& target, std::string_view text, int gap) {
    std::string result = usedPart(target.view());
    result.append(static_cast<std::size_t>(std::max(gap, 0)), ' ');
    result += usedPart(text);
    if (result.size() > target.width()) {
        console.line("CONCATENATION ERROR : TRUNCATION");
        console.line("MAXIMUM STRING LENGTH IS " + fortran::I(static_cast<long long>(target.width()), 0));
        console.line("RESULT STRING LENGTH IS  " + fortran::I(static_cast<long long>(result.size()), 0));
    }
    target.assign(result);
}

void TOUPPR(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

void TOUPPR(FixedText& text) {
    for (std::size_t i = 0; i < text.width(); ++i) {
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
}

void INTSTR(int value, FixedText& text) { text.assign(std::to_string(value)); }

// Reads at most length characters as digits. A blank counts as the digit 0 and is not skipped, so
// "1 2" gives 102 and "5 " gives 50. Any other character, a sign included, sets error and leaves
// value at 0.
void NUMPRT(std::string_view text, int length, int& value, bool& error) {
    value = 0;
    error = false;
    long long v = 0;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c != ' ') {
            error = true;
            return;
        }
        v = v * 10 + digit;
        // A number part this long is no node number; it stays out of range.
        if (v > INT_MAX / 10) v = INT_MAX / 10;
    }
    value = static_cast<int>(v);
}

std::string hostName(std::string_view name) {
    std::string s(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    // Only the drive prefix goes: "C:\DATA" becomes "/DATA", but "C:DATA" becomes "DATA", which
    // isAbsolute calls relative. The cast is needed because isalpha is undefined for negative char
    // values.
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s.erase(0, 2);
    return s;
}

bool isAbsolute(std::string_view name) {
    const std::string s = hostName(name);
    return !s.empty() && s[0] == '/';
}

}  // namespace qavo::dos
