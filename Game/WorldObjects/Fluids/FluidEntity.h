#pragma once
// A volume of water (or lava, acid): a box-shaped fluid hull whose material
// the physics floats and slows bodies by, an underwater sound environment
// over the box, and optionally ripples written into a bump map, a
// post-processing preset and a haze seen from inside. It can hang from a
// part of its parent. Characters read the material and the density of the
// content they dip into.
//
//   FluidEntity.cpp        set-up, parent part, deletion, placement, content
//   FluidProperties.cpp    repairs of read numbers, editor box
//   FluidRipples.cpp       touches turned into ripples
//   FluidDeclarations.cpp  reflection
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Physics/Collision/FieldTests/FluidSubmersion.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CEditorPrimitiveRenderable;
class CFluidHull;
class CHazeEffectRenderable;
class CHull;
class CWaterRippler;
class CWaterRipplerParams;

// The editor's colour of the volume.
#define FLUID_SHAPE_COLOR 0x807F7FFFUL
// The texels along each side of the bump map a fluid makes for itself.
#define FLUID_BUMPMAP_SIZE 80
// The sound environment heard inside every fluid (SFX_ENV_UNDERWATER).
#define FLUID_SOUND_ENVIRONMENT 16
// The rippler's height axis: z across the box.
#define FLUID_RIPPLER_HEIGHT_AXIS 2
// A touch this fast (m/s) makes the strongest ripple.
#define FLUID_RIPPLE_FULL_SPEED 8.0f

class CFluidEntityProperties : public CBaseProperties {
public:
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);  // "Primitive"
  Ptr<CMaterialAttributes> ep_pmaMaterial;           // "Material"
  IDENT ep_idParentPart;                             // "Parent part"
  BOOL ep_bIgnoredByNavigation = FALSE;              // "Ignored by navigation"
  CWaterRipplerParams *ep_pwrpRipplerParams = nullptr;  // "Water rippler"; owned, none: no ripples
  Ptr<CTexture> ep_ptxBumpMap;                       // "Bump map"
  Ptr<CPostProcessingPreset> ep_ppppPreset;          // "Post processing effect"
  Handle<CEntityProperties> ep_pepHaze;              // "Haze": a haze entity's properties

  CFluidEntityProperties() = default;
  CFluidEntityProperties(const CFluidEntityProperties &) = delete;
  CFluidEntityProperties &operator=(const CFluidEntityProperties &) = delete;
  ~CFluidEntityProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults (the rippler's too);
  // a shape kind outside the kinds is a box.
  void mdPostRead(void) override;
  // The primitive's box centred on the origin.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CFluidEntity : public CBaseEntity {
public:
  Handle<CFluidHull> en_phuHull;                           // owned; the volume
  Handle<CEditorPrimitiveRenderable> en_preRenderable;     // owned; child of the hull
  Handle<CBaseEntity> en_henParent;                        // owner of the parent body
  IDENT en_idParentPart;
  Handle<CWaterRippler> en_hwrRippler;                     // owned; none without rippler settings
  Handle<CHazeEffectRenderable> en_preHazeFX;              // owned; child of the hull

  CFluidEntity() = default;
  CFluidEntity(const CFluidEntity &) = delete;
  CFluidEntity &operator=(const CFluidEntity &) = delete;
  ~CFluidEntity() override;
  CDataType *mdGetDataType(void) const override;

  void OnCreate(CEntityProperties *pep) override;
  // Hangs the hull (with everything under it) from the parent part's body
  // and gives the haze the directions of the haze entity.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The parent's part found again, and the touches of the hull read each
  // step while there are ripples to make.
  void OnBoot(void) override;
  void OnStep(void) override;
  void OrderForIteration(void) override;
  // A restored fluid without its hull builds it again from its properties.
  void OnAfterRestore(void) override;
  // A read world's fluid joins the domains again.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
  // The editor volume's box.
  void GetBoundingBox(Box3f &boxBounds) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // An object touched the fluid's hull at a point (world space): a ripple
  // of its size and speed where it touched, when there is a rippler.
  virtual void OnFluidContact(CFluidHull *phuFluid, CHull *phuObject, const Vector3f &vPoint);

  // What characters read of the content they dip into: the hull's
  // material, and its buoyancy density (0 without a material).
  CMaterialAttributes *GetContentMaterial(void) const;
  FLOAT GetContentDensity(void) const;
  // The hulls partly below the surface, and the hulls with an owner in the
  // fluid, as the latest simulated step found them; none without a hull.
  const CStaticStackArray<SPartlySubmergedHull> &GetPartlySubmergedHulls(void) const;
  const CStaticStackArray<SSubmergedHull> &GetSubmergedHulls(void) const;

private:
  void CreateAspects(CFluidEntityProperties *pfep);
  void DeleteAspects(void);
  void HangFromParent(CAspect *pasPart);
};

// The strength of a ripple of an object moving at that speed: 1/8 of it,
// at most 1.
FLOAT fluRippleStrength(const Vector3f &vVelocity);
