// The fields that every module record carries, whatever its family. Each
// family's record derives from it and adds its own fields after these.
#pragma once

#include "services/fixed_text.h"

namespace qavo {

class ModuleFamily;

// The module number of a record. It reads and assigns as an int; a record
// held by a family tells the family of every change of its number, however
// it is made (an assignment of the number, of the whole record, INIT), so
// that the family's finder is always in step. A copy of a record is held by
// no family: its number is a plain value.
class ModuleNumber {
public:
    constexpr ModuleNumber(int value = -1) : value_(value) {}  // NOLINT: a number reads as an int
    ModuleNumber(const ModuleNumber& other) : value_(other.value_) {}
    ModuleNumber& operator=(const ModuleNumber& other) { return *this = other.value_; }
    ModuleNumber& operator=(int value);
    constexpr operator int() const { return value_; }  // NOLINT: so does it read

private:
    friend class ModuleFamily;
    int value_;
    ModuleFamily* family_ = nullptr;  // the family holding the record
    int position_ = 0;                // the record's position in it (1..m)
};

struct ModuleRecord {
    ModuleRecord() = default;
    ModuleRecord(const ModuleRecord&) = default;
    ModuleRecord& operator=(const ModuleRecord&) = default;
    virtual ~ModuleRecord() = default;

    ModuleNumber number{-1};  // 1..9999; -1 marks a spare record
    FixedText fileName{100};  // the module file (with folder) read from and saved to
    int changed = 0;          // 1 = differs from its module file, must be saved
    int valid = 0;            // 1 = read without errors and passed the check
    FixedText name{20};       // the module's name
};

}  // namespace qavo
