// The rainfile list: dialog 108 with one grid row per rainfile in use.

#include "network/network.h"
#include "network/rainfiles.h"
#include "resources/ids/rainfile_dialogs.h"
#include "services/services.h"

namespace qavo {

int Rainfiles::RG_ShowAll() {
    if (auto dialog = svc_.kit.loadDialog(dlg::kRainfileList)) {
        dialog->setGridRows(dlg::rainfile_list::kGrid, count());
        for (int k = 1; k <= count(); ++k) {
            const Record* r = at(k);
            if (r == nullptr) continue;
            dialog->setCellInt(dlg::rainfile_list::kGrid, 1, k, r->number);
            dialog->setCell(dlg::rainfile_list::kGrid, 2, k, r->name.trimmed());
            dialog->setCellInt(dlg::rainfile_list::kGrid, 3, k, r->users);
        }
        dialog->showModal();
        // The dialog is unloaded here, whichever button closed it.
    }
    svc_.es.ES_TakeKitError("Function RG_ShowAll");
    return 1;
}

}  // namespace qavo
