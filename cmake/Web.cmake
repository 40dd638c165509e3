# The browser build (preset "web": Emscripten's toolchain): the same engine, app and scenes as
# the desktop, with the web backend (engine/backends/web/) and the browser's own facilities or
# stb standing in for the desktop's libraries. One program, build/web/crayonbox.js and .wasm, run
# in a worker by the page of web/page/; build/web/site/ is the folder to serve (`./run --web`).
#
# Included from CMakeLists.txt when the compiler is Emscripten's, in place of the desktop targets.

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(WEB_SHIMS ${CMAKE_SOURCE_DIR}/web/shims)

# nlohmann-json from Debian, without the rest of the host's /usr/include on the path.
set(WEB_HOST_INCLUDES ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WEB_HOST_INCLUDES})
file(CREATE_LINK /usr/include/nlohmann ${WEB_HOST_INCLUDES}/nlohmann SYMBOLIC)
find_program(ESBUILD esbuild)
if(NOT EXISTS /usr/include/nlohmann/json.hpp OR NOT EXISTS /usr/include/stb/stb_truetype.h
   OR NOT EXISTS /usr/share/javascript/blueimp-md5/md5.js OR NOT EXISTS /usr/share/nodejs/sha.js/sha256.js
   OR NOT EXISTS /usr/share/nodejs/buffer/index.js OR NOT ESBUILD)
  message(FATAL_ERROR "The web build needs nlohmann-json3-dev, libstb-dev, node-blueimp-md5, node-sha.js, node-buffer "
                      "and esbuild (scripts/install-deps installs them)")
endif()

# Emscripten's JavaScript optimiser loads acorn from Debian's node folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Our SSE2 spans compile to wasm SIMD. Exceptions as wasm exceptions (a build without threads).
set(WEB_COMPILE_OPTIONS -msimd128 -msse2 -fwasm-exceptions -Wno-deprecated-experimental-coroutine
    -include ${WEB_SHIMS}/WebCompat.h ${CRAYONBOX_WARNINGS})

# The desktop's own pieces, which the web has in its own way: the libraries it cannot have
# (curl, SQLite with its journal and writer thread, libspng, FreeType, OpenSSL), the SDL window,
# and the desktop's entry point.
set(WEB_DESKTOP_ONLY
  engine/backends/desktop/CurlTransport.cpp engine/backends/desktop/SqlitePreferenceStore.cpp
  engine/backends/desktop/SqlitePreferences.cpp engine/backends/desktop/QueuedPreferenceStore.cpp
  engine/backends/desktop/PreferenceJournal.cpp engine/backends/desktop/PreferenceWriter.cpp
  engine/backends/desktop/SpngCodec.cpp engine/backends/desktop/FreeTypeFace.cpp
  engine/backends/desktop/OpenSslDigest.cpp engine/backends/desktop/DesktopParts.cpp
  engine/backends/desktop/ProgramLauncher.cpp)
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  engine/core/*.cpp engine/platform/*.cpp engine/render/*.cpp engine/ui/*.cpp
  engine/backends/desktop/*.cpp engine/backends/headless/*.cpp engine/backends/web/*.cpp
  app/*.cpp layouts/*.cpp main/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/main/(main|DesktopRun)\\.cpp$")
foreach(desktopOnly ${WEB_DESKTOP_ONLY})
  list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/${desktopOnly})
endforeach()

add_executable(crayonbox ${WEB_SOURCES})
target_include_directories(crayonbox PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(crayonbox SYSTEM PRIVATE ${WEB_SHIMS} ${WEB_HOST_INCLUDES} /usr/include/stb)
target_compile_options(crayonbox PRIVATE ${WEB_COMPILE_OPTIONS})
add_dependencies(crayonbox crayonbox_layers)

set(WEB_JS ${CMAKE_SOURCE_DIR}/engine/backends/web/js)
# The worker's SHA-256: Debian's sha.js and the browser's form of the Buffer it uses, in one
# script (a worker has no `require`).
set(WEB_SHA256 ${CMAKE_BINARY_DIR}/sha256.js)
add_custom_command(
  OUTPUT ${WEB_SHA256}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ESBUILD} ${WEB_JS}/sha256.js --bundle
          --platform=browser --format=iife --target=es2017 --minify --log-level=warning --outfile=${WEB_SHA256}
  DEPENDS ${WEB_JS}/sha256.js
  COMMENT "Bundling the worker's SHA-256"
  VERBATIM)
add_custom_target(crayonbox_sha256 DEPENDS ${WEB_SHA256})
add_dependencies(crayonbox crayonbox_sha256)
set(WEB_LINK_OPTIONS
  -fwasm-exceptions -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,UTF8ToString,stringToUTF8,lengthBytesUTF8,allocateUTF8]
  "SHELL:--pre-js /usr/share/javascript/blueimp-md5/md5.js" "SHELL:--pre-js ${WEB_SHA256}"
  "SHELL:--pre-js ${WEB_JS}/pre.js")
# -DCRAYONBOX_WEB_PROFILING=ON keeps the functions' names in the program, for the profiles of
# scripts/web-run --cpu-profile (the code is the same).
option(CRAYONBOX_WEB_PROFILING "Keep function names in the browser build's program" OFF)
if(CRAYONBOX_WEB_PROFILING)
  list(APPEND WEB_LINK_OPTIONS --profiling-funcs)
endif()
target_link_options(crayonbox PRIVATE ${WEB_LINK_OPTIONS})
set_property(TARGET crayonbox APPEND PROPERTY LINK_DEPENDS ${WEB_JS}/pre.js ${WEB_SHA256})

# The site: the page, its worker, the service worker, the manifest and icons, the program, the
# content (fetched file by file as the app opens it) and an index of the content's files.
file(GLOB_RECURSE WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/tools/make_site.py --source ${CMAKE_SOURCE_DIR}
          --build ${CMAKE_BINARY_DIR} --out ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS crayonbox ${CMAKE_SOURCE_DIR}/web/tools/make_site.py ${WEB_PAGE_FILES} ${WEB_CONTENT_FILES}
  COMMENT "Laying out the site in build/web/site"
  VERBATIM)
add_custom_target(crayonbox_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
