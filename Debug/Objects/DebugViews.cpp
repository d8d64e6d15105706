/*
 * Keeps debug shapes in the global list of debug objects, one for each key, so that code can call
 * the same function again and again and move its shape instead of piling up new ones. Each
 * function looks for the object of its key, makes and lists one when the search fails, then
 * overwrites the fields it has arguments for. Other fields keep their earlier values. The returned
 * pointer is the listed object itself, so it must not be used after a removal or expiry has
 * deleted that object.
 */
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <typeinfo>

namespace {
// The object of the key and of exactly the class T, else a new T with the
// key, listed. Objects of the key but of another class are left alone.
template<class T>
T *FindOrAdd(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind, IDENT idCategory,
             const CString &strName) {
  // A walk over the whole list on every call, so the cost grows with the number of listed objects;
  // the first match wins.
  for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
    CDebugObject *pdo = dbgGetDebugObject(i);
    // The exact type test is what makes the static_cast below valid; an object of a derived class
    // does not match either. Names match without regard to case: "Event" and "event" reach the
    // same object.
    if (typeid(*pdo) == typeid(T) && pdo->do_mhOwner == mhOwner && pdo->do_mhSubOwner == mhSubOwner &&
        pdo->do_idKind == idKind && pdo->do_idCategory == idCategory &&
        strCompareNoCase(pdo->do_strName.ConstData(), strName.ConstData()) == 0) {
      return static_cast<T *>(pdo);
    }
  }
  // All five key fields must be filled in, or the next call with this key would miss the object
  // and list another one.
  T *pt = new T;
  pt->do_mhOwner = mhOwner;
  pt->do_mhSubOwner = mhSubOwner;
  pt->do_idKind = idKind;
  pt->do_idCategory = idCategory;
  pt->do_strName = strName;
  dbgAddDebugObject(pt);
  return pt;
}

// The alpha is the top byte, and the division drops the remainder: 0xFF becomes 0x3F, so
// 0xFFFF0000 gives 0x3FFF0000. An alpha below 4 becomes 0.
COLOR QuarterAlpha(COLOR col) { return (col & 0x00FFFFFFUL) | ((((col >> 24) & 0xFFUL) / 4) << 24); }

// The shaft of vectors drawn between two points.
constexpr FLOAT DBG_VECTOR_BETWEEN_SIZE = 0.015f;
}  // namespace

CDebugViewPoint *dbgGetDebugViewPoint(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                      const CString &strName, const Vector3f &vPoint) {
  CDebugViewPoint *pdvp = FindOrAdd<CDebugViewPoint>(mhOwner, CMetaHandle(), idKind, idCategory, strName);
  // Colour, radius and text are not touched here, so what a caller set on the returned object
  // lasts through later calls.
  pdvp->dvp_vPoint = vPoint;
  return pdvp;
}

CDebugViewPoint *dbgGetDebugViewPointEx(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                        const CString &strName, const Vector3f &vPoint, COLOR col, FLOAT fSize) {
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mhOwner, idKind, idCategory, strName, vPoint);
  pdvp->dvp_col = col;
  pdvp->dvp_fRadius = fSize;
  return pdvp;
}

CDebugViewLine *dbgSetDebugViewLine(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                    IDENT idCategory, const CString &strName, const Vector3f &vFrom,
                                    const Vector3f &vTo, COLOR col) {
  CDebugViewLine *pdvl = FindOrAdd<CDebugViewLine>(mhOwner, mhSubOwner, idKind, idCategory, strName);
  pdvl->dvl_v0 = vFrom;
  pdvl->dvl_v1 = vTo;
  pdvl->dvl_col = col;
  return pdvl;
}

CDebugViewBoundingBox *dbgSetDebugViewBox(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                          const CString &strName, const Quaternion &qRotation,
                                          const Vector3f &vPosition, const Box3f &box, COLOR col) {
  // The same class as in dbgGetDebugBoundingBox: with an empty kind here and an empty sub-owner
  // there, both functions reach the same box.
  CDebugViewBoundingBox *pdvb = FindOrAdd<CDebugViewBoundingBox>(mhOwner, CMetaHandle(), idKind, idCategory, strName);
  pdvb->dvb_qRotation = qRotation;
  pdvb->dvb_vPosition = vPosition;
  pdvb->dvb_box = box;
  pdvb->dvb_colLine = col;
  pdvb->dvb_colFill = QuarterAlpha(col);
  return pdvb;
}

CDebugViewBoundingBox *dbgGetDebugBoundingBox(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner,
                                              IDENT idCategory, const CString &strName, const QuatVect &qvPlacement,
                                              const Box3f &box, COLOR col, ULONG ulFlags) {
  CDebugViewBoundingBox *pdvb = FindOrAdd<CDebugViewBoundingBox>(mhOwner, mhSubOwner, IDENT(), idCategory, strName);
  pdvb->dvb_qRotation = qvPlacement.q;
  pdvb->dvb_vPosition = qvPlacement.v;
  pdvb->dvb_box = box;
  pdvb->dvb_colLine = col;
  pdvb->dvb_colFill = QuarterAlpha(col);
  // Only this function writes the label flags; dbgSetDebugViewBox leaves them as they are.
  pdvb->do_ulLabelFlags = ulFlags;
  return pdvb;
}

CDebugViewPlane *dbgGetDebugPlane(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                  const CString &strName, const QuatVect &qvPlacement, const Plane4f &pl, COLOR col) {
  // Unlike FindOrAdd, this search takes no kind, and the cast also accepts classes derived from
  // CDebugViewPlane. The cast gives null both for no object and for one of another class, so one
  // test covers both.
  CDebugViewPlane *pdvpl =
    dynamic_cast<CDebugViewPlane *>(dbgFindDebugObject(mhOwner, mhSubOwner, idCategory, strName.ConstData()));
  if (pdvpl == nullptr) {
    pdvpl = new CDebugViewPlane;
    pdvpl->do_strName = strName;
    pdvpl->do_idCategory = idCategory;
    pdvpl->do_mhOwner = mhOwner;
    pdvpl->do_mhSubOwner = mhSubOwner;
    dbgAddDebugObject(pdvpl);
  }
  pdvpl->dvpl_qRotation = qvPlacement.q;
  pdvpl->dvpl_vPosition = qvPlacement.v;
  pdvpl->dvpl_plPlane = pl;
  pdvpl->dvpl_col = col;
  return pdvpl;
}

CDebugViewPointVector *dbgAddDebugVector(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                         const Vector3f &vOrigin, const Vector3f &vDirection, COLOR col,
                                         FLOAT fSize) {
  // Built once, on the first call. The fixed kind is part of the key, so a vector is found only
  // among objects of this kind.
  static const IDENT idVector("Vector");
  CDebugViewPointVector *pdvv = FindOrAdd<CDebugViewPointVector>(mhOwner, CMetaHandle(), idVector, idCategory, strName);
  pdvv->dvpv_vPoint = vOrigin;
  pdvv->dvpv_vVector = vDirection;
  pdvv->dvpv_col = col;
  pdvv->dvpv_fSize = fSize;
  return pdvv;
}

CDebugViewPointVector *dbgGetDebugVectorBetween(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                                const Vector3f &vFrom, const Vector3f &vTo, COLOR col) {
  // The vector is the difference of the points: from (1, 0, 0) to (4, 0, 0) it is (3, 0, 0). The
  // key is that of dbgAddDebugVector, so both functions move the same arrow when owner, category
  // and name agree.
  return dbgAddDebugVector(mhOwner, idCategory, strName, vFrom, vTo - vFrom, col, DBG_VECTOR_BETWEEN_SIZE);
}
