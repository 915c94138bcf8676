// The hardcopy output: the current driver, begin and end of a hardcopy plot,
// the devices and options dialogs, and the options file.
#include "kit/hardcopy.h"

#include <cmath>
#include <fstream>

#include "kit/dialog_model.h"
#include "kit/kit.h"
#include "kit/resources.h"

namespace kit {

namespace {

// Runs one hardcopy at a time: begin turns drawing to kHardcopyOutput, and end copies the plot
// collected there, selects the earlier output again and hands the plot to the current driver
// through send. The two dialogs and the options file work on the same settings_, which send reads
// for the driver and its options. Settings are replaced only once the new values have passed their
// checks. Failed output and failed options files end in fail, which raises kErrFile and shows a
// message, while a cancelled print is only noted.
constexpr const char* kErrorTitle = "Hardcopy Error";
constexpr const char* kOptionsTitle = "Hardcopy Options";
// Separates the lines of the message texts built below.
constexpr char kBreak = '\r';

Control make(ControlKind kind, int id, std::string text = {}, bool groupStart = false) {
    Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.groupStart = groupStart;
    return c;
}

// Controls that the dialogs fill or read have named ids; 101 to 108 are fixed labels and group
// boxes that no code here looks up.
Resources buildResources() {
    Resources r;
    DialogResource devices;
    devices.id = kDevicesDialog;
    devices.caption = "Output Devices";
    devices.width = 170;  // dialog units: room for the longest driver's name
    devices.controls = {
        make(ControlKind::Label, 101, "&Driver:"),
        make(ControlKind::ComboBox, kDevicesList),
        make(ControlKind::DefaultButton, 1, "OK"),
        make(ControlKind::PushButton, 2, "Cancel"),
    };
    r.dialogs[kDevicesDialog] = devices;

    DialogResource options;
    options.id = kOptionsDialog;
    options.caption = "Driver Options";
    options.width = 230;  // dialog units: room for the papers with their sizes
    // The unit label and the caption are placeholders that optionsDialog replaces for the unit and
    // driver in use. The first radio button of each pair starts a group, which keeps orientation
    // and colour apart.
    options.controls = {
        make(ControlKind::Label, kOptionsUnit, "Sizes are in millimetres."),
        make(ControlKind::Label, 102, "&Paper:"),
        make(ControlKind::ComboBox, kOptionsPaper),
        make(ControlKind::Label, 103, "Custom paper &width:"),
        make(ControlKind::RealField, kOptionsWidth),
        make(ControlKind::Label, 104, "Custom paper &height:"),
        make(ControlKind::RealField, kOptionsHeight),
        make(ControlKind::GroupBox, 105, "Orientation"),
        make(ControlKind::RadioButton, kOptionsLandscape, "&Landscape", true),
        make(ControlKind::RadioButton, kOptionsPortrait, "P&ortrait"),
        make(ControlKind::GroupBox, 106, "Colours"),
        make(ControlKind::RadioButton, kOptionsColour, "&Colour", true),
        make(ControlKind::RadioButton, kOptionsMono, "&Black and white"),
        make(ControlKind::Label, 107, "&Resolution (dots per inch):"),
        make(ControlKind::IntegerField, kOptionsResolution),
        make(ControlKind::Label, 108, "Pen &width:"),
        make(ControlKind::RealField, kOptionsPen),
        make(ControlKind::DefaultButton, 1, "OK"),
        make(ControlKind::PushButton, 2, "Cancel"),
    };
    r.dialogs[kOptionsDialog] = options;
    return r;
}

// Rounds as well as formats. The dialog reads such texts back, so a value confirmed unchanged
// returns with the rounding in it.
std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// The result is a view into the caller's characters and must not outlive them. Only spaces are
// cut, not tabs; a text of spaces alone becomes empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

const Resources& hardcopyResources() {
    // Built on the first call and kept, so the reference stays valid for later callers.
    static const Resources resources = buildResources();
    return resources;
}

bool isHardcopyDialog(int id) { return id == kDevicesDialog || id == kOptionsDialog; }

Hardcopy::Hardcopy(Kit& kit, Graphics& graphics, HardcopyDevice& device)
    : kit_(kit), graphics_(graphics), device_(device) {}

// Drivers are numbered from 1. A number out of range raises kErrBadIndex and leaves the current
// driver as it was.
bool Hardcopy::selectDriver(int driver) {
    if (driver < 1 || driver > kHardcopyDrivers) {
        device_.raise(kErrBadIndex);
        return false;
    }
    settings_.driver = driver;
    return true;
}

// With folder "out" and the PostScript driver this gives "out/plot.eps"; an empty folder gives the
// relative name "plot.eps".
std::string Hardcopy::defaultFile() const {
    std::string folder = folder_;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "plot" + std::string(driverSuffix(settings_.driver));
}

void Hardcopy::begin(std::string_view file) {
    // Remembered only when no hardcopy is active: a second begin without an end would otherwise
    // record kHardcopyOutput itself and lose the output to go back to.
    if (!active_) previousOutput_ = graphics_.currentOutput();
    active_ = true;
    // A name that is empty after trimming makes send fall back to defaultFile.
    file_ = std::string(trimmed(file));
    // Forgotten before it is selected, so that elements of an earlier, unfinished hardcopy do not
    // get into the new plot.
    graphics_.forget(kHardcopyOutput);
    graphics_.selectOutput(kHardcopyOutput);
    device_.note("hardcopy begin driver=" + std::to_string(settings_.driver) + " file=\"" + file_ + "\"");
}

// True only when the driver has delivered the plot. Without a begin, with nothing drawn, on cancel
// and on failure it returns false, and only the failure shows a message.
bool Hardcopy::end() {
    if (!active_) return false;
    active_ = false;
    std::optional<Plot> plot;
    // Copied, since p points to a plot held by graphics_ and the next statement drops that output.
    if (const Plot* p = graphics_.plotOf(kHardcopyOutput)) plot = *p;
    graphics_.forget(kHardcopyOutput);
    // If the hardcopy output was already the current one at begin, output 0 is selected instead of
    // going back to it.
    graphics_.selectOutput(previousOutput_ == kHardcopyOutput ? 0 : previousOutput_);
    // Cleared so that a failed or cancelled attempt cannot show the destination of the one before.
    lastDestination_.clear();
    // The driver is read here and in send, not in begin, so one selected between begin and end
    // decides where the plot goes.
    const std::string head = "hardcopy end driver=" + std::to_string(settings_.driver);
    if (!plot || plot->elements.empty()) {
        device_.note(head + " -> nothing drawn");
        return false;
    }
    std::string error;
    if (send(*plot, error)) {
        device_.note(head + " -> \"" + lastDestination_ + "\"");
        return true;
    }
    if (error.empty()) {  // the user cancelled the print dialog
        device_.note(head + " -> cancelled");
        return false;
    }
    device_.note(head + " -> failed: " + error);
    std::string text;
    if (settings_.driver == kDriverPrinter) {
        text = "The plot could not be printed:";
    } else if (settings_.driver == kDriverClipboard) {
        text = "The plot could not be copied to the clipboard:";
    } else {
        text = "The plot could not be written to";
        text += kBreak;
        text += lastDestination_;
        text += ':';
    }
    text += kBreak;
    text += error;
    fail(kErrorTitle, text);
    return false;
}

// Returns false with an error text on failure. An empty error with false means cancelled to end,
// so a device call that fails has to fill it in, or the user gets no message.
bool Hardcopy::send(const Plot& plot, std::string& error) {
    const int d = settings_.driver;
    const DriverOptions& options = settings_.of(d);
    if (d == kDriverPrinter) {
        std::string where;
        if (!device_.print(plot, options, folder_, where, error)) return false;
        lastDestination_ = where;
        return true;
    }
    if (d == kDriverClipboard) {
        if (!device_.copyToClipboard(plot, options, error)) return false;
        lastDestination_ = "clipboard";
        return true;
    }
    // Set before writing, because the failure message in end names this path.
    lastDestination_ = file_.empty() ? defaultFile() : file_;
    if (d == kDriverBitImage) return device_.writeBitImage(plot, options, lastDestination_, error);
    return writePlotFile(d, plot, options, lastDestination_, error);
}

void Hardcopy::fail(std::string_view title, const std::string& text) {
    device_.raise(kErrFile);
    kit_.messageBox(Buttons::Ok, Icon::Stop, kOk, text, title);
}

// ---------------------------------------------------------------- dialogs

bool Hardcopy::devicesDialog() {
    auto dlg = kit_.loadDialog(kDevicesDialog);
    if (!dlg) return false;
    // Names are added from driver 1 upwards, so the list's selection, which also counts from 1, is
    // the driver number itself.
    std::vector<std::string> names;
    for (int d = 1; d <= kHardcopyDrivers; ++d) names.emplace_back(driverName(d));
    dlg->setOptions(kDevicesList, names);
    dlg->setSelection(kDevicesList, settings_.driver);
    if (dlg->showModal() != kOk) return false;
    const int chosen = dlg->getSelection(kDevicesList);
    // With no valid selection the driver stays as it is, and the dialog still counts as confirmed.
    if (chosen >= 1 && chosen <= kHardcopyDrivers) selectDriver(chosen);
    return true;
}

bool Hardcopy::optionsDialog(PlotUnit unit) {
    const int d = settings_.driver;
    // A working copy: settings_ is not touched until every check has passed, so Cancel leaves the
    // options unchanged even after rejected rounds.
    DriverOptions o = settings_.of(d);
    auto dlg = kit_.loadDialog(kOptionsDialog);
    if (!dlg) return false;
    const std::string name(unitName(unit));
    const int decimals = unitDecimals(unit);
    dlg->setCaption(std::string(driverName(d)) + " Options");
    dlg->setText(kOptionsUnit, "Sizes are in " + name + ".");
    std::vector<std::string> papers;
    for (const PaperSize& p : paperSizes()) {
        // The Custom entry has no size of its own and is listed by name alone. A4 in inches reads
        // "A4 (8.268 x 11.693)".
        if (p.width > 0) {
            papers.push_back(std::string(p.name) + " (" + fixed(toUnit(p.width, unit), decimals) + " x " +
                             fixed(toUnit(p.height, unit), decimals) + ")");
        } else {
            papers.emplace_back(p.name);
        }
    }
    dlg->setOptions(kOptionsPaper, papers);
    // The list counts from 1 and o.paper from 0; the selection is turned back by the opposite step
    // below.
    dlg->setSelection(kOptionsPaper, o.paper + 1);
    dlg->setText(kOptionsWidth, fixed(toUnit(o.customWidth, unit), decimals));
    dlg->setText(kOptionsHeight, fixed(toUnit(o.customHeight, unit), decimals));
    dlg->setRadioGroup(kOptionsLandscape, {kOptionsLandscape, kOptionsPortrait});
    dlg->setRadio(kOptionsLandscape, o.orientation == Orientation::Landscape ? kOptionsLandscape : kOptionsPortrait);
    dlg->setRadioGroup(kOptionsColour, {kOptionsColour, kOptionsMono});
    dlg->setRadio(kOptionsColour, o.colour ? kOptionsColour : kOptionsMono);
    dlg->setText(kOptionsResolution, std::to_string(o.resolution));
    // Only these two drivers make an image of dots. For the others the field is greyed, and its
    // text is not checked or stored either.
    const bool image = d == kDriverBitImage || d == kDriverClipboard;
    dlg->setState(kOptionsResolution, image ? FieldState::Enabled : FieldState::Greyed);
    // Pens are thin, so they get one more decimal: 0.18 mm would show as 0.2 with one decimal, and
    // OK would then store 0.2.
    dlg->setText(kOptionsPen, fixed(toUnit(o.penWidth, unit), decimals + 1));

    // Shows the same dialog again after each fault, without refilling the fields. Each round
    // starts from o, so nothing accepted in a rejected round is carried over.
    for (;;) {
        if (dlg->showModal() != kOk) return false;
        DriverOptions n = o;
        std::string fault;
        const int paper = dlg->getSelection(kOptionsPaper);
        if (paper >= 1 && paper <= static_cast<int>(paperSizes().size())) n.paper = paper - 1;
        // The custom sizes are checked only for custom paper. With any other paper their fields
        // are ignored and the stored sizes stay.
        if (n.paper == kCustomPaper) {
            const auto w = parseRealField(dlg->getText(kOptionsWidth));
            const auto h = parseRealField(dlg->getText(kOptionsHeight));
            const double wm = w ? fromUnit(*w, unit) : 0, hm = h ? fromUnit(*h, unit) : 0;
            // The limits are shown rounded, at worst by 0.05 mm (half of 0.01 cm or of 0.1 mm).
            // The tolerance accepts a limit typed just as the message prints it, and the clamp
            // below brings it back into range.
            if (!w || !h || wm < kMinPaperSide - 0.05 || wm > kMaxPaperSide + 0.05 || hm < kMinPaperSide - 0.05 ||
                hm > kMaxPaperSide + 0.05) {
                fault = "The custom paper's width and height must be numbers from " +
                        fixed(toUnit(kMinPaperSide, unit), decimals) + " to " +
                        fixed(toUnit(kMaxPaperSide, unit), decimals) + " " + name + ".";
            } else {
                n.customWidth = std::clamp(wm, kMinPaperSide, kMaxPaperSide);
                n.customHeight = std::clamp(hm, kMinPaperSide, kMaxPaperSide);
            }
        }
        n.orientation = dlg->getRadio(kOptionsLandscape) == kOptionsPortrait ? Orientation::Portrait
                                                                             : Orientation::Landscape;
        n.colour = dlg->getRadio(kOptionsColour) != kOptionsMono;
        // Later checks are skipped once there is a fault, so each round reports one problem.
        if (fault.empty() && image) {
            const auto dpi = parseIntField(dlg->getText(kOptionsResolution));
            if (!dpi || *dpi < kMinResolution || *dpi > kMaxResolution) {
                fault = "The resolution must be a whole number from " + std::to_string(kMinResolution) + " to " +
                        std::to_string(kMaxResolution) + " dots per inch.";
            } else {
                n.resolution = *dpi;
            }
        }
        if (fault.empty()) {
            const auto pen = parseRealField(dlg->getText(kOptionsPen));
            // The 1e-6 below absorbs the floating-point error of the unit conversion at the upper
            // limit; the clamp then removes the excess.
            const double penMm = pen ? fromUnit(*pen, unit) : -1;
            if (!pen || penMm < 0 || penMm > kMaxPenWidth + 1e-6) {
                fault = "The pen width must be a number from 0 to " + fixed(toUnit(kMaxPenWidth, unit), decimals) +
                        " " + name + ".";
            } else {
                n.penWidth = std::clamp(penMm, 0.0, kMaxPenWidth);
            }
        }
        if (fault.empty()) {
            settings_.of(d) = n;
            device_.note("hardcopy options " + std::to_string(d) + " set");
            return true;
        }
        kit_.messageBox(Buttons::Ok, Icon::Exclamation, kOk, fault, kOptionsTitle);
    }
}

// ---------------------------------------------------------------- the options file

bool Hardcopy::saveOptions(const std::string& path) {
    std::string error;
    if (!writeFileAtomically(path, formatOptionsFile(settings_), error)) {
        device_.note("hardcopy options save \"" + path + "\" -> failed: " + error);
        std::string text = "The hardcopy options could not be saved to";
        text += kBreak;
        text += path;
        text += ':';
        text += kBreak;
        text += error;
        fail(kOptionsTitle, text);
        return false;
    }
    device_.note("hardcopy options save \"" + path + "\"");
    return true;
}

// Replaces the settings only when the whole file has been accepted; after any error they are as
// before the call.
bool Hardcopy::loadOptions(const std::string& path) {
    std::string error;
    std::optional<HardcopySettings> loaded;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
    } else {
        // One byte more than the limit lets parseOptionsFile see that a file is too long, instead
        // of accepting its cut-off beginning.
        std::string text(kMaxOptionsFileSize + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer sets the end and fail bits, which is the normal case
        // here; only bad() tells of a read error. gcount then gives the true length, 0 for an
        // empty file.
        if (in.bad()) {
            error = "the file cannot be read";
        } else {
            text.resize(static_cast<std::size_t>(in.gcount()));
            // The current settings serve as the base, so drivers and options that the file does
            // not mention keep their values.
            loaded = parseOptionsFile(text, settings_, error);
        }
    }
    if (!loaded) {
        device_.note("hardcopy options load \"" + path + "\" -> failed: " + error);
        std::string text = "The hardcopy options could not be read from";
        text += kBreak;
        text += path;
        text += ':';
        text += kBreak;
        text += error;
        fail(kOptionsTitle, text);
        return false;
    }
    settings_ = *loaded;
    device_.note("hardcopy options load \"" + path + "\" driver=" + std::to_string(settings_.driver));
    return true;
}

}  // namespace kit
