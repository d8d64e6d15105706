#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>

namespace {
// The object of the full key and of exactly the class T (one key used for
// two kinds gives two objects), else a new T with the key, listed.
template<class T>
T *FindOrAdd(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind, IDENT idCategory,
             const CString &strName) {
  return dbgFindOrAddDebugObject<T>(mhOwner, mhSubOwner, idKind, idCategory, strName);
}

COLOR QuarterAlpha(COLOR col) { return (col & 0x00FFFFFFUL) | ((((col >> 24) & 0xFFUL) / 4) << 24); }

// The shaft of vectors drawn between two points.
constexpr FLOAT DBG_VECTOR_BETWEEN_SIZE = 0.015f;
}  // namespace

CDebugViewPoint *dbgGetDebugViewPoint(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                      const CString &strName, const Vector3f &vPoint) {
  CDebugViewPoint *pdvp = FindOrAdd<CDebugViewPoint>(mhOwner, CMetaHandle(), idKind, idCategory, strName);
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
  pdvb->dvb_ulBoxFlags = ulFlags;
  return pdvb;
}

CDebugViewPlane *dbgGetDebugPlane(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                  const CString &strName, const QuatVect &qvPlacement, const Plane4f &pl, COLOR col) {
  CDebugViewPlane *pdvpl = FindOrAdd<CDebugViewPlane>(mhOwner, mhSubOwner, IDENT(), idCategory, strName);
  pdvpl->dvpl_qRotation = qvPlacement.q;
  pdvpl->dvpl_vPosition = qvPlacement.v;
  pdvpl->dvpl_plPlane = pl;
  pdvpl->dvpl_col = col;
  return pdvpl;
}

CDebugViewPointVector *dbgAddDebugVector(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                         const Vector3f &vOrigin, const Vector3f &vDirection, COLOR col,
                                         FLOAT fSize) {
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
  return dbgAddDebugVector(mhOwner, idCategory, strName, vFrom, vTo - vFrom, col, DBG_VECTOR_BETWEEN_SIZE);
}

CDebugViewPoint *dbgGetDebugViewPoint(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                      const Vector3f &vPoint, COLOR col) {
  CDebugViewPoint *pdvp = FindOrAdd<CDebugViewPoint>(mhOwner, CMetaHandle(), IDENT(), idCategory, strName);
  pdvp->dvp_vPoint = vPoint;
  pdvp->dvp_col = col;
  return pdvp;
}

CDebugViewLine *dbgGetDebugLine(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                const Vector3f &vFrom, const Vector3f &vTo, COLOR col) {
  return dbgSetDebugViewLine(mhOwner, CMetaHandle(), IDENT(), idCategory, strName, vFrom, vTo, col);
}

CDebugViewQuatVect *dbgGetDebugViewQuatVect(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                            const QuatVect &qvPlacement) {
  CDebugViewQuatVect *pdvqv = FindOrAdd<CDebugViewQuatVect>(mhOwner, CMetaHandle(), IDENT(), idCategory, strName);
  pdvqv->dvqv_qvPlacement = qvPlacement;
  return pdvqv;
}

template<class T>
static T *DebugSetAngles(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                         const QuatVect &qvPlacement, FLOAT fAngle0, FLOAT fAngle1, COLOR col) {
  T *pdva = FindOrAdd<T>(mhOwner, CMetaHandle(), IDENT(), idCategory, strName);
  pdva->dva_qRotation = qvPlacement.q;
  pdva->dva_vPosition = qvPlacement.v;
  pdva->dva_fAngle0 = fAngle0;
  pdva->dva_fAngle1 = fAngle1;
  pdva->dva_col = col;
  return pdva;
}

CDebugViewAngleH *dbgGetDebugAngleH(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const QuatVect &qvPlacement, FLOAT fAngle0, FLOAT fAngle1, COLOR col) {
  return DebugSetAngles<CDebugViewAngleH>(mhOwner, idCategory, strName, qvPlacement, fAngle0, fAngle1, col);
}

CDebugViewAngleP *dbgGetDebugAngleP(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const QuatVect &qvPlacement, FLOAT fAngle0, FLOAT fAngle1, COLOR col) {
  return DebugSetAngles<CDebugViewAngleP>(mhOwner, idCategory, strName, qvPlacement, fAngle0, fAngle1, col);
}

void CDebugViewEntityPath::AddCrumb(const Vector3f &vPosition, const Time &tmNow) {
  const CDebugConfig *pdc = dbgGetDebugConfig();
  const FLOAT fPeriod = pdc != nullptr ? pdc->dc_fEntityPathPeriod : 0.1f;
  const INDEX ctMax = pdc != nullptr ? pdc->dc_ctEntityPathMaxCrumbs : 150;
  if (!(timToSeconds(tmNow - dvep_tmLastCrumb) > fPeriod)) return;
  dvep_tmLastCrumb = tmNow;
  dvep_avCrumbs.push_back(vPosition);
  // A limit below 1 keeps nothing rather than growing without bound.
  while (!dvep_avCrumbs.empty() && (INDEX)dvep_avCrumbs.size() > std::max<INDEX>(ctMax, 0)) {
    dvep_avCrumbs.erase(dvep_avCrumbs.begin());
  }
}

CDebugViewEntityPath *dbgAddDebugPathPoint(CEntity *penOwner, IDENT idCategory, const CString &strName,
                                           const Vector3f &vPosition, COLOR col) {
  const CMetaHandle mhOwner = penOwner != nullptr ? CMetaHandle(penOwner, penOwner->mdGetDataType()) : CMetaHandle();
  CDebugViewEntityPath *pdvep = FindOrAdd<CDebugViewEntityPath>(mhOwner, CMetaHandle(), IDENT(), idCategory, strName);
  pdvep->dvep_colPath = col;
  const CSimulation *psim = simGetCurrentSimulation();
  if (psim != nullptr) pdvep->AddCrumb(vPosition, psim->sim_tmCurrent);
  return pdvep;
}
