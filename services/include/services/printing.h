// Viewing and printing text files: the report and Summary File of the last
// run and any file the user picks, shown in the kit's text viewer or printed
// through the kit's text printing. MN_PrintTextFile is the routine every
// print-out of the program ends in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "services/catalogue.h"
#include "services/files.h"
#include "services/globals.h"
#include "services/messages.h"

namespace qavo {

// Kinds of SG_ShowFile and SG_PrintFile.
namespace textfile {
constexpr int kErrorReport = 1;
constexpr int kSummaryFile = 2;
constexpr int kChosenFile = 3;
constexpr int kChosenForEditing = 4;  // SG_ShowFile only
}  // namespace textfile

class Printing {
public:
    Printing(kit::Kit& kit, Messages& messages, Catalogue& catalogue, SystemGlobals& globals, Files& files);

    // Shows a file in the text viewer; kinds other than 1 to 4 do nothing.
    void SG_ShowFile(int kind);
    // Prints a file, showing the printer dialog first; result 1.
    int SG_PrintFile(int kind);
    // Prints a text file at the given line width, or at the width its suffix
    // calls for; result 1 printed, 0 not.
    int MN_PrintTextFile(std::string_view file, std::optional<int> width = std::nullopt);

    // The line width of a file printed without a width: 124 or 80 columns.
    static int lineWidthFor(std::string_view file);
    // The filter list of the file selection.
    std::string fileFilter();

private:
    // The file selection of kinds 3 and 4: the name chosen, or nothing when
    // none was chosen or it names no existing file.
    std::optional<std::string> chooseFile();
    void show(std::string_view file, const kit::ViewerOptions& options);
    // The "run the simulation first" message.
    void notYet(int secondLineId, int titleId);

    kit::Kit& kit_;
    Messages& messages_;
    Catalogue& catalogue_;
    SystemGlobals& globals_;
    Files& files_;
};

}  // namespace qavo
