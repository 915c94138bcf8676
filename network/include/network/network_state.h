// The Network State beside the System Globals: the network file name, the
// network-changed flag and the file version.
#pragma once

#include "services/fixed_text.h"

namespace qavo {

struct NetworkState {
    int changed = 0;
    FixedText fileName{100};
    int version = 1;
    // True while the modules of a network file are read one after another.
    bool loadingModules = false;

    void reset() {
        changed = 0;
        fileName.clear();
        version = 1;
    }
};

}  // namespace qavo
