// The writer of module file lines.

#include "modules/module_file.h"

#include <algorithm>
#include <cmath>

#include "services/fortran.h"

namespace qavo {

namespace {

// A formatted number the list-directed reader takes back: no asterisks, no
// Infinity or NaN.
bool readable(const std::string& s) { return s.find_first_not_of("0123456789.-+ ") == std::string::npos; }

// A text of nothing but blanks comes back empty.
std::string dropLeadingBlanks(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

ModuleFileWriter& ModuleFileWriter::put(std::string_view text) {
    line_ += text;
    return *this;
}

ModuleFileWriter& ModuleFileWriter::blanks(int n) {
    if (n > 0) line_.append(static_cast<std::size_t>(n), ' ');
    return *this;
}

// With dropTrailing the blanks at the end go before the quotes are set, so "Dam  " is written like
// "Dam"; blanks in front and inside stay.
ModuleFileWriter& ModuleFileWriter::quoted(std::string_view text, bool dropTrailing) {
    std::size_t n = text.size();
    while (dropTrailing && n > 0 && text[n - 1] == ' ') --n;
    line_ += fortran::Quoted(text.substr(0, n));
    return *this;
}

// Only notes the refusal. The callers append the text in either case, so a line can hold asterisks
// and refused() tells whether the content may be used.
void ModuleFileWriter::field(const std::string& formatted, std::string_view name) {
    if (!readable(formatted)) {
        const bool stars = formatted.find('*') != std::string::npos;
        refuse(name, stars ? kTooWide : kNotANumber);
    }
}

ModuleFileWriter& ModuleFileWriter::I(long long value, int width, std::string_view name) {
    const std::string s = fortran::I(value, width);
    field(s, name);
    line_ += s;
    return *this;
}

ModuleFileWriter& ModuleFileWriter::digits(long long value) {
    line_ += fortran::I(value, 0);
    return *this;
}

// Nothing is refused here: 12 in width 5 gives "12" and three blanks, while 123456 is written with
// all six digits and no padding.
ModuleFileWriter& ModuleFileWriter::left(long long value, int width) {
    const std::size_t start = line_.size();
    line_ += fortran::I(value, 0);
    const std::size_t used = line_.size() - start;
    if (used < static_cast<std::size_t>(std::max(width, 0))) line_.append(static_cast<std::size_t>(width) - used, ' ');
    return *this;
}

// Cuts towards zero, 2.9 to 2 and -2.9 to -2. Unlike trunc, a NaN, an infinity or a size past 1e15
// quietly becomes 0.
long long ModuleFileWriter::cut(float value) {
    const double t = std::trunc(static_cast<double>(value));
    if (!std::isfinite(t) || std::fabs(t) > 1e15) return 0;
    return static_cast<long long>(t);
}

// Both tests must come before the cast, since converting a NaN or a double out of range to an
// integer is undefined. The asterisks fill the field, so later columns keep their place.
ModuleFileWriter& ModuleFileWriter::trunc(float value, int width, std::string_view name) {
    const double t = std::trunc(static_cast<double>(value));
    if (!std::isfinite(t)) {
        refuse(name, kNotANumber);
        line_ += std::string(static_cast<std::size_t>(width), '*');
        return *this;
    }
    if (std::fabs(t) > 1e15) {
        refuse(name, kTooWide);
        line_ += std::string(static_cast<std::size_t>(width), '*');
        return *this;
    }
    return I(static_cast<long long>(t), width, name);
}

ModuleFileWriter& ModuleFileWriter::F(float value, int width, int decimals, std::string_view name) {
    const std::string s = fortran::F(value, width, decimals);
    field(s, name);
    line_ += s;
    return *this;
}

// The width still limits the number, although the blanks in front are not written.
ModuleFileWriter& ModuleFileWriter::Fleft(float value, int width, int decimals, std::string_view name) {
    const std::string s = fortran::F(value, width, decimals);
    field(s, name);
    line_ += dropLeadingBlanks(s);
    return *this;
}

// A line of blanks alone is erased from 0 and still counts as an empty line.
void ModuleFileWriter::endLine(bool dropTrailing) {
    if (dropTrailing) {
        const std::size_t last = line_.find_last_not_of(' ');
        line_.erase(last == std::string::npos ? 0 : last + 1);
    }
    lines_.push_back(std::move(line_));
    // A moved-from string has no specified content, so it is cleared before the next line starts.
    line_.clear();
}

// The first refusal wins. A nameless field is kept as "?", so refusedField_ is not empty after a
// refusal.
void ModuleFileWriter::refuse(std::string_view field, std::string_view reason) {
    if (refused()) return;
    refusedField_ = std::string(field);
    refusedReason_ = std::string(reason);
    if (refusedField_.empty()) refusedField_.assign(1, '?');
}

// Holds finished lines only; text put since the last endLine is left out.
std::string ModuleFileWriter::content() const {
    std::string out;
    for (const std::string& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

}  // namespace qavo
