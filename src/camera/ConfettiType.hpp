// The ready-made confetti effects of the scene, by their index in the confetti manager's list.
#pragma once

#include <cstdint>

enum class ConfettiType : int32_t { BlastRainbowConfetti = 0, ConfettiFxPro = 1, QuenzaConfetti = 2 };
