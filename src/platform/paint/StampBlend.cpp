#include "platform/paint/StampBlend.hpp"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

// Fixed point with 16 fraction bits; the shift floors, so adding a half first rounds.
uint8_t BlendChannel(uint8_t from, uint8_t to, int32_t k16) {
    return static_cast<uint8_t>(from + (((static_cast<int32_t>(to) - from) * k16 + 32768) >> 16));
}

int BlendTexels(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    int changed = 0;
    const Rgba8 target = blend.Target;
    for (int x = 0; x < count; ++x) {
        const auto k = static_cast<int32_t>(blend.Falloff->StrengthAt(distances[x]) * blend.Scale);
        distances[x] = FalloffTable::Beyond;
        const Rgba8 before = pixels[x];
        pixels[x] = {BlendChannel(before.R, target.R, k), BlendChannel(before.G, target.G, k),
                     BlendChannel(before.B, target.B, k), BlendChannel(before.A, target.A, k)};
        changed += static_cast<int>(!(pixels[x] == before));
    }
    return changed;
}

#if defined(__SSE2__)
// from + ((to - from) * k + 2^15) >> 16 on eight 16-bit channels, k in [0, 65535]. The signed high product
// of k read as negative lacks one (to - from) where k >= 2^15; the low half's top bit is the rounding carry.
__m128i BlendChannels(__m128i from, __m128i to, __m128i k) {
    const __m128i difference = _mm_sub_epi16(to, from);
    const __m128i high =
        _mm_add_epi16(_mm_mulhi_epi16(difference, k), _mm_and_si128(_mm_srai_epi16(k, 15), difference));
    const __m128i carry = _mm_srli_epi16(_mm_mullo_epi16(difference, k), 15);
    return _mm_add_epi16(from, _mm_add_epi16(high, carry));
}

// Four texels per step; the strength is read from the table a texel at a time (two floats at once), the
// rest runs four wide.
int BlendFours(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    const FalloffTable::Entry* entries = blend.Falloff->Entries;
    const __m128 zero = _mm_setzero_ps();
    const __m128 steps = _mm_set1_ps(static_cast<float>(FalloffTable::Steps));
    const __m128 beyond = _mm_set1_ps(FalloffTable::Beyond);
    const __m128 scale = _mm_set1_ps(blend.Scale);
    const Rgba8 t = blend.Target;
    const __m128i target = _mm_setr_epi16(t.R, t.G, t.B, t.A, t.R, t.G, t.B, t.A);
    // Counted in lanes (an equal texel's compare is -1): the baseline has no population count instruction.
    __m128i unchanged = _mm_setzero_si128();
    for (int x = 0; x + 4 <= count; x += 4) {
        const __m128 scaled = _mm_loadu_ps(distances + x);
        _mm_storeu_ps(distances + x, beyond);
        const __m128 at = _mm_min_ps(_mm_max_ps(scaled, zero), steps);
        const __m128i index = _mm_cvttps_epi32(at);
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), index);
        __m128 first = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(entries + lanes[0])));
        first = _mm_loadh_pi(first, reinterpret_cast<const __m64*>(entries + lanes[1]));
        __m128 second = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(entries + lanes[2])));
        second = _mm_loadh_pi(second, reinterpret_cast<const __m64*>(entries + lanes[3]));
        const __m128 values = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 slopes = _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 strength =
            _mm_add_ps(values, _mm_mul_ps(slopes, _mm_sub_ps(at, _mm_cvtepi32_ps(index))));
        const __m128 amount = _mm_and_ps(strength, _mm_cmplt_ps(scaled, steps));
        __m128i k = _mm_cvttps_epi32(_mm_mul_ps(amount, scale));
        // A full 65536 blends exactly as 65535 does (the rounding half absorbs the difference), and 65535
        // fits the 16-bit lanes; shifted up and back it packs without saturating.
        k = _mm_sub_epi32(k, _mm_srli_epi32(k, 16));
        k = _mm_srai_epi32(_mm_slli_epi32(k, 16), 16);
        const __m128i k16 = _mm_packs_epi32(k, k);
        const __m128i pairs = _mm_unpacklo_epi16(k16, k16);
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        const __m128i low = BlendChannels(_mm_unpacklo_epi8(before, _mm_setzero_si128()), target,
                                          _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high = BlendChannels(_mm_unpackhi_epi8(before, _mm_setzero_si128()), target,
                                           _mm_unpackhi_epi32(pairs, pairs));
        const __m128i after = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), after);
        unchanged = _mm_sub_epi32(unchanged, _mm_cmpeq_epi32(after, before));
    }
    alignas(16) int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), unchanged);
    return count - (lanes[0] + lanes[1] + lanes[2] + lanes[3]);
}
#endif

} // namespace

int BlendStampRow(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
#if defined(__SSE2__)
    const int fours = count & ~3;
    return BlendFours(pixels, distances, fours, blend) +
           BlendTexels(pixels + fours, distances + fours, count - fours, blend);
#else
    return BlendTexels(pixels, distances, count, blend);
#endif
}

int BlendStampRowPortable(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    return BlendTexels(pixels, distances, count, blend);
}

} // namespace Engine
