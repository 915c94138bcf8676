// Resource tables that the program hands to the kit: the menu of the main
// window with its popup ids, the toolbar strips, the tooltip strings, and the
// dialogs with their controls and extra data. The kit lays dialogs out by
// itself from these tables; positions are hints at most.
//
// All texts are code page 1252 bytes. A menu text marks its mnemonic with '&'.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// ---------------------------------------------------------------- menu

struct MenuItem {
    enum class Kind { Item, Popup, Separator };
    Kind kind = Kind::Item;
    int id = 0;                      // command id; for popups from the popup id table
    std::string text;                // with '&' before the mnemonic
    bool greyed = false;             // initial state
    std::vector<MenuItem> children;  // popups only

    static MenuItem item(int id, std::string text, bool greyed = false);
    static MenuItem popup(std::string text, std::vector<MenuItem> children, bool greyed = false);
    static MenuItem separator();
};

struct Menu {
    int id = 0;
    std::vector<MenuItem> bar;  // the popups of the menu bar
};

// Popup id table: a sequence of 16-bit little-endian words; for each popup its
// id, the 1-based path of positions from the menu bar down (separators count),
// then 0; a final 0 ends the table.
std::vector<unsigned char> encodePopupTable(const std::vector<std::pair<int, std::vector<int>>>& entries);
// Assigns the ids of the table to the popups of the menu. Returns false when a
// path does not lead to a popup.
bool applyPopupTable(Menu& menu, const std::vector<unsigned char>& table);

// ---------------------------------------------------------------- toolbar

// One strip: a 16 x 16 image per button in button order, and the layout
// words: width 16, height 16, command ids (0 = separator), two 0 words.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned int> argb;  // width * height pixels, 0xAARRGGBB
};

struct ToolbarStrip {
    int id = 0;
    std::vector<int> buttons;  // command ids, 0 for a separator
    Image bitmap;              // 16 * (number of non-separator buttons) x 16
};

std::vector<unsigned char> encodeToolbarLayout(const std::vector<int>& buttons);
std::optional<std::vector<int>> decodeToolbarLayout(const std::vector<unsigned char>& words);

// ---------------------------------------------------------------- dialogs

enum class ControlKind {
    Label,        // static text
    CentredLabel,
    GroupBox,
    PushButton,   // id 1 is OK, 2 is Cancel by convention
    DefaultButton,
    PictureButton,  // shows an icon; text holds the icon id in decimal
    CheckBox,
    RadioButton,  // consecutive radio buttons after a group start form a group
    TextField,    // edit field for text
    IntegerField,
    RealField,
    SpinField,    // integer field with arrows
    ListBox,
    ComboBox,     // drop-down list, selection only
    Grid,
    Tab,          // tab control; its pages come from the [Tabs] extra data
    ProgressBar,
    Icon,         // static picture; text holds the icon id
};

enum class GridColumnKind { Text, Integer, Real, CheckBox, Combo };

struct GridColumn {
    std::string heading;
    GridColumnKind kind = GridColumnKind::Text;
    int width = 10;  // characters
    bool readOnly = false;
};

struct Control {
    ControlKind kind = ControlKind::Label;
    int id = 0;
    std::string text;  // label, caption or button text
    bool groupStart = false;  // first radio button of a group
    // Optional placement in dialog units (0 = let the kit lay it out).
    int x = 0, y = 0, width = 0, height = 0;
    // Grid templates: the columns of a grid whose template dialog is this one.
    std::vector<GridColumn> columns;
};

struct DialogResource {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units, a hint
    std::vector<Control> controls;
    // Extra data text: lines separated by CR LF, section headers [Checks],
    // [Menus], [Tabs], [Ranges], [Trackbars], [Grids], [Colours], [Lengths].
    std::string extra;
};

// ---------------------------------------------------------------- extra data

struct ExtraData {
    struct MenuEntry { int count = 0; int initial = 0; std::vector<std::string> options; };
    struct TabPage { int dialog = 0; std::string label; };
    struct TabEntry { int initial = 0; std::vector<TabPage> pages; };
    struct Range { double minimum = 0; double maximum = 0; };
    struct GridEntry {
        int columns = 0;
        int rows = 0;
        int templateDialog = 0;
        int rowLabelWidth = 0;
        std::vector<std::string> rowLabels;
    };
    struct Colour { int fg[3] = {256, 256, 256}; int bg[3] = {256, 256, 256}; };

    std::map<int, int> checks;
    std::map<int, MenuEntry> menus;
    std::map<int, TabEntry> tabs;
    std::map<int, Range> ranges;
    std::map<int, GridEntry> grids;
    std::map<int, Colour> colours;
    std::map<int, int> lengths;
};

// Parses the extra data text of a dialog. Returns an error text (never
// empty) through `error` and std::nullopt when the text is malformed.
std::optional<ExtraData> parseExtraData(const std::string& text, std::string* error = nullptr);

// ---------------------------------------------------------------- all of it

struct Resources {
    std::string title;   // main window title
    Menu menu;
    std::vector<unsigned char> popupTable;
    std::vector<ToolbarStrip> toolbars;  // in page order
    std::map<int, std::string> strings;  // tooltips, by command id
    std::map<int, Image> icons;
    std::map<int, DialogResource> dialogs;

    const DialogResource* dialog(int id) const;
};

}  // namespace kit
