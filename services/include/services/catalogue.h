// Access to the message catalogue: the library Tarlex.DLL is loaded on the
// first text request, texts are read by number, the version entry is checked
// at start-up and the library is released at shut-down.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/library.h"
#include "services/fixed_text.h"

namespace qavo {

class Messages;

class Catalogue {
public:
    static constexpr const char* kLibraryName = "Tarlex.DLL";
    static constexpr int kExpectedVersion = 8;

    // `stop` ends the program after a failed load; by default it ends the
    // process at once. `libraryName` is the file loaded on the first text
    // request (another file in tests).
    explicit Catalogue(Messages& messages, std::function<void()> stop = {},
                       std::string libraryName = kLibraryName);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // Loads the named library when none is loaded; answers 1 when a library
    // is loaded, else -1. A failed load shows "DLL Load Error" and stops.
    int LG_LOAD(int mode, std::string_view name = {});
    // The text of entry `id` as a 128-character blank-padded field.
    FixedText GetString(int id);
    // The text without its trailing blanks.
    std::string text(int id) { return GetString(id).trimmed(); }
    int LG_VERSION(int expected);
    int LG_FREE();

    bool loaded() const { return library_.loaded(); }

private:
    Messages& messages_;
    std::function<void()> stop_;
    std::string libraryName_;
    platform::Library library_;
    FixedText buffers_[2]{FixedText(128), FixedText(128)};
    int next_ = 0;
};

}  // namespace qavo
