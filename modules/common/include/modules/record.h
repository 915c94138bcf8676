// The fields that every module record carries, whatever its family. Each
// family's record derives from it and adds its own fields after these. The
// number is a RecordNumber: the family's record store hears of every change
// of it, however it is made.
#pragma once

#include "services/fixed_text.h"
#include "services/record_memory.h"
#include "services/record_store.h"

namespace qavo {

struct ModuleRecord : MadeSideBySide {
    ModuleRecord() = default;
    ModuleRecord(const ModuleRecord&) = default;
    ModuleRecord& operator=(const ModuleRecord&) = default;
    virtual ~ModuleRecord() = default;

    RecordNumber number{-1};  // 1..9999; -1 marks a spare record
    FixedText fileName{100};  // the module file (with folder) read from and saved to
    int changed = 0;          // 1 = differs from its module file, must be saved
    int valid = 0;            // 1 = read without errors and passed the check
    FixedText name{20};       // the module's name
};

}  // namespace qavo
