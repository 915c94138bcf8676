// Loading the catalogue library with the dynamic loader.
//
// A name without a folder is looked for beside the running program first,
// then in the folders of the ordinary library search; a name with a folder
// is opened as given. Before the dynamic loader sees the file, it must be a
// well-formed shared object of this machine whose segments lie within the
// file, and it must hold the seal of the catalogue build (library_seal.h):
// a damaged library is refused, not loaded. A failed load is classified by
// what stands under the name: nothing (kFileNotFound), a file that is no
// sound shared library of this machine or lacks the string reader
// (kNotALibrary), or a library that could not be loaded for another reason,
// such as a missing dependency or no read permission (kOtherError).
#include "platform/library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/library_seal.h"

namespace platform {

namespace {

constexpr const char* kReaderSymbol = "tarlex_load_string";
constexpr int kLoaded = 32;
// A catalogue is a few hundred kilobytes; a file beyond this is none.
constexpr std::size_t kLargestLibrary = 64u << 20;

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


// Reads the whole file; false when it cannot be read.
bool readAll(const std::string& path, std::string& bytes, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) return true;  // the caller refuses it
    }
    return !in.bad();
}

// True when [offset, offset + size) lies within [0, total).
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    return offset <= total && size <= total - offset;
}

// The failure code of a file that the loader must not be given, or 0 when
// nothing stands against loading it.
int classifyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? Library::kFileNotFound : Library::kOtherError;
    if (!S_ISREG(st.st_mode)) return Library::kNotALibrary;
    if (::access(path.c_str(), R_OK) != 0) return Library::kOtherError;  // there, but not readable
    std::string bytes;
    if (!readAll(path, bytes, kLargestLibrary)) return Library::kOtherError;
    if (bytes.size() > kLargestLibrary) return Library::kNotALibrary;
    return checkLibraryImage(bytes) ? 0 : Library::kNotALibrary;
}

// The file that the ordinary library search finds for a name without a
// folder: the program's folder, the folders of LD_LIBRARY_PATH, then the
// system's library folders. Empty when there is none.
std::string searchLibrary(const std::string& name) {
    std::vector<std::string> folders;
    const std::string own = programFolder();
    if (!own.empty()) folders.push_back(own);
    if (const char* path = std::getenv("LD_LIBRARY_PATH")) {
        std::string list = path;
        std::size_t at = 0;
        while (at <= list.size()) {
            const std::size_t colon = std::min(list.find(':', at), list.size());
            folders.push_back(colon > at ? list.substr(at, colon - at) : std::string("."));
            at = colon + 1;
        }
    }
    for (const char* f : {"/lib/" QAVO_MULTIARCH, "/usr/lib/" QAVO_MULTIARCH, "/lib", "/usr/lib", "/lib64", "/usr/lib64"})
        folders.emplace_back(f);
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + name;
        if (exists(candidate)) return candidate;
    }
    return {};
}

}  // namespace

bool checkLibraryImage(std::string_view image) {
    const auto* data = reinterpret_cast<const unsigned char*>(image.data());
    const std::uint64_t size = image.size();
    if (!seal::holds(data, image.size())) return false;
    const std::uint64_t objectSize = size - seal::kSize;

    ElfW(Ehdr) header{};
    if (objectSize < sizeof header) return false;
    std::memcpy(&header, data, sizeof header);
    const unsigned char* id = header.e_ident;
    constexpr unsigned char kOwnData = (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) ? ELFDATA2LSB : ELFDATA2MSB;
    constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    if (std::memcmp(id, ELFMAG, SELFMAG) != 0 || id[EI_CLASS] != kOwnClass || id[EI_DATA] != kOwnData ||
        id[EI_VERSION] != EV_CURRENT)
        return false;
    if (header.e_type != ET_DYN || header.e_machine != ownMachine() || header.e_version != EV_CURRENT) return false;
    if (header.e_ehsize != sizeof header || header.e_phentsize != sizeof(ElfW(Phdr))) return false;
    if (header.e_phnum == 0 || header.e_phnum > 64) return false;
    if (!within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), objectSize)) return false;
    if (header.e_shnum != 0 &&
        (header.e_shentsize != sizeof(ElfW(Shdr)) ||
         !within(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(ElfW(Shdr)), objectSize)))
        return false;

    // Every segment lies within the file; the loaded ones fit the memory they
    // ask for and can be mapped as they stand.
    std::vector<ElfW(Phdr)> loads;
    std::optional<ElfW(Phdr)> dynamic;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) ph{};
        std::memcpy(&ph, data + header.e_phoff + i * sizeof ph, sizeof ph);
        if (!within(ph.p_offset, ph.p_filesz, objectSize)) return false;
        switch (ph.p_type) {
        case PT_INTERP:  // a program, not a library
        case PT_TLS:
            return false;
        case PT_LOAD: {
            if (ph.p_filesz > ph.p_memsz || ph.p_memsz > (std::uint64_t{1} << 30)) return false;
            if (ph.p_align > 1 &&
                ((ph.p_align & (ph.p_align - 1)) != 0 || ph.p_offset % ph.p_align != ph.p_vaddr % ph.p_align))
                return false;
            if (!loads.empty() && ph.p_vaddr < loads.back().p_vaddr + loads.back().p_memsz) return false;
            loads.push_back(ph);
            break;
        }
        case PT_DYNAMIC:
            if (dynamic) return false;
            dynamic = ph;
            break;
        default:
            break;
        }
    }
    if (loads.empty() || !dynamic || dynamic->p_filesz < sizeof(ElfW(Dyn))) return false;

    // The dynamic section lies within a loaded segment, and every address it
    // gives lies within the memory of one.
    auto mapped = [&](std::uint64_t address, std::uint64_t length) {
        for (const auto& l : loads)
            if (address >= l.p_vaddr && within(address - l.p_vaddr, length, l.p_memsz)) return true;
        return false;
    };
    bool inFile = false;
    for (const auto& l : loads)
        inFile = inFile || (dynamic->p_offset >= l.p_offset && within(dynamic->p_offset - l.p_offset, dynamic->p_filesz, l.p_filesz));
    if (!inFile) return false;
    std::uint64_t strtab = 0, strsz = 0, rela = 0, relasz = 0, jmprel = 0, pltrelsz = 0;
    std::uint64_t initArray = 0, initArraySz = 0, finiArray = 0, finiArraySz = 0;
    std::vector<std::uint64_t> names;
    bool ended = false;
    for (std::uint64_t at = 0; at + sizeof(ElfW(Dyn)) <= dynamic->p_filesz && !ended; at += sizeof(ElfW(Dyn))) {
        ElfW(Dyn) d{};
        std::memcpy(&d, data + dynamic->p_offset + at, sizeof d);
        const std::uint64_t v = d.d_un.d_val;
        switch (d.d_tag) {
        case DT_NULL: ended = true; break;
        case DT_NEEDED: case DT_SONAME: case DT_RPATH: case DT_RUNPATH: names.push_back(v); break;
        case DT_STRTAB: strtab = v; break;
        case DT_STRSZ: strsz = v; break;
        case DT_RELA: rela = v; break;
        case DT_RELASZ: relasz = v; break;
        case DT_JMPREL: jmprel = v; break;
        case DT_PLTRELSZ: pltrelsz = v; break;
        case DT_INIT_ARRAY: initArray = v; break;
        case DT_INIT_ARRAYSZ: initArraySz = v; break;
        case DT_FINI_ARRAY: finiArray = v; break;
        case DT_FINI_ARRAYSZ: finiArraySz = v; break;
        case DT_SYMTAB: case DT_HASH: case DT_GNU_HASH: case DT_INIT: case DT_FINI: case DT_VERSYM:
        case DT_VERDEF: case DT_VERNEED: case DT_PLTGOT:
            if (!mapped(v, 1)) return false;
            break;
        default: break;
        }
    }
    if (!ended || strtab == 0 || !mapped(strtab, strsz)) return false;
    for (std::uint64_t n : names)
        if (n >= strsz) return false;
    if ((rela != 0 || relasz != 0) && !mapped(rela, relasz)) return false;
    if ((jmprel != 0 || pltrelsz != 0) && !mapped(jmprel, pltrelsz)) return false;
    if ((initArray != 0 || initArraySz != 0) && !mapped(initArray, initArraySz)) return false;
    if ((finiArray != 0 || finiArraySz != 0) && !mapped(finiArray, finiArraySz)) return false;
    return true;
}

int Library::load(std::string_view name) {
    release();
    if (name.empty()) return kFileNotFound;
    const std::string wanted(name);

    // The file is looked at before the dynamic loader is given it: a damaged
    // library would take the program down inside the loader.
    const std::string file = wanted.find('/') != std::string::npos ? wanted : searchLibrary(wanted);
    if (file.empty()) return kFileNotFound;
    if (const int refused = classifyFile(file); refused != 0) return refused;

    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return kOtherError;  // a sound library that still failed to load, such as a missing dependency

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
