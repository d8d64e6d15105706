#pragma once
// Ray queries. CRayCaster holds one ray, the distances that bound it and the
// distance of the nearest accepted hit; every ray test of a shape receives
// it and lowers the hit distance when it finds something nearer.
// CCollisionRayCaster adds the filters of a collision query and the details
// of the hit, and walks the current world's collision grid:
//
//   CCollisionRayCaster crc;                 // reset
//   crc.SetRay(vOrigin, vDirection);
//   crc.SetMaxDistance(100.0f);
//   crc.SetIgnoredEntity(penSelf);
//   crc.SetRayType(CCollisionCategory("bullet"));
//   if (crc.CastRay()) { crc.GetHitObject(); crc.GetHitPoint(); ... }
//   crc.Recast(TRUE);                        // the next hull along the ray
//
// Distances are multiples of the direction vector, which is not normalised.
// A caster is used by one thread at a time; during a cast the grid, the
// hulls and the category table are only read.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"

class CHull;
class CEntity;
class CMechanism;
class CMaterialAttributes;
class CCollisionDomain;
class CCollisionGrid;

// A ray and its nearest accepted hit.
class CRayCaster {
public:
  Vector3f rca_vOrigin;
  Vector3f rca_vDirection;
  FLOAT rca_fMinDistance;     // a hit counts only beyond it
  FLOAT rca_fMaxDistance;     // end of the ray
  FLOAT rca_fHitDistance;     // the nearest accepted hit; the max while none
  FLOAT rca_fRadius;          // thick ray; thin when |radius| <= 0.00001
  BOOL rca_bUseSweptSphere;   // a thick ray starting inside a shape hits at 0
  BOOL rca_bCheckBackfaces;   // a ray starting inside a shape may hit its exit
  BOOL rca_bHitBackface;      // result: the hit is such an exit point

  CRayCaster() { CRayCaster::Reset(); }
  CRayCaster(const CRayCaster &) = default;
  CRayCaster &operator=(const CRayCaster &) = default;
  virtual ~CRayCaster() = default;
  // Origin 0, direction (0, 0, -1), min 0, max and hit 3e38, radius 0, the
  // three switches off.
  virtual void Reset(void);

  // Both the max and the hit distance (nothing hit yet).
  void SetMaxDistance(FLOAT fDistance) {
    rca_fMaxDistance = fDistance;
    rca_fHitDistance = fDistance;
  }
  void SetMinDistance(FLOAT fDistance) { rca_fMinDistance = fDistance; }
  void SetRadius(FLOAT fRadius) { rca_fRadius = fRadius; }
  void SetUseSweptSphere(BOOL b) { rca_bUseSweptSphere = b; }
  void SetCheckBackfaces(BOOL b) { rca_bCheckBackfaces = b; }
  // Touches only the ray, so it serves any caster.
  void SetRay(const Vector3f &vOrigin, const Vector3f &vDirection) {
    rca_vOrigin = vOrigin;
    rca_vDirection = vDirection;
  }

  // Prepares a cast that goes on past the current hit: the start moved just
  // beyond it (a relative step, at least 1.2e-7), the hit distance back to
  // the max and the exit-hit result cleared.
  void SkipHit(void);

  FLOAT GetMaxDistance(void) const { return rca_fMaxDistance; }
  FLOAT GetHitDistance(void) const { return rca_fHitDistance; }
  Vector3f GetHitPoint(void) const { return rca_vOrigin + rca_vDirection * rca_fHitDistance; }
  BOOL HasHit(void) const { return rca_fMaxDistance > rca_fHitDistance; }
  BOOL GetHitBackface(void) const { return rca_bHitBackface; }
};

// A ray cast through the collision domain of the current world.
class CCollisionRayCaster : public CRayCaster {
public:
  FLOAT crc_fTestRadius = 0.0f;                 // radius for the hull being tested
  CHull *crc_phlHitHull = nullptr;              // not owned
  CMaterialAttributes *crc_psmHitMaterial = nullptr;  // not counted; the hull keeps it
  BOOL crc_bHitDoubleSided = FALSE;
  // One bit per hull of the domain: bit (i & 31) of word (i >> 5).
  CStaticStackArray<ULONG> crc_aulVisited;
  INDEX crc_ctVisitedHulls = 0;                 // hulls the bit set is prepared for
  Vector3f crc_vHitNormal = Vector3f(0, 1, 0);  // world space
  CStaticStackArray<CHull *> crc_aphlIgnored;
  INDEX crc_iHitTriangle = 0;
  Vector3f crc_avHitTriangle[3];
  INDEX crc_aiHitVertices[3] = {-1, -1, -1};
  CEntity *crc_penIgnored = nullptr;            // not owned
  CMechanism *crc_pmechIgnored = nullptr;       // not owned
  CCollisionCategory crc_caCategory;            // thin tests
  CCollisionCategory crc_caThickCategory;       // thick tests
  BOOL crc_bTestFluids = FALSE;
  BOOL crc_bConsiderPassNotifications = FALSE;

  CCollisionRayCaster();
  CCollisionRayCaster(const CCollisionRayCaster &crc) = default;
  CCollisionRayCaster &operator=(const CCollisionRayCaster &crc) = default;
  // The base's reset, the hit details cleared, the ignore list freed, and
  // with a current collision domain the visited set prepared for its hulls.
  void Reset(void) override;

  // The category of thin tests; the thick category follows it while unset.
  void SetRayType(const CCollisionCategory &ca);
  void SetThickRayType(const CCollisionCategory &ca) { crc_caThickCategory = ca; }
  void SetIgnoredEntity(CEntity *pen) { crc_penIgnored = pen; }
  void SetIgnoredMechanism(CMechanism *pmech) { crc_pmechIgnored = pmech; }
  // Appends the hull unless it is listed. Returns its position plus one when
  // it was appended (the new count), its position when it was listed.
  INDEX AddIgnoredHull(CHull *phu);

  // TRUE when a hull was hit; a hit behind the origin is reported at 0.
  BOOL CastRay(void);
  // The next hit along the same ray, optionally skipping the last hull.
  BOOL Recast(BOOL bSkipLastHit);

  CHull *GetHitObject(void) const { return crc_phlHitHull; }
  const Vector3f &GetHitNormal(void) const { return crc_vHitNormal; }
  CMaterialAttributes *GetHitMaterial(void) const { return crc_psmHitMaterial; }
  BOOL GetHitDoubleSided(void) const { return crc_bHitDoubleSided; }
  FLOAT GetRadius(void) const { return rca_fRadius; }

  // Whether the category test lets a ray of category R reach a hull of
  // category C.
  BOOL PassesCategory(const CCollisionCategory &caRay, const CCollisionCategory &caHull) const;

private:
  struct SWalk;
  // Sizes and clears the visited set for a hull count.
  void PrepareVisited(INDEX ctHulls);
  // The grid walk with a temporary visited set when none is prepared.
  BOOL Cast(void);
  void WalkNode(SWalk &wk, INDEX iNode, FLOAT fCenterX, FLOAT fCenterZ, FLOAT fSide);
  // The filters of one hull, its mark and its ray test.
  void TestHull(SWalk &wk, CHull *phu);
  // How a hull of the category is tested: -1 not at all, 0 thin, 1 thick.
  INDEX CategoryAnswer(const CCollisionCategory &caHull) const;
  // Learns which of the grid summary bits new to the walk mark hulls the
  // ray tests.
  void LearnSummaryBits(SWalk &wk, ULONG ulNew) const;
};
