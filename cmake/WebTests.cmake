# The browser build's tests, part of the desktop's test run: the fixture WebBuild builds the web
# preset once (scripts/web-build); the tests that need it share that build.
#  - crayonbox_stbfont: the desktop program drawing its glyphs with the browser build's
#    stb_truetype, the reference the browser's captures must match pixel for pixel;
#  - crayonbox_web_tests (tests/web/*.cpp): each script of tests/scripts/ natively and in the
#    browser, traces and captures compared;
#  - tests/web/*.test.mjs (node's test runner, Playwright over Debian's Chromium): touch input,
#    storage across a closed browser, the page offline after a first visit.

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_executable(crayonbox_stbfont tests/web/StbFontMain.cpp engine/backends/web/StbFontFace.cpp)
target_include_directories(crayonbox_stbfont PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(crayonbox_stbfont SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_compile_options(crayonbox_stbfont PRIVATE ${CRAYONBOX_WARNINGS})
target_link_libraries(crayonbox_stbfont PRIVATE crayonbox_main)
add_dependencies(crayonbox_stbfont crayonbox_layers)

file(GLOB WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/web/*Test.cpp)
add_executable(crayonbox_web_tests ${WEB_TEST_SOURCES})
target_compile_options(crayonbox_web_tests PRIVATE ${CRAYONBOX_WARNINGS})
target_compile_definitions(crayonbox_web_tests PRIVATE
  CRAYONBOX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CRAYONBOX_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_include_directories(crayonbox_web_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(crayonbox_web_tests PRIVATE crayonbox_main GTest::gtest GTest::gtest_main)
add_dependencies(crayonbox_web_tests crayonbox crayonbox_stbfont)

add_test(NAME WebBuild COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-build)
set_tests_properties(WebBuild PROPERTIES FIXTURES_SETUP web_build TIMEOUT 1200)
gtest_discover_tests(crayonbox_web_tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 600 ENVIRONMENT "CRAYONBOX_TEST=1")

file(GLOB WEB_NODE_TESTS CONFIGURE_DEPENDS tests/web/*.test.mjs)
foreach(test ${WEB_NODE_TESTS})
  get_filename_component(name ${test} NAME_WE)
  add_test(NAME Web.${name} COMMAND node --test ${test})
  set_tests_properties(Web.${name} PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 600
    ENVIRONMENT "CRAYONBOX_SOURCE_DIR=${CMAKE_SOURCE_DIR};CRAYONBOX_BINARY_DIR=${CMAKE_BINARY_DIR}")
endforeach()
