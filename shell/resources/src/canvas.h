// A small pixel canvas on which the toolbar buttons and the icons are drawn.
#pragma once

#include <initializer_list>
#include <string_view>

#include "kit/resources.h"

namespace qavo::resources {

// Colours, 0xAARRGGBB.
namespace colour {
constexpr unsigned kClear = 0x00000000u;
constexpr unsigned kBlack = 0xff000000u;
constexpr unsigned kWhite = 0xffffffffu;
constexpr unsigned kBlue = 0xff1f5fd0u;
constexpr unsigned kDarkBlue = 0xff0a2a78u;
constexpr unsigned kLightBlue = 0xff8cc8f0u;
constexpr unsigned kGreen = 0xff3cb043u;
constexpr unsigned kDarkGreen = 0xff1d6b24u;
constexpr unsigned kRed = 0xffd42020u;
constexpr unsigned kYellow = 0xfff2d34au;
constexpr unsigned kOrange = 0xfff08a1cu;
constexpr unsigned kBrown = 0xff8a5a2bu;
constexpr unsigned kGrey = 0xffb8b8b8u;
constexpr unsigned kDarkGrey = 0xff606060u;
}  // namespace colour

// The colour of a character of a pixel pattern ('.' is transparent).
unsigned patternColour(char c);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    unsigned at(int x, int y) const;

    void pixel(int x, int y, unsigned argb);  // outside the canvas: ignored
    void fill(int x0, int y0, int x1, int y1, unsigned argb);  // corners inclusive
    void frame(int x0, int y0, int x1, int y1, unsigned argb);
    void line(int x0, int y0, int x1, int y1, unsigned argb);
    void disc(int cx, int cy, int r, unsigned argb);
    // Rows of pattern characters drawn with the top left corner at (x, y);
    // transparent characters leave the canvas as it is. Every row must have
    // the same length.
    void pattern(int x, int y, std::initializer_list<std::string_view> rows);
    // Another canvas drawn over this one at (x, y); transparent pixels are skipped.
    void draw(const Canvas& other, int x, int y);

    Canvas mirroredLeftRight() const;
    Canvas mirroredTopBottom() const;

    const kit::Image& image() const { return image_; }

private:
    kit::Image image_;
};

}  // namespace qavo::resources
