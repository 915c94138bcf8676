// Access to the message catalogue Tarlex.DLL.
//
// The texts of this file are literals: they are shown when the catalogue
// cannot be loaded or does not match the program, so they cannot come from it.

#include "services/catalogue.h"

#include <cstdlib>
#include <utility>

#include "catalogue/ids.h"
#include "services/message.h"
#include "services/messages.h"
#include "services/text.h"

namespace qavo {

namespace {

// The string reader copies at most this many characters into a text buffer.
constexpr int kMaxCopied = 126;
constexpr std::size_t kBufferWidth = 128;

// The reason shown for a failure code of the library loader.
std::string_view loadFailureReason(int code) {
    switch (code) {
        case platform::Library::kNotEnoughMemory: return "Not enough memory.";
        case platform::Library::kFileNotFound: return "File not found.";
        case platform::Library::kInvalidPath: return "Invalid Path.";
        case platform::Library::kNotALibrary: return "Not a DLL.";
        default: return "Rarer error - Look it up.";
    }
}

}  // namespace

Catalogue::Catalogue(Messages& messages, std::function<void()> stop, std::string libraryName)
    : messages_(messages), stop_(std::move(stop)), libraryName_(std::move(libraryName)) {
    // No clean-up after a failed load: the process ends there and then.
    if (!stop_) stop_ = [] { std::_Exit(1); };
}

Catalogue::~Catalogue() = default;

int Catalogue::LG_LOAD(int /*mode*/, std::string_view name) {
    const std::string_view file = trimmedView(name);
    if (!file.empty() && !library_.loaded()) {
        const int code = library_.load(file);
        if (!library_.loaded()) {
            Message(messages_)
                .clear()
                .str("Error loading the language DLL")
                .value(file)
                .brk()
                .str("Error code:")
                .number(code)
                .brk()
                .value(loadFailureReason(code))
                .brk()
                .str("The program will now terminate.")
                .show("DLL Load Error");
            stop_();
        }
    }
    return library_.loaded() ? 1 : -1;
}

FixedText Catalogue::GetString(int id) {
    if (!library_.loaded()) {
        LG_LOAD(1, libraryName_);
        // A failed load has stopped the program; a stop that came back (in
        // tests) gets a blank text.
        if (!library_.loaded()) return FixedText(kBufferWidth);
    }

    FixedText& buffer = buffers_[next_];
    next_ = 1 - next_;

    if (id <= 0) {
        buffer.assign("Programming error - GetString called with an id of less than 1");
    } else {
        char copied[kMaxCopied];
        const int n = library_.loadString(id, copied, kMaxCopied);
        buffer.assign(std::string_view(copied, static_cast<std::size_t>(n)));
    }
    return buffer;
}

int Catalogue::LG_VERSION(int expected) {
    if (!library_.loaded()) return 0;

    char copied[kMaxCopied];
    const int n = library_.loadString(txt::kCatalogueVersion, copied, kMaxCopied);
    FixedText entry(kBufferWidth, std::string_view(copied, static_cast<std::size_t>(n)));
    LEFTADJ(entry);
    const int length = TRIMLEN(entry);
    int value = 0;
    int ok = 0;
    ATON(entry.view().substr(0, static_cast<std::size_t>(length)), value, ok);
    // A blank entry holds no number: it never matches.
    if (length > 0 && ok == 1 && value == expected) return 1;

    Message(messages_)
        .clear()
        .str("You are working with the wrong version of the language DLL!")
        .brk()
        .str("Some of the program messages may be garbled.")
        .brk()
        .str("Please install the latest version of the language DLL.")
        .show("Warning")
        .clear();
    return 0;
}

int Catalogue::LG_FREE() {
    if (!library_.loaded()) return 0;
    library_.release();
    return 1;
}

}  // namespace qavo
