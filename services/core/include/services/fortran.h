// Formatted reading and writing as the program's files are laid out: output
// with Fortran edit descriptors, list-directed (free-format) input and
// fixed-column input. This header holds the output side; the input side is in
// services/fortran_read.h.
//
// Reals are formatted from their exact binary value (a 32-bit float passed in
// is promoted exactly) and rounded to nearest, ties to even, the way gfortran
// writes them. A negative value that rounds to zero keeps its minus sign
// ("-0.00"), as does negative zero.
#pragma once

#include <concepts>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace qavo::fortran {

// Iw: the integer right-aligned in w characters; asterisks when it does not fit.
// I0 (w = 0) writes the digits with no blanks.
std::string I(long long value, int w);
// Fw.d: fixed point, right-aligned; asterisks when it does not fit; the
// leading zero dropped when only that makes it fit (-.50 in F4.2); F7.0 of
// 650 is "   650.". F0.d (w = 0) writes the shortest form, without the
// leading zero (".50"). Infinity and NaN are written as "Infinity", "Inf",
// "NaN" as far as the field allows.
std::string F(double value, int w, int d);
// The fields of I and F appended to `out`, or written into a field of
// its own width (1 or more), for a writer that lays out many records of one
// shape itself.
void AppendI(std::string& out, long long value, int w);
void AppendF(std::string& out, double value, int w, int d);
void FillI(std::span<char> field, long long value);
void FillF(std::span<char> field, double value, int d);
// Fw.d of each real in turn, in fields of w side by side (w times as many
// characters as reals).
void FillF(std::span<char> fields, int w, int d, std::span<const float> values);
// Ew.d: 0.ddddE+xx form, right-aligned; asterisks when it does not fit; the
// leading zero dropped when only that makes it fit. An exponent of three
// digits takes the place of the letter (0.1000+101). d must be 1 or more.
std::string E(double value, int w, int d);
// A and Aw: the text; with a width, cut to its first w characters or
// right-aligned with blanks in front, as Fortran output does.
std::string A(std::string_view text);
std::string A(std::string_view text, int w);
// nX: n blanks.
std::string X(int n);

// The text between apostrophes, an apostrophe inside it doubled, the form in
// which texts are written to files read back in free format ('O''Brien').
std::string Quoted(std::string_view text);

// One item handed to a Format or to List: an integer, a real or a text.
using Value = std::variant<long long, double, std::string_view>;

namespace detail {
template <class T>
void AppendValue(std::vector<Value>& items, const T& v) {
    static_assert(!std::is_same_v<T, bool>, "a bool is not a Fortran item");
    if constexpr (std::is_same_v<T, char>) {
        items.emplace_back(std::string_view(&v, 1));
    } else if constexpr (std::is_integral_v<T>) {
        items.emplace_back(static_cast<long long>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        items.emplace_back(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        items.emplace_back(std::string_view(v));
    } else {
        static_assert(std::ranges::input_range<const T>, "not an integer, real, text or range of them");
        for (const auto& e : v) AppendValue(items, e);
    }
}

// One parsed descriptor of a Format.
struct FormatNode {
    enum class Kind { Integer, Fixed, Exponent, Text, Blanks, Literal, Slash, Colon, Group };
    Kind kind = Kind::Literal;
    int repeat = 1;
    int w = -1;  // -1: A without a width
    int d = 0;
    std::string literal;
    std::vector<FormatNode> children;
};
}  // namespace detail

// A record format such as "(4X,I4,12F8.2,2F10.2)", parsed once, applied to a
// list of items like a formatted WRITE.
//
// Descriptors: Iw (I0), Fw.d (F0.d), Ew.d, A, Aw, nX, 'literal' or "literal"
// (a doubled delimiter inside stands for one), / (new record), : (stop when
// no item is left), and groups r(...). Repeat counts go before I, F, E, A and
// groups (12F8.2, 3(1X,I4)). Commas between descriptors may be left out
// where nothing is ambiguous; letters may be in either case; the outer
// parentheses are optional.
//
// As a Fortran WRITE does: output stops at the first data descriptor with no
// item left (texts and blanks before it are written); when items remain at
// the end of the format a new record begins and the format starts again from
// its last top-level group (or from its beginning when it has none); blanks
// of nX are written only when something follows them in the record. Records
// are separated by '\n' in the result, which has no final '\n'.
//
// Items: integers for I, reals for F and E, texts for A (a char is a text of
// one character); a range (std::array, std::vector, std::span) gives its
// elements one after the other. An item of the wrong kind for its descriptor,
// or items left over by a format without any data descriptor, throw
// std::invalid_argument; so does a malformed format text, when constructed.
class Format {
public:
    explicit Format(std::string_view text);

    template <class... Ts>
    std::string operator()(const Ts&... values) const {
        std::vector<Value> items;
        (detail::AppendValue(items, values), ...);
        return write(items);
    }
    std::string write(std::span<const Value> items) const;
    // The record (records) appended to `out`.
    template <class... Ts>
    void appendTo(std::string& out, const Ts&... values) const {
        std::vector<Value> items;
        (detail::AppendValue(items, values), ...);
        append(out, items);
    }
    void append(std::string& out, std::span<const Value> items) const;

    std::string_view text() const { return text_; }

private:
    std::string text_;
    std::vector<detail::FormatNode> nodes_;
};

// List-directed output (WRITE(*,*)) as gfortran gives it: the record begins
// with a blank; every item after the first is preceded by a blank, except a
// text that follows a text; integers take 11 columns; reals are written as
// 32-bit reals with 9 significant digits, in F form followed by 4 blanks when
// they lie between 0.1 and 1E9, else in E form (1.00000000E+10), 16 columns
// in both forms; texts are written as they are.
std::string ListWrite(std::span<const Value> items);
template <class... Ts>
std::string List(const Ts&... values) {
    std::vector<Value> items;
    (detail::AppendValue(items, values), ...);
    return ListWrite(items);
}

}  // namespace qavo::fortran
