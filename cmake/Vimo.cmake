# Helpers that lay out the engine as one object library per subsystem
# directory. Every executable links all object files directly, so code that
# registers itself statically is never dropped by the linker.

set_property(GLOBAL PROPERTY VIMO_SUBSYSTEMS "")

# Build speed, as measured (CPU seconds of a clean build without the compiler
# cache): a test file is small and GoogleTest is large, so compiling each test
# file on its own parsed GoogleTest and instantiated its templates again for
# every file. Each test executable therefore compiles its files in batches
# (unity builds), and every test executable uses one precompiled header of
# GoogleTest, the standard headers and the base headers that most tests
# include: it is built once, by the first test executable, and the others
# reuse it (their flags agree but for a few definitions it never reads).
# The engine's own files build without one: loading it cost each small
# engine file more than its headers did.
set(VIMO_TESTS_PCH
  <gtest/gtest.h> <algorithm> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <map> <memory> <mutex> <set> <string> <thread> <unordered_map> <utility> <vector>
  ${CMAKE_SOURCE_DIR}/Engine/Base/Types.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Text/String.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Memory/MemoryObjects.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Log/Exception.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Log/CodeGuard.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Tests/LogLines.h)
set(VIMO_TESTS_UNITY_BATCH 8)

function(vimo_subsystem NAME DIR)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${DIR}/*.c)
  list(FILTER _sources EXCLUDE REGEX "/Tests/")
  list(FILTER _sources EXCLUDE REGEX "/Fuzz/")
  list(FILTER _sources EXCLUDE REGEX "/Main/")
  list(FILTER _sources EXCLUDE REGEX "/Fuzz/")
  if(NOT _sources)
    # An empty subsystem still gets a target so that others can name it.
    set(_sources ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
  endif()
  add_library(${NAME} OBJECT ${_sources})
  target_link_libraries(${NAME} PUBLIC Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY VIMO_SUBSYSTEMS ${NAME})
  set_property(GLOBAL APPEND PROPERTY VIMO_SUBSYSTEM_DIRS ${DIR})
endfunction()

# Links every subsystem's objects and the libraries they use into TARGET.
function(vimo_link_engine TARGET)
  get_property(_subsystems GLOBAL PROPERTY VIMO_SUBSYSTEMS)
  foreach(_s IN LISTS _subsystems)
    target_sources(${TARGET} PRIVATE $<TARGET_OBJECTS:${_s}>)
    target_link_libraries(${TARGET} PRIVATE $<TARGET_PROPERTY:${_s},INTERFACE_LINK_LIBRARIES>)
  endforeach()
  target_link_libraries(${TARGET} PRIVATE Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

# Gives a test executable the tests' precompiled header: the first one builds
# it, the others reuse it.
function(vimo_tests_pch TARGET)
  get_property(_owner GLOBAL PROPERTY VIMO_TESTS_PCH_OWNER)
  if(_owner)
    target_precompile_headers(${TARGET} REUSE_FROM ${_owner})
  else()
    target_precompile_headers(${TARGET} PRIVATE ${VIMO_TESTS_PCH})
    set_property(GLOBAL PROPERTY VIMO_TESTS_PCH_OWNER ${TARGET})
  endif()
endfunction()

# One GoogleTest executable per subsystem that has a Tests/ folder.
function(vimo_finish)
  get_property(_subsystems GLOBAL PROPERTY VIMO_SUBSYSTEMS)
  get_property(_dirs GLOBAL PROPERTY VIMO_SUBSYSTEM_DIRS)
  list(LENGTH _subsystems _count)
  math(EXPR _last "${_count} - 1")
  foreach(_i RANGE ${_last})
    list(GET _subsystems ${_i} _name)
    list(GET _dirs ${_i} _dir)
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/Tests/*.cpp)
    # Test folders that build an executable of their own.
    get_property(_own GLOBAL PROPERTY VIMO_OWN_TEST_DIRS)
    foreach(_o IN LISTS _own)
      list(FILTER _tests EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${_o}/")
    endforeach()
    if(_tests)
      add_executable(${_name}Tests ${_tests})
      vimo_link_engine(${_name}Tests)
      target_sources(${_name}Tests PRIVATE ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
      target_link_libraries(${_name}Tests PRIVATE GTest::gtest)
      target_compile_options(${_name}Tests PRIVATE ${VIMO_TEST_COMPILE_OPTIONS})
      set_target_properties(${_name}Tests PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VIMO_TESTS_UNITY_BATCH})
      vimo_tests_pch(${_name}Tests)
      gtest_discover_tests(${_name}Tests
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 300)
    endif()
  endforeach()
endfunction()

# Compiles program text files (paths below the source root, in registration
# order) into TARGET as the table TABLE of SEmbeddedSource records
# (Engine/Graphics/Shader/Programs/ShaderSources.h), each under "Sources/" +
# its path. An entry "path=Name" registers the file under "Sources/" + Name
# instead, for texts whose stored name differs from where they live. The
# program never reads the source tree at run time.
function(vimo_embed_texts TARGET TABLE)
  set(_out ${CMAKE_BINARY_DIR}/Embedded/${TABLE}.cpp)
  set(_deps ${CMAKE_SOURCE_DIR}/cmake/EmbedTexts.cmake)
  foreach(_entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*$" "" _file "${_entry}")
    list(APPEND _deps ${CMAKE_SOURCE_DIR}/${_file})
  endforeach()
  string(REPLACE ";" "|" _files "${ARGN}")
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_out} -DTABLE=${TABLE} -DROOT=${CMAKE_SOURCE_DIR} "-DFILES=${_files}"
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedTexts.cmake
    DEPENDS ${_deps}
    COMMENT "Embedding the program texts of ${TABLE}"
    VERBATIM)
  target_sources(${TARGET} PRIVATE ${_out})
endfunction()
