# Run as a script (cmake -P) by vimo_embed_texts: writes OUTPUT, a C++ file
# that defines the table TABLE of SEmbeddedSource records, one per file of
# FILES ("|"-separated paths below ROOT) in the given order, each registered
# as "Sources/" + its path (or + NAME for an entry "PATH=NAME"), with the
# file's bytes as a terminated text.

string(REPLACE "|" ";" _files "${FILES}")
set(_code "// Made by the build from the program text files; edit those instead.\n")
string(APPEND _code "#include \"Engine/Graphics/Shader/Programs/ShaderSources.h\"\n\n")
set(_table "extern const SEmbeddedSource ${TABLE}[];\nconst SEmbeddedSource ${TABLE}[] = {\n")
set(_index 0)
foreach(_file IN LISTS _files)
  # "PATH=NAME" registers the file at PATH under NAME.
  string(REGEX REPLACE "=.*$" "" _path "${_file}")
  string(REGEX REPLACE "^[^=]*=" "" _file "${_file}")
  file(READ ${ROOT}/${_path} _hex HEX)
  # Bytes as numbers: a text may hold anything a string literal cannot.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(APPEND _code "static const unsigned char ${TABLE}_${_index}[] = {\n  ${_bytes}0x00};\n")
  string(APPEND _table "  {\"Sources/${_file}\", (const char *)${TABLE}_${_index}},\n")
  math(EXPR _index "${_index} + 1")
endforeach()
string(APPEND _table "  {nullptr, nullptr},\n};\n")
set(_code "${_code}\n${_table}")
file(WRITE ${OUTPUT} "${_code}")
