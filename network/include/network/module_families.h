// The module families as the network model sees them.
//
// The network model reads, saves, checks, resets, computes, prints and
// deletes modules by module code and number, but the families are built on
// the network model (they reach routes, stations and rainfiles through it).
// So the network model talks to them through this interface: one
// ModuleFamilyOps per family, found by its module code in the ModuleFamilies
// registry that the application fills and hands to NetworkModel::families.
//
// Every operation takes module numbers (never positions, except MsgModule)
// and answers the family operation's own status: 1 or more success, 0 or less
// failure. The operations that only some families have ("family only" below)
// answer 0 by default; the network model calls them only on the families that
// have them (Calculate with a period: CR, RR, RV; CalculateWholePeriod: RU;
// WriteSErr: CR, RV; WriteSE and Exists as used for summary elements: RV).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/fixed_text.h"
#include "services/module_code.h"

namespace qavo {

// How far a long computation has come: the percentage done, a whole number
// 0..100. May be empty: then nothing is told.
using ProgressReport = std::function<void(int percent)>;

// A module made ready for the months of a run (CR, RR, RV): its record and
// its routes looked up once, so that a month goes straight to the values.
// Valid for one run: nothing of the network may change meanwhile.
class MonthlyModule {
public:
    virtual ~MonthlyModule() = default;
    // One Time Period, as Calculate(module, period) computes it.
    virtual int calculate(int period) = 0;

    // What calculate() reads and writes besides the module object itself:
    // series by Time Period (of period p it touches index p - 1: route
    // flows, demands, storages) and plain memory (its record, the records of
    // the routes whose demands it reads). The run has the processor fetch
    // them a few modules ahead (a hint only), so that the modules of a month
    // do not each wait for memory. Addresses stay valid for the run; a
    // series made during the run is not among them.
    struct Touched {
        static constexpr std::size_t kMaxSeries = 16;
        static constexpr std::size_t kMaxLines = 16;
        std::array<const float*, kMaxSeries> series{};
        std::size_t seriesCount = 0;
        std::array<const void*, kMaxLines> lines{};
        std::size_t lineCount = 0;
        void addSeries(const float* s) {
            if (s != nullptr && seriesCount < kMaxSeries) series[seriesCount++] = s;
        }
        // Every cache line of `bytes` bytes from `p`, as far as room is left.
        void addMemory(const void* p, std::size_t bytes) {
            const auto* c = static_cast<const char*>(p);
            for (std::size_t at = 0; p != nullptr && at < bytes && lineCount < kMaxLines; at += 64) lines[lineCount++] = c + at;
        }
    };
    virtual void touched(Touched& out) const { static_cast<void>(out); }
};

// A runoff module made ready to be computed apart from the rest of the
// program (RU), so that many can be computed at once on several threads.
// Valid for one run: nothing of the network may change meanwhile.
class WholePeriodModule {
public:
    virtual ~WholePeriodModule() = default;
    // Computes the whole period into the module's own outflow routes. It
    // may run on any thread, beside the compute() of other modules, and
    // touches nothing else. False when the module has to be computed the
    // plain way instead, with its messages (compute() then changed nothing).
    virtual bool compute() = 0;
    // Afterwards, on the thread that made the module ready and in module
    // order: the progress, the messages and the record's state that the
    // plain computation gives, or the plain computation itself when
    // compute() was not run or answered false. CalculateWholePeriod's result.
    virtual int finish(const ProgressReport& progress) = 0;
};

class ModuleFamilyOps {
public:
    virtual ~ModuleFamilyOps() = default;

    // One of the four module kinds.
    virtual ModuleCode code() const = 0;

    // ------------------------------------------------------------ records
    // The LAST position 1..m whose record has the number; 0 when none.
    virtual int Find(int module) const = 0;
    // 1 when a module (not a spare record) with that number exists.
    virtual int Exists(int module) const = 0;
    // n, the modules of the family.
    virtual int GetCount() const = 0;
    // The number to give a new module.
    virtual int NextNumber() const = 0;
    // The module's name (20 characters), blank when none.
    virtual FixedText GetName(int module) const = 0;
    // The text (48 characters) of the k-th module in number order; blank when none.
    virtual FixedText GetMenuString(int k) const = 0;
    // The module's identification block at the start of the ErrorString.
    virtual int MsgModule(int position) = 0;

    // ------------------------------------------------------------ module file
    // Creates module `module` from its module file (blank name: the standard
    // Module File Name in the data folder); a create-only value below 1 makes
    // an empty module for the editor instead. 1 when a record was made.
    virtual int Read(int module, std::string_view fileName, std::optional<int> createOnly = std::nullopt) = 0;
    // Writes the module file; 1 written.
    virtual int Write(int module) = 0;
    // ask 1: asks before writing; ask 0: writes a changed module, leaves an
    // unchanged one. 1 saved or declined, 0 failed or nothing done.
    virtual int Save(int module, int ask) = 0;
    // 1 when the module must be saved.
    virtual int IsChanged(int module) = 0;
    // 1 when the module may go (unchanged, saved, or the save declined).
    virtual int CanDelete(int module) = 0;
    // 1 deleted (its routes detached), 0 not.
    virtual int Delete(int module) = 0;
    // Deletes every module, spare records too; 1 when all went.
    virtual int DeleteAll() = 0;

    // ------------------------------------------------------------ routes
    virtual int AddOutflow(int module, int route, std::string_view fileName) = 0;
    virtual int DelOutflow(int module, int route) = 0;
    // Family only (CR, RR, RV); a family without inflow routes answers 0.
    virtual int AddInflow(int /*module*/, int /*route*/, std::string_view /*fileName*/) { return 0; }
    virtual int DelInflow(int /*module*/, int /*route*/) { return 0; }

    // ------------------------------------------------------------ checks and the run
    // Prepares every module of the family for a run, whatever its flag; 1.
    virtual int Reset() = 0;
    // Checks one module, reporting a pass too unless the flag is "N"; 1 valid.
    virtual int Check(int module, std::optional<std::string_view> report = std::nullopt) = 0;
    // Check of every module; 1 when every one is valid.
    virtual int CheckAll(std::optional<std::string_view> report = std::nullopt) = 0;
    // Family only (CR, RR, RV): computes one Time Period 1..1800 of the
    // module; 1 or more ok, 0 or less the run must stop.
    virtual int Calculate(int /*module*/, int /*period*/) { return 0; }
    // Family only (RU): computes the whole simulation period of the module,
    // telling its progress as it goes; 1 or more ok.
    virtual int CalculateWholePeriod(int /*module*/, const ProgressReport& /*progress*/) { return 0; }
    // The module made ready for the months of a run (CR, RR, RV) or for its
    // whole period (RU); nullptr when no module has the number or the family
    // has no such form (the run then calls Calculate or CalculateWholePeriod).
    virtual std::unique_ptr<MonthlyModule> prepareMonths(int /*module*/) { return nullptr; }
    virtual std::unique_ptr<WholePeriodModule> prepareWholePeriod(int /*module*/) { return nullptr; }
    // Family only (CR, RV): appends the supply failure summaries (the failure
    // counters) to the open Simulation Error Report; 1, 0 when it is not open.
    virtual int WriteSErr() { return 0; }
    // Family only (RV): writes the module's line of the Summary File (the
    // storages of periods p-11..p) on an open channel; 0 when the channel
    // number is below 1, else 1 whether a line was written or not.
    virtual int WriteSE(int /*unit*/, int /*module*/, int /*period*/) { return 0; }

    // ------------------------------------------------------------ print-outs and dialogs
    // Every module into the print file, then printed; 1 printed.
    virtual int PrintAll() = 0;
    // One module into the print file, then printed; 1 printed.
    virtual int Print(int module) = 0;
    // Writes the print-out of one module to an open channel; 1 written.
    virtual int PrintM(int module, int unit) = 0;
    // The list dialog; 1.
    virtual int ShowAll() = 0;
    // The editor (its own event loop), on the module given or none. A page
    // letter opens it on that page where the family has one ("O" the runoff
    // Outflow page); others ignore it.
    virtual int Edit(std::optional<int> module = std::nullopt, std::optional<char> page = std::nullopt) = 0;
};

// The families by module code. The application registers one ModuleFamilyOps
// per family it has; a family not registered is absent (family() gives null)
// and the network model passes its modules over as it would an unknown code.
class ModuleFamilies {
public:
    ModuleFamilies() = default;
    ModuleFamilies(const ModuleFamilies&) = delete;
    ModuleFamilies& operator=(const ModuleFamilies&) = delete;

    // Registers (or replaces) the family of its code; the family must outlive
    // the registry's use. A code other than the four is ignored.
    void add(ModuleFamilyOps& family) {
        if (int i = slot(family.code()); i >= 0) families_[static_cast<std::size_t>(i)] = &family;
    }
    void remove(ModuleCode code) {
        if (int i = slot(code); i >= 0) families_[static_cast<std::size_t>(i)] = nullptr;
    }
    // The family of a module code; nullptr for any other code or a family
    // not registered.
    ModuleFamilyOps* family(ModuleCode code) const {
        int i = slot(code);
        return i < 0 ? nullptr : families_[static_cast<std::size_t>(i)];
    }
    // The family of a code as text (a list string, a network file): its two
    // letters as given (upper case).
    ModuleFamilyOps* family(std::string_view code) const {
        const std::optional<ModuleCode> c = parseModuleCode(code);
        return c ? family(*c) : nullptr;
    }
    // The family of a kind number 1..4; nullptr outside or when absent.
    ModuleFamilyOps* kind(int k) const {
        return k >= 1 && k <= 4 ? families_[static_cast<std::size_t>(k - 1)] : nullptr;
    }

private:
    // The kind number less one: the position in kModuleKinds.
    static int slot(ModuleCode code) {
        for (std::size_t i = 0; i < kModuleKinds.size(); ++i)
            if (code == kModuleKinds[i]) return static_cast<int>(i);
        return -1;
    }
    std::array<ModuleFamilyOps*, 4> families_{};
};

}  // namespace qavo
