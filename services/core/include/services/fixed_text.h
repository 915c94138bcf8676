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

// The length of a text up to its last non-blank character. Wide fields are
// mostly trailing blanks: they are passed over eight at a time.
inline std::size_t lengthWithoutTrailingBlanks(std::string_view text) {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
    std::size_t n = text.size();
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + n - 8, sizeof word);
        if (word != kEightBlanks) break;
        n -= 8;
    }
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

// A blank field holds no text of its own (most name fields of a large
// network are blank): it is shown from a shared run of blanks and takes its
// own characters once something is put into it.
class FixedText {
public:
    explicit FixedText(std::size_t width = 0) : width_(width) {
        if (!sharesBlanks()) data_.assign(width_, ' ');
    }
    // The text cut to the width or padded with blanks.
    FixedText(std::size_t width, std::string_view text) : FixedText(width) { assign(text); }

    std::size_t width() const { return width_; }
    // The whole field, blanks included.
    std::string_view view() const { return data_.empty() ? std::string_view(kBlanks, width_) : data_; }
    operator std::string_view() const { return view(); }  // NOLINT: fields are passed as texts
    // The text up to its last non-blank character.
    std::string trimmed() const { return std::string(view().substr(0, trimmedLength())); }
    std::size_t trimmedLength() const { return lengthWithoutTrailingBlanks(view()); }
    bool blank() const { return trimmedLength() == 0; }

    // Replaces the content: the text cut to the width or padded with blanks.
    void assign(std::string_view text) {
        const std::string_view kept = text.substr(0, std::min(text.size(), width_));
        if (sharesBlanks() && lengthWithoutTrailingBlanks(kept) == 0) {
            std::string().swap(data_);
            return;
        }
        data_.assign(width_, ' ');
        data_.replace(0, kept.size(), kept);
    }
    void clear() {
        if (sharesBlanks()) {
            std::string().swap(data_);
        } else {
            data_.assign(width_, ' ');
        }
    }

    // 0-based access.
    char& operator[](std::size_t i) {
        if (data_.empty()) data_.assign(width_, ' ');
        return data_[i];
    }
    char operator[](std::size_t i) const { return view()[i]; }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }

private:
    static constexpr std::size_t kSharedBlanks = 256;
    static constexpr char kBlanks[kSharedBlanks + 1] =
        "                                                                "
        "                                                                "
        "                                                                "
        "                                                                ";
    bool sharesBlanks() const { return width_ > 0 && width_ <= kSharedBlanks; }

    std::string data_;  // the field's characters; empty while a field of shared blanks is blank
    std::size_t width_ = 0;
};

}  // namespace qavo
