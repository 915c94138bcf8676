// The dialogs of the network life cycle: the network header (103) for a new
// network and for a network file being read, and the Import dialog (104).

#include <memory>
#include <string>

#include "catalogue/ids.h"
#include "kit/kit.h"
#include "network/lifecycle.h"
#include "network/network.h"
#include "resources/ids/network_dialogs.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// Catalogue texts.
constexpr int kImportTitles[] = {txt::kImportRunoffTitle, txt::kImportChannelTitle, txt::kImportIrrigationTitle,
                                 txt::kImportReservoirTitle};  // "Import Runoff Module", ...
// Indexed like the title tables by kind - 1, so the entries must keep one order throughout: kind 3
// reads element 2, the irrigation text, in each table.
constexpr int kImportFilters[] = {txt::kRunoffFilesFilter, txt::kChannelFilesFilter, txt::kIrrigationFilesFilter,
                                  txt::kReservoirFilesFilter};  // "Runoff Module files|*.dat|All files|*.*|", ...
constexpr int kImportOpenTitles[] = {txt::kOpenRunoffTitle, txt::kOpenChannelTitle, txt::kOpenIrrigationTitle,
                                     txt::kOpenReservoirTitle};  // "Open a *RU*.dat File", ...

constexpr const char* kNetworkStatus = "Network:";

// Strips leading blanks only; trailing ones stay, so "  ab " becomes "ab ". A text of blanks alone
// gives an empty string, which importChosen relies on to recognise an empty field.
std::string leftAdjusted(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The dialogs are shown semi-modeless, so the event loops test both the event type and the dialog
// number before they read value1 as a button.
bool isButtonOf(const kit::Event& e, int dialog) {
    return e.type == kit::EventType::PushButton && e.dialog == dialog;
}

}  // namespace

// ---------------------------------------------------------------- dialog 103

void NetworkLifecycle::browseFolder(kit::Dialog& d, int field, int titleId) {
    // The text in the field goes in as the starting folder and the same variable brings the choice
    // back. When selectFolder answers false the field keeps what the user typed.
    std::string folder = d.getText(field);
    if (svc_.kit.selectFolder(folder, svc_.lg.text(titleId))) d.setText(field, folder);
}

// Puts the years held by the globals back into the fields. With both false the start year field is
// left alone, which fits the case where the start year was just accepted and only the end year was
// refused.
void NetworkLifecycle::showYears(kit::Dialog& d, bool both) {
    if (both) d.setInt(dlg::network_header::kStartYear, svc_.sg.SG_GetStartYear());
    d.setInt(dlg::network_header::kEndYear, svc_.sg.SG_GetEndYear());
}

// Offers the fields to the setters one after the other and stops at the first refusal, an answer
// below 1. Nothing is rolled back: if the start year is refused, the folders set before it stay
// set and the dialog stays open for another OK. The flag is false for confirmHeader, where the
// name and data folder are already settled and shown read-only.
int NetworkLifecycle::takeHeader(kit::Dialog& d, bool withNameAndDataFolder) {
    SystemGlobals& sg = svc_.sg;
    if (withNameAndDataFolder) {
        const std::string name = leftAdjusted(d.getText(dlg::network_header::kName));
        if (sg.SG_SetNetName(name) < 1) return 0;
        // The name cannot change once it is set. The field shows it as it is
        // kept (upper case), so that the next OK, after a refused folder or
        // year, offers the setter the same name again.
        if (d.getText(dlg::network_header::kName) != sg.SG_GetNetName().trimmed())
            d.setText(dlg::network_header::kName, sg.SG_GetNetName().trimmed());
        // Greyed as soon as the name is accepted, even if a folder or year below is then refused,
        // because the name is fixed from this point on.
        d.setState(dlg::network_header::kName, kit::FieldState::Greyed);
        if (sg.SG_SetInDir(d.getText(dlg::network_header::kDataFolder)) < 1) return 0;
    }
    if (sg.SG_SetOutDir(d.getText(dlg::network_header::kResultFolder)) < 1) return 0;
    // A refused start year resets both year fields to the stored pair, since the end year has not
    // been offered to its setter yet.
    if (sg.SG_SetStartYear(d.getInt(dlg::network_header::kStartYear)) < 1) {
        showYears(d, true);
        return 0;
    }
    if (sg.SG_SetEndYear(d.getInt(dlg::network_header::kEndYear)) < 1) {
        showYears(d, false);
        return 0;
    }
    return 1;
}

// Runs the header dialog for a new network and answers 1 only after an OK whose fields were all
// accepted. Cancel, or a dialog that does not load, answers 0.
int NetworkLifecycle::SY_New() {
    kit::Kit& kit = svc_.kit;
    int result = 0;
    if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kNetworkHeader)) {
        d->setText(dlg::network_header::kName, "");
        d->setText(dlg::network_header::kDataFolder, "");
        d->setText(dlg::network_header::kResultFolder, "");
        d->show(kit::DialogMode::SemiModeless);
        bool open = true;
        while (open) {
            const kit::Event e = kit.waitEvent();
            if (!isButtonOf(e, dlg::kNetworkHeader)) continue;
            switch (e.value1) {
            case dlg::network_header::kDataBrowse:
                browseFolder(*d, dlg::network_header::kDataFolder, txt::kSelectInput);
                break;
            case dlg::network_header::kResultBrowse:
                browseFolder(*d, dlg::network_header::kResultFolder, txt::kSelectOutput);
                break;
            case dlg::network_header::kOk:
                // A refused header leaves the dialog open with the user's entries, so that only
                // the refused field needs correcting.
                if (takeHeader(*d, true) == 1) {
                    result = 1;
                    open = false;
                }
                break;
            case dlg::network_header::kCancel:
                open = false;
                break;
            default:
                break;
            }
        }
    }
    // Tests the stored name and not the result: a name accepted by an OK that then failed on a
    // folder is still set after Cancel, and the status line shows it.
    if (!svc_.sg.SG_GetNetName().blank()) {
        kit.setStatusText(1, std::string(kNetworkStatus) + " " + svc_.sg.SG_GetNetName().trimmed());
    }
    svc_.es.ES_TakeKitError("Function SY_New:");
    return result;
}

// Shows the header of a network whose name and data folder are already in the globals, leaving the
// result folder and years open to change. The result folder shown comes from the caller and
// reaches the globals only through takeHeader on OK. Answers 1 for an accepted OK, 0 for Cancel or
// a dialog that does not load.
int NetworkLifecycle::confirmHeader(std::string_view title, std::string_view resultFolderShown) {
    kit::Kit& kit = svc_.kit;
    const SystemGlobals& sg = svc_.sg;
    std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kNetworkHeader);
    if (!d) return 0;
    d->setCaption(title);
    d->setText(dlg::network_header::kName, sg.SG_GetNetName().trimmed());
    d->setState(dlg::network_header::kName, kit::FieldState::ReadOnly);
    d->setText(dlg::network_header::kDataFolder, sg.SG_GetInDir().trimmed());
    d->setState(dlg::network_header::kDataFolder, kit::FieldState::ReadOnly);
    d->setText(dlg::network_header::kResultFolder, resultFolderShown);
    showYears(*d, true);
    d->show(kit::DialogMode::SemiModeless);
    while (true) {
        const kit::Event e = kit.waitEvent();
        if (!isButtonOf(e, dlg::kNetworkHeader)) continue;
        switch (e.value1) {
        case dlg::network_header::kResultBrowse:
            browseFolder(*d, dlg::network_header::kResultFolder, txt::kSelectOutput);
            break;
        case dlg::network_header::kOk:
            if (takeHeader(*d, false) == 1) return 1;
            break;
        case dlg::network_header::kCancel:
            return 0;
        default:
            // The data folder's "..." does nothing here: the folder was settled
            // before the dialog opened.
            break;
        }
    }
}

// ---------------------------------------------------------------- dialog 104

int NetworkLifecycle::SY_Import(int kind) {
    // The kind is checked before it is used as an index; the tables above have four entries, for
    // kinds 1 to 4.
    if (kind < 1 || kind > 4) return 0;
    ModuleFamilyOps* family = net_.families != nullptr ? net_.families->kind(kind) : nullptr;
    if (family == nullptr) return 0;
    const std::size_t k = static_cast<std::size_t>(kind - 1);
    const std::string_view code = codeText(kModuleKinds[k]);

    kit::Kit& kit = svc_.kit;
    // Holds the outcome of the latest import: 0 for none, 2 when SY_LoadModule answered 1,
    // otherwise 1. The dialog stays open after an import, so several files can be taken in one
    // call.
    int result = 0;
    if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kImport)) {
        d->setCaption(svc_.lg.text(kImportTitles[k]));
        d->show(kit::DialogMode::SemiModeless);
        bool open = true;
        while (open) {
            // Refreshed on each pass, so after an import the field offers the next number. Any
            // handled button press, Browse included, also replaces a number the user typed before
            // it.
            d->setInt(dlg::import_module::kNumber, family->NextNumber());
            kit::Event e;
            // Foreign events are passed over in an inner loop, so that they do not reach the line
            // above and overwrite the number field.
            do {
                e = kit.waitEvent();
            } while (!isButtonOf(e, dlg::kImport));

            switch (e.value1) {
            case dlg::import_module::kBrowse:
                browseImport(*d, k);
                break;
            case dlg::import_module::kOk:
                open = importChosen(*d, code, result);
                break;
            case dlg::import_module::kCancel:
                open = false;
                break;
            default:
                break;
            }
        }
    }
    // Any import attempt that reached SY_LoadModule counts, even one that did not answer 1. The
    // earlier checks and results no longer describe the network, so their flags are cleared.
    if (result >= 1) {
        net_.state.changed = 1;
        SystemGlobals::Flags& flags = svc_.sg.flags();
        flags.moduleCheck = 0;
        flags.connectivityCheck = 0;
        flags.results = 0;
    }
    svc_.es.ES_TakeKitError("Function SY_Import:");
    return result;
}

void NetworkLifecycle::browseImport(kit::Dialog& d, std::size_t k) {
    const std::string dataFolder = svc_.sg.SG_GetInDir().trimmed();
    // The data folder goes in as the starting point and the chosen file comes back in the same
    // variable. A name still equal to the folder therefore means no file was chosen, and the field
    // is emptied.
    std::string name = dataFolder;
    svc_.kit.selectOpenFile(svc_.lg.text(kImportFilters[k]), name, svc_.lg.text(kImportOpenTitles[k]));
    d.setText(dlg::import_module::kFile, name != dataFolder ? name : std::string());
}

// Handles OK and answers whether the dialog stays open. An empty file field closes it, which makes
// OK the normal way to finish after the last import; a missing file, an unsuitable name or a
// number out of range keeps it open.
bool NetworkLifecycle::importChosen(kit::Dialog& d, std::string_view code, int& result) {
    const std::string name = FixedText(256, d.getText(dlg::import_module::kFile)).trimmed();
    const std::string file = leftAdjusted(name);
    if (file.empty()) return false;
    if (svc_.files.EXISTS(file) == 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kImportTheFile)
            .value(file)
            .brk()
            .text(txt::kImportNotFound)
            .show(txt::kInputError)
            .clear();
        return true;
    }
    // Only a file named for the kind is imported; the code is looked for in
    // the file's own name, not in its folders.
    const std::string_view own = namePart(file);
    // The length test keeps a name shorter than the code away from WITHIN. A file whose name lacks
    // the code is passed over without a message, and its name stays in the field.
    if (own.size() >= code.size() && WITHIN(own, code) == 1) {
        const int number = d.getInt(dlg::import_module::kNumber);
        // A number outside 1..9999 names no module.
        if (number < 1 || number > 9999) return true;
        result = SY_LoadModule(code, number, file) == 1 ? 2 : 1;
        // Emptied after each attempt, so a second OK closes the dialog instead of loading the same
        // file twice.
        d.setText(dlg::import_module::kFile, "");
    }
    return true;
}

}  // namespace qavo
