// Reading the program's text files: list-directed (free-format) reads over a
// text stream, whole-line reads, and fixed-column fields of a line.
//
// Lines end with LF; a CR before the LF is dropped. Every failure is a
// ReadError that tells the line of the file, the value within the read, what
// was expected and what was found; nothing is guessed.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "services/fixed_text.h"

namespace qavo {
class UnitFile;
}

namespace qavo::fortran {

enum class ReadFailure {
    EndOfFile,   // the file ended while values were still wanted
    BadInteger,  // not an integer ("12.5", "12abc", "'5'")
    BadReal,     // not a real number ("1.5abc", "1E", "-", "inf")
    BadText,     // a text between apostrophes not followed by a separator ('abc'def)
    OutOfRange,  // a number too large for the value it is read into
    ZeroRepeat,  // a repeat count of 0 ("0*5")
};

struct ReadError {
    ReadFailure failure = ReadFailure::EndOfFile;
    // Line of the file (1 = first) on which the failing value stands; at end
    // of file the number of lines the file has.
    int line = 0;
    // Position of the value within the read (1 = first) or of the field
    // within the line.
    int item = 0;
    // First column of a fixed-column field; 0 in list-directed reads.
    int column = 0;
    // What the read wanted: "an integer", "a real number" or "a text".
    std::string expected;
    // The value as it stands in the file; empty at end of file.
    std::string found;

    // For logs and programming-error reports, e.g.
    // line 4, value 2: an integer was expected, found "12.5"
    std::string message() const;
};

// The outcome of one read: success, or the first failure.
class ReadStatus {
public:
    ReadStatus() = default;
    explicit ReadStatus(ReadError error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const ReadError& error() const { return *error_; }

private:
    std::optional<ReadError> error_;
};

// A text file read as a Fortran program reads it: list-directed READs
// (read(), record()) and formatted reads of whole lines (readLine()), on one
// position in the file.
//
// A list-directed READ starts on the next line and takes its values in
// order: values are separated by blanks, by a comma (with blanks around it or
// not) or by the end of a line; a READ that wants more values than the line
// holds goes on to the next lines, empty lines included; what remains of the
// last line after the last value wanted is passed over. Further:
//  - integers: an optional sign and digits; "12.5" or "1E3" are not integers;
//  - reals: 1, 1., .5, -0, 1E3, 1.5D0, 1.5E-2, 1.5-2 (exponent letter E, D
//    or Q, or a signed exponent without it); Infinity, NaN and values beyond
//    the range of the variable fail; values below its smallest magnitude
//    read as 0;
//  - texts: between apostrophes or quotation marks, a doubled delimiter
//    standing for one; such a text may go on over the end of a line (the
//    line end adds nothing to it); a text without delimiters ends at a blank,
//    comma or slash;
//  - r*v stands for r times the value v, r* for r null values;
//  - a null value (nothing between two commas, a comma first on the read, or
//    r*) leaves its variable unchanged;
//  - a slash ends the READ: the variables not yet read keep their values.
// After a failure the READ stops; the next READ starts on the line after the
// failing one.
//
// Between two reads the reader keeps nothing of the file but its line count,
// so the file stands just after the last line a read took.
class ListReader {
public:
    // Gives the next line without its line end; false at the end of the file.
    using LineSource = std::function<bool(std::string& line)>;

    // Reads the file open on a unit from where it stands; the file must
    // outlive the reader.
    explicit ListReader(UnitFile& file);
    // Reads the stream from its current position; the stream must outlive the reader.
    explicit ListReader(std::istream& in);
    // Reads the given text (as an internal file).
    explicit ListReader(std::string text);
    explicit ListReader(LineSource source);
    ~ListReader();
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    class Record;

    // One list-directed READ into the given variables: int, long long,
    // float, double, std::string, FixedText (the text cut or padded to its
    // width), or a range of those (std::array, std::vector, std::span: each
    // element in turn).
    template <class... T>
    ReadStatus read(T&&... items);

    // The same READ with the values taken one by one, for reads whose length
    // depends on a value already taken:
    //   auto r = in.record(); r.get(n); for (...) r.get(x[i]); status = r.end();
    Record record();

    // A formatted read of one whole line, as it stands (CR before LF dropped).
    // False at end of file.
    bool readLine(std::string& line);

    // Number of lines taken from the file so far (the line last read).
    int line() const { return lineNumber_; }

private:
    bool nextLine();

    std::unique_ptr<std::istream> owned_;
    LineSource source_;
    std::string current_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

class ListReader::Record {
public:
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    // Ends the READ when end() was not called.
    ~Record();

    Record& get(int& value);
    Record& get(long long& value);
    Record& get(float& value);
    Record& get(double& value);
    Record& get(std::string& text);
    Record& get(FixedText& text);
    template <class R>
        requires(std::ranges::forward_range<R> && !std::is_convertible_v<R &&, std::string_view>)
    Record& get(R&& range) {
        for (auto& element : range) get(element);
        return *this;
    }

    // Ends the READ (the rest of the line is passed over) and tells how it went.
    ReadStatus end();
    bool ok() const { return !error_; }

private:
    friend class ListReader;
    explicit Record(ListReader& reader) : reader_(reader) {}

    enum class Want { Integer, Real, Text };
    struct Token;
    // The next value for the item; false when the item stays unchanged (null
    // value, slash, earlier failure).
    bool next(Want want, Token& token);
    bool scan(Want want, Token& token);
    bool needLine(Want want);
    void fail(ReadFailure failure, Want want, std::string found, int line);
    // The next item as a whole number (integral T) or a real.
    template <class T>
    Record& getNumber(T& value);

    ListReader& reader_;
    std::optional<ReadError> error_;
    int item_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool slash_ = false;
    bool afterValue_ = false;
    // A pending r*v: copies left of the value (or of a null value).
    int repeatLeft_ = 0;
    bool repeatNull_ = false;
    std::string repeatText_;
    bool repeatQuoted_ = false;
    int repeatLine_ = 0;
};

template <class... T>
ReadStatus ListReader::read(T&&... items) {
    Record r(*this);
    (r.get(std::forward<T>(items)), ...);
    return r.end();
}

// Fixed-column fields of one line, as a formatted READ with Iw, Fw.0 and Aw
// takes them: columns count from 1; a field beyond the end of the line is
// blank; blanks inside a number are not significant; a blank field reads 0;
// a real without a decimal point is a whole number (no implied decimals);
// an exponent (1.5E2, 1.5D2, 1.5+2) is allowed in a real. A field that is
// not a number of the kind wanted fails; the first failure is kept and the
// later fields of the record are not read.
//   FixedRecord r(line, lineNumber);
//   r.I(year, 8, 4);
//   for (int k = 0; k < 12; ++k) r.F(rain[k], 12 + 7 * k, 7);
//   if (!r.ok()) ... r.status().error() ...
// The record keeps a view of the line: the line must outlive it.
class FixedRecord {
public:
    explicit FixedRecord(std::string_view line, int lineNumber = 0) : line_(line), lineNumber_(lineNumber) {}

    FixedRecord& I(int& value, int column, int width);
    FixedRecord& F(float& value, int column, int width);
    FixedRecord& F(double& value, int column, int width);
    // The field as it stands, padded with blanks to its width.
    FixedRecord& A(std::string& text, int column, int width);

    bool ok() const { return status_.ok(); }
    const ReadStatus& status() const { return status_; }

private:
    std::string field(int column, int width) const;
    bool begin(int column, int width);
    void fail(ReadFailure failure, const char* expected, int column, std::string found);
    // A whole number (integral T) or a real from the field.
    template <class T>
    FixedRecord& number(T& value, int column, int width);

    std::string_view line_;
    int lineNumber_;
    int item_ = 0;
    ReadStatus status_;
};

}  // namespace qavo::fortran
