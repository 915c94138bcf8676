// The pictures of the toolbar buttons (16 x 16) and of the icons.
#pragma once

#include "canvas.h"

namespace qavo::resources {

enum class ModuleKind { Channel, Runoff, Route, Reservoir, Irrigation, GaugingStation };
enum class ModuleAction { Add, Import, Delete, Edit, View };

Canvas exitButton();
Canvas newButton();
Canvas openButton();
Canvas saveButton();
Canvas closeButton();
Canvas nextPageButton();
Canvas previousPageButton();
Canvas runButton();
Canvas aboutButton();
Canvas moduleButton(ModuleKind kind, ModuleAction action);

Canvas programIcon();   // 32 x 32
Canvas teamIcon();      // 32 x 32, the picture button of the About box
Canvas upIcon();        // 16 x 16
Canvas downIcon();      // 16 x 16

}  // namespace qavo::resources
