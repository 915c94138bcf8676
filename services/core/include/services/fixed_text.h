// A text field of fixed width, padded with blanks: the form in which the
// program keeps names, folders, messages and file lines whose width matters.
// Characters are code page 1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qavo {

// The length of a text without its trailing blanks. Fields are mostly blank
// at their end: the blanks are passed over eight at a time.
inline std::size_t lengthWithoutTrailingBlanks(std::string_view text) {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
    std::size_t n = text.size();
    while (n >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + n - 8, 8);
        if (word != kEightBlanks) break;
        n -= 8;
    }
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

class FixedText {
public:
    explicit FixedText(std::size_t width = 0) : data_(width, ' ') {}
    // The text cut to the width or padded with blanks.
    FixedText(std::size_t width, std::string_view text) : data_(width, ' ') { assign(text); }

    std::size_t width() const { return data_.size(); }
    // The whole field, blanks included.
    std::string_view view() const { return data_; }
    operator std::string_view() const { return data_; }  // NOLINT: fields are passed as texts
    // The text up to its last non-blank character.
    std::string trimmed() const { return std::string(data_.substr(0, trimmedLength())); }
    std::size_t trimmedLength() const { return lengthWithoutTrailingBlanks(data_); }
    bool blank() const { return trimmedLength() == 0; }

    // Replaces the content: the text cut to the width or padded with blanks.
    void assign(std::string_view text) {
        data_.assign(data_.size(), ' ');
        data_.replace(0, std::min(text.size(), data_.size()), text.substr(0, data_.size()));
    }
    void clear() { data_.assign(data_.size(), ' '); }

    // 0-based access.
    char& operator[](std::size_t i) { return data_[i]; }
    char operator[](std::size_t i) const { return data_[i]; }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.data_ == b.data_; }

private:
    std::string data_;
};

}  // namespace qavo
