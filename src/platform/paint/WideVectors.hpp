// Whether the paint loops' eight-wide forms may run: x86-64 builds target the baseline, and the machine
// is asked once whether it has AVX2.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PELLO_PAINT_AVX2 1

namespace Engine {

inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

} // namespace Engine
#endif
