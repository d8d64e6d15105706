#pragma once
// CPrimitiveHull: the hull of one convex primitive shape (CPrimitiveDesc)
// centred on its placement; the hull of nearly every dynamic body and of
// character movers. It carries a surface material, the buoyancy factor that
// fluid hulls read, a rolling-friction switch and a walking-support switch:
// a walking support counts only with the upper half of its shape (ray
// tests, its local box), while the grid keeps its whole shape.
//
//   CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
//   phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 2, 1));
//   phu->SetCollisionType(CCollisionCategory("solid"));
//   phu->SetMaterial(pmaStone, fMass);      // after the shape
//   phu->Activate();

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Physics/Collision/Contacts.h"

class CResource;

class CPrimitiveHull : public CHull {
public:
  CPrimitiveDesc hu_pdPrimitive;             // a sphere of sizes 1, 1, 1 when new
  Ptr<CMaterialAttributes> hu_pmaMaterial;   // null: the default material
  // The hull's density over its material's buoyancy density.
  FLOAT hu_fBuoyancyAdjustment = 1.0f;
  BOOL hu_bUseRollingFriction = FALSE;
  BOOL hu_bWalkingSupport = FALSE;

  CPrimitiveHull() = default;
  CDataType *mdGetDataType(void) const override;

  // Copies the four members of the shape.
  void SetShape(const CPrimitiveDesc &pd) { hu_pdPrimitive = pd; }
  // A resource that belongs to a file, or any material attributes, becomes
  // the material (another resource clears it; null keeps it); then the
  // buoyancy factor (mass / volume) / density. A shape without volume gives
  // the factor 1.
  void SetMaterial(CResource *pres, FLOAT fMass);
  // The material in force: the reference followed to a reloaded successor.
  CMaterialAttributes *GetMaterial(void);

  // The shape's box around the absolute placement (walking support ignored).
  void GetAbsoluteBox(Box3f &box) const override;
  // The shape's box; with walking support only its upper half.
  void GetLocalBox(Box3f &box) const override;
  // The shape (its upper half with walking support) against the caster's
  // ray; a hit strictly between the min and the hit distance is taken.
  BOOL TestRay(CCollisionRayCaster &crc) override;
  void RenderDebug(void) override;
  // The check against tunnelling through thin hulls between two steps: a
  // move longer than 0.9 of the inner radius (past the last step's
  // penetration) casts the hull's path as a ray, thick with
  // ASF_EXTENSIVE_TUNNELING_CHECK, and the first hull it may not pass,
  // nearer than the contact's fraction so far (its depth), becomes the
  // contact, flagged CF_VALID. Hits whose owners want to hear of them are
  // appended to the list (when given). The caster is reset and used when
  // given, else one is made for the check.
  void CheckMove(const QuatVect &qvOld, const QuatVect &qvNew, CCollisionRayCaster *prc,
                 SContactNotification *pcnContact, CStaticStackArray<SPairNotification> *pacnHits) override;

  // The shape and its centre that rays see: with walking support half the
  // Y size, raised by a quarter of it along the hull's Y axis.
  void GetRayShape(CPrimitiveDesc &pd, Vector3f &vCenter) const;
  // The colour (0xRRGGBB) of the debug drawing; clears ASF_JUSTSLEPT of the
  // body, or ASF_WASTESTED of a hull without body, as it reads them.
  COLOR GetDebugColor(void);
};
