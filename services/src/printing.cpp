// Viewing and printing text files.

#include "services/printing.h"

#include <algorithm>
#include <array>
#include <utility>

#include "catalogue/ids.h"
#include "services/message.h"
#include "services/text.h"
#include "services/units.h"

namespace qavo {

namespace {

// The filter list of the file selection, in its order.
constexpr std::array<int, 10> kFilterTexts{txt::kFilterDefinedFlows, txt::kFilterDemand,   txt::kFilterStations,
                                           txt::kFilterRainfile,     txt::kFilterShortage, txt::kFilterSimulatedFlows,
                                           txt::kFilterStatistics,   txt::kFilterSupply,   txt::kFilterSystem,
                                           txt::kFilterAll};

// Print line widths by suffix; the last match wins.
constexpr std::array<std::pair<const char*, int>, 11> kWidths{{
    {".ANS", 124}, {".OBS", 124}, {".SHO", 124}, {".STO", 124}, {".SUM", 124}, {".OUT", 124},
    {".FLO", 124}, {".RAN", 124}, {".SUP", 124}, {".INP", 124}, {".ERR", 80},
}};
constexpr int kDefaultWidth = 80;
constexpr std::size_t kNameField = 100;

kit::ViewerOptions reportViewer() { return kit::ViewerOptions{1, 294, 3, 10, false, {}}; }
kit::ViewerOptions fileViewer() { return kit::ViewerOptions{1, 262, 4, 8, false, {}}; }

// The host name of a file to be shown or printed.
std::string hostName(std::string_view file) {
    // A file that is found gives its real name. Otherwise the name is merely converted, so the kit
    // still receives one for a missing file.
    if (const auto existing = findExistingFile(file)) return existing->string();
    return hostPath(file).string();
}

}  // namespace

Printing::Printing(kit::Kit& kit, Messages& messages, Catalogue& catalogue, SystemGlobals& globals, Files& files)
    : kit_(kit), messages_(messages), catalogue_(catalogue), globals_(globals), files_(files) {}

std::string Printing::fileFilter() {
    std::string filter;
    // The texts are joined with nothing in between, so any separators have to be part of the texts
    // themselves.
    for (const int id : kFilterTexts) filter += catalogue_.text(id);
    return filter;
}

int Printing::lineWidthFor(std::string_view file) {
    // The name is searched in a file-name field, never shorter than a suffix.
    const FixedText name(std::max<std::size_t>(kNameField, file.size()), file);
    int width = kDefaultWidth;
    for (const auto& [suffix, w] : kWidths) {
        // The loop runs on after a match: a name with both ".OUT" and ".ERR" in it gets 124 first
        // and 80 in the end, because ".ERR" stands last. Reordering the table would change such
        // widths.
        if (WITHIN(name, suffix) == 1) width = w;
    }
    return width;
}

void Printing::notYet(int secondLineId, int titleId) {
    // The ErrorString is shared with other messages, so it is cleared before the hint is built and
    // again once it has been shown.
    Message(messages_).clear().text(txt::kRunFirst).brk().text(secondLineId).show(titleId).clear();
}

std::optional<std::string> Printing::chooseFile() {
    const std::string folder = globals_.SG_GetOutDir().trimmed();
    std::string name = folder;
    kit_.selectOpenFile(fileFilter(), name, catalogue_.text(txt::kSelectTheFile));
    // The selection starts with the output folder as the name. If the name still equals the folder
    // afterwards, no file was chosen.
    if (COMPARE(name, folder, 0) == 1) return std::nullopt;
    // A missing file gives the same empty answer as no choice, and without a message, so callers
    // simply do nothing.
    if (files_.EXISTS(name) == 0) return std::nullopt;
    return name;
}

void Printing::show(std::string_view file, const kit::ViewerOptions& options) {
    // Names from the globals come out of fixed-length fields; the padding is cut off before the
    // name is used for the window and the file search.
    const std::string name(file.substr(0, static_cast<std::size_t>(TRIMLEN(file))));
    const int window = kit_.openChildWindow(name);
    kit_.viewTextFile(window, hostName(name), options);
    // With 0 there is no window to close, though the file has been passed to the viewer all the
    // same.
    if (window != 0) kit_.closeChildWindow(window);
}

// A blank report or summary name means there is no file to show yet, and the user is told to run
// first. An unknown kind does nothing.
void Printing::SG_ShowFile(int kind) {
    switch (kind) {
        case textfile::kErrorReport: {
            const FixedText& name = globals_.SG_GetErrorFile();
            if (name.blank()) {
                notYet(txt::kCanViewReport, txt::kReportTitle);
            } else {
                show(name.view(), reportViewer());
            }
            break;
        }
        case textfile::kSummaryFile: {
            const FixedText& name = globals_.SG_GetSummaryFile();
            if (name.blank()) {
                notYet(txt::kCanViewReport, txt::kReportTitle);
            } else {
                show(name.view(), fileViewer());
            }
            break;
        }
        case textfile::kChosenFile:
        case textfile::kChosenForEditing: {
            const std::optional<std::string> name = chooseFile();
            if (!name) break;
            kit::ViewerOptions options = fileViewer();
            if (kind == textfile::kChosenForEditing) {
                // Editing replaces the whole set of viewer options and also hands over the filter
                // list, which plain viewing leaves empty.
                options = kit::ViewerOptions{1, 66, 4, 8, true, fileFilter()};
            }
            show(*name, options);
            break;
        }
        default:
            break;
    }
}

// Answers 1 in every case, also when nothing was printed or the print dialog was cancelled; the
// result of MN_PrintTextFile() is not passed on.
int Printing::SG_PrintFile(int kind) {
    // This has to be a reference: MN_PrintTextFile() reads and sets the same flag through
    // globals_.
    SystemGlobals::Flags& flags = globals_.flags();
    // Makes the print below ask for a printer, whatever an earlier print left in the flag.
    flags.printerChosen = 0;
    switch (kind) {
        case textfile::kErrorReport: {
            const FixedText& name = globals_.SG_GetErrorFile();
            if (name.blank()) {
                notYet(txt::kCanPrintReport, txt::kReportTitle);
            } else {
                MN_PrintTextFile(name.view());
            }
            break;
        }
        case textfile::kSummaryFile: {
            const FixedText& name = globals_.SG_GetSummaryFile();
            if (name.blank()) {
                notYet(txt::kCanPrintSummary, txt::kSummaryTitle);
            } else {
                MN_PrintTextFile(name.view());
            }
            break;
        }
        case textfile::kChosenFile: {
            if (const std::optional<std::string> name = chooseFile()) MN_PrintTextFile(*name);
            break;
        }
        default:
            break;
    }
    // Cleared again, so that the printer chosen here does not carry over to a later direct call of
    // MN_PrintTextFile().
    flags.printerChosen = 0;
    return 1;
}

// A width given by the caller wins over the one found by suffix. The dialog appears only while
// printerChosen is 0, so several direct calls in a row ask once, until the flag is cleared. The
// answer is 0 when the dialog is cancelled or the kit fails to print.
int Printing::MN_PrintTextFile(std::string_view file, std::optional<int> width) {
    const int lineWidth = width ? *width : lineWidthFor(file);
    SystemGlobals::Flags& flags = globals_.flags();
    if (flags.printerChosen == 0) {
        if (!kit_.textPrintDialog()) return 0;
        // Set only once the dialog was accepted; after a cancel the next file asks again.
        flags.printerChosen = 1;
    }
    return kit_.printTextFile(hostName(file), lineWidth) ? 1 : 0;
}

}  // namespace qavo
