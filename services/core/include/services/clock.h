// The clock from which reports take their date and time: the local time of
// the machine, unless a fixed time has been set (tests do).
#pragma once

#include <optional>

namespace qavo {

class Clock {
public:
    struct DateTime {
        int year = 0;
        int month = 0;   // 1 to 12
        int day = 0;     // 1 to 31
        int hour = 0;    // 0 to 23
        int minute = 0;
        int second = 0;
        friend bool operator==(const DateTime&, const DateTime&) = default;
    };

    DateTime now() const;
    // From now on the clock answers this time.
    void set(const DateTime& fixed) { fixed_ = fixed; }
    // Back to the machine's local time.
    void useRealTime() { fixed_.reset(); }

private:
    std::optional<DateTime> fixed_;
};

}  // namespace qavo
