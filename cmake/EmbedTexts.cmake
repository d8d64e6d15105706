# Run as a script (cmake -P) by vimo_embed_texts: writes OUTPUT, a C++ file
# that defines the table TABLE of SEmbeddedSource records, one per file of
# FILES ("|"-separated paths below ROOT) in the given order, each registered
# as "Sources/" + its path (or + Name for an entry "path=Name"), with the
# file's bytes as a terminated text.

string(REPLACE "|" ";" _files "${FILES}")
set(_code "// Made by the build from the program text files; edit those instead.\n")
string(APPEND _code "#include \"Engine/Graphics/Shader/Programs/ShaderSources.h\"\n\n")
set(_table "extern const SEmbeddedSource ${TABLE}[];\nconst SEmbeddedSource ${TABLE}[] = {\n")
set(_index 0)
foreach(_entry IN LISTS _files)
  # "path=Name": the file at path, registered under Name.
  string(REGEX REPLACE "=.*$" "" _file "${_entry}")
  set(_name "${_file}")
  if(_entry MATCHES "=(.+)$")
    set(_name "${CMAKE_MATCH_1}")
  endif()
  file(READ ${ROOT}/${_file} _hex HEX)
  # Bytes as numbers: a text may hold anything a string literal cannot.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(APPEND _code "static const unsigned char ${TABLE}_${_index}[] = {\n  ${_bytes}0x00};\n")
  string(APPEND _table "  {\"Sources/${_name}\", (const char *)${TABLE}_${_index}},\n")
  math(EXPR _index "${_index} + 1")
endforeach()
string(APPEND _table "  {nullptr, nullptr},\n};\n")
set(_code "${_code}\n${_table}")
file(WRITE ${OUTPUT} "${_code}")
