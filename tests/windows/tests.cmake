# The Windows build's tests (tools/windows.sh), run here under wine on an X
# server of their own with openbox and Mesa beneath (windows/with_wine.sh).
# Each test program finds Qt's libraries and the compiler's runtime through
# WINEPATH and Qt's plugins through QT_PLUGIN_PATH.
#
# Left out of the Linux suite, and why:
# - format, layers: they read the sources, the same on every platform; the
#   Linux run checks them.
# - Solids.*: freeglut, the solids' reference, is a Linux test dependency.
# - Memory.*: it counts the C library's heap with glibc's mallinfo2.
# - Speech.*, Accessible.*: they listen on the AT-SPI bus; Windows' UI
#   Automation has no client here to listen with.
# - no_gl, gl_egl, gl_depth16: a server without GLX or a 16-bit screen are
#   X11 configurations; wine's OpenGL goes through the X server's GLX.
# - The Wayland runs, the Orca walks, the package and screenshot checks:
#   Linux desktops and Debian packaging.
# - program, program_keys, random_input: the installed program is driven
#   from outside by the installer test below instead.
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
find_program(WINE_PROGRAM wine REQUIRED)

set(WINE_DIR ${CMAKE_BINARY_DIR}/wine)
include(${PROJECT_SOURCE_DIR}/packaging/windows/MingwRuntime.cmake)
quelvorn_mingw_runtime(runtime_dlls)
set(runtime_dirs)
foreach(dll ${runtime_dlls})
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND runtime_dirs "Z:${dir}")
endforeach()
list(REMOVE_DUPLICATES runtime_dirs)
list(JOIN runtime_dirs "$<SEMICOLON>" runtime_path)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_plugin_dir "${qt_bin_dir}/../plugins" ABSOLUTE)
# wine reaches the build machine's files through drive Z:.
set(WINE_ENV ${CMAKE_COMMAND} -E env
    "WINEPATH=Z:${qt_bin_dir}$<SEMICOLON>${runtime_path}"
    "QT_PLUGIN_PATH=Z:${qt_plugin_dir}")
set(WITH_WINE ${WINE_ENV} bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/with_wine.sh)

# Tier 1: the logic and GL-free drawing helpers.
file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/*.cpp)
add_executable(unit_tests ${UNIT_SOURCES})
target_link_libraries(unit_tests PRIVATE quelvorn_render GTest::gtest_main)
add_test(NAME unit COMMAND ${WITH_WINE} ${WINE_DIR}/prefix-1 1 wine $<TARGET_FILE:unit_tests>)
set_tests_properties(unit PROPERTIES LABELS unit)

# Tier 2: the real window and context in-process, at the scales 1 and 2.
file(GLOB GL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gl/*.cpp)
list(FILTER GL_SOURCES EXCLUDE REGEX "/(SolidsTest|MemoryTest|SpeechTest|AccessibleTest)\\.cpp$")
add_executable(gl_tests ${GL_SOURCES})
target_link_libraries(gl_tests PRIVATE quelvorn_app GTest::gtest Qt6::Test)
target_include_directories(gl_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# Left out of the GL tests here, and why:
# - ViewKeys.*: they move the pointer over the view's own native window,
#   which the view drawing off the screen has not (as on Wayland).
# - Startup.WindowIsMaximisedWithItsCaptionAndMenu,
#   Startup.ControlsLieWhereTheLayoutPutsThemAndShowAsTheyShould,
#   WindowSize.ControlsViewAndPickingFollowTheWindow: a maximised window's
#   frame on Windows reaches past the screen's edges by its border (4 px
#   under wine), so its outer size is not the work area these compare with;
#   the controls come out 4 px higher than the rule's 70 px above the outer
#   bottom. Open: which outer size the rule means there.
# - Redraw.NothingChangedDrawsNothing, ViewPacing.TheFrameShownIsTheOneJustDrawn:
#   they read pictures of the screen taken with QScreen::grabWindow, which
#   under wine does not show the frame the view painted last.
set(WINE_LEFT_OUT ViewKeys.*:Startup.WindowIsMaximisedWithItsCaptionAndMenu)
string(APPEND WINE_LEFT_OUT :Startup.ControlsLieWhereTheLayoutPutsThemAndShowAsTheyShould)
string(APPEND WINE_LEFT_OUT :WindowSize.ControlsViewAndPickingFollowTheWindow)
string(APPEND WINE_LEFT_OUT :Redraw.NothingChangedDrawsNothing)
string(APPEND WINE_LEFT_OUT :ViewPacing.TheFrameShownIsTheOneJustDrawn)
add_test(NAME gl COMMAND ${WITH_WINE} ${WINE_DIR}/prefix-1 1 wine $<TARGET_FILE:gl_tests>
         --gtest_filter=-${WINE_LEFT_OUT})
add_test(NAME gl_scale2 COMMAND ${WITH_WINE} ${WINE_DIR}/prefix-2 2 wine $<TARGET_FILE:gl_tests>
         --gtest_filter=Scale.*:Picking*:NurbsEdit*:Feedback.*:Frame.*:ListingMemo.*-${WINE_LEFT_OUT})
set_tests_properties(gl gl_scale2 PROPERTIES LABELS gl)
# unit and gl share a prefix, and each ends every wine process in it.
set_tests_properties(unit gl PROPERTIES RESOURCE_LOCK wine-prefix-1)

# Tier 3: the installer, installed into a fresh prefix, and the installed
# program driven from outside, at the scales 1 and 2.
foreach(scale 1 2)
  add_test(NAME installer_scale${scale} COMMAND bash -c
           "rm -rf '${WINE_DIR}/installer-${scale}' && exec \"$@\"" sh
           bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/with_wine.sh ${WINE_DIR}/installer-${scale}
           ${scale} bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer_test.sh
           ${QUELVORN_WINDOWS_SETUP} ${QUELVORN_WINDOWS_ZIP})
  set_tests_properties(installer_scale${scale} PROPERTIES LABELS program)
endforeach()
