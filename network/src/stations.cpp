// The Gauging Station Records: the pointer array, station numbers, lookup,
// the station's fields, creating a station from its Gauging Station file and
// loading its observed flows into the Observed Flows Buffer.

#include <algorithm>
#include <new>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"
#include "services/text.h"

namespace qavo {

namespace {

// The width of the observed-flows file name a station keeps.
constexpr std::size_t kStationFileWidth = 100;

// The name of the array at its first allocation, held by the program.
constexpr const char* kFirstArrayName = "Gauging Station Pointer Array";
constexpr int kAllocationFailed = 1;
constexpr int kMaxStation = 9999;

// The last match is found; free records hold -1; an erased record counted
// as in use when it stood within 1..n; a new number follows the largest in
// use, and past 9999 it is the first number free, none when all are taken.
constexpr StoreRules kStationRules{FindRule::Last, NextNumberRule{kMaxStation, kMaxStation + 1}, -1,
                                   EraseRule::ByPosition};

}  // namespace

Stations::Stations(Services& svc, NetworkModel& net)
    : svc_(svc),
      net_(net),
      store_(kStationRules, svc.sg.flags().systemOk,
             {.make = {},
              .initialise =
                  [this](int index) {
                      if (OB_Init(index) <= 0) {
                          Message(svc_.es)
                              .clear()
                              .text(txt::kStationInitFailed)
                              .number(index)
                              .show(txt::kProgrammingError)
                              .clear();
                      }
                  },
              .outOfMemory =
                  [this](Shortage what) {
                      switch (what) {
                          case Shortage::FirstArray:
                              svc_.es.ES_OutOfMem(kFirstArrayName, kAllocationFailed);
                              break;
                          case Shortage::Array:
                              svc_.es.ES_OutOfMem(svc_.lg.text(txt::kStationPointerArray), kAllocationFailed);
                              break;
                          case Shortage::Record:
                              svc_.es.ES_OutOfMem(svc_.lg.text(txt::kStationRecord), kAllocationFailed);
                              break;
                      }
                  }}) {}

// ---------------------------------------------------------------- records

StationRecord* Stations::record(int index) { return store_.at(index); }

const StationRecord* Stations::at(int index) const { return store_.at(index); }

StationRecord* Stations::find(int station) { return record(OB_Find(station)); }
const StationRecord* Stations::find(int station) const { return at(OB_Find(station)); }

void Stations::statusText(std::string_view text) { svc_.kit.setStatusText(2, text); }

int Stations::OB_New() { return store_.take(); }

int Stations::OB_Init(int index) {
    StationRecord* r = record(index);
    if (r == nullptr) return 0;
    *r = StationRecord{};
    if (index == 1) net_.od.OD_Clear();
    return 1;
}

int Stations::OB_Find(int station) const { return store_.find(station); }

int Stations::OB_NextNumber() const { return store_.nextNumber(); }

int Stations::OB_Delete(int station) {
    const int index = OB_Find(station);
    if (index == 0) return 0;
    store_.erase(index);
    svc_.sg.flags().systemOk = 1;
    return 1;
}

int Stations::OB_GetCount() const { return count(); }

int Stations::OB_Exists(int station) const { return OB_Find(station) > 0 ? 1 : 0; }

int Stations::OB_GetRoute(int station) const {
    const StationRecord* r = find(station);
    return r != nullptr ? r->route : 0;
}

FixedText Stations::OB_GetName(int station) const {
    const StationRecord* r = find(station);
    return r != nullptr ? r->name : FixedText(20);
}

int Stations::OB_SetName(int station, std::string_view name) {
    StationRecord* r = find(station);
    if (r == nullptr) return 0;
    r->name.assign(name);
    return 1;
}

FixedText Stations::OB_GetFileName(int station) const {
    const StationRecord* r = find(station);
    return r != nullptr ? r->fileName : FixedText(100);
}

int Stations::OB_GetStartYear(int station) const {
    const StationRecord* r = find(station);
    return r != nullptr ? r->firstYear : svc_.sg.SG_GetStartYear();
}

int Stations::OB_GetEndYear(int station) const {
    const StationRecord* r = find(station);
    return r != nullptr ? r->lastYear : svc_.sg.SG_GetEndYear();
}

int Stations::OB_AnyChanged() const {
    for (int i = 1; i <= allocated(); ++i) {
        if (at(i)->changed != 0) return 1;
    }
    return 0;
}

int Stations::OB_ClearChanged(int station) {
    StationRecord* r = find(station);
    if (r == nullptr) return 0;
    r->changed = 0;
    return 1;
}

// ---------------------------------------------------------------- reading a station

void Stations::removeStation(int station) {
    const int route = OB_GetRoute(station);
    if (route > 0 && net_.rt.RT_Exists(route) > 0 && net_.rt.RT_GetStation(route) == station) {
        net_.rt.RT_DelStation(route);
    } else {
        OB_Delete(station);
    }
}

int Stations::OB_Read(int route, std::string_view fileName) {
    Messages& es = svc_.es;
    const std::string ready = svc_.lg.text(txt::kReady);
    const std::string name = trimmedText(fileName);

    if (!svc_.files.nameFits(name, kStationFileWidth)) {
        statusText(ready);
        return 0;
    }
    if (!name.empty() && svc_.files.EXISTS(name) == 0) {
        svc_.files.DFileMissing(name, filekind::kFlows);
        statusText(ready);
        return 0;
    }

    // A new record for the station. (A record left with a blank file name is
    // never taken over: it is a station of another route whose file the
    // editor blanked, and a failed read leaves no record behind.)
    const int index = OB_New();
    if (index <= 0) {
        Message(es)
            .clear()
            .text(txt::kStationNoSpace)
            .brk()
            .text(txt::kStationFile)
            .value(name)
            .show(txt::kSystemError)
            .clear();
        statusText(ready);
        return 0;
    }
    StationRecord& fresh = *record(index);
    fresh.fileName.assign(name);
    fresh.route = route;
    fresh.number = OB_NextNumber();
    const int station = fresh.number;

    // Without a file the user names one in the editor; a station that still
    // has none when the editor closes was cancelled and goes again.
    if (name.empty()) {
        const int answer = OB_Edit(station);
        if (answer < 0) {
            if (-answer != station) removeStation(-answer);
            OB_Delete(station);
            statusText(ready);
            return 0;
        }
        if (OB_GetFileName(station).blank()) {
            OB_Delete(station);
            statusText(ready);
            return 0;
        }
    }

    statusText("Reading Gauging Station " + std::to_string(OB_Find(station)));
    const std::string file = OB_GetFileName(station).trimmed();
    if (net_.od.OD_Read(route, file) == 1) {
        StationRecord& r = *find(station);
        r.firstYear = net_.od.OD_GetStartYear();
        r.lastYear = net_.od.OD_GetEndYear();
        statusText(ready);
        return station;
    }
    Message(es).clear().text(txt::kStationNotRead).inform(txt::kInputError).clear();
    // No station is kept for a file that could not be read.
    OB_Delete(station);
    statusText(ready);
    return 0;
}

int Stations::OB_Transfer(int station) {
    Messages& es = svc_.es;
    const StationRecord* r = find(station);
    if (r == nullptr || station < 1) {
        Message(es)
            .clear()
            .text(txt::kTransferNoStation)
            .brk()
            .text(txt::kStationGaugingStation)
            .number(station)
            .text(txt::kStationDoesNotExist)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (r->fileName.blank()) {
        Message(es)
            .clear()
            .text(txt::kTransferNoFile)
            .brk()
            .text(txt::kStationGaugingStation)
            .number(station)
            .text(txt::kNoObservations)
            .show(txt::kInputError)
            .clear();
        return 0;
    }
    const int route = r->route;
    const std::string file = r->fileName.trimmed();
    return net_.od.OD_Read(route, file);
}

}  // namespace qavo
