// Through 16-bit characters: what lies above them (surrogate pairs) is
// never in the table, so it passes as it came.
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/Case/UpperCaseTable.h"
#include "Engine/Base/Text/WString.h"

CString strToUpperUTF8(const char *strText) {
  if (strText == nullptr || strText[0] == 0) return CString();
  CWString wstr = CWString::FromUTF8(strText);
  WCHAR *pwch = wstr.wstr_pwchText;
  for (INDEX i = 0; pwch[i] != 0; i++) {
    if ((ULONG)pwch[i] < STR_UPPER_CASE_TABLE_SIZE) pwch[i] = (WCHAR)str_auwUpperCase[(ULONG)pwch[i]];
  }
  return CString::FromWide(wstr);
}
