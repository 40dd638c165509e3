// Pictures shown on tiles are a fraction of their full size: a box average shrinks them, so a
// book of full-page glow pictures holds tile-sized copies instead of whole pages.
#pragma once

#include "engine/render/Texture.h"

// `source` shrunk by a whole `factor` on both sides (averaging each factor×factor box); the
// source itself when it is too small to shrink.
cb::TexturePtr ShrinkForTile(const cb::TexturePtr& source, int factor);
