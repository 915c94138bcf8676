// The shared services of the program, owned by the application object and
// handed by reference to every subsystem: the kit, the catalogue, the
// ErrorString with its boxes, and the System Globals.
#pragma once

#include <functional>

#include "kit/kit.h"
#include "services/catalogue.h"
#include "services/globals.h"
#include "services/messages.h"

namespace qavo {

struct Services {
    explicit Services(kit::Kit& k, std::function<void()> stopOnLoadFailure = {})
        : kit(k), es(k), lg(es, std::move(stopOnLoadFailure)), sg(es, lg) {
        es.attach(lg);
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    kit::Kit& kit;
    Messages es;
    Catalogue lg;
    SystemGlobals sg;
};

}  // namespace qavo
