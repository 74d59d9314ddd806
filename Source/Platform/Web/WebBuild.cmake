# Settings the web build needs before any target exists; included by the top-level CMakeLists
# when building with Emscripten (Debian's emscripten 3.1.6).

# The engine's exception boundary relies on C++ exceptions, which Emscripten leaves off unless
# every object and the link ask for them. WebAssembly's own exceptions, which every browser with
# WebGL 2 runs, rather than the JavaScript emulation: 12 % less code, 15 KB less on a first visit.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page is downloaded on every first visit, over phone networks: optimise for size, across
# the whole program.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

# Emscripten's JavaScript optimizer loads Debian's acorn at link time, which Node finds only
# through NODE_PATH. Setting it on the link command keeps builds outside the presets working.
set(ROLLOVER_NODE_PATH /usr/share/nodejs CACHE PATH "Where Node finds acorn for emcc's links")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ROLLOVER_NODE_PATH})

# Host headers must stay off Emscripten's include path (they would shadow its libc++), so the
# header-only nlohmann-json and stb libraries are copied into the build tree on their own.
set(ROLLOVER_HOST_INCLUDE_DIR /usr/include CACHE PATH "Host include directory holding nlohmann/")
if(NOT EXISTS ${ROLLOVER_HOST_INCLUDE_DIR}/nlohmann/json.hpp)
    message(FATAL_ERROR
        "nlohmann/json.hpp not found in ${ROLLOVER_HOST_INCLUDE_DIR}: install nlohmann-json3-dev")
endif()
set(rollover_web_include ${CMAKE_BINARY_DIR}/third_party/include)
file(COPY ${ROLLOVER_HOST_INCLUDE_DIR}/nlohmann DESTINATION ${rollover_web_include})
if(NOT EXISTS ${ROLLOVER_HOST_INCLUDE_DIR}/stb/stb_truetype.h)
    message(FATAL_ERROR
        "stb/stb_truetype.h not found in ${ROLLOVER_HOST_INCLUDE_DIR}: install libstb-dev")
endif()
# stb_image and stb_image_write carry the inflater and the deflater of the cube links.
file(COPY ${ROLLOVER_HOST_INCLUDE_DIR}/stb/stb_truetype.h ${ROLLOVER_HOST_INCLUDE_DIR}/stb/stb_rect_pack.h
     ${ROLLOVER_HOST_INCLUDE_DIR}/stb/stb_vorbis.h ${ROLLOVER_HOST_INCLUDE_DIR}/stb/stb_image.h
     ${ROLLOVER_HOST_INCLUDE_DIR}/stb/stb_image_write.h DESTINATION ${rollover_web_include}/stb)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${rollover_web_include}
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${rollover_web_include})

# pugixml comes compiled for the host only; scripts/test unpacks Debian's source package under
# build/third_party, and when it is there the web build compiles it as pugixml::pugixml.
set(ROLLOVER_THIRD_PARTY_DIR ${PROJECT_SOURCE_DIR}/build/third_party
    CACHE PATH "Where source packages for the web build are unpacked")
file(GLOB rollover_pugixml_sources ${ROLLOVER_THIRD_PARTY_DIR}/pugixml-*/src/pugixml.cpp)
if(rollover_pugixml_sources)
    list(GET rollover_pugixml_sources 0 rollover_pugixml_source)
    get_filename_component(rollover_pugixml_dir ${rollover_pugixml_source} DIRECTORY)
    add_library(rollover_pugixml STATIC EXCLUDE_FROM_ALL ${rollover_pugixml_source})
    target_include_directories(rollover_pugixml SYSTEM PUBLIC ${rollover_pugixml_dir})
    add_library(pugixml::pugixml ALIAS rollover_pugixml)
    message(STATUS "pugixml for the web from ${rollover_pugixml_dir}")
else()
    message(FATAL_ERROR "pugixml source not unpacked under ${ROLLOVER_THIRD_PARTY_DIR}: "
                        "run ./scripts/test (or source scripts/install-deps and call "
                        "rollover_fetch_pugixml_source) first")
endif()
