// Gauging stations on routes (OB_) and the Observed Flows Buffer (OD_).
//
// A gauging station lies on one route; its observed-flows file (.OBS) is
// compared with the simulated flows of that route. Stations are created and
// removed through their route (RT_AddStation, RT_DelStation) and by the
// network file; this family keeps the Gauging Station Records, their list
// (dialog 138) and editor (dialog 140 with page 134), and loads a station's
// observed flows into the one Observed Flows Buffer of the program.
//
// Gauging Station Pointer Array, a record store (services/record_store.h):
// positions 1..n hold the stations in use, n+1..m free records (number -1);
// it grows by three records at a time and a deletion moves the later records
// up. OB_Find answers the LAST position holding a number.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/fixed_text.h"
#include "services/globals.h"
#include "services/record_store.h"

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;

// One gauging station.
struct StationRecord {
    RecordNumber number{-1};       // 1..9999; -1 a free record
    int changed = 0;               // the editor changed the name or the file since the network file was written
    FixedText name{20};            // may be blank
    FixedText fileName{100};       // the observed-flows file; blank when none
    int route = 0;                 // the route the station lies on; 0 in a free record
    int firstYear = 3000;          // first year of observed flows held; 3000 when none
    int lastYear = 0;              // last year held; 0 when none
};

class Stations {
public:
    Stations(Services& svc, NetworkModel& net);
    Stations(const Stations&) = delete;
    Stations& operator=(const Stations&) = delete;

    // ------------------------------------------------------------ records
    // Index of a record ready for a new station (n grows by one); 0 when the
    // system-ok flag is clear or an allocation failed.
    int OB_New();
    // Makes record 1..m free; record 1 also empties the Observed Flows
    // Buffer. 1, or 0 outside.
    int OB_Init(int index);
    // Index 1..m of the LAST record with that number; 0 when none.
    int OB_Find(int station) const;
    // The largest station number in use plus one (above 9999 from 1 again),
    // increased further while it is in use.
    int OB_NextNumber() const;
    // Frees the station's record and moves the later ones up; sets the
    // system-ok flag. 1, or 0 when not found.
    int OB_Delete(int station);
    int OB_GetCount() const;  // n
    int OB_Exists(int station) const;
    int OB_GetRoute(int station) const;                   // 0 when it does not exist
    FixedText OB_GetName(int station) const;              // 20 characters
    int OB_SetName(int station, std::string_view name);   // does not mark the station changed
    FixedText OB_GetFileName(int station) const;          // 100 characters; blank when not found
    // The first and last year held; the simulation start or end year when
    // the station does not exist.
    int OB_GetStartYear(int station) const;
    int OB_GetEndYear(int station) const;
    int OB_AnyChanged() const;
    int OB_ClearChanged(int station);

    // ------------------------------------------------------------ observed flows
    // Creates a station on the route and reads its file (a blank name opens
    // the editor on the new station first); the station number, or 0 when
    // no station was made (none is left behind then).
    int OB_Read(int route, std::string_view fileName);
    // Loads the station's observed flows into the Observed Flows Buffer; 1, else 0.
    int OB_Transfer(int station);

    // ------------------------------------------------------------ dialogs
    // The station list, dialog 138; 1.
    int OB_ShowAll();
    // The station editor, dialog 140: 1 after OK with the page stored, the
    // negated station number when the user confirmed deleting the station
    // shown, 0 otherwise.
    int OB_Edit(std::optional<int> station = std::nullopt);
    // The page transfer of the editor on `dialog`: code 0 clears page 134,
    // 1 shows record `index`, 2 takes the page into record `index`.
    int OB_EDIT_GS(kit::Dialog& dialog, int index, int code);

    // ------------------------------------------------------------ for the network file and print-out
    int allocated() const { return store_.held(); }  // m
    // The record at index 1..m; nullptr outside.
    const StationRecord* at(int index) const;

private:
    StationRecord* record(int index);
    StationRecord* find(int station);
    const StationRecord* find(int station) const;
    void statusText(std::string_view text);
    // Removes the station the editor asked to delete: through its route when
    // the route exists, else the record alone.
    void removeStation(int station);

    Services& svc_;
    NetworkModel& net_;
    int count() const { return store_.inUse(); }  // n

    RecordStore<StationRecord> store_;
};

class ObservedFlows {
public:
    static constexpr int kPeriods = kMaxPeriods;

    ObservedFlows(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    ObservedFlows(const ObservedFlows&) = delete;
    ObservedFlows& operator=(const ObservedFlows&) = delete;

    // Empties the buffer: no route, first year 3000, last year 0, values 0.0,
    // flags blank; 1.
    int OD_Clear();
    // The buffer no longer offers its route (values kept); 1.
    int OD_Invalidate();
    // Reads the Gauging Station file into the buffer for the route; 1 when
    // usable values were found. A failed read leaves the buffer empty.
    int OD_Read(int route, std::string_view fileName);
    // Stores value and flag at the Time Period of year and month 1..12;
    // 1, or 0 when that month lies outside the simulation period.
    int OD_SetValue(int year, int month, float value, char flag);
    // The value of period 1..1800; 0.0 outside or while no route is held.
    float OD_GetValue(int period) const;
    // The flag of the period; blank under the same conditions.
    char OD_GetFlag(int period) const;
    int OD_GetStartYear() const { return firstYear_; }
    int OD_GetEndYear() const { return lastYear_; }
    // 1 when the buffer holds that route.
    int OD_HasRoute(int route) const;
    int route() const { return route_; }

private:
    // What the reading of a file's lines found.
    struct Reading {
        int lastYearRead = 0;  // the year of the last line whose year could be read
        int lastWholeYear = 0; // the year of the last line read whole
        int negatives = 0;     // values below -0.001 within the period
        bool usable = false;   // a line with a flow was stored
        int stoppedAt = 0;     // the line that could not be read; 0 at the end of the file
    };
    Reading readLines();
    void warnStoppedEarly(const std::string& name, const Reading& reading);

    Services& svc_;
    NetworkModel& net_;
    int route_ = 0;
    int firstYear_ = 3000;
    int lastYear_ = 0;
    std::array<float, kPeriods> values_{};
    std::array<char, kPeriods> flags_ = blankFlags();

    static std::array<char, kPeriods> blankFlags() {
        std::array<char, kPeriods> f;
        f.fill(' ');
        return f;
    }
};

}  // namespace qavo
