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

}  // namespace

// ---------------------------------------------------------------- records

StationRecord* Stations::record(int index) {
    if (index < 1 || index > allocated()) return nullptr;
    return records_[static_cast<std::size_t>(index - 1)].get();
}

const StationRecord* Stations::at(int index) const {
    if (index < 1 || index > allocated()) return nullptr;
    return records_[static_cast<std::size_t>(index - 1)].get();
}

StationRecord* Stations::find(int station) { return record(OB_Find(station)); }
const StationRecord* Stations::find(int station) const { return at(OB_Find(station)); }

void Stations::statusText(std::string_view text) { svc_.kit.setStatusText(2, text); }

int Stations::OB_New() {
    auto& flags = svc_.sg.flags();
    if (flags.systemOk == 0) return 0;
    if (n_ < allocated()) return ++n_;

    const bool first = slots_ == 0;
    try {
        records_.reserve(static_cast<std::size_t>(n_ + 3));
        slots_ = n_ + 3;
    } catch (const std::bad_alloc&) {
        if (first) {
            svc_.es.ES_OutOfMem(kFirstArrayName, kAllocationFailed);
        } else {
            svc_.es.ES_OutOfMem(svc_.lg.text(txt::kStationPointerArray), kAllocationFailed);
        }
        flags.systemOk = 0;
        return 0;
    }
    for (int k = 0; k < 3 && flags.systemOk != 0; ++k) {
        try {
            records_.push_back(std::make_unique<StationRecord>());
        } catch (const std::bad_alloc&) {
            svc_.es.ES_OutOfMem(svc_.lg.text(txt::kStationRecord), kAllocationFailed);
            flags.systemOk = 0;
            break;
        }
        const int index = allocated();
        if (OB_Init(index) <= 0) {
            Message(svc_.es).clear().text(txt::kStationInitFailed).number(index).show(txt::kProgrammingError).clear();
        }
    }
    if (flags.systemOk == 0) return 0;
    return ++n_;
}

int Stations::OB_Init(int index) {
    StationRecord* r = record(index);
    if (r == nullptr) return 0;
    *r = StationRecord{};
    if (index == 1) net_.od.OD_Clear();
    return 1;
}

int Stations::OB_Find(int station) const {
    for (int i = allocated(); i >= 1; --i) {
        if (records_[static_cast<std::size_t>(i - 1)]->number == station) return i;
    }
    return 0;
}

int Stations::OB_NextNumber() const {
    int largest = 0;
    for (int i = 1; i <= n_; ++i) largest = std::max(largest, at(i)->number);
    auto inUse = [&](int number) {
        for (int i = 1; i <= n_; ++i) {
            if (at(i)->number == number) return true;
        }
        return false;
    };
    int next = largest + 1;
    if (next > kMaxStation) next = 1;
    // Every number taken is possible only with 9999 stations: then 0.
    for (int tried = 0; inUse(next); ++tried) {
        if (tried >= kMaxStation) return 0;
        if (++next > kMaxStation) next = 1;
    }
    return next;
}

int Stations::OB_Delete(int station) {
    const int index = OB_Find(station);
    if (index == 0) return 0;
    // A station in use counts in n and m, a free record only in m.
    if (index <= n_) --n_;
    records_.erase(records_.begin() + (index - 1));
    if (n_ == 0 && records_.empty()) {
        records_.clear();
        records_.shrink_to_fit();
        slots_ = 0;
    }
    svc_.sg.flags().systemOk = 1;
    return 1;
}

int Stations::OB_GetCount() const { return n_; }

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
    for (const auto& r : records_) {
        if (r->changed != 0) return 1;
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
