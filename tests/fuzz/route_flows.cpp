// The defined flows file of a route (RT_Read).
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    const std::string file = p.write("FZ.FLO", data, size);
    p.run([&] { p.net().rt.RT_Read(1, file); });
    return 0;
}
