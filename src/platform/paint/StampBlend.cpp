/*
 * Blends a run of texels toward one colour, with a strength looked up from each texel's squared
 * distance, and counts the texels whose value really changed. BlendStampRow splits the run between
 * the widest loop the machine can use and narrower ones for the remainder. Each loop also sets the
 * distances it consumed back to Beyond, so the row is ready for the next stamp. The loops share
 * one fixed-point formula, so a change to the rounding or scale in one has to be made in the
 * others.
 */
#include "platform/paint/StampBlend.hpp"

#include "platform/paint/WideVectors.hpp"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(PELLO_PAINT_AVX2)
#include <immintrin.h>
#endif

namespace Engine {

namespace {

// Fixed point with 16 fraction bits; the shift floors, so adding a half first rounds.
uint8_t BlendChannel(uint8_t from, uint8_t to, int32_t k16) {
    // From 100 to 200 at k = 32768: (100 * 32768 + 32768) >> 16 = 50, giving 150. With k in [0,
    // 65536] the result stays between the two ends, so the cast to a byte loses nothing.
    return static_cast<uint8_t>(from + (((static_cast<int32_t>(to) - from) * k16 + 32768) >> 16));
}

int BlendTexels(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    int changed = 0;
    const Rgba8 target = blend.Target;
    for (int x = 0; x < count; ++x) {
        const auto k = static_cast<int32_t>(blend.Falloff->StrengthAt(distances[x]) * blend.Scale);
        // Gathering keeps the nearest distance, so a leftover value would paint this texel again
        // in the next stamp.
        distances[x] = FalloffTable::Beyond;
        const Rgba8 before = pixels[x];
        pixels[x] = {BlendChannel(before.R, target.R, k), BlendChannel(before.G, target.G, k),
                     BlendChannel(before.B, target.B, k), BlendChannel(before.A, target.A, k)};
        // Compares the rounded result: a channel one away from its target does not move while k is
        // below 32768, and such a texel is not counted.
        changed += static_cast<int>(!(pixels[x] == before));
    }
    return changed;
}

#if defined(__SSE2__)
// from + ((to - from) * k + 2^15) >> 16 on eight 16-bit channels, k in [0, 65535]. The signed high product
// of k read as negative lacks one (to - from) where k >= 2^15; the low half's top bit is the rounding carry.
__m128i BlendChannels(__m128i from, __m128i to, __m128i k) {
    const __m128i difference = _mm_sub_epi16(to, from);
    // Difference 100 and k = 40000, read as -25536: the high product is -39, and adding 100 back
    // gives 61, the whole part of 4000000 / 65536.
    const __m128i high =
        _mm_add_epi16(_mm_mulhi_epi16(difference, k), _mm_and_si128(_mm_srai_epi16(k, 15), difference));
    const __m128i carry = _mm_srli_epi16(_mm_mullo_epi16(difference, k), 15);
    return _mm_add_epi16(from, _mm_add_epi16(high, carry));
}

// Four texels per step; the strength is read from the table a texel at a time (two floats at once), the
// rest runs four wide.
int BlendFours(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    // The count must be a multiple of four: texels left over at the end would be skipped here yet
    // reported as changed.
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
        // Unaligned loads, since a span may start at any column.
        const __m128 scaled = _mm_loadu_ps(distances + x);
        _mm_storeu_ps(distances + x, beyond);
        // The clamp keeps the index within 0..Steps, and Entries has Steps + 1 elements, so even
        // Beyond reads a real entry.
        const __m128 at = _mm_min_ps(_mm_max_ps(scaled, zero), steps);
        const __m128i index = _mm_cvttps_epi32(at);
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), index);
        // The double load just moves 8 bytes, one entry's Value and Slope; no arithmetic is done
        // on it as a double.
        __m128 first = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(entries + lanes[0])));
        first = _mm_loadh_pi(first, reinterpret_cast<const __m64*>(entries + lanes[1]));
        __m128 second = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(entries + lanes[2])));
        second = _mm_loadh_pi(second, reinterpret_cast<const __m64*>(entries + lanes[3]));
        // Even lanes are the values and odd lanes the slopes, each ending up in texel order 0, 1,
        // 2, 3.
        const __m128 values = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 slopes = _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
        // Linear between steps: at 256.25 this is entry 256's Value plus a quarter of its Slope.
        const __m128 strength =
            _mm_add_ps(values, _mm_mul_ps(slopes, _mm_sub_ps(at, _mm_cvtepi32_ps(index))));
        // Distances past the rim were clamped to the last entry, which is still 1 for a hard
        // brush, so their strength has to be masked to zero.
        const __m128 amount = _mm_and_ps(strength, _mm_cmplt_ps(scaled, steps));
        __m128i k = _mm_cvttps_epi32(_mm_mul_ps(amount, scale));
        // A full 65536 blends exactly as 65535 does (the rounding half absorbs the difference), and 65535
        // fits the 16-bit lanes; shifted up and back it packs without saturating.
        k = _mm_sub_epi32(k, _mm_srli_epi32(k, 16));
        // 40000 becomes -25536, the same low 16 bits; packed as it was, it would be clamped to
        // 32767.
        k = _mm_srai_epi32(_mm_slli_epi32(k, 16), 16);
        const __m128i k16 = _mm_packs_epi32(k, k);
        // Doubled here and again by the 32-bit unpacks below, so each texel's k covers its four
        // channels: k0 four times, then k1 four times in the low half.
        const __m128i pairs = _mm_unpacklo_epi16(k16, k16);
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        const __m128i low = BlendChannels(_mm_unpacklo_epi8(before, _mm_setzero_si128()), target,
                                          _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high = BlendChannels(_mm_unpackhi_epi8(before, _mm_setzero_si128()), target,
                                           _mm_unpackhi_epi32(pairs, pairs));
        // The channels are already within 0..255, so the saturating pack changes no value.
        const __m128i after = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), after);
        unchanged = _mm_sub_epi32(unchanged, _mm_cmpeq_epi32(after, before));
    }
    alignas(16) int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), unchanged);
    // Each lane counted its own unchanged texels; what remains of the count did change.
    return count - (lanes[0] + lanes[1] + lanes[2] + lanes[3]);
}
#endif

#if defined(PELLO_PAINT_AVX2)
// The same blend on sixteen channels; AVX2 has no cross-lane unpacks, so each half of a register holds
// its own texels, and the strengths are spread to match.
__attribute__((target("avx2"))) __m256i BlendChannelsWide(__m256i from, __m256i to, __m256i k) {
    const __m256i difference = _mm256_sub_epi16(to, from);
    const __m256i high = _mm256_add_epi16(_mm256_mulhi_epi16(difference, k),
                                          _mm256_and_si256(_mm256_srai_epi16(k, 15), difference));
    const __m256i carry = _mm256_srli_epi16(_mm256_mullo_epi16(difference, k), 15);
    return _mm256_add_epi16(from, _mm256_add_epi16(high, carry));
}

// Eight texels per step, for machines that have AVX2.
__attribute__((target("avx2"))) int BlendEights(Rgba8* pixels, float* distances, int count,
                                                const StampBlend& blend) {
    const FalloffTable::Entry* entries = blend.Falloff->Entries;
    const __m256 zero = _mm256_setzero_ps();
    const __m256 steps = _mm256_set1_ps(static_cast<float>(FalloffTable::Steps));
    const __m256 beyond = _mm256_set1_ps(FalloffTable::Beyond);
    const __m256 scale = _mm256_set1_ps(blend.Scale);
    const __m256i most = _mm256_set1_epi32(65535);
    const Rgba8 t = blend.Target;
    const __m256i target =
        _mm256_setr_epi16(t.R, t.G, t.B, t.A, t.R, t.G, t.B, t.A, t.R, t.G, t.B, t.A, t.R, t.G, t.B, t.A);
    __m256i unchanged = _mm256_setzero_si256();
    for (int x = 0; x + 8 <= count; x += 8) {
        const __m256 scaled = _mm256_loadu_ps(distances + x);
        _mm256_storeu_ps(distances + x, beyond);
        const __m256 at = _mm256_min_ps(_mm256_max_ps(scaled, zero), steps);
        const __m256i index = _mm256_cvttps_epi32(at);
        alignas(32) int32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), index);
        // Loads the entries of two texels side by side: Value and Slope of a, then of b.
        auto pair = [&](int a, int b) {
            const __m128 low =
                _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(entries + lanes[a])));
            return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(entries + lanes[b]));
        };
        // Shuffles work within each 128-bit half, so texels 0, 1 and 4, 5 go in one register and
        // 2, 3 and 6, 7 in the other; the values then come out in order 0 to 7.
        const __m256 first = _mm256_set_m128(pair(4, 5), pair(0, 1));
        const __m256 second = _mm256_set_m128(pair(6, 7), pair(2, 3));
        const __m256 values = _mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 slopes = _mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
        const __m256 strength =
            _mm256_add_ps(values, _mm256_mul_ps(slopes, _mm256_sub_ps(at, _mm256_cvtepi32_ps(index))));
        const __m256 amount = _mm256_and_ps(strength, _mm256_cmp_ps(scaled, steps, _CMP_LT_OQ));
        // 65536 blends as 65535 does (see BlendFours).
        const __m256i k = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(amount, scale)), most);
        // The unsigned pack keeps values up to 65535, so the shifts used in BlendFours are not
        // needed.
        const __m256i k16 = _mm256_packus_epi32(k, k);
        const __m256i pairs = _mm256_unpacklo_epi16(k16, k16);
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
        // Low holds texels 0, 1, 4 and 5 and high holds 2, 3, 6 and 7; the pack below also works
        // per half and restores the original order.
        const __m256i low = BlendChannelsWide(_mm256_unpacklo_epi8(before, _mm256_setzero_si256()), target,
                                              _mm256_unpacklo_epi32(pairs, pairs));
        const __m256i high = BlendChannelsWide(_mm256_unpackhi_epi8(before, _mm256_setzero_si256()), target,
                                               _mm256_unpackhi_epi32(pairs, pairs));
        const __m256i after = _mm256_packus_epi16(low, high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + x), after);
        unchanged = _mm256_sub_epi32(unchanged, _mm256_cmpeq_epi32(after, before));
    }
    alignas(32) int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), unchanged);
    int same = 0;
    for (const int32_t lane : lanes)
        same += lane;
    // Counts against the texels this loop visited, so a remainder below eight is not taken for
    // changed.
    return (count & ~7) - same;
}
#endif

} // namespace

int BlendStampRow(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    int changed = 0, done = 0;
#if defined(PELLO_PAINT_AVX2)
    // BlendEights contains AVX2 instructions whatever the rest of the build targets, so a
    // processor without them must not reach it.
    if (HasAvx2()) {
        done = count & ~7;
        changed += BlendEights(pixels, distances, done, blend);
    }
#endif
#if defined(__SSE2__)
    // For 23 texels after an AVX2 pass of 16, this is 16 + 4 = 20, leaving 3 for the single-texel
    // loop.
    const int fours = done + ((count - done) & ~3);
    changed += BlendFours(pixels + done, distances + done, fours - done, blend);
    done = fours;
#endif
    // Takes the last few texels, or the whole run when neither vector path is compiled in.
    return changed + BlendTexels(pixels + done, distances + done, count - done, blend);
}

int BlendStampRowPortable(Rgba8* pixels, float* distances, int count, const StampBlend& blend) {
    // The one-texel loop for the whole run, whatever the build or processor offers.
    return BlendTexels(pixels, distances, count, blend);
}

} // namespace Engine
