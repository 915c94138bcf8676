// The program's readers under libFuzzer: each input is read by a fresh
// network model with its module families, on services (with the catalogue
// loaded once) and a kit that answers as a user who declines would (every
// box with OK or No, every file or folder selection cancelled, a dialog
// waiting for its buttons first confirmed and then cancelled). The input is
// written to a file of a folder of the process's own, which is also the
// network's data and result folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kit/headless.h"
#include "modules/families.h"
#include "network/network.h"
#include "services/services.h"
#include "modules/registry.h"

namespace qavo::fuzz {

// The kit that answers everything itself.
class AnsweringKit : public kit::HeadlessKit {
public:
    // A wait that its answers did not end: the read waits for ever.
    struct Stuck {};

    int messageBox(kit::Buttons buttons, kit::Icon icon, int defaultButton, std::string_view text,
                   std::string_view title) override;
    bool selectOpenFile(std::string_view, std::string&, std::string_view) override { return false; }
    bool selectSaveFile(std::string_view, std::string&, std::string_view) override { return false; }
    bool selectFolder(std::string&, std::string_view) override { return false; }
    std::unique_ptr<kit::Dialog> loadDialog(int id) override;
    kit::Event waitEvent() override;
    kit::Event pollEvent() override { return {}; }
    void viewTextFile(int, const std::string&, const kit::ViewerOptions&) override {}
    bool textPrintDialog() override { return false; }
    bool printTextFile(const std::string&, int) override { return false; }

    // Forgets the dialogs of the last input.
    void reset() {
        dialog_ = 0;
        waits_ = 0;
        clearTranscript();
    }

private:
    int dialog_ = 0;  // the dialog loaded last
    int waits_ = 0;   // the waits answered for it
};

class Program {
public:
    // With a network open: its name, folders and simulation years set, as
    // for reading a module; without, as for reading a network file.
    explicit Program(bool networkOpen = true);
    ~Program();

    // The folder of the files, ending in a slash.
    static const std::string& folder();
    // Copies every file of a folder of the source tree into the folder, once.
    static void provide(std::string_view sourceFolder);
    // Writes the bytes into the folder under the name; answers the full name.
    std::string write(std::string_view name, const std::uint8_t* data, std::size_t size) const;
    // Runs the read; a read that waits for ever ends here.
    void run(const std::function<void()>& read);

    Services& svc() { return svc_; }
    NetworkModel& net() { return net_; }
    Families& families() { return families_; }

private:
    static AnsweringKit& kit();
    static Services& services();

    Services& svc_;
    NetworkModel net_;
    Families families_;
    FamilyRegistry registry_;
};

}  // namespace qavo::fuzz
