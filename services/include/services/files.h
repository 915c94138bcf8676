// Checked file opening and file names: CHECKI opens an input file that must
// exist and lets the user retype or browse for a missing one (dialog 105);
// CHECKO opens an output file and asks before an existing one is replaced
// (dialog 135), unless the Overwrite All option is on. Both refuse a unit or
// a file that is already open. MakeMFN builds the standard name of a module
// or route file, MakePath puts a folder in front of a name.
//
// Status of CHECKI and CHECKO: 0 opened, 1 not opened. Result of DFileFix:
// 0 accepted, 1 cancelled.
//
// CHECKO opens the file it settles on directly, or, for a save, as a
// replacing file (OutputFile, services/output_file.h): nothing on the disk
// changes before the unit is closed after a whole, sound write.
#pragma once

#include <string>
#include <string_view>

#include "kit/kit.h"
#include "services/fixed_text.h"
#include "services/messages.h"
#include "services/module_code.h"
#include "services/units.h"

namespace qavo {

// Kinds of a missing input file (DFileFix, DFileMissing).
namespace filekind {
constexpr int kNetwork = 1;
constexpr int kRunoff = 2;
constexpr int kChannel = 3;
constexpr int kIrrigation = 4;
constexpr int kReservoir = 5;
constexpr int kRainfall = 6;
constexpr int kFlows = 7;
}  // namespace filekind

// A name counts as absolute when it starts with '/' (a '\' taken as '/').
inline bool absoluteName(std::string_view name) { return !name.empty() && (name[0] == '/' || name[0] == '\\'); }

// How CHECKO opens the file it settled on.
enum class OutputOpen {
    Direct,     // the file itself: created, or emptied and written
    Replacing,  // a replacing file (Units::openReplacing) that takes its place when closed
    // A replacing file of results that a run writes again (see OutputFile):
    // its close does not wait for the disk.
    Regenerable,
};

class Files {
public:
    Files(kit::Kit& kit, Messages& messages, Units& units);

    // 1 when a file of that name exists (the case rule applies), else 0.
    int EXISTS(std::string_view name) const;

    // Opens an existing file for reading on the unit. The name is changed
    // when the user chooses another file.
    void CHECKI(int unit, std::string& name, int& status);
    // Opens a file for writing on the unit. `option` is the Overwrite All
    // word (nullptr when omitted); a blank label stands for none. A
    // replacing file that cannot be made in its folder (no permission, a
    // full or read-only disk) is reported with the reason in an "Output File
    // Error" box before the choices of dialog 135 are offered again.
    void CHECKO(int unit, std::string& name, int& status, int* option = nullptr, std::string_view label = {},
                OutputOpen how = OutputOpen::Direct);

    // The Module File Name of network, type code, number and suffix.
    void MakeMFN(FixedText& name, std::string_view network, std::string_view code, int number,
                 std::string_view suffix);
    void MakeMFN(FixedText& name, std::string_view network, ModuleCode code, int number, std::string_view suffix);
    // Puts the folder in front of a relative name.
    void MakePath(FixedText& name, std::string_view folder);

    // A name that does not fit its field of `width` characters is refused,
    // never cut (a cut name names another file): false after telling so in
    // an "Input Error" box that names the limit. Trailing blanks do not count.
    bool nameFits(std::string_view name, std::size_t width);

    // Dialog 105: retype or browse for a missing input file of a kind 1 to 7.
    void DFileFix(std::string& name, int kind, int& result);
    // Reports a missing input file of a kind 1 to 7 in a message box.
    void DFileMissing(std::string_view name, int kind);

    // Tells in an "Output File Error" box that a file could not be written:
    // the label (or "The file") and the name, the reason, and what became of
    // the file on the disk. With `afterHeading` the message continues the
    // ErrorString (a heading written before it) instead of starting anew.
    void tellNotWritten(std::string_view label, std::string_view name, std::string_view why, bool oldFileKept,
                        bool afterHeading = false);

private:
    bool refused(int unit, const std::string& name, std::string_view title);
    // `found`: what the system tells of the existing file, when known.
    bool refused(int unit, const std::string& name, std::string_view title,
                 const std::optional<std::filesystem::path>& existing, const struct stat* found = nullptr);
    // The opens of CHECKO: a new file, an existing one replaced, deleted
    // and made anew.
    enum class Open { Create, Replace, Recreate };
    bool open(int unit, const std::string& name, Open what, OutputOpen how, std::string_view label);
    // The same with the file the name stands for looked up already.
    bool open(int unit, const std::string& name, Open what, OutputOpen how, std::string_view label,
              const std::optional<std::filesystem::path>& existing);

    kit::Kit& kit_;
    Messages& messages_;
    Units& units_;
};

}  // namespace qavo
