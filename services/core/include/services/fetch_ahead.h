// Fetching an object's memory ahead of its use: records that lie apart in
// memory are asked for a few places before a loop reaches them.
#pragma once

#include <cstdint>

namespace qavo {

// Asks for every cache line the object spans (a record need not begin at a
// line); nothing for a null pointer. Changes nothing in the object.
template <class T>
inline void fetchAhead(const T* object) {
    if (object == nullptr) return;
    constexpr std::uintptr_t kLine = 64;
    const auto begin = reinterpret_cast<std::uintptr_t>(object);
    for (std::uintptr_t line = begin & ~(kLine - 1); line < begin + sizeof(T); line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

}  // namespace qavo
