#pragma once
// The first episode's effect renderables, drawn as particle sprites and
// beams over the model renderable they hang from (their parent aspect):
// flames spreading over a burning model, the sprite-bodied boss that
// scatters when it dies, the sparkle over a player who appears, and the
// larva's two laser beams. Each loads its parameters from a fixed resource
// file when made; without them it draws nothing.
//
//   CVQ1PlayerAppearingRenderable *pre = new (mdTypeOf<CVQ1PlayerAppearingRenderable>()) CVQ1PlayerAppearingRenderable;
//   pre->as_pasParent = pmrPlayerModel;
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CGraph;
class CShaderPreset;
class CModelRenderable;

// The fixed files the renderables load their parameters from.
#define VQ1_FLAME_PARAMS "VEDOContent/BrovikJorrHD/Presets/Misc/FlameRendering.rsc"
#define VQ1_REZARADU_PARAMS "VEDOContent/BrovikJorrHD/Presets/Misc/VQ1RezaraduRendering.rsc"
#define VQ1_PLAYER_APPEARING_PARAMS "VEDOContent/BrovikJorrHD/Presets/Misc/VQ1PlayerAppearingRendering.rsc"
#define VQ1_LARVA_LASER_MATERIAL "VEDOContent/BrovikJorrHD/Models/Enemies/RezorazLarva/Materials/Laser.mtr"

class CVQ1FlameRenderingParams : public CResource {
public:
  CParticleEffectTexture frp_petFlameParticlesTexture;
  Ptr<CShaderPreset> frp_pspFlameParticlesMaterial;
  FLOAT frp_fMinFlameSize = 0.0f;
  FLOAT frp_fMaxFlameSize = 0.0f;
  CGraph *frp_ghFlameSizeMultiplierOverModelSize = nullptr;  // owned; none multiplies by 1

  CVQ1FlameRenderingParams() = default;
  CVQ1FlameRenderingParams(const CVQ1FlameRenderingParams &) = delete;
  CVQ1FlameRenderingParams &operator=(const CVQ1FlameRenderingParams &) = delete;
  ~CVQ1FlameRenderingParams() override;
  CDataType *mdGetDataType(void) const override;
  // The size multiplier for a model of that size.
  FLOAT GetSizeMultiplier(FLOAT fModelSize) const;
};

class CVQ1RezaraduRenderingParams : public CResource {
public:
  CParticleEffectTexture krp_petParticlesTexture;
  Ptr<CShaderPreset> krp_pspParticlesMaterial;
  CGradient krp_grRandomColorGradient;
  FLOAT krp_fParticleSizeMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
};

class CVQ1PlayerAppearingRenderingParams : public CResource {
public:
  CParticleEffectTexture parp_petParticlesTexture;
  Ptr<CShaderPreset> parp_pspParticlesMaterial;
  FLOAT parp_fParticleSizeMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
};

// What the three model-covering renderables share: the parent model, the
// sprite set-up and the commands (culling distance 3e38 to the box,
// translucent key).
class CVQ1ModelEffectRenderable : public CRenderable {
public:
  CModelRenderable *GetParentModel(void) const;
  // The parent's box grown by the margin on every side; a zero box
  // without a parent.
  Box3f GrownParentBox(FLOAT fMargin) const;
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override;
};

class CVQ1FlameRenderable : public CVQ1ModelEffectRenderable {
public:
  Ptr<CVQ1FlameRenderingParams> re_pfrpFlameRenderingParams;
  Time re_tmStart;
  INDEX re_iRndSeed = 0;

  CVQ1FlameRenderable();
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override;
  void Render(CObjRenCmd *porc) override;
};

class CVQ1RezaraduRenderable : public CVQ1ModelEffectRenderable {
public:
  Ptr<CVQ1RezaraduRenderingParams> re_pkrpRenderingParams;
  Time re_tmDeath = Time{-1};  // unset while the boss lives
  FLOAT re_fStretch = 1.0f;

  CVQ1RezaraduRenderable();
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return GrownParentBox(5.0f); }
  void Render(CObjRenCmd *porc) override;
};

class CVQ1PlayerAppearingRenderable : public CVQ1ModelEffectRenderable {
public:
  Ptr<CVQ1PlayerAppearingRenderingParams> re_parpRenderingParams;
  Time re_tmStartTime;

  CVQ1PlayerAppearingRenderable();
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return GrownParentBox(0.5f); }
  void Render(CObjRenCmd *porc) override;
  // The fade at an age in seconds: up over the first 2 s, down over the
  // last 5 of 10.
  static FLOAT GetFade(FLOAT fAge);
};

class CVQ1RezorazLarvaLaserRenderable : public CRenderable {
public:
  Ptr<CShaderPreset> re_pspMaterial;

  CVQ1RezorazLarvaLaserRenderable();
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return Box3f(-150, -150, -150, 150, 150, 150); }
  FLOAT TestRay(void) override { return 0.0f; }
  // Only while the owning larva draws one of its lasers; each beam runs
  // from its origin bone to its target.
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
};

// Loads a resource of the type from a fixed file name (its file-name marker
// skipped), waiting for it; null when the file does not hold one.
Ptr<CResource> efxLoadFixedResource(CDataType *pdtType, const char *strFile);
