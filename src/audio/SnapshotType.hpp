// The mixer states the audio manager moves between.
#pragma once

#include <cstdint>

namespace Velto::Audio {

enum class SnapshotType : int32_t { Menu = 0, Game = 1, Pause = 2 };

} // namespace Velto::Audio
