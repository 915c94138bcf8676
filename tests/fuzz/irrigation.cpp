// An irrigation module file (RR_Read).
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    // The name is the same for every input, so each write replaces the last.
    const std::string file = p.write("FZRR1.DAT", data, size);
    p.run([&] { p.families().rr.RR_Read(1, file); });
    return 0;
}
