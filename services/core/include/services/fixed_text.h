// A text field of fixed width, padded with blanks: the form in which the
// program keeps names, folders, messages and file lines whose width matters.
// Characters are code page 1252 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qavo {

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
    std::size_t trimmedLength() const {
        std::size_t n = data_.size();
        while (n > 0 && data_[n - 1] == ' ') --n;
        return n;
    }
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
