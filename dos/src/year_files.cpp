// Yearly files and tables of QAVO90.

#include "dos/year_files.h"

#include <cmath>
#include <string>

#include "dos/strings.h"
#include "services/fortran.h"
#include "services/fortran_read.h"

namespace qavo::dos {

using fortran::F;
using fortran::I;

namespace {

// Folds only a to z, whatever the locale. The lengths must agree first, so a trailing blank makes
// two names different.
bool sameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// One year line of a file: the year and its 12 values with their flags.
struct YearLine {
    int year = 0;
    Monthly values{};
    std::array<char, 12> flags{};
};

// Reads one record by fixed columns, chosen by the layout. The result is asked of the record once,
// after all fields, so on false out may be partly filled and must not be used.
bool parseLine(const std::string& line, int fileLayout, YearLine& out) {
    fortran::FixedRecord r(line);
    // Only the flows layout carries flags; the other two leave these blanks standing.
    out.flags.fill(' ');
    if (fileLayout == layout::kFlows) {
        r.I(out.year, 5, 4);
        for (int k = 0; k < 12; ++k) {
            // Each month takes 8 columns in this layout: 7 for the value and 1 for its flag. Month
            // 1 has its value at column 10 and its flag at 17, month 2 at 18 and 25.
            r.F(out.values[static_cast<std::size_t>(k)], 10 + 8 * k, 7);
            std::string flag;
            r.A(flag, 17 + 8 * k, 1);
            out.flags[static_cast<std::size_t>(k)] = flag.empty() ? ' ' : flag[0];
        }
    } else if (fileLayout == layout::kPlain) {
        r.I(out.year, 5, 4);
        for (int k = 0; k < 12; ++k) r.F(out.values[static_cast<std::size_t>(k)], 9 + 6 * k, 6);
    } else {
        r.I(out.year, 6, 3);
        for (int k = 0; k < 12; ++k) r.F(out.values[static_cast<std::size_t>(k)], 9 + 6 * k, 6);
        // The year field here is three columns wide and counts from 1900: 72 gives 1972 and 100
        // gives 2000.
        out.year += 1900;
    }
    return r.ok();
}

// Where STAFIN puts the values of a month of the run.
class Target {
public:
    Target(Session& s, int kind, int index) : s_(s), kind_(kind), index_(index) {}

    // The month counts from 1 at the first year of the run. The flag is kept for observed flows
    // only, and index_ has no part in that case.
    void store(int month, float value, char flag) {
        const auto m = static_cast<std::size_t>(month - 1);
        Store& st = s_.store();
        switch (kind_) {
            case storage::kObserved:
                st.observed.values[m] = value;
                st.observed.flags[m] = flag;
                break;
            case storage::kRoute:
                st.route(index_).flows[m] = value;
                break;
            case storage::kReservoir:
                st.reservoirs.at(static_cast<std::size_t>(index_ - 1)).spill[m] = value;
                break;
            default:
                // FSTOR checks the file number against inputFileCount again, so a rainfall file
                // must be counted before its values are stored.
                FSTOR(s_, index_, month, value);
                break;
        }
    }

private:
    Session& s_;
    int kind_;
    int index_;
};

// The interpolated value between two table points, by the mode.
float between(float y0, float v0, float y1, float v1, float year, int mode) {
    const float span = y1 - y0;
    // Two equal years would divide by zero below. YRINTP only warns about them and goes on, so
    // they can get here.
    if (span == 0.0f) return v1;
    // The fraction is 0 at the first point and 1 at the second. It turns negative for a year
    // before the first point, which extends the line backwards.
    const float f = (year - y0) / span;
    const float linear = v0 + (v1 - v0) * f;
    if (mode == 0) return linear;
    if (mode == 1) {
        // The logarithms need positive values; a zero or negative point takes
        // the linear value.
        if (v0 <= 0.0f || v1 <= 0.0f) return linear;
        // Interpolates evenly in the logarithm: halfway between 100 and 400 this gives 200, where
        // the linear value is 250.
        return std::exp(std::log(v0) + f * std::log(v1 / v0));
    }
    return 0.0f;
}

// Needs at least one table year, which YRINTP has checked by then. It only reports; the caller
// still works out a value once CONTQ returns.
void outsideRange(Session& s, const float* years, int count, float year, std::string_view file) {
    const std::string pad(8, ' ');
    s.con.emptyLines(2);
    s.con.line(pad + "ERROR IN THE INTERPOLATION ROUTINE");
    s.con.line(pad + "Year required is          " + F(year, 7, 2));
    s.con.line(pad + "First year given as input " + F(years[0], 7, 2));
    s.con.line(pad + "Last year given as input  " + F(years[count - 1], 7, 2));
    s.con.line(pad + "In input file for " + std::string(8, ' ') + std::string(file));
    s.con.line(pad + "Continue at your own peril!");
    s.CONTQ();
}

}  // namespace

// ---------------------------------------------------------------- the input-file table

int FILEIN(Session& s, const std::string& name, int fileLayout) {
    Store& st = s.store();
    // A name already in the table gets its old number back and the file is not read again. The
    // layout is not compared, so the one given at the first call stands.
    for (int k = 1; k <= st.inputFileCount; ++k) {
        if (sameNameNoCase(st.inputFiles[static_cast<std::size_t>(k - 1)], name)) return k;
    }
    if (st.inputFileCount >= limit::kInputFiles) {
        s.con.line("ERROR IN SUBROUTINE FILEIN");
        s.con.line("MAXIMUM NUMBER OF INPUT FILES EXCEEDED");
        s.con.line("MAXIMUM NUMBER OF FILES IS " + I(limit::kInputFiles, 0));
        s.stop();
    }
    // The count goes up before STAFIN runs, because FSTOR refuses a file number above it.
    const int number = ++st.inputFileCount;
    st.inputFiles[static_cast<std::size_t>(number - 1)] = name;
    // Without a range to fill in, STAFIN demands a line for every year of the run.
    STAFIN(s, storage::kRainfall, number, name, fileLayout, nullptr);
    return number;
}

float FVAL(Session& s, int file, int month) {
    Store& st = s.store();
    if (file < 1 || file > st.inputFileCount) {
        s.con.line("ERROR IN FUNCTION FVAL");
        s.con.line(" FILE NUMBER LARGER THAN THOSE SAVED");
        s.stop();
    }
    // File and month both count from 1, the month from the start of the run: month 13 is the first
    // value of the second year.
    return st.rainfall[static_cast<std::size_t>(file - 1)].at(static_cast<std::size_t>(month - 1));
}

void FSTOR(Session& s, int file, int month, float value) {
    Store& st = s.store();
    if (file < 1 || file > st.inputFileCount) {
        s.con.line("ERROR IN SUBROUTINE FSTOR");
        s.con.line(" FILE NUMBER LARGER OR SMALLER THAN POSSIBLE");
        s.stop();
    }
    st.rainfall[static_cast<std::size_t>(file - 1)].at(static_cast<std::size_t>(month - 1)) = value;
}

// ---------------------------------------------------------------- yearly files

void STAFIN(Session& s, int kind, int index, const std::string& file, int fileLayout, YearRange* range) {
    Console& con = s.con;
    // The test relies on the numeric order of the storage kinds, with kObserved lowest and
    // kRainfall highest.
    if (kind < storage::kObserved || kind > storage::kRainfall) {
        con.line("   STAFIN: UNKNOWN STORAGE ARRAY TYPE");
        s.CONTQ();
        return;
    }
    s.debug(" READING " + file);
    if (!s.files.openRead(unit::kYearFile, file)) {
        con.line(" COULD NOT OPEN FILE " + file);
        s.stop();
    }

    const Store& st = s.store();
    Target target(s, kind, index);
    auto storeYear = [&](int year, const Monthly& values, const std::array<char, 12>& flags) {
        for (int k = 0; k < 12; ++k) {
            // With a run from 1972, the first value of 1973 goes to month (1973 - 1972) * 12 + 0 +
            // 1 = 13.
            const int month = (year - st.firstYear) * 12 + k + 1;
            target.store(month, values[static_cast<std::size_t>(k)], flags[static_cast<std::size_t>(k)]);
        }
    };
    const Monthly zeros{};
    std::array<char, 12> blanks{};
    blanks.fill(' ');

    auto readError = [&](int year) {
        con.line("    ERROR READING FILE " + file);
        con.line("  IN YEAR " + I(year, 0) + ".");
        s.stop();
    };

    // At the top of each pass, all run years before expected have been stored, from the file or as
    // zeros.
    int expected = st.firstYear;
    int firstFound = 0;
    int lastFound = 0;
    std::string text;
    while (expected <= st.lastYear) {
        if (!s.files.readLine(unit::kYearFile, text)) {
            // The file ended before the last year of the run.
            if (range == nullptr) readError(expected);
            for (; expected <= st.lastYear; ++expected) storeYear(expected, zeros, blanks);
            break;
        }
        YearLine y;
        // Lines before the first run year are parsed too, so an unreadable one is an error even
        // though its values are not wanted. A range does not soften this.
        if (!parseLine(text, fileLayout, y)) readError(expected);
        // Skips years before the run and also repeats: once 1990 is stored expected is 1991, so a
        // second 1990 line is passed over and the first one stands.
        if (y.year < expected) continue;
        if (y.year > expected) {
            if (range == nullptr) {
                con.emptyLines(2);
                con.line("ERROR READING FILE " + file);
                con.line("  YEAR " + I(expected, 0) + " NOT FOUND.");
                s.stop();
            }
            // Fills the gap with zeros. If 1992 is expected and 1995 is read, 1992 to 1994 become
            // zero and 1995 is stored below; if the run ends in 1993, only 1992 and 1993 are
            // filled and the loop is left.
            for (; expected < y.year && expected <= st.lastYear; ++expected) storeYear(expected, zeros, blanks);
            if (y.year > st.lastYear) break;
        }
        storeYear(y.year, y.values, y.flags);
        if (firstFound == 0) firstFound = y.year;
        lastFound = y.year;
        ++expected;
    }
    s.files.close(unit::kYearFile);
    if (range != nullptr) {
        // Both stay 0 when the file held no year of the run. Otherwise they are the first and last
        // years read within the run; zero-filled gaps between them are not reported.
        range->first = firstFound;
        range->last = lastFound;
    }
}

// ---------------------------------------------------------------- yearly tables

float YRINTP(Session& s, const float* years, const float* values, int count, int mode, float year,
             std::string_view file) {
    Console& con = s.con;
    const std::string heading = "ERROR IN THE INTERPOLATION ROUTINE";
    if (count < 2) {
        con.emptyLines(2);
        con.line(std::string(9, ' ') + heading);
        con.line(std::string(9, ' ') + "There are LESS THAN two years");
        con.line(std::string(8, ' ') + "In input file for " + std::string(file));
        con.line(std::string(8, ' ') + "Continue at your own peril!");
        s.CONTQ();
        // One point stands for every year; none gives 0.
        return count == 1 ? values[0] : 0.0f;
    }
    const std::string pad(8, ' ');
    for (int i = 1; i < count; ++i) {
        // Neighbouring years must rise by about 0.01 or more. Each pair that fails gets its own
        // message, and the interpolation then goes on with the table as it is.
        if (years[i] < years[i - 1] + 0.01f) {
            con.emptyLines(2);
            con.line(pad + heading);
            con.line(pad + "There are TWO years       " + F(years[i], 7, 2));
            con.line(std::string(17, ' ') + "OR");
            con.line(pad + "the years are not in ascending order");
            con.line(pad + "In input file for " + std::string(8, ' ') + std::string(file));
            con.line(pad + "Continue at your own peril!");
            s.CONTQ();
        }
    }
    if (year < years[0]) {
        outsideRange(s, years, count, year, file);
        // Extends the line through the first two points: with 10 in 1980 and 20 in 1990, mode 0
        // gives 5 for 1975.
        return between(years[0], values[0], years[1], values[1], year, mode);
    }
    for (int i = 1; i < count; ++i) {
        // Takes the first point at or after the year, so a year that is in the table gives its own
        // value. Starting at 1 keeps i - 1 valid, and the first table year falls in the first
        // interval.
        if (years[i] >= year) return between(years[i - 1], values[i - 1], years[i], values[i], year, mode);
    }
    // After the last table year the last value holds.
    outsideRange(s, years, count, year, file);
    return values[count - 1];
}

}  // namespace qavo::dos
