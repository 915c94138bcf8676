// What the main program asks of the network model at start-up and at the end:
// the reset of the Network State with the System Globals, and the close of the
// network. The network model is not part of the program yet, so no network is
// ever open: the close has nothing to ask and always succeeds.
#pragma once

#include "services/fixed_text.h"
#include "services/globals.h"

namespace qavo {

class NetworkStub {
public:
    explicit NetworkStub(SystemGlobals& sg) : sg_(sg) {}

    // Resets the Network State (flag 0, file name blank, version 1), then the
    // System Globals; answers the result of SG_Init.
    int SY_Init();
    // Closes the network: with nothing to save, the reset of SY_Init; answers 1.
    int SY_Close();

    int changed() const { return changed_; }
    const FixedText& fileName() const { return fileName_; }
    int version() const { return version_; }

private:
    SystemGlobals& sg_;
    int changed_ = 0;
    FixedText fileName_{100};
    int version_ = 1;
};

}  // namespace qavo
