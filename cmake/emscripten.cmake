# The WebAssembly build (preset web): what Debian's Emscripten 3.1.6 needs beyond its toolchain.
# The preset runs the linker with NODE_PATH=/usr/share/nodejs: Emscripten's optimiser is a Node
# script that needs Debian's acorn, which only Debian's own Node finds by itself.

# The core reports unreadable input by exceptions, which Emscripten turns off unless asked: on for
# every target that links this (the core, GoogleTest and, through them, the tests; the page).
add_library(quibel_emscripten INTERFACE)
target_compile_options(quibel_emscripten INTERFACE -fexceptions)
target_link_options(quibel_emscripten INTERFACE -fexceptions)

# Node runs the build's own tools and the tests. Node (18 as 20) fetches the .wasm by URL unless
# told not to, which fails on a file path (the toolchain's default emulator is a bare node).
find_program(QUIBEL_NODE_PROGRAM node REQUIRED)
set(QUIBEL_NODE ${QUIBEL_NODE_PROGRAM} --no-experimental-fetch)
if(QUIBEL_BUILD_TESTS)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIBEL_NODE})
endif()
