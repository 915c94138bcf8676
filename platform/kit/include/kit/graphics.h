// The kit's presentation graphics: a plot is built by calls in the manner of
// a plotting library (a new plot, data-set styles, units, plot area, titles,
// axes, data sets, texts in stroke character sets, lines and filled
// rectangles) and kept as a Plot: a device-independent list of elements in
// user units, 0 to 1 across and up the whole window or page. Every device
// draws the same list: a child window on the screen, and the hardcopy
// devices.
//
// The calls go to the current graphics output, which selectWindow makes a
// child window; each output keeps the list of its last plot, which a new plot
// replaces, so that a window can be drawn again whenever it is exposed.
//
// Positions that are not finite numbers draw nothing.
//
// Sizes of texts are fractions of the page: a text's cells are measured in
// fractions of the page width across and of the page height up, so that the
// drawn width of a text (textWidth) and every position are the same on every
// device. The characters are strokes of the kit's own vector fonts
// (kit/stroke_font.h), drawn alike by every device.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kit {

// ---------------------------------------------------------------- values

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour as the program chose it: a number of the palette, or a name.
struct Colour {
    int index = 223;   // palette number 0-255, -1 for a colour chosen by name
    std::string name;  // the name (as the kit spells it) when index is -1
    Rgb rgb{255, 255, 255};
    bool operator==(const Colour&) const = default;
};

// The kit's default palette of 256 colours: eight runs of 32 shades (reds,
// oranges, olives to yellow, greens, teal to blue, purples, greys from black
// to white, browns). Among them 31 red (255, 0, 0), 64 olive (131, 131, 0),
// 96 green (0, 131, 0), 128 teal (0, 131, 131), 159 blue (0, 0, 255) and 223
// white (255, 255, 255). Numbers outside 0-255 are taken modulo 256.
Rgb paletteColour(int index);
Colour colourOf(int index);
// The colours by name, without regard to case: Black, White, Red, Green,
// Blue, Yellow, Cyan, Magenta, Grey (also Gray), Orange, Brown. std::nullopt
// for any other name.
std::optional<Colour> namedColour(std::string_view name);

// Line types: 0 solid, 1 dotted, 2 dashed, 3 dot/dash, 4 dot/dot/dash,
// 5 long/short dashes, 6 short dashes.
constexpr int kLineTypes = 7;
// The dash pattern of a line type: lengths drawn and left out in turn,
// starting with a drawn one, in units of 1/400 of the page diagonal; empty
// for a solid line (and for a type outside 0-6, which draws solid).
const std::vector<float>& lineTypePattern(int lineType);

// Line thickness on the screen, in pixels, and on hardcopy, in units of
// 1/3000 of the shorter side of the page. 0 draws the thinnest line the
// device has.
struct Thickness {
    int screen = 1;
    int hardcopy = 1;
    bool operator==(const Thickness&) const = default;
};

// The fill of rectangles: style 0 outline only, 1 hatched, 2 and 3
// cross-hatched, 4 solid; density 1 (sparse) to 4 (dense) and angle 1-4
// (0, 45, 90 and 135 degrees) of the hatching.
struct FillStyle {
    int style = 0;
    int density = 1;
    int angle = 1;
    bool operator==(const FillStyle&) const = default;
};

enum class PlotKind { Scatter, LineXY };  // the kit's letters "S" and "X"
enum class Axis { X, Y };
enum class CharMode { Proportional, Fixed };  // the kit's letters "P" and "F"
enum class StrokeFont { Plain, Bold };        // character sets SWISS.CHR and SWISSBLD.CHR
enum class Justify { Left, Centre, Right };

// What part of a plot an element draws (for readers of the list, and for
// devices that keep parts apart, such as layers).
enum class Role { Drawing, Title, AxisTitle, Frame, Axis, Tick, Number, DataSet, Legend };

// ---------------------------------------------------------------- elements

// The start of a plot: what the output showed before is gone.
struct NewPlotElement {
    PlotKind kind = PlotKind::LineXY;
    int sets = 0;
    int points = 0;
    bool operator==(const NewPlotElement&) const = default;
};

// A line through two or more points.
struct LineElement {
    std::vector<Point> points;
    Colour colour;
    int lineType = 0;
    Thickness thickness;
    bool operator==(const LineElement&) const = default;
};

// Marker symbols: 0 dot, 1 plus, 2 asterisk, 3 triangle, 4 cross, 5 square,
// 6 diamond, 7 circle; numbers above 7 are taken modulo 8.
constexpr int kMarkerSymbols = 8;

// One marker at each point. The size is half the marker's height, as a
// fraction of the page height; markers keep their shape on every device.
struct MarkerElement {
    std::vector<Point> points;
    int symbol = 0;
    bool filled = false;
    float size = 0;
    Colour colour;
    bool operator==(const MarkerElement&) const = default;
};

// A text in a stroke font. `at` is the start of its base line (Left), its
// middle (Centre) or its end (Right). A character cell is cellWidth across
// (fraction of the page width) and cellHeight up (fraction of the page
// height); capitals are 10/14 of the cell high, descenders 3/14 below the
// base line. The angle turns the text about `at`, counter-clockwise, in
// degrees (90 writes upwards), keeping the shape of the characters the
// device draws; slant leans them, in degrees.
struct TextElement {
    std::string text;  // code page 1252
    Point at;
    StrokeFont font = StrokeFont::Plain;
    CharMode mode = CharMode::Proportional;
    float cellWidth = 0;
    float cellHeight = 0;
    float slant = 0;
    float angle = 0;
    Justify justify = Justify::Left;
    Colour colour;
    bool operator==(const TextElement&) const = default;
};

// A rectangle between two corners, filled as its fill says and outlined in
// its colour and line type.
struct RectElement {
    Point from;
    Point to;
    FillStyle fill;
    Colour colour;
    int lineType = 0;
    Thickness thickness;
    bool operator==(const RectElement&) const = default;
};

struct Element {
    Role role = Role::Drawing;
    Axis axis = Axis::X;  // of an axis title, axis, tick or number
    int set = 0;          // of a data set or a legend entry
    std::variant<NewPlotElement, LineElement, MarkerElement, TextElement, RectElement> shape;
    bool operator==(const Element&) const = default;
};

// The elements of one plot, in drawing order.
struct Plot {
    std::vector<Element> elements;
    bool operator==(const Plot&) const = default;
};

// The lines that stand for an element in the headless transcript (and in any
// test that writes one): one line, and for a line or markers of more than
// four points further lines of up to eight points, each starting with two
// blanks. Positions have four decimals.
//   new-plot kind=<S|X> sets=<n> points=<n>
//   line <role> colour=<c> type=<t> thickness=<screen>,<hardcopy> points=<n> (x,y) ...
//   markers <role> symbol=<s> <filled|hollow> size=<f> colour=<c> points=<n> (x,y) ...
//   text <role> font=<plain|bold> mode=<P|F> cell=<w>x<h> slant=<deg> angle=<deg>
//        <left|centre|right> colour=<c> at=(x,y) "<text>"
//   rect <role> fill=<style>,<density>,<angle> colour=<c> type=<t> thickness=<s>,<h> (x,y)-(x,y)
// <role> is drawing, title, x-title, y-title, frame, x-axis, y-axis, x-tick,
// y-tick, x-number, y-number, set<n> or legend<n>; <c> is a palette number
// or a colour's name.
std::vector<std::string> describe(const Element& element);
std::vector<std::string> describe(const Plot& plot);

// ---------------------------------------------------------------- building

// What a backend lends the graphics: whether a child window is open, the
// kit's pending error, and the news of each element added to an output.
class GraphicsHost {
public:
    virtual ~GraphicsHost() = default;
    virtual bool graphicsWindowOpen(int handle) const = 0;
    virtual void graphicsError(int code, const std::string& what) = 0;
    // An element was added to the plot of `output` (a new plot element
    // replaced what the output held).
    virtual void graphicsAdded(int output, const Element& element) = 0;
};

// The style of a data set: its line type (lines of an x-y plot), marker
// symbol, fill of the markers (0 hollow, else filled), colour of the line or
// markers, and a second colour the kit keeps for the set (palette numbers).
struct DataSetStyle {
    int lineType = 0;
    int marker = 0;
    int fill = 0;
    int colour = 223;
    int secondColour = 223;
    bool operator==(const DataSetStyle&) const = default;
};

// The presentation graphics and stroke-character graphics of the kit: one
// per kit, shared by its outputs. Outputs are numbered: 0 none (a plot built
// there is kept but shown nowhere), 1-20 the child windows; devices may use
// other numbers.
class Graphics {
public:
    explicit Graphics(GraphicsHost& host);

    // ---- output

    // Makes child window `handle` the current output. A window that is not
    // open sets the pending error kErrNoWindow and leaves no output current.
    void selectWindow(int handle);
    // For devices of the backend: makes `output` current without a check.
    void selectOutput(int output);
    int currentOutput() const { return output_; }
    // The plot an output holds (nullptr when it holds none).
    const Plot* plotOf(int output) const;
    // Forgets the plot of an output, as when its window closes; the current
    // output becomes none when it was that one.
    void forget(int output);

    // ---- presentation graphics

    // Starts a plot of `sets` data sets of `points` points each on the
    // current output (a negative count is 0), replacing what it showed.
    // Data-set styles, units, plot area, title sizes and axis settings return
    // to their starting values; character, colour and line settings stay.
    void newPlot(PlotKind kind, int sets, int points);
    void setDataSetStyle(int set, const DataSetStyle& style);
    // The data range of each axis: x from x1 to x2, y from y1 to y2 (an
    // empty range is widened to one unit above its value). Starting value:
    // 0 to 1 both.
    void setUnits(float x1, float y1, float x2, float y2);
    // The plot area in user units, between two corners. Starting value:
    // (0.1, 0.1) to (0.9, 0.9).
    void setPlotArea(float x1, float y1, float x2, float y2);
    // Sizes of the main title and of the axis titles, as multiples of the
    // character size current when the title is given. Starting value: 1.
    void setTitleSize(float factor);
    void setAxisTitleSize(float factor);
    // The main title, centred above the plot area.
    void plotTitle(std::string_view text);
    // The title of an axis: below the X axis, centred; left of the Y axis,
    // written upwards, centred. Placed clear of the numbers of the axis.
    void axisTitle(Axis axis, std::string_view text);
    // The outline of the plot area, in the current colour and thickness.
    void frame();
    // Decimals of the numbers of an axis: -1 (the starting value) lets the
    // kit choose them from the tick spacing.
    void setAxisDecimals(Axis axis, int decimals);
    // The spacing of the ticks of an axis in data units; 0 (the starting
    // value) lets the kit choose it.
    void setTickSpacing(Axis axis, float spacing);
    // Draws an axis along the bottom (X) or left (Y) edge of the plot area,
    // with tick marks and with numbers at the ticks as asked, in the current
    // character set, size, mode and colour.
    void drawAxis(Axis axis, bool numbers, bool ticks);
    // Draws data set `set` (1 to the sets of the plot) through its points,
    // converted from data units: as a line in an x-y plot, as markers in a
    // scatter plot, in the set's style, clipped to the plot area. At most
    // the plot's points are drawn; points that are not finite are left out
    // (a line breaks there).
    void drawDataSet(int set, std::span<const float> x, std::span<const float> y);
    // A legend entry: a short sample of the set's line or marker at (x, y),
    // then the text, in the current character settings and colour. A set
    // that the plot lacks, or whose style was not given, shows the starting
    // style (a solid line, colour 223), so that a legend can name a series
    // that has no data.
    void legendEntry(int set, float x, float y, std::string_view text);
    // A point in data units of the current units and plot area, in user units.
    Point dataToUser(float x, float y) const;

    // ---- stroke-character graphics

    // Chooses a character set by its file name: "SWISS.CHR" (plain) or
    // "SWISSBLD.CHR" (bold), without regard to case or folder. Another name
    // sets the pending error kErrNoResource, keeps the current set and
    // answers false.
    bool setCharacterSet(std::string_view name);
    void setCharacterSlant(float degrees);
    void setCharacterMode(CharMode mode);
    // Character size as multiples of the kit's cell, which is 1/120 of the
    // page width across and 1/45 of the page height up.
    void setCharacterSize(float width, float height);
    // A text whose base line starts at (x, y), in user units.
    void drawText(float x, float y, std::string_view text);
    // The drawn width of a text in the current character settings, in user
    // units across.
    float textWidth(std::string_view text) const;

    void moveTo(float x, float y);
    void lineTo(float x, float y);  // from the current point, which moves to (x, y)
    void setLineType(int lineType);
    void setLineThickness(int screen, int hardcopy);
    void setColour(int index);
    // A colour by name (namedColour); another name sets the pending error
    // kErrBadIndex, keeps the colour and answers false.
    bool setColour(std::string_view name);
    void setFillStyle(int style, int density, int angle);
    // A rectangle between two corners in user units, in the current fill,
    // colour, line type and thickness.
    void rectangle(float x1, float y1, float x2, float y2);

    // The settings now in force (for tests and devices).
    const Colour& colour() const { return colour_; }
    StrokeFont characterSet() const { return font_; }
    CharMode characterMode() const { return mode_; }

private:
    struct AxisState {
        int decimals = -1;
        float spacing = 0;
    };

    void add(Element element);
    void addText(Role role, Axis axis, Point at, std::string_view text, float sizeFactor, float angle, Justify j);
    void addLine(Role role, Axis axis, int set, std::vector<Point> points, const Colour& colour, int lineType);
    float cellWidth(float factor = 1) const;
    float cellHeight(float factor = 1) const;
    // The tick values of an axis and the texts of their numbers.
    struct Ticks {
        std::vector<float> values;
        std::vector<std::string> labels;
    };
    Ticks ticksOf(Axis axis) const;
    void resetPresentation();

    GraphicsHost& host_;
    int output_ = 0;
    std::map<int, Plot> plots_;

    // presentation settings
    PlotKind kind_ = PlotKind::LineXY;
    int sets_ = 0;
    int points_ = 0;
    std::map<int, DataSetStyle> styles_;
    float ux1_ = 0, ux2_ = 1, uy1_ = 0, uy2_ = 1;
    Point areaFrom_{0.1F, 0.1F}, areaTo_{0.9F, 0.9F};
    float titleSize_ = 1;
    float axisTitleSize_ = 1;
    AxisState axes_[2];

    // character, colour and line settings
    StrokeFont font_ = StrokeFont::Plain;
    CharMode mode_ = CharMode::Proportional;
    float slant_ = 0;
    float charWidth_ = 1, charHeight_ = 1;
    Colour colour_;
    int lineType_ = 0;
    Thickness thickness_;
    FillStyle fill_;
    Point current_;
};

}  // namespace kit
