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
# Headers of the tree are named by their path below it (through the one
# include directory), so the header's text is the same in every clone.
# The engine's own files build without one: loading it cost each small
# engine file more than its headers did.
set(VIMO_TESTS_PCH
  <gtest/gtest.h> <algorithm> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <map> <memory> <mutex> <set> <string> <thread> <unordered_map> <utility> <vector>
  [["Engine/Base/Types.h"]] [["Engine/Base/Text/String.h"]] [["Engine/Base/Memory/MemoryObjects.h"]]
  [["Engine/Base/Log/Exception.h"]] [["Engine/Base/Log/CodeGuard.h"]] [["Engine/Base/Tests/LogLines.h"]])
set(VIMO_TESTS_UNITY_BATCH 8)

# Batches ("unity" files) for the engine's libraries as well: most of an
# engine file's compile time went into the headers it shares with its
# neighbours. A batch holds up to VIMO_ENGINE_UNITY_BATCH neighbouring files
# of one folder, in the order the build lists them, so the order in which
# statically registered objects start stays as it was. VIMO_UNITY=OFF
# compiles every file alone.
option(VIMO_UNITY "Compile each library's files in batches" ON)
set(VIMO_ENGINE_UNITY_BATCH 16)
# Files that do not compile together with their neighbours.
include(${CMAKE_CURRENT_LIST_DIR}/CompileAlone.cmake)

# Appends to OUT_VAR the files that TARGET compiles for SOURCES (ARGN):
# batch files made below the build folder and the sources that compile
# alone. A batch includes its files by their path below the source root
# (found through the one include directory), so its text, and what the
# compiler cache hashes for it, is the same in every clone. Files of one
# batch share their own compile options and, with BY_FOLDER, their folder.
function(vimo_batch_sources OUT_VAR TARGET BATCH BY_FOLDER)
  set(_out)
  set(_pending)
  set(_pending_key "")
  set(_index 0)
  # Each source, then one empty entry that flushes the last batch.
  foreach(_src IN LISTS ARGN ITEMS "")
    set(_alone FALSE)
    set(_key "")
    if(_src)
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_src})
      if(_rel MATCHES "^\\.\\./" OR _rel IN_LIST VIMO_UNITY_ALONE OR NOT VIMO_UNITY)
        set(_alone TRUE)
      else()
        set(_dir "")
        if(BY_FOLDER)
          get_filename_component(_dir ${_rel} DIRECTORY)
        endif()
        get_source_file_property(_opts ${_src} COMPILE_OPTIONS)
        set(_key "${_dir}|${_opts}")
      endif()
    endif()
    list(LENGTH _pending _count)
    if(_count GREATER 0 AND (NOT _src OR _alone OR NOT _key STREQUAL _pending_key OR _count EQUAL BATCH))
      if(_count EQUAL 1)
        list(APPEND _out ${CMAKE_SOURCE_DIR}/${_pending})
      else()
        set(_text "// Made by the build: ${_count} neighbouring files compiled as one.\n")
        foreach(_p IN LISTS _pending)
          string(APPEND _text "#include \"${_p}\"\n")
        endforeach()
        set(_batch ${CMAKE_BINARY_DIR}/Batches/${TARGET}/${TARGET}_${_index}.cpp)
        file(GENERATE OUTPUT ${_batch} CONTENT "${_text}")
        list(GET _pending 0 _first)
        get_source_file_property(_opts ${CMAKE_SOURCE_DIR}/${_first} COMPILE_OPTIONS)
        if(_opts)
          set_source_files_properties(${_batch} PROPERTIES COMPILE_OPTIONS "${_opts}")
        endif()
        list(APPEND _out ${_batch})
        math(EXPR _index "${_index} + 1")
      endif()
      set(_pending)
    endif()
    if(_src)
      if(_alone)
        list(APPEND _out ${_src})
      else()
        list(APPEND _pending ${_rel})
        set(_pending_key "${_key}")
      endif()
    endif()
  endforeach()
  set(${OUT_VAR} ${_out} PARENT_SCOPE)
endfunction()

# A precompiled header for the engine's own files, of the headers most of
# them include: the standard headers, the base's log, errors and memory and,
# above the floor, the reflection declarations. The floor (Platform,
# Engine/Base) gets one of its own headers only. The first library of each
# side builds it and the others reuse it.
option(VIMO_ENGINE_PCH "Give the engine's libraries a precompiled header" ON)
set(VIMO_FLOOR_PCH
  <algorithm> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <memory> <mutex>
  <string> <utility> <vector>
  [["Engine/Base/Types.h"]] [["Engine/Base/Text/String.h"]] [["Engine/Base/Text/StringFunctions.h"]]
  [["Engine/Base/Memory/MemoryObjects.h"]] [["Engine/Base/Log/Log.h"]] [["Engine/Base/Log/Exception.h"]]
  [["Engine/Base/Log/CodeGuard.h"]])
set(VIMO_ENGINE_PCH_HEADERS ${VIMO_FLOOR_PCH}
  [["Engine/Reflection/Declare/Declare.h"]] [["Engine/Core/Profiler/Profiler.h"]])

function(vimo_engine_pch TARGET DIR)
  if(NOT VIMO_ENGINE_PCH)
    return()
  endif()
  if(DIR STREQUAL "Platform" OR DIR MATCHES "^Engine/Base")
    set(_side FLOOR)
    set(_headers ${VIMO_FLOOR_PCH})
  else()
    set(_side ENGINE)
    set(_headers ${VIMO_ENGINE_PCH_HEADERS})
  endif()
  get_property(_owner GLOBAL PROPERTY VIMO_${_side}_PCH_OWNER)
  if(_owner)
    target_precompile_headers(${TARGET} REUSE_FROM ${_owner})
  else()
    target_precompile_headers(${TARGET} PRIVATE ${_headers})
    set_property(GLOBAL PROPERTY VIMO_${_side}_PCH_OWNER ${TARGET})
  endif()
endfunction()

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
  vimo_batch_sources(_sources ${NAME} ${VIMO_ENGINE_UNITY_BATCH} ON ${_sources})
  add_library(${NAME} OBJECT ${_sources})
  target_link_libraries(${NAME} PUBLIC Threads::Threads)
  vimo_engine_pch(${NAME} ${DIR})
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

# The source tree's folder for the tests (Engine/Base/Tests/SourceRoot.h),
# in a file of its own so that no test file's compile line names it.
set(VIMO_TEST_SOURCE_ROOT_FILE ${CMAKE_BINARY_DIR}/Generated/TestSourceRoot.cpp)
file(CONFIGURE OUTPUT ${VIMO_TEST_SOURCE_ROOT_FILE} CONTENT
  "// Made by the build.\nextern const char *const test_strSourceRoot;\nconst char *const test_strSourceRoot = \"${CMAKE_SOURCE_DIR}\";\n")

# Adds what every test executable links beside its tests: the source root
# and the note of the tests that have a second thread at work (which the
# race-checked run takes).
function(vimo_test_support TARGET)
  target_sources(${TARGET} PRIVATE ${VIMO_TEST_SOURCE_ROOT_FILE} ${CMAKE_SOURCE_DIR}/cmake/TestThreadUsers.cpp)
endfunction()

# Registers a GoogleTest executable with ctest as VIMO_TEST_SHARDS shards
# (GoogleTest's sharding), each a process that runs its share of the tests
# one after another. A process start costs far more than most tests (the
# sanitizers map their shadow memory, the engine registers its types), so a
# process per test would spend most of the run starting processes; the tests
# pass in any order, so a shard runs them as well as single processes would.
# Death tests start a fresh copy of the program, as a shard has threads
# running when they fork. FILTER limits the executable to some tests, NAME
# gives the shards another name.
set(VIMO_TEST_SHARDS 4 CACHE STRING "Processes each test executable runs its tests in under ctest")
function(vimo_add_test_shards TARGET)
  cmake_parse_arguments(_a "" "FILTER;NAME;SHARDS" "" ${ARGN})
  set(_name ${TARGET})
  if(_a_NAME)
    set(_name ${_a_NAME})
  endif()
  set(_shards ${VIMO_TEST_SHARDS})
  if(_a_SHARDS)
    set(_shards ${_a_SHARDS})
  endif()
  set(_env "GTEST_TOTAL_SHARDS=${_shards};GTEST_DEATH_TEST_STYLE=threadsafe;GTEST_BRIEF=1")
  if(_a_FILTER)
    list(APPEND _env "GTEST_FILTER=${_a_FILTER}")
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_shard RANGE ${_last})
    add_test(NAME ${_name}_${_shard} COMMAND ${TARGET} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${_name}_${_shard} PROPERTIES TIMEOUT 600
      ENVIRONMENT "${_env};GTEST_SHARD_INDEX=${_shard}")
  endforeach()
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
      vimo_batch_sources(_tests ${_name}Tests ${VIMO_TESTS_UNITY_BATCH} OFF ${_tests})
      add_executable(${_name}Tests ${_tests})
      vimo_link_engine(${_name}Tests)
      target_sources(${_name}Tests PRIVATE ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
      vimo_test_support(${_name}Tests)
      target_link_libraries(${_name}Tests PRIVATE GTest::gtest)
      target_compile_options(${_name}Tests PRIVATE ${VIMO_TEST_COMPILE_OPTIONS})
      vimo_tests_pch(${_name}Tests)
      if(_name STREQUAL "Core")
        # The start-up tests read what the child of their death tests wrote
        # into the test's folder, so those children are forked, and each
        # runs the engine, which starts threads; the first test that reads a
        # disk file starts the I/O thread, which lives as long as the process.
        # So the start-up tests run in a process of their own.
        vimo_add_test_shards(CoreTests FILTER "Startup*" NAME CoreStartupTests SHARDS 1)
        vimo_add_test_shards(CoreTests FILTER "-Startup*")
      else()
        vimo_add_test_shards(${_name}Tests)
      endif()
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
