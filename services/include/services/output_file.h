// A safe output file: the way every save of the program writes its file.
//
// The name is settled through CHECKO's questions (dialog 135: Overwrite,
// Overwrite All, Change, Quit), then the unit writes into a temporary file
// beside the target. Only a close after every write succeeded puts the new
// file in place of the old one, in one step, with the old file's
// permission bits; a write, close or rename that fails (a full disk, a
// file-size limit, a folder without write permission) leaves the old file
// exactly as it was and is told in an "Output File Error" box with the file
// name and the reason. The target is never opened for writing, so nothing
// is ever written in place, and a crash part way loses nothing.
//
//   OutputFile out(svc, unit::kRouteFlows);
//   if (!out.open(name, &svc.sg.flags().overwriteAll, "The Flows File:")) return;
//   out.file()->writeLine(...);             // or ES_WRITE on the unit
//   if (!out.close()) out.tellFailure();    // the old file was kept
//
// An OutputFile dropped without a close drops what was written.
//
// How long a save waits for the disk: the network file and the module files
// hold what the user typed and cannot be made again, so their close waits
// until the content is on the disk before the rename, and a crash or a power
// cut leaves either the old or the new file whole. The results of a run (the
// flows file of a route, the storages file of a reservoir) are made again by
// running the network once more; they are opened Regenerable and their close
// does not wait: a run of 10,000 modules saves some 11,000 of them, and a
// wait of about half a millisecond for each would be most of the save. A
// crash just after such a save may leave a result file short or empty (and
// the old one under a hidden temporary name beside it), never a module or
// network file. Every other guarantee (the old file kept on a failed write,
// the replacing in one step) holds for both.
#pragma once

#include <string>
#include <string_view>

#include "services/files.h"

namespace qavo {

struct Services;
class UnitFile;

class OutputFile {
public:
    // `how` is OutputOpen::Replacing (kept on the disk) or
    // OutputOpen::Regenerable (results of a run; see above).
    OutputFile(Services& svc, int unit, OutputOpen how = OutputOpen::Replacing);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Settles the name as CHECKO does, with the Overwrite All word (nullptr
    // when there is none) and the label of dialog 135, and opens the file on
    // the unit; the name is changed when the user chose another. False when
    // it was not opened (the user quit, or was told why).
    bool open(std::string& name, int* option = nullptr, std::string_view label = {});
    bool isOpen() const { return open_; }
    // The file open on the unit; nullptr when none is.
    UnitFile* file();
    // Writes a line; false when the write failed (the close then fails too).
    bool writeLine(std::string_view text);
    // Writes the text as it is.
    bool write(std::string_view text);

    // Puts the file in place of the target. False when a write, the close or
    // the replacing failed: the target is then as it was, and why() tells
    // the reason.
    bool close();
    // Drops what was written; the target stays as it was.
    void discard();

    const std::string& name() const { return name_; }
    const std::string& why() const { return why_; }
    // Whether the close left an older file in place (else none was made).
    bool oldFileKept() const { return existed_; }

    // Tells the failed close in an "Output File Error" box: the label and
    // the name, the reason and what became of the file. With `afterHeading`
    // the message continues what the ErrorString holds (a module's heading).
    void tellFailure(bool afterHeading = false);

private:
    Services& svc_;
    int unit_;
    OutputOpen how_;
    bool open_ = false;
    bool existed_ = false;
    std::string name_;
    std::string label_;
    std::string why_;
};

}  // namespace qavo
