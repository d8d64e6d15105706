#pragma once
// The wind entity: places a wind field in a level. A wind hull blows the
// entity's own copy of the wind type from the placement of the editor
// renderable that shows the field (and carries the hull); cloth and rope
// soft bodies that overlap the hull take its wind. Scripts switch it off
// and on; it follows a parent's part. Each machine blows its own wind: the
// entity is not replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CParentingComponent;
class CRenderable;
class CWindHull;
class CWindType;

// The marker of a wind without a type: a grey box.
#define WE_NO_TYPE_KIND 1
#define WE_NO_TYPE_COLOR 0xC07F7F7FUL

class CWindProperties : public CBaseProperties {
public:
  CWindType *ep_pwtWind = nullptr;  // owned; "Wind type", chosen by its class
  IDENT ep_idParentPart;            // "Parent part"

  CWindProperties() = default;
  CWindProperties(const CWindProperties &) = delete;
  CWindProperties &operator=(const CWindProperties &) = delete;
  ~CWindProperties() override;
  CDataType *mdGetDataType(void) const override;
  // The wind type's box; half-size 0.5 without a type.
  Box3f GetEditorBox(void) override;
  // The wind type's stretch; FALSE without a type.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
};

class CWindEntity : public CBaseEntity {
public:
  CRenderable *en_pre = nullptr;                    // owned; shows the field and carries the hull
  CWindHull *en_pwh = nullptr;                      // owned, under en_pre; null while switched off
  CWindType *en_pwt = nullptr;                      // owned copy of the properties' type
  CParentingComponent *en_pecoParenting = nullptr;  // owned

  CWindEntity() = default;
  CWindEntity(const CWindEntity &) = delete;
  CWindEntity &operator=(const CWindEntity &) = delete;
  ~CWindEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The parenting component, the editor renderable (the type's arrows, or a
  // grey box without a type), the copy of the type and the hull, at the
  // properties' absolute placement.
  void OnCreate(CEntityProperties *pep) override;
  // The name, the parent from the properties, and the renderable hung on
  // the parent's part when it resolves.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Other entities' aspects under the renderable stay where they are; the
  // renderable, the hull, the type and the component go.
  void OnDelete(void) override;
  // A read world's renderable and hull join their domains again.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The renderable's placement, or the identity.
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The type's box, or half-size 0.5 around the origin.
  void GetBoundingBox(Box3f &boxBounds) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The type's box and sample arrows at the entity's placement.
  void RenderDebugTranslucent3D(void) override;

  // ---- script commands
  // A hull for the type under the renderable; an active wind stays as it
  // is (a second hull would be left behind).
  void Activate(void);
  // The hull goes.
  void Deactivate(void);

private:
  // The entity owns the aspect and all below it, each activated.
  void TakeOwnership(CAspect *pas);
  void DeleteOwnedAspects(void);
};
