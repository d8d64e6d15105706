# Helpers that lay out the engine as one object library per subsystem
# directory. Every executable links all object files directly, so code that
# registers itself statically is never dropped by the linker.

set_property(GLOBAL PROPERTY VIMO_SUBSYSTEMS "")

# Build speed. The subsystems share one precompiled header of the engine's
# most-included headers; the test executables share one of GoogleTest and the
# headers most tests include, and compile their files in batches (unity
# builds), so GoogleTest's templates are parsed and instantiated once per batch
# rather than once per file. A precompiled header is built with the same flags
# as the files that use it, so flags added for every target (a sanitizer, say)
# reach it too; a target whose flags differ (Platform, with SDL's) builds
# without one.
set(VIMO_ENGINE_PCH
  <cstring> <cstdlib> <new> <atomic>
  ${CMAKE_SOURCE_DIR}/Engine/Base/Types.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/StringFunctions.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/String.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Memory.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Sync.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Log.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/CodeGuard.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Exception.h)
set(VIMO_TESTS_PCH
  <gtest/gtest.h> <atomic> <cstdio> <cstdlib> <cstring> <memory> <string> <thread> <vector>
  ${CMAKE_SOURCE_DIR}/Engine/Base/Types.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/String.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Memory.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Sync.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Log.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/CodeGuard.h
  ${CMAKE_SOURCE_DIR}/Engine/Base/Exception.h)
set(VIMO_TESTS_UNITY_BATCH 8)

# The first target given a precompiled header of a kind builds it; the others
# reuse it.
function(vimo_use_pch TARGET KIND)
  get_property(_owner GLOBAL PROPERTY VIMO_PCH_OWNER_${KIND})
  if(_owner)
    target_precompile_headers(${TARGET} REUSE_FROM ${_owner})
  else()
    target_precompile_headers(${TARGET} PRIVATE ${VIMO_${KIND}_PCH})
    set_property(GLOBAL PROPERTY VIMO_PCH_OWNER_${KIND} ${TARGET})
  endif()
endfunction()

function(vimo_subsystem NAME DIR)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${DIR}/*.c)
  list(FILTER _sources EXCLUDE REGEX "/Tests/")
  list(FILTER _sources EXCLUDE REGEX "/Main/")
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

# Whether a target's libraries add compile flags of their own.
function(vimo_has_own_flags TARGET RESULT)
  set(_own FALSE)
  get_target_property(_libs ${TARGET} LINK_LIBRARIES)
  foreach(_lib IN LISTS _libs)
    if(TARGET ${_lib})
      foreach(_prop INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(_value ${_lib} ${_prop})
        if(_value)
          set(_own TRUE)
        endif()
      endforeach()
    endif()
  endforeach()
  set(${RESULT} ${_own} PARENT_SCOPE)
endfunction()

# The subsystems' precompiled header, and one GoogleTest executable per
# subsystem that has a Tests/ folder.
function(vimo_finish)
  get_property(_subsystems GLOBAL PROPERTY VIMO_SUBSYSTEMS)
  get_property(_dirs GLOBAL PROPERTY VIMO_SUBSYSTEM_DIRS)
  foreach(_s IN LISTS _subsystems)
    vimo_has_own_flags(${_s} _own)
    if(NOT _own)
      vimo_use_pch(${_s} ENGINE)
    endif()
  endforeach()
  list(LENGTH _subsystems _count)
  math(EXPR _last "${_count} - 1")
  foreach(_i RANGE ${_last})
    list(GET _subsystems ${_i} _name)
    list(GET _dirs ${_i} _dir)
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/Tests/*.cpp)
    if(_tests)
      add_executable(${_name}Tests ${_tests})
      vimo_link_engine(${_name}Tests)
      target_sources(${_name}Tests PRIVATE ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
      target_link_libraries(${_name}Tests PRIVATE GTest::gtest)
      vimo_use_pch(${_name}Tests TESTS)
      set_target_properties(${_name}Tests PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VIMO_TESTS_UNITY_BATCH})
      gtest_discover_tests(${_name}Tests
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 300)
    endif()
  endforeach()
endfunction()
