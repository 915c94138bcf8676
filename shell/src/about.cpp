// The About box (dialog 102) with the credits behind its picture button.

#include "catalogue/ids.h"
#include "resources/resources.h"
#include "shell/application.h"

namespace qavo {

namespace {

constexpr int kVersionField = 1001;
constexpr int kPictureButton = 1189;

}  // namespace

void Application::MN_About() {
    FixedText version(40);
    CONCAT(svc_.es, version, svc_.lg.GetString(txt::kVersionText).view(), 0);
    CONCAT(svc_.es, version, "1", 1);
    CONCAT(svc_.es, version, ".", 0);
    CONCAT(svc_.es, version, "1213", 0);

    std::unique_ptr<kit::Dialog> about = kit_.loadDialog(resource_id::kAboutDialog);
    if (!about) {
        svc_.es.ES_TakeKitError("MN_About");
        return;
    }
    about->setText(kVersionField, version.trimmed());
    // The picture button shows icon 1189 by its resource.
    about->show(kit::DialogMode::SemiModeless);

    // Every other event is dropped while the box is open.
    for (;;) {
        const kit::Event event = kit_.waitEvent();
        if (event.type != kit::EventType::PushButton || event.dialog != resource_id::kAboutDialog) continue;
        if (event.value1 == kit::kOk || event.value1 == 2) break;
        if (event.value1 == kPictureButton) {
            if (std::unique_ptr<kit::Dialog> credits = kit_.loadDialog(resource_id::kCreditsDialog)) {
                credits->showModal();
            } else {
                svc_.es.ES_TakeKitError("MN_About");
            }
        }
    }
    about.reset();  // unloads dialog 102
}

}  // namespace qavo
