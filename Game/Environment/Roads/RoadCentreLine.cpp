#include "Game/Environment/Roads/RoadCentreLine.h"
#include "Engine/Base/Math/Geometry/Geometry.h"

namespace {

// Appends a knot. The arrays grow by a fixed step; a long line doubles their
// room at each power of two instead, so its knots are not copied over and
// over as it grows.
void PushKnot(CStaticStackArray<Vector3f> &avKnots, CStaticStackArray<FLOAT> &afWidths, const Vector3f &v, FLOAT fW) {
  const INDEX ct = avKnots.Count();
  if (ct >= 16 && (ct & (ct - 1)) == 0) {
    avKnots.Reserve(ct);
    afWidths.Reserve(ct);
  }
  avKnots.Push() = v;
  afWidths.Push() = fW;
}

}  // namespace

void envSubdivideRoadSegment(const SRoadSegment &rs, FLOAT fA, FLOAT fB, CStaticStackArray<Vector3f> &avKnots,
                             CStaticStackArray<FLOAT> &afWidths) {
  if (avKnots.Count() > rs.rs_ctMaxKnots) return;
  const FLOAT fM = (fA + fB) * 0.5f;
  const Vector3f vA = mthHermitePoint(rs.rs_vP0, rs.rs_vT0, rs.rs_vP1, rs.rs_vT1, fA);
  const Vector3f vB = mthHermitePoint(rs.rs_vP0, rs.rs_vT0, rs.rs_vP1, rs.rs_vT1, fB);
  const Vector3f vM = mthHermitePoint(rs.rs_vP0, rs.rs_vT0, rs.rs_vP1, rs.rs_vT1, fM);
  Vector3f vClosest;
  mthClosestPointOnSegment(vClosest, vA, vB, vM);
  // Written so that a curve that is not finite stops here.
  if (!(Length(vClosest - vM) > rs.rs_fTolerance)) return;
  envSubdivideRoadSegment(rs, fA, fM, avKnots, afWidths);
  if (avKnots.Count() < rs.rs_ctKnotCap) {
    PushKnot(avKnots, afWidths, vM, rs.rs_fW0 + (rs.rs_fW1 - rs.rs_fW0) * fM);
  }
  envSubdivideRoadSegment(rs, fM, fB, avKnots, afWidths);
}

void envBuildRoadCentreLine(const CStaticStackArray<SRoadControlPoint> &arcp, FLOAT fTolerance, INDEX ctMaxKnots,
                            CStaticStackArray<Vector3f> &avKnots, CStaticStackArray<FLOAT> &afWidths) {
  avKnots.PopAll();
  afWidths.PopAll();
  const INDEX ctPoints = arcp.Count();
  if (ctPoints == 0) return;
  for (INDEX iPoint = 0; iPoint + 1 < ctPoints; iPoint++) {
    const SRoadControlPoint &rcp0 = arcp[iPoint];
    const SRoadControlPoint &rcp1 = arcp[iPoint + 1];
    PushKnot(avKnots, afWidths, rcp0.rcp_qvPlacement.v, rcp0.rcp_fWidth);
    SRoadSegment rs;
    rs.rs_vP0 = rcp0.rcp_qvPlacement.v;
    rs.rs_vT0 = rcp0.rcp_qvPlacement.TransformDirection(Vector3f(0, 0, -1)) * rcp0.rcp_fTangentLength;
    rs.rs_vP1 = rcp1.rcp_qvPlacement.v;
    rs.rs_vT1 = rcp1.rcp_qvPlacement.TransformDirection(Vector3f(0, 0, -1)) * rcp1.rcp_fTangentLength;
    rs.rs_fW0 = rcp0.rcp_fWidth;
    rs.rs_fW1 = rcp1.rcp_fWidth;
    rs.rs_fTolerance = fTolerance;
    rs.rs_ctMaxKnots = ctMaxKnots;
    // Room for this segment's start and every control point before it; the
    // last control point comes on top.
    rs.rs_ctKnotCap = ctMaxKnots + iPoint + 1;
    envSubdivideRoadSegment(rs, 0.0f, 1.0f, avKnots, afWidths);
  }
  PushKnot(avKnots, afWidths, arcp[ctPoints - 1].rcp_qvPlacement.v, arcp[ctPoints - 1].rcp_fWidth);
}
