// A network file (SY_Read). A line "@DATA@" or "@RESULTS@" of the input
// stands for the folder of the files, which holds the module, rain and
// gauging station files of the example and fixture networks, so that inputs
// made from real network files reach past the header and the modules.
#include <string>

#include "fuzz_program.h"
#include "services/fixed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* f : {"examples/baron", "examples/oconaluftee", "tests/data/network/netfile/modules",
                          "tests/data/network/driver/net"})
        qavo::fuzz::Program::provide(f);
    qavo::fuzz::Program p(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string folder(qavo::FixedText(87, qavo::fuzz::Program::folder()).view());
    for (const char* mark : {"@DATA@", "@RESULTS@"}) {
        const std::string line = std::string(mark) + "\n";
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + folder.size()))
            if (at == 0 || text[at - 1] == '\n') text.replace(at, line.size() - 1, folder);
    }
    const std::string file =
        p.write("FZ.NET", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    p.run([&] { p.net().file.SY_Read(file); });
    return 0;
}
