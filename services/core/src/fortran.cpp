// Output with Fortran edit descriptors, record formats and list-directed
// output, digit for digit as gfortran writes them.
#include "services/fortran.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull};
constexpr int kMostExactDecimals = 18;

using Wide = unsigned __int128;

// The decimal digits of a wide number.
void AppendWide(std::string& out, Wide n) {
    char digits[40];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    out.append(p, end);
}

// The value of a real (a 32-bit float promoted exactly) times 10^decimals,
// rounded to nearest, ties to even, for at most 9 decimals and where 64 bits
// hold it: 24 bits of mantissa times at most 10^9 fit. False for any other
// value, which takes the wide arithmetic.
[[gnu::always_inline]] inline bool ScaledReal(double magnitude, int decimals, std::uint64_t& scaled) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((1ull << 52) - 1);
    if (decimals < 0 || decimals > 9) return false;
    if (biased == 0) {
        if (mantissa != 0) return false;  // below every real
        scaled = 0;
        return true;
    }
    mantissa |= 1ull << 52;
    constexpr int kFloatTail = 29;  // the bits of a double that a real does not have
    const int e = biased - 1075 + kFloatTail;
    if ((mantissa & ((1ull << kFloatTail) - 1)) != 0 || e <= -64 || e >= 10) return false;
    const std::uint64_t product = (mantissa >> kFloatTail) * kPowersOfTen[decimals];  // < 2^54
    if (e >= 0) {
        scaled = product << e;
        return true;
    }
    const int shift = -e;
    std::uint64_t narrow = product >> shift;
    const std::uint64_t rest = product & ((1ull << shift) - 1);
    const std::uint64_t half = 1ull << (shift - 1);
    if (rest > half || (rest == half && (narrow & 1) != 0)) ++narrow;
    scaled = narrow;
    return true;
}

// A non-negative finite value with `decimals` digits after the point, the
// point always written ("650."): the exact binary value rounded to nearest,
// ties to even, as gfortran writes it.
void AppendFixed(std::string& out, double magnitude, int decimals) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((1ull << 52) - 1);
    int exponent = biased - 1075;
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= 1ull << 52;
    }
    // value = mantissa * 2^exponent; scaled = value * 10^decimals, rounded.
    bool exact = decimals <= kMostExactDecimals;
    Wide scaled = 0;
    if (std::uint64_t narrow = 0; mantissa != 0 && ScaledReal(magnitude, decimals, narrow)) {
        scaled = narrow;
    } else if (exact && mantissa != 0) {
        const Wide product = static_cast<Wide>(mantissa) * kPowersOfTen[decimals];  // < 2^113
        if (exponent >= 0) {
            exact = exponent < 14;  // below 2^127
            if (exact) scaled = product << exponent;
        } else if (-exponent >= 120) {
            scaled = 0;  // less than half of the last decimal
        } else {
            const int shift = -exponent;
            scaled = product >> shift;
            const Wide rest = product & ((static_cast<Wide>(1) << shift) - 1);
            const Wide half = static_cast<Wide>(1) << (shift - 1);
            if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
        }
    }
    if (!exact) {
        // Beyond the wide numbers: the standard conversion, exact as well.
        char buffer[400];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
        if (r.ec == std::errc()) {
            out.append(buffer, r.ptr);
        } else {
            std::string big(static_cast<std::size_t>(decimals) + 400, '\0');
            const auto rb = std::to_chars(big.data(), big.data() + big.size(), magnitude, std::chars_format::fixed,
                                          decimals);
            out.append(big.data(), rb.ptr);
        }
        if (decimals == 0) out += '.';
        return;
    }
    const std::uint64_t unit = kPowersOfTen[decimals];
    std::uint64_t fraction = 0;
    if ((scaled >> 64) == 0) {
        // Most values: the plain arithmetic of 64 bits.
        const auto narrow = static_cast<std::uint64_t>(scaled);
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, narrow / unit);
        out.append(digits, r.ptr);
        fraction = narrow % unit;
    } else {
        AppendWide(out, scaled / unit);
        fraction = static_cast<std::uint64_t>(scaled % unit);
    }
    out += '.';
    if (decimals == 0) return;
    char digits[kMostExactDecimals];
    for (int i = decimals - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(digits, static_cast<std::size_t>(decimals));
}

// A non-negative finite value in d.ddd form with `decimals` digits after
// the point (the point always written) and its decimal exponent, rounded as
// AppendFixed rounds.
int AppendScientific(std::string& out, double magnitude, int decimals) {
    char buffer[64];
    std::string big;
    char* first = buffer;
    auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, decimals);
    if (r.ec != std::errc()) {
        big.assign(static_cast<std::size_t>(decimals) + 64, '\0');
        first = big.data();
        r = std::to_chars(big.data(), big.data() + big.size(), magnitude, std::chars_format::scientific, decimals);
    }
    const char* e = std::find(first, r.ptr, 'e');
    out.append(first, static_cast<std::size_t>(e - first));
    if (decimals == 0) out += '.';
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);
    return exponent;
}

// The exponent of an E or list-directed field: the letter and two digits,
// or, past 99, the sign and three digits in place of the letter.
void AppendExponent(std::string& out, int exponent, bool letter) {
    const int magnitude = std::abs(exponent);
    if (letter || magnitude <= 99) out += 'E';
    out += exponent < 0 ? '-' : '+';
    if (magnitude > 99) out += static_cast<char>('0' + magnitude / 100);
    out += static_cast<char>('0' + magnitude / 10 % 10);
    out += static_cast<char>('0' + magnitude % 10);
}

// Puts `body` right-aligned in a field of w at the end of `out` (w = 0: as
// it is); asterisks when it does not fit.
void AlignTail(std::string& out, std::size_t bodyStart, int w) {
    if (w <= 0) return;
    const auto width = static_cast<std::size_t>(w);
    const std::size_t size = out.size() - bodyStart;
    if (size > width) {
        out.resize(bodyStart);
        out.append(width, '*');
    } else if (size < width) {
        out.insert(bodyStart, width - size, ' ');
    }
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

namespace {

// The body of a field put right-aligned in w at the end of `out` (w = 0: as
// it is); asterisks when it does not fit.
void AppendAligned(std::string& out, std::string_view body, int w) {
    if (w > 0) {
        const auto width = static_cast<std::size_t>(w);
        if (body.size() > width) {
            out.append(width, '*');
            return;
        }
        out.append(width - body.size(), ' ');
    }
    out += body;
}

void PutI(std::string& out, long long value, int w) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    AppendAligned(out, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), w);
}

// The digit pairs 00 to 99.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A scaled value written backwards from `end` with its point before the
// last `decimals` digits ("650." for none), without the zero before the
// point when `withZero` is false and nothing else stands there; answers
// where it begins.
template <class Unsigned>
char* DigitsBefore(char* end, Unsigned n, int decimals, bool withZero) {
    int left = decimals;
    for (; left >= 2; left -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (left == 1) {
        *--end = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    }
    *--end = '.';
    if (n == 0 && !withZero) return end;
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (n >= 10) {
        const auto pair = static_cast<std::size_t>(n) * 2;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    } else {
        *--end = static_cast<char>('0' + static_cast<int>(n));
    }
    return end;
}

// The digits before the point of a scaled value with `decimals` digits
// after it: at least the one zero.
int IntegerDigits(std::uint64_t scaled, int decimals) {
    int digits = 1;
    while (digits <= kMostExactDecimals && scaled >= kPowersOfTen[digits]) ++digits;
    return std::max(digits - decimals, 1);
}

// The decimal digits of n (0 for 0), without a loop.
int DecimalDigits(std::uint32_t n) {
    const int guess = ((32 - std::countl_zero(n | 1u)) * 1233) >> 12;  // log10 from the bits, or one less
    return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

// FillReal for a scaled value of 32 bits in a field of at most 24: every
// place of the field is given a digit, and the places before the number
// are then blanked, so that the branches do not depend on the value.
template <int d>
inline bool FillNarrow(char* field, std::size_t width, std::uint32_t n, bool negative) {
    const std::size_t size = (negative ? 1u : 0u) +
                             static_cast<std::size_t>(std::max(DecimalDigits(n) - d, 1)) + 1u +
                             static_cast<std::size_t>(d);
    if (size > width) {
        // Too wide: only the zero before the point may go.
        if (d > 0 && n < kPowersOfTen[d] && size - 1 <= width) {
            char* const end = field + width;
            char* p = DigitsBefore(end, n, d, false);
            if (negative) *--p = '-';
            while (p != field) *--p = ' ';
            return true;
        }
        std::memset(field, '*', width);
        return true;
    }
    char* p = field + width;
    for (int i = d; i >= 2; i -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if ((d & 1) != 0) {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    }
    *--p = '.';
    auto places = static_cast<std::size_t>(p - field);
    for (; places >= 2; places -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (places == 1) *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    const std::size_t blanks = width - size;
    for (std::size_t i = 0; i < width; ++i) field[i] = i < blanks ? ' ' : field[i];
    if (negative) field[blanks] = '-';
    return true;
}

// Fw.d of a real with a few decimals (most values written) made in its
// field of w > 0 characters, digit by digit; false, with nothing written,
// for any other value.
inline bool FillReal(char* field, std::size_t width, double value, int d) {
    if (!std::isfinite(value)) return false;
    std::uint64_t scaled = 0;
    if (!ScaledReal(std::fabs(value), d, scaled)) return false;
    const bool negative = std::signbit(value);
    if (scaled <= 0xffffffffull && width <= 24) {
        // The number of decimals known to the compiler: the loops over the
        // digits unrolled.
        const auto narrow = static_cast<std::uint32_t>(scaled);
        switch (d) {
            case 0: return FillNarrow<0>(field, width, narrow, negative);
            case 1: return FillNarrow<1>(field, width, narrow, negative);
            case 2: return FillNarrow<2>(field, width, narrow, negative);
            case 3: return FillNarrow<3>(field, width, narrow, negative);
            case 4: return FillNarrow<4>(field, width, narrow, negative);
            case 5: return FillNarrow<5>(field, width, narrow, negative);
            case 6: return FillNarrow<6>(field, width, narrow, negative);
            case 7: return FillNarrow<7>(field, width, narrow, negative);
            case 8: return FillNarrow<8>(field, width, narrow, negative);
            default: return FillNarrow<9>(field, width, narrow, negative);
        }
    }
    std::size_t size = (negative ? 1u : 0u) + static_cast<std::size_t>(IntegerDigits(scaled, d)) + 1u +
                       static_cast<std::size_t>(d);
    // The zero before the point is optional when digits follow the point.
    const bool withZero = !(d > 0 && scaled < kPowersOfTen[d] && size > width);
    if (!withZero) --size;
    if (size > width) {
        std::memset(field, '*', width);
        return true;
    }
    char* const end = field + width;
    char* p = scaled <= 0xffffffffull ? DigitsBefore(end, static_cast<std::uint32_t>(scaled), d, withZero)
                                      : DigitsBefore(end, scaled, d, withZero);
    if (negative) *--p = '-';
    while (p != field) *--p = ' ';
    return true;
}

// Fw.d the long way: the exact value's digits made apart and put in the
// field (any value, any width).
void PutFExact(std::string& out, double value, int w, int d) {
    if (!std::isfinite(value)) {
        out += InfNan(value, w);
        return;
    }
    // The body is made apart (short, it stays within the string itself)
    // and then put in its field.
    std::string body;
    if (std::signbit(value)) body += '-';
    const std::size_t digits = body.size();
    AppendFixed(body, std::fabs(value), d);
    // The zero before the point is optional when digits follow the point.
    if (d > 0 && body.size() - digits > 1 && body[digits] == '0' && body[digits + 1] == '.' &&
        (w == 0 || body.size() > static_cast<std::size_t>(w))) {
        body.erase(digits, 1);
    }
    AppendAligned(out, body, w);
}

void PutF(std::string& out, double value, int w, int d) {
    if (w > 0 && w <= 64) {
        char field[64];
        if (FillReal(field, static_cast<std::size_t>(w), value, d)) {
            out.append(field, static_cast<std::size_t>(w));
            return;
        }
    }
    PutFExact(out, value, w, d);
}

void PutE(std::string& out, double value, int w, int d) {
    if (!std::isfinite(value)) {
        out += InfNan(value, w);
        return;
    }
    const bool negative = std::signbit(value);
    // d.ddde+xx with d significant digits, then shifted to 0.dddd form.
    std::string printed;
    int exponent = AppendScientific(printed, std::fabs(value), d - 1);
    if (value != 0.0) ++exponent;
    if (std::abs(exponent) > 999) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    const std::size_t start = out.size();
    if (negative) out += '-';
    const std::size_t zero = out.size();
    out += "0.";
    for (char c : printed)
        if (c != '.') out += c;
    AppendExponent(out, exponent, false);
    if (out.size() - start > static_cast<std::size_t>(w)) out.erase(zero, 1);
    AlignTail(out, start, w);
}

}  // namespace

std::string I(long long value, int w) {
    CheckWidth(w, 0, "I");
    std::string out;
    PutI(out, value, w);
    return out;
}

std::string F(double value, int w, int d) {
    CheckWidth(w, d, "F");
    std::string out;
    PutF(out, value, w, d);
    return out;
}

void AppendI(std::string& out, long long value, int w) {
    CheckWidth(w, 0, "I");
    PutI(out, value, w);
}

void AppendF(std::string& out, double value, int w, int d) {
    CheckWidth(w, d, "F");
    PutF(out, value, w, d);
}

void FillI(std::span<char> field, long long value) {
    if (field.empty()) throw std::invalid_argument("invalid width or decimals in I");
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    const auto size = static_cast<std::size_t>(r.ptr - digits);
    if (size > field.size()) {
        std::memset(field.data(), '*', field.size());
        return;
    }
    std::memset(field.data(), ' ', field.size() - size);
    std::memcpy(field.data() + field.size() - size, digits, size);
}

namespace {

// A field of Fw.d filled the long way (FillReal could not).
void FillExact(std::span<char> field, double value, int d) {
    std::string text;
    PutFExact(text, value, static_cast<int>(field.size()), d);
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
}

}  // namespace

void FillF(std::span<char> field, double value, int d) {
    if (field.empty() || d < 0) throw std::invalid_argument("invalid width or decimals in F");
    if (!FillReal(field.data(), field.size(), value, d)) FillExact(field, value, d);
}

namespace {

// The eight decimal digits of n < 10^8, leading zeros included, one to a
// byte and the first in the lowest byte: the halves of four digits split
// into pairs and the pairs into digits, all lanes at once. A word's lowest
// byte is the first character it writes.
static_assert(std::endian::native == std::endian::little, "the fields are made as little-endian words");
inline std::uint64_t EightDigits(std::uint32_t n) {
    std::uint64_t merged = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
    const std::uint64_t hundreds = ((merged * 10486) >> 20) & 0x0000007F0000007Full;  // a lane / 100
    merged = hundreds | ((merged - hundreds * 100) << 16);
    const std::uint64_t tens = ((merged * 103) >> 10) & 0x000F000F000F000Full;  // a lane / 10
    return tens | ((merged - tens * 10) << 8);
}

// What becomes of the first eight places of a field with `zeros` leading
// zeros among its whole places (the last whole place always stays, "0.50"):
// the places kept, and the blanks and the minus sign put in their place. A
// negative number's sign takes the last of the blanks.
struct Blanking {
    std::uint64_t keep;
    std::uint64_t put;
};

// The blankings of a field of `kWhole` places before the point, the
// positive ones by the number of zeros first, then the negative ones.
template <int kWhole>
constexpr std::array<Blanking, 2 * kWhole> MakeBlankings() {
    std::array<Blanking, 2 * kWhole> all{};
    for (int negative = 0; negative < 2; ++negative) {
        for (int zeros = 0; zeros < kWhole; ++zeros) {
            // A negative number without a zero before it does not fit: its
            // field is written the usual way.
            const int blanks = zeros - negative;
            Blanking b{~0ull, 0};
            for (int place = 0; place < 8 && blanks >= 0; ++place) {
                const std::uint64_t byte = 0xFFull << (8 * place);
                if (place < blanks) {
                    b.keep &= ~byte;
                    b.put |= std::uint64_t{' '} << (8 * place);
                } else if (negative != 0 && place == blanks) {
                    b.keep &= ~byte;
                    b.put |= std::uint64_t{'-'} << (8 * place);
                }
            }
            all[static_cast<std::size_t>(negative * kWhole + zeros)] = b;
        }
    }
    return all;
}

constexpr std::array<Blanking, 10> kEightTwoBlankings = MakeBlankings<5>();
constexpr std::array<Blanking, 14> kTenTwoBlankings = MakeBlankings<7>();

inline std::uint64_t Blanked(std::uint64_t field, const Blanking& b) { return (field & b.keep) | b.put; }

// The text of eight digits (the first in the lowest byte) as the last eight
// places of a field of two decimals: the first digit goes, the point comes
// before the last two.
inline std::uint64_t WithPoint(std::uint64_t text) {
    return ((text >> 8) & 0xFFFFFFFFFFull) | (std::uint64_t{'.'} << 40) | (text & 0xFFFF000000000000ull);
}

// The field of F8.2 of a scaled value that fits, from the text of its eight
// digits (the first, a 0, in the lowest byte): five whole places, the point
// and two decimals, the zeros before the number among the first four whole
// places blanked and the sign put in.
inline std::uint64_t EightTwoWord(std::uint64_t text, std::uint32_t scaled, bool negative) {
    const std::uint64_t field = WithPoint(text);
    const int zeros = (scaled < 1000000u) + (scaled < 100000u) + (scaled < 10000u) + (scaled < 1000u);
    return Blanked(field, kEightTwoBlankings[static_cast<std::size_t>(negative ? 5 + zeros : zeros)]);
}

// F8.2 of a scaled value, a machine word at a time; false when it does not
// fit (then written the usual way).
inline bool FillEightTwo(char* at, std::uint32_t scaled, bool negative) {
    if (scaled >= (negative ? 1000000u : 10000000u)) return false;
    const std::uint64_t word = EightTwoWord(EightDigits(scaled) + 0x3030303030303030ull, scaled, negative);
    std::memcpy(at, &word, 8);
    return true;
}

// F10.2 the same way: seven whole places, the point, two decimals.
inline bool FillTenTwo(char* at, std::uint32_t scaled, bool negative) {
    if (scaled >= (negative ? 100000000u : 1000000000u)) return false;
    const std::uint32_t first = scaled / 100000000u;
    const std::uint64_t digits = EightDigits(scaled % 100000000u);
    const std::uint64_t text = digits + 0x3030303030303030ull;
    // Places 2 to 9 as F8.2 makes them, places 0 and 1 before them.
    const std::uint64_t tail = WithPoint(text);
    const std::uint64_t field = (first + '0') | ((text & 0xFF) << 8) | (tail << 16);
    // The zeros before the number among the first six whole places.
    const int zeros = (scaled < 100000000u) + (scaled < 10000000u) + (scaled < 1000000u) + (scaled < 100000u) +
                      (scaled < 10000u) + (scaled < 1000u);
    const std::uint64_t word = Blanked(field, kTenTwoBlankings[static_cast<std::size_t>(negative ? 7 + zeros : zeros)]);
    const auto last = static_cast<std::uint16_t>(tail >> 48);
    std::memcpy(at, &word, 8);
    std::memcpy(at + 8, &last, 2);
    return true;
}

// A real's magnitude times 100 rounded to nearest, ties to even, as
// ScaledReal makes it: the product is exact in a double (24 bits of the
// real and 7 of the hundred), and adding 2^52 rounds it to a whole number in
// the processor's rounding to nearest, which nothing in the program changes;
// the whole number is then the low bits of the sum. False for a product of
// 2^31 or more, infinities and NaNs (left to the usual way).
inline bool ScaledHundredths(float value, std::uint32_t& scaled) {
    const double x = std::fabs(static_cast<double>(value)) * 100.0;
    if (!(x < 2147483648.0)) return false;
    const double shifted = x + 4503599627370496.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &shifted, sizeof bits);
    scaled = static_cast<std::uint32_t>(bits);
    return true;
}

#if defined(__SSE2__)
// F8.2 of four reals at once: their hundredths as ScaledHundredths makes
// them and their eight digits as EightDigits makes them, four lanes at a
// time; false, with nothing written, when any of them does not fit.
inline bool FillFourEightTwo(char* at, const float* values) {
    const __m128 reals = _mm_loadu_ps(values);
    const __m128i bits = _mm_castps_si128(reals);
    const __m128 magnitudes = _mm_castsi128_ps(_mm_and_si128(bits, _mm_set1_epi32(0x7fffffff)));
    const __m128d hundred = _mm_set1_pd(100.0);
    const __m128d first = _mm_mul_pd(_mm_cvtps_pd(magnitudes), hundred);
    const __m128d second = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(magnitudes, magnitudes)), hundred);
    // Far above what fits, and below 2^31 (a NaN compares false).
    const __m128d bound = _mm_set1_pd(1073741824.0);
    if ((_mm_movemask_pd(_mm_cmplt_pd(first, bound)) & _mm_movemask_pd(_mm_cmplt_pd(second, bound))) != 3)
        return false;
    const __m128d shift = _mm_set1_pd(4503599627370496.0);
    const __m128i firstSum = _mm_castpd_si128(_mm_add_pd(first, shift));
    const __m128i secondSum = _mm_castpd_si128(_mm_add_pd(second, shift));
    // The low halves of the four sums.
    const __m128i scaled = _mm_unpacklo_epi64(_mm_shuffle_epi32(firstSum, _MM_SHUFFLE(3, 1, 2, 0)),
                                              _mm_shuffle_epi32(secondSum, _MM_SHUFFLE(3, 1, 2, 0)));
    const __m128i negative = _mm_srai_epi32(bits, 31);
    const __m128i limit = _mm_sub_epi32(_mm_set1_epi32(10000000), _mm_and_si128(negative, _mm_set1_epi32(9000000)));
    if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(scaled, limit))) != 0xF) return false;
    // The first and the last four digits: n / 10^4 as (n * 0xD1B71759) >> 45.
    const __m128i magic = _mm_set1_epi32(static_cast<int>(0xD1B71759u));
    const __m128i evenHigh = _mm_srli_epi64(_mm_mul_epu32(scaled, magic), 45);
    const __m128i oddHigh = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(scaled, 32), magic), 45);
    const __m128i high = _mm_or_si128(evenHigh, _mm_slli_epi64(oddHigh, 32));
    const __m128i low = _mm_sub_epi32(scaled, _mm_madd_epi16(high, _mm_set1_epi32(10000)));
    // Each four in halves of two digits (x / 100 as (x * 5243) >> 19), the
    // halves in reading order, then each half in its two digits (x / 10 as
    // (x * 6554) >> 16), the first in the lower byte.
    const __m128i fours = _mm_or_si128(high, _mm_slli_epi32(low, 16));
    const __m128i firstTwo = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i lastTwo = _mm_sub_epi16(fours, _mm_mullo_epi16(firstTwo, _mm_set1_epi16(100)));
    const auto digits = [](__m128i twos) {
        const __m128i tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
        const __m128i ones = _mm_sub_epi16(twos, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
        return _mm_add_epi16(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi16(0x3030));
    };
    std::array<std::uint64_t, 4> text{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data()), digits(_mm_unpacklo_epi16(firstTwo, lastTwo)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data() + 2), digits(_mm_unpackhi_epi16(firstTwo, lastTwo)));
    std::array<std::uint32_t, 4> each{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(each.data()), scaled);
    const int signs = _mm_movemask_ps(reals);
    for (std::size_t k = 0; k < 4; ++k) {
        const std::uint64_t word = EightTwoWord(text[k], each[k], ((signs >> k) & 1) != 0);
        std::memcpy(at + 8 * k, &word, 8);
    }
    return true;
}
#endif

// The reals of the fields of F8.2 and F10.2 (the result tables) with their
// width known to the compiler, one at a time; any other value as FillF
// writes it.
template <std::size_t kWidth>
void FillEach(char* at, std::span<const float> values) {
    static_assert(kWidth == 8 || kWidth == 10);
    for (const float v : values) {
        std::uint32_t scaled = 0;
        const bool negative = std::signbit(v);
        const bool filled = ScaledHundredths(v, scaled) &&
                            (kWidth == 8 ? FillEightTwo(at, scaled, negative) : FillTenTwo(at, scaled, negative));
        if (!filled) FillF({at, kWidth}, static_cast<double>(v), 2);
        at += kWidth;
    }
}

// The fields of F8.2 and F10.2; those of F8.2 four at a time where the
// processor can.
template <std::size_t kWidth>
void FillKnown(char* at, std::span<const float> values) {
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (kWidth == 8) {
        for (; i + 4 <= values.size(); i += 4)
            if (!FillFourEightTwo(at + kWidth * i, values.data() + i)) FillEach<kWidth>(at + kWidth * i, values.subspan(i, 4));
    }
#endif
    FillEach<kWidth>(at + kWidth * i, values.subspan(i));
}

}  // namespace

void FillF(std::span<char> fields, int w, int d, std::span<const float> values) {
    if (w < 1 || d < 0 || fields.size() != static_cast<std::size_t>(w) * values.size())
        throw std::invalid_argument("invalid width or decimals in F");
    if (w == 8 && d == 2) return FillKnown<8>(fields.data(), values);
    if (w == 10 && d == 2) return FillKnown<10>(fields.data(), values);
    const auto width = static_cast<std::size_t>(w);
    char* at = fields.data();
    for (const float v : values) {
        if (!FillReal(at, width, static_cast<double>(v), d)) FillExact({at, width}, static_cast<double>(v), d);
        at += width;
    }
}

std::string E(double value, int w, int d) {
    if (w < 1 || d < 1) throw std::invalid_argument("invalid width or decimals in E");
    std::string out;
    PutE(out, value, w, d);
    return out;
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
    FormatWriter(std::string_view text, std::span<const Value> items, std::string& out)
        : text_(text), items_(items), out_(out) {}

    void run(const std::vector<Node>& nodes) {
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
        const bool fits = node.kind == Node::Kind::Integer ? std::holds_alternative<long long>(item)
                          : node.kind == Node::Kind::Text  ? std::holds_alternative<std::string_view>(item)
                                                           : std::holds_alternative<double>(item);
        if (!fits) {
            throw std::invalid_argument("format \"" + std::string(text_) + "\": expected " + wanted + " for item " +
                                        std::to_string(number) + ", got " + KindName(item));
        }
        switch (node.kind) {
            case Node::Kind::Integer:
                put({});
                PutI(out_, std::get<long long>(item), node.w);
                break;
            case Node::Kind::Fixed:
                put({});
                PutF(out_, std::get<double>(item), node.w, node.d);
                break;
            case Node::Kind::Exponent:
                put({});
                PutE(out_, std::get<double>(item), node.w, node.d);
                break;
            default:
                put(node.w < 0 ? A(std::get<std::string_view>(item)) : A(std::get<std::string_view>(item), node.w));
                break;
        }
    }

    void put(std::string_view text) {
        if (pendingBlanks_ != 0) out_.append(pendingBlanks_, ' ');
        pendingBlanks_ = 0;
        if (!text.empty()) out_ += text;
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
    std::string& out_;
};

}  // namespace

Format::Format(std::string_view text) : text_(text), nodes_(FormatParser(text).parse()) {}

std::string Format::write(std::span<const Value> items) const {
    std::string out;
    append(out, items);
    return out;
}

void Format::append(std::string& out, std::span<const Value> items) const {
    FormatWriter(text_, items, out).run(nodes_);
}

// ---------------------------------------------------------------------------
// List-directed output

namespace {

std::string ListReal(float value) {
    const double v = value;
    if (!std::isfinite(v)) return RightAlign(std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"), 16);
    const double magnitude = std::fabs(v);
    std::string out = std::signbit(v) ? "-" : "";
    // 9 significant digits decide the form: 0.1 <= value < 1E9 in F form.
    std::string e;
    const int exponent = AppendScientific(e, magnitude, 8);
    if (magnitude == 0.0 || (exponent >= -1 && exponent <= 8)) {
        const int decimals = magnitude == 0.0 ? 8 : 8 - exponent;
        AppendFixed(out, magnitude, decimals);
        return RightAlign(std::move(out), 12) + "    ";
    }
    out += e;
    AppendExponent(out, exponent, true);
    return RightAlign(std::move(out), 16);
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
