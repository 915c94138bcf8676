// The network editor (dialog 123).

#include "network/network_editor.h"

#include "network/network.h"
#include "services/services.h"

namespace qavo {

int NetworkEditor::SY_Edit(std::optional<int> /*pageSelector*/) {
    // The dialog comes with the network editor's pages; until then the
    // command changes nothing.
    (void)svc_;
    (void)net_;
    return 0;
}

}  // namespace qavo
