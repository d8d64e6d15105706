#pragma once
// CStringMap: a small map of texts to texts in two parallel arrays, in the
// order the keys were added. Keys compare ignoring ASCII case.

#include "Engine/Base/Text/String.h"

class CStringMap {
public:
  CStaticStackArray<CString> sm_astrKeys;
  CStaticStackArray<CString> sm_astrValues;

  // Replaces the value of an existing key, else appends the key and value.
  void SetValue(const char *strKey, const char *strValue);
  // The same with the value written as a decimal.
  void SetValue(const char *strKey, SQUAD sqValue);
  // The same for an index.
  void SetIndexValue(const char *strKey, INDEX iValue);
  // The index of the key, -1 when absent.
  INDEX FindKey(const char *strKey) const;
  // The value of the key, empty when absent.
  CString GetValueOf(const char *strKey) const;
  // The value of the key read as a decimal integer: 0 when the key is
  // absent, or its value is no number or does not fit.
  INDEX GetIndexValueOf(const char *strKey) const;
  SQUAD GetQuadValueOf(const char *strKey) const;

  INDEX Count(void) const { return sm_astrKeys.Count(); }
  // Copies of the pair at an index (callers walk 0 to Count() - 1); an
  // index out of range trips the code guard and gives the empty text.
  CString GetKey(INDEX i) const;
  CString GetValue(INDEX i) const;
  void Clear(void) { strClearStringArrays(sm_astrKeys, sm_astrValues); }
};
