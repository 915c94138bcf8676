/*
 * Converts between code page 1252 bytes, UTF-8 and Qt strings one character at a time; cp1252Char
 * and cp1252Byte are the two directions the string functions build on. Reading bytes cannot fail,
 * as each byte has a character, while toCp writes a question mark for a character the code page
 * lacks. The remaining helpers reshape message texts, log texts and file filters. Nothing is kept
 * between calls.
 */
#include "text.h"

#include <QList>
#include <array>

#include "kit/qt.h"

namespace kit::qtk {

namespace {

// Bytes 0x80 to 0x9F; the unassigned ones keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The lead byte carries the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}  // namespace

char32_t cp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int cp1252Byte(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
    // Unassigned bytes are found here too: 0x0081 sits at index 1 and gives 0x81 again. U+0080 is
    // absent, since byte 0x80 reads as 0x20AC, so it ends in the 0 below.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == ch) return static_cast<int>(0x80 + i);
    }
    return 0;
}

QString fromCp(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    // One UTF-16 unit is enough, as no value from cp1252Char exceeds 0xFFFF; the result has as
    // many units as the text has bytes.
    for (char c : text) out += QChar(static_cast<char16_t>(cp1252Char(static_cast<unsigned char>(c))));
    return out;
}

std::string toCp(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so a character beyond 0xFFFF costs one question mark, not two.
    for (char32_t ch : text.toUcs4()) {
        // A zero byte is ambiguous, either a real NUL or a missing character, so NUL is singled
        // out and kept.
        int b = ch == 0 ? 0 : cp1252Byte(ch);
        out += ch != 0 && b == 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

QString messageText(std::string_view text) {
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            t += '\n';
            // Skips the line feed of a pair so that it counts as one break: "a\r\nb\rc" gives
            // three lines.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            t += text[i];
        }
    }
    return fromCp(t);
}

std::string quotedForLog(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace kit::qtk

namespace kit {

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) qtk::appendUtf8(out, qtk::cp1252Char(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    // Malformed UTF-8 decodes to U+FFFD, which the code page lacks, and so ends as a question
    // mark.
    return qtk::toCp(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string qtFileFilters(std::string_view filter) {
    std::vector<std::string> parts;
    std::string piece;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // A closing bar adds no part, but empty parts between bars stay, or labels and patterns would
    // swap places.
    if (!piece.empty()) parts.push_back(piece);
    auto trim = [](std::string s) {
        std::size_t a = s.find_first_not_of(' ');
        if (a == std::string::npos) return std::string();
        std::size_t b = s.find_last_not_of(' ');
        return s.substr(a, b - a + 1);
    };
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string text = trim(parts[i]);
        std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string("*");
        std::string list;
        std::string p;
        auto addPattern = [&](std::string pat) {
            pat = trim(pat);
            if (pat.empty()) return;
            // As a Qt wildcard "*.*" asks for a dot in the name; "*" also takes names without one.
            if (pat == "*.*") pat = "*";
            if (!list.empty()) list += ' ';
            list += pat;
        };
        for (char c : patterns) {
            if (c == ';') {
                addPattern(p);
                p.clear();
            } else {
                p += c;
            }
        }
        addPattern(p);
        if (list.empty()) list = "*";
        if (text.empty() && list.empty()) continue;
        if (!out.empty()) out += ";;";
        out += cp1252ToUtf8(text.empty() ? list : text) + " (" + cp1252ToUtf8(list) + ")";
    }
    return out;
}

}  // namespace kit
