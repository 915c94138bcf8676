// The module family pattern: the record store and the shared operations.

#include "modules/family.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/module_dialogs.h"
#include "services/message.h"
#include "services/output_file.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// The width a module family keeps a file name in.
constexpr std::size_t kFileNameWidth = 100;

// The check M.A.P. of a rainfile: unset up to this value; another module's
// M.A.P. further from it than the difference asks the user.
constexpr float kCheckMapUnset = 0.01f;
constexpr float kCheckMapDifference = 10.0f;

// The file kind under which a missing module file is reported: the label
// and the file selection of the family's own module files.
// The rules of the Module Pointer Array: the last match is found, spare
// records hold -1, and an erased record counted as in use unless its
// number was -1.
constexpr StoreRules kModuleRules{FindRule::Last, NextNumberRule{9999, 0}, -1, EraseRule::ByNumber};

// Only these four codes have a kind of their own; a family of another code reports under kind 0.
int missingFileKind(ModuleCode code) {
    switch (code) {
        case ModuleCode::RU:
            return 2;
        case ModuleCode::CR:
            return 3;
        case ModuleCode::RR:
            return 4;
        case ModuleCode::RV:
            return 5;
        default:
            return 0;
    }
}

}  // namespace

// The store calls back into the family through lambdas that hold this, so the object must stay at
// its address as long as the store is used. The store decides when a record is made or set up; the
// family supplies how, and the texts for a shortage of memory.
ModuleFamily::ModuleFamily(Services& svc, NetworkModel& net, const FamilyTraits& traits)
    : svc_(svc),
      net_(net),
      traits_(traits),
      store_(kModuleRules, svc.sg.flags().systemOk,
             {.make = [this] { return makeRecord(); },
              .initialise =
                  [this](int position) {
                      // INIT() answers 1 for a record that is set up. Another result is told in a
                      // box, and the callback hands nothing back to the store.
                      if (INIT(position) != 1) {
                          Message(svc_.es).clear().text(traits_.initFailedId).show(text(txt::kInitialisationError));
                      }
                  },
              .outOfMemory =
                  [this](Shortage what) {
                      svc_.es.ES_OutOfMem(text(what == Shortage::Record ? traits_.recordNameId : traits_.arrayNameId),
                                          1);
                  }}) {}

ModuleFamily::~ModuleFamily() = default;

// ---------------------------------------------------------------- texts

std::string ModuleFamily::text(const FamilyText& t) const {
    // The id goes first: an own text is used only while the id is 0.
    if (t.id != 0) return svc_.lg.text(t.id);
    return std::string(t.text);
}

std::string ModuleFamily::text(int id) const { return svc_.lg.text(id); }

void ModuleFamily::setStatus(const FamilyText& t) { svc_.kit.setStatusText(2, text(t)); }

void ModuleFamily::infoBox(const FamilyText& title) { msg().inform(title); }

FixedText ModuleFamily::standardFileName(int module) {
    // Built from the network name, the family's code and the module number, with the input folder
    // put in front. IsChanged() looks for the same pieces in a record's file name, so the two have
    // to be kept in step.
    FixedText name(100);
    svc_.files.MakeMFN(name, svc_.sg.SG_GetNetName().view(), traits_.code, module, ".DAT");
    svc_.files.MakePath(name, svc_.sg.SG_GetInDir().view());
    return name;
}

std::string ModuleFamily::fileField(std::string_view name) const {
    FixedText field(100, name);
    // The result has one character here even when the name is empty, so a caller does not get an
    // empty string from this branch.
    if (field.trimmedLength() <= 1) return std::string(1, field[0]);
    const FixedText& folder = svc_.sg.SG_GetInDir();
    // A name shorter than the folder cannot hold it: it is written whole, as
    // the part after a folder it does not hold is.
    if (field.trimmedLength() < folder.trimmedLength()) {
        UPCASE(field);
        return field.trimmed();
    }
    return AFTER(svc_.es, field.trimmed(), folder.trimmed()).trimmed();
}

std::optional<std::string> ModuleFamily::inputFile(FixedText& name, int kind) {
    // The folder goes in front in a field wide enough for both: a name that
    // does not fit the 100 characters a file name is kept in is told, not cut.
    const std::string_view folder = svc_.sg.SG_GetInDir().view();
    FixedText path(name.width() + folder.size(), name.view());
    svc_.files.MakePath(path, folder);
    std::string full = path.trimmed();
    // A name that is too long leaves the caller's field as it was.
    if (!svc_.files.nameFits(full, kFileNameWidth)) return std::nullopt;
    // From here the caller's field holds the name with its folder, also when the user then gives
    // up on a missing file.
    name.assign(full);
    if (!full.empty() && svc_.files.EXISTS(full) == 0) {
        // Starts as cancelled, so that the answer is nullopt unless DFileFix() clears it.
        int cancelled = 1;
        svc_.files.DFileFix(full, kind, cancelled);
        if (cancelled != 0) return std::nullopt;
    }
    return full;
}

// ---------------------------------------------------------------- records

ModuleRecord* ModuleFamily::recordAt(int position) { return store_.at(position); }
const ModuleRecord* ModuleFamily::recordAt(int position) const { return store_.at(position); }

// The number is looked up anew on each call. Callers that start from a number of unknown origin
// must test the pointer, as GetName(), IsChanged() and Save() do.
ModuleRecord* ModuleFamily::recordOf(int module) { return recordAt(Find(module)); }
const ModuleRecord* ModuleFamily::recordOf(int module) const { return recordAt(Find(module)); }

int ModuleFamily::New() { return store_.take(); }

int ModuleFamily::Find(int module) const { return store_.find(module); }

int ModuleFamily::NextNumber() const { return store_.nextNumber(); }

void ModuleFamily::GetName(int module, FixedText& name) const {
    name.clear();
    if (const ModuleRecord* r = recordOf(module)) name.assign(r->name.view());
}

FixedText ModuleFamily::GetName(int module) const {
    FixedText name(20);
    GetName(module, name);
    return name;
}

std::span<const int> ModuleFamily::sortedNumbers() const { return store_.numbersAscending(9999); }

// k counts from 1 in ascending order of the module numbers and is not a record position. A k
// outside the list leaves the text empty.
void ModuleFamily::GetMenuString(FixedText& out, int k) const {
    out.clear();
    const int n = GetCount();
    if (n <= 0 || k < 1) return;
    const std::span<const int> numbers = sortedNumbers();
    // The smaller of the two bounds k, so that the index k - 1 stays inside the span.
    const int found = std::min<int>(n, static_cast<int>(numbers.size()));
    if (k > found) return;
    const int module = numbers[static_cast<std::size_t>(k - 1)];
    std::string s = std::to_string(module);
    // The number is padded to 8 characters so that the names line up: module 12 named Hill gives
    // "12", six blanks and "( Hill )".
    if (s.size() < 8) s.append(8 - s.size(), ' ');
    s += "( ";
    s += recordOf(module)->name.trimmed();
    s += " )";
    out.assign(s);
}

FixedText ModuleFamily::GetMenuString(int k) const {
    FixedText text(48);
    GetMenuString(text, k);
    return text;
}

// Fills the ErrorString and shows nothing: the caller appends its own text and opens the box. A
// position outside the store is no error here; the block then carries the label for that case and
// the position in place of a module number.
int ModuleFamily::MsgModule(int position) {
    Message m(svc_.es);
    m.clear();
    if (position >= 1 && position <= GetCount()) {
        const ModuleRecord& r = held(position);
        m.str(text(traits_.label)).value(r.name.view()).brk().text(txt::kModuleNumberLabel).number(r.number);
    } else {
        m.str(text(traits_.outOfRangeLabel))
            .value(text(traits_.unnamed))
            .brk()
            .text(txt::kModuleNumberLabel)
            .number(position);
    }
    // The breaks part the block from the text that the caller adds next.
    m.brk().brk();
    return 1;
}

void ModuleFamily::giveBack(int position) {
    // The number goes to -1, the mark of a spare record, before the store takes the record back;
    // else a lookup could still meet the old number. The store is told no position, so this must
    // be the record that was taken last.
    setNumber(held(position), -1);
    store_.giveBack();
}

// ---------------------------------------------------------------- reading

void ModuleFamily::numberConflict(ModuleRecord& record) {
    msg()
        .heading(Find(record.number))
        .text(txt::kNumberConflict)
        .brk()
        .text(txt::kMarkedChanged)
        .show(txt::kNumberConflictTitle);
    // The number asked for stays in the record and the one in the file is dropped. The mark makes
    // IsChanged() answer 1, so that saving writes a file with the right number.
    record.changed = 1;
}

int ModuleFamily::ReadFrame(int module, std::string_view fileName, std::optional<int> createOnly,
                            const std::function<void(ModuleRecord&, ModuleFileReader&)>& body) {
    // The frame shared by the families' reads. The checks that need no record come first, then a
    // record is taken and numbered, the file is opened, its number and name are read, and body
    // reads what follows. The answer is 0 when no module was added. It is 1 when the record stays
    // in the store, also after a read error, so a caller that needs good data has to look at valid
    // as well.
    setStatus(traits_.readingStatus);
    const std::string given = trimmedText(fileName);

    if (!svc_.files.nameFits(given, kFileNameWidth)) {
        setStatus(txt::kReady);
        return 0;
    }
    // An empty name is let through because it stands for the standard file name, which is filled
    // in further down.
    if (given.size() > 1 && svc_.files.EXISTS(given) == 0) {
        svc_.files.DFileMissing(given, missingFileKind(traits_.code));
        setStatus(txt::kReady);
        return 0;
    }
    // Numbers must be unique, since records are looked up by number and the last match wins.
    // Testing this before a record is taken means there is nothing to give back on refusal.
    if (Find(module) > 0) {
        msg()
            .clear()
            .text(traits_.existsLabel)
            .brk()
            .text(txt::kModuleNumberLabel)
            .number(module)
            .brk()
            .text(txt::kAlreadyExists)
            .show(txt::kModuleInputError);
        setStatus(txt::kReady);
        return 0;
    }
    // No record is taken while systemOk is 0. Edit() clears the flag when memory runs out, and a
    // Delete() that succeeds sets it again.
    if (svc_.sg.flags().systemOk == 0) {
        setStatus(txt::kReady);
        return 0;
    }

    int position = 0;
    // A last record that is in use but still free is filled instead of taking another one.
    if (store_.lastInUseIsFree()) {
        position = GetCount();
    } else {
        position = New();
        if (position == 0) {
            setStatus(txt::kReady);
            return 0;
        }
    }
    ModuleRecord& r = held(position);
    // Numbered before the file is read, so that the messages below can find the record through
    // Find(module).
    setNumber(r, module);
    if (given.empty()) {
        r.fileName = standardFileName(module);
    } else {
        r.fileName.assign(given);
    }

    // A createOnly below 1 asks for the record alone: no file is opened, and the blank file name
    // makes IsChanged() count the module as not yet saved. With createOnly absent, or 1 and above,
    // the file is read.
    if (createOnly && *createOnly < 1) {
        r.fileName.clear();
        setStatus(txt::kReady);
        return 1;
    }

    std::string name = r.fileName.trimmed();
    // Starts as a failure, so that only a CHECKI() that sets it to 0 lets the read go on.
    int status = 1;
    svc_.files.CHECKI(traits_.readUnit, name, status);
    if (status != 0) {
        giveBack(position);
        msg()
            .heading(position)
            .text(txt::kErrorReadingFile)
            .str(name)
            .brk()
            .text(txt::kLastLineRead)
            .number(0)
            .show(txt::kModuleInputFileError);
        setStatus(txt::kReady);
        return 0;
    }
    // The name is taken back from CHECKI(), so that the record names the file under which the unit
    // was opened.
    r.fileName.assign(name);
    // Valid until shown otherwise: body can clear the flag for contents it rejects, and a read
    // error clears it below. Set after body, it would wipe out that verdict.
    r.valid = 1;
    r.changed = 0;

    bool readError = false;
    int lines = 0;
    if (UnitFile* file = svc_.units.file(traits_.readUnit)) {
        ModuleFileReader in(*file);
        int numberRead = 0;
        if (in.read(numberRead, r.name)) {
            // A differing number is told and does not stop the read. body is skipped only when the
            // line with number and name could not be read.
            if (numberRead != module) numberConflict(r);
            body(r, in);
        }
        readError = in.failed();
        lines = in.lines();
    } else {
        readError = true;
    }
    // The record stays in the store with valid at 0, so that the module can still be opened in the
    // editor and put right.
    if (readError) {
        msg()
            .heading(Find(module))
            .text(txt::kErrorReadingFile)
            .str(name)
            .brk()
            .text(txt::kLastLineRead)
            .number(lines)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
    if (svc_.units.isOpen(traits_.readUnit)) svc_.units.close(traits_.readUnit);

    // The file was read to its end but body found faults in it. After a read error the user has
    // already had a message, so this one is left out.
    if (r.valid == 0 && !readError) {
        msg()
            .heading(Find(module))
            .text(txt::kErrorsInFile)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
    }
    setStatus(txt::kReady);
    return 1;
}

// ---------------------------------------------------------------- writing

int ModuleFamily::WriteModuleFile(int position, const ModuleFileWriter& writer) {
    // Tested before the output file is opened, so a value that does not fit its field costs the
    // user nothing of the file on disk.
    if (writer.refused()) {
        msg()
            .heading(position)
            .str("The module was NOT saved: the value of")
            .str(writer.refusedField())
            .str(writer.refusedReason())
            .brk()
            .str("The module file was left as it was.")
            .show(txt::kOutputFileError);
        return 0;
    }

    // The lines go into a file that takes the module file's place only when
    // all of it was written: a failed write leaves the old file whole.
    ModuleRecord& record = held(position);
    // The file is written under the standard name, not the one the module was read from. A module
    // read from another folder or network thus gets a file of its own in the input folder, and the
    // record takes that name only once the file is complete.
    std::string name = standardFileName(record.number).trimmed();
    OutputFile out(svc_, traits_.writeUnit);
    if (!out.open(name, &svc_.sg.flags().overwriteAll)) return 0;
    for (const std::string& line : writer.lines()) {
        // A failed line only ends the loop; close() below is where the failure is noticed and
        // told.
        if (!out.writeLine(line)) break;
    }
    if (!out.close()) {
        MsgModule(position);
        out.tellFailure(true);
        return 0;
    }
    record.fileName.assign(name);
    return 1;
}

// ---------------------------------------------------------------- saving and deleting

int ModuleFamily::IsChanged(int module) {
    // -1 marks spare records, so it is never looked up as a module.
    if (module == -1) return 0;
    const ModuleRecord* r = recordOf(module);
    if (r == nullptr) return 0;
    if (r->changed != 0) return 1;
    // Families with route marks also count as changed when a route of theirs does. The second
    // argument tells the side: 1 for an inflow, 0 for an outflow, here as in Save().
    if (traits_.routeMarks) {
        for (int route : inflowRoutes(*r)) {
            if (net_.rt.RT_FNChanged(route, 1) != 0) return 1;
        }
        for (int route : outflowRoutes(*r)) {
            if (net_.rt.RT_FNChanged(route, 0) != 0) return 1;
        }
    }
    // An untouched record still counts as changed when its file is not the one this network would
    // write. The name must hold the input folder and the network name, code and number in one run;
    // for network TEST and module 12 that is TEST, the code and 12.
    if (r->fileName.blank()) return 1;
    if (WITHIN(r->fileName.view(), svc_.sg.SG_GetInDir().view()) == 0) return 1;
    const std::string stem =
        svc_.sg.SG_GetNetName().trimmed() + std::string(codeText(traits_.code)) + std::to_string(module);
    if (WITHIN(r->fileName.view(), stem) == 0) return 1;
    return 0;
}

// With ask above 0 the user is asked in either case, and only the question differs. Without
// asking, a changed module is written at once, while an unchanged one is left alone and gives 0. A
// No gives 1, as a write that worked does.
int ModuleFamily::Save(int module, int ask) {
    const int position = Find(module);
    int result = 0;
    if (IsChanged(module) == 1) {
        if (ask > 0) {
            const bool yes = msg().heading(position).text(traits_.saveChanged).askYes(txt::kSaveTitle);
            result = yes ? Write(module) : 1;
        } else {
            result = Write(module);
        }
    } else if (ask > 0) {
        const bool yes = msg().heading(position).text(traits_.saveUnchanged).askYes(txt::kSaveTitle);
        result = yes ? Write(module) : 1;
    }
    // Reached by a No as well: the changes then count as settled, and the changed flag and the
    // route marks are dropped without a file being written. A route that does not take its mark
    // turns the answer to 0, though the module's own flag is already cleared.
    if (result == 1) {
        if (ModuleRecord* r = recordOf(module)) {
            r->changed = 0;
            if (traits_.routeMarks) {
                for (int route : inflowRoutes(*r)) {
                    if (net_.rt.RT_FNSaved(route, 1) < 1) result = 0;
                }
                for (int route : outflowRoutes(*r)) {
                    if (net_.rt.RT_FNSaved(route, 0) < 1) result = 0;
                }
            }
        }
    }
    return result;
}

// A module that is missing or unchanged needs no question. For a changed one a No lets the
// deletion go on, because Save() answers 1 for it; a failed write or a refused route mark stops
// it.
int ModuleFamily::CanDelete(int module) {
    if (Find(module) == 0 || IsChanged(module) == 0) return 1;
    return Save(module, 1) > 0 ? 1 : 0;
}

int ModuleFamily::Delete(int module) {
    if (allocated() == 0) return 0;
    if (Find(module) == 0) return 0;
    if (CanDelete(module) == 0) return 0;
    // Looked up after CanDelete(), which may have asked the user and written the file; the
    // position used below is the one that holds now.
    const int position = Find(module);
    if (position == 0) return 0;
    ModuleRecord& r = held(position);

    // A rainfile that cannot be released is told, and the deletion goes on.
    const int rainfile = rainfileOf(r);
    if (rainfile > 0 && net_.rg.RG_Release(rainfile) < 1) {
        msg().heading(position).text(traits_.deleteRainfile).show(traits_.deleteTitle);
    }
    auto notRemoved = [&](const FamilyText& word, int route) {
        msg()
            .heading(position)
            .text(traits_.deleteError)
            .number(module)
            .brk()
            .text(word)
            .number(route)
            .text(traits_.notRemoved)
            .show(traits_.deleteTitle);
    };
    // Each route is detached by setting its end at this module to -1 with a blank code. This has
    // to come before the erase, as the lists of routes are taken from the record. A route that
    // refuses is told and does not hold up the rest.
    for (int route : inflowRoutes(r)) {
        if (net_.rt.RT_SetNDN(route, -1, "  ") < 1) notRemoved(traits_.inflowWord, route);
    }
    for (int route : outflowRoutes(r)) {
        if (net_.rt.RT_SetNUP(route, -1, "  ") < 1) notRemoved(traits_.outflowWord, route);
    }

    store_.erase(position);
    // The erase gave a record back, so reading modules, which ReadFrame() refuses while the flag
    // is 0, is open again.
    svc_.sg.flags().systemOk = 1;
    return 1;
}

int ModuleFamily::DeleteAll() {
    bool all = true;
    while (allocated() > 0) {
        if (Delete(held(allocated()).number) != 1) all = false;
    }
    if (!all) {
        msg().clear().text(traits_.deleteAllText).inform(traits_.deleteAllTitle);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- routes

void ModuleFamily::routeRefused(int position, int route, bool exists, const RefusedRouteTexts& t) {
    // exists picks between two refusals: a route that is not there is a programming error, while
    // one that is there but not ready is told under the title for the order of calculation.
    if (!exists) {
        msg().heading(position).text(t.missingLabel).number(route).text(t.missing).show(txt::kProgrammingError);
        return;
    }
    msg()
        .heading(position)
        .text(t.label)
        .number(route)
        .text(t.notReady)
        .brk()
        .text(t.calculateFirst)
        .show(t.sequenceTitle);
}

int ModuleFamily::findSlot(const RouteSlots& slots, int route) const {
    // A null count means that the family has no slots on this side. The result is an index from 0,
    // unlike record positions, which start at 1, so -1 and not 0 says not found.
    if (slots.count == nullptr) return -1;
    for (int i = 0; i < *slots.count && i < slots.capacity(); ++i) {
        if (slots.routes[static_cast<std::size_t>(i)] == route) return i;
    }
    return -1;
}

int ModuleFamily::addRoute(bool inflow, int module, int route, std::string_view fileName) {
    // Serves both sides. A route that does not exist yet is read from its file and appended; one
    // already on this side only has its end set again; one on the other side is refused; any other
    // existing route is appended and its end set. Without texts for the side the family takes no
    // routes there, and the answer is 0 with no message.
    const RouteTexts* t = inflow ? traits_.inflowTexts : traits_.outflowTexts;
    if (t == nullptr) return 0;
    const int position = Find(module);
    if (position == 0 || module == -1) {
        msg().heading(position).text(t->addFirstLine).brk().text(t->undefinedModule).show(txt::kProgrammingError);
        return 0;
    }
    ModuleRecord& r = held(position);
    // The slots point into the record: writing through count and routes changes the record itself.
    RouteSlots mine = inflow ? inflowSlots(r) : outflowSlots(r);
    RouteSlots other = inflow ? outflowSlots(r) : inflowSlots(r);
    if (mine.count == nullptr) return 0;
    const int most = inflow ? traits_.maxInflows : traits_.maxOutflows;
    // The limit of the family and the size of the array both bind: a limit of 5 with 3 slots
    // leaves room for 3.
    const int capacity = std::min(most, mine.capacity());
    Routes& rt = net_.rt;
    auto setEnd = [&](int m, ModuleCode code) {
        // An inflow ends at this module and so has RT_SetNDN() called for it; an outflow gets
        // RT_SetNUP().
        return inflow ? rt.RT_SetNDN(route, m, code) : rt.RT_SetNUP(route, m, code);
    };
    auto noRoom = [&] {
        msg()
            .heading(position)
            .text(t->addFirstLine)
            .brk()
            .text(t->noMore)
            .brk()
            .text(t->maxAllowed)
            .number(most)
            .show(t->addTitle);
    };
    auto append = [&] {
        const int index = *mine.count;
        mine.routes[static_cast<std::size_t>(index)] = route;
        ++*mine.count;
        // Called when route and count are both in place, so that the family's hook sees the
        // finished list.
        routeAppended(r, inflow, index);
        return index;
    };

    if (rt.RT_Exists(route) < 1) {
        // Room is tested before the route is read, so that a full module does not leave behind a
        // route that nothing uses.
        if (*mine.count >= capacity) {
            noRoom();
            return 0;
        }
        if (rt.RT_Read(route, fileName) < 1) {
            msg()
                .heading(position)
                .text(t->addFirstLine)
                .brk()
                .phrase(t->creationFailed, route, module)
                .show(t->addTitle);
            return 0;
        }
        append();
        r.changed = 1;
        return setEnd(module, traits_.code) >= 1 ? 1 : 0;
    }
    // Adding a route twice makes no second slot and leaves the changed flag alone; setting the end
    // again is the only effect.
    if (findSlot(mine, route) >= 0) {
        if (setEnd(module, traits_.code) >= 1) return 1;
        msg().heading(position).text(t->addFirstLine).brk().phrase(t->redefinition, route, module).show(t->addTitle);
        return 0;
    }
    // The same route on both sides would make the module flow into itself.
    if (findSlot(other, route) >= 0) {
        msg().heading(position).text(t->addFirstLine).brk().phrase(t->otherSide, route, module).show(t->addTitle);
        return 0;
    }
    // Tested after the search for the route, so a full module can still have one of its own routes
    // added again.
    if (*mine.count >= capacity) {
        noRoom();
        return 0;
    }
    const int index = append();
    if (setEnd(module, traits_.code) < 1) {
        // The end could not be set, so the slot just filled is taken out again and the record is
        // back as it was, with its changed flag untouched.
        removeSlot(r, mine, inflow, index);
        return 0;
    }
    r.changed = 1;
    // A route that exists already is read again only when a file name was given, and the result
    // does not alter the answer.
    if (!trimmedView(fileName).empty()) rt.RT_Read(route, fileName);
    return 1;
}

void ModuleFamily::removeSlot(ModuleRecord& r, RouteSlots& slots, bool inflow, int index) {
    // Closes the gap and keeps the order: routes 4, 7, 9 with index 1 become 4, 9, 0 with a count
    // of 2. The index must lie below the count.
    for (int i = index; i + 1 < *slots.count; ++i) {
        slots.routes[static_cast<std::size_t>(i)] = slots.routes[static_cast<std::size_t>(i + 1)];
    }
    --*slots.count;
    slots.routes[static_cast<std::size_t>(*slots.count)] = 0;
    // The hook gets the index the route had, after the list has already closed up.
    routeRemoved(r, inflow, index);
}

int ModuleFamily::delRoute(bool inflow, int module, int route) {
    const RouteTexts* t = inflow ? traits_.inflowTexts : traits_.outflowTexts;
    if (t == nullptr) return 0;
    return DeleteRoute(inflow, module, route, *t);
}

int ModuleFamily::DeleteRoute(bool inflow, int module, int route, const RouteTexts& texts) {
    // A position of 0 and the number -1 are both refused: -1 is what spare records hold and names
    // no module.
    const int position = Find(module);
    if (position == 0 || module == -1) {
        msg()
            .heading(position)
            .text(texts.delFirstLine)
            .brk()
            .phrase(texts.delUndefinedModule, route, module)
            .show(txt::kProgrammingError);
        return 0;
    }
    Routes& rt = net_.rt;
    if (rt.RT_Exists(route) < 1) {
        msg()
            .heading(position)
            .text(texts.delFirstLine)
            .brk()
            .phrase(texts.routeMissing, route, module)
            .show(txt::kProgrammingError);
        return 0;
    }
    ModuleRecord& r = held(position);
    RouteSlots mine = inflow ? inflowSlots(r) : outflowSlots(r);
    const int index = findSlot(mine, route);
    if (index < 0) {
        msg().heading(position).phrase(texts.notOneOf, route, module).show(texts.delTitle);
        return 0;
    }
    const int cleared = inflow ? rt.RT_SetNDN(route, -1, "  ") : rt.RT_SetNUP(route, -1, "  ");
    // A route whose end cannot be cleared is told, but the module still lets go of it and the
    // answer stays 1.
    if (cleared < 1) msg().heading(position).phrase(texts.endNotCleared, route, module).show(texts.delTitle);
    removeSlot(r, mine, inflow, index);
    r.changed = 1;
    return 1;
}

int ModuleFamily::AddOutflow(int module, int route, std::string_view fileName) {
    return addRoute(false, module, route, fileName);
}
int ModuleFamily::AddInflow(int module, int route, std::string_view fileName) {
    return addRoute(true, module, route, fileName);
}
int ModuleFamily::DelOutflow(int module, int route) { return delRoute(false, module, route); }
int ModuleFamily::DelInflow(int module, int route) { return delRoute(true, module, route); }

// ---------------------------------------------------------------- checks and print-outs

int ModuleFamily::CheckAll(std::optional<std::string_view> report) {
    // The numbers are copied first, so the loop does not lean on positions while Check() runs. An
    // empty store gives 1, as 0 valid modules equal 0 modules.
    std::vector<int> modules;
    for (int p = 1; p <= GetCount(); ++p) modules.push_back(held(p).number);
    int valid = 0;
    for (int module : modules) {
        if (Check(module, report) >= 1) ++valid;
    }
    return valid == static_cast<int>(modules.size()) ? 1 : 0;
}

int ModuleFamily::printTo(int unit, const std::vector<int>& modules) {
    std::string name = svc_.sg.SG_GetOutDir().trimmed() + "QAVO2000.prt";
    auto& flags = svc_.sg.flags();
    // Raised for the one call of CHECKO() and then set to 0, whatever it held before, so that
    // later files are not written under it.
    flags.overwriteAll = 1;
    int status = 1;
    svc_.files.CHECKO(unit, name, status, &flags.overwriteAll, text(traits_.printLabel));
    flags.overwriteAll = 0;
    if (status != 0) return 0;

    bool all = true;
    bool first = true;
    for (int module : modules) {
        if (!first) {
            // A form feed goes between modules and not before the first, so each starts on a page
            // of its own without a blank one in front.
            if (UnitFile* f = svc_.units.file(unit)) f->writeLine("\f");
        }
        first = false;
        if (PrintM(module, unit) < 1) all = false;
    }
    // Closed before printing, because the print call opens the file by its name and needs the
    // whole text in it. A module that failed to print keeps the file from being sent.
    if (svc_.units.isOpen(unit)) svc_.units.close(unit);
    if (!all) return 0;
    return svc_.printing.MN_PrintTextFile(name, 80) >= 1 ? 1 : 0;
}

int ModuleFamily::PrintAll() {
    std::vector<int> modules;
    for (int p = 1; p <= GetCount(); ++p) modules.push_back(held(p).number);
    return printTo(traits_.printAllUnit, modules);
}

int ModuleFamily::Print(int module) { return printTo(traits_.printOneUnit, {module}); }

int ModuleFamily::printHead(int unit, const ModuleRecord& r, int titleId, int numberLabelId, int nameLabelId) {
    Messages& es = svc_.es;
    Message(es).clear().gap(20).text(titleId).number(r.number);
    // Only this first write is tested; a unit that takes no output ends the head here. Writing the
    // cleared ErrorString below gives an empty line under the title.
    if (svc_.er.ES_WRITE(unit) < 1) return 0;
    es.ES_Clear();
    svc_.er.ES_WRITE(unit);

    Message(es).clear().text(numberLabelId).number(r.number);
    svc_.er.ES_WRITE(unit);

    Message(es).clear().text(nameLabelId).value(r.name.view());
    svc_.er.ES_WRITE(unit);
    return 1;
}

void ModuleFamily::printMapAndRainfile(int unit, int indent, int mapLabelId, float map, int rainfileLabelId,
                                       int rainfile) {
    Messages& es = svc_.es;
    // The M.A.P. is printed in whole millimetres, cut and not rounded: 812.9 shows as 812.
    Message(es).clear().gap(indent).text(mapLabelId).number(cutToInt(map)).str("mm");
    svc_.er.ES_WRITE(unit);

    Message(es).clear().gap(indent).text(rainfileLabelId).value(net_.rg.RG_GetFileName(rainfile).view());
    svc_.er.ES_WRITE(unit);
}

int cutToInt(float value) {
    // Converting a NaN or a float outside the range of int is undefined in C++, so these are
    // caught first: NaN gives 0 and the rest the nearest limit. As a float the largest int becomes
    // 2147483648, one too many, which is why the test is >= and not >.
    if (std::isnan(value)) return 0;
    const float t = std::trunc(value);
    if (t >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// ---------------------------------------------------------------- dialogs

int ModuleFamily::ShowAll() {
    std::unique_ptr<kit::Dialog> dialog = svc_.kit.loadDialog(traits_.listDialog);
    if (!dialog) {
        svc_.es.ES_TakeKitError("Function ShowAll");
        return 0;
    }
    const int grid = traits_.listGrid;
    const int n = GetCount();
    // The grid keeps one row even when there are no modules.
    dialog->setGridRows(grid, n > 0 ? n : 1);
    dialog->setColumnState(grid, 1, kit::FieldState::ReadOnly);

    int result = 1;
    int found = 0;
    int unticked = 0;
    const std::vector<int> numbers(sortedNumbers().begin(), sortedNumbers().end());
    for (int module : numbers) {
        if (found >= n) break;
        const ModuleRecord& r = *recordOf(module);
        ++found;
        // The tick shows whether the module is valid; its column was made read-only above, so the
        // user cannot alter it here.
        dialog->setCell(grid, 1, found, r.valid == 1 ? "1" : "0");
        dialog->setCellInt(grid, 2, found, module);
        dialog->setCell(grid, 3, found, r.name.trimmed());
        if (r.valid != 1) ++unticked;
    }
    if (found < n) result = 0;
    if (n > 0) {
        dialog->setText(dlg::module_list::kText, text(unticked > 0 ? traits_.listAttention : traits_.listAllValid));
    }
    dialog->showModal();
    // The dialog is closed before the kit's error is taken, so that an error from closing it is
    // picked up too.
    dialog.reset();
    svc_.es.ES_TakeKitError("Function ShowAll");
    return result;
}

// The codes as the editor uses them: 0 with position 0 when no module is chosen, 1 to show a
// record on the pages, 2 to take the pages over into it. This body only checks the code; 1 means
// it was one of the three.
int ModuleFamily::Edit_GS(int /*position*/, int code) {
    if (code >= 0 && code <= 2) return 1;
    Msg m = msg();
    m.clear().text(txt::kProgrammingError).brk();
    if (traits_.editGsCodeText.empty()) {
        m.str("The function should be called with a code of 0, 1 or 2.");
    } else {
        m.text(traits_.editGsCodeText);
    }
    if (traits_.editGsTitle.empty()) {
        svc_.es.ES_Show("Function " + std::string(codeText(traits_.code)) + "_EDIT_GS:");
    } else {
        m.show(traits_.editGsTitle);
    }
    return 0;
}

kit::Dialog* ModuleFamily::editorPages() {
    // Null whenever Edit() is not running, and also while systemOk is 0, so callers have to test
    // the pointer before they touch a page.
    return editor_ != nullptr && svc_.sg.flags().systemOk != 0 ? editor_ : nullptr;
}

void ModuleFamily::takeKitError(std::string_view label) { svc_.es.ES_TakeKitError(label); }

ModuleFamily::RainfileRead ModuleFamily::takeRainfileField(kit::Dialog& d, kit::Ctl field, ModuleRecord& record,
                                                           int& rainfile, int removeErrorId) {
    Rainfiles& rg = net_.rg;
    const std::string typed = trimmedText(d.getText(field));
    // The rainfile held is let go when the field was emptied or names another file; COMPARE()
    // giving 0 is taken as different.
    if (rainfile >= 1 && (typed.empty() || COMPARE(typed, rg.RG_GetFileName(rainfile).view(), 0) == 0)) {
        // The name is fetched before the release, since the message below needs it and the number
        // may mean nothing afterwards.
        const FixedText old = rg.RG_GetFileName(rainfile);
        if (rg.RG_Release(rainfile) == 1) {
            rainfile = 0;
            record.changed = 1;
        } else {
            msg().clear().text(removeErrorId).str(old.trimmed()).show(txt::kProgrammingError);
        }
    }
    // Reads only when rainfile is 0 by now. If the release failed, the old number is still there
    // and the typed name is not read.
    return readTypedRainfile(typed, record, rainfile);
}

ModuleFamily::RainfileRead ModuleFamily::readTypedRainfile(std::string_view typed, ModuleRecord& record,
                                                           int& rainfile) {
    // Nothing was typed or a rainfile is held already: None is no failure. After Failed the
    // rainfile stays at 0 and the record is not marked as changed.
    if (typed.empty() || rainfile >= 1) return RainfileRead::None;
    FixedText path(kFileNameWidth, typed);
    svc_.files.MakePath(path, svc_.sg.SG_GetInDir().view());
    const int number = net_.rg.RG_Read(path.trimmed());
    if (number < 1) return RainfileRead::Failed;
    rainfile = number;
    record.changed = 1;
    return RainfileRead::Read;
}

void ModuleFamily::offerCheckMap(int rainfile, float map) {
    if (rainfile < 1) return;
    Rainfiles& rg = net_.rg;
    const float check = rg.RG_GetCheckMAP(rainfile);
    // With no value set, a usable M.A.P. is handed over directly. Otherwise it takes a difference
    // of more than 10: against 800, an M.A.P. of 805 or 810 does nothing and 815 is handed over.
    if (check <= kCheckMapUnset) {
        if (map > kCheckMapUnset) rg.RG_SetCheckMAP(rainfile, map);
    } else if (std::fabs(map - check) > kCheckMapDifference) {
        rg.RG_SetCheckMAP(rainfile, map);
    }
}

void ModuleFamily::editorFirstPass(kit::Dialog& dialog, int /*position*/, std::optional<char> /*page*/) {
    dialog.selectPage(traits_.editorTab, traits_.generalPage);
    dialog.setFocus(kit::Ctl(traits_.generalPage, traits_.nameField));
}

void ModuleFamily::editorEvent(kit::Dialog&, const kit::Event&, int) {}

// The changed flag is cleared while the values are taken over, so that a
// flag set again tells that this take-over changed the record; the flag it
// had stays.
int ModuleFamily::takeOver(int position) {
    // With position 0, when no module is chosen, there is no flag to watch: Edit_GS() runs and
    // edited_ stays as it is.
    ModuleRecord* r = position >= 1 && position <= GetCount() ? recordAt(position) : nullptr;
    const int before = r != nullptr ? r->changed : 0;
    if (r != nullptr) r->changed = 0;
    const int result = Edit_GS(position, 2);
    if (r != nullptr) {
        if (r->changed != 0) edited_ = true;
        // A record that came in with the flag at 1 and is not touched goes 1, 0 and back to 1,
        // while edited_ stays false. Edit() thus does not answer for a change made before it was
        // opened.
        if (before != 0) r->changed = before;
    }
    return result;
}

void ModuleFamily::pageEvent(kit::Dialog& dialog, const kit::Event& event, int position) {
    // Watches the flag in the same way as takeOver(), for changes that a family makes straight
    // from an event on its pages.
    ModuleRecord* r = position >= 1 && position <= GetCount() ? recordAt(position) : nullptr;
    const int before = r != nullptr ? r->changed : 0;
    if (r != nullptr) r->changed = 0;
    editorEvent(dialog, event, position);
    if (r != nullptr) {
        if (r->changed != 0) edited_ = true;
        if (before != 0) r->changed = before;
    }
}

bool ModuleFamily::fitsModuleFile(std::string_view field, float value, editor::FileField format,
                                  std::optional<editor::ValueRange> limits) {
    // The range is only for the message. The decision rests on writing the value in the format and
    // on the caller's limits, so a value is refused when either fails; NaN and infinity fail in
    // fits().
    const editor::ValueRange allowed = editor::allowedRange(format, limits);
    const bool within = !limits || (value >= limits->minimum && value <= limits->maximum);
    if (editor::fits(value, format) && within) return true;
    Msg m = msg();
    m.clear().str("The value");
    if (std::isfinite(value)) {
        // As typed, so far as three decimals show it.
        std::string shown = editor::boundText(value, editor::fixed(0, 3));
        // Drops the zeros after the point, then the point: 12.500 becomes 12.5 and 12.000 becomes
        // 12. It stops once the point is gone, so 100.000 keeps the zeros of 100.
        while (shown.find('.') != std::string::npos && (shown.back() == '0' || shown.back() == '.')) {
            const bool point = shown.back() == '.';
            shown.pop_back();
            if (point) break;
        }
        m.str(shown);
    }
    m.str("of").str(field).str("cannot be taken:").brk();
    m.str(field).str("must lie between").str(editor::boundText(allowed.minimum, format)).str("and");
    m.str(editor::boundText(allowed.maximum, format)).glue().str(".");
    m.show(txt::kInputError);
    return false;
}

namespace {

// A read of a field that answers what it holds, and whether that was a
// number; the kit's pending error of an earlier call is not the field's.
template <class Read>
auto readNumber(kit::Kit& kit, Read read) {
    // Emptied before the read and asked after it, in this order, so that an error found then
    // belongs to this read.
    kit.takeError();
    auto value = read();
    const bool number = kit.takeError() != kit::kErrNotANumber;
    return std::pair{value, number};
}

}  // namespace

// Tells the user itself, so a caller that gets nullopt has only to leave its value alone. The same
// holds for typedCellReal() and typedInt().
std::optional<float> ModuleFamily::typedReal(kit::Dialog& d, kit::Ctl c, std::string_view field) {
    const auto [value, number] = readNumber(svc_.kit, [&] { return d.getReal(c); });
    if (number) return value;
    msg().clear().str("The field").str(field).str("does not hold a number.").show(txt::kInputError);
    return std::nullopt;
}

std::optional<float> ModuleFamily::typedCellReal(kit::Dialog& d, kit::Ctl grid, int column, int row,
                                                 std::string_view field) {
    const auto [value, number] = readNumber(svc_.kit, [&] { return d.getCellReal(grid, column, row); });
    if (number) return value;
    msg().clear().str("The field").str(field).str("does not hold a number.").show(txt::kInputError);
    return std::nullopt;
}

std::optional<int> ModuleFamily::typedInt(kit::Dialog& d, kit::Ctl c, std::string_view field) {
    const auto [value, number] = readNumber(svc_.kit, [&] { return d.getInt(c); });
    if (number) return value;
    msg().clear().str("The field").str(field).str("does not hold a number.").show(txt::kInputError);
    return std::nullopt;
}

int ModuleFamily::Edit(std::optional<int> module, std::optional<char> page) {
    // Runs the editor until OK or Cancel. Each pass of the loop brings the pages in line with
    // current, waits for one event, and either acts on it or passes it to pageEvent(). The answer
    // is 1 when a record was changed while the editor was open, else 0.
    const int n = GetCount();
    if (n == 0) {
        msg().clear().text(traits_.editorEmpty).inform(traits_.editorEmptyTitle);
        return 0;
    }
    std::vector<std::string> numbers;
    try {
        numbers.reserve(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        svc_.es.ES_OutOfMem(text(traits_.editorListName), 1);
        svc_.sg.flags().systemOk = 0;
        return 0;
    }
    // The list follows the record positions, so entry 3 is the record at position 3 and a
    // selection can be used as a position without a lookup.
    for (int p = 1; p <= n; ++p) {
        FixedText field(5);
        NTOA(svc_.es, held(p).number, field);
        numbers.push_back(field.trimmed());
    }
    // A number that is not found gives 0, and the editor opens with no module chosen.
    int current = module ? Find(*module) : 0;
    if (current > n) current = 0;

    svc_.kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = svc_.kit.loadDialog(traits_.editorDialog);
    if (!dialog) {
        svc_.es.ES_TakeKitError("Function Edit");
        return 0;
    }
    // A plain pointer for editorPages(); the dialog stays owned by the unique_ptr here.
    editor_ = dialog.get();
    edited_ = false;
    dialog->show(kit::DialogMode::Modeless);

    bool firstPass = module.has_value();
    // Matches no position, so the first pass shows whatever module is current.
    int shown = -1;
    bool done = false;
    while (!done) {
        dialog->setOptions(dlg::module_editor::kNumbers, numbers);
        dialog->setSelection(dlg::module_editor::kNumbers, current);
        if (current == 0) {
            Edit_GS(0, 0);
            shown = 0;
        } else if (current != shown) {
            Edit_GS(current, 1);
            shown = current;
        }
        if (firstPass) {
            editorFirstPass(*dialog, current, page);
            firstPass = false;
        }

        const kit::Event e = svc_.kit.waitEvent();
        // Events of other dialogs are dropped.
        if (e.dialog != traits_.editorDialog) continue;
        if (e.type == kit::EventType::PushButton && e.value2 == 0) {
            switch (e.value1) {
                case dlg::module_editor::kOk:
                    // OK closes the editor only when the take-over answered 1; otherwise it stays
                    // open for the user to correct the entry.
                    if (takeOver(current) == 1) done = true;
                    continue;
                case dlg::module_editor::kCancel:
                    // Leaves without a take-over. What an earlier Apply or Check put into the
                    // record stays, and the answer of Edit() still counts it.
                    done = true;
                    continue;
                case dlg::module_editor::kApply:
                    if (takeOver(current) > 0) dialog->setFocus(dlg::module_editor::kCheck);
                    // Filled again by hand, since current equals shown and the loop would not do
                    // it. The pages then show what the record holds after the take-over.
                    if (current > 0) Edit_GS(current, 1);
                    continue;
                case dlg::module_editor::kCheck:
                    // Taken over first, so that the check sees what is on the pages. With no
                    // module chosen, all modules are checked.
                    takeOver(current);
                    if (current > 0) {
                        Check(held(current).number, "Y");
                    } else {
                        CheckAll("Y");
                    }
                    continue;
                case dlg::module_editor::kPrevious:
                    // With no module chosen, Previous goes to the first module and Next to the
                    // last. At either end the position stays where it is.
                    current = current == 0 ? 1 : std::max(1, current - 1);
                    continue;
                case dlg::module_editor::kNext:
                    current = current == 0 ? GetCount() : std::min(GetCount(), current + 1);
                    continue;
                default:
                    break;
            }
        }
        if (e.type == kit::EventType::FieldChanged && e.value1 == dlg::module_editor::kNumbers && e.value2 == 0) {
            const int selected = dialog->getSelection(dlg::module_editor::kNumbers);
            // A selection outside the list means that no module is chosen.
            current = (selected >= 1 && selected <= GetCount()) ? selected : 0;
            continue;
        }
        pageEvent(*dialog, e, current);
    }
    // Cleared before the dialog is destroyed, so that editorPages() cannot hand out a pointer to a
    // dead one.
    editor_ = nullptr;
    dialog.reset();
    svc_.es.ES_TakeKitError("Function Edit");
    return edited_ ? 1 : 0;
}

}  // namespace qavo
