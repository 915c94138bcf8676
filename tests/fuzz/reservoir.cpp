// A reservoir module file (RV_Read).
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    const std::string file = p.write("FZRV1.DAT", data, size);
    // The families belong to p, so module 1 is read into newly built ones.
    p.run([&] { p.families().rv.RV_Read(1, file); });
    return 0;
}
