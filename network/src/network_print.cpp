// The network print-out and the choice of the modules to print.

#include "network/network_print.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "kit/kit.h"
#include "network/network.h"
#include "resources/ids/element_dialogs.h"
#include "services/message.h"
#include "services/output_file.h"
#include "services/services.h"
#include "services/text.h"
#include "services/units.h"

namespace qavo {

namespace {

// Writes a text description of the whole network to a file for printing, and lets the user pick
// modules of one kind to print from a dialog. SY_Print opens the file, has writeLines fill it
// through its unit, and hands it to the printing service only after a successful close. Text is
// put together in the error string that all messages share, so each piece must be used and cleared
// before the next is begun. SY_MPrint uses the same string for its dialog text, but leaves the
// printing itself to Print and PrintAll of the module family.
constexpr const char* kPrintFile = "QAVO2000.prt";
// Stations and routes are looked up by trying each number from 1 up to this one, so a greater
// number is never reached.
constexpr int kLastNumber = 9999;
constexpr int kIndent = 4;
// A number is read back from the first characters of an entry.
constexpr std::size_t kNumberPart = 7;

// The kind texts of the module lines, by module code.
int kindTextOf(const NetworkRecord& r) {
    if (r.is(ModuleCode::RU)) return txt::kPrintRunoffKind;
    if (r.is(ModuleCode::CR)) return txt::kPrintChannelKind;
    if (r.is(ModuleCode::RR)) return txt::kPrintIrrigationKind;
    if (r.is(ModuleCode::RV)) return txt::kPrintReservoirKind;
    // 0 stands for no text; writeLines then leaves the kind out of the module's line.
    return 0;
}

// Both tables are indexed by kind - 1 and must keep the same order: kind 3 takes the irrigation
// name here and the irrigation title below.
constexpr int kMPrintKindNames[] = {txt::kRunoffModuleKind, txt::kChannelModuleKind, txt::kIrrigationModuleKind,
                                    txt::kReservoirModuleKind};
constexpr int kMPrintTitles[] = {txt::kPrintRunoffTitle, txt::kPrintChannelTitle, txt::kPrintIrrigationTitle,
                                 txt::kPrintReservoirTitle};

}  // namespace

// ---------------------------------------------------------------- SY_Print

bool NetworkPrint::writeLines(int unit) {
    Messages& es = svc_.es;
    ErrorReport& er = svc_.er;
    const SystemGlobals& sg = svc_.sg;
    const std::string name = sg.SG_GetNetName().trimmed();
    bool ok = true;
    // Each line is assembled in the ErrorString and written without its
    // trailing blanks.
    auto write = [&](Message&) {
        // The Message parameter is not used: passing it makes the caller's chain fill the error
        // string before this write. ES_WRITE stands before "&& ok" so that a line is still tried
        // after an earlier one failed.
        ok = er.ES_WRITE(unit) >= 1 && ok;
        es.ES_Clear();
    };
    // A line holding one blank, as the print-out separates its parts.
    auto blankLine = [&] {
        UnitFile* f = svc_.units.file(unit);
        // The blank goes straight to the file, since ES_WRITE would strip it as a trailing blank.
        // A unit without a file counts as a failed write.
        ok = f != nullptr && f->writeLine(" ") && ok;
    };
    Message m(es);

    write(m.clear().gap(20).text(txt::kPrintNetwork).value(name));
    write(m.clear());
    write(m.clear().text(txt::kPrintSystemCode).value(name));
    write(m.clear().text(txt::kPrintDataFolder).value(sg.SG_GetInDir().trimmed()));
    write(m.clear().text(txt::kPrintResultFolder).value(sg.SG_GetOutDir().trimmed()));
    write(m.clear().text(txt::kPrintStartsIn).number(sg.SG_GetStartYear()));
    write(m.clear().text(txt::kPrintEndsIn).number(sg.SG_GetEndYear()));
    blankLine();

    // The modules in the order of solution.
    const ModuleList& list = net_.list;
    write(m.clear().text(txt::kPrintModuleCount).number(list.moduleCount()));
    if (list.moduleCount() > 0) {
        write(m.clear().text(txt::kPrintModuleOrder));
        for (int i = 1; i <= list.moduleCount(); ++i) {
            const NetworkRecord* r = list.module(i);
            m.clear().gap(kIndent).value(r->code).number(r->number);
            if (const int kind = kindTextOf(*r); kind != 0) m.text(kind);
            std::string moduleName;
            // A code without a family, or a module without a name, leaves moduleName empty, and
            // the line is printed without it.
            if (ModuleFamilyOps* f = net_.family(r->code)) moduleName = f->GetName(r->number).trimmed();
            if (!moduleName.empty()) m.value(moduleName);
            // Only the flag "Y" prints as solved; any other content prints as not solved.
            m.glue().str(")").text(r->flag == "Y" ? txt::kPrintSolved : txt::kPrintNotSolved);
            write(m);
        }
    }
    blankLine();

    // The gauging stations in increasing number.
    const Stations& ob = net_.ob;
    const int stations = ob.OB_GetCount();
    m.clear().text(txt::kPrintContains);
    if (stations == 0) {
        m.text(txt::kPrintNoStations);
    } else {
        m.number(stations).text(stations == 1 ? txt::kPrintStation : txt::kPrintStations);
    }
    write(m);
    // Numbers may have gaps, so found ends the search once all counted stations are printed: with
    // stations 3 and 7, the loop stops after 7 instead of running on to the last number.
    for (int s = 1, found = 0; s <= kLastNumber && found < stations; ++s) {
        if (ob.OB_Exists(s) == 0) continue;
        ++found;
        m.clear().gap(kIndent).text(txt::kPrintStationWord).number(s);
        if (const std::string station = ob.OB_GetName(s).trimmed(); !station.empty()) m.value(station);
        m.text(txt::kPrintOnRoute).number(ob.OB_GetRoute(s)).text(txt::kPrintFileLabel);
        m.value(ob.OB_GetFileName(s).trimmed()).glue().str(")");
        write(m);
    }
    blankLine();

    // The routes in increasing number. An end outside the module list is
    // shown as the zero module.
    Routes& rt = net_.rt;
    const int routes = rt.RT_GetCount();
    write(m.clear().text(txt::kPrintNetworkHas).number(routes).text(txt::kPrintRoutes));
    // An empty text means that the end is no module of the list; the loop below turns it into the
    // zero source or the zero sink. A listed module gives its code text followed directly by its
    // number.
    auto endText = [&](ModuleCode code, int number) -> std::string {
        if (!isModuleKind(code) || list.SY_FindMR(code, number) == 0) return {};
        return std::string(codeText(code)) + std::to_string(number);
    };
    // The same search as for the stations, where a null record marks a number that is not in use.
    for (int r = 1, found = 0; r <= kLastNumber && found < routes; ++r) {
        const RouteRecord* route = rt.record(r);
        if (route == nullptr) continue;
        ++found;
        const std::string up = endText(route->upCode, route->upNumber);
        const std::string down = endText(route->dnCode, route->dnNumber);
        m.clear().gap(kIndent).text(txt::kPrintRouteWord).number(r).text(txt::kPrintFrom);
        if (up.empty()) {
            m.text(txt::kPrintZeroSource);
        } else {
            m.value(up);
        }
        m.gap(2).text(txt::kPrintTo);
        if (down.empty()) {
            m.text(txt::kPrintZeroSink);
        } else {
            m.value(down);
        }
        write(m);
    }
    blankLine();

    // The summary elements in list order.
    write(m.clear().text(txt::kPrintNetworkHas).number(list.summaryCount()).text(txt::kPrintSummaryElements));
    for (int i = 1; i <= list.summaryCount(); ++i) {
        const SummaryRecord* e = list.summary(i);
        m.clear().gap(kIndent);
        // The last branch takes whatever is neither a route nor a blank line as a reservoir, so
        // another sort of element would need its own branch before it.
        if (e->is(ModuleCode::RT)) {
            m.text(txt::kPrintFlowsInRoute).number(e->number);
        } else if (e->blankLine()) {
            m.str("Blank line");
        } else {
            m.text(txt::kPrintStorageInReservoir).number(e->number);
        }
        write(m);
    }
    return ok;
}

int NetworkPrint::SY_Print() {
    SystemGlobals::Flags& flags = svc_.sg.flags();
    // Folder and file name are joined as they are, so the folder has to end with its separator.
    std::string name = svc_.sg.SG_GetOutDir().trimmed() + kPrintFile;
    // The print file is replaced without asking.
    OutputFile out(svc_, unit::kNetworkPrint);
    flags.overwriteAll = 1;
    const bool opened = out.open(name, &flags.overwriteAll, svc_.lg.text(txt::kNetworkFileLabel));
    // The flag is shared through SystemGlobals. It goes back to 0 before the result is tested, so
    // that a failed open does not leave it set for other files.
    flags.overwriteAll = 0;
    if (!opened) return 0;
    if (!writeLines(unit::kNetworkPrint)) {
        // ES_WRITE said why; the print file that was there stays.
        out.discard();
        return 0;
    }
    // An error that shows only on closing is told here, and nothing is printed.
    if (!out.close()) {
        out.tellFailure();
        return 0;
    }
    // The answer 1 says that the file was written; how the printing went does not enter into it.
    svc_.printing.MN_PrintTextFile(out.name(), kLineWidth);
    return 1;
}

// ---------------------------------------------------------------- SY_MPrint

int NetworkPrint::SY_MPrint(int kind) {
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    namespace c = dlg::print_modules;
    // The check must come first, because kind - 1 indexes the name and title tables.
    if (kind < 1 || kind > 4) {
        Message(es).clear().text(txt::kMPrintBadKind).number(kind).show(txt::kProgrammingError).clear();
        return 0;
    }
    const std::string kindName = svc_.lg.text(kMPrintKindNames[kind - 1]);
    // Missing families are treated like a family with no modules. Past the count test, family is
    // therefore never null.
    ModuleFamilyOps* family = net_.families != nullptr ? net_.families->kind(kind) : nullptr;
    const int count = family != nullptr ? family->GetCount() : 0;
    if (count == 0) {
        Message(es)
            .clear()
            .text(txt::kMPrintThereAreNo)
            .str(kindName)
            .glue()
            .str("s")
            .text(txt::kInThisNetwork)
            .show(txt::kSorry)
            .clear();
        return 0;
    }

    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    // Menu strings count from 1 and entries from 0, so list row k stands for entries[k - 1].
    for (int k = 1; k <= count; ++k) entries.push_back(family->GetMenuString(k).trimmed());

    std::unique_ptr<kit::Dialog> d = kit.loadDialog(dlg::kPrintModules);
    if (!d) {
        es.ES_TakeKitError("Function SY_MPrint:");
        return 0;
    }
    d->setCaption(svc_.lg.text(kMPrintTitles[kind - 1]));
    // This text is only composed, not shown: it is read back from the error string for the dialog
    // and then cleared. One module gives the singular wording, while 3 modules give the plural
    // with an "s" added to the kind name.
    Message(es)
        .clear()
        .text(count == 1 ? txt::kDelIsCurrently : txt::kDelAreCurrently)
        .number(count)
        .str(count == 1 ? kindName : kindName + "s")
        .text(txt::kInNetworkLower)
        .value(svc_.sg.SG_GetNetName().trimmed())
        .glue()
        .str(".");
    d->setText(c::kCount, es.errorString().trimmed());
    es.ES_Clear();
    d->setOptions(c::kList, entries);
    // Rows count from 1; selection 0 means that no row is chosen.
    d->setSelection(c::kList, 0);
    d->setCheck(c::kAll, false);
    d->show(kit::DialogMode::SemiModeless);

    bool printed = false;
    bool open = true;
    // The dialog stays up so that several modules can be printed in turn. It ends on Cancel, after
    // printing all, or on OK with no row chosen once a module has been dealt with.
    while (open) {
        const kit::Event e = kit.waitEvent();
        if (e.type != kit::EventType::PushButton || e.dialog != dlg::kPrintModules) continue;
        if (e.value1 == c::kCancel) break;
        if (e.value1 != c::kOk) continue;
        // The check box is looked at before the list, so a row chosen as well is ignored.
        if (d->getCheck(c::kAll)) {
            family->PrintAll();
            break;
        }
        const int chosen = d->getSelection(c::kList);
        if (chosen >= 1 && chosen <= static_cast<int>(entries.size())) {
            const std::string& entry = entries[static_cast<std::size_t>(chosen - 1)];
            // An entry "12     Upper" gives the part "12     ", trimmed to "12" and read as 12.
            // The min keeps the cut within an entry shorter than the number part.
            const std::string part = FixedText(kNumberPart, entry.substr(0, std::min(entry.size(), kNumberPart))).trimmed();
            int number = 0;
            int ok = 0;
            ATON(part, number, ok);
            if (ok != 0) family->Print(number);
            printed = true;
            // Taking the choice away keeps a second OK from printing the same module again; that
            // OK closes the dialog instead.
            d->setSelection(c::kList, 0);
        } else if (printed) {
            open = false;
        } else {
            Message(es).clear().text(txt::kSelectModuleToPrint).show(txt::kInputError).clear();
        }
    }
    // The dialog is destroyed before the kit error is taken, so that an error raised while it goes
    // away is picked up too.
    d.reset();
    es.ES_TakeKitError("Function SY_MPrint:");
    return 1;
}

}  // namespace qavo
