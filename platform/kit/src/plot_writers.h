// The writers of the plot files: each turns a flattened plot into the bytes
// of its format.
#pragma once

#include <string>

#include "plot_drawing.h"

namespace kit::hardcopy {

// Through GNU libplot: HP-GL (driver 1), HP-GL/2 (12), EPS (2), PCL 5 (4),
// Tektronix 4014 (5) and binary CGM (9). `page` is the page with its margin;
// the drawing fills the page inside the margin. Answers false with the
// reason in `error`.
bool libplotBytes(int driver, const Drawing& drawing, const PageGeometry& page, std::string& out,
                  std::string& error);

// Acorn Draw: a Draw file of path objects in groups named by layer, on the
// page with its origin at the lower left.
std::string acornDrawBytes(const Drawing& drawing, const PageGeometry& page);

// Lotus PIC: the picture scaled into the format's fixed frame of 3200 x 2311.
std::string lotusPicBytes(const Drawing& drawing);

// DXF (ASCII, release 12): polylines, solids and texts on one layer per
// part of the plot, in millimetres.
std::string dxfBytes(const Drawing& drawing);

// SVG of the page, in millimetres.
std::string svgBytes(const Drawing& drawing, const PageGeometry& page);

}  // namespace kit::hardcopy
