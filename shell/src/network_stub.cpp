/*
 * Holds bare network state, which closing simply resets to its starting values.
 */
#include "shell/network_stub.h"

namespace qavo {

int NetworkStub::SY_Init() {
    changed_ = 0;
    fileName_.clear();
    version_ = 1;
    return sg_.SG_Init();
}

int NetworkStub::SY_Close() {
    SY_Init();
    return 1;
}

}  // namespace qavo
