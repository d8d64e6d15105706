/*
 * Stores each pair at one index of two parallel arrays and finds a key by scanning from the start.
 * SetValue pushes to both arrays together, so an index from FindKey is valid in either, and a
 * replaced value keeps its place in the order. Numbers are kept as decimal text and parsed again
 * at each read.
 */
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <charconv>
#include <cstring>

INDEX CStringMap::FindKey(const char *strKey) const {
  for (INDEX i = 0; i < sm_astrKeys.Count(); i++) {
    if (strCompareNoCase(sm_astrKeys[i], strKey) == 0) return i;
  }
  return -1;
}

void CStringMap::SetValue(const char *strKey, const char *strValue) {
  const INDEX i = FindKey(strKey);
  if (i >= 0) {
    sm_astrValues[i] = strValue;
    return;
  }
  sm_astrKeys.Push(CString(strKey));
  sm_astrValues.Push(CString(strValue));
}

void CStringMap::SetValue(const char *strKey, SQUAD sqValue) { SetValue(strKey, CString::PrintF("%1", sqValue)); }
void CStringMap::SetIndexValue(const char *strKey, INDEX iValue) { SetValue(strKey, (SQUAD)iValue); }

CString CStringMap::GetValueOf(const char *strKey) const {
  const INDEX i = FindKey(strKey);
  return i >= 0 ? sm_astrValues[i] : CString();
}

namespace {

// A whole decimal number, blanks around it allowed; 0 for anything else.
template <typename T> T SmReadInteger(const CString &strValue) {
  const char *pch = strValue.ConstData();
  const char *pchEnd = pch + std::strlen(pch);
  while (pch < pchEnd && strIsSpace((UBYTE)*pch)) pch++;
  while (pchEnd > pch && strIsSpace((UBYTE)pchEnd[-1])) pchEnd--;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
  if (pch < pchEnd && *pch == '+') pch++;
  T tValue = 0;
  const std::from_chars_result fcr = std::from_chars(pch, pchEnd, tValue);
  // The parse must succeed and also reach the end: " 12 " gives 12 once trimmed, "12x" stops at
  // the x and gives 0, and so does a number too large for T.
  if (fcr.ec != std::errc() || fcr.ptr != pchEnd) return 0;
  return tValue;
}

}  // namespace

INDEX CStringMap::GetIndexValueOf(const char *strKey) const { return SmReadInteger<INDEX>(GetValueOf(strKey)); }
SQUAD CStringMap::GetQuadValueOf(const char *strKey) const { return SmReadInteger<SQUAD>(GetValueOf(strKey)); }

CString CStringMap::GetKey(INDEX i) const {
  if (CODEGUARD_CHECK(i < 0 || i >= sm_astrKeys.Count())) return CString();
  return sm_astrKeys[i];
}

CString CStringMap::GetValue(INDEX i) const {
  if (CODEGUARD_CHECK(i < 0 || i >= sm_astrValues.Count())) return CString();
  return sm_astrValues[i];
}
