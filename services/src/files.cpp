// Checked file opening, the missing-file repair and the standard file names.

#include "services/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include "resources/ids/services_dialogs.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr const char* kInputErrorTitle = "Input Error";
constexpr const char* kOutputFileErrorTitle = "Output File Error";
constexpr std::string_view kNotWritten = "could not be written:";
constexpr std::string_view kOldFileKept = "The old file was kept.";
constexpr std::string_view kNoFileMade = "No file was made.";

struct KindTexts {
    const char* label;
    const char* filter;
    const char* title;
};

// Kinds 1 to 7 of a missing input file.
constexpr std::array<KindTexts, 7> kKinds{{
    {"The Network (*.NET) file", "Network files|*.net|All files|*.*|", "Select a *.NET file"},
    {"The Runoff Module (*RU*.DAT) file", "Runoff module files|*.dat|All files|*.*|", "Select a *RU*.DAT file"},
    {"The Channel Module (*CR*.DAT) file", "Channel module files|*.dat|All files|*.*|", "Select a *CR*.DAT file"},
    {"The Irrigation Module (*RR*.DAT) file", "Irrigation module files|*.dat|All files|*.*|",
     "Select a *RR*.DAT file"},
    {"The Reservoir Module (*RV*.DAT) file", "Reservoir files|*.dat|All files|*.*|", "Select a *RV*.DAT file"},
    {"The Rainfall (*.RAN) file", "Rainfall files|*.RAN|All files|*.*|", "Select a *.RAN file"},
    {"The Flows (*.INP, *.OBS, *.FLO or *.ANS) file", "Flows files|*.INP;*.OBS;*.FLO;*.ANS|All files|*.*|",
     "Select a flows file"},
}};

const KindTexts* kindTexts(int kind) {
    if (kind < 1 || kind > static_cast<int>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<std::size_t>(kind - 1)];
}

// The kind of a missing input file, told by its name (folder included).
int kindOf(std::string_view fileName) {
    // Searched in a file-name field, never shorter than the texts sought.
    const FixedText name(std::max<std::size_t>(100, fileName.size()), fileName);
    if (WITHIN(name, ".NET")) return filekind::kNetwork;
    const bool dat = WITHIN(name, ".DAT") == 1;
    if (dat && WITHIN(name, codeText(ModuleCode::RU))) return filekind::kRunoff;
    if (dat && WITHIN(name, codeText(ModuleCode::CR))) return filekind::kChannel;
    if (dat && WITHIN(name, codeText(ModuleCode::RR))) return filekind::kIrrigation;
    if (dat && WITHIN(name, codeText(ModuleCode::RV))) return filekind::kReservoir;
    if (WITHIN(name, ".RAN")) return filekind::kRainfall;
    return 0;
}

}  // namespace

Files::Files(kit::Kit& kit, Messages& messages, Units& units) : kit_(kit), messages_(messages), units_(units) {}

int Files::EXISTS(std::string_view name) const { return units_.findExisting(name) ? 1 : 0; }

bool Files::refused(int unit, const std::string& name, std::string_view title) {
    return refused(unit, name, title, units_.findExisting(name));
}

bool Files::refused(int unit, const std::string& name, std::string_view title,
                    const std::optional<std::filesystem::path>& existing, const struct stat* found) {
    if (units_.isOpen(unit)) {
        messages_.Tell("A file is already opened as unit " + std::to_string(unit), title);
        return true;
    }
    if (existing && found != nullptr ? units_.unitOfPath(*existing, found)
                                     : units_.unitOfPath(existing ? *existing : hostPath(name))) {
        messages_.Tell("The file " + trimmedText(name) + " is already open.", title);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- CHECKI

void Files::CHECKI(int unit, std::string& name, int& status) {
    status = 0;
    // The name is looked up once for the check and the first open, with
    // what the system tells of the file.
    struct stat found {};
    std::optional<std::filesystem::path> existing = units_.findExisting(name, &found);
    if (refused(unit, name, "Programming Error - CHECKI", existing, &found)) {
        status = 1;
        return;
    }

    int kind = -1;  // found at the first search
    for (bool first = true;; first = false) {
        if (!first) existing = units_.findExisting(name, &found);
        if (existing && units_.openExisting(unit, existing, found)) return;

        std::string question = "The input file";
        question += kLineBreak;
        question += trimmedText(name);
        question += kLineBreak;
        question += "could not be found.";
        question += kLineBreak;
        question += "Do you want to look for it?";
        if (messages_.GetYN("N", question, "Input file error") != "Y") {
            status = 1;
            return;
        }

        if (kind < 0) kind = kindOf(name);
        int result = 0;
        DFileFix(name, kind, result);
        if (result == 1) {
            status = 1;
            return;
        }
    }
}

// ---------------------------------------------------------------- CHECKO

bool Files::open(int unit, const std::string& name, Open what, OutputOpen how, std::string_view label) {
    return open(unit, name, what, how, label, units_.findExisting(name));
}

bool Files::open(int unit, const std::string& name, Open what, OutputOpen how, std::string_view label,
                 const std::optional<std::filesystem::path>& existing) {
    if (how == OutputOpen::Direct) {
        switch (what) {
            case Open::Create:
                return units_.create(unit, name);
            case Open::Replace:
                return units_.replace(unit, name);
            case Open::Recreate:
                return units_.recreate(unit, name);
        }
        return false;
    }
    const platform::Durability durability =
        how == OutputOpen::Regenerable ? platform::Durability::Regenerable : platform::Durability::OnDisk;
    if (units_.openReplacing(unit, name, what == Open::Create, durability, existing)) return true;
    // The folder refuses the file: the user is told why. A folder that is
    // not there, or a name that is taken by a folder, is the name's fault,
    // which the dialog shows.
    const Units::Failure failure = units_.lastFailure();
    if (failure.error != 0 && failure.error != ENOENT && failure.error != ENOTDIR && failure.error != EISDIR) {
        tellNotWritten(label, name, failure.why, EXISTS(name) == 1);
    }
    return false;
}

void Files::tellNotWritten(std::string_view label, std::string_view name, std::string_view why, bool oldFileKept,
                           bool afterHeading) {
    const std::string shown = trimmedText(name);
    std::string lead = trimmedText(label);
    if (lead.empty()) lead = "The file";
    const std::string reason = trimmedText(why).empty() ? std::string("Input/output error") : trimmedText(why);
    const std::string_view ending = oldFileKept ? kOldFileKept : kNoFileMade;
    // What does not fit the ErrorString is left out, the label first: the
    // name, a break, the words and the reason with its full stop, a break
    // and the ending.
    const std::size_t used = afterHeading ? messages_.errorString().trimmedLength() : 0;
    const std::size_t body = shown.size() + 1 + kNotWritten.size() + 1 + reason.size() + 1 + 1 + ending.size();
    const bool withLead = used + lead.size() + 1 + body <= Messages::kWidth;
    const bool withEnding = used + body <= Messages::kWidth;

    Message m(messages_);
    if (afterHeading) {
        m.startLine();
    } else {
        m.clear();
    }
    if (withLead) m.str(lead);
    m.value(shown).brk().str(kNotWritten).value(reason).str(".");
    if (withEnding) m.brk().str(ending);
    m.show(kOutputFileErrorTitle);
    messages_.ES_Clear();
}

void Files::CHECKO(int unit, std::string& name, int& status, int* option, std::string_view label, OutputOpen how) {
    status = 0;
    // The name is looked up once for the checks and the open that follow.
    const std::optional<std::filesystem::path> existing = units_.findExisting(name);
    if (refused(unit, name, "Programming Error - CHECKO", existing)) {
        status = 1;
        return;
    }

    if (!existing) {
        if (open(unit, name, Open::Create, how, label, existing)) return;
    } else if (option != nullptr && *option != 0) {
        if (open(unit, name, Open::Replace, how, label, existing)) return;
    }

    std::unique_ptr<kit::Dialog> dialog = kit_.loadDialog(dlg::kOutputCheck);
    if (!dialog) {  // the kit holds the error; the file is not opened
        status = 1;
        return;
    }
    const std::string given = trimmedText(label);
    if (!given.empty()) dialog->setText(dlg::output_check::kProposed, given);
    dialog->show(kit::DialogMode::Modeless);

    for (;;) {
        dialog->setText(dlg::output_check::kName, name);
        const kit::Event e = kit_.waitEvent();
        if (e.dialog != dlg::kOutputCheck) continue;

        if (e.type == kit::EventType::FieldChanged) {
            if (e.value1 == dlg::output_check::kName) name = trimmedText(dialog->getText(dlg::output_check::kName));
            continue;
        }
        if (e.type != kit::EventType::PushButton) continue;
        // The name the user sees is the one the buttons act on, whether or
        // not the kit reported the change of the field.
        name = trimmedText(dialog->getText(dlg::output_check::kName));

        switch (e.value1) {
            case dlg::output_check::kOverwrite:
                if (open(unit, name, Open::Recreate, how, label)) {
                    status = 0;
                    if (option != nullptr) *option = 0;
                    return;
                }
                break;
            case dlg::output_check::kOverwriteAll:
                // A failed open leaves the dialog up, as for Overwrite.
                if (open(unit, name, Open::Replace, how, label)) {
                    status = 0;
                    if (option != nullptr) *option = 1;
                    return;
                }
                break;
            case dlg::output_check::kQuit:
                status = 1;
                if (option != nullptr) *option = 0;
                return;
            case dlg::output_check::kChange:
                if (EXISTS(name) == 0) {
                    if (open(unit, name, Open::Create, how, label)) {
                        status = 0;
                        return;
                    }
                    if (option != nullptr) *option = 0;
                }
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- names

void Files::MakeMFN(FixedText& name, std::string_view network, std::string_view code, int number,
                    std::string_view suffix) {
    name.clear();
    CONCAT(messages_, name, trimmedText(network), 0);
    const std::string c = trimmedText(code);
    const std::optional<ModuleCode> parsed = parseModuleCode(c);
    if (!parsed || *parsed == ModuleCode::None || *parsed == ModuleCode::ZM) {
        messages_.Tell("Error calling MakeMFN: Illegal node/route specifier", "mtype");
    }
    CONCAT(messages_, name, c, 0);
    FixedText digits(6);
    NTOA(messages_, number, digits);
    CONCAT(messages_, name, digits.view(), 0);
    CONCAT(messages_, name, trimmedText(suffix), 0);
}

void Files::MakeMFN(FixedText& name, std::string_view network, ModuleCode code, int number, std::string_view suffix) {
    MakeMFN(name, network, codeText(code), number, suffix);
}

void Files::MakePath(FixedText& name, std::string_view folder) {
    constexpr const char* kTitle = "Subroutine MakePath";
    if (name.blank()) {
        messages_.Tell("Error calling MakePath: No file name specified.", kTitle);
        return;
    }
    if (absoluteName(name.view())) return;
    if (TRIMLEN(folder) <= 2) {
        messages_.Tell("Error calling MakePath: No directory name specified.", kTitle);
        name.clear();
        return;
    }
    if (!absoluteName(folder)) {
        messages_.Tell("Error calling MakePath: Invalid directory name specified.", kTitle);
        return;
    }
    FixedText path(name.width());
    CONCAT(messages_, path, trimmedText(folder), 0);
    CONCAT(messages_, path, name.view(), 0);
    name = path;
}

bool Files::nameFits(std::string_view name, std::size_t width) {
    const std::size_t n = TRIMLEN(name);
    if (n <= width) return true;
    Message(messages_)
        .clear()
        .str("The file name")
        .value(name.substr(0, n))
        .str("is too long (at most " + std::to_string(width) + " characters).")
        .show(kInputErrorTitle)
        .clear();
    return false;
}

// ---------------------------------------------------------------- the missing input file

void Files::DFileFix(std::string& name, int kind, int& result) {
    const KindTexts* texts = kindTexts(kind);
    std::unique_ptr<kit::Dialog> dialog = kit_.loadDialog(dlg::kMissingInput);
    if (!dialog) {  // the kit holds the error; taken as a cancel
        result = 1;
        return;
    }
    dialog->setText(dlg::missing_input::kLabel, texts != nullptr ? texts->label : "File not found");
    dialog->show(kit::DialogMode::Modeless);

    for (;;) {
        dialog->setText(dlg::missing_input::kName, name);
        if (EXISTS(name) == 1) {
            dialog->setCaption("File Changed");
            dialog->setText(dlg::missing_input::kNotFound, "will now be used.");
        }
        const kit::Event e = kit_.waitEvent();
        if (e.type != kit::EventType::PushButton || e.dialog != dlg::kMissingInput) continue;

        switch (e.value1) {
            case dlg::missing_input::kBrowse: {
                std::string chosen = trimmedText(name);
                if (kit_.selectOpenFile(texts != nullptr ? texts->filter : "", chosen,
                                        texts != nullptr ? texts->title : "")) {
                    name = trimmedText(chosen);
                }
                break;
            }
            case dlg::missing_input::kOk:
                name = trimmedText(dialog->getText(dlg::missing_input::kName));
                if (EXISTS(name) == 1) {
                    result = 0;
                    return;
                }
                break;
            case dlg::missing_input::kCancel:
                result = 1;
                return;
            default:
                break;
        }
    }
}

void Files::DFileMissing(std::string_view name, int kind) {
    const KindTexts* texts = kindTexts(kind);
    Message(messages_)
        .clear()
        .value(texts != nullptr ? texts->label : "The file")
        .brk()
        .value(name)
        .brk()
        .str("could not be found.")
        .show(kInputErrorTitle);
}

}  // namespace qavo
