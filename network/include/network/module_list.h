// The Network Pointer Array (the modules in calculation order) and the
// Summary Pointer Array (the lines of the Summary File).
//
// Both arrays are record stores (services/record_store.h) with two counts: n
// records in use (positions 1..n, the list in order) and m records held
// (positions n+1..m are free records, allocated and initialised, waiting to
// be used). When n = m the array grows by three slots and three free records
// are made. A deleted record is freed at once and the later records move up
// one place, so the free records always stand behind the records in use;
// when both counts fall to 0 the array itself is freed. Nothing sorts the
// lists: the network editor rewrites records in place to change the order.
//
// The finders answer the FIRST record that matches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/fixed_text.h"
#include "services/module_code.h"
#include "services/record_memory.h"
#include "services/record_store.h"

namespace qavo {

struct Services;
struct NetworkModel;

// A module code as the 2-character field the records hold: cut to two
// characters or padded with blanks.
std::string moduleCodeField(std::string_view code);

// One module of the network.
//
// The list keeps a module's code as the two characters it was given (the
// network editor rewrites records in place, and a code that names no module
// is reported as it stands), so its records hold the code as text.
struct NetworkRecord : MadeSideBySide {
    std::string code = "  ";     // RU, CR, RR or RV; two blanks in a free record
    RecordNumber number{-1};  // 1..9999; -1 in a free record
    std::string flag = "N";   // "Y" computed in a run, "N" not

    bool is(ModuleCode kind) const { return code == codeText(kind); }
};

// One line group of the Summary File.
//
// Its code is text as well: besides the codes RT (route flows) and RV
// (reservoir storage) a group may be a blank line, "BL", which is no module.
struct SummaryRecord {
    static constexpr std::string_view kBlankLine = "BL";

    RecordNumber number{-1};  // route, reservoir module or running number; -1 in a free record
    std::string code = "  ";  // RT route flows, RV reservoir storage, kBlankLine a blank line

    bool is(ModuleCode kind) const { return code == codeText(kind); }
    bool blankLine() const { return code == kBlankLine; }
};

class ModuleList {
public:
    ModuleList(Services& svc, NetworkModel& net);
    ModuleList(const ModuleList&) = delete;
    ModuleList& operator=(const ModuleList&) = delete;

    // ------------------------------------------------------------ modules
    // Makes one more record available and answers its index n; 0 when the
    // system-ok flag is clear or an allocation failed.
    int SY_NewMR();
    // Makes record 1..m free; 1, or 0 outside.
    int SY_InitMR(int index);
    // Appends the module with flag "Y"; 1, or 0 after a message.
    int SY_AddMR(std::string_view code, int number);
    int SY_AddMR(ModuleCode code, int number) { return SY_AddMR(codeText(code), number); }
    // Index 1..m of the first record with that code and number; 0 when none.
    int SY_FindMR(std::string_view code, int number) const;
    int SY_FindMR(ModuleCode code, int number) const { return SY_FindMR(codeText(code), number); }
    // 1 deleted; 0 refused (after a message) or not found.
    int SY_DeleteMR(std::string_view code, int number);
    // Deletes every module record and summary element; 0 only when both
    // walks had a failure.
    int SY_DeleteAll();
    // The module text (8 characters) of record `index`, e.g. "CR12"; blank
    // for an index outside 1..m.
    FixedText SY_GetModString(int index) const;
    // Splits a module text into code (2 characters) and number; ok 1 or 0
    // (0 after the five-line message).
    void SY_SplitModString(std::string_view text, std::string& code, int& number, int& ok);

    // ------------------------------------------------------------ summary elements
    int SY_NewSE();
    int SY_InitSE(int index);
    int SY_AddSE(std::string_view code, int number);
    int SY_FindSE(std::string_view code, int number) const;
    int SY_DeleteSE(std::string_view code, int number);
    FixedText SY_GetSEString(int index) const;
    void SY_SplitSEString(std::string_view text, std::string& code, int& number, int& ok);

    // ------------------------------------------------------------ for the network file,
    // the editor, the print-out and the driver (walkers visit 1..n)
    int moduleCount() const { return modules_.inUse(); }  // n
    int modulesHeld() const { return modules_.held(); }   // m
    int moduleSlots() const { return modules_.slots(); }  // capacity
    // The record at index 1..m; nullptr outside.
    const NetworkRecord* module(int index) const;
    // Rewrites record 1..n in place (the network editor's reordering and
    // flags); the code is kept as given (2 characters). 1, or 0 outside 1..n.
    int setModule(int index, std::string_view code, int number, std::string_view flag);

    int summaryCount() const { return summary_.inUse(); }
    int summaryHeld() const { return summary_.held(); }
    int summarySlots() const { return summary_.slots(); }
    const SummaryRecord* summary(int index) const;
    // Rewrites Summary Record 1..n in place; 1, or 0 outside 1..n.
    int setSummary(int index, std::string_view code, int number);

private:
    // The names under which the allocation failures of an array are
    // reported, and the text of a failed initialisation.
    struct ArrayTexts {
        int arrayName;
        int recordName;
        int initFailed;
    };
    template <class R>
    typename RecordStore<R>::Owner owner(const ArrayTexts& texts, int (ModuleList::*init)(int));
    // Deletes the record at index 1..m; the network is changed.
    template <class R>
    void removeAt(RecordStore<R>& store, int index);

    void splitFailed(std::string_view adjusted, const std::string& code, const std::string& rest, int number,
                     std::size_t length, bool information);

    Services& svc_;
    NetworkModel& net_;
    RecordStore<NetworkRecord> modules_;
    RecordStore<SummaryRecord> summary_;
};

}  // namespace qavo
