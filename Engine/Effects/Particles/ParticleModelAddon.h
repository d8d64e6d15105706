#pragma once
// CParticleModelAddon: a particle effect that a model carries. For every
// model renderable of the model it makes an effect renderable that plays the
// effect at the addon's placement, as a child of the model renderable, and
// keeps its handle in a CParticleModelAddonData.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Addons/BaseModelAddon.h"
#include "Engine/Model/Addons/ModelAddonData.h"

class CEffect;
class CEffectRenderable;

// The marker colour of particle addons in the editor.
#define PARTICLE_ADDON_MARKER_COLOR 0x80FFFF9FUL

class CParticleModelAddon : public CBaseModelAddon {
public:
  Ptr<CEffect> m_peEffect;  // "Particle"

  CDataType *mdGetDataType(void) const override;
  // A box as large as the model's stretch at the addon's placement.
  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override;
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override;
  // Without an effect: null. Otherwise an effect renderable at the addon's
  // absolute placement, a child of the model renderable with its owner,
  // playing the effect (stretch and power 1), activated and started.
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override;
  const char *GetKindName(void) const override { return "Particle"; }
};

class CParticleModelAddonData : public CBaseModelAddonData {
public:
  Handle<CEffectRenderable> m_hre;  // the renderable it made

  CDataType *mdGetDataType(void) const override;
  // Deletes the renderable (children of other entities stay where they
  // are); nothing when it is already gone.
  void Remove(void) override;
  // Starts the effect again from its beginning.
  void Restart(void) override;
};
