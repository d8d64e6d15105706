# The Lua 5.1 library: Debian's source package "lua5.1" (fetched by
# scripts/setup.sh into .cache/lua5.1/, never committed), checked against its
# known SHA-256, unpacked into the build folder, patched with our changes to
# the virtual machine and the libraries (lua5.1-engine.patch beside this file:
# the truth rule, chunk names, the syntax-error callback, the error scripts'
# pcall cannot stop, the work the libraries charge, the matcher's depth) and
# compiled as C++, so that a Lua error unwinds C++ frames with their
# destructors. Only the core and the base, table and string libraries are
# built.

set(VIMO_LUA_ARCHIVE ${CMAKE_SOURCE_DIR}/.cache/lua5.1/lua5.1_5.1.5.orig.tar.gz)
set(VIMO_LUA_SHA256 2640fc56a795f29d28ef15e13c34a47e223960b0240e8cb0a82d9b0738695333)
set(VIMO_LUA_PATCH ${CMAKE_CURRENT_LIST_DIR}/lua5.1-engine.patch)
set(VIMO_LUA_DIR ${CMAKE_BINARY_DIR}/lua5.1)

if(NOT EXISTS ${VIMO_LUA_ARCHIVE})
  message(FATAL_ERROR "The Lua source archive ${VIMO_LUA_ARCHIVE} is missing: run scripts/setup.sh (make setup) first.")
endif()
file(SHA256 ${VIMO_LUA_ARCHIVE} _lua_sha)
if(NOT _lua_sha STREQUAL VIMO_LUA_SHA256)
  message(FATAL_ERROR "The Lua source archive ${VIMO_LUA_ARCHIVE} has the SHA-256 ${_lua_sha}, not ${VIMO_LUA_SHA256}: remove it and run scripts/setup.sh again.")
endif()

# Unpacked and patched again whenever the patch changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VIMO_LUA_PATCH} ${VIMO_LUA_ARCHIVE})
file(SHA256 ${VIMO_LUA_PATCH} _lua_patch_sha)
set(_lua_stamp ${VIMO_LUA_DIR}/patched.stamp)
set(_lua_stamp_text "${_lua_sha} ${_lua_patch_sha}")
if(EXISTS ${_lua_stamp})
  file(READ ${_lua_stamp} _lua_old_stamp)
endif()
if(NOT EXISTS ${_lua_stamp} OR NOT _lua_old_stamp STREQUAL _lua_stamp_text)
  file(REMOVE_RECURSE ${VIMO_LUA_DIR})
  file(MAKE_DIRECTORY ${VIMO_LUA_DIR})
  file(ARCHIVE_EXTRACT INPUT ${VIMO_LUA_ARCHIVE} DESTINATION ${VIMO_LUA_DIR})
  find_program(VIMO_PATCH_PROGRAM patch REQUIRED)
  execute_process(COMMAND ${VIMO_PATCH_PROGRAM} -p1 --batch --quiet -i ${VIMO_LUA_PATCH}
    WORKING_DIRECTORY ${VIMO_LUA_DIR}/lua-5.1.5 RESULT_VARIABLE _lua_patch_result)
  if(NOT _lua_patch_result EQUAL 0)
    message(FATAL_ERROR "Applying ${VIMO_LUA_PATCH} to the Lua sources failed.")
  endif()
  file(WRITE ${_lua_stamp} "${_lua_stamp_text}")
endif()

set(_lua_src ${VIMO_LUA_DIR}/lua-5.1.5/src)
set(_lua_core lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes
  lparser lstate lstring ltable ltm lundump lvm lzio lauxlib lbaselib ltablib lstrlib)
list(TRANSFORM _lua_core PREPEND ${_lua_src}/)
list(TRANSFORM _lua_core APPEND .c)
# The library turns numbers into table indices by a plain cast, also for
# numbers past the integer range (the machine's result is then compared back
# and rejected); the sanitizer's check of such casts is off for its sources.
set_source_files_properties(${_lua_core} PROPERTIES LANGUAGE CXX COMPILE_OPTIONS "-w;-fno-sanitize=float-cast-overflow")
add_library(VimoLua STATIC ${_lua_core})
target_include_directories(VimoLua SYSTEM PUBLIC ${_lua_src})
