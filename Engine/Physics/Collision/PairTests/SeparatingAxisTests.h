#pragma once
// The test records of the separating-axis pair tests of capsules and
// cylinders. A record is filled from the two hulls on the caller's stack;
// candidate axes are tried in a fixed order, each either proving the hulls
// apart or becoming the axis of least overlap (strictly less, so an earlier
// axis keeps a tie); the case number of the best axis then decides how the
// contacts are built.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Physics/Collision/ThreadContext.h"

class CPrimitiveHull;

// One capsule or cylinder as the tests see it: a Y-axis shape with its
// absolute placement, radius and height taken by their absolute values.
struct SRoundShape {
  Matrix34f rs_mPlacement;
  Matrix33f rs_mRotation;   // columns: the shape's axes in world space
  Vector3f rs_vCenter;
  Vector3f rs_vAxis;        // the rotation's Y column
  FLOAT rs_fRadius = 0.0f;
  FLOAT rs_fHeight = 0.0f;

  void Setup(const CPrimitiveHull &hu);
  // Centre -+ (h/2 - r) along the axis: the core segment of a capsule.
  Vector3f CapsuleEnd0(void) const;
  Vector3f CapsuleEnd1(void) const;
  // Centre +- h/2 along the axis: the cap centres of a cylinder.
  Vector3f TopCap(void) const;
  Vector3f BottomCap(void) const;
  // Half the length of the shape's projection on a unit axis.
  FLOAT CapsuleExtent(const Vector3f &vN) const;
  FLOAT CylinderExtent(const Vector3f &vN) const;
};

// The axis of least overlap found so far.
struct SBestAxis {
  INDEX ba_iCase = 0;          // 0: none yet
  FLOAT ba_fDepth = 3e38f;
  FLOAT ba_fExtentA = 0.0f;
  FLOAT ba_fExtentB = 0.0f;
  Vector3f ba_vNormal = Vector3f(0, 0, 0);   // from hull A towards hull B

  void Reset(void) { *this = SBestAxis(); }
  // The axis test of a candidate with the shapes' extents along its unit
  // vector and d = centre A - centre B: FALSE when the candidate separates
  // the shapes; a candidate shorter than 0.00001 is skipped (TRUE).
  template <class FExtentA, class FExtentB>
  BOOL TestAxis(const Vector3f &vCandidate, INDEX iCase, const Vector3f &vDelta, FExtentA fnA, FExtentB fnB);
};

struct SCapsuleCapsuleTest {
  SCollisionThreadContext *cct_pctc = nullptr;
  SHullPair *cct_php = nullptr;
  SRoundShape cct_rsA, cct_rsB;
  Vector3f cct_vDelta;            // centre A - centre B
  SBestAxis cct_ba;

  void Setup(SCollisionThreadContext &ctc, SHullPair &hp);
  BOOL TestAxis(const Vector3f &vCandidate, INDEX iCase);
  // The core segments' ends as the cases number them: end 0 at the centre
  // + (h/2 - r) along the axis, end 1 at the centre - (h/2 - r).
  void GetEnds(Vector3f &vA0, Vector3f &vA1, Vector3f &vB0, Vector3f &vB1) const;
  // The nine candidates in order: 0 at the first that separates, else 1.
  BOOL FindSeparatingAxis(void);
  // Case 1: the side line of A clipped into B, else that of B into A.
  void EmitLineContacts(SCollisionThreadContext &ctc);
  // Cases 2 to 9: one point between the two surfaces.
  void EmitPointContact(SCollisionThreadContext &ctc);
};

struct SCylinderCylinderTest {
  SCollisionThreadContext *yyt_pctc = nullptr;
  SHullPair *yyt_php = nullptr;
  SRoundShape yyt_rsA, yyt_rsB;
  Vector3f yyt_vDelta;            // centre A - centre B
  SBestAxis yyt_ba;
  Vector3f yyt_vPoint = Vector3f(0, 0, 0);   // the rim-rim point of the best case
  FLOAT yyt_fDepth2 = 0.0f;

  void Setup(CPrimitiveHull &huA, CPrimitiveHull &huB);
  BOOL TestAxis(const Vector3f &vCandidate, INDEX iCase);
  // The rim-rim candidate of two cap rims (centre, axis, radius each); the
  // candidate's mid point becomes the contact point when it is the best.
  BOOL TestRimRim(const Vector3f &vC1, const Vector3f &vA1, FLOAT fR1, const Vector3f &vC2, const Vector3f &vA2,
                  FLOAT fR2, INDEX iCase);
  // The thirteen candidates in order: 0 at the first that separates, else 1.
  BOOL FindSeparatingAxis(void);
  // Case 1 or 2 with the axes closer than 60 degrees: the caps' octagons
  // clipped against each other.
  void EmitFaceContacts(SCollisionThreadContext &ctc);
};

struct SCylinderCapsuleTest {
  SCollisionThreadContext *ykt_pctc = nullptr;
  SHullPair *ykt_php = nullptr;
  SRoundShape ykt_rsA;            // the cylinder
  SRoundShape ykt_rsB;            // the capsule
  Vector3f ykt_vDelta;            // centre A - centre B
  SBestAxis ykt_ba;

  void Setup(CPrimitiveHull &huA, CPrimitiveHull &huB);
  BOOL TestAxis(const Vector3f &vCandidate, INDEX iCase);
  // The capsule's segment against the rim of the cap at X: the candidate
  // from the cap centre to where the segment's line crosses the cap plane,
  // turned about the axis; skipped (TRUE) when the segment runs parallel to
  // the cap plane.
  BOOL RimAxis(const Vector3f &vCapCenter, const Vector3f &vAxis, const Vector3f &vEnd1, const Vector3f &vEnd0,
               INDEX iCase);
  // The ten candidates in order: 0 at the first that separates, else 1.
  BOOL FindSeparatingAxis(void);
  void EmitContacts(SCollisionThreadContext &ctc);
};

// The inward side plane k (0..7) of the octagon around a cap circle of the
// radius, in the cap's frame: normal (-sin t, 0, -cos t), t = pi/8 + k·pi/4,
// offset r; its sides touch the circle.
Plane4f phyOctagonSidePlane(INDEX k, FLOAT fRadius);

// The side line of one shape facing the other (its full half height also
// for a capsule) clipped into the other shape taken as a cylinder of its
// radius and height: 0 or 2 points in world space.
INDEX phyClipSideLine(const SRoundShape &rsThis, const Vector3f &vTowardsOther, const SRoundShape &rsOther,
                      Vector3f avPoints[2]);

// The line contact of a best axis: A's side line clipped into B, else B's
// into A; each point with its own depth against the other's extent, rolling
// friction when either hull asks; stops at the first 0 from the emitter.
void phyEmitLineContacts(SCollisionThreadContext &ctc, SHullPair &hp, const SRoundShape &rsA,
                         const SRoundShape &rsB, const SBestAxis &ba);

template <class FExtentA, class FExtentB>
BOOL SBestAxis::TestAxis(const Vector3f &vCandidate, INDEX iCase, const Vector3f &vDelta, FExtentA fnA,
                         FExtentB fnB) {
  const FLOAT fLength = Length(vCandidate);
  if (fLength < 0.00001f) return TRUE;
  const FLOAT fInv = 1.0f / fLength;
  const Vector3f vN = vCandidate * (fInv < 3e38f ? fInv : 3e38f);
  const FLOAT fExtentA = fnA(vN);
  const FLOAT fExtentB = fnB(vN);
  const FLOAT fDistance = Dot(vN, vDelta);
  const FLOAT fAbsDistance = fDistance < 0.0f ? -fDistance : fDistance;
  if (fExtentA + fExtentB < fAbsDistance) return FALSE;
  const FLOAT fOverlap = fExtentA + fExtentB - fAbsDistance;
  if (fOverlap < ba_fDepth) {
    ba_fDepth = fOverlap;
    ba_fExtentA = fExtentA;
    ba_fExtentB = fExtentB;
    ba_vNormal = fDistance > 0.0f ? -vN : vN;
    ba_iCase = iCase;
  }
  return TRUE;
}
