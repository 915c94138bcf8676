// The kit's hardcopy output: twelve drivers that send a plot of the
// presentation graphics (kit/graphics.h) to a plot file, the printer or the
// clipboard, each with its options, the output-devices and options dialogs,
// and the options file in which the settings are saved and loaded.
//
// Drivers, numbered as the kit numbers them:
//    1 HP-GL plotter file          7 Lotus PIC file
//    2 PostScript (EPS) file        8 DXF drawing file (ASCII)
//    3 Acorn Draw file              9 CGM metafile (binary)
//    4 HP PCL 5 printer file       10 the printer
//    5 Tektronix 4014 file         11 the clipboard (SVG and PNG)
//    6 BMP or PCX bit image        12 HP-GL/2 plotter file
// Every driver draws the same element list as the screen, on paper colours
// (a white background, white drawn as black). The plotter formats that have
// vector fonts of their own (HP-GL, HP-GL/2 and the HP-GL/2 inside PCL 5:
// the Stick font; DXF: the TEXT entity of its standard style) carry the
// texts as text in those fonts; the other formats draw the kit's stroke
// characters as lines, as the screen does.
//
// The hardcopy output works like this: begin() switches the graphics to the
// hardcopy output (the graphics output kHardcopyOutput), a plot is built
// there with the ordinary graphics calls, and end() sends it through the
// current driver and switches the graphics back to the output current before.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics.h"

namespace kit {

class Kit;

// ---------------------------------------------------------------- drivers

constexpr int kHardcopyDrivers = 12;
enum HardcopyDriver : int {
    kDriverHpgl = 1,
    kDriverPostScript = 2,
    kDriverAcornDraw = 3,
    kDriverPcl = 4,
    kDriverTektronix = 5,
    kDriverBitImage = 6,
    kDriverLotusPic = 7,
    kDriverDxf = 8,
    kDriverCgm = 9,
    kDriverPrinter = 10,
    kDriverClipboard = 11,
    kDriverHpgl2 = 12,
};

// The graphics output that collects a hardcopy plot between begin and end.
constexpr int kHardcopyOutput = 100;

// The name of a driver as the devices dialog shows it ("" outside 1-12).
std::string_view driverName(int driver);
// The suffix of the files a driver writes, with its dot (".plt", ".eps",
// ...; ".bmp" for bit images); "" for the printer and the clipboard.
std::string_view driverSuffix(int driver);
// True for the drivers that write a file (all but the printer and the clipboard).
bool writesFile(int driver);

// ---------------------------------------------------------------- units

// The units the options dialog works in; System is the unit of the system's
// measurement setting (millimetres, or inches where the locale measures in
// inches).
enum class PlotUnit { Points = 0, Inches = 1, Centimetres = 2, Millimetres = 3, System = 4 };

// The unit a plot unit stands for: System resolved, any other value as it is.
PlotUnit resolvedUnit(PlotUnit unit);
// The plot unit of its number 0-4; another number gives System.
PlotUnit plotUnitOf(int number);
std::string_view unitName(PlotUnit unit);  // "points", "inches", ... (System resolved)
// Millimetres in a unit and back; the decimals the dialog shows in a unit.
double toUnit(double millimetres, PlotUnit unit);
double fromUnit(double value, PlotUnit unit);
int unitDecimals(PlotUnit unit);

// ---------------------------------------------------------------- options

enum class Orientation { Landscape, Portrait };

struct PaperSize {
    std::string_view name;
    double width = 0;   // millimetres, portrait
    double height = 0;
};
// The papers the options offer, in their order: A4, A3, A5, Letter, Legal
// and Custom (whose size the options give).
const std::vector<PaperSize>& paperSizes();
constexpr int kCustomPaper = 5;

// The options of one driver.
struct DriverOptions {
    int paper = 0;                 // index into paperSizes()
    double customWidth = 210;      // millimetres, portrait: the Custom paper
    double customHeight = 297;
    Orientation orientation = Orientation::Landscape;
    bool colour = true;            // false: black and white
    int resolution = 150;          // dots per inch of bit images (and the clipboard's image)
    double penWidth = 0.1;         // millimetres: a line of hardcopy thickness 1
    bool operator==(const DriverOptions&) const = default;
};

// Limits of the options (a value outside them is refused).
constexpr int kMinResolution = 30;
constexpr int kMaxResolution = 1200;
constexpr double kMinPaperSide = 20;     // millimetres
constexpr double kMaxPaperSide = 2000;
constexpr double kMaxPenWidth = 10;      // millimetres
// The most pixels a bit image may have (the resolution is lowered to keep within).
constexpr double kMaxImagePixels = 40e6;

// The page a plot is drawn on: the paper, turned as the orientation says,
// in millimetres, and the margin left around the drawing on paper devices.
struct PageGeometry {
    double width = 0;
    double height = 0;
    double margin = 0;
    double drawingWidth() const { return width - 2 * margin; }
    double drawingHeight() const { return height - 2 * margin; }
};
PageGeometry pageOf(const DriverOptions& options, double margin);
// The margin of the drivers that print on paper (all the vector drivers).
constexpr double kPaperMargin = 10;

// All the hardcopy settings: the current driver and the options of each.
struct HardcopySettings {
    int driver = kDriverPrinter;
    std::array<DriverOptions, kHardcopyDrivers> options{};
    HardcopySettings();
    const DriverOptions& of(int driver) const;
    DriverOptions& of(int driver);
    bool operator==(const HardcopySettings&) const = default;
};

// The options file: plain text, one line of its header, the current driver
// and one line of options per driver:
//   hardcopy-options 1
//   driver 10
//   options 1 paper=A4 custom=210.0x297.0 orientation=landscape colour=on resolution=150 pen=0.100
// Blank lines and lines starting with '#' are ignored; lines end in LF or CR LF.
std::string formatOptionsFile(const HardcopySettings& settings);
// Reads an options file. Any fault (a wrong header, an unknown line, a value
// that is no number or lies outside its limits, a text too long to be an
// options file) answers no settings and says what and where in `error`.
// Drivers without an options line keep the options of `base`.
std::optional<HardcopySettings> parseOptionsFile(std::string_view text, const HardcopySettings& base,
                                                 std::string& error);
constexpr std::size_t kMaxOptionsFileSize = 64 * 1024;

// ---------------------------------------------------------------- the kit's dialogs

// The dialogs the kit shows itself. Their controls, so that tests can work them.
constexpr int kDevicesDialog = 32001;
constexpr int kDevicesList = 1001;   // combo box of the twelve drivers
constexpr int kOptionsDialog = 32002;
constexpr int kOptionsUnit = 1001;         // label naming the unit
constexpr int kOptionsPaper = 1002;        // combo box of the papers
constexpr int kOptionsWidth = 1003;        // Custom paper width, in the unit
constexpr int kOptionsHeight = 1004;       // Custom paper height, in the unit
constexpr int kOptionsLandscape = 1005;    // radio group: Landscape, Portrait
constexpr int kOptionsPortrait = 1006;
constexpr int kOptionsColour = 1007;       // radio group: Colour, Black and white
constexpr int kOptionsMono = 1008;
constexpr int kOptionsResolution = 1009;   // dots per inch (bit images and the clipboard)
constexpr int kOptionsPen = 1010;          // pen width, in the unit
// The resources that hold them; a backend's loadDialog loads these ids from here.
const struct Resources& hardcopyResources();
bool isHardcopyDialog(int id);

// ---------------------------------------------------------------- devices of a backend

// What a backend supplies to the hardcopy output: the drivers that need its
// toolkit (bit images, the printer, the clipboard), and a record of what was
// sent where. Each answers true when done; on failure `error` says why.
class HardcopyDevice {
public:
    virtual ~HardcopyDevice() = default;
    virtual bool writeBitImage(const Plot& plot, const DriverOptions& options, const std::string& path,
                               std::string& error) = 0;
    // Prints the plot; `where` names the printer or the file it went to.
    // Cancelling the print dialog answers false with an empty error.
    virtual bool print(const Plot& plot, const DriverOptions& options, const std::string& folder,
                       std::string& where, std::string& error) = 0;
    virtual bool copyToClipboard(const Plot& plot, const DriverOptions& options, std::string& error) = 0;
    // A line for the backend's record of the hardcopy output.
    virtual void note(const std::string& line) = 0;
    // Raises the kit's pending error.
    virtual void raise(int code) = 0;
};

// ---------------------------------------------------------------- the hardcopy output

class Hardcopy {
public:
    Hardcopy(Kit& kit, Graphics& graphics, HardcopyDevice& device);

    // The current driver (the kit's setting 100) and its choice: a number
    // outside 1-12 sets the pending error kErrBadIndex and changes nothing.
    int driver() const { return settings_.driver; }
    bool selectDriver(int driver);

    const HardcopySettings& settings() const { return settings_; }
    void setSettings(const HardcopySettings& settings) { settings_ = settings; }

    // Where the printer's output goes when no printer is installed, and
    // where a file driver writes when it is given no file name.
    void setDefaultFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& defaultFolder() const { return folder_; }

    // Starts the hardcopy output into `file` (blank: the driver's default
    // destination). The graphics calls go to the hardcopy output until end.
    void begin(std::string_view file = {});
    bool active() const { return active_; }
    // Sends the plot drawn since begin through the current driver and
    // switches the graphics back. Answers true when it was written, printed
    // or copied; a failure is shown in a box ("Hardcopy Error") and sets the
    // pending error kErrFile. Without a begin, or with nothing drawn, nothing
    // is sent (the answer is false, without a box).
    bool end();
    // The file, printer or PDF the last end sent its plot to ("" for none).
    const std::string& lastDestination() const { return lastDestination_; }

    // The output-devices dialog: the driver chosen there becomes current.
    // Answers true when it was confirmed.
    bool devicesDialog();
    // The options dialog of the current driver, in `unit` (confirmed: true).
    bool optionsDialog(PlotUnit unit);

    // The options file, written through a temporary file renamed over the
    // target, and read. A failure shows a box ("Hardcopy Options") naming the
    // file and the fault, sets the pending error kErrFile and changes
    // nothing (neither the old file nor the settings).
    bool saveOptions(const std::string& path);
    bool loadOptions(const std::string& path);

private:
    bool send(const Plot& plot, std::string& error);
    void fail(std::string_view title, const std::string& text);
    std::string defaultFile() const;

    Kit& kit_;
    Graphics& graphics_;
    HardcopyDevice& device_;
    HardcopySettings settings_;
    std::string folder_;
    bool active_ = false;
    std::string file_;
    int previousOutput_ = 0;
    std::string lastDestination_;
};

// ---------------------------------------------------------------- plot files

// Writes the plot through a file driver (1-9, 12; driver 6 with the kit's
// own rasteriser, in BMP or, for a name ending in ".pcx", PCX) into `path`,
// through a temporary file renamed over it. Answers false with the reason in
// `error`, leaving any file of that name as it was.
bool writePlotFile(int driver, const Plot& plot, const DriverOptions& options, const std::string& path,
                   std::string& error);

// The plot as an SVG document on the page of the options (used by the
// clipboard where the toolkit has no SVG writer of its own).
std::string plotSvg(const Plot& plot, const DriverOptions& options);

// Image encoders for 24-bit pixels, rows top first, `rgb` holding
// width * height * 3 bytes.
std::string encodeBmp(int width, int height, const std::vector<unsigned char>& rgb, int dotsPerInch);
std::string encodePcx(int width, int height, const std::vector<unsigned char>& rgb, int dotsPerInch);
// The size in pixels of a bit image of the options (page times resolution,
// within kMaxImagePixels).
struct ImageSize {
    int width = 1;
    int height = 1;
    int dotsPerInch = 1;
};
ImageSize imageSizeOf(const DriverOptions& options);
// The kit's own rasteriser: the plot on paper colours, in 24-bit pixels.
std::vector<unsigned char> rasterise(const Plot& plot, const DriverOptions& options, int width, int height);

// Writes `bytes` to `path` through a temporary file in the same folder,
// renamed over it.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace kit
