#pragma once
// The test records of the pair tests against boxes: capsule against box,
// cylinder against box (the box is hull B in both) and box against box.
// They follow the separating-axis scheme of the round tests (candidates in
// a fixed order, least overlap, case number) with box extents, and honour
// walking support on the box: the contact's normal becomes the box's Y axis
// and its depth the signed height above the box's centre.

#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"
#include "Engine/Base/Math/Geometry/Box.h"

// A box as the tests see it: its rotation (axes as columns), centre, half
// sizes taken by their absolute values and its eight corners in world
// space, V0 (-hx, +hy, -hz) to V7 (-hx, +hy, +hz) in the tests' order.
struct SBoxShape {
  Matrix33f bs_mRotation;
  Vector3f bs_vCenter;
  Vector3f bs_vHalf;
  Vector3f bs_avCorners[8];

  void Setup(const CPrimitiveHull &hu);
  Vector3f Axis(INDEX i) const { return bs_mRotation.Column(i); }
  FLOAT Half(INDEX i) const { return i == 0 ? bs_vHalf.x : (i == 1 ? bs_vHalf.y : bs_vHalf.z); }
  // hx·|n · X| + hy·|n · Y| + hz·|n · Z|.
  FLOAT Extent(const Vector3f &vN) const;
};

// Where a sphere stands against a box, in the box's frame (sphere centre
// c, half sizes h): the part of c outside the box per axis and its squared
// length; inside the slabs, the nearest face over all axes (ties keep the
// earlier axis and the negative face) and the offsets to the faces within
// the radius with their squared length.
struct SSphereInBox {
  FLOAT sib_fOutside2 = 0.0f;
  FLOAT sib_fFace2 = 0.0f;
  FLOAT sib_fBest = 3e38f;
  Vector3f sib_vOutside = Vector3f(0, 0, 0);
  Vector3f sib_vFace = Vector3f(0, 0, 0);
  Vector3f sib_vBestAxis = Vector3f(0, 0, 0);

  void Find(const Vector3f &vC, const Vector3f &vHalf, FLOAT fRadius);
  // The local direction in which the sphere is pushed out (not unit): from
  // the nearest box point when outside, else the face offsets, else the
  // nearest face's normal.
  Vector3f PushDirection(void) const;
};

// The oriented box around a primitive hull's shape at its placement.
OBox3f phyPrimitiveOBox(const CPrimitiveHull &hu);

// Keeps a segment given in a box's frame inside the box (half sizes),
// face plane by face plane, X >= -hx, Y >= -hy, Z >= -hz, then the upper
// sides; a plane with both ends outside leaves the segment as it is.
void phyClipSegmentIntoBox(Vector3f &v0, Vector3f &v1, const Vector3f &vHalf);

// The box axis most parallel to a direction, from |n · X|, |n · Y|, |n · Z|:
// equal X and Y values choose X, a tie that involves Z chooses Z.
INDEX phyMostParallelBoxAxis(FLOAT fX, FLOAT fY, FLOAT fZ);

struct SCapsuleBoxTest {
  SCollisionThreadContext *cbt_pctc = nullptr;
  SHullPair *cbt_php = nullptr;
  SRoundShape cbt_rsA;    // the capsule
  SBoxShape cbt_bsB;      // the box
  Vector3f cbt_vDelta;    // centre A - centre B
  SBestAxis cbt_ba;       // normal from the capsule towards the box

  void Setup(SCollisionThreadContext &ctc, SHullPair &hp);
  BOOL TestAxis(const Vector3f &vCandidate, INDEX iCase);
  // The thirteen candidates in order: 0 at the first that separates, else
  // 1; best depth 3e38 and case 0 at the start.
  BOOL FindSeparatingAxis(void);
  // The direction in which a sphere of the capsule's radius centred at the
  // point would be pushed out of the box, in world space.
  Vector3f SpherePushDirection(const Vector3f &vPoint) const;
};

struct SCylinderBoxTest {
  SCollisionThreadContext *ybt_pctc = nullptr;
  SHullPair *ybt_php = nullptr;
  SRoundShape ybt_rsA;    // the cylinder
  SBoxShape ybt_bsB;      // the box
  Vector3f ybt_vDelta;    // centre A - centre B
  SBestAxis ybt_ba;       // normal from the cylinder towards the box
  // Inward side planes of the octagon around the caps, in the cylinder's
  // frame: normals (-sin t, 0, -cos t), t = pi/8 + k·pi/4, offset r.
  Plane4f ybt_aplOctagon[8];

  void Setup(SCollisionThreadContext &ctc, SHullPair &hp);
  BOOL TestAxis(const Vector3f &vCandidate, INDEX iCase);
  // A cap rim (centre C) against the box edge P-Q; skipped (TRUE) when the
  // edge runs parallel to the cap plane.
  BOOL RimEdgeAxis(const Vector3f &vCap, const Vector3f &vP, const Vector3f &vQ, INDEX iCase);
  // The thirty-nine candidates in order: 0 at the first that separates.
  BOOL FindSeparatingAxis(void);
  // The cylinder's side line facing the box clipped into the box.
  void EmitSideContacts(SCollisionThreadContext &ctc);
  // The cap facing the box as an octagon, clipped against the box face
  // most parallel to the normal; each point with its own depth.
  void EmitCapContacts(SCollisionThreadContext &ctc);
};

// Most points a clipped face polygon can hold.
#define BBT_MAX_POINTS 16

struct SBoxBoxTest {
  SCollisionThreadContext *bbt_pctc = nullptr;
  SHullPair *bbt_php = nullptr;
  SBoxShape bbt_bsA, bbt_bsB;
  Matrix33f bbt_mRelative;      // B's axes in A's frame (columns)
  Matrix33f bbt_mRelativeAbs;   // their absolute values
  Vector3f bbt_vDelta;          // centre B - centre A, in A's frame
  // Best case (1-3 A's faces, 4-6 B's faces, 7-15 edge pairs), depth and
  // the normal from A towards B in world space.
  INDEX bbt_iCase = 0;
  FLOAT bbt_fDepth = 3e38f;
  Vector3f bbt_vNormal = Vector3f(0, 0, 0);
  // The clipped incident face, relative to the reference box's centre.
  Vector3f bbt_avPolygon[BBT_MAX_POINTS];
  INDEX bbt_ctPolygon = 0;

  void Setup(SCollisionThreadContext &ctc, SHullPair &hp);
  // The fifteen candidates in order: 0 at the first that separates, else
  // 1 with the best case, depth and normal.
  BOOL FindSeparatingAxis(void);
  // Face cases: the incident box's face clipped by the reference face and
  // its four side planes; leaves the polygon and its reference data.
  void ClipFace(void);
  // The reference box of the last face clipping and its normal towards the
  // incident box.
  BOOL bbt_bReferenceA = TRUE;
  Vector3f bbt_vRefNormal = Vector3f(0, 0, 0);
  FLOAT bbt_fRefHalf = 0.0f;
};

// The edge-axis step of the box-box search: with L the axis length
// (skipped when 0), 0 when the sum of extents minus |distance| is negative;
// otherwise the overlap over L becomes the best when 1.02 times it is below
// the best depth (normal = axis / L, negated for a negative distance).
INDEX phyTestBoxBoxEdgeAxis(SBoxBoxTest &bbt, FLOAT fSum, FLOAT fDistance, const Vector3f &vAxis, INDEX iCase);
// The closest points of the lines P1 + s·u1 and P2 + t·u2 (unit
// directions); FALSE with both parameters 0 for parallel lines.
BOOL phyClosestPointsOfLines(const Vector3f &vP1, const Vector3f &vU1, const Vector3f &vP2, const Vector3f &vU2,
                             FLOAT &fS, FLOAT &fT);
// The contact of an edge case: the edges of the best axis nearest each
// other, one point half-way between their lines' closest points moved by
// half the best depth along the normal, with the best depth. The emitter's
// result.
INDEX phyBoxBoxEdgeContact(SCollisionThreadContext &ctc, SBoxBoxTest &bbt);
// Depths whose largest and smallest differ by less than 0.001 all become
// the mean of those two.
void phyShareNearlyEqualDepths(FLOAT *afDepths, INDEX ctDepths);
// A unit normal within a squared distance of 0.01 of straight up or down
// becomes exactly vertical; TRUE when it did.
BOOL phySnapNearlyVerticalNormal(Vector3f &vNormal);
