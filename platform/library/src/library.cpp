// Loading the catalogue library with the dynamic loader.
//
// A name without a folder is looked for beside the running program first,
// then by the loader's ordinary search; a name with a folder is opened as
// given. A failed load is classified by what stands under the name: nothing
// (kFileNotFound), a file that is no shared library of this machine or lacks
// the string reader (kNotALibrary), or a library that could not be loaded for
// another reason, such as a missing dependency or no read permission
// (kOtherError).
#include "platform/library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kReaderSymbol = "tarlex_load_string";
constexpr int kLoaded = 32;

// The folder of the running program, empty when it cannot be told.
std::string programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The ELF header of a file; false when the file is too short to hold one.
bool readHeader(std::ifstream& in, ElfW(Ehdr)& header) {
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    return in.gcount() == static_cast<std::streamsize>(sizeof header);
}

// The machine this program runs on, from its own ELF header.
int ownMachine() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    ElfW(Ehdr) header{};
    return (in && readHeader(in, header)) ? header.e_machine : -1;
}

bool hasInterpreter(std::ifstream& in, const ElfW(Ehdr)& header) {
    if (header.e_phentsize != sizeof(ElfW(Phdr))) return false;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) ph{};
        in.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof ph));
        in.read(reinterpret_cast<char*>(&ph), sizeof ph);
        if (in.gcount() != static_cast<std::streamsize>(sizeof ph)) return false;
        if (ph.p_type == PT_INTERP) return true;
    }
    return false;
}

// Why a file that the loader refused could not be loaded.
int classifyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? Library::kFileNotFound : Library::kOtherError;
    if (!S_ISREG(st.st_mode)) return Library::kNotALibrary;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Library::kOtherError;  // there, but not readable
    ElfW(Ehdr) header{};
    if (!readHeader(in, header)) return Library::kNotALibrary;
    const unsigned char* id = header.e_ident;
    constexpr unsigned char kOwnData = (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) ? ELFDATA2LSB : ELFDATA2MSB;
    constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    if (std::memcmp(id, ELFMAG, SELFMAG) != 0 || id[EI_CLASS] != kOwnClass || id[EI_DATA] != kOwnData)
        return Library::kNotALibrary;
    if (header.e_type != ET_DYN || header.e_machine != ownMachine()) return Library::kNotALibrary;
    // A position-independent program is ET_DYN as well, but it names its
    // interpreter and the loader refuses it.
    if (hasInterpreter(in, header)) return Library::kNotALibrary;
    return Library::kOtherError;  // a shared library that still failed to load
}

// Why the ordinary library search failed, from the loader's message, which
// starts with the file it tried ("<file>: <reason>").
int classifySearch(const char* message) {
    const std::string text = message ? message : "";
    const auto colon = text.find(": ");
    const std::string file = colon == std::string::npos ? std::string() : text.substr(0, colon);
    if (file.find('/') != std::string::npos) return classifyFile(file);
    if (text.find(std::strerror(ENOENT)) != std::string::npos) return Library::kFileNotFound;
    return Library::kOtherError;
}

}  // namespace

int Library::load(std::string_view name) {
    release();
    if (name.empty()) return kFileNotFound;
    const std::string wanted(name);

    void* handle = nullptr;
    std::string opened;  // the file handed to the loader, empty for a search
    if (wanted.find('/') != std::string::npos) {
        opened = wanted;
    } else {
        const std::string folder = programFolder();
        if (!folder.empty() && exists(folder + "/" + wanted)) opened = folder + "/" + wanted;
    }

    int failure = kOtherError;
    if (!opened.empty()) {
        handle = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) failure = classifyFile(opened);
    } else {
        handle = ::dlopen(wanted.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) failure = classifySearch(::dlerror());
    }
    if (!handle) return failure;

    ::dlerror();
    auto reader = reinterpret_cast<Reader>(::dlsym(handle, kReaderSymbol));
    if (!reader) {
        ::dlclose(handle);
        return kNotALibrary;
    }
    handle_ = handle;
    reader_ = reader;
    return kLoaded;
}

int Library::loadString(int id, char* buffer, int max) const {
    if (!reader_ || !buffer || max <= 0) return 0;
    const int n = reader_(id, buffer, max);
    if (n <= 0) return 0;
    return n > max ? max : n;
}

bool Library::release() {
    if (!handle_) return false;
    ::dlclose(handle_);
    handle_ = nullptr;
    reader_ = nullptr;
    return true;
}

}  // namespace platform
