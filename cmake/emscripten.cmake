# The WebAssembly build (preset web): what Debian's Emscripten 3.1.6 needs beyond its toolchain.

# The core reports unreadable input by exceptions, which Emscripten turns off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Emscripten's optimiser is a Node script that needs Debian's acorn, which only Debian's own Node
# finds by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Node runs the build's own tools and the tests. Node 20 fetches the .wasm by URL unless told not
# to, which fails on a file path (the toolchain's default emulator is a bare node).
find_program(QUIBEL_NODE_PROGRAM node REQUIRED)
set(QUIBEL_NODE ${QUIBEL_NODE_PROGRAM} --no-experimental-fetch)
if(QUIBEL_BUILD_TESTS)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIBEL_NODE})
endif()
