// Rainfiles (RG_): monthly rainfall series shared by the modules that name
// the same file.
//
// A rainfile holds, for every Time Period, the month's rainfall in percent of
// the mean annual precipitation (M.A.P.). Every module that names the same
// file (without regard to case) shares one Rainfile Record, read once and
// freed when its last user releases it.
//
// Rainfile Pointer Array, a record store (services/record_store.h):
// positions from 1; positions 1..C hold the rainfiles in use, positions
// C+1..S free records (number 0) kept for later use. When C = S a new
// rainfile makes the array grow by three records; releasing the last user of
// a rainfile frees its record and closes the gap.
//
// Rainfile layouts (one line per hydrological year, October to September):
//   1: columns 1-7 station code, 8-11 the year, 12 values of 7 columns from 12
//   2: columns 1-6 station code, 7-8 the year less 1900, 12 values of 6
//      columns from 9
// A field without a decimal point is a whole number; a blank field, or one
// missing because the line ends early, is 0.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/fixed_text.h"
#include "services/record_store.h"

namespace qavo {

struct Services;
struct NetworkModel;
class UnitFile;

class Rainfiles {
public:
    static constexpr int kPeriods = 1800;
    // The answer of RG_GetValue when there is no value.
    static constexpr float kNoValue = -999.99f;

    struct Record {
        RecordNumber number{0};         // 1 or more; 0 marks a free record
        int users = 0;                  // modules that hold the rainfile
        FixedText name{20};             // first five characters of the file's first line
        int valuesRead = 0;             // 1 once the file was read into the record
        FixedText fileName{100};        // as the modules give it
        float checkMap = 0.0f;          // M.A.P. (mm) the modules check against
        std::array<float, kPeriods> values{};  // percent of M.A.P. by Time Period
    };

    Rainfiles(Services& svc, NetworkModel& net);
    Rainfiles(const Rainfiles&) = delete;
    Rainfiles& operator=(const Rainfiles&) = delete;

    // The rainfile number of the file, reading it when no module holds it
    // yet, with one user more; 0 when the name is blank or the file cannot
    // be taken.
    int RG_Read(std::string_view fileName);
    // One user fewer; the last user frees the record. 1, or 0 when no
    // record has that number.
    int RG_Release(int number);
    // Releases every record; 1, or 0 after a message when a release failed.
    int RG_DeleteAll();

    // The value of period p in percent of M.A.P.; -999.99 after a message
    // when the rainfile or the period is wrong.
    float RG_GetValue(int number, int period);

    // A rainfile looked up once, for the months of a run: its values, which
    // stay where they are while the rainfile is held. `values` is nullptr
    // when no rainfile has the number.
    struct Series {
        int number = 0;
        const float* values = nullptr;  // by Time Period, index period - 1
    };
    Series series(int number) const {
        const int position = number >= 1 ? RG_Find(number) : 0;
        return {number, position != 0 ? at(position)->values.data() : nullptr};
    }
    // What RG_GetValue answers (and tells) for the rainfile looked up.
    float value(const Series& s, int period) {
        if (s.values != nullptr && period >= 1 && period <= kPeriods) {
            const float v = s.values[period - 1];
            if (!(v < -999.0f)) return v;
        }
        return RG_GetValue(s.number, period);
    }
    // 1 when the check M.A.P. was set, 0 when not.
    int RG_SetCheckMAP(int number, float map);
    // The check M.A.P.; 0.0 after a message when the rainfile is not found.
    float RG_GetCheckMAP(int number);
    // The file name (100 characters); blank when not found.
    FixedText RG_GetFileName(int number) const;
    // The name (20 characters); blank when not found.
    FixedText RG_GetName(int number) const;

    // The layout of the file: 1 or 2; 0 when it is not a rainfile or cannot
    // be opened.
    int RG_FFormat(std::string_view fileName);
    // The rainfile list (dialog 108); 1.
    int RG_ShowAll();

    // Initialises the record at position 1..S; 1, or 0 outside.
    int RG_INIT(int position);
    // The position of a free record for a new rainfile (C grows by one), or 0.
    int RG_New();
    // Position 1..S of the number, the last match winning; 0 when none.
    int RG_Find(int number) const;
    // The number to give a new rainfile.
    int RG_NextNumber() const;

    // C, the rainfiles in use, and S, the records allocated.
    int count() const { return store_.inUse(); }
    int allocated() const { return store_.held(); }
    // The record at position 1..S, nullptr outside.
    const Record* at(int position) const;

private:
    friend class RainfilesTestAccess;

    Record* record(int position);
    // Frees the record at position 1..S and closes the gap.
    void freeAt(int position);
    // Reads the lines of the open file into the record (the rainfile format).
    void readYears(Record& rec, UnitFile& file, int layout, const std::string& name);
    // Takes the first five characters of the first line of the file open on
    // the rainfile unit as the name, and closes the unit.
    void takeNameAndClose(Record& rec);
    void statusText(int id);

    // The position of the rainfile a module holds under the file name, the
    // names compared as for sharing; 0 when none.
    int heldUnder(const std::string& name);

    Services& svc_;
    NetworkModel& net_;
    RecordStore<Record> store_;
    // The number of the rainfile last given each file name (the name in
    // its compared form), so that a rainfile shared by many modules is found
    // without a look at every other one. An entry is only a hint: it counts
    // when the record of the number still holds the name.
    std::unordered_map<std::string, int> numberByName_;
};

}  // namespace qavo
