// The kit's stroke fonts (kit/stroke_font.h). Each character is written in a
// small path language on the character grid:
//   M x y                 start a stroke at (x, y)
//   L x y                 draw to (x, y)
//   A cx cy rx ry a0 a1   draw an elliptic arc about (cx, cy) from angle a0 to
//                         a1 in degrees (counter-clockwise when a1 > a0); it
//                         joins the stroke in progress, or starts one
//   |                     lift the pen
// Accented letters are their base letter with an accent above (or a cedilla
// below); superscript digits are the digits made small and raised.
#include "kit/stroke_font.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

namespace kit::stroke {

namespace {

// One character as written in the tables: its code page 1252 code, its advance in grid units and
// its path, with the baseline at y 0.
struct GlyphSource {
    int code;
    float advance;
    const char* path;
};

// The characters of code page 1252 drawn by their own strokes.
constexpr GlyphSource kGlyphs[] = {
    {' ', 5, ""},
    {'!', 3, "M1.5 10 L1.5 3 | M1.5 0 L1.5 0.6"},
    {'"', 5, "M1.5 10 L1.5 7.5 | M3.5 10 L3.5 7.5"},
    {'#', 9, "M3.2 10 L2.2 0 | M6.8 10 L5.8 0 | M1 6.5 L8 6.5 | M0.8 3.5 L7.8 3.5"},
    {'$', 8.5, "A4.25 6.9 2.75 2 30 270 A4.25 2.9 2.75 2 90 -150 | M4.25 10 L4.25 -0.5"},
    {'%', 10, "M8.5 10 L1.5 0 | A2.8 7.8 1.6 2 0 360 | A7.2 2.2 1.6 2 0 360"},
    {'&', 9, "M8.2 0 L2.8 6.8 A4.2 8.3 1.8 1.7 230 -40 L2.2 3.2 A4 2.1 2.3 2.1 150 330 L8 4.5"},
    {'\'', 3, "M1.5 10 L1.5 7.5"},
    {'(', 4.5, "A5.5 3.5 4 7.4 118 242"},
    {')', 4.5, "A-1 3.5 4 7.4 62 -62"},
    {'*', 7, "M3.5 9.5 L3.5 4.5 | M1.3 8.2 L5.7 5.8 | M5.7 8.2 L1.3 5.8"},
    {'+', 8, "M4 8 L4 2 | M1 5 L7 5"},
    {',', 3, "M1.6 0.8 L1.6 0 L0.8 -1.8"},
    {'-', 6, "M1 4 L5 4"},
    {'.', 3, "M1.5 0 L1.5 0.6"},
    {'/', 6, "M5 10 L1 0"},
    {'0', 8, "A4 5 3 5 0 360"},
    {'1', 8, "M2 8 L4.5 10 L4.5 0"},
    {'2', 8, "A4 7.2 2.8 2.8 160 -40 L1 0 L7 0"},
    {'3', 8, "A4 7.6 2.6 2.4 150 -90 A4 2.6 2.9 2.6 90 -150"},
    {'4', 8, "M5.5 0 L5.5 10 L1 3 L7.5 3"},
    {'5', 8, "M6.5 10 L1.8 10 L1.6 5.6 A4 3.2 3 3.2 135 -150"},
    {'6', 8, "A4.6 5 3.5 5 57 180 L1.1 3.1 A4 3.1 2.9 3.1 180 540"},
    {'7', 8, "M1 10 L7 10 L3 0"},
    {'8', 8, "A4 7.5 2.5 2.5 -90 270 | A4 2.5 3 2.5 90 450"},
    {'9', 8, "A4 6.9 2.9 3.1 0 360 L6.9 5 A3.4 5 3.5 5 0 -123"},
    {':', 3, "M1.5 6.4 L1.5 7 | M1.5 0 L1.5 0.6"},
    {';', 3, "M1.5 6.4 L1.5 7 | M1.6 0.8 L1.6 0 L0.8 -1.8"},
    {'<', 8, "M7 8 L1 5 L7 2"},
    {'=', 8, "M1 6.5 L7 6.5 | M1 3.5 L7 3.5"},
    {'>', 8, "M1 8 L7 5 L1 2"},
    {'?', 7.5, "A3.75 7.5 2.75 2.5 160 -60 L3.75 3.6 L3.75 2.6 | M3.75 0 L3.75 0.6"},
    {'@', 11, "A5.5 4.5 1.8 2 0 360 | M7.3 6.5 L7.3 3.3 A8.4 3.3 1.1 1.1 180 360 L9.5 4.5 A5.5 4.5 4 5 0 300"},
    {'A', 9, "M1 0 L4.5 10 L8 0 | M2.3 3.5 L6.7 3.5"},
    {'B', 9, "M1.5 5 L5.5 5 A5.5 7.5 2.25 2.5 -90 90 L1.5 10 L1.5 0 L6 0 A6 2.5 2.5 2.5 -90 90 L5.5 5"},
    {'C', 9, "A5 5 4 5 40 320"},
    {'D', 9.5, "M1.5 0 L1.5 10 L4.5 10 A4.5 5 4 5 90 -90 L1.5 0"},
    {'E', 8, "M7 10 L1.5 10 L1.5 0 L7 0 | M1.5 5 L5.5 5"},
    {'F', 8, "M7 10 L1.5 10 L1.5 0 | M1.5 5 L5.5 5"},
    {'G', 9.5, "A5 5 4 5 40 360 L5.5 5"},
    {'H', 9, "M1.5 0 L1.5 10 | M7.5 0 L7.5 10 | M1.5 5 L7.5 5"},
    {'I', 3, "M1.5 0 L1.5 10"},
    {'J', 7, "M5.5 10 L5.5 3 A3.25 3 2.25 3 0 -180"},
    {'K', 8.5, "M1.5 0 L1.5 10 | M7.5 10 L1.5 3.5 | M3.6 5.7 L7.5 0"},
    {'L', 7.5, "M1.5 10 L1.5 0 L7 0"},
    {'M', 11, "M1.5 0 L1.5 10 L5.5 0 L9.5 10 L9.5 0"},
    {'N', 9, "M1.5 0 L1.5 10 L7.5 0 L7.5 10"},
    {'O', 10, "A5 5 4 5 0 360"},
    {'P', 8.5, "M1.5 0 L1.5 10 L5 10 A5 7.5 2.5 2.5 90 -90 L1.5 5"},
    {'Q', 10, "A5 5 4 5 0 360 | M6 2 L9 -0.5"},
    {'R', 9, "M1.5 0 L1.5 10 L5 10 A5 7.5 2.5 2.5 90 -90 L1.5 5 | M4.5 5 L7.5 0"},
    {'S', 8.5, "A4.25 7.5 3 2.5 30 270 A4.25 2.5 3 2.5 90 -150"},
    {'T', 8, "M0.5 10 L7.5 10 | M4 10 L4 0"},
    {'U', 9, "M1.5 10 L1.5 3.5 A4.5 3.5 3 3.5 180 360 L7.5 10"},
    {'V', 9, "M1 10 L4.5 0 L8 10"},
    {'W', 12, "M1 10 L3.5 0 L6 10 L8.5 0 L11 10"},
    {'X', 8.5, "M1 10 L7.5 0 | M7.5 10 L1 0"},
    {'Y', 8.5, "M1 10 L4.25 5 L7.5 10 | M4.25 5 L4.25 0"},
    {'Z', 8.5, "M1 10 L7.5 10 L1 0 L7.5 0"},
    {'[', 4.5, "M3.5 10.5 L1.5 10.5 L1.5 -2.5 L3.5 -2.5"},
    {'\\', 6, "M1 10 L5 0"},
    {']', 4.5, "M1 10.5 L3 10.5 L3 -2.5 L1 -2.5"},
    {'^', 7, "M1 7 L3.5 10 L6 7"},
    {'_', 8, "M0 -2 L8 -2"},
    {'`', 4, "M1.2 10 L2.8 8.5"},
    {'a', 8, "A4 3.5 2.75 3.5 0 360 | M6.75 7 L6.75 0"},
    {'b', 8, "M1.25 10 L1.25 0 | A4 3.5 2.75 3.5 0 360"},
    {'c', 7.5, "A4 3.5 2.75 3.5 40 320"},
    {'d', 8, "A4 3.5 2.75 3.5 0 360 | M6.75 10 L6.75 0"},
    {'e', 8, "M1.25 3.5 L6.75 3.5 A4 3.5 2.75 3.5 0 320"},
    {'f', 5, "M2 0 L2 8 A3.5 8 1.5 2 180 60 | M0.5 7 L4.5 7"},
    {'g', 8, "A4 3.5 2.75 3.5 0 360 | M6.75 7 L6.75 -1 A4 -1 2.75 2 0 -160"},
    {'h', 8, "M1.25 10 L1.25 0 | M1.25 4.5 A4 4.5 2.75 2.5 180 0 L6.75 0"},
    {'i', 3, "M1.5 0 L1.5 7 | M1.5 9 L1.5 9.6"},
    {'j', 4, "M2.5 7 L2.5 -1.5 A1 -1.5 1.5 1.5 0 -150 | M2.5 9 L2.5 9.6"},
    {'k', 7, "M1.25 10 L1.25 0 | M6 7 L1.25 2.5 | M3 4.2 L6.25 0"},
    {'l', 3, "M1.5 10 L1.5 0"},
    {'m', 11, "M1.25 0 L1.25 7 | M1.25 5 A3.4 5 2.15 2 180 0 L5.55 0 | M5.55 5 A7.7 5 2.15 2 180 0 L9.85 0"},
    {'n', 8, "M1.25 0 L1.25 7 | M1.25 4.5 A4 4.5 2.75 2.5 180 0 L6.75 0"},
    {'o', 8, "A4 3.5 2.75 3.5 0 360"},
    {'p', 8, "M1.25 7 L1.25 -3 | A4 3.5 2.75 3.5 0 360"},
    {'q', 8, "A4 3.5 2.75 3.5 0 360 | M6.75 7 L6.75 -3"},
    {'r', 5.5, "M1.25 0 L1.25 7 | M1.25 4 A4 4 2.75 3 180 70"},
    {'s', 7, "A3.5 5.25 2.25 1.75 30 270 A3.5 1.75 2.25 1.75 90 -150"},
    {'t', 5, "M2 10 L2 1.5 A3.5 1.5 1.5 1.5 180 300 | M0.5 7 L4.5 7"},
    {'u', 8, "M1.25 7 L1.25 2.5 A4 2.5 2.75 2.5 180 360 | M6.75 7 L6.75 0"},
    {'v', 7.5, "M1 7 L3.75 0 L6.5 7"},
    {'w', 10.5, "M1 7 L3 0 L5.25 7 L7.5 0 L9.5 7"},
    {'x', 7, "M1 7 L6 0 | M6 7 L1 0"},
    {'y', 7.5, "M1 7 L3.75 0 | M6.5 7 L2.5 -3"},
    {'z', 7, "M1 7 L6 7 L1 0 L6 0"},
    {'{', 5, "M4 10.5 A4 9 1.5 1.5 90 180 L2.5 5.5 L1.2 4 L2.5 2.5 L2.5 -1 A4 -1 1.5 1.5 180 270"},
    {'|', 3, "M1.5 10.5 L1.5 -2.5"},
    {'}', 5, "M1 10.5 A1 9 1.5 1.5 90 0 L2.5 5.5 L3.8 4 L2.5 2.5 L2.5 -1 A1 -1 1.5 1.5 0 -90"},
    {'~', 8, "A2.5 4.8 1.5 1.2 180 0 A5.5 4.8 1.5 1.2 180 360"},
    {0x80, 10, "A5.5 5 4 5 45 315 | M0.5 6 L6 6 | M0.5 4 L6 4"},               // euro
    {0x85, 10, "M1.5 0 L1.5 0.6 | M5 0 L5 0.6 | M8.5 0 L8.5 0.6"},              // ellipsis
    {0x91, 3, "M1.8 10 L1.2 8"},                                                // quotes
    {0x92, 3, "M1.8 10 L1.2 8"},
    {0x93, 5, "M1.8 10 L1.2 8 | M3.8 10 L3.2 8"},
    {0x94, 5, "M1.8 10 L1.2 8 | M3.8 10 L3.2 8"},
    {0x96, 8, "M0.5 4 L7.5 4"},                                                 // en dash
    {0x97, 10, "M0 4 L10 4"},                                                   // em dash
    {0xA0, 5, ""},                                                              // no-break space
    {0xA3, 8.5, "A5 8 2.5 2 30 180 L2.5 1.5 L1.5 0 L7.5 0 | M1 5 L5.5 5"},      // pound
    {0xAD, 6, "M1 4 L5 4"},                                                     // soft hyphen
    {0xB0, 5, "A2.5 8.5 1.4 1.4 0 360"},                                        // degree
    {0xB1, 8, "M4 9 L4 3 | M1 6 L7 6 | M1 1 L7 1"},                             // plus-minus
    {0xB5, 8, "M1.25 -3 L1.25 7 | M1.25 2.5 A4 2.5 2.75 2.5 180 360 | M6.75 7 L6.75 0"},  // micro
    {0xB7, 3, "M1.5 4.7 L1.5 5.3"},                                             // middle dot
    {0xC6, 11, "M0.5 0 L5.5 10 L10 10 | M5.5 10 L5.5 0 L10 0 | M5.5 5 L9.5 5 | M2.3 3.5 L5.5 3.5"},
    {0xD7, 8, "M1.5 2.5 L6.5 7.5 | M6.5 2.5 L1.5 7.5"},                         // times
    {0xDF, 8, "M1.25 0 L1.25 8 A3.5 8 2.25 2 180 -90 L3.5 6 A3.5 3 3 3 90 -120"},  // sharp s
    {0xF7, 8, "M1 5 L7 5 | M4 7.5 L4 8.1 | M4 1.9 L4 2.5"},                     // division
};

// The fallback: an empty box.
constexpr GlyphSource kBox = {0, 8, "M1 0 L7 0 L7 10 L1 10 L1 0"};

// Slash and Bar are strokes through the letter itself, so accentPath gives them an empty path and
// the Font constructor draws them.
enum class Accent { None, Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Caron, Cedilla, Slash, Bar };

// The accent strokes about x 0, from height 0 up (a cedilla hangs below 0).
const char* accentPath(Accent a) {
    switch (a) {
    case Accent::Grave: return "M-1.2 2 L0.8 0.4";
    case Accent::Acute: return "M-0.8 0.4 L1.2 2";
    case Accent::Circumflex: return "M-1.8 0.3 L0 2 L1.8 0.3";
    case Accent::Tilde: return "A-1 0.8 1 0.7 180 0 A1 0.8 1 0.7 180 360";
    case Accent::Diaeresis: return "M-1.3 0.8 L-1.3 1.4 | M1.3 0.8 L1.3 1.4";
    case Accent::Ring: return "A0 1.2 1 1 0 360";
    case Accent::Caron: return "M-1.8 2 L0 0.3 L1.8 2";
    case Accent::Cedilla: return "M0 0 L0 -1 A-0.2 -1.8 1 0.8 90 -150";
    case Accent::Slash: case Accent::Bar: case Accent::None: break;
    }
    return "";
}

// A letter built from another one: code is the place to fill, base the letter whose strokes and
// advance are taken over.
struct Composite {
    int code;
    char base;
    Accent accent;
};

// Each base must have its own entry in kGlyphs, since only those are sure to be drawn when this
// table is worked through. Accent::None takes over the base letter unchanged.
constexpr Composite kComposites[] = {
    {0x8A, 'S', Accent::Caron},     {0x8E, 'Z', Accent::Caron},     {0x9A, 's', Accent::Caron},
    {0x9E, 'z', Accent::Caron},     {0x9F, 'Y', Accent::Diaeresis}, {0xC0, 'A', Accent::Grave},
    {0xC1, 'A', Accent::Acute},     {0xC2, 'A', Accent::Circumflex}, {0xC3, 'A', Accent::Tilde},
    {0xC4, 'A', Accent::Diaeresis}, {0xC5, 'A', Accent::Ring},      {0xC7, 'C', Accent::Cedilla},
    {0xC8, 'E', Accent::Grave},     {0xC9, 'E', Accent::Acute},     {0xCA, 'E', Accent::Circumflex},
    {0xCB, 'E', Accent::Diaeresis}, {0xCC, 'I', Accent::Grave},     {0xCD, 'I', Accent::Acute},
    {0xCE, 'I', Accent::Circumflex}, {0xCF, 'I', Accent::Diaeresis}, {0xD0, 'D', Accent::Bar},
    {0xD1, 'N', Accent::Tilde},     {0xD2, 'O', Accent::Grave},     {0xD3, 'O', Accent::Acute},
    {0xD4, 'O', Accent::Circumflex}, {0xD5, 'O', Accent::Tilde},    {0xD6, 'O', Accent::Diaeresis},
    {0xD8, 'O', Accent::Slash},     {0xD9, 'U', Accent::Grave},     {0xDA, 'U', Accent::Acute},
    {0xDB, 'U', Accent::Circumflex}, {0xDC, 'U', Accent::Diaeresis}, {0xDD, 'Y', Accent::Acute},
    {0xDE, 'P', Accent::None},      {0xE0, 'a', Accent::Grave},     {0xE1, 'a', Accent::Acute},
    {0xE2, 'a', Accent::Circumflex}, {0xE3, 'a', Accent::Tilde},    {0xE4, 'a', Accent::Diaeresis},
    {0xE5, 'a', Accent::Ring},      {0xE7, 'c', Accent::Cedilla},   {0xE8, 'e', Accent::Grave},
    {0xE9, 'e', Accent::Acute},     {0xEA, 'e', Accent::Circumflex}, {0xEB, 'e', Accent::Diaeresis},
    {0xEC, 'i', Accent::Grave},     {0xED, 'i', Accent::Acute},     {0xEE, 'i', Accent::Circumflex},
    {0xEF, 'i', Accent::Diaeresis}, {0xF0, 'd', Accent::None},      {0xF1, 'n', Accent::Tilde},
    {0xF2, 'o', Accent::Grave},     {0xF3, 'o', Accent::Acute},     {0xF4, 'o', Accent::Circumflex},
    {0xF5, 'o', Accent::Tilde},     {0xF6, 'o', Accent::Diaeresis}, {0xF8, 'o', Accent::Slash},
    {0xF9, 'u', Accent::Grave},     {0xFA, 'u', Accent::Acute},     {0xFB, 'u', Accent::Circumflex},
    {0xFC, 'u', Accent::Diaeresis}, {0xFD, 'y', Accent::Acute},     {0xFE, 'p', Accent::None},
    {0xFF, 'y', Accent::Diaeresis},
};

// A parsed character. Strokes are in grid units and unscaled; an empty list, as for the space,
// still moves the pen by its advance.
struct Glyph {
    float advance = 0;
    std::vector<Polyline> strokes;
};

// Splits the path at white space and takes the first number from the same token as the letter, so
// "M1.5 10" must be written without a space after the M. "M 1.5 10" would be read as x 0, y 1.5,
// and the 10 skipped as an unknown token.
std::vector<Polyline> parse(const char* path) {
    std::vector<Polyline> out;
    std::istringstream in(path);
    bool penDown = false;
    std::string op;
    auto point = [&](float x, float y) {
        // The first point after the pen was lifted opens a new polyline; later ones extend it. An
        // L or A with the pen up therefore starts a stroke instead of drawing from the previous
        // one.
        if (!penDown) {
            out.emplace_back();
            penDown = true;
        }
        Point p{x, y};
        // A point equal to the one before it is dropped, for example where an arc starts exactly
        // at the end of a line. The comparison allows no tolerance, so points that differ by
        // rounding both stay.
        if (out.back().empty() || !(out.back().back() == p)) out.back().push_back(p);
    };
    while (in >> op) {
        if (op == "|") {
            penDown = false;
        } else if (op[0] == 'M' || op[0] == 'L') {
            float x = std::strtof(op.c_str() + 1, nullptr);
            float y = 0;
            in >> y;
            // M begins a new stroke even when no bar precedes it.
            if (op[0] == 'M') penDown = false;
            point(x, y);
        } else if (op[0] == 'A') {
            float cx = std::strtof(op.c_str() + 1, nullptr);
            float cy = 0, rx = 0, ry = 0, a0 = 0, a1 = 0;
            in >> cy >> rx >> ry >> a0 >> a1;
            // One segment for each 10 degrees begun, and at least two. A full circle gets 36
            // segments; the arc from 118 to 242 sweeps 124 degrees and gets 13.
            int steps = std::max(2, static_cast<int>(std::ceil(std::abs(a1 - a0) / 10.0F)));
            // Both ends are included, so an arc finishes on a1 whatever the step count. The sign
            // of a1 - a0 gives the direction, and sweeps may pass 360, as in 180 to 540.
            for (int i = 0; i <= steps; ++i) {
                double a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) *
                           std::numbers::pi / 180.0;
                // The angle is the parameter of the ellipse, which differs from the direction seen
                // from the centre when rx and ry differ. Going through point() joins the arc to an
                // open stroke with a straight line if the two do not meet.
                point(cx + rx * static_cast<float>(std::cos(a)), cy + ry * static_cast<float>(std::sin(a)));
            }
        }
    }
    std::erase_if(out, [](const Polyline& p) { return p.empty(); });
    return out;
}

// Scales about the origin first and shifts afterwards, so dx and dy are in the units of the
// target. The two lists must be different objects, because adding to the list being walked could
// move its elements.
void append(std::vector<Polyline>& to, const std::vector<Polyline>& from, float dx, float dy, float scale = 1) {
    for (const auto& line : from) {
        Polyline moved;
        moved.reserve(line.size());
        for (const Point& p : line) moved.push_back({dx + p.x * scale, dy + p.y * scale});
        to.push_back(std::move(moved));
    }
}

// The finished table with a glyph for every byte value, so indexing with an unsigned char is
// always in range. The constructor works in stages that read earlier results: boxes, own strokes,
// composites, then superscripts and the joined letter.
struct Font {
    std::array<Glyph, 256> glyphs;

    Font() {
        Glyph box{kBox.advance, parse(kBox.path)};
        // Every place starts as the box; codes that no later stage fills keep it and still show
        // and take up room.
        for (auto& g : glyphs) g = box;
        // Must run before the composites and superscripts, which copy strokes from here and would
        // otherwise pick up boxes.
        for (const auto& src : kGlyphs) glyphs[static_cast<std::size_t>(src.code)] = {src.advance, parse(src.path)};
        for (const auto& c : kComposites) {
            const Glyph& base = glyphs[static_cast<unsigned char>(c.base)];
            // A copy, so that adding the accent leaves the base letter as it is for the next
            // entries.
            Glyph g = base;
            // Small letters carry the accent above their x-height, capitals
            // above their cap height; an i loses its dot.
            bool small = c.base >= 'a' && c.base <= 'z';
            // Replaces the strokes by the stem alone, as the accent takes the room of the dot. The
            // advance stays that of the i.
            if (c.base == 'i') g.strokes = parse("M1.5 0 L1.5 7");
            // Accent paths are drawn about x 0, so half the advance centres them: 4.5 for an A
            // with its advance of 9.
            float middle = base.advance / 2;
            switch (c.accent) {
            case Accent::None: break;
            case Accent::Slash:
                // Given in the coordinates of the letter O or o, from below its left side to above
                // its right, so no shift is applied.
                append(g.strokes, parse(small ? "M1 -0.5 L7 7.5" : "M1 -0.5 L9 10.5"), 0, 0);
                break;
            // A short bar at half the cap height, crossing the stem of the D at x 1.5.
            case Accent::Bar: append(g.strokes, parse("M0 5 L3.5 5"), 0, 0); break;
            // No lift: the cedilla starts on the baseline and hangs down from it.
            case Accent::Cedilla: append(g.strokes, parse(accentPath(c.accent)), middle, 0); break;
            // An acute accent runs from 0.4 to 2 in its own path, so it lies from 8.4 to 10 over a
            // small letter and from 11.2 to 12.8 over a capital, which is 10 high.
            default: append(g.strokes, parse(accentPath(c.accent)), middle, small ? 8.0F : 10.8F); break;
            }
            glyphs[static_cast<std::size_t>(c.code)] = std::move(g);
        }
        // Superscript one, two and three: the digits made small and raised.
        const std::pair<int, char> supers[] = {{0xB9, '1'}, {0xB2, '2'}, {0xB3, '3'}};
        // A digit 10 units high shrinks to 5.5 and is raised by 4.7, so it spans 4.7 to 10.2. Its
        // advance of 8 shrinks to 4.4, and 5.4 leaves a little room around it.
        for (const auto& [code, digit] : supers) {
            Glyph g;
            g.advance = 5.4F;
            append(g.strokes, glyphs[static_cast<unsigned char>(digit)].strokes, 0.3F, 4.7F, 0.55F);
            glyphs[static_cast<std::size_t>(code)] = std::move(g);
        }
        // a and e joined.
        Glyph ae;
        ae.advance = 13.5F;
        append(ae.strokes, glyphs['a'].strokes, 0, 0);
        // The e starts at 1.25 in its own cell, so a shift of 5.5 puts its left edge at 6.75, on
        // the stem of the a. The total advance is that shift plus the e's own 8.
        append(ae.strokes, glyphs['e'].strokes, 5.5F, 0);
        glyphs[0xE6] = std::move(ae);
    }
};

// Built on the first call and kept until the program ends; C++ makes the initialisation of a local
// static happen once even with several threads.
const Font& font() {
    static const Font f;
    return f;
}

}  // namespace

// The reference points into the shared table and needs no copy. A code without a drawing gives the
// box, a space gives an empty list.
const std::vector<Polyline>& glyph(unsigned char ch) { return font().glyphs[ch].strokes; }

// In Fixed mode every character takes one whole cell, whatever its own advance.
float advance(unsigned char ch, CharMode mode) {
    return mode == CharMode::Fixed ? kCellUnits : font().glyphs[ch].advance;
}

float textCells(std::string_view text, CharMode mode) {
    float units = 0;
    // The cast matters where char is signed: 0xE9 would otherwise be a negative number and not an
    // index into the table. In Fixed mode the sum divided by kCellUnits is simply the number of
    // characters.
    for (char c : text) units += advance(static_cast<unsigned char>(c), mode);
    return units / kCellUnits;
}

// Lays the characters out along a straight baseline starting from the anchor, then slants, turns
// and moves each point. Position and cell size are fractions of width and height, so the strokes
// come out in the units of those two.
std::vector<Polyline> textStrokes(const TextElement& t, float width, float height) {
    // Output units for one grid unit, taken separately for each axis: a whole cell comes out
    // cellWidth * width wide and cellHeight * height high.
    const float sx = t.cellWidth * width / kCellUnits;
    const float sy = t.cellHeight * height / kCellHeightUnits;
    // Sideways shift per unit of height. The baseline does not move, and at 45 degrees a point is
    // shifted by as much as it is high. The tangent grows without bound towards 90 degrees.
    const float shear = static_cast<float>(std::tan(t.slant * std::numbers::pi / 180.0));
    const double angle = t.angle * std::numbers::pi / 180.0;
    const float cosA = static_cast<float>(std::cos(angle));
    const float sinA = static_cast<float>(std::sin(angle));
    // The length along the baseline before turning; multiplying by kCellUnits undoes the division
    // in textCells. The slant does not count towards it.
    const float total = textCells(t.text, t.mode) * kCellUnits * sx;
    // The pen starts left of the anchor by half or all of the length. A text 40 long starts at 0,
    // -20 or -40 for left, centred and right.
    float pen = t.justify == Justify::Left ? 0 : t.justify == Justify::Centre ? -total / 2 : -total;
    const float ox = t.at.x * width;
    const float oy = t.at.y * height;
    std::vector<Polyline> out;
    for (char c : t.text) {
        auto ch = static_cast<unsigned char>(c);
        const Glyph& g = font().glyphs[ch];
        float squeeze = 1;
        float offset = 0;
        if (t.mode == CharMode::Fixed) {
            // Only a glyph wider than the cell is narrowed; a smaller one keeps its width and is
            // centred. At 1.25 times the cell, squeeze is 0.8 and offset 0; at half the cell,
            // squeeze is 1 and offset a quarter of the cell.
            squeeze = g.advance > kCellUnits ? kCellUnits / g.advance : 1;
            offset = (kCellUnits - g.advance * squeeze) / 2;
        }
        for (const auto& line : g.strokes) {
            Polyline placed;
            placed.reserve(line.size());
            for (const Point& p : line) {
                // Squeeze acts on x alone, so narrowed characters keep their height. The slant is
                // added after scaling and uses the scaled height, which keeps its angle true when
                // sx and sy differ.
                float lx = pen + (offset + p.x * squeeze) * sx + p.y * sy * shear;
                float ly = p.y * sy;
                // Turns about the anchor and then moves there, counter-clockwise with y pointing
                // up. Moving first would swing the text about the origin.
                placed.push_back({ox + lx * cosA - ly * sinA, oy + lx * sinA + ly * cosA});
            }
            out.push_back(std::move(placed));
        }
        // Uses the same advance as textCells, so the pen ends where the justification assumed. In
        // Fixed mode this is the cell and not the squeezed glyph.
        pen += advance(ch, t.mode) * sx;
    }
    return out;
}

// The pen follows the cap height: a capital 10 high gets a pen of 0.9, or 1.6 in Bold. The width
// plays no part, so narrow and wide cells of one height look equally heavy.
float penWidth(const TextElement& t, float /*width*/, float height) {
    const float cap = t.cellHeight * height * kCapUnits / kCellHeightUnits;
    return cap * (t.font == StrokeFont::Bold ? 0.16F : 0.09F);
}

// The shapes are centred on the origin with coordinates from -1 to 1, for the caller to scale and
// place. They are parsed once, on the first call, and the returned reference stays valid
// afterwards.
const std::vector<Polyline>& markerStrokes(int symbol) {
    static const std::array<std::vector<Polyline>, kMarkerSymbols> markers = [] {
        std::array<std::vector<Polyline>, kMarkerSymbols> m;
        m[0] = parse("A0 0 0.35 0.35 0 360");
        m[1] = parse("M-1 0 L1 0 | M0 -1 L0 1");
        m[2] = parse("M-1 0 L1 0 | M0 -1 L0 1 | M-0.7 -0.7 L0.7 0.7 | M-0.7 0.7 L0.7 -0.7");
        m[3] = parse("M0 1 L-0.95 -0.7 L0.95 -0.7 L0 1");
        m[4] = parse("M-0.8 -0.8 L0.8 0.8 | M-0.8 0.8 L0.8 -0.8");
        m[5] = parse("M-0.8 -0.8 L0.8 -0.8 L0.8 0.8 L-0.8 0.8 L-0.8 -0.8");
        m[6] = parse("M0 1 L1 0 L0 -1 L-1 0 L0 1");
        m[7] = parse("A0 0 0.9 0.9 0 360");
        return m;
    }();
    // Any number selects a marker, as the list repeats. The remainder of a negative number is
    // negative or zero in C++, so -1 stays -1 and the addition turns it into the last marker.
    int s = symbol % kMarkerSymbols;
    if (s < 0) s += kMarkerSymbols;
    return markers[static_cast<std::size_t>(s)];
}

}  // namespace kit::stroke
