// The catalogue loader: the check of a library's bytes, and for a file that
// passes it the load and the reading of every entry.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    if (!platform::checkLibraryImage(image)) return 0;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qavo-fuzz-" + std::to_string(::getpid()) + ".DLL")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(image.data(), static_cast<std::streamsize>(size));
    {
        platform::Library lib;
        if (lib.load(path) >= 32) {
            char buffer[128];
            for (int id = -1; id <= 2000; ++id) lib.loadString(id, buffer, 126);
        }
    }
    std::filesystem::remove(path);
    return 0;
}
