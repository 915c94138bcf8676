// The one renderer of the kit's plots on Qt paint devices: child windows,
// images, printers and vector files draw the same element list alike.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "kit/graphics.h"

namespace kit::qtk {

// How a plot is drawn: on the screen (black background, black drawn as white,
// line thickness in pixels) or on paper and in files (white background, white
// drawn as black, the hardcopy thickness), so that every element stays
// visible on either.
struct RenderOptions {
    bool paper = false;
    bool background = true;  // fill the page with the background first
    // On paper: false draws every colour black (black and white).
    bool colour = true;
    // On paper: the width of a line of hardcopy thickness 1, in the
    // painter's device units; 0 takes 1/3000 of the shorter side.
    double thicknessUnit = 0;
};

// Draws `plot` into the page rectangle `page` (in the painter's device
// coordinates): user unit (0, 0) is its lower left corner, (1, 1) its upper
// right. The painter's state is kept.
void renderPlot(QPainter& painter, const Plot& plot, const QRectF& page, const RenderOptions& options);

// The plot drawn on a new image of that size.
QImage renderPlotImage(const Plot& plot, QSize size, const RenderOptions& options);

}  // namespace kit::qtk
