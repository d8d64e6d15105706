# libFuzzer entry points (VIMO_FUZZ, clang only): every .cpp in a Fuzz/
# folder of a subsystem (its own or one of a sub-folder) becomes one
# executable fuzz/<name> linked with the whole engine; the target VimoFuzz
# builds them all.

function(vimo_fuzzers)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VIMO_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  add_custom_target(VimoFuzz)
  get_property(_dirs GLOBAL PROPERTY VIMO_SUBSYSTEM_DIRS)
  foreach(_dir IN LISTS _dirs)
    file(GLOB_RECURSE _entries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    # In a Fuzz/ folder or one level below it (Game/Fuzz/WorldObjects).
    list(FILTER _entries INCLUDE REGEX "/Fuzz/([^/]+/)?[^/]+\\.cpp$")
    foreach(_entry IN LISTS _entries)
      get_filename_component(_name ${_entry} NAME_WE)
      add_executable(${_name} ${_entry})
      vimo_link_engine(${_name})
      target_link_options(${_name} PRIVATE -fsanitize=fuzzer)
      # The movie entry makes its seeds with the Theora and Vorbis encoders.
      target_link_libraries(${_name} PRIVATE PkgConfig::MOVIEENCODERS)
      set_target_properties(${_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
      add_dependencies(VimoFuzz ${_name})
    endforeach()
  endforeach()
endfunction()
