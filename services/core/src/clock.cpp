// The report clock.

#include "services/clock.h"

#include <ctime>

namespace qavo {

Clock::DateTime Clock::now() const {
    // A fixed time, when set, wins over the system clock.
    if (fixed_) return *fixed_;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace qavo
