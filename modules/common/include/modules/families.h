// The module families of the application, owned by it beside the network
// model: each family holds the Services and the NetworkModel, through which
// it reaches routes, rainfiles and stations.
//
// Link the `modules` library to use this header.
#pragma once

#include "channel/channel.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "runoff/runoff.h"
#include "services/services.h"

namespace qavo {

struct Families {
    Families(Services& s, NetworkModel& n) : svc(s), net(n), ru(s, n), cr(s, n), rr(s, n), rv(s, n) {
        rv.attachIrrigation(
            [this](int module, float factor, int period) { return rr.RR_AdjustReturnFlow(module, factor, period); });
        cr.attachIrrigation(
            [this](int module, float factor, int period) { return rr.RR_AdjustReturnFlow(module, factor, period); });
    }
    Families(const Families&) = delete;
    Families& operator=(const Families&) = delete;

    Services& svc;
    NetworkModel& net;
    Runoff ru;      // RU_
    Channel cr;     // CR_
    Irrigation rr;  // RR_
    Reservoir rv;   // RV_
};

}  // namespace qavo
