# The floors of the house: which folders each folder may include ("#include "x/y/Z.h"").
# The build runs CheckLayers.cmake over every file of engine/, app/, layouts/ and main/ before it
# compiles anything, so an include against the floors fails the build with the line that did it.
# A folder listed here may include itself and the folders after its name; sub-folders of a
# folder are checked as their nearest listed parent.
# Spaces, not semicolons: each rule below is one list entry.
set(CB_ENGINE_LAYERS "engine/core engine/platform engine/render engine/ui")
set(CB_APP_TOP "app/shell app/coins app/catalogue app/share app/promo")
set(CB_LAYER_RULES
  "engine/core:"
  "engine/platform:engine/core"
  "engine/render:engine/core engine/platform"
  "engine/ui:engine/core engine/platform engine/render"
  "engine/backends:engine/core engine/platform engine/render engine/ui"
  "engine/backends/desktop:engine/core engine/platform engine/render engine/ui engine/backends/="
  "engine/backends/headless:engine/core engine/platform engine/render engine/ui engine/backends/= engine/backends/desktop"
  "engine/backends/sdl:engine/core engine/platform engine/render engine/ui engine/backends/= engine/backends/desktop"
  "engine/backends/web:engine/core engine/platform engine/render engine/ui engine/backends/= engine/backends/desktop"
  "app/shell:${CB_ENGINE_LAYERS}"
  "app/coins:${CB_ENGINE_LAYERS} app/shell"
  "app/catalogue:${CB_ENGINE_LAYERS} app/shell app/coins"
  "app/share:${CB_ENGINE_LAYERS} app/shell app/coins"
  "app/promo:${CB_ENGINE_LAYERS} app/shell app/coins app/catalogue"
  "app/canvas:${CB_ENGINE_LAYERS} ${CB_APP_TOP}"
  "app/glow:${CB_ENGINE_LAYERS} ${CB_APP_TOP}"
  "app/minigames:${CB_ENGINE_LAYERS} ${CB_APP_TOP}"
  "app/home:${CB_ENGINE_LAYERS} ${CB_APP_TOP}"
  "layouts:${CB_ENGINE_LAYERS} app"
  "main:engine app layouts"
)
# Headers of these folders may include only these files of the folders below (besides their own).
set(CB_HEADER_RULES
  "engine/platform:engine/core/Math.h engine/core/EngineService.h engine/core/Object.h"
)
