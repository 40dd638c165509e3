// The kinds of component the walks of the user interface (drawing, pointer hits) look for, as
// Component::kinds() bits.
#pragma once

#include <cstdint>

namespace cb::ui_kind {

inline constexpr uint32_t Graphic = 1u << 0;
inline constexpr uint32_t RectMask = 1u << 1;
inline constexpr uint32_t ScrollRect = 1u << 2;

}  // namespace cb::ui_kind
