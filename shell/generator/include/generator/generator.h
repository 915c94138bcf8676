// The rainfile generator (NM_): builds the rainfile of a catchment from the
// monthly records of several rain gauges.
//
// File > Create Rainfile opens the rainfile dialog (dialog 180, NM_Dialog):
// the user names a rainfile code, a period of years, the rainfile to create,
// a report file (Result Output file) and a list of rain-gauge files;
// Calculate (NM_Calculate) reads every station block of those files, places
// each station on the map by its section and position, averages the monthly
// rainfall in percent of each station's M.A.P. over the stations that have
// data in each year, and writes the rainfile and the report. After a
// successful generation the report can be printed and the station plots
// shown: where the stations lie (graph type 9) and how many have data in each
// year (graph type 10), through the read-outs below.
//
// The list of rain-gauge files is a Nimbra Module Pointer Array, a record
// store (services/record_store.h) on the pattern of the module families:
// records in use at positions 1..n, spare records (handle -1) at n+1..m,
// growing by three slots with three initialised spare records. It exists
// only while the dialog is open.
//
// The Nimbra Generator State (code, period, names, generated flag, station
// extent, Station Frequency Table) lives as long as the generator object,
// which the application keeps for the whole run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generator/computation.h"
#include "generator/station_plots.h"
#include "kit/kit.h"
#include "services/fixed_text.h"
#include "services/record_store.h"

namespace qavo {

struct Services;

class RainfileGenerator {
public:
    // Nimbra Module Record: one entry of the list of rain-gauge files.
    struct Record {
        RecordNumber number{-1};      // the handle: 1 to 9999 in use; -1 in a spare record
        FixedText fileName{100};      // as the user gave it
        // The place of the last station that the last generation read from
        // the file; 0 with `hasStation` 0 while no station block was read.
        float longitude = 0.0f;
        float latitude = 0.0f;
        int hasStation = 0;
    };

    // Nimbra Generator State.
    struct State {
        FixedText code{6};
        int startYear = 1920;
        int endYear = 1980;
        FixedText rainfileName{100};
        FixedText reportName{100};
        int generated = 0;
        rain::Extent extent;
        std::array<float, rain::kFrequencyYears> frequency{};
    };

    explicit RainfileGenerator(Services& svc);
    ~RainfileGenerator();
    RainfileGenerator(const RainfileGenerator&) = delete;
    RainfileGenerator& operator=(const RainfileGenerator&) = delete;

    // ------------------------------------------------------------ the dialog

    // Runs dialog 180 until Close; 1 when a station plot was shown on the
    // screen during this opening, else 0.
    int NM_Dialog();
    // Fills (0), puts (1) or gets (2) the dialog's fields; 1.
    int NM_Dialog_GS(int code);

    // The graph side that draws the station plots; none until connected
    // (the Screen and Printer buttons then draw nothing).
    void setPlotter(StationPlotter* plotter) { plotter_ = plotter; }
    StationPlotter* plotter() const { return plotter_; }

    // ------------------------------------------------------------ the list

    // Appends a rain-gauge file to the list; 1 added, 0 not (after a message).
    int NM_AddFile(std::string_view fileName);
    // n, the files in the list.
    int NM_GetCount() const { return store_.inUse(); }
    // The handle at position 1..n; 0 when nothing is allocated or i > n.
    int NM_GetHandle(int position) const;
    // Sets the record at position 1..m to a spare record (handle -1, blank
    // file name); its place is left as it is. 1, or 0 outside 1..m.
    int NM_INIT(int position);
    // The position of a record ready for use (n grows by one), or 0.
    int NM_NewSlot();
    // The LAST position 1..m whose record has the handle; 0 when none.
    int NM_Find(int handle) const;
    // The handle to give a new entry.
    int NM_NewHandle() const;
    // Removes one record; 1 deleted, 0 not.
    int NM_Delete(int handle);
    // Removes every record; 1, or 0 after a message.
    int NM_DeleteAll();

    // m, the records allocated; the record at position 1..m (nullptr outside).
    int allocated() const { return store_.held(); }
    const Record* at(int position) const;

    // ------------------------------------------------------------ the generation

    // Reads the rain-gauge files of the list and writes the rainfile and the
    // Result Output file; 1 when both were written in full, else 0.
    int NM_Calculate();

    // ------------------------------------------------------------ read-outs of the station plots

    // The number of stations with data in a year of the last generation; 0.0
    // after a message.
    float NM_GetFrequency(int year);
    // The station extent of the last generation; 0.0 after a message.
    float NM_GetMinX();
    float NM_GetMaxX();
    float NM_GetMinY();
    float NM_GetMaxY();
    // Longitude and latitude of the station of list entry i (1..n); 0.0
    // after a message.
    float NM_GetXCoord(int station);
    float NM_GetYCoord(int station);
    // 1 when the last generation read a station block for list entry i; the
    // geographic plot leaves out the entries without one.
    int NM_HasStation(int station) const;

    State& state() { return state_; }
    const State& state() const { return state_; }
    int selectedRow() const { return selectedRow_; }
    const StationPlotRequest& geographicRequest() const { return geographic_; }
    const StationPlotRequest& temporalRequest() const { return temporal_; }

private:
    struct Reading;

    Record* record(int position);
    // Reads the files of the list; false after a message that ends the generation.
    bool readStations(Reading& reading);
    bool readFile(Reading& reading, int position, std::string& name);
    void reportFault(const std::string& name, int fault, int line, int missingYear);
    // Writes one output through the unit as a safe output file (the old file
    // stays until all of it was written); 0 when the file was not opened or
    // not written (after a message).
    int writeOutput(int unit, FixedText& name, int labelId, const std::string& content);
    // The read-outs' shared test of the generated flag.
    bool notRun(int textId);
    float readOutMessage(int textId, int titleId);

    // The dialog and its buttons.
    void openingReset();
    void buttonPressed(kit::Dialog& dialog, int button);
    void chooseOutput(kit::Dialog& dialog, int field, int filterId, int titleId, FixedText& target);
    void plotButton(kit::Dialog& dialog, int output);
    void deleteSelected();
    // Clears the generated flag; the station plots the dialog opened close.
    void clearGenerated();
    void closeStationPlot(StationPlotRequest& request);
    void fieldChanged(const kit::Event& event);
    void windowEvent(const kit::Event& event);

    Services& svc_;
    State state_;
    RecordStore<Record> store_;

    // Kept by the dialog from one opening to the next.
    int selectedRow_ = 0;
    int plotShown_ = 0;
    StationPlotRequest geographic_;
    StationPlotRequest temporal_;
    kit::Dialog* dialog_ = nullptr;  // dialog 180 while it is loaded
    StationPlotter* plotter_ = nullptr;
};

}  // namespace qavo
