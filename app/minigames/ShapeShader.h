// The material of a colour-by-numbers shape. With a white tint it shows the shape's picture in
// its own colours. With a transparent tint it shows nothing, unless "_SelectShape" is 1: then a
// light hatch of the shape's colour pulses over it (its strength follows "_Time"), so a child
// sees which shapes the chosen number colours before any of them is coloured.
#pragma once

#include "engine/render/Material.h"

cb::MaterialPtr CreateShapeMaterial();
