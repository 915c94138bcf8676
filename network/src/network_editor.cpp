// The network editor (dialog 123 with its pages 122, 120 and 131).

#include "network/network_editor.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "kit/kit.h"
#include "network/network.h"
#include "resources/ids/network_dialogs.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace ed = dlg::network_editor;
namespace gp = dlg::global_page;
namespace sq = dlg::sequence_page;
namespace sp = dlg::summary_page;

constexpr int kAllocationFailed = 1;

// A control is addressed by its page and its id together, so each page has its own helper.
kit::Ctl onGlobal(int id) { return kit::Ctl(dlg::kGlobalPage, id); }
kit::Ctl onSequence(int id) { return kit::Ctl(dlg::kSequencePage, id); }
kit::Ctl onSummary(int id) { return kit::Ctl(dlg::kSummaryPage, id); }

// The number in the first five characters of a combo box entry.
bool entryNumber(std::string_view entry, int& number) {
    // Only the first five characters are read: an entry beginning "   12" gives 12, whatever text
    // follows. A blank head or a failed conversion answers false, and the number must then not be
    // used.
    std::string head(entry.substr(0, std::min<std::size_t>(5, entry.size())));
    const std::size_t first = head.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    int ok = 0;
    ATON(std::string_view(head).substr(first), number, ok);
    return ok == 1;
}

}  // namespace

// What the editor remembers between its events.
struct NetworkEditor::Session {
    // A row picked in one grid also applies to the buttons of the other page, so each use must
    // check it against the list at hand.
    int currentRow = 1;  // shared by both grids
    // Becomes 1 once OK has rewritten a module record; it is also what SY_Edit answers.
    int result = 0;
};

// ---------------------------------------------------------------- filling

void NetworkEditor::fillSequence(kit::Dialog& d) {
    const ModuleList& list = net_.list;
    const int n = list.moduleCount();
    // The grid keeps at least one row even for an empty list, so its row count is not the module
    // count.
    d.setGridRows(onSequence(sq::kGrid), std::max(n, 1));
    for (int i = 1; i <= n; ++i) {
        d.setCell(onSequence(sq::kGrid), 1, i, list.SY_GetModString(i).trimmed());
        // The second column is the tick box: "1" stands for flag "Y", "0" for anything else.
        // takeOver reads it back the same way.
        d.setCell(onSequence(sq::kGrid), 2, i, list.module(i)->flag == "Y" ? "1" : "0");
    }
}

void NetworkEditor::fillSummary(kit::Dialog& d) {
    const ModuleList& list = net_.list;
    const int n = list.summaryCount();
    d.setGridRows(onSummary(sp::kGrid), std::max(n, 1));
    // After the last element is deleted the remaining row would still show its text, so it is
    // blanked.
    if (n == 0) d.setCell(onSummary(sp::kGrid), 1, 1, "");
    for (int i = 1; i <= n; ++i) d.setCell(onSummary(sp::kGrid), 1, i, list.SY_GetSEString(i).trimmed());
}

// Stores the order seen in the grid: record i takes the text of row i. move changes only cells, so
// this must run before a step that refills the grid from the list, or the moves would be lost. It
// writes to the network's own list at once, and Cancel does not take that back.
void NetworkEditor::writeBack(kit::Dialog& d) {
    ModuleList& list = net_.list;
    // Neither side may be overrun: an empty list still has one grid row.
    const int n = std::min(list.summaryCount(), d.getGridRows(onSummary(sp::kGrid)));
    for (int i = 1; i <= n; ++i) {
        const std::string text = d.getCell(onSummary(sp::kGrid), 1, i);
        // A blank row (the grid of an empty list) stands for no element.
        if (trimmedView(text).empty()) continue;
        std::string code;
        int number = 0;
        int ok = 0;
        list.SY_SplitSEString(text, code, number, ok);
        // A row that does not split leaves its record as it was; SY_SplitSEString has already
        // shown the message.
        if (ok == 1) list.setSummary(i, code, number);
    }
}

// ---------------------------------------------------------------- page events

void NetworkEditor::move(kit::Dialog& d, int page, int grid, int rows, int step, Session& s) {
    // Swaps two neighbouring rows in the grid only; the list follows in takeOver or writeBack.
    // With row 3 current and step -1, rows 3 and 2 change places and row 2 becomes current.
    const int from = s.currentRow;
    const int to = from + step;
    // Both rows must be rows of this page's list.
    if (from < 1 || from > rows || to < 1 || to > rows) return;
    const kit::Ctl g(page, grid);
    // The sequence grid has a tick column that must travel with its module; the summary grid has
    // the text alone.
    const int columns = page == dlg::kSequencePage ? 2 : 1;
    for (int c = 1; c <= columns; ++c) {
        const std::string a = d.getCell(g, c, from);
        const std::string b = d.getCell(g, c, to);
        d.setCell(g, c, from, b);
        d.setCell(g, c, to, a);
    }
    // The current row follows the moved entry, so pressing the button again carries the same entry
    // further.
    s.currentRow = to;
    d.setCurrentCell(g, 1, to);
}

// Adds the chosen combo box entry to the summary list. Selections count from 1 and below 1 nothing
// is chosen, hence the step back by one into the options.
void NetworkEditor::addElement(kit::Dialog& d, int combo, const char* code) {
    const kit::Ctl c = onSummary(combo);
    const int selected = d.getSelection(c);
    if (selected < 1) return;
    const std::vector<std::string> options = d.getOptions(c);
    int number = 0;
    if (selected <= static_cast<int>(options.size()) &&
        entryNumber(options[static_cast<std::size_t>(selected - 1)], number)) {
        // Saves pending moves first, because fillSummary redraws the grid from the list.
        writeBack(d);
        if (net_.list.SY_AddSE(code, number) >= 1) fillSummary(d);
    }
    // Cleared after success and failure alike, so the next press needs a fresh choice.
    d.setSelection(c, 0);
}

// Gives the new blank line a number one above the largest in use, so that deletion by code and
// number can tell blank lines apart. With BL1 and BL4 present the next is BL5; with none it is
// BL1.
void NetworkEditor::addBlankLine(kit::Dialog& d) {
    ModuleList& list = net_.list;
    int largest = 0;
    for (int i = 1; i <= list.summaryCount(); ++i) {
        const SummaryRecord* r = list.summary(i);
        if (r->blankLine()) largest = std::max<int>(largest, r->number);
    }
    writeBack(d);
    if (list.SY_AddSE(SummaryRecord::kBlankLine, largest + 1) >= 1) fillSummary(d);
}

// Deletes the element named by the current grid row. The search goes by code and number, not by
// position, so of two equal elements the first goes. The current row keeps its value and then
// points at the element that moved up, or past the end, which the range test catches on the next
// press.
void NetworkEditor::deleteElement(kit::Dialog& d, const Session& s) {
    ModuleList& list = net_.list;
    if (s.currentRow < 1) return;
    if (list.summaryCount() == 0) {
        d.setGridRows(onSummary(sp::kGrid), 1);
        d.setCell(onSummary(sp::kGrid), 1, 1, "");
        return;
    }
    // Only a row of the list itself names an element.
    if (s.currentRow > list.summaryCount()) return;
    // Brings the list into grid order before the deletion, so that the redrawn grid keeps the
    // user's moves.
    writeBack(d);
    const std::string text = d.getCell(onSummary(sp::kGrid), 1, s.currentRow);
    if (trimmedView(text).empty()) return;
    std::string code;
    int number = 0;
    int ok = 0;
    list.SY_SplitSEString(text, code, number, ok);
    if (ok == 1 && list.SY_DeleteSE(code, number) >= 1) fillSummary(d);
}

// Changes the field only; the globals learn of the folder when OK runs takeOver.
void NetworkEditor::browseFolder(kit::Dialog& d, int field, int titleId) {
    std::string folder = d.getText(onGlobal(field));
    if (svc_.kit.selectFolder(folder, svc_.lg.text(titleId))) d.setText(onGlobal(field), folder);
}

// ---------------------------------------------------------------- OK

int NetworkEditor::takeOver(kit::Dialog& d, Session& s) {
    // Carries the dialog into the globals and the lists, and answers 1 when all settings were
    // accepted. Settings taken before a refusal stay in the globals, so a later Cancel does not
    // restore them.
    SystemGlobals& sg = svc_.sg;
    // The && stops at a refused data folder, so the result folder is not offered until the first
    // is accepted.
    bool accepted = sg.SG_SetInDir(d.getText(onGlobal(gp::kDataFolder))) >= 1 &&
                    sg.SG_SetOutDir(d.getText(onGlobal(gp::kResultFolder))) >= 1;
    // As a refused start year leaves the end year untried, both fields go back to the stored
    // years.
    if (accepted && sg.SG_SetStartYear(d.getInt(onGlobal(gp::kStartYear))) < 1) {
        d.setInt(onGlobal(gp::kStartYear), sg.SG_GetStartYear());
        d.setInt(onGlobal(gp::kEndYear), sg.SG_GetEndYear());
        accepted = false;
    }
    if (accepted && sg.SG_SetEndYear(d.getInt(onGlobal(gp::kEndYear))) < 1) {
        d.setInt(onGlobal(gp::kEndYear), sg.SG_GetEndYear());
        accepted = false;
    }

    // The module order is stored only once the settings are accepted; after a refusal the moves
    // remain in the grid for the next OK.
    if (accepted) {
        ModuleList& list = net_.list;
        const int n = std::min(list.moduleCount(), d.getGridRows(onSequence(sq::kGrid)));
        for (int i = 1; i <= n; ++i) {
            const std::string text = d.getCell(onSequence(sq::kGrid), 1, i);
            const bool ticked = d.getCell(onSequence(sq::kGrid), 2, i) == "1";
            const NetworkRecord& r = *list.module(i);
            // COMPARE answers 0 for texts that differ. Row i is held against record i, which this
            // loop has not yet rewritten, so after swapping rows 1 and 2 both count as moved.
            const bool moved = COMPARE(text, list.SY_GetModString(i).view(), 0) == 0;
            if (!moved && ticked == (r.flag == "Y")) continue;
            // A row whose text does not split leaves its record as it is.
            if (trimmedView(text).empty()) continue;
            std::string code;
            int number = 0;
            int ok = 0;
            list.SY_SplitModString(text, code, number, ok);
            if (ok != 1) continue;
            // Results depend on the order, so a move discards them. A changed tick alone leaves
            // them and is noted through s.result.
            if (moved) {
                net_.state.changed = 1;
                sg.flags().results = 0;
            }
            list.setModule(i, code, number, ticked ? "Y" : "N");
            s.result = 1;
        }
    }
    // Stands outside the test above, so the summary order is stored even when a setting was
    // refused.
    writeBack(d);
    return accepted ? 1 : 0;
}

// ---------------------------------------------------------------- the editor

int NetworkEditor::SY_Edit(std::optional<int> page) {
    // Loads the choices and the dialog, then handles events until OK is accepted or Cancel is
    // pressed. Answers 1 only if OK rewrote a module record; changed settings or summary elements
    // alone mark the network or the list but answer 0.
    kit::Kit& kit = svc_.kit;
    SystemGlobals& sg = svc_.sg;
    ModuleList& list = net_.list;

    // The lists of the combo boxes: the routes in increasing number, the
    // reservoir modules by their menu texts.
    std::vector<std::string> routes;
    std::vector<std::string> reservoirs;
    ModuleFamilyOps* rv = net_.family(ModuleCode::RV);
    try {
        const int nr = net_.rt.RT_GetCount();
        routes.reserve(static_cast<std::size_t>(nr));
        for (int k = 1; k <= nr; ++k) routes.push_back(net_.rt.RT_GetFromToString(k).trimmed());
        // Without a reservoir family the combo box simply stays empty.
        const int nv = rv != nullptr ? rv->GetCount() : 0;
        reservoirs.reserve(static_cast<std::size_t>(nv));
        for (int k = 1; k <= nv; ++k) reservoirs.push_back(rv->GetMenuString(k).trimmed());
    } catch (const std::bad_alloc&) {
        // Memory ran out before the dialog was loaded, so there is nothing to close; the cleared
        // flag records the failure for the rest of the program.
        svc_.es.ES_OutOfMem(svc_.lg.text(txt::kDialogArray), kAllocationFailed);
        sg.flags().systemOk = 0;
        return 0;
    }

    // The editor learns the current grid row from field change events; without them it would stay
    // at 1 until a move.
    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kNetworkEditor);
    if (!dialog) {
        svc_.es.ES_TakeKitError("Function SY_Edit:");
        return 0;
    }
    kit::Dialog& d = *dialog;

    // What the closing compares with.
    const std::string dataFolder = sg.SG_GetInDir().trimmed();
    // Kept as copies, because takeOver may change the globals while the dialog is open.
    const std::string resultFolder = sg.SG_GetOutDir().trimmed();
    const int startYear = sg.SG_GetStartYear();
    const int endYear = sg.SG_GetEndYear();

    d.setText(onGlobal(gp::kName), sg.SG_GetNetName().trimmed());
    d.setState(onGlobal(gp::kName), kit::FieldState::ReadOnly);
    d.setText(onGlobal(gp::kDataFolder), dataFolder);
    d.setText(onGlobal(gp::kResultFolder), resultFolder);
    d.setInt(onGlobal(gp::kStartYear), startYear);
    d.setInt(onGlobal(gp::kEndYear), endYear);
    d.setState(onGlobal(gp::kStartYear), kit::FieldState::ReadOnly);
    d.setState(onGlobal(gp::kEndYear), kit::FieldState::ReadOnly);
    fillSequence(d);
    d.setOptions(onSummary(sp::kRoutes), routes);
    d.setOptions(onSummary(sp::kReservoirs), reservoirs);
    fillSummary(d);
    d.show(kit::DialogMode::SemiModeless);
    // Any page above 1 opens on the sequence page; with no page, or page 1, the tab is left as
    // loaded.
    if (page && *page > 1) d.selectPage(ed::kTab, dlg::kSequencePage);

    Session s;
    for (bool open = true; open;) {
        const kit::Event e = kit.waitEvent();
        if (e.dialog != dlg::kNetworkEditor) continue;
        if (e.type == kit::EventType::FieldChanged) {
            // For field events value1 is the control and value2 its page; both are compared, so
            // that a like-numbered control on another page is not taken for the grid.
            const bool grid = (e.value2 == dlg::kSequencePage && e.value1 == sq::kGrid) ||
                              (e.value2 == dlg::kSummaryPage && e.value1 == sp::kGrid);
            // A row below 1 is no list row and must not replace the remembered one.
            if (grid && e.y >= 1) s.currentRow = e.y;
            continue;
        }
        if (e.type != kit::EventType::PushButton) continue;
        // For a button value2 is the page it sits on; 0 is the frame itself, with OK and Cancel.
        switch (e.value2) {
        case dlg::kSequencePage:
            // The bound is the module count, not the grid's row count, so the single row of an
            // empty list cannot be moved.
            if (e.value1 == sq::kUp) move(d, dlg::kSequencePage, sq::kGrid, list.moduleCount(), -1, s);
            if (e.value1 == sq::kDown) move(d, dlg::kSequencePage, sq::kGrid, list.moduleCount(), +1, s);
            break;
        case dlg::kGlobalPage:
            if (e.value1 == gp::kDataBrowse) browseFolder(d, gp::kDataFolder, txt::kSelectDataFolder);
            if (e.value1 == gp::kResultBrowse) browseFolder(d, gp::kResultFolder, txt::kSelectResultFolder);
            break;
        case dlg::kSummaryPage:
            switch (e.value1) {
            case sp::kAddRoute:
                addElement(d, sp::kRoutes, "RT");
                break;
            case sp::kAddReservoir:
                addElement(d, sp::kReservoirs, "RV");
                break;
            case sp::kBlankLine:
                addBlankLine(d);
                break;
            case sp::kDelete:
                deleteElement(d, s);
                break;
            case sp::kUp:
                move(d, dlg::kSummaryPage, sp::kGrid, list.summaryCount(), -1, s);
                break;
            case sp::kDown:
                move(d, dlg::kSummaryPage, sp::kGrid, list.summaryCount(), +1, s);
                break;
            default:
                break;
            }
            break;
        case 0:
            // A refused setting keeps the editor open for correction.
            if (e.value1 == ed::kOk && takeOver(d, s) == 1) open = false;
            if (e.value1 == ed::kCancel) open = false;
            break;
        default:
            break;
        }
    }

    // Closing: changed settings and a changed module list mark the network.
    if (sg.SG_GetStartYear() != startYear || sg.SG_GetEndYear() != endYear) net_.state.changed = 1;
    // The globals are compared, not the fields, and on Cancel too: a folder accepted by an OK that
    // was refused later on still marks the network. An answer of 0 means the two differ.
    if (COMPARE(sg.SG_GetInDir().view(), dataFolder, 0) == 0) net_.state.changed = 1;
    if (COMPARE(sg.SG_GetOutDir().view(), resultFolder, 0) == 0) net_.state.changed = 1;
    if (s.result == 1) net_.state.changed = 1;
    // From here on d refers to a destroyed dialog and must not be used.
    dialog.reset();
    svc_.es.ES_TakeKitError("Function SY_Edit:");
    return s.result;
}

}  // namespace qavo
