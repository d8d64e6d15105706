#pragma once
// The decal marker: a placed static decal. When the world is set up, and
// again whenever its properties change, it projects its decal onto the
// models around its placement, keeps the model instances that took it and
// records in its properties whose entities it reached. Every projection
// first takes the previous decal off those instances, and so does deletion.
// Not replicated: each machine projects its own.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CDecalConfig;
class CEditorPrimitiveRenderable;
class CModelInstance;

// The editor arrow's colour, and that of the decal's box drawn for debugging.
#define DME_ARROW_COLOR 0xFF7F7FFFUL
#define DME_BOX_COLOR   0x60BFBF00UL
// The stored format from which the bank angle is kept as it is; older
// markers stored half of it.
#define DME_FULL_BANK_FORMAT 6

class CDecalMarkerProperties : public CBaseProperties {
public:
  Ptr<CDecalConfig> ep_pdcDecal;
  FLOAT ep_fClipAngle = 89.0f;  // degrees, within [0, 180]
  Box2f ep_boxUV = Box2f(0, 0, 1, 1);
  Vector2f ep_vStretch = Vector2f(1, 1);
  // Kept by the program: the properties of the entities whose models the
  // decal reached.
  CStaticStackArray<Handle<CEntityProperties>> ep_ahepTargets;

  CDecalMarkerProperties() { ep_ahepTargets.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // A clip angle that is not finite takes its default; old data gets its
  // bank doubled.
  void mdPostRead(void) override;
  void mdPostCopy(void) override;
  Box3f GetEditorBox(void) override;
  // The editor's x and y size is the stretch.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;

private:
  // The placement's rotation with the bank doubled, for data stored before
  // DME_FULL_BANK_FORMAT.
  void ConvertOldBank(void);
};

class CDecalMarkerEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned: the editor arrow, with its head
  ULONG en_ulDecalID = (ULONG)-1;
  // The model instances that carry the decal.
  CStaticStackArray<Handle<CModelInstance>> en_ahmiTargets;

  CDecalMarkerEntity() { en_ahmiTargets.SetAllocationStep(16); }
  CDecalMarkerEntity(const CDecalMarkerEntity &) = delete;
  CDecalMarkerEntity &operator=(const CDecalMarkerEntity &) = delete;
  ~CDecalMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The editor arrow, then the projection.
  void OnCreate(CEntityProperties *pep) override;
  // Projects again, unless dynamic updates are held (dcl_iDynamicUpdateLevel
  // above 0).
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The decal comes off its instances; the arrow goes.
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
  // The decal's box at the marker, when a decal is configured.
  void RenderDebugTranslucent3D(void) override;

  // Takes the previous decal off and projects the configured one at the
  // properties' placement; nothing at all when dcl_iDynamicUpdateLevel is
  // above 1. The clip angle is clamped to [0, 180] and written back.
  void ProjectDecal(CDecalMarkerProperties *pdmp);
  // Appends the properties of the entities whose model renderables meet the
  // decal's box at the placement.
  static void CollectTargetProperties(CDecalConfig *pdc, const Matrix34f &mPlacement,
                                      CStaticStackArray<Handle<CEntityProperties>> &ahepOut);

private:
  // The decal off every instance that still exists, from the last.
  void RemoveDecal(void);
  void CreateArrow(const QuatVect &qvPlacement);
};
