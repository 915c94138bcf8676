// A safe output file.

#include "services/output_file.h"

#include "services/services.h"
#include "services/text.h"

namespace qavo {

// Only Regenerable is kept as given; any other choice becomes Replacing, since open() accepts
// nothing but a replacing file.
OutputFile::OutputFile(Services& svc, int unit, OutputOpen how)
    : svc_(svc), unit_(unit), how_(how == OutputOpen::Regenerable ? how : OutputOpen::Replacing) {}

// What was written is kept only through close(); a writer that returns early or throws has its
// file discarded here.
OutputFile::~OutputFile() {
    if (open_) discard();
}

bool OutputFile::open(std::string& name, int* option, std::string_view label) {
    if (open_) discard();
    why_.clear();
    label_ = trimmedText(label);
    int status = 1;
    svc_.files.CHECKO(unit_, name, status, option, label, how_);
    // Taken after CHECKO, so that tellFailure() reports the name as that call left it.
    name_ = trimmedText(name);
    if (status != 0) return false;
    UnitFile* f = svc_.units.file(unit_);
    open_ = f != nullptr && f->replacing();
    if (!open_) {
        // Only a replacing file is safe to write; anything else is dropped.
        svc_.units.discard(unit_);
        return false;
    }
    existed_ = f->replacesExisting();
    return true;
}

UnitFile* OutputFile::file() { return open_ ? svc_.units.file(unit_) : nullptr; }

bool OutputFile::writeLine(std::string_view text) {
    UnitFile* f = file();
    return f != nullptr && f->writeLine(text);
}

bool OutputFile::write(std::string_view text) {
    UnitFile* f = file();
    return f != nullptr && f->write(text);
}

bool OutputFile::close() {
    if (!open_) {
        // A repeated close() keeps the reason of the first failure.
        if (why_.empty()) why_ = "Bad file descriptor";
        return false;
    }
    // Cleared before the outcome is known: after a failed close() the destructor must not discard
    // the unit as well.
    open_ = false;
    // A writer that closed the unit itself has closed the file already.
    UnitFile* f = svc_.units.file(unit_);
    if (f == nullptr || !f->replacing()) {
        why_ = "Bad file descriptor";
        return false;
    }
    if (svc_.units.close(unit_)) return true;
    why_ = svc_.units.lastFailure().why;
    return false;
}

void OutputFile::discard() {
    if (!open_) return;
    open_ = false;
    UnitFile* f = svc_.units.file(unit_);
    // The unit may have been closed or opened anew in the meantime; only a replacing file is
    // dropped.
    if (f != nullptr && f->replacing()) svc_.units.discard(unit_);
}

void OutputFile::tellFailure(bool afterHeading) {
    svc_.files.tellNotWritten(label_, name_, why_, existed_, afterHeading);
}

}  // namespace qavo
