// Output with Fortran edit descriptors, record formats and list-directed
// output, digit for digit as gfortran writes them.
#include "services/fortran.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace qavo::fortran {

namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

std::string RightAlign(std::string text, int w) {
    if (w <= 0) return text;
    const auto width = static_cast<std::size_t>(w);
    if (text.size() > width) return Stars(w);
    text.insert(0, width - text.size(), ' ');
    return text;
}

// printf of a non-negative finite value with the given conversion ('f' or
// 'e'), always with a decimal point: glibc prints the exact binary value
// rounded to nearest, ties to even, which is what gfortran does as well.
std::string Print(double magnitude, int precision, char conversion) {
    const char format[] = {'%', '#', '.', '*', conversion, '\0'};
    char small[64];
    const int n = std::snprintf(small, sizeof small, format, precision, magnitude);
    if (n < static_cast<int>(sizeof small)) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, precision, magnitude);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Infinity and NaN in a field of w (0: the shortest form).
std::string InfNan(double value, int w) {
    const bool nan = std::isnan(value);
    const bool negative = !nan && std::signbit(value);
    if (w == 0) return nan ? "NaN" : (negative ? "-Inf" : "Inf");
    if (w < 3) return Stars(w);
    if (nan) return RightAlign("NaN", w);
    if (negative) {
        if (w == 3) return Stars(w);
        return RightAlign(w > 8 ? "-Infinity" : "-Inf", w);
    }
    return RightAlign(w > 7 ? "Infinity" : "Inf", w);
}

void CheckWidth(int w, int d, const char* descriptor) {
    if (w < 0 || d < 0) throw std::invalid_argument(std::string("invalid width or decimals in ") + descriptor);
}

}  // namespace

std::string I(long long value, int w) {
    CheckWidth(w, 0, "I");
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return RightAlign(std::string(buf, r.ptr), w);
}

std::string F(double value, int w, int d) {
    CheckWidth(w, d, "F");
    if (!std::isfinite(value)) return InfNan(value, w);
    const bool negative = std::signbit(value);
    std::string body = Print(std::fabs(value), d, 'f');
    const std::size_t sign = negative ? 1 : 0;
    // The zero before the point is optional when digits follow the point.
    if (d > 0 && body.size() > 1 && body[0] == '0' && body[1] == '.' &&
        (w == 0 || sign + body.size() > static_cast<std::size_t>(w))) {
        body.erase(0, 1);
    }
    if (negative) body.insert(0, 1, '-');
    return RightAlign(std::move(body), w);
}

std::string E(double value, int w, int d) {
    if (w < 1 || d < 1) throw std::invalid_argument("invalid width or decimals in E");
    if (!std::isfinite(value)) return InfNan(value, w);
    const bool negative = std::signbit(value);
    // d.ddde+xx with d significant digits, then shifted to 0.dddd form.
    const std::string printed = Print(std::fabs(value), d - 1, 'e');
    const std::size_t e = printed.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (printed[i] != '.') digits += printed[i];
    int exponent = std::atoi(printed.c_str() + e + 1);
    if (value != 0.0) ++exponent;
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) return Stars(w);
    char expText[16];
    std::snprintf(expText, sizeof expText, magnitude > 99 ? "%c%03d" : "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    std::string body = "0." + digits + expText;
    const std::size_t sign = negative ? 1 : 0;
    if (sign + body.size() > static_cast<std::size_t>(w)) body.erase(0, 1);
    if (negative) body.insert(0, 1, '-');
    return RightAlign(std::move(body), w);
}

std::string A(std::string_view text) { return std::string(text); }

std::string A(std::string_view text, int w) {
    CheckWidth(w, 0, "A");
    const auto width = static_cast<std::size_t>(w);
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string X(int n) {
    CheckWidth(n, 0, "X");
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += c;
    }
    out += '\'';
    return out;
}

// ---------------------------------------------------------------------------
// Record formats

namespace {

using Node = detail::FormatNode;

class FormatParser {
public:
    explicit FormatParser(std::string_view text) : text_(text) {}

    std::vector<Node> parse() {
        skipBlanks();
        std::vector<Node> nodes;
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            nodes = list(true);
            skipBlanks();
            if (pos_ != text_.size()) fail("text after the closing parenthesis");
        } else {
            nodes = list(false);
        }
        return nodes;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("format \"" + std::string(text_) + "\": " + what + " at position " +
                                    std::to_string(pos_ + 1));
    }

    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    bool atDigit() const { return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); }

    int number() {
        if (!atDigit()) fail("a number expected");
        int n = 0;
        while (atDigit()) {
            n = n * 10 + (text_[pos_++] - '0');
            if (n > 100000) fail("number too large");
        }
        return n;
    }

    // Items up to the closing parenthesis (consumed) or the end of the text.
    std::vector<Node> list(bool closed) {
        std::vector<Node> nodes;
        for (;;) {
            skipBlanks();
            if (pos_ == text_.size()) {
                if (closed) fail("missing closing parenthesis");
                return nodes;
            }
            const char c = text_[pos_];
            if (c == ')') {
                if (!closed) fail("unbalanced closing parenthesis");
                ++pos_;
                return nodes;
            }
            if (c == ',') {
                ++pos_;
                continue;
            }
            nodes.push_back(item());
        }
    }

    Node item() {
        Node node;
        const char c = text_[pos_];
        if (c == '\'' || c == '"') {
            node.kind = Node::Kind::Literal;
            ++pos_;
            for (;;) {
                if (pos_ == text_.size()) fail("unterminated text");
                if (text_[pos_] == c) {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {
                        node.literal += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                node.literal += text_[pos_++];
            }
            return node;
        }
        if (c == '/') {
            ++pos_;
            node.kind = Node::Kind::Slash;
            return node;
        }
        if (c == ':') {
            ++pos_;
            node.kind = Node::Kind::Colon;
            return node;
        }
        bool counted = false;
        if (atDigit()) {
            node.repeat = number();
            counted = true;
            skipBlanks();
            if (pos_ == text_.size()) fail("a descriptor expected");
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
        ++pos_;
        switch (letter) {
            case '(':
                node.kind = Node::Kind::Group;
                node.children = list(true);
                break;
            case 'X':
                if (!counted || node.repeat == 0) fail("X needs a count of blanks");
                node.kind = Node::Kind::Blanks;
                node.w = node.repeat;
                node.repeat = 1;
                break;
            case 'I':
                node.kind = Node::Kind::Integer;
                skipBlanks();
                node.w = number();
                break;
            case 'F':
            case 'E':
                node.kind = letter == 'F' ? Node::Kind::Fixed : Node::Kind::Exponent;
                skipBlanks();
                node.w = number();
                skipBlanks();
                if (pos_ == text_.size() || text_[pos_] != '.') fail("a decimal point expected");
                ++pos_;
                skipBlanks();
                node.d = number();
                if (node.kind == Node::Kind::Exponent && (node.w == 0 || node.d == 0))
                    fail("E needs a width and at least one digit");
                break;
            case 'A':
                node.kind = Node::Kind::Text;
                skipBlanks();
                node.w = atDigit() ? number() : -1;
                if (node.w == 0) fail("A needs a width of 1 or more");
                break;
            default:
                --pos_;
                fail("unknown descriptor");
        }
        if (node.repeat == 0) fail("a repeat count of 0");
        return node;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

const char* KindName(const Value& v) {
    if (std::holds_alternative<long long>(v)) return "INTEGER";
    if (std::holds_alternative<double>(v)) return "REAL";
    return "CHARACTER";
}

class FormatWriter {
public:
    FormatWriter(std::string_view text, std::span<const Value> items) : text_(text), items_(items) {}

    std::string run(const std::vector<Node>& nodes) {
        // The last top-level group is where the format starts again.
        std::size_t reversion = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].kind == Node::Kind::Group) reversion = i;
        walk(nodes, 0);
        while (!stopped_ && next_ < items_.size()) {
            const std::size_t before = next_;
            newRecord();
            walk(nodes, reversion);
            if (next_ == before && !stopped_) {
                throw std::invalid_argument("format \"" + std::string(text_) +
                                            "\": items left over and no descriptor to write them");
            }
        }
        return std::move(out_);
    }

private:
    void walk(const std::vector<Node>& nodes, std::size_t from) {
        for (std::size_t i = from; i < nodes.size() && !stopped_; ++i) {
            const Node& node = nodes[i];
            for (int r = 0; r < node.repeat && !stopped_; ++r) one(node);
        }
    }

    void one(const Node& node) {
        switch (node.kind) {
            case Node::Kind::Literal:
                put(node.literal);
                return;
            case Node::Kind::Blanks:
                pendingBlanks_ += static_cast<std::size_t>(node.w);
                return;
            case Node::Kind::Slash:
                newRecord();
                return;
            case Node::Kind::Colon:
                if (next_ == items_.size()) stopped_ = true;
                return;
            case Node::Kind::Group:
                walk(node.children, 0);
                return;
            default:
                break;
        }
        if (next_ == items_.size()) {
            stopped_ = true;
            return;
        }
        const Value& item = items_[next_];
        const std::size_t number = ++next_;
        const char* wanted = node.kind == Node::Kind::Integer ? "INTEGER"
                             : node.kind == Node::Kind::Text  ? "CHARACTER"
                                                              : "REAL";
        if (std::string_view(wanted) != KindName(item)) {
            throw std::invalid_argument("format \"" + std::string(text_) + "\": expected " + wanted + " for item " +
                                        std::to_string(number) + ", got " + KindName(item));
        }
        switch (node.kind) {
            case Node::Kind::Integer:
                put(I(std::get<long long>(item), node.w));
                break;
            case Node::Kind::Fixed:
                put(F(std::get<double>(item), node.w, node.d));
                break;
            case Node::Kind::Exponent:
                put(E(std::get<double>(item), node.w, node.d));
                break;
            default:
                put(node.w < 0 ? A(std::get<std::string_view>(item)) : A(std::get<std::string_view>(item), node.w));
                break;
        }
    }

    void put(std::string_view text) {
        out_.append(pendingBlanks_, ' ');
        pendingBlanks_ = 0;
        out_ += text;
    }

    void newRecord() {
        pendingBlanks_ = 0;
        out_ += '\n';
    }

    std::string_view text_;
    std::span<const Value> items_;
    std::size_t next_ = 0;
    std::size_t pendingBlanks_ = 0;
    bool stopped_ = false;
    std::string out_;
};

}  // namespace

Format::Format(std::string_view text) : text_(text), nodes_(FormatParser(text).parse()) {}

std::string Format::write(std::span<const Value> items) const { return FormatWriter(text_, items).run(nodes_); }

// ---------------------------------------------------------------------------
// List-directed output

namespace {

std::string ListReal(float value) {
    const double v = value;
    if (!std::isfinite(v)) return RightAlign(std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"), 16);
    const std::string sign = std::signbit(v) ? "-" : "";
    const double magnitude = std::fabs(v);
    // 9 significant digits decide the form: 0.1 <= value < 1E9 in F form.
    const std::string e = Print(magnitude, 8, 'e');
    const std::size_t at = e.find('e');
    const int exponent = std::atoi(e.c_str() + at + 1);
    if (magnitude == 0.0 || (exponent >= -1 && exponent <= 8)) {
        const int decimals = magnitude == 0.0 ? 8 : 8 - exponent;
        return RightAlign(sign + Print(magnitude, decimals, 'f'), 12) + "    ";
    }
    char expText[16];
    std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return RightAlign(sign + e.substr(0, at) + expText, 16);
}

}  // namespace

std::string ListWrite(std::span<const Value> items) {
    if (items.empty()) return {};
    std::string out = " ";
    bool first = true;
    bool previousText = false;
    for (const Value& item : items) {
        const bool text = std::holds_alternative<std::string_view>(item);
        if (!first && !(text && previousText)) out += ' ';
        first = false;
        previousText = text;
        if (text) {
            out += std::get<std::string_view>(item);
        } else if (std::holds_alternative<long long>(item)) {
            const long long n = std::get<long long>(item);
            out += I(n, (n >= -2147483648LL && n <= 2147483647LL) ? 11 : 20);
        } else {
            out += ListReal(static_cast<float>(std::get<double>(item)));
        }
    }
    return out;
}

}  // namespace qavo::fortran
