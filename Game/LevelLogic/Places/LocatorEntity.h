#pragma once
// CLocatorEntity: a region of the level, a box or a sphere, that scripts ask
// whether an entity is in (IsInside). Locators attached under a locator
// extend its region, so any shape is put together from boxes and spheres.
// It has no collision of its own: the test works on bounding boxes when
// asked. It may ride on a part of a parent entity.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"

class CEditorPrimitiveRenderable;

// The default colour of the region's shape: yellow.
constexpr COLOR LOC_COLOR_DEFAULT = 0xFFFFFF00UL;

class CLocatorProperties : public SBaseProperties {
public:
  IDENT ep_idParentPart;
  BOOL ep_bSphere = FALSE;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  COLOR ep_colColor = LOC_COLOR_DEFAULT;

  CDataType *mdGetDataType(void) const override;
  // Stretch components that are not finite take 1.
  void mdPostRead(void) override;
  // The stretch about the placement, each axis from its lesser end.
  Box3f GetEditorBox(void) override;
};

class CLocatorEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // the region's shape and placement
  Handle<CBaseEntity> en_penParent;
  IDENT en_idParentPart;
  Vector3f en_vStretch = Vector3f(1, 1, 1);  // box sizes, or the sphere's diameter in x
  BOOL en_bSphere = FALSE;

  CLocatorEntity() = default;
  CLocatorEntity(const CLocatorEntity &) = delete;
  CLocatorEntity &operator=(const CLocatorEntity &) = delete;
  ~CLocatorEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Stretch components that are not finite take 1.
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The shape's placement; the identity (logged) without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // Every part is the shape.
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The shape rides on the parent's part; without a parent or such a part
  // it stays where it is.
  virtual void AttachToParentPart(void);

  // ---- Script-callable ----
  // Whether the entity's bounding box overlaps this region or that of a
  // locator attached under it.
  BOOL IsInside(const Handle<CEntity> &henTest);

private:
  // The entities of other owners attached to the shape, in the order met.
  void CollectAttachedEntities(CDynamicContainer<CEntity> &cenAttached) const;
  // The test against this locator's own shape (its renderable, or null).
  BOOL OverlapsOwnShape(CEntity *penTest, const CEditorPrimitiveRenderable *pre) const;
  void DeleteShape(void);

  // The own box in the world as the last test built it, rebuilt when the
  // shape's placement or size changes (a parent's part may move it).
  struct SLocatorShape {
    BOOL ls_bValid = FALSE;
    QuatVect ls_qvPlacement = QuatVect::Identity();
    Box3f ls_boxRaw;            // the shape's box as it gives it
    BOOL ls_bFinite = FALSE;    // whether placement and box are numbers
    Box3f ls_boxOrdered;
    OBox3f ls_obWorld;
    Vector3f ls_vCentre = Vector3f(0, 0, 0);
    FLOAT ls_fRadius = 0.0f;    // of the sphere round the box
  };
  mutable SLocatorShape en_lsShape;
  const SLocatorShape &OwnShape(const CEditorPrimitiveRenderable *pre) const;
};
