// The seal of a catalogue library: 16 bytes after the end of the shared
// object, "QAVOSEAL" and the 64-bit FNV-1a digest of every byte before the
// seal, least significant byte first. The build seals each catalogue it
// makes; the loader refuses a file whose seal is missing or does not match,
// so that a damaged library is never handed to the dynamic loader. The
// dynamic loader ignores bytes after the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::seal {

inline constexpr std::string_view kMagic = "QAVOSEAL";
inline constexpr std::size_t kSize = 16;

constexpr std::uint64_t digest(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The seal for the given bytes.
inline void make(const unsigned char* data, std::size_t size, unsigned char out[kSize]) {
    for (std::size_t i = 0; i < kMagic.size(); ++i) out[i] = static_cast<unsigned char>(kMagic[i]);
    std::uint64_t h = digest(data, size);
    for (std::size_t i = 0; i < 8; ++i) out[8 + i] = static_cast<unsigned char>(h >> (8 * i));
}

// True when the file's last 16 bytes are the seal of the bytes before them.
inline bool holds(const unsigned char* file, std::size_t size) {
    if (size < kSize) return false;
    unsigned char expected[kSize];
    make(file, size - kSize, expected);
    for (std::size_t i = 0; i < kSize; ++i)
        if (file[size - kSize + i] != expected[i]) return false;
    return true;
}

}  // namespace platform::seal
