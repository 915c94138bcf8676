// The channel module check: whether a module can take part in a run.

#include <algorithm>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

int Channel::CR_Check(int module, std::optional<std::string_view> report) {
    const int position = Find(module);
    if (module < 1 || module > 9999 || position < 1) {
        Msg m = msg();
        m.heading(position).text(txt::kChannelInvalidNumber).number(module).brk();
        if (module >= 1 && module <= 9999) m.text(txt::kChannelNoSuchModule);
        m.show(txt::kChannelCheckTitle);
        return 0;
    }
    ChannelRecord& r = *record(position);
    Routes& rt = net_.rt;

    bool valid = true;
    const auto fail = [&](int id) {
        msg().heading(position).text(id).show(txt::kModuleInputError);
        valid = false;
    };
    if (r.inCount < 1) fail(txt::kNoInflow);
    if (valid && r.outCount < 1) fail(txt::kNoOutflow);
    if (valid) {
        const auto outflows = firstRoutes(r.outflows, r.outCount);
        const bool among = std::find(outflows.begin(), outflows.end(), r.primary) != outflows.end();
        if (!among || rt.RT_HasDefFlows(r.primary) != 0) fail(txt::kIllegalPrimary);
    }

    // Warnings: the module stays valid. Without a rainfile the wetland
    // step of the reach is left out of the run; the run takes a wetland
    // from an M.A.P. above 0.001, so the warning does too.
    if (valid && r.MAP > 0.001f && r.rainfile < 1)
        msg().heading(position).text(txt::kChannelNoRainfile).show(txt::kModuleInputError);
    if (valid && r.MAP > 0.5f) {
        const auto suspect = std::count_if(r.evaporation.begin(), r.evaporation.end(), [](float e) { return e < 1.001f; });
        if (suspect == 1) msg().heading(position).text(txt::kChannelOneSuspect).show(txt::kModuleInputError);
        if (suspect > 1) {
            msg()
                .heading(position)
                .text(txt::kChannelFound)
                .number(static_cast<int>(suspect))
                .text(txt::kChannelSuspectValues)
                .show(txt::kModuleInputError);
        }
    }

    r.valid = valid ? 1 : 0;
    if (valid && report && *report == "Y") {
        msg()
            .heading(position)
            .text(txt::kChannelValid)
            .brk()
            .text(txt::kChannelStillErrors)
            .show(txt::kChannelValidTitle);
    }
    return r.valid;
}

}  // namespace qavo
