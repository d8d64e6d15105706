#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstdio>
#include <cstring>
#include <unordered_map>

static CStaticStackArray<CDebugObject *> *dbg_papdoObjects = nullptr;

namespace {
// The list's index by key: the hash of owner, sub-owner, kind, category and
// the ASCII-folded name leads to every listed object of that hash. A search
// still checks each candidate in full and takes the first in list order, so
// the index changes how fast an object is found, never which one.
typedef std::unordered_multimap<size_t, CDebugObject *> CDebugKeyIndex;
CDebugKeyIndex *dbg_pdkiIndex = nullptr;

// Upper-case ASCII letters of eight bytes made lower case at once (the
// names compare ignoring case in ASCII only).
inline UQUAD DebugFoldEight(UQUAD uq) {
  constexpr UQUAD uqOnes = 0x0101010101010101ULL, uqHigh = 0x8080808080808080ULL;
  const UQUAD uqLow7 = uq & ~uqHigh;
  const UQUAD uqAtLeastA = uqLow7 + (0x80 - 'A') * uqOnes;
  const UQUAD uqAboveZ = uqLow7 + (0x80 - 'Z' - 1) * uqOnes;
  const UQUAD uqUpper = (uqAtLeastA ^ uqAboveZ) & ~uq & uqHigh;
  return uq | (uqUpper >> 2);
}

size_t DebugKeyHash(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind, IDENT idCategory,
                    const char *strName, size_t ctName) {
  UQUAD h = 0x9E3779B97F4A7C15ULL;
  auto Mix = [&h](UQUAD v) {
    h ^= v;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  };
  Mix(((UQUAD)mhOwner.mh_ulHandle << 32) ^ (UQUAD)(size_t)mhOwner.mh_pdtDataType);
  Mix(((UQUAD)mhSubOwner.mh_ulHandle << 32) ^ (UQUAD)(size_t)mhSubOwner.mh_pdtDataType);
  Mix((UQUAD)(size_t)idKind.GetName() ^ ((UQUAD)(size_t)idCategory.GetName() << 1));
  size_t i = 0;
  for (; i + 8 <= ctName; i += 8) {
    UQUAD uq;
    memcpy(&uq, strName + i, 8);
    Mix(DebugFoldEight(uq));
  }
  UQUAD uqTail = ctName;
  for (; i < ctName; i++) uqTail = (uqTail << 8) | (UBYTE)strFoldChar(strName[i]);
  Mix(uqTail);
  return (size_t)h;
}
// Equal ignoring ASCII case, the lengths known.
inline BOOL DebugNamesEqual(const char *strA, const char *strB, size_t ct) {
  size_t i = 0;
  for (; i + 8 <= ct; i += 8) {
    UQUAD uqA, uqB;
    memcpy(&uqA, strA + i, 8);
    memcpy(&uqB, strB + i, 8);
    if (DebugFoldEight(uqA) != DebugFoldEight(uqB)) return FALSE;
  }
  for (; i < ct; i++) {
    if (strFoldChar(strA[i]) != strFoldChar(strB[i])) return FALSE;
  }
  return TRUE;
}
size_t DebugKeyHashOf(const CDebugObject &dob) {
  return DebugKeyHash(dob.do_mhOwner, dob.do_mhSubOwner, dob.do_idKind, dob.do_idCategory,
                      dob.do_strName.ConstData(), (size_t)dob.do_strName.Length());
}
void DebugIndexRemove(CDebugObject *pdo) {
  if (dbg_pdkiIndex == nullptr) return;
  auto range = dbg_pdkiIndex->equal_range(DebugKeyHashOf(*pdo));
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second != pdo) continue;
    dbg_pdkiIndex->erase(it);
    return;
  }
}
}  // namespace

BOOL dbgIsDebuggingAllowed(void) {
  CDebugConfig *pdc = dbgGetDebugConfig();
  return pdc != nullptr && pdc->dc_bDebuggingAllowed;
}

namespace {

constexpr FLOAT DBG_RAD_TO_DEG = 57.2957795f;

// Degrees with two decimals.
CString DebugDegrees(FLOAT fRadians) {
  char ach[64];
  std::snprintf(ach, sizeof(ach), "%.2f", (double)(fRadians * DBG_RAD_TO_DEG));
  return CString(ach);
}
CString DebugTwoDecimals(FLOAT f) {
  char ach[64];
  std::snprintf(ach, sizeof(ach), "%.2f", (double)f);
  return CString(ach);
}

}  // namespace

void CDebugString::GetInfoLine(CString &strLine) const { FormatInfoLine(strLine, ds_strValue); }
void CDebugIndex::GetInfoLine(CString &strLine) const { FormatInfoLine(strLine, CString::FromInt(di_iValue)); }
void CDebugBool::GetInfoLine(CString &strLine) const { FormatInfoLine(strLine, db_bValue ? "True" : "False"); }
void CDebugFloat::GetInfoLine(CString &strLine) const { FormatInfoLine(strLine, CString::PrintF("%1", df_fValue)); }
void CDebugVector3f::GetInfoLine(CString &strLine) const {
  FormatInfoLine(strLine, CString::PrintF("%1 %2 %3", dv3_vValue.x, dv3_vValue.y, dv3_vValue.z));
}
void CDebugAngle::GetInfoLine(CString &strLine) const { FormatInfoLine(strLine, DebugDegrees(da_fValue)); }
void CDebugAngle3f::GetInfoLine(CString &strLine) const {
  FormatInfoLine(strLine, CString::PrintF("%1 %2 %3", DebugDegrees(da3_vValue.x), DebugDegrees(da3_vValue.y),
                                          DebugDegrees(da3_vValue.z)));
}
void CDebugQuatVect::GetInfoLine(CString &strLine) const {
  const QuatVect &qv = dqv_qvValue;
  const Vector3f vAngles = mthQuaternionToAngles(qv.q);
  const CString strPos = CString::PrintF("Pos: %1 %2 %3 ", DebugTwoDecimals(qv.v.x), DebugTwoDecimals(qv.v.y),
                                         DebugTwoDecimals(qv.v.z));
  const CString strEuler = CString::PrintF("Euler: %1 %2 %3", DebugDegrees(vAngles.x), DebugDegrees(vAngles.y),
                                           DebugDegrees(vAngles.z));
  FormatInfoLine(strLine, strPos + strEuler);
}

CDebugObject *dbgFindDebugObjectOfClass(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                        IDENT idCategory, const char *strName, const std::type_info *ptiClass) {
  if (dbg_pdkiIndex == nullptr || strName == nullptr) return nullptr;
  CDebugObject *pdoFirst = nullptr;
  const size_t ctName = strlen(strName);
  auto range = dbg_pdkiIndex->equal_range(DebugKeyHash(mhOwner, mhSubOwner, idKind, idCategory, strName, ctName));
  for (auto it = range.first; it != range.second; ++it) {
    CDebugObject *pdo = it->second;
    if ((pdo->do_ulFlags & DOF_NOT_UNIQUE) || pdo->do_iSubObject >= 0) continue;
    if (!(pdo->do_mhOwner == mhOwner) || !(pdo->do_idCategory == idCategory)) continue;
    if (!(pdo->do_mhSubOwner == mhSubOwner) || !(pdo->do_idKind == idKind)) continue;
    if ((size_t)pdo->do_strName.Length() != ctName || !DebugNamesEqual(pdo->do_strName.ConstData(), strName, ctName)) {
      continue;
    }
    if (ptiClass != nullptr && typeid(*pdo) != *ptiClass) continue;
    if (pdoFirst == nullptr || pdo->do_iListIndex < pdoFirst->do_iListIndex) pdoFirst = pdo;
  }
  return pdoFirst;
}

CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                 IDENT idCategory, const char *strName) {
  return dbgFindDebugObjectOfClass(mhOwner, mhSubOwner, idKind, idCategory, strName, nullptr);
}

CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                 const char *strName) {
  return dbgFindDebugObjectOfClass(mhOwner, mhSubOwner, IDENT(), idCategory, strName, nullptr);
}

CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName) {
  return dbgFindDebugObjectOfClass(mhOwner, CMetaHandle(), IDENT(), idCategory, strName, nullptr);
}

void dbgAddDebugObject(CDebugObject *pdo) {
  if (dbg_papdoObjects == nullptr) {
    dbg_papdoObjects = memNewObject<CStaticStackArray<CDebugObject *>>();
    dbg_papdoObjects->SetAllocationStep(16);
    dbg_pdkiIndex = memNewObject<CDebugKeyIndex>();
  }
  pdo->do_iListIndex = dbg_papdoObjects->Count();
  dbg_papdoObjects->Push(pdo);
  dbg_pdkiIndex->emplace(DebugKeyHashOf(*pdo), pdo);
}

CDebugString *dbgGetDebugString(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                const CString &strValue) {
  CDebugString *p = dbgFindOrAddDebugObject<CDebugString>(mhOwner, idCategory, strName);
  p->ds_strValue = strValue;
  return p;
}

CDebugIndex *dbgGetDebugIndex(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, INDEX iValue) {
  CDebugIndex *p = dbgFindOrAddDebugObject<CDebugIndex>(mhOwner, idCategory, strName);
  p->di_iValue = iValue;
  return p;
}

CDebugFloat *dbgGetDebugFloat(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue) {
  CDebugFloat *p = dbgFindOrAddDebugObject<CDebugFloat>(mhOwner, idCategory, strName);
  p->df_fValue = fValue;
  return p;
}

CDebugBool *dbgGetDebugBool(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, BOOL bValue) {
  CDebugBool *p = dbgFindOrAddDebugObject<CDebugBool>(mhOwner, idCategory, strName);
  p->db_bValue = bValue;
  return p;
}

CDebugAngle *dbgGetDebugAngle(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue) {
  CDebugAngle *p = dbgFindOrAddDebugObject<CDebugAngle>(mhOwner, idCategory, strName);
  p->da_fValue = fValue;
  return p;
}

CDebugAngle3f *dbgGetDebugAngle3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                  const Vector3f &vValue) {
  CDebugAngle3f *p = dbgFindOrAddDebugObject<CDebugAngle3f>(mhOwner, idCategory, strName);
  p->da3_vValue = vValue;
  return p;
}

CDebugVector3f *dbgGetDebugVector3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const Vector3f &vValue) {
  CDebugVector3f *p = dbgFindOrAddDebugObject<CDebugVector3f>(mhOwner, idCategory, strName);
  p->dv3_vValue = vValue;
  return p;
}

CDebugQuatVect *dbgGetDebugQuatVect(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const QuatVect &qvValue) {
  CDebugQuatVect *p = dbgFindOrAddDebugObject<CDebugQuatVect>(mhOwner, idCategory, strName);
  p->dqv_qvValue = qvValue;
  return p;
}

const CStaticStackArray<CDebugObject *> &dbgGetDebugObjects(void) {
  static const CStaticStackArray<CDebugObject *> apdoNone;
  return dbg_papdoObjects != nullptr ? *dbg_papdoObjects : apdoNone;
}

INDEX dbgGetDebugObjectCount(void) { return dbg_papdoObjects != nullptr ? dbg_papdoObjects->Count() : 0; }

CDebugObject *dbgGetDebugObject(INDEX iObject) {
  if (iObject < 0 || iObject >= dbgGetDebugObjectCount()) return nullptr;
  return (*dbg_papdoObjects)[iObject];
}

namespace {
// Deletes the listed objects the test picks, from the last to the first: the
// list's last element takes a removed one's place (constant time each), so
// the order of the rest changes.
template<class F> void DebugRemoveBySwap(F fMatches) {
  if (dbg_papdoObjects == nullptr) return;
  CStaticStackArray<CDebugObject *> &apdo = *dbg_papdoObjects;
  for (INDEX i = apdo.Count() - 1; i >= 0; i--) {
    CDebugObject *pdo = apdo[i];
    if (!fMatches(*pdo)) continue;
    DebugIndexRemove(pdo);
    apdo[i] = apdo[apdo.Count() - 1];
    apdo[i]->do_iListIndex = i;
    apdo.Pop();
    obDeleteObject(pdo);
  }
}

// An owner that was set and is gone: a handle without a type, or one that
// no longer resolves.
BOOL DebugIsOwnerGone(const CMetaHandle &mhOwner) {
  if (mhOwner == CMetaHandle()) return FALSE;
  return mhOwner.mh_pdtDataType == nullptr || mhOwner.GetObject() == nullptr;
}
}  // namespace

void dbgRemoveDebugObjects(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory, const char *strName) {
  const char *strMatch = strNonNull(strName);
  DebugRemoveBySwap([&](const CDebugObject &dob) {
    return dob.do_mhOwner == mhOwner && (idKind == IDENT() || dob.do_idKind == idKind) &&
           (idCategory == IDENT() || dob.do_idCategory == idCategory) &&
           (strIsEmpty(strMatch) || strCompareNoCase(dob.do_strName.ConstData(), strMatch) == 0);
  });
}

void dbgRemoveCategoryDebugObjects(IDENT idCategory) {
  DebugRemoveBySwap([&](const CDebugObject &dob) { return dob.do_idCategory == idCategory; });
}

BOOL dbgIsDebugObjectExpired(const CDebugObject &dob, const Time &tmNow) {
  // The age in seconds as a float; a life of 3e38 is never passed.
  const FLOAT fAge = timToSeconds(tmNow - dob.do_tmStart);
  return fAge > dob.do_fLifeTime || DebugIsOwnerGone(dob.do_mhOwner);
}

void dbgExpireDebugObjects(const Time &tmNow) {
  if (dbg_papdoObjects == nullptr) return;
  CStaticStackArray<CDebugObject *> &apdo = *dbg_papdoObjects;
  // Collected first, so that the walk is not disturbed; removed keeping the
  // order of the rest.
  CStaticStackArray<CDebugObject *> apdoExpired;
  apdoExpired.SetAllocationStep(16);
  for (INDEX i = 0; i < apdo.Count(); i++) {
    if (dbgIsDebugObjectExpired(*apdo[i], tmNow)) apdoExpired.Push(apdo[i]);
  }
  if (apdoExpired.Count() == 0) return;
  for (INDEX iExpired = 0; iExpired < apdoExpired.Count(); iExpired++) {
    CDebugObject *pdo = apdoExpired[iExpired];
    const INDEX i = pdo->do_iListIndex;
    DebugIndexRemove(pdo);
    apdo.RemoveAtKeepOrder(i);
    for (INDEX j = i; j < apdo.Count(); j++) apdo[j]->do_iListIndex = j;
    obDeleteObject(pdo);
  }
}

void dbgRemoveAllDebugObjects(void) {
  if (dbg_papdoObjects == nullptr) return;
  for (INDEX i = 0; i < dbg_papdoObjects->Count(); i++) obDeleteObject((*dbg_papdoObjects)[i]);
  memDeleteObject(dbg_papdoObjects);
  dbg_papdoObjects = nullptr;
  memDeleteObject(dbg_pdkiIndex);
  dbg_pdkiIndex = nullptr;
}
