// The shared services of the program, owned by the application object and
// handed by reference to every subsystem: the kit, the catalogue, the
// ErrorString with its boxes, the System Globals, and the file services: the
// report clock, the table of open units, the checked file opening, the
// Simulation Error Report and the viewing and printing of text files.
#pragma once

#include <functional>

#include "kit/kit.h"
#include "services/catalogue.h"
#include "services/clock.h"
#include "services/error_report.h"
#include "services/files.h"
#include "services/globals.h"
#include "services/messages.h"
#include "services/printing.h"
#include "services/units.h"

namespace qavo {

struct Services {
    explicit Services(kit::Kit& k, std::function<void()> stopOnLoadFailure = {})
        : kit(k),
          es(k),
          lg(es, std::move(stopOnLoadFailure)),
          sg(es, lg),
          files(k, es, units),
          er(es, lg, sg, files, units, clock),
          printing(k, es, lg, sg, files) {
        es.attach(lg);
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    kit::Kit& kit;
    Messages es;
    Catalogue lg;
    SystemGlobals sg;
    Clock clock;
    Units units;
    Files files;
    ErrorReport er;
    Printing printing;
};

}  // namespace qavo
