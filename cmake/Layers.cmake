# The floors of the house. Every folder of engine/, app/, layouts/ and main/ that holds code is a
# floor: one static library that sees only its own folder and the floors it names below it. This
# list is the only place that says so: the libraries and their links, the include tree each one
# compiles against (build/<preset>/floors/<library>/, where a header of a floor it may not see is
# an #error naming the floors it may) and the check of every #include (cmake/CheckLayers.cmake)
# are all made from it, and a folder with code that is not listed stops the configure step.
#
# crayonbox_floor(FOLDER LIBRARY [BELOW name...]): each name below is a floor's folder (that floor
# alone, not the floors inside it) or a folder that only holds floors ("engine", "app": every
# floor inside it).
include(${CMAKE_CURRENT_LIST_DIR}/Floors.cmake)

set(CB_ENGINE engine/core engine/platform engine/render engine/ui)
set(CB_BACKENDS engine/backends engine/backends/desktop)
set(CB_APP_BASE app/shell app/coins)
set(CB_APP_MIDDLE app/catalogue app/share app/promo)

# The engine, bottom to top. The platform interfaces stand just above core and need only its value
# types (see the header rule below).
crayonbox_floor(engine/core crayonbox_core)
crayonbox_floor(engine/platform crayonbox_platform BELOW engine/core)
crayonbox_floor(engine/render crayonbox_render BELOW engine/core engine/platform)
crayonbox_floor(engine/ui crayonbox_ui BELOW engine/core engine/platform engine/render)
crayonbox_floor(engine/backends crayonbox_backend BELOW ${CB_ENGINE})
crayonbox_floor(engine/backends/desktop crayonbox_desktop BELOW ${CB_ENGINE} engine/backends)
crayonbox_floor(engine/backends/headless crayonbox_headless BELOW ${CB_ENGINE} ${CB_BACKENDS})
crayonbox_floor(engine/backends/sdl crayonbox_sdl BELOW ${CB_ENGINE} ${CB_BACKENDS})
# The browser's backend and its parts (stb, fetch, the browser's storage), and the browser's
# entry point: floors of the browser build only (cmake/Web.cmake), checked like the others.
crayonbox_floor(engine/backends/web crayonbox_web BELOW ${CB_ENGINE} ${CB_BACKENDS})

# The app: shell, coins, then catalogue, share and promo (promo shows catalogue pictures), then the
# activities, which never include each other. A lower floor calls up through app/shell/ActiveActivity.h.
crayonbox_floor(app/shell crayonbox_shell BELOW ${CB_ENGINE})
crayonbox_floor(app/coins crayonbox_coins BELOW ${CB_ENGINE} app/shell)
crayonbox_floor(app/catalogue crayonbox_catalogue BELOW ${CB_ENGINE} ${CB_APP_BASE})
crayonbox_floor(app/share crayonbox_share BELOW ${CB_ENGINE} ${CB_APP_BASE})
crayonbox_floor(app/promo crayonbox_promo BELOW ${CB_ENGINE} ${CB_APP_BASE} app/catalogue)
crayonbox_floor(app/canvas crayonbox_canvas BELOW ${CB_ENGINE} ${CB_APP_BASE} ${CB_APP_MIDDLE})
crayonbox_floor(app/glow crayonbox_glow BELOW ${CB_ENGINE} ${CB_APP_BASE} ${CB_APP_MIDDLE})
crayonbox_floor(app/minigames crayonbox_minigames BELOW ${CB_ENGINE} ${CB_APP_BASE} ${CB_APP_MIDDLE})
crayonbox_floor(app/home crayonbox_home BELOW ${CB_ENGINE} ${CB_APP_BASE} ${CB_APP_MIDDLE})

# The authored scenes, then the entry point, which alone sees the backends.
crayonbox_floor(layouts crayonbox_layouts BELOW ${CB_ENGINE} app)
crayonbox_floor(main crayonbox_main BELOW engine app layouts)
crayonbox_floor(main/web crayonbox_web_main BELOW engine app layouts main)
set(CB_BROWSER_ONLY_FLOORS engine/backends/web main/web)

# The headers of these floors may include only these files of the floors below (their .cpp files
# may include the floors below in full).
crayonbox_floor_headers(engine/platform engine/core/Math.h engine/core/EngineService.h engine/core/Object.h)
# Classes of a floor above that these floors may name in a forward declaration: the platform's
# interfaces pass textures on by pointer and never look inside one.
crayonbox_floor_names(engine/platform Texture)
