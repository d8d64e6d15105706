/*
 * Keeps a screen's named values in one array that is searched from the front, so a pair stays at
 * its position when its value is replaced. The setter and both getters rely on FindNamedValue,
 * whose -1 means append for the one and an empty result for the others.
 */
#include "Game/Menus/Framework/MenuParamHolder.h"
#include <cstring>

CMenuParamHolder::CMenuParamHolder() { mph_amp.SetAllocationStep(16); }

CMenuParamHolder::CMenuParamHolder(const CMenuParamHolder &mph) : CMenuParamHolder() { *this = mph; }

CMenuParamHolder &CMenuParamHolder::operator=(const CMenuParamHolder &mph) {
  // Assigning a holder to itself must stop here: the clearing below would empty the source before
  // it is copied.
  if (&mph == this) return *this;
  ClearNamedValues();
  mph_pfNativeCallback = mph.mph_pfNativeCallback;
  for (INDEX i = 0; i < mph.mph_amp.Count(); i++) {
    SMenuParam &mp = mph_amp.Push();
    mp.mp_strName = mph.mph_amp[i].mp_strName;
    mp.mp_vntValue = mph.mph_amp[i].mp_vntValue;
  }
  return *this;
}

INDEX CMenuParamHolder::FindNamedValue(const char *strName) const {
  if (strName == nullptr) return -1;
  for (INDEX i = 0; i < mph_amp.Count(); i++) {
    if (strcmp(mph_amp[i].mp_strName.ConstData(), strName) == 0) return i;
  }
  return -1;
}

void CMenuParamHolder::SetNamedValue(const char *strName, const CVariant &vntValue) {
  const INDEX i = FindNamedValue(strName);
  if (i >= 0) {
    mph_amp[i].mp_vntValue = vntValue;
    return;
  }
  SMenuParam &mp = mph_amp.Push();
  // A null name is never found, so each call with one appends another pair named ""; a lookup of
  // "" gives the first of them.
  mp.mp_strName = strName != nullptr ? strName : "";
  mp.mp_vntValue = vntValue;
}

CVariant CMenuParamHolder::GetNamedValue(const char *strName) const {
  const INDEX i = FindNamedValue(strName);
  return i >= 0 ? mph_amp[i].mp_vntValue : CVariant();
}

CString CMenuParamHolder::GetNamedString(const char *strName) const {
  const INDEX i = FindNamedValue(strName);
  return i >= 0 ? mph_amp[i].mp_vntValue.GetString() : CString();
}

void CMenuParamHolder::ClearNamedValues(void) {
  mph_amp.Clear();
  mph_amp.SetAllocationStep(16);
}
