# Run as a script (cmake -P): writes OUTPUT, a C++ file that defines the
# bytes of the DER public key INPUT as vimo_aubContentKey with its length
# vimo_ctContentKey, the content key the program is built with.

file(READ ${INPUT} _hex HEX)
string(LENGTH "${_hex}" _digits)
math(EXPR _count "${_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
set(_code "// Made by the build from the content's public key; never edit.\n#include <cstdint>\n\n")
string(APPEND _code "extern const unsigned char vimo_aubContentKey[];\nextern const int32_t vimo_ctContentKey;\n")
string(APPEND _code "const unsigned char vimo_aubContentKey[] = {${_bytes}};\n")
string(APPEND _code "const int32_t vimo_ctContentKey = ${_count};\n")
file(WRITE ${OUTPUT}.tmp "${_code}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
