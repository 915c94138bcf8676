// Loading the catalogue library by file name, reading its string table by
// number, and releasing it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when the bytes of a file are a catalogue library that may be handed
// to the dynamic loader: sealed, and a well-formed shared object of this
// machine whose segments and dynamic tables lie within the file.
bool checkLibraryImage(std::string_view image);

class Library {
public:
    // Failure codes of load(), as the program reports them.
    static constexpr int kNotEnoughMemory = 0;
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidPath = 3;
    static constexpr int kNotALibrary = 5;
    static constexpr int kOtherError = 31;

    Library() = default;
    ~Library() { release(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads the library: a name without a folder is looked for beside the
    // program first, then in the folders of the ordinary library search; a
    // file that is not a sound, sealed catalogue library is refused before
    // the dynamic loader sees it. Answers 32 or more on success, else one of
    // the failure codes above. A library already loaded is released first.
    int load(std::string_view name);
    bool loaded() const { return handle_ != nullptr; }
    // Copies entry `id` of the string table into `buffer`, at most `max`
    // characters; answers the number copied, 0 when there is no entry.
    int loadString(int id, char* buffer, int max) const;
    // Answers true when a library was loaded and is now released.
    bool release();

private:
    void* handle_ = nullptr;
    using Reader = int (*)(int, char*, int);
    Reader reader_ = nullptr;
};

}  // namespace platform
