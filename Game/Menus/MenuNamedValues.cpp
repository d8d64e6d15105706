/*
 * Keeps named values in one flat array that lookups scan from the front. Adding does not look for
 * an existing name, so of two entries with the same name the earlier one is found until it is
 * removed. The prj functions read this same table, while menFindNamedInteger leaves it alone and
 * works on the caller's two lists.
 */
#include "Game/Menus/MenuNamedValues.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <cstring>

CStaticStackArray<SNamedValue> &menGetNamedValues(void) {
  // Made on first use and kept for the whole run, like the other registries.
  static CStaticStackArray<SNamedValue> *panv = new (memAllocateRaw(sizeof(CStaticStackArray<SNamedValue>)))
    CStaticStackArray<SNamedValue>;
  return *panv;
}

INDEX menFindNamedValue(const char *strName) {
  // strcmp must not be given null, so a null name counts as not found, and removing by null does
  // nothing.
  if (strName == nullptr) return -1;
  const CStaticStackArray<SNamedValue> &anv = menGetNamedValues();
  for (INDEX i = 0; i < anv.Count(); i++) {
    if (strcmp(anv[i].nv_strName, strName) == 0) return i;
  }
  return -1;
}

void menAddNamedValue(const char *strName, const CVariant &vntValue) {
  SNamedValue &nv = menGetNamedValues().Push();
  nv.nv_strName = strName != nullptr ? strName : "";
  nv.nv_vntValue = vntValue;
}

void menRemoveNamedValue(const char *strName) {
  const INDEX i = menFindNamedValue(strName);
  if (i >= 0) menRemoveNamedValueAt(i);
}

void menRemoveNamedValueAt(INDEX iEntry) {
  CStaticStackArray<SNamedValue> &anv = menGetNamedValues();
  if (iEntry < 0 || iEntry >= anv.Count()) return;
  anv.RemoveAt(iEntry);
}

INDEX prjFindSharedValue(const char *strName) { return menFindNamedValue(strName); }

CVariant prjGetSharedValue(const char *strName) {
  const INDEX i = menFindNamedValue(strName);
  return i >= 0 ? menGetNamedValues()[i].nv_vntValue : CVariant();
}

INDEX menFindNamedInteger(const CStaticStackArray<CString> &astrNames, const CStaticStackArray<CString> &astrValues,
                          const char *strName) {
  // Goes through the same scan as a found value, so a missing name ends as 0.
  const char *strValue = "0";
  // The lists may differ in length: with three names and two values only indices 0 and 1 are
  // tried, which keeps both accesses in range.
  const INDEX ctPairs = std::min(astrNames.Count(), astrValues.Count());
  for (INDEX i = 0; i < ctPairs; i++) {
    if (strCompareNoCase(astrNames[i], strNonNull(strName)) == 0) {
      strValue = astrValues[i];
      break;
    }
  }
  INDEX iValue = 0;
  if (strScanF(strValue, "%1", &iValue) < 0) iValue = 0;
  return iValue;
}
