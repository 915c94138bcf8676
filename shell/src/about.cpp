// The About box (dialog 102) with the credits behind its picture button.

#include "catalogue/ids.h"
#include "resources/ids/main_window.h"
#include "resources/resources.h"
#include "shell/application.h"

namespace qavo {

void Application::MN_About() {
    FixedText version(40);
    CONCAT(svc_.es, version, svc_.lg.GetString(txt::kVersionText).view(), 0);
    CONCAT(svc_.es, version, "1", 1);
    CONCAT(svc_.es, version, ".", 0);
    CONCAT(svc_.es, version, "1213", 0);

    std::unique_ptr<kit::Dialog> about = kit_.loadDialog(dlg::kAbout);
    if (!about) {
        svc_.es.ES_TakeKitError("MN_About");
        return;
    }
    about->setText(dlg::about::kVersion, version.trimmed());
    // The picture button shows the team picture by its resource.
    about->show(kit::DialogMode::SemiModeless);

    // Every other event is dropped while the box is open.
    for (;;) {
        const kit::Event event = kit_.waitEvent();
        if (event.type != kit::EventType::PushButton || event.dialog != dlg::kAbout) continue;
        if (event.value1 == dlg::about::kOk || event.value1 == dlg::about::kCancel) break;
        if (event.value1 == dlg::about::kPicture) {
            if (std::unique_ptr<kit::Dialog> credits = kit_.loadDialog(dlg::kCredits)) {
                credits->showModal();
            } else {
                svc_.es.ES_TakeKitError("MN_About");
            }
        }
    }
    about.reset();  // unloads dialog 102
}

}  // namespace qavo
