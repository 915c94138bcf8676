// Reading and writing module files: the helpers every family's reader and
// writer use.
//
// ModuleFileReader makes the list-directed reads of a module file and counts
// them: "the last line read" of the read-error message is the number of
// reads completed (and accepted).
//
// ModuleFileWriter assembles the lines of a module file with Fortran edit
// descriptors and watches that nothing is written that the family's own
// reader would refuse: a number too wide for its field (asterisks), a value
// that is not a number, or a value the family names (refuse()). Texts are
// written between apostrophes with an apostrophe inside them doubled, as
// list-directed output writes them, so that a name never breaks its file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/fortran_read.h"

namespace qavo {

class UnitFile;

class ModuleFileReader {
public:
    explicit ModuleFileReader(UnitFile& file) : in_(file) {}
    // For tests and internal files.
    explicit ModuleFileReader(std::string text) : in_(std::move(text)) {}

    // One READ into the items; false when it or an earlier one failed (the
    // read is then not counted).
    template <class... T>
    bool read(T&&... items) {
        if (failed_) return false;
        fortran::ReadStatus st = in_.read(std::forward<T>(items)...);
        if (!st) {
            failed_ = true;
            error_ = st.error();
            return false;
        }
        ++lines_;
        return true;
    }
    // One READ that the read-error message does not count (a count that
    // only says how many values follow, a record that belongs to the one
    // before it); false when it or an earlier one failed.
    template <class... T>
    bool readUncounted(T&&... items) {
        if (!read(std::forward<T>(items)...)) return false;
        --lines_;
        return true;
    }
    // One READ whose failure is not an error (an optional last record):
    // false when it failed or an earlier one did; a failure here is neither
    // counted nor reported.
    template <class... T>
    bool tryRead(T&&... items) {
        if (failed_) return false;
        if (!in_.read(std::forward<T>(items)...)) return false;
        ++lines_;
        return true;
    }
    // The values of the last read are refused: reading stops with the read
    // error, which counts the reads before it.
    void refuse() {
        if (!failed_ && lines_ > 0) --lines_;
        failed_ = true;
    }

    bool failed() const { return failed_; }
    // The reads completed.
    int lines() const { return lines_; }
    // The failure of the read that failed (empty after refuse()).
    const fortran::ReadError& error() const { return error_; }

private:
    fortran::ListReader in_;
    int lines_ = 0;
    bool failed_ = false;
    fortran::ReadError error_;
};

class ModuleFileWriter {
public:
    // Text as it stands.
    ModuleFileWriter& put(std::string_view text);
    ModuleFileWriter& blanks(int n);
    // The text without its trailing blanks (or as it stands, with
    // `dropTrailing` false), between apostrophes, an apostrophe inside it
    // doubled.
    ModuleFileWriter& quoted(std::string_view text, bool dropTrailing = true);
    // Iw; `field` names the value in the refusal message.
    ModuleFileWriter& I(long long value, int width, std::string_view field);
    // The digits of a whole number (I0).
    ModuleFileWriter& digits(long long value);
    // The digits of a whole number left-aligned in `width` columns (all of
    // them when they need more).
    ModuleFileWriter& left(long long value, int width);
    // The value cut to a whole number towards zero, in Iw.
    ModuleFileWriter& trunc(float value, int width, std::string_view field);
    // Fw.d.
    ModuleFileWriter& F(float value, int width, int decimals, std::string_view field);
    // Fw.d with its leading blanks dropped.
    ModuleFileWriter& Fleft(float value, int width, int decimals, std::string_view field);

    // Ends the line; with `dropTrailing` its trailing blanks are dropped.
    void endLine(bool dropTrailing = false);

    // A value the family's reader would refuse: the first one is kept.
    void refuse(std::string_view field, std::string_view reason);

    // The value cut towards zero, as trunc() writes it (0 for a value that
    // cannot be cut: trunc() refuses those).
    static long long cut(float value);

    bool refused() const { return !refusedField_.empty(); }
    const std::string& refusedField() const { return refusedField_; }
    const std::string& refusedReason() const { return refusedReason_; }

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines, each ended by a LF.
    std::string content() const;

    // The reasons of the refusals made by the writer itself.
    static constexpr std::string_view kTooWide = "does not fit its field in the module file.";
    static constexpr std::string_view kNotANumber = "is not a number.";

private:
    void field(const std::string& formatted, std::string_view name);

    std::vector<std::string> lines_;
    std::string line_;
    std::string refusedField_;
    std::string refusedReason_;
};

}  // namespace qavo
