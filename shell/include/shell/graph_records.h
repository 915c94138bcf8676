// The Graph Module Pointer Array: the graph of every screen graph window,
// kept under the window's handle so that the window can be drawn again when
// it is resized or exposed, and forgotten when it closes.
//
// Records in use occupy positions 1 to count; positions count + 1 to
// allocated hold free records (handle -1). When all are in use the array
// grows by three records, each initialised free by GR_INIT. Deleting a
// record moves the later ones down; deleting the last record in use frees
// the array, so that the next store grows it again to three positions.
#pragma once

#include <vector>

#include "graphs/graph.h"

namespace qavo {

struct Services;

class GraphRecords {
public:
    static constexpr int kGrowth = 3;

    explicit GraphRecords(Services& services) : svc_(services) {}

    // Marks the record at position 1..allocated free: handle -1, output,
    // graph type, proportional, number, start and end year 0, the line style
    // kept. 1 done, 0 for a position outside.
    int GR_INIT(int position);
    // The position 1..allocated of the LAST record with this handle; 0 none.
    int GR_Find(int handle) const;
    int GR_Exists(int handle) const { return GR_Find(handle) > 0 ? 1 : 0; }
    // The handle of the LAST record in use with this graph type; 0 none.
    int GR_FindType(int graphType) const;
    // Stores all eight fields of the request under its handle: 1 stored, 0
    // not (a record of that handle exists already, after a box; the
    // system-ok flag is clear; no position could be had).
    int GR_Add(const graphs::GraphRecord& request);
    // Frees the record of the handle and compacts; sets the system-ok flag.
    // 1 deleted, 0 not found.
    int GR_Delete(int handle);
    // A position ready for a new record (the count grows by one), growing
    // the array when every record is in use; 0 when the system-ok flag is
    // clear or an allocation failed (after a box; system-ok cleared).
    int GR_NewSlot();

    int count() const { return count_; }
    int allocated() const { return static_cast<int>(records_.size()); }
    // The record at position 1..allocated; nullptr outside.
    const graphs::GraphRecord* at(int position) const;
    // The stored record of a handle; nullptr when none.
    const graphs::GraphRecord* find(int handle) const;

private:
    Services& svc_;
    std::vector<graphs::GraphRecord> records_;
    int count_ = 0;
};

}  // namespace qavo
