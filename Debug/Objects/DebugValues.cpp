/*
 * Keeps the one global list of debug objects and turns named values into text. An accessor looks
 * an object up by its key, makes and appends it when there is none, and then overwrites its value,
 * so repeated calls with one key refresh the same entry. The list owns what is added: the removal
 * functions delete the objects, and pointers handed out earlier are invalid after that. Expiry
 * drops objects whose time has passed or whose owner is gone. The list has no locking.
 */
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Text/StringFunctions.h"

// Null until the first object is added and again after everything is removed, so readers treat
// null as an empty list.
static CStaticStackArray<CDebugObject *> *dbg_papdoObjects = nullptr;

CString CDebugFloat::GetText(void) const { return CString::PrintF("%1: %2\n", do_strName, df_fValue); }

BOOL dbgIsDebuggingAllowed(void) {
  CDebugConfig *pdc = dbgGetDebugConfig();
  return pdc != nullptr && pdc->dc_bDebuggingAllowed;
}

// Walks from the front and returns the first match, so of two objects with equal keys the older
// one is found. Empty handles and idents are compared like other values: an empty kind matches
// only objects without a kind.
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                 IDENT idCategory, const char *strName) {
  if (dbg_papdoObjects == nullptr || strName == nullptr) return nullptr;
  for (INDEX i = 0; i < dbg_papdoObjects->Count(); i++) {
    CDebugObject *pdo = (*dbg_papdoObjects)[i];
    if (pdo->do_mhOwner == mhOwner && pdo->do_mhSubOwner == mhSubOwner && pdo->do_idKind == idKind &&
        pdo->do_idCategory == idCategory && strCompareNoCase(pdo->do_strName.ConstData(), strName) == 0) {
      return pdo;
    }
  }
  return nullptr;
}

CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                 const char *strName) {
  if (dbg_papdoObjects == nullptr || strName == nullptr) return nullptr;
  for (INDEX i = 0; i < dbg_papdoObjects->Count(); i++) {
    CDebugObject *pdo = (*dbg_papdoObjects)[i];
    // The kind is left out of this comparison, and a timed object is skipped even when its key
    // fits, so the search can go on to a lasting one behind it.
    if (!pdo->do_bTimed && pdo->do_mhOwner == mhOwner && pdo->do_mhSubOwner == mhSubOwner &&
        pdo->do_idCategory == idCategory && strCompareNoCase(pdo->do_strName.ConstData(), strName) == 0) {
      return pdo;
    }
  }
  return nullptr;
}

CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName) {
  // The sub-owner and kind are passed as empty values, not as wildcards, so an object that has
  // either of them is not found this way.
  return dbgFindDebugObject(mhOwner, CMetaHandle(), IDENT(), idCategory, strName);
}

void dbgAddDebugObject(CDebugObject *pdo) {
  if (dbg_papdoObjects == nullptr) {
    dbg_papdoObjects = new CStaticStackArray<CDebugObject *>;
    dbg_papdoObjects->SetAllocationStep(16);
  }
  // Nothing checks for an equal key here; callers that want one object for a key search first. The
  // pointer must come from new, because removal deletes it.
  dbg_papdoObjects->Push(pdo);
}

CDebugFloat *dbgGetDebugFloat(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue) {
  CDebugFloat *pdf = dynamic_cast<CDebugFloat *>(dbgFindDebugObject(mhOwner, idCategory, strName.ConstData()));
  if (pdf == nullptr) {
    pdf = new CDebugFloat;
    pdf->do_mhOwner = mhOwner;
    pdf->do_idCategory = idCategory;
    pdf->do_strName = strName;
    dbgAddDebugObject(pdf);
  }
  // Set on both paths, so a found object shows the new value as well.
  pdf->df_fValue = fValue;
  return pdf;
}

namespace {

// 180 divided by pi: a stored angle of 1.5708 radians is shown as about 90.
constexpr FLOAT DBG_RAD_TO_DEG = 57.2957795f;

}  // namespace

CString CDebugBool::GetText(void) const { return CString::PrintF("%1: %2\n", do_strName, db_bValue ? "TRUE" : "FALSE"); }
CString CDebugAngle::GetText(void) const { return CString::PrintF("%1: %2\n", do_strName, da_fValue * DBG_RAD_TO_DEG); }
CString CDebugAngle3f::GetText(void) const {
  return CString::PrintF("%1: %2, %3, %4\n", do_strName, da3_vValue.x * DBG_RAD_TO_DEG, da3_vValue.y * DBG_RAD_TO_DEG,
                         da3_vValue.z * DBG_RAD_TO_DEG);
}
CString CDebugVector3f::GetText(void) const {
  return CString::PrintF("%1: %2, %3, %4\n", do_strName, dv3_vValue.x, dv3_vValue.y, dv3_vValue.z);
}
CString CDebugQuatVect::GetText(void) const {
  const QuatVect &qv = dqv_qvValue;
  return CString::PrintF("%1: %2, %3, %4 / %5, %6, %7, %8\n", do_strName, qv.v.x, qv.v.y, qv.v.z, qv.q.x, qv.q.y, qv.q.z,
                         qv.q.w);
}

CDebugBool *dbgGetDebugBool(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, BOOL bValue) {
  // TRUE asks for a lasting object: if the search finds a timed one, it is left to run out and a
  // new object is listed.
  CDebugBool *p = dbgFindOrAddDebugObject<CDebugBool>(mhOwner, idCategory, strName, TRUE);
  p->db_bValue = bValue;
  return p;
}

CDebugAngle *dbgGetDebugAngle(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue) {
  CDebugAngle *p = dbgFindOrAddDebugObject<CDebugAngle>(mhOwner, idCategory, strName, TRUE);
  p->da_fValue = fValue;
  return p;
}

CDebugAngle3f *dbgGetDebugAngle3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                  const Vector3f &vValue) {
  CDebugAngle3f *p = dbgFindOrAddDebugObject<CDebugAngle3f>(mhOwner, idCategory, strName, TRUE);
  p->da3_vValue = vValue;
  return p;
}

CDebugVector3f *dbgGetDebugVector3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const Vector3f &vValue) {
  CDebugVector3f *p = dbgFindOrAddDebugObject<CDebugVector3f>(mhOwner, idCategory, strName, TRUE);
  p->dv3_vValue = vValue;
  return p;
}

CDebugQuatVect *dbgGetDebugQuatVect(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const QuatVect &qvValue) {
  CDebugQuatVect *p = dbgFindOrAddDebugObject<CDebugQuatVect>(mhOwner, idCategory, strName, TRUE);
  p->dqv_qvValue = qvValue;
  return p;
}

const CStaticStackArray<CDebugObject *> &dbgGetDebugObjects(void) {
  // Lets callers walk a list even before the first object is added. The reference must not be kept
  // across dbgRemoveAllDebugObjects, which deletes the real array.
  static const CStaticStackArray<CDebugObject *> apdoNone;
  return dbg_papdoObjects != nullptr ? *dbg_papdoObjects : apdoNone;
}

INDEX dbgGetDebugObjectCount(void) { return dbg_papdoObjects != nullptr ? dbg_papdoObjects->Count() : 0; }

CDebugObject *dbgGetDebugObject(INDEX iObject) {
  // With no list the count is 0, so any index returns null here and the array below is not
  // touched.
  if (iObject < 0 || iObject >= dbgGetDebugObjectCount()) return nullptr;
  return (*dbg_papdoObjects)[iObject];
}

namespace {
// Deletes the listed objects the test picks, keeping the order of the rest.
template<class F> void RemoveMatching(F fMatches) {
  if (dbg_papdoObjects == nullptr) return;
  CStaticStackArray<CDebugObject *> &apdo = *dbg_papdoObjects;
  INDEX ctKept = 0;
  for (INDEX i = 0; i < apdo.Count(); i++) {
    CDebugObject *pdo = apdo[i];
    if (fMatches(*pdo)) {
      delete pdo;
    } else {
      // Moves a kept object down over the gaps, and the surplus slots at the end are popped
      // afterwards. From A, B, C with B matched, C goes to slot 1 and the count falls from 3 to 2.
      // The test must not add or remove objects, since the walk relies on the count.
      apdo[ctKept++] = pdo;
    }
  }
  while (apdo.Count() > ctKept) apdo.Pop();
}
}  // namespace

void dbgRemoveDebugObjects(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory, const char *strName) {
  RemoveMatching([&](const CDebugObject &dob) {
    // The owner is always compared, so a null owner picks only objects without one. An empty kind,
    // category or name leaves that part out, unlike in the find functions. The name is compared
    // only when it is neither null nor empty.
    return dob.do_mhOwner == mhOwner && (idKind == IDENT() || dob.do_idKind == idKind) &&
           (idCategory == IDENT() || dob.do_idCategory == idCategory) &&
           (strIsEmpty(strNonNull(strName)) || strCompareNoCase(dob.do_strName.ConstData(), strName) == 0);
  });
}

void dbgRemoveDebugObjectsOfCategory(IDENT idCategory) {
  if (dbg_papdoObjects == nullptr) return;
  CStaticStackArray<CDebugObject *> &apdo = *dbg_papdoObjects;
  // Runs backwards because removing an entry shifts only those behind it, which have been visited
  // already.
  for (INDEX i = apdo.Count() - 1; i >= 0; i--) {
    CDebugObject *pdo = apdo[i];
    if (pdo->do_idCategory == idCategory) {
      apdo.RemoveAt(i);
      delete pdo;
    }
  }
}

// An owner that was set and is gone: its handle no longer resolves, or the
// handle names an object without a type.
static BOOL IsOwnerGone(const CMetaHandle &mhOwner) {
  // A zero handle means that no owner was ever set; such objects do not expire through their
  // owner.
  if (mhOwner.mh_ulHandle == 0) return FALSE;
  return mhOwner.mh_pdtDataType == nullptr || mhOwner.GetObject() == nullptr;
}

void dbgExpireDebugObjects(const Time &tmNow) {
  RemoveMatching([&](const CDebugObject &dob) {
    // The comparison is strict, so an object whose end equals the current time survives this call.
    // The owner test applies to untimed objects too.
    return (dob.do_bTimed && dob.do_tmEnd < tmNow) || IsOwnerGone(dob.do_mhOwner);
  });
}

void dbgRemoveAllDebugObjects(void) {
  if (dbg_papdoObjects == nullptr) return;
  for (INDEX i = 0; i < dbg_papdoObjects->Count(); i++) delete (*dbg_papdoObjects)[i];
  delete dbg_papdoObjects;
  // Back to null, so that the next added object makes a fresh list and readers do not reach the
  // deleted one.
  dbg_papdoObjects = nullptr;
}
