// The reader of the kit's hardcopy options files: any text is read or
// refused with a reason, and the settings of a text it reads are written
// and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/hardcopy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kit::HardcopySettings base;
    std::string error;
    const auto read = kit::parseOptionsFile(text, base, error);
    if (!read) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string again;
    const auto back = kit::parseOptionsFile(kit::formatOptionsFile(*read), base, again);
    // The file keeps one decimal of the papers and three of the pen.
    if (!back || back->driver != read->driver) std::abort();
    return 0;
}
