#pragma once
// The pair tests of primitive hulls (hull A) against model hulls with a
// collision mesh (hull B). A test rejects far pairs by oriented boxes,
// gathers the mesh triangles near the primitive and hands each to the
// per-triangle routine of the primitive's kind; the routine turns the
// triangle to face the primitive, keeps it in the thread context and adds
// candidate contacts. The test then checks the candidates against the kept
// triangles with the check of its kind (so that edges inside a flat or
// convex surface give no false normals and a shared edge counts once),
// where the kind wants it recomputes their depth against the primitive, and
// emits the survivors. A walking-support box emits while it walks and
// checks nothing.
//
//   phyRegisterMeshPairTests();   // once, with the other pair handlers

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CPrimitiveHull;
class CModelHull;
class CModelInstance;

// Rim points of a cylinder cap octagon.
#define PMT_RIM_POINTS 8

struct SPrimitiveMeshTest {
  SCollisionThreadContext *pmt_pctc = nullptr;
  SHullPair *pmt_php = nullptr;
  CPrimitiveHull *pmt_phuA = nullptr;
  CModelHull *pmt_phuB = nullptr;
  CModelInstance *pmt_pmiModel = nullptr;
  // The primitive: placement, rotation (local axes as columns), centre and
  // Y axis in world space; radius size X / 2, height size Y, half sizes.
  Matrix34f pmt_mPlacement = Matrix34f::Identity();
  Matrix33f pmt_mRotation = Matrix33f::Identity();
  Vector3f pmt_vCenter = Vector3f(0, 0, 0);
  Vector3f pmt_vAxis = Vector3f(0, 1, 0);
  FLOAT pmt_fRadius = 0.0f;
  FLOAT pmt_fHeight = 0.0f;
  Vector3f pmt_vHalf = Vector3f(0, 0, 0);
  // The shape whose ray test recomputes candidate depths.
  CPrimitiveDesc pmt_pdShape;
  // The model hull's placement.
  Matrix34f pmt_mHull = Matrix34f::Identity();
  ULONG pmt_ulFlags = 0;                        // contact flags of the pair
  CMaterialAttributes *pmt_pmaA = nullptr;      // the primitive's material
  CMaterialAttributes *pmt_pmaB = nullptr;      // the current triangle's
  Vector3f pmt_avEdges[3];                      // of the current triangle
  Vector3f pmt_avRim[PMT_RIM_POINTS];           // cylinder cap, local space
  INDEX pmt_ctCandidateMark = 0;                // candidates after the latest
  BOOL pmt_bQueryOnly = FALSE;

  // Stores the pair, the primitive's placement and shape, flags and
  // material, and empties the context's triangle and candidate arrays.
  void Setup(SCollisionThreadContext &ctc, SHullPair &hp);
  // A new candidate filled with the pair's flags, word 1, the materials in
  // force, the feature and its keys.
  SContactCandidate &AddCandidate(FLOAT fDepth, const Vector3f &vPoint, const Vector3f &vNormal, INDEX iFeature,
                                  INDEX iKey1 = -1, INDEX iKey2 = -1);
  // Stores the edge vectors and appends the triangle record.
  void KeepTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX i0, INDEX i1, INDEX i2,
                    const Vector3f &vNormal, UBYTE ubFlags);
  // The exit distance of a ray from a world point along a world direction
  // through the primitive's shape; FALSE when the ray's line misses it.
  BOOL RecomputeDepth(const Vector3f &vPoint, const Vector3f &vNormal, FLOAT &fDepth) const;
};

// The per-triangle routines: world corners, vertex keys, the two-sided
// word (query-only counts as two-sided), the surface material, the feature
// flags and the test record. 1 stops the gathering.
typedef INDEX (*FMeshTriangleRoutine)(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2,
                                      ULONG ulTwoSided, CMaterialAttributes *pma, UBYTE ubFlags,
                                      SPrimitiveMeshTest &pmt);
INDEX phySphereTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                        CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
INDEX phyCylinderTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                          CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
INDEX phyCapsuleTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                         CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
INDEX phyBoxTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                     CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt);

// The generators (corners and keys of the current triangle, which faces
// the primitive; the edge and corner routines also take its flags).
void phySphereFaceContact(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, SPrimitiveMeshTest &pmt);
void phySphereEdgeContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                           UBYTE ubFlags, SPrimitiveMeshTest &pmt);
void phySphereCornerContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                             INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
void phyCylinderSideContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                             SPrimitiveMeshTest &pmt);
void phyCylinderCapContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                            SPrimitiveMeshTest &pmt);
void phyCylinderEdgeContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                             INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
void phyCylinderCornerContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                               INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
void phyCapsuleSegmentContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                               INDEX k2, SPrimitiveMeshTest &pmt);
void phyCapsuleEdgeContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                            UBYTE ubFlags, SPrimitiveMeshTest &pmt);
INDEX phyCapsuleCornerContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                               INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt);
void phyBoxFaceContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                        const Vector3f &vNormal, SPrimitiveMeshTest &pmt);
// A walking-support box: contacts emitted directly (CF_SRC_WALKING) and the
// support marks of the box hull set; 1 stops the gathering.
INDEX phyWalkingBoxTriangle(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, Vector3f vNormal,
                            ULONG ulTwoSided, CMaterialAttributes *pma, SPrimitiveMeshTest &pmt);

// The checks of candidates against the kept triangles, with the outward
// normal (the candidate's negated). Edge: the (at most two) triangles that
// hold both keys; a border edge needs the normal beyond the border, and the
// normal must lie outside the wedge of the two face normals.
BOOL phyCheckMeshEdgeCandidate(const CStaticStackArray<SMeshTriangle> &amt, INDEX iKey1, INDEX iKey2,
                               const Vector3f &vNormal);
// Face: some triangle that holds both keys owns that edge.
BOOL phyCheckMeshFaceCandidate(const CStaticStackArray<SMeshTriangle> &amt, INDEX iKey1, INDEX iKey2);
// Vertex: fails when the normal points into a triangle's corner at the
// vertex or along an owned edge leaving it.
BOOL phyCheckMeshVertexCandidate(const CStaticStackArray<SMeshTriangle> &amt, INDEX iKey, const Vector3f &vNormal);

// Checks the context's candidates in order, discarding the failing ones
// (feature 0) and giving edge, vertex and other candidates the depth of the
// primitive along their normal. bDropNegative: keyed face candidates need
// an owned edge and a depth not negative, recomputed depths too. The check
// of the sphere and cylinder tests.
void phyCheckMeshCandidates(SPrimitiveMeshTest &pmt, BOOL bDropNegative);
// The box test's check: a face candidate without keys stays as it is, one
// with keys needs its edge owned and a depth not negative; every other
// candidate only a depth not negative. Depths are kept.
void phyCheckBoxMeshCandidates(SPrimitiveMeshTest &pmt);
// The capsule test's check: a face candidate without keys stays as it is;
// keyed face, edge and vertex candidates pass their feature's check against
// the kept triangles (edges and vertices with the outward normal), other
// kinds pass. Each that passed gets the capsule's extent along its normal
// through its point as depth, negative ones included; a candidate whose
// line misses the capsule has none and is dropped.
void phyCheckCapsuleMeshCandidates(SPrimitiveMeshTest &pmt);
// Sets the touched flag for each remaining candidate and emits it (nothing
// in a query); stops at the first 0 from the emitter. 1 when one remained.
INDEX phyEmitMeshCandidates(SPrimitiveMeshTest &pmt);

// The check a test runs on its candidates before emitting them.
typedef void (*FMeshCandidateCheck)(SPrimitiveMeshTest &pmt);
// Runs a mesh test inside the profiling scope "prim-mesh": the set-up, the
// box rejection ("Not trivial" counted and both hulls marked ASF_WASTESTED
// past it), the walk with the routine of its kind, the check and the
// emission. A null check ends the test after the walk, checking and
// emitting no candidate (walking supports emit while walking). 1 when
// something touched.
INDEX phyRunMeshTest(SCollisionThreadContext &ctc, SHullPair &hp, FMeshTriangleRoutine pfRoutine,
                     FMeshCandidateCheck pfCheck);
// The check of the box test for a box hull: none for a walking support.
FMeshCandidateCheck phyBoxMeshCheck(const CPrimitiveHull &hu);

INDEX phyCollideSphereMesh(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCylinderMesh(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCapsuleMesh(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideBoxMesh(SCollisionThreadContext &ctc, SHullPair &hp);

// Registers the four tests in the primitive-mesh dispatch.
void phyRegisterMeshPairTests(void);
