// The gauging station list (dialog 138) and the station editor (dialog 140
// with its page 134).

#include <algorithm>
#include <new>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/station_dialogs.h"
#include "services/message.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr int kAllocationFailed = 1;

// Field updates only where the shown value changes.
void putText(kit::Dialog& d, kit::Ctl c, const std::string& value) {
    if (d.getText(c) != value) d.setText(c, value);
}
void putInt(kit::Dialog& d, kit::Ctl c, int value) {
    // The comparison is between texts, so a blank field still receives its 0.
    if (d.getText(c) != std::to_string(value)) d.setInt(c, value);
}
void putState(kit::Dialog& d, kit::Ctl c, kit::FieldState state) {
    if (d.getState(c) != state) d.setState(c, state);
}

}  // namespace

// ---------------------------------------------------------------- the list

int Stations::OB_ShowAll() {
    std::unique_ptr<kit::Dialog> dialog = svc_.kit.loadDialog(dlg::kStationList);
    if (dialog) {
        kit::Dialog& d = *dialog;
        // Grid rows count from 1 like the station indexes, so row k shows the station at index k.
        d.setGridRows(dlg::station_list::kGrid, count());
        for (int k = 1; k <= count(); ++k) {
            const StationRecord& r = *at(k);
            d.setCellInt(dlg::station_list::kGrid, 1, k, r.number);
            d.setCell(dlg::station_list::kGrid, 2, k, r.name.trimmed());
            d.setCellInt(dlg::station_list::kGrid, 3, k, r.route);
        }
        d.showModal();
        dialog.reset();
    }
    svc_.es.ES_TakeKitError("Function OB_ShowAll:");
    return 1;
}

// ---------------------------------------------------------------- the page

int Stations::OB_EDIT_GS(kit::Dialog& d, int index, int code) {
    // Once systemOk is 0 the page is neither filled nor read, and the answer 0 keeps the OK button
    // from closing the editor.
    if (svc_.sg.flags().systemOk == 0) return 0;
    const kit::Ctl name(dlg::kStationPage, dlg::station_page::kName), file(dlg::kStationPage, dlg::station_page::kFile),
        number(dlg::kStationPage, dlg::station_page::kNumber), route(dlg::kStationPage, dlg::station_page::kRoute);
    // An unknown code or an index outside 1..n keeps this 0.
    int result = 0;

    // Code 0 clears the page, 1 shows the station at index, and 2 takes the typed values into the
    // record. The answer is 1 when done, 0 when refused, and for code 2 also minus the station
    // number when the user agrees to delete it.
    switch (code) {
    case 0:
        putText(d, name, "");
        putText(d, file, "");
        putInt(d, number, 0);
        putInt(d, route, 0);
        putState(d, number, kit::FieldState::ReadOnly);
        putState(d, route, kit::FieldState::ReadOnly);
        result = 1;
        break;
    case 1:
        if (index >= 1 && index <= count()) {
            const StationRecord& r = *at(index);
            putText(d, name, r.name.trimmed());
            putText(d, file, r.fileName.trimmed());
            putInt(d, number, r.number);
            putInt(d, route, r.route);
            putState(d, number, kit::FieldState::ReadOnly);
            putState(d, route, kit::FieldState::ReadOnly);
            result = 1;
        }
        break;
    case 2:
        if (index >= 1 && index <= count()) {
            StationRecord& r = *record(index);
            result = 1;
            const std::string typedName = d.getText(name);
            // COMPARE answers 0 for texts that differ, so a station is marked changed only when
            // its name was really edited.
            if (COMPARE(typedName, r.name.view(), 1) == 0) {
                r.name.assign(typedName);
                r.changed = 1;
            }
            const std::string typedFile = trimmedText(d.getText(file));
            if (COMPARE(typedFile, r.fileName.view(), 0) == 0) {
                if (typedFile.empty()) {
                    r.fileName.clear();
                } else if (!svc_.files.nameFits(typedFile, r.fileName.width())) {
                    // The record keeps its former file name, but a name accepted above stays
                    // stored: the two fields are not taken as one unit.
                    result = 0;
                } else if (svc_.files.EXISTS(typedFile) == 0) {
                    Messages& es = svc_.es;
                    Message(es)
                        .clear()
                        .text(txt::kStationTheFile)
                        .value(typedFile)
                        .text(txt::kStationDoesNotExist)
                        .show(txt::kInputError)
                        .clear();
                    result = 0;
                } else {
                    r.fileName.assign(typedFile);
                    r.changed = 1;
                    // The observed flows buffer may hold flows read from the former file, which no
                    // longer belong to this station.
                    net_.od.OD_Invalidate();
                }
            }
            // The test is on the record, not on the field, so it also catches a station that never
            // had a file and whose typed file was just refused. Its answer replaces the result set
            // above.
            if (r.fileName.blank()) {
                Messages& es = svc_.es;
                Message(es)
                    .clear()
                    .text(txt::kStationZeroLength)
                    .brk()
                    .text(txt::kWhenCloses)
                    .brk()
                    .text(txt::kIsThatWhat);
                // Nothing is deleted here: a yes for station 7 only answers -7, which OB_Edit
                // hands on and OB_Read acts upon. Any other reply gives 0, and the editor stays
                // open.
                result = es.ES_AskYN(svc_.lg.text(txt::kDeleteStationTitle), "N") == 1 ? -r.number : 0;
                es.ES_Clear();
            }
        }
        break;
    default:
        break;
    }
    svc_.es.ES_TakeKitError("Function OB_EDIT_GS:");
    return result;
}

// ---------------------------------------------------------------- the editor

int Stations::OB_Edit(std::optional<int> station) {
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    if (count() == 0) {
        Message(es).clear().text(txt::kNoStations).inform(txt::kEditStationsTitle).clear();
        return 0;
    }

    std::vector<std::string> numbers;
    try {
        // Reserving the whole list here puts its allocation inside the try, so a shortage is
        // reported before any dialog is opened.
        numbers.reserve(static_cast<std::size_t>(count()));
    } catch (const std::bad_alloc&) {
        es.ES_OutOfMem(svc_.lg.text(txt::kStationComboArray), kAllocationFailed);
        svc_.sg.flags().systemOk = 0;
        return 0;
    }
    // The list follows the index order, so the selection number in the combo is also the station's
    // index; current serves as both.
    for (int i = 1; i <= count(); ++i) {
        FixedText field(5);
        NTOA(es, at(i)->number, field);
        numbers.push_back(std::string(field.view()));
    }

    int current = 0;  // the index 1..n of the station chosen, 0 none
    if (station) {
        const int i = OB_Find(*station);
        // A station that is not found leaves current at 0, and the editor opens on whatever the
        // list has selected.
        if (i >= 1 && i <= count()) current = i;
    }

    // The loop below learns of a new choice in the number list through these events.
    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kStationEditor);
    if (!dialog) {
        es.ES_TakeKitError("Function OB_Edit:");
        return 0;
    }
    kit::Dialog& d = *dialog;
    d.show(kit::DialogMode::Modeless);

    int shown = -1;  // the index shown on the page; 0 a cleared page; -1 not yet filled
    bool firstPass = true;
    int answer = 0;
    // Each pass first brings the list and the page in line with current, then waits for one event.
    // The handlers therefore only change current and leave the redrawing to the next pass.
    for (bool open = true; open;) {
        if (d.getOptions(dlg::station_editor::kNumbers) != numbers)
            d.setOptions(dlg::station_editor::kNumbers, numbers);
        if (current > 0) {
            if (d.getSelection(dlg::station_editor::kNumbers) != current)
                d.setSelection(dlg::station_editor::kNumbers, current);
        } else {
            current = d.getSelection(dlg::station_editor::kNumbers);
        }
        if (current == 0) {
            if (shown != 0) OB_EDIT_GS(d, 0, 0);
            shown = 0;
        } else if (current != shown) {
            // The page is filled only when another station is chosen; filling it on every event
            // would overwrite what the user is typing.
            OB_EDIT_GS(d, current, 1);
            shown = current;
        }
        // Done once only, since a repeat on later passes would pull the user back from another
        // tab.
        if (station && firstPass) d.selectPage(dlg::station_editor::kTab, dlg::kStationPage);
        firstPass = false;

        const kit::Event e = kit.waitEvent();
        if (e.dialog != dlg::kStationEditor) continue;
        if (e.type == kit::EventType::FieldChanged) {
            if (e.value1 == dlg::station_editor::kNumbers && e.value2 == 0)
                current = d.getSelection(dlg::station_editor::kNumbers);
            continue;
        }
        if (e.type != kit::EventType::PushButton) continue;

        if (e.value2 == dlg::kStationPage) {
            if (e.value1 == dlg::station_page::kBrowse) {
                std::string name = svc_.sg.SG_GetInDir().trimmed();
                if (kit.selectOpenFile(svc_.lg.text(txt::kStationFilter), name, svc_.lg.text(txt::kStationOpenTitle))) {
                    // The chosen file only goes into the field; the record takes it, with the
                    // checks of code 2, on Apply, Check or OK.
                    d.setText(kit::Ctl(dlg::kStationPage, dlg::station_page::kFile), name);
                }
            }
            continue;
        }
        switch (e.value1) {
        case dlg::station_editor::kApply:
            if (OB_EDIT_GS(d, current, 2) >= 1) d.setFocus(dlg::station_editor::kCheck);
            // Shows the record again, so a refused file name gives way to the one still stored.
            OB_EDIT_GS(d, current, 1);
            break;
        case dlg::station_editor::kCheck:
            OB_EDIT_GS(d, current, 2);
            OB_EDIT_GS(d, current, 1);
            break;
        case dlg::station_editor::kOk: {
            // On 0 the editor stays open and, unlike with Apply, the page is not refilled, so the
            // typed text can be corrected.
            const int r = OB_EDIT_GS(d, current, 2);
            if (r == 1 || r < 0) {
                answer = r;
                open = false;
            }
            break;
        }
        case dlg::station_editor::kCancel:
            // Cancel drops only what is still in the fields; values taken by an earlier Apply or
            // Check stay in the record.
            answer = 0;
            open = false;
            break;
        case dlg::station_editor::kPrevious:
            current = std::max(1, current - 1);
            break;
        case dlg::station_editor::kNext:
            // With no station chosen, Next goes to the last one. With three stations, 0 gives 3, 2
            // gives 3, and 3 stays 3.
            current = current == 0 ? count() : std::min(count(), current + 1);
            break;
        default:
            break;
        }
    }

    // The dialog is closed before the kit error is taken, so an error raised while closing is
    // collected as well.
    dialog.reset();
    es.ES_TakeKitError("Function OB_Edit:");
    return answer;
}

}  // namespace qavo
