// The network element commands: the dialogs that add and delete modules,
// routes and gauging stations.

#include "network/elements.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/ids.h"
#include "kit/kit.h"
#include "network/network.h"
#include "resources/ids/element_dialogs.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// The kind names of the add dialogs (the program's own texts), by kind 1-4.
constexpr const char* kAddKindNames[] = {"Runoff Module", "Channel Module", "Irrigation Module", "Reservoir Module"};
// The plural kind names of the delete dialogs, by kind 1-5.
constexpr int kDeleteKindNames[] = {txt::kRunoffModulesKind, txt::kChannelModulesKind, txt::kIrrigationModulesKind,
                                    txt::kReservoirModulesKind, txt::kRoutesKind};
constexpr const char* kCreateNew = "Create new";
// The upper bound for the number typed in SY_AddEdit and for the scans that fill the delete lists.
// It has to fit kNumberPart as well: a two-letter code with 9999 takes 6 characters, so the 7 that
// are read back still hold the whole number.
constexpr int kLastNumber = 9999;
// The width of the entries of the lists.
constexpr std::size_t kEntryWidth = 48;
// Cutting takes characters from the end of an entry, so these widths may change freely as long as
// they stay at or above kNumberPart. Below that, part of the number would be lost before it is
// read back.
constexpr std::size_t kEndEntryWidth = 32;
constexpr std::size_t kStationEntryWidth = 40;
// A number is read back from the first characters of an entry.
constexpr std::size_t kNumberPart = 7;

bool isButtonOf(const kit::Event& e, int dialog) {
    return e.type == kit::EventType::PushButton && e.dialog == dialog;
}

// Waits for a push button of the dialog; other events are dropped.
int waitButton(kit::Kit& kit, int dialog) {
    // Blocks until the wanted dialog reports a button and returns that button's id from value1.
    // Events dropped here are gone for good, so while an add or delete loop runs, a press in
    // another dialog has no effect.
    while (true) {
        const kit::Event e = kit.waitEvent();
        if (isButtonOf(e, dialog)) return e.value1;
    }
}

// The text padded with blanks to `width` characters (not cut).
std::string padded(std::string text, std::size_t width) {
    // The size test keeps a longer text whole, since resize with a smaller width would shorten it.
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

// The module text of an end or a module: the code directly followed by the number.
std::string moduleText(ModuleCode code, int number) {
    // An end without a module gives an empty text. A negative number is written as 0, so no minus
    // sign gets between the code and its digits.
    if (code == ModuleCode::None) return {};
    return std::string(codeText(code)) + std::to_string(std::max(number, 0));
}

// The plural kind name less its last letter.
std::string singular(std::string plural) {
    // Takes "Runoff Modules" to "Runoff Module", so it suits plurals formed with one added letter.
    // pop_back on an empty string is undefined, hence the test.
    if (!plural.empty()) plural.pop_back();
    return plural;
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

ModuleFamilyOps* NetworkElements::familyOfKind(int kind) const {
    // Null stands both for a network without families and for a kind that has none, so callers
    // must test the result before they use it.
    return net_.families != nullptr ? net_.families->kind(kind) : nullptr;
}

// Builds the sentence in the shared message text, reads it back and clears it, so nothing of it is
// left for the next message. The kind name must come in the singular, as the plural "s" is added
// here: "Runoff Module" with 2 gives "2" and "Runoff Modules", with 1 it stays as it is, and with
// 0 and noForZero it gives "no" and "Runoff Modules".
std::string NetworkElements::countLine(int isId, int areId, int count, bool noForZero, std::string_view kindName,
                                       int inNetworkId) const {
    Message m(svc_.es);
    m.clear().text(count == 1 ? isId : areId);
    if (count == 0 && noForZero) {
        m.str("no");
    } else {
        m.number(count);
    }
    m.str(count == 1 ? std::string(kindName) : std::string(kindName) + "s");
    m.text(inNetworkId).value(svc_.sg.SG_GetNetName().trimmed()).glue().str(".");
    std::string line = svc_.es.errorString().trimmed();
    svc_.es.ES_Clear();
    return line;
}

// The way back from a list entry to its number. An entry that starts with "12" and six blanks is
// cut to its first 7 characters, trimmed to "12" and converted to 12. A blank start or one that
// ATON rejects gives -1, which callers test as below zero. An entry shorter than 7 characters is
// taken whole.
int NetworkElements::entryNumber(std::string_view entry) {
    const std::string part = FixedText(kNumberPart, entry.substr(0, std::min(entry.size(), kNumberPart))).trimmed();
    const std::size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) return -1;
    int value = 0;
    int ok = 0;
    ATON(part.substr(first), value, ok);
    return ok != 0 ? value : -1;
}

// The padding to 8 columns is what makes the entry readable again: a 6-character code and number
// gets two blanks, so the first kNumberPart characters passed to SY_SplitModString hold that text
// and one blank, and nothing of the name. Without a family for the code the name stays empty.
std::string NetworkElements::moduleEntry(ModuleCode code, int number) const {
    std::string name;
    if (ModuleFamilyOps* f = net_.family(code)) name = f->GetName(number).trimmed();
    return padded(moduleText(code, number), 8) + "(" + name + " )";
}

// The route number stands alone in the first 8 columns, where entryNumber finds it. The two ends
// are for the reader and are not parsed again, so their wording and length are free.
std::string NetworkElements::routeEntry(int route) {
    const std::string up = net_.rt.RT_GetNUPString(route).trimmed();
    const std::string down = net_.rt.RT_GetNDNString(route).trimmed();
    return padded(std::to_string(route), 8) + "( " + svc_.lg.text(txt::kDelFromLabel) + "  " + up + "  " +
           svc_.lg.text(txt::kDelToLabel) + "  " + down + " )";
}

std::string NetworkElements::stationEntry(int station) const {
    return padded(std::to_string(station), 8) + svc_.lg.text(txt::kOnRoute) + " " +
           std::to_string(net_.ob.OB_GetRoute(station)) + ")(" + net_.ob.OB_GetName(station).trimmed() + ")";
}

// ---------------------------------------------------------------- adding modules

int NetworkElements::SY_AddEdit(int kind) {
    // The lookup comes before kind - 1 is used as an index, so an unknown kind leaves with 0 and
    // the name table is not touched. This needs the kinds that have a family to lie within the
    // table's 1 to 4.
    ModuleFamilyOps* family = familyOfKind(kind);
    if (family == nullptr) return 0;
    const std::string kindName = kAddKindNames[kind - 1];
    const ModuleCode code = family->code();
    kit::Kit& kit = svc_.kit;
    namespace c = dlg::add_module;

    int result = 0;
    if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kAddModule)) {
        d->setCaption(std::string(kCreateNew) + " " + kindName + "(s)");
        d->setInt(c::kNumber, family->NextNumber());
        d->show(kit::DialogMode::SemiModeless);
        bool open = true;
        while (open) {
            // Set anew on each pass, so the count follows a module that was just added.
            d->setText(c::kCount, countLine(txt::kAddIsCurrently, txt::kAddAreCurrently, family->GetCount(), true,
                                            kindName, txt::kAddInNetwork));
            switch (waitButton(kit, dlg::kAddModule)) {
            case c::kOk: {
                // A break inside the switch leaves the switch and not the loop. A rejected number
                // therefore keeps the dialog open for another try, and ending it takes open =
                // false.
                const int number = d->getInt(c::kNumber);
                // A number outside 1..9999 names no module.
                if (number < 1 || number > kLastNumber) break;
                if (family->Read(number, "", 0) < 1) {
                    // The family said why; the dialog stays unless nothing
                    // more can be allocated.
                    if (svc_.sg.flags().systemOk == 0) open = false;
                    break;
                }
                // The module enters the network list after its family has taken it, so a failed
                // Read leaves no list record without a module behind it. The editor opens last,
                // when both know the number.
                if (net_.list.SY_AddMR(code, number) < 1) {
                    open = false;
                    break;
                }
                family->Edit(number);
                // Offers the next free number for a further module in the same dialog. The result
                // is a flag and not a count: it stays 1 however many modules follow.
                d->setInt(c::kNumber, family->NextNumber());
                result = 1;
                break;
            }
            case c::kCancel:
                open = false;
                break;
            default:
                break;
            }
        }
    }
    svc_.es.ES_TakeKitError("Function SY_AddEdit:");
    return result;
}

// ---------------------------------------------------------------- adding routes

int NetworkElements::SY_AddEditRoute() {
    kit::Kit& kit = svc_.kit;
    Messages& es = svc_.es;
    namespace c = dlg::add_route;

    // The FROM list offers every module, the TO list every module that takes
    // inflow routes; the zero module heads both.
    std::vector<std::string> from{cut(svc_.lg.text(txt::kZeroSourceEntry), kEndEntryWidth)};
    // The heading entries are split into code and number like the others when OK is pressed, so
    // both catalogue texts must start with a code and number that SY_SplitModString accepts within
    // their first 7 characters.
    std::vector<std::string> to{cut(svc_.lg.text(txt::kZeroSinkEntry), kEndEntryWidth)};
    for (int i = 1; i <= net_.list.moduleCount(); ++i) {
        const NetworkRecord* r = net_.list.module(i);
        const std::optional<ModuleCode> code = parseModuleCode(r->code);
        if (!code || !isModuleKind(*code)) continue;
        const std::string entry = cut(moduleEntry(*code, r->number), kEndEntryWidth);
        from.push_back(entry);
        // Leaving out runoff modules makes the two lists differ in position. With modules RU 1 and
        // CR 2, position 2 is RU 1 in the FROM list but CR 2 in the TO list, so a selection has to
        // be looked up in its own vector.
        if (*code != ModuleCode::RU) to.push_back(entry);
    }

    int result = 0;
    if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kAddRoute)) {
        d->setInt(c::kNumber, net_.rt.RT_NextNumber());
        d->setOptions(c::kFrom, from);
        d->setSelection(c::kFrom, 1);
        d->setOptions(c::kTo, to);
        d->setSelection(c::kTo, 1);
        d->show(kit::DialogMode::SemiModeless);
        bool open = true;
        while (open) {
            switch (waitButton(kit, dlg::kAddRoute)) {
            case c::kOk: {
                const int up = d->getSelection(c::kFrom);
                const int down = d->getSelection(c::kTo);
                // Selections count from 1 and a value below 1 means nothing is chosen. As both
                // lists are reset to 0 after a route, pressing OK again without a new choice ends
                // the dialog.
                if (up < 1 || up > static_cast<int>(from.size()) || down < 1 || down > static_cast<int>(to.size())) {
                    open = false;
                    break;
                }
                const int route = d->getInt(c::kNumber);
                std::string upCode;
                std::string downCode;
                int upNumber = -1;
                int downNumber = -1;
                int upOk = 0;
                int downOk = 0;
                const std::string& upEntry = from[static_cast<std::size_t>(up - 1)];
                const std::string& downEntry = to[static_cast<std::size_t>(down - 1)];
                net_.list.SY_SplitModString(upEntry.substr(0, kNumberPart), upCode, upNumber, upOk);
                // The downstream entry is split if the upstream one could be read. Otherwise
                // downOk keeps its 0, and the one test below catches either failure.
                if (upOk == 1) net_.list.SY_SplitModString(downEntry.substr(0, kNumberPart), downCode, downNumber, downOk);
                const std::optional<ModuleCode> upC = parseModuleCode(upCode);
                const std::optional<ModuleCode> downC = parseModuleCode(downCode);
                if (upOk != 1 || downOk != 1 || !upC || !downC) {
                    Message(es).clear().text(txt::kAddRouteSplitWrong).inform(txt::kProgrammingError).clear();
                    open = false;
                    break;
                }
                // The number may be that of an existing route, in which case its ends are changed
                // instead of a route being made. The network is marked as changed and the editor
                // opened on success alone; after a rejection SY_ChangeRoute has already told the
                // user why, and the dialog goes on.
                if (SY_ChangeRoute(route, *upC, upNumber, *downC, downNumber) >= 1) {
                    result = 1;
                    net_.state.changed = 1;
                    openRouteEditor(route, *upC, upNumber);
                }
                d->setInt(c::kNumber, net_.rt.RT_NextNumber());
                d->setSelection(c::kFrom, 0);
                d->setSelection(c::kTo, 0);
                break;
            }
            case c::kCancel:
                open = false;
                break;
            default:
                break;
            }
        }
    }
    es.ES_TakeKitError("Function SY_AddEditRoute:");
    return result;
}

// Chooses the editor by the upstream end. Routes that start at another module or at the zero
// module go to the route's own editor.
void NetworkElements::openRouteEditor(int route, ModuleCode upCode, int upNumber) {
    if (upCode == ModuleCode::RU) {
        // A runoff module's routes are given on its Outflow page.
        if (ModuleFamilyOps* f = net_.family(ModuleCode::RU)) f->Edit(upNumber, 'O');
        return;
    }
    net_.rt.RT_Edit(route);
}

// Joins a route to its two ends and returns at least 1 on success, or 0 after a message. The steps
// run in a fixed order, and ok carries the outcome from one to the next, so a failure skips the
// steps after it. Equal code and number at both ends are refused before anything is touched.
int NetworkElements::SY_ChangeRoute(int route, ModuleCode upCode, int upNumber, ModuleCode downCode,
                                    int downNumber) {
    Messages& es = svc_.es;
    if (upCode == downCode && upNumber == downNumber) {
        Message(es).clear().text(txt::kSameModuleRoute).show(txt::kInvalidRoute).clear();
        return 0;
    }
    // Must be read before the outflow is added, since that step can bring the route into being.
    // Later it tells a route made by this call from one that was there before.
    const bool existed = net_.rt.RT_Exists(route) != 0;
    ModuleFamilyOps* upFamily = net_.family(upCode);
    ModuleFamilyOps* downFamily = net_.family(downCode);

    // The outflow of the upstream module first; the zero module takes nothing.
    int ok = 1;
    // A missing family counts as a failure, the same as a refused outflow. For the zero module ok
    // stays 1 and its end is set further down.
    if (upCode != ModuleCode::ZM) ok = upFamily != nullptr ? upFamily->AddOutflow(upNumber, route, " ") : 0;

    // Then the inflow of the downstream module.
    if (ok >= 1) {
        if (downCode == ModuleCode::RU) {
            Message(es).clear().text(txt::kRunoffNoInflow).show(txt::kProgrammingError).clear();
            ok = 0;
        } else if (downCode != ModuleCode::ZM) {
            ok = downFamily != nullptr ? downFamily->AddInflow(downNumber, route, " ") : 0;
        }
        // A route made here for nothing goes again.
        if (ok < 1 && !existed && upCode != ModuleCode::ZM && upFamily != nullptr &&
            net_.rt.RT_Exists(route) != 0) {
            // Undoes the outflow when the inflow failed. Take new route 7 from RU 3 to RU 4: the
            // outflow is accepted, the downstream runoff module refuses, existed is false, and
            // route 7 is taken from RU 3 again. A route that existed before the call is not
            // removed here.
            upFamily->DelOutflow(upNumber, route);
        }
    }

    // The ends at the zero module last, once the route exists.
    if (ok >= 1 && upCode == ModuleCode::ZM) ok = net_.rt.RT_SetNUP(route, 0, ModuleCode::ZM);
    // The zero module is written with number 0, whereas an open end is written as -1 with
    // ModuleCode::None in detachEnd. The two states must be kept apart.
    if (ok >= 1 && downCode == ModuleCode::ZM) ok = net_.rt.RT_SetNDN(route, 0, ModuleCode::ZM);

    if (ok < 1) {
        Message m(es);
        m.clear();
        // Asked after the undo step, so the wording fits what is left: a change rejected for a
        // route that still exists, or a route that was not created.
        if (net_.rt.RT_Exists(route) != 0) {
            m.text(txt::kChangeToRoute).number(route).text(txt::kChangeRejected);
        } else {
            m.text(txt::kChangeRouteWord).number(route).text(txt::kChangeNotCreated);
        }
        m.show(txt::kInvalidOperation).clear();
        return 0;
    }
    return ok;
}

// ---------------------------------------------------------------- deleting modules and routes

bool NetworkElements::deleteList(int kind, int count, std::vector<std::string>& entries) {
    // Tries the numbers from 1 upwards and stops once count entries are found, so the list is in
    // ascending order and gaps do no harm: with count 3 and modules 2, 5 and 40 the scan ends at
    // 40. False means that fewer were found than the count promised, and SY_DelMod then reports
    // this instead of showing a partial list.
    entries.clear();
    if (kind == 5) {
        for (int r = 1; r <= kLastNumber && static_cast<int>(entries.size()) < count; ++r) {
            if (net_.rt.RT_Exists(r) != 0) entries.push_back(cut(routeEntry(r), kEntryWidth));
        }
    } else if (ModuleFamilyOps* f = familyOfKind(kind)) {
        for (int m = 1; m <= kLastNumber && static_cast<int>(entries.size()) < count; ++m) {
            if (f->Exists(m) != 0) entries.push_back(cut(moduleEntry(f->code(), m), kEntryWidth));
        }
    }
    return static_cast<int>(entries.size()) >= count;
}

// Frees one end of a route and returns true when that end is free afterwards or had nothing to
// detach. The record is fetched again on each call because detaching the first end can remove the
// route, and a record kept from before would then be stale.
bool NetworkElements::detachEnd(int route, bool upstream) {
    const RouteRecord* r = net_.rt.record(route);
    if (r == nullptr) return true;  // gone with its other end
    const ModuleCode code = upstream ? r->upCode : r->dnCode;
    const int number = upstream ? r->upNumber : r->dnNumber;
    switch (code) {
    case ModuleCode::None:
        return true;
    case ModuleCode::ZM:
        return (upstream ? net_.rt.RT_SetNUP(route, -1, ModuleCode::None)
                         : net_.rt.RT_SetNDN(route, -1, ModuleCode::None)) >= 1;
    case ModuleCode::RU:
        // Runoff modules take no inflow: only their outflow is detached.
        if (!upstream) return true;
        // An upstream runoff module has an outflow like the other families, so it shares their
        // path.
        [[fallthrough]];
    default: {
        ModuleFamilyOps* f = net_.family(code);
        if (f == nullptr) {
            Message(svc_.es).clear().text(txt::kDelSplitWrong).show(txt::kProgrammingError).clear();
            return false;
        }
        return (upstream ? f->DelOutflow(number, route) : f->DelInflow(number, route)) >= 1;
    }
    }
}

int NetworkElements::deleteRoute(const std::string& entry, bool& deleted) {
    const int route = entryNumber(entry);
    if (route < 0) {
        Message(svc_.es).clear().text(txt::kIllegalRouteNumber).inform(txt::kProgrammingError).clear();
        deleted = false;
        return route;
    }
    // Both ends are tried even if the first fails, which is why the results go into two variables:
    // joined directly with &&, the second call would be skipped. The change mark is set
    // regardless, as one end may be detached although the other was refused.
    const bool upDone = detachEnd(route, true);
    const bool downDone = detachEnd(route, false);
    deleted = upDone && downDone;
    net_.state.changed = 1;
    return route;
}

void NetworkElements::dropGoneSummaryElements() {
    ModuleList& list = net_.list;
    const ModuleFamilyOps* reservoirs = net_.family(ModuleCode::RV);
    // Runs from the last position down, so that elements closing up after a deletion do not move
    // the ones still to be looked at.
    for (int i = list.summaryCount(); i >= 1; --i) {
        const SummaryRecord* e = list.summary(i);
        if (e == nullptr) continue;
        const bool gone = (e->is(ModuleCode::RT) && net_.rt.RT_Exists(e->number) == 0) ||
                          (e->is(ModuleCode::RV) && (reservoirs == nullptr || reservoirs->Exists(e->number) == 0));
        if (gone) {
            // Code and number are copied first, because e points at the record that SY_DeleteSE is
            // about to remove.
            const std::string code = e->code;
            const int number = e->number;
            list.SY_DeleteSE(code, number);
        }
    }
}

void NetworkElements::deleteFailed(std::string_view singularName, std::string_view entry) {
    FixedText shown(kEntryWidth, entry);
    Message(svc_.es)
        .clear()
        .text(txt::kRemovalFailed)
        .brk()
        .str("The")
        .str(singularName)
        .value(shown.trimmed())
        .text(txt::kWasNotDeleted)
        .show(txt::kDeleteFailed)
        .clear();
}

// Kinds 1 to 4 are module families and 5 stands for routes, which have no family, so family is
// null for kind 5 and must not be used there. Returns how many elements were deleted, with 0 also
// for a bad kind, an empty network or a list that could not be filled.
int NetworkElements::SY_DelMod(int kind) {
    if (kind < 1 || kind > 5) return 0;
    ModuleFamilyOps* family = kind <= 4 ? familyOfKind(kind) : nullptr;
    if (kind <= 4 && family == nullptr) return 0;
    SystemGlobals::Flags& flags = svc_.sg.flags();
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    namespace c = dlg::delete_module;
    // Cleared here and again at the end, so that a value set before or during these deletions does
    // not reach the next operation.
    flags.overwriteAll = 0;

    const std::string plural = svc_.lg.text(kDeleteKindNames[kind - 1]);
    const std::string one = singular(plural);
    auto count = [&] { return kind == 5 ? net_.rt.RT_GetCount() : family->GetCount(); };

    int deletedCount = 0;
    if (count() == 0) {
        Message(es)
            .clear()
            .text(txt::kDelThereAreNo)
            .str(plural)
            .text(txt::kInNetworkLower)
            .value(svc_.sg.SG_GetNetName().trimmed())
            .glue()
            .str(".")
            .show(txt::kDeleteRefusedTitle)
            .clear();
    } else if (std::vector<std::string> entries; !deleteList(kind, count(), entries)) {
        Message(es)
            .clear()
            .text(txt::kFoundCount)
            .number(static_cast<int>(entries.size()))
            .str(plural)
            .text(txt::kOfTheRequired)
            .number(count())
            .show(txt::kNotAllFound)
            .clear();
    } else if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kDeleteModule)) {
        // The caption is put together in the shared message text, read from there and cleared at
        // once, so it is not mistaken for a pending message.
        Message(es).clear().text(txt::kDeleteWord).str(one).glue().text(txt::kPluralMark);
        d->setCaption(es.errorString().trimmed());
        es.ES_Clear();
        d->show(kit::DialogMode::SemiModeless);
        bool open = true;
        while (open) {
            // Takes the singular name, since countLine adds the "s" itself; the plural would end
            // in a double one.
            d->setText(c::kCount, countLine(txt::kDelIsCurrently, txt::kDelAreCurrently, count(), false, one,
                                            txt::kDelInNetwork));
            d->setOptions(c::kList, entries);
            d->setSelection(c::kList, 0);
            const int button = waitButton(kit, dlg::kDeleteModule);
            if (button == c::kCancel) break;
            if (button != c::kOk) continue;
            const int chosen = d->getSelection(c::kList);
            if (chosen < 1) break;
            if (chosen > static_cast<int>(entries.size())) {
                Message(es)
                    .clear()
                    .text(txt::kTheChoice)
                    .number(chosen)
                    .text(txt::kIsInvalid)
                    .brk()
                    .str("Minimum = 1, Maximum =")
                    .number(static_cast<int>(entries.size()))
                    .show(txt::kProgrammingError)
                    .clear();
                break;
            }
            const std::size_t at = static_cast<std::size_t>(chosen - 1);
            // A copy and not a reference: the element may be erased from the list below, while
            // deleteFailed can still need its text.
            const std::string entry = entries[at];
            bool deleted = false;
            if (kind == 5) {
                const int route = deleteRoute(entry, deleted);
                // What counts for the list is whether the route still exists, not the deleted
                // flag. A route that remains keeps its place and gets a fresh text, because one of
                // its ends may have changed.
                if (route >= 0 && net_.rt.RT_Exists(route) == 0) {
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
                    ++deletedCount;
                } else if (route >= 0) {
                    entries[at] = cut(routeEntry(route), kEntryWidth);
                }
            } else {
                std::string code;
                int number = -1;
                int ok = 0;
                net_.list.SY_SplitModString(entry.substr(0, kNumberPart), code, number, ok);
                // The code read from the entry must be that of the chosen family; otherwise the
                // number would delete a module of another kind.
                if (ok != 1 || parseModuleCode(code) != family->code()) {
                    Message(es).clear().text(txt::kDelSplitWrong).show(txt::kProgrammingError).clear();
                    break;
                }
                // The family detaches the module's routes itself.
                deleted = family->Delete(number) >= 1;
                // The list record goes after the family has deleted the module. If the family
                // refuses, record and entry both stay, and the dialog ends with the failure
                // message.
                if (deleted) {
                    ++deletedCount;
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
                    if (net_.list.SY_DeleteMR(code, number) < 1) {
                        Message(es)
                            .clear()
                            .text(txt::kNetworkRecordNotDeleted)
                            .show(txt::kProgrammingError)
                            .clear();
                        break;
                    }
                }
            }
            // The summary elements of what went go with it.
            dropGoneSummaryElements();
            if (!deleted) {
                deleteFailed(one, entry);
                break;
            }
            if (entries.empty()) open = false;
        }
    }
    flags.overwriteAll = 0;
    es.ES_TakeKitError("Function SY_DelMod:");
    return deletedCount;
}

// ---------------------------------------------------------------- gauging stations

int NetworkElements::ES_AddObsPoint() {
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    namespace c = dlg::add_station;
    // A station is placed on a route, so without routes there is nothing to choose from and the
    // dialog is not loaded.
    const int routes = net_.rt.RT_GetCount();
    if (routes == 0) {
        Message(es)
            .clear()
            .text(txt::kNoRoutesYet)
            .brk()
            .text(txt::kCreateRoutesFirst)
            .show(txt::kAddStationsTitle)
            .clear();
        return 0;
    }
    std::vector<std::string> entries;
    for (int k = 1; k <= routes; ++k) entries.push_back(net_.rt.RT_GetFromToString(k).trimmed());

    int added = 0;
    if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kAddStation)) {
        d->setOptions(c::kRoutes, entries);
        d->setSelection(c::kRoutes, 1);
        d->show(kit::DialogMode::SemiModeless);
        const std::string kindName = svc_.lg.text(txt::kAddStationKind);
        bool open = true;
        while (open) {
            d->setText(c::kCount, countLine(txt::kAddIsCurrently, txt::kAddAreCurrently, net_.ob.OB_GetCount(), false,
                                            kindName, txt::kAddInNetwork));
            const int button = waitButton(kit, dlg::kAddStation);
            if (button == c::kCancel) break;
            if (button != c::kOk) continue;
            const int chosen = d->getSelection(c::kRoutes);
            if (chosen < 1 || chosen > static_cast<int>(entries.size())) break;
            // The number comes from the entry's text and not from its position, since the two need
            // not agree. The route texts must therefore start with their number within the first 7
            // characters.
            const int route = entryNumber(entries[static_cast<std::size_t>(chosen - 1)]);
            if (route < 0) {
                Message(es).clear().text(txt::kAddRouteSplitWrong).inform(txt::kProgrammingError).clear();
                break;
            }
            // A refused station changes neither the count nor the change mark, and the dialog
            // stays open for another choice.
            if (net_.rt.RT_AddStation(route, " ") >= 1) {
                net_.state.changed = 1;
                ++added;
            }
            d->setSelection(c::kRoutes, 0);
        }
    }
    es.ES_TakeKitError("Function ES_AddObsPoint:");
    return added;
}

int NetworkElements::SY_DelObsPoint() {
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    namespace c = dlg::delete_module;
    if (net_.ob.OB_GetCount() == 0) {
        Message(es).clear().text(txt::kNoStationsToDelete).show(txt::kDeleteStationsTitle).clear();
        return 0;
    }

    int deleted = 0;
    if (std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kDeleteModule)) {
        d->setCaption(svc_.lg.text(txt::kDeleteStationsTitle));
        d->show(kit::DialogMode::SemiModeless);
        const std::string kindName = svc_.lg.text(txt::kDelStationKind);
        bool open = true;
        while (open) {
            // The list from the stations there are now.
            const int count = net_.ob.OB_GetCount();
            std::vector<std::string> entries;
            // Like deleteList, this stops as soon as as many stations are found as exist. It is
            // repeated on each pass, so there is no list to keep in step by hand after a deletion.
            for (int s = 1; s <= kLastNumber && static_cast<int>(entries.size()) < count; ++s) {
                if (net_.ob.OB_Exists(s) != 0) entries.push_back(cut(stationEntry(s), kStationEntryWidth));
            }
            d->setOptions(c::kList, entries);
            d->setSelection(c::kList, 0);
            d->setText(c::kCount, countLine(txt::kDelIsCurrently, txt::kDelAreCurrently, count, false, kindName,
                                            txt::kDelInNetwork));
            const int button = waitButton(kit, dlg::kDeleteModule);
            if (button == c::kCancel) break;
            if (button != c::kOk) continue;
            const int chosen = d->getSelection(c::kList);
            if (chosen < 1 || chosen > static_cast<int>(entries.size())) break;
            const int station = entryNumber(entries[static_cast<std::size_t>(chosen - 1)]);
            if (station < 0) {
                Message(es).clear().text(txt::kDelStationSplitWrong).inform(txt::kProgrammingError).clear();
                break;
            }
            // The route is read while the station still exists. If that route is present, the
            // deletion goes through it, so the route lets go of its station too; a station whose
            // route is gone is deleted directly.
            const int route = net_.ob.OB_GetRoute(station);
            const int done = net_.rt.RT_Exists(route) != 0 ? net_.rt.RT_DelStation(route) : net_.ob.OB_Delete(station);
            if (done >= 1) {
                net_.state.changed = 1;
                ++deleted;
            }
        }
    }
    es.ES_TakeKitError("Function SY_DelObsPoint:");
    return deleted;
}

}  // namespace qavo
