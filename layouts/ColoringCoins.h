// The colouring page's coin parts: the counter with its more-coins button, and the prices of the
// coin-priced colours of the palette.
#pragma once

#include "engine/core/Engine.h"

class CanvasManager;
namespace cb {
class Button;
}

namespace layout::coloring {

// Under the top bar, right of its centre: the coin count (`Score`) on a strip that opens the more-coins
// panel ("ShowCoinAdPanel"). The caller wires the button.
cb::Button* BuildCoinCounter(cb::Engine& engine, cb::GameObject* safeArea, float topBar, CanvasManager& coordinator);
// Puts the layout's prices on the colour swatches under `colours` (named Color_N).
void PriceColours(cb::Engine& engine, cb::GameObject* colours);

}  // namespace layout::coloring
