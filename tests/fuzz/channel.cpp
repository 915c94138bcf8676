// A channel module file (CR_Read).
#include "fuzz_program.h"

// CR_Read takes a file name, so the input is first written out as FZCR1.DAT.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    const std::string file = p.write("FZCR1.DAT", data, size);
    p.run([&] { p.families().cr.CR_Read(1, file); });
    return 0;
}
