#pragma once
// Placed entities for trying the physics out in a level: the test body,
// one rigid body (or, fixed, a bare collision shape) made from a
// primitive with a mass, a material and a collision category, and the test
// buggy, a box car on four cylinder wheels held by wheel joints. Both draw
// their shapes as plain coloured primitives and are not replicated.
//
//   TestBodyEntity.h/.cpp    the test body and the reflection of both
//   TestBuggyEntity.h/.cpp   the test buggy
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBody;
class CMaterialAttributes;
class CPrimitiveHull;

// The test body's colour and mass when placed.
#define TBD_DEFAULT_COLOR 0xFF0000FFUL
#define TBD_DEFAULT_MASS  1000.0f

class CTestBodyProperties : public CBaseProperties {
public:
  COLOR ep_colColor = TBD_DEFAULT_COLOR;
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  FLOAT ep_fMass = TBD_DEFAULT_MASS;           // kg
  FLOAT ep_fBuoyancyDensity = 1000.0f;         // kept with the properties; nothing reads it
  BOOL ep_bFixed = FALSE;                      // a collision shape without a body
  BOOL ep_bHybrid = FALSE;                     // a body that never turns
  BOOL ep_bRollingFriction = FALSE;
  BOOL ep_bDamping = FALSE;
  BOOL ep_bWalkingSupport = FALSE;
  IDENT ep_idCategory = IDENT("prop");         // the hull's collision type
  BOOL ep_bActiveOnStart = FALSE;              // awake when the world boots
  FLOAT ep_fGravityMultiplier = 1.0f;
  Ptr<CMaterialAttributes> ep_pmaMaterial;     // none: the default material

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults, an unknown shape is a
  // box.
  void mdPostRead(void) override;
  // The primitive centred on the origin; its sizes are the editor's size.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CTestBodyEntity : public CBaseEntity {
public:
  Handle<CBody> en_pboBody;           // owned; empty when fixed
  Handle<CPrimitiveHull> en_phuHull;  // owned; the body's child, or a root when fixed
  QuatVect en_qvDefault = QuatVect::Identity();  // where the shut-down puts it back
  BOOL en_bActiveOnStart = FALSE;

  CTestBodyEntity() = default;
  CTestBodyEntity(const CTestBodyEntity &) = delete;
  CTestBodyEntity &operator=(const CTestBodyEntity &) = delete;
  ~CTestBodyEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;

  // The hull, its coloured shape and (unless fixed) the body at the
  // properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  // Children of other entities stay where they are; the rest goes.
  void OnDelete(void) override;
  // The body's placement, else the hull's, else the identity.
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  // The hull's local box; empty without a hull.
  void GetBoundingBox(Box3f &boxBounds) const override;
  // The body, whatever the part's name.
  CAspect *GetAspect(const IDENT &idName) override;
  // Awake with "Active on start", else asleep; the body first.
  void OnBoot(void) override;
  // Back at the start placement, at rest and without pending forces.
  void OnShutDown(void) override;
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // ---- script queries
  ENetBehavior ScriptGetNetBehavior(void) { return GetNetBehavior(); }
  FLOAT ScriptGetRelevantDistance(void) { return GetRelevantDistance(); }

private:
  void SetUpShapes(CTestBodyProperties *ptbp);
  // The body (or the bare hull) with what hangs from it; children of other
  // entities are detached first when kept.
  void DeleteShapes(BOOL bKeepForeign);
};

// The hull of a test shape (owned by the entity, activated) with the
// coloured primitive that draws it as its child; the test buggy's parts
// are made the same way.
CPrimitiveHull *tbdNewShapeHull(CEntity *penOwner, const CPrimitiveDesc &pd, COLOR col);
