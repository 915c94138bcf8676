/*
 * Builds kit::Control and kit::DialogResource values from short calls, and writes the text block
 * that goes with a dialog's control list. The entry functions each format one entry as CR LF
 * lines, the caller joins them by section in ExtraSections, and extraData() sets the sections
 * under their headers. dialog() then binds controls and text together, and addDialogs() stores the
 * result under its id. No entry is checked against the controls, so the caller keeps the ids of
 * both in step.
 */
#include "builders.h"

#include "resources/resources.h"

namespace qavo::resources {

kit::Control control(kit::ControlKind kind, int id, std::string text, bool groupStart) {
    kit::Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.groupStart = groupStart;
    return c;
}

kit::Control placed(kit::Control c, int x, int y, int width, int height) {
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    return c;
}

kit::Control column(kit::ControlKind kind, int id, std::string heading, kit::GridColumnKind columnKind, int width,
                    bool readOnly) {
    // The heading is copied here because the next line moves it; moved already here, it would
    // leave the grid column without a title.
    kit::Control c = control(kind, id, heading);
    c.columns = {kit::GridColumn{std::move(heading), columnKind, width, readOnly}};
    return c;
}

std::string extraData(const ExtraSections& s) {
    // Each section is pasted in as it stands, so its text must be empty or end with CR LF, or the
    // next header would run on behind its last entry. The trackbar section is written without
    // entries in every case.
    return "[Checks]\r\n" + s.checks + "[Menus]\r\n" + s.menus + "[Tabs]\r\n" + s.tabs + "[Ranges]\r\n" + s.ranges +
           "[Trackbars]\r\n[Grids]\r\n" + s.grids + "[Colours]\r\n" + s.colours + "[Lengths]\r\n" + s.lengths;
}

namespace {

std::string numbers(std::initializer_list<int> values) {
    std::string line;
    // The space goes before every value but the first: {1049, 1, 0} becomes "1049 1 0" and CR LF.
    for (int v : values) line += (line.empty() ? "" : " ") + std::to_string(v);
    return line + "\r\n";
}

}  // namespace

std::string checkEntry(int control, int value) { return numbers({control, value}); }

std::string rangeEntry(int control, int minimum, int maximum) { return numbers({control, minimum, maximum}); }

std::string lengthEntry(int control, int length) { return numbers({control, length}); }

std::string gridEntry(int grid, int columns, int rows, int rowTemplate) {
    return numbers({grid, columns, rows, rowTemplate});
}

std::string realRangeEntry(int control, std::string_view minimum, std::string_view maximum) {
    // The bounds stay text, since the exponent form of kLargestReal could not pass through the
    // integers of numbers().
    return std::to_string(control) + " " + std::string(minimum) + " " + std::string(maximum) + "\r\n";
}

std::string gridEntry(int grid, int columns, int rows, int rowTemplate, int labelWidth,
                      const std::vector<std::string>& rowLabels) {
    // The row count is written as given, not taken from rowLabels, so the caller has to supply as
    // many labels as rows.
    std::string entry = numbers({grid, columns, rows, rowTemplate}) + std::to_string(labelWidth) + "\r\n";
    for (const std::string& label : rowLabels) entry += label + "\r\n";
    return entry;
}

std::string menuEntry(int control, int initial, const std::vector<std::string>& options) {
    // The option count comes from the list itself, so it always agrees with the lines that follow.
    std::string entry = numbers({control, static_cast<int>(options.size()), initial});
    for (const std::string& o : options) entry += o + "\r\n";
    return entry;
}

kit::DialogResource moduleEditor(int id, std::string caption, int tab, const std::vector<TabPage>& pages, int width,
                                 int height) {
    using kit::ControlKind;
    // The tab id goes into both the control and its tab entry, which ties the two together. The
    // first page opens initially; without pages the entry says 0.
    kit::DialogResource d = dialog(id, std::move(caption),
                                   {
                                       control(ControlKind::Label, kStatic, "Module Number"),
                                       control(ControlKind::ComboBox, 1049),
                                       control(ControlKind::PushButton, 1057, "<<"),
                                       control(ControlKind::PushButton, 1058, ">>"),
                                       control(ControlKind::Tab, tab),
                                       control(ControlKind::DefaultButton, 1, "OK"),
                                       control(ControlKind::PushButton, 1050, "Apply"),
                                       control(ControlKind::PushButton, 1069, "Check"),
                                       control(ControlKind::PushButton, 2, "Cancel"),
                                   },
                                   extraData({.menus = menuEntry(1049, 0, {"    1"}),
                                              .tabs = tabEntry(tab, pages.empty() ? 0 : pages.front().dialog, pages)}));
    d.width = width;
    d.height = height;
    return d;
}

kit::DialogResource monthRow(int id) {
    std::vector<kit::Control> columns;
    for (const char* month : {"Oct.", "Nov.", "Dec", "Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.", "Jul.", "Aug.",
                              "Sept."}) {
        // The false makes the column editable, as column() is read-only by default.
        columns.push_back(column(kit::ControlKind::RealField, kStatic, month, kit::GridColumnKind::Real, 6, false));
    }
    return dialog(id, "", std::move(columns));
}

std::string tabEntry(int tab, int initialPage, const std::vector<TabPage>& pages) {
    // initialPage is the dialog id of a page, not its index: moduleEditor() passes
    // pages.front().dialog.
    std::string entry = numbers({tab, static_cast<int>(pages.size()), initialPage});
    for (const TabPage& p : pages) entry += std::to_string(p.dialog) + " " + p.label + "\r\n";
    return entry;
}

kit::DialogResource dialog(int id, std::string caption, std::vector<kit::Control> controls, std::string extra) {
    kit::DialogResource d;
    d.id = id;
    d.caption = std::move(caption);
    d.controls = std::move(controls);
    d.extra = std::move(extra);
    return d;
}

void addDialogs(kit::Resources& r, std::vector<kit::DialogResource> dialogs) {
    for (kit::DialogResource& d : dialogs) {
        const int id = d.id;
        // A later dialog with the same id replaces the earlier one.
        r.dialogs[id] = std::move(d);
    }
}

std::string emptyExtraData() { return extraData({}); }

}  // namespace qavo::resources
