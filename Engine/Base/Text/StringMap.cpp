#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"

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

CString CStringMap::GetKey(INDEX i) const {
  if (CODEGUARD_CHECK(i < 0 || i >= sm_astrKeys.Count())) return CString();
  return sm_astrKeys[i];
}

CString CStringMap::GetValue(INDEX i) const {
  if (CODEGUARD_CHECK(i < 0 || i >= sm_astrValues.Count())) return CString();
  return sm_astrValues[i];
}
