// The channel module check: whether a module can take part in a run.

#include <algorithm>

#include "channel/channel.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

// Catalogue texts of the check.
constexpr int kIllegalPrimary = 108;   // "This module has an illegal primary outflow route."
constexpr int kInputError = 109;       // "Input Error"
constexpr int kNoInflow = 111;         // "This module has no inflow route(s) and can therefore not be processed."
constexpr int kNoOutflow = 112;        // "This module has no outflow route(s) and can therefore not be processed."
constexpr int kInvalidNumber = 135;    // "Invalid module number"
constexpr int kCheckTitle = 136;       // "Channel Module Check"
constexpr int kDoesNotExist = 137;     // "This module does not exist."
constexpr int kNoRainfile = 138;       // "MAP was set but no Rainfile is present."
constexpr int kOneSuspect = 139;       // "One of the evaporation values is suspect - it is less than 1.00 mm."
constexpr int kFound = 140;            // "Found"
constexpr int kSuspectValues = 141;    // "suspect evaporation values of less than 1.00 mm."
constexpr int kValid = 142;            // "The module appears VALID."
constexpr int kStillErrors = 143;      // "There may still be connectivity or sequencing errors."
constexpr int kValidTitle = 144;       // "Channel Module Check"

}  // namespace

int Channel::CR_Check(int module, std::optional<std::string_view> report) {
    const int position = Find(module);
    if (module < 1 || module > 9999 || position < 1) {
        Msg m = msg();
        m.heading(position).text(kInvalidNumber).number(module).brk();
        if (module >= 1 && module <= 9999) m.text(kDoesNotExist);
        m.show(kCheckTitle);
        return 0;
    }
    ChannelRecord& r = *record(position);
    Routes& rt = net_.rt;

    bool valid = true;
    const auto fail = [&](int id) {
        msg().heading(position).text(id).show(kInputError);
        valid = false;
    };
    if (r.inCount < 1) fail(kNoInflow);
    if (valid && r.outCount < 1) fail(kNoOutflow);
    if (valid) {
        const auto outflows = outflowRoutes(r);
        const bool among = std::find(outflows.begin(), outflows.end(), r.primary) != outflows.end();
        if (!among || rt.RT_HasDefFlows(r.primary) != 0) fail(kIllegalPrimary);
    }

    // Warnings: the module stays valid. Without a rainfile the wetland
    // step of the reach is left out of the run; the run takes a wetland
    // from an M.A.P. above 0.001, so the warning does too.
    if (valid && r.MAP > 0.001f && r.rainfile < 1) msg().heading(position).text(kNoRainfile).show(kInputError);
    if (valid && r.MAP > 0.5f) {
        const auto suspect = std::count_if(r.evaporation.begin(), r.evaporation.end(), [](float e) { return e < 1.001f; });
        if (suspect == 1) msg().heading(position).text(kOneSuspect).show(kInputError);
        if (suspect > 1) {
            msg().heading(position).text(kFound).number(static_cast<int>(suspect)).text(kSuspectValues).show(kInputError);
        }
    }

    r.valid = valid ? 1 : 0;
    if (valid && report && *report == "Y") {
        msg().heading(position).text(kValid).brk().text(kStillErrors).show(kValidTitle);
    }
    return r.valid;
}

}  // namespace qavo
