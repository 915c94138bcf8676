// A rainfile (RG_Read).
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    const std::string file = p.write("FZ.RAN", data, size);
    p.run([&] { p.net().rg.RG_Read(file); });
    // Zero lets libFuzzer add the input to its corpus, even after a cut-short read.
    return 0;
}
