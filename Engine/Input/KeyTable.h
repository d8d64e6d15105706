#pragma once
// The keyboard's table of keys, one record per key code: until the keyboard
// fills a key in, it has no codes (255) and the name "(none)".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define INP_KEY_COUNT 256
#define INP_NO_CODE   255

struct SKeyRecord {
  UBYTE kr_ubCode = INP_NO_CODE;
  UBYTE kr_ubSecondCode = INP_NO_CODE;
  CString kr_strName = "(none)";
  CString kr_strSecondName;
};

extern SKeyRecord inp_akrKeys[INP_KEY_COUNT];
