// The Supply Failure Summary of the channel family: after a run, one heading
// and one line per kind of failure for every module that failed to supply
// its demands.

#include <array>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

namespace {

// The lines in the order they are written.
struct Line {
    ChannelRecord::Failure counter;
    int text;
};
constexpr std::array<Line, 4> kLines{{
    {ChannelRecord::kMinorDefined, txt::kChannelMinorDefinedCount},
    {ChannelRecord::kMajorDefined, txt::kChannelMajorDefinedCount},
    {ChannelRecord::kMinorCalculated, txt::kChannelMinorCalculatedCount},
    {ChannelRecord::kMajorCalculated, txt::kChannelMajorCalculatedCount},
}};

}  // namespace

int Channel::CR_WriteSErr() {
    Messages& es = svc_.es;
    if (svc_.sg.flags().errorReportOpen == 0) {
        Message(es).clear().text(txt::kChannelErrorFileNotOpen).show(txt::kProgrammingError);
        return 0;
    }
    for (int p = 1; p <= allocated(); ++p) {
        const ChannelRecord& r = *record(p);
        bool any = false;
        for (std::uint8_t c : r.failures) any = any || c > 0;
        if (!any) continue;
        Message(es)
            .clear()
            .str("\r\n")
            .glue()
            .text(txt::kChannelBalanceModule)
            .value(r.name.view())
            .glue()
            .str("\r\n")
            .glue()
            .text(txt::kChannelModuleNumber)
            .number(r.number);
        svc_.er.ES_WriteEF();
        for (const Line& line : kLines) {
            const int n = r.failures[static_cast<std::size_t>(line.counter)];
            if (n == 0) continue;
            Message(es).clear().text(txt::kChannelAtLeast).number(n).text(line.text);
            svc_.er.ES_WriteEF();
        }
    }
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
