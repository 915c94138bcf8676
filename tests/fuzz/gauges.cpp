// A rain-gauge file read by the rainfile generator (NM_Calculate), which
// writes its rainfile and report into the harness's folder.
#include "fuzz_program.h"
#include "generator/generator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qavo::fuzz::Program p;
    const std::string file = p.write("FZ.MP", data, size);
    qavo::RainfileGenerator generator(p.svc());
    p.run([&] {
        if (generator.NM_AddFile(file) != 1) return;
        qavo::RainfileGenerator::State& s = generator.state();
        s.code.assign("FUZZ");
        s.startYear = 1900;
        s.endYear = 2000;
        s.rainfileName.assign(qavo::fuzz::Program::folder() + "FZ.RAN");
        s.reportName.assign(qavo::fuzz::Program::folder() + "FZ.OUT");
        p.svc().sg.flags().overwriteAll = 1;
        generator.NM_Calculate();
        generator.NM_DeleteAll();
    });
    return 0;
}
