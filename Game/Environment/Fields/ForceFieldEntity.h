#pragma once
// A placed box that pushes physical bodies one way (wind tunnels, jump pads,
// currents). It owns a force-field hull whose volume is the box of its
// primitive; the physics domain pushes the bodies that overlap it while it
// collides. Scripts switch it on and off, and clients follow the server's
// switch. It can ride on a physical part of its parent.
//
//   ForceFieldEntity.cpp   set-up, switching, parent part, network
//   FieldDeclarations.cpp  reflection of both field entities
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;
class CForceFieldHull;

// The editor's colours of the field's shape and of its direction marker.
#define FORCE_FIELD_SHAPE_COLOR 0x80FF7F3FUL
#define FORCE_FIELD_MARKER_COLOR 0xFFFFFFFFUL
// What a new field holds, and what numbers read broken fall back to.
#define FORCE_FIELD_DEFAULT_FORCE 1.0f
#define FORCE_FIELD_DEFAULT_VELOCITY 5.0f
#define FORCE_FIELD_DEFAULT_DAMPING 0.85f

class CForceFieldEntityProperties : public CBaseProperties {
public:
  FLOAT ep_fForce = FORCE_FIELD_DEFAULT_FORCE;
  FLOAT ep_fFieldVelocity = FORCE_FIELD_DEFAULT_VELOCITY;
  FLOAT ep_fRelH = 0.0f;  // degrees, of the push relative to the entity
  FLOAT ep_fRelP = 0.0f;
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  FLOAT ep_fDampingFactor = FORCE_FIELD_DEFAULT_DAMPING;
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults; a shape kind outside
  // the kinds is a box.
  void mdPostRead(void) override;
  // The primitive's box.
  Box3f GetEditorBox(void) override;
  // The primitive's three sizes.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CForceFieldEntity : public CBaseEntity {
public:
  Handle<CForceFieldHull> en_hhuField;                // owned
  Handle<CEditorPrimitiveRenderable> en_hreRenderable; // owned; child of the hull
  Handle<CEditorPrimitiveRenderable> en_hreShaft;      // owned; child of the hull
  Handle<CEditorPrimitiveRenderable> en_hreArrow;      // owned; child of the hull
  Handle<CBaseEntity> en_henParent;                    // owner of the parent part
  IDENT en_idParentPart;
  BOOL en_bEnabled = TRUE;
  BOOL en_bNetEnabled = TRUE;                          // replicated

  CForceFieldEntity() = default;
  CForceFieldEntity(const CForceFieldEntity &) = delete;
  CForceFieldEntity &operator=(const CForceFieldEntity &) = delete;
  ~CForceFieldEntity() override;
  CDataType *mdGetDataType(void) const override;

  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A restored field without its hull builds it again from its
  // properties, switched as it was.
  void OnAfterRestore(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // The editor shape's box.
  void GetBoundingBox(Box3f &boxBounds) const override;
  // Switched on where the game decides, and on clients the server left on.
  void OnBoot(void) override;
  // The first step after the boot wakes the bodies in a switched-on field.
  void OnStep(void) override;

  // Scripts': the hull collides as hulls do by default (and the bodies
  // already in it are woken), or collides with nothing.
  virtual void Enable(void);
  virtual void Disable(void);

private:
  void CreateAspects(CForceFieldEntityProperties *pffp);
  void DeleteAspects(void);
};

// The push direction of a heading and pitch in degrees: the rotation's -Z
// axis.
Vector3f ffeDirectionOfAngles(FLOAT fHeading, FLOAT fPitch);
