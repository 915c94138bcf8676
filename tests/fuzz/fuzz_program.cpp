/*
 * Runs one fuzz input at a time against process-wide services, a kit and a temporary folder, which
 * are built on first use and then kept. The constructor resets what the previous input left in
 * them before a target writes its bytes to a file and passes its read to run. Boxes and dialogs
 * raised by that read are answered here, and a wait with no answer left is thrown out of the
 * reader and caught in run.
 */
#include "fuzz_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "resources/resources.h"

namespace qavo::fuzz {

int AnsweringKit::messageBox(kit::Buttons buttons, kit::Icon, int, std::string_view text, std::string_view title) {
    // QAVO_FUZZ_BOXES=1 shows the boxes, to see how far an input gets.
    static const bool show = std::getenv("QAVO_FUZZ_BOXES") != nullptr;
    if (show) std::fprintf(stderr, "box \"%.*s\": %.*s\n", static_cast<int>(title.size()), title.data(),
                           static_cast<int>(text.size()), text.data());
    return buttons == kit::Buttons::YesNo ? kit::kNo : kit::kOk;
}

std::unique_ptr<kit::Dialog> AnsweringKit::loadDialog(int id) {
    auto d = HeadlessKit::loadDialog(id);
    if (d) {
        // A dialog that loads restarts the count, so its first wait gets OK again; a failed load
        // leaves the previous dialog's count.
        dialog_ = id;
        waits_ = 0;
    }
    return d;
}

kit::Event AnsweringKit::waitEvent() {
    clearTranscript();
    // Waits 0 to 7 are answered, one OK and seven Cancels; the ninth throws, as does a wait before
    // any dialog.
    if (dialog_ == 0 || waits_ >= 8) throw Stuck{};
    kit::Event e;
    e.type = kit::EventType::PushButton;
    e.value1 = waits_++ == 0 ? 1 : 2;  // OK, then Cancel
    e.dialog = dialog_;
    return e;
}

const std::string& Program::folder() {
    static const std::string dir = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "qavo-fuzz-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        // Static, so that the captureless exit handler can reach the path.
        static const std::string made = templ;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return templ + "/";
    }();
    return dir;
}

AnsweringKit& Program::kit() {
    static AnsweringKit* k = [] {
        static AnsweringKit made;
        made.setResources(&qavoResources());
        made.setStatusParts(3);
        return &made;
    }();
    return *k;
}

Services& Program::services() {
    static Services s(kit(), [] {
        std::fprintf(stderr, "the catalogue could not be loaded\n");
        std::abort();
    });
    return s;
}

void Program::provide(std::string_view sourceFolder) {
    static std::set<std::string> provided;
    // Recorded before copying, so a folder that fails to copy is not tried again.
    if (!provided.insert(std::string(sourceFolder)).second) return;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QAVO_SOURCE_DIR) / sourceFolder, ec)) {
        if (e.is_regular_file())
            std::filesystem::copy_file(e.path(), folder() + e.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
    }
}

Program::Program(bool networkOpen) : svc_(services()), net_(svc_), families_(svc_, net_), registry_(families_) {
    // The network points into registry_, a member of the same object, so both end together.
    net_.families = &registry_.families();
    kit().reset();
    // Services outlive each Program, so errors and globals are cleared here or they would carry
    // over into the next input.
    svc_.es.ES_Clear();
    SystemGlobals& sg = svc_.sg;
    sg.SG_Init();
    if (networkOpen) sg.SG_SetNetName("FZ");
    sg.SG_SetInDir(folder());
    sg.SG_SetOutDir(folder());
    sg.SG_SetStartYear(1970);
    sg.SG_SetEndYear(2000);
    kit().clearTranscript();
}

Program::~Program() {
    // A read ended by an exception may not have reached its own closing.
    svc_.units.closeAll();
    kit().reset();
}

std::string Program::write(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    const std::string path = folder() + std::string(name);
    // Truncation keeps the tail of a longer earlier input out of this one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void Program::run(const std::function<void()>& read) {
    try {
        // Other exceptions pass through and reach libFuzzer as a crash.
        read();
    } catch (const AnsweringKit::Stuck&) {
        // Ended by the kit: not a fault of the reader.
    } catch (const kit::ScriptError&) {
        // A window the kit cannot answer (a modal dialog): likewise.
    }
    kit().clearTranscript();
}

}  // namespace qavo::fuzz
