// A gauging station file: a station made on a route reads its observed flows
// (OB_Read), and the flows are read again into the buffer (OD_Read).
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    const std::string file = p.write("FZRQ1.OBS", data, size);
    p.run([&] {
        p.net().rt.RT_Read(1, " ");
        p.net().ob.OB_Read(1, file);
        p.net().od.OD_Read(1, file);
    });
    return 0;
}
