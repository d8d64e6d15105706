#pragma once
// CHull: a collision shape, an aspect under a body (or under another hull of
// the same body), or alone under an entity aspect when it only detects or
// feels things. Every activated hull is listed in the collision domain of
// the world it joined: in its list of all hulls and its grid, and while it
// moves in its list of active hulls, the work list of collision detection.
//
//   CMyHull *phu = new (mdTypeOf<CMyHull>()) CMyHull;   // a concrete kind
//   phu->SetCollisionType(CCollisionCategory("solid"));
//   phu->SetParent(pboBody);
//   phu->SetBody(pboBody);
//   phu->Activate();                   // into the current world's domain
//   phu->WakeUp();                     // into its active list
//
// A hull leaves only the domain that holds it, whichever world is current
// then. Main thread only; the collision workers read hulls during the
// detection phase of the physics step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"

class CBody;
class CMechanism;
class CCollisionDomain;
class CCollisionRayCaster;

// HullAspectFlags: the hull bits of as_ulFlags (AspectFlags holds the
// aspect's own).
enum HullAspectFlags : ULONG {
  ASF_SUPPORT_X0Z0 = 0x10000,   // walking-support corner marks
  ASF_SUPPORT_X0Z1 = 0x20000,
  ASF_SUPPORT_X1Z0 = 0x40000,
  ASF_SUPPORT_X1Z1 = 0x80000,
  ASF_SUPPORT_CENTER = 0x100000,
  ASF_SUPPORT_MASK = 0x1F0000,
  ASF_WASTESTED = 0x1000000,                 // a pair test looked at it
  ASF_EXTENSIVE_TUNNELING_CHECK = 0x2000000, // the move check casts a thick ray
};

class CHull : public CAspect {
public:
  CBody *hu_pboBody = nullptr;            // not owned; null without body
  CCollisionCategory hu_caCategory;       // set by SetCollisionType
  INDEX hu_ix0 = 0, hu_ix1 = -1;          // grid columns (empty: 0..-1)
  INDEX hu_iy0 = 0, hu_iy1 = -1;          // grid rows
  INDEX hu_iSubLevel = -1;                // grid level of those cells
  INDEX hu_iInDomain = -1;                // position in cd_chuHulls
  CMechanism *hu_pmchMechanism = nullptr; // not owned; the part's mechanism
  INDEX hu_iPartIndex = -1;
  // Not reflected: the deepest contact of the last physics step.
  FLOAT hu_fPenetrationDepth = 0.0f;
  // Not reflected: the domain whose lists hold the hull, null in none.
  CCollisionDomain *hu_pcdDomain = nullptr;
  // Not reflected: the hull's number in the order of creation; of two active
  // hulls the earlier tests the pair, whatever addresses they got.
  UQUAD hu_uqCreation = 0;

  CHull();
  // Leaves its domain, then sleeps.
  ~CHull() override;

  // After a world change: with a current world the hull registers again
  // (into the active list too when awake); without one it only stops being
  // active.
  void Reactivate(void) override;
  // The aspect's activation, then the current world's collision domain.
  void Activate(void) override;
  // Leaving the body (or a hull of the body) detaches the hull and its
  // child hulls from that body.
  void OnParentChanging(CAspect *pasOldParent, CAspect *pasNewParent) override;
  // Moves the hull in the grid before the children follow.
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
  // Into the active list; nothing when already active.
  void WakeUp(void) override;
  // Out of the active list, and the children too; nothing when not active.
  void Sleep(void) override;
  // Wakes the bodies of the hulls whose boxes overlap this one's.
  void WakeUpSurroundings(void) override;

  // The world-space axis-aligned box.
  virtual void GetAbsoluteBox(Box3f &box) const = 0;
  // Appends the collision triangles near a box given in a reference frame
  // (three corners each, in that frame); none in the base.
  virtual void CollectTriangles(const Matrix34f &mReference, const Box3f &boxInReference,
                                CStaticStackArray<Vector3f> &avCorners);
  // A ray test; non-zero when the hull was hit nearer than the best so far.
  virtual BOOL TestRay(CCollisionRayCaster &crc) = 0;
  virtual void RenderDebug(void) = 0;
  // The hull-space box; the unit box here.
  virtual void GetLocalBox(Box3f &box) const;

  // The body of the hull and of every child hull below it (children first);
  // null detaches.
  void SetBody(CBody *pbo);
  CBody *GetBody(void) const { return hu_pboBody; }
  // Once the hull is in a grid its category changes only through here, so
  // that the grid's category summaries follow (ray walks skip by them).
  void SetCollisionType(const CCollisionCategory &ca);
  BOOL IsActive(void) const { return (as_ulFlags & ASF_ACTIVE) != 0; }
  // The hull's own domain, else the current world's; null without either.
  CCollisionDomain *GetDomain(void) const;
  // Leaves both lists of the domain that holds it.
  void LeaveDomain(void);
  // A read hull is in no domain of this run yet, and its category finds its
  // index again (members do not hear the reader).
  void mdPostRead(void) {
    CAspect::mdPostRead();
    hu_caCategory.Resolve();
  }
  // Forgets its domain and grid cells (the domain let go of it).
  void ClearDomainLink(void);
  // The grid rectangle becomes empty (columns and rows 0..-1, level -1).
  void ClearGridCells(void);
};

// The order in which two active hulls meet: the earlier made first, the lower
// address between a hull and its copy.
inline BOOL phyIsHullBefore(const CHull *phuA, const CHull *phuB) {
  if (phuA->hu_uqCreation != phuB->hu_uqCreation) return phuA->hu_uqCreation < phuB->hu_uqCreation;
  return phuA < phuB;
}

// The body an aspect moves with: a body itself, a hull's body; none for any
// other aspect and for null.
CBody *phyGetBodyOfAspect(CAspect *pas);
