// The string operations that take an identifier: it contributes its name, the
// null identifier the empty text.
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

// Compiled once String.h declares these three operations.

CString::CString(const IDENT &id) : str_pchText(strDuplicate(id.GetName())) {}

CString &CString::operator=(const IDENT &id) {
  // The new copy first: the old block is freed only once it is no longer needed.
  char *pchNew = strDuplicate(id.GetName());
  strFreeBuffer(str_pchText);
  str_pchText = pchNew;
  return *this;
}

CString operator+(const CString &str, const IDENT &id) { return strConcat(str, id.GetName()); }

