// A plot flattened for the hardcopy writers: the elements of the list as
// paths and labels on the drawing area, in millimetres with the origin at
// its lower left and y upwards, on paper colours. Every writer of our own
// draws from this, so that the files match the screen: the same dash
// patterns (in 1/400 of the drawing's diagonal), the same line thickness
// rule (hardcopy thickness times the pen width), the same marker shapes and
// the same stroke characters.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/graphics.h"
#include "kit/hardcopy.h"

namespace kit::hardcopy {

struct Pt {
    double x = 0;
    double y = 0;
};

// Where an item came from, for formats that keep parts apart (layers, groups).
struct Origin {
    Role role = Role::Drawing;
    Axis axis = Axis::X;
    int set = 0;
};

struct Path {
    std::vector<Pt> points;
    Rgb colour;
    double width = 0;             // millimetres; 0 is the thinnest line the device draws
    int lineType = 0;             // 0 solid, 1-6 the kit's line types
    std::vector<double> dashes;   // millimetres, drawn and left out in turn; empty: solid
    bool closed = false;          // the last point joins the first
    bool fill = false;            // a filled polygon (drawn without an outline)
    Origin origin;
};

struct Label {
    TextElement text;              // the element as the plot holds it
    Pt at;                         // the anchor, millimetres
    double capHeight = 0;          // millimetres
    double cellWidth = 0;          // millimetres
    Rgb colour;
    std::vector<std::vector<Pt>> strokes;  // the kit's stroke characters, placed
    double penWidth = 0;           // millimetres, for the strokes
    Origin origin;
};

using Item = std::variant<Path, Label>;

struct Drawing {
    double width = 0;   // the drawing area, millimetres
    double height = 0;
    std::vector<Item> items;
};

// Flattens a plot onto a drawing area of width x height millimetres, in
// colour or black and white, with `penWidth` millimetres for thickness 1.
Drawing flatten(const Plot& plot, double width, double height, bool colour, double penWidth);

// A polyline cut into its drawn dashes (the whole line when solid).
std::vector<std::vector<Pt>> dashed(const std::vector<Pt>& points, bool closed, const std::vector<double>& dashes);

// The name of the layer (or group) of an item: DRAWING, TITLE, X-TITLE,
// Y-TITLE, FRAME, X-AXIS, Y-AXIS, X-TICK, Y-TICK, X-NUMBER, Y-NUMBER, SET<n>,
// LEGEND<n>.
std::string layerName(const Origin& origin);

// True when every character of the text is printable ASCII (the plotters'
// own fonts cover those).
bool plainAscii(std::string_view text);

}  // namespace kit::hardcopy
