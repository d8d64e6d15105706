/*
 * Lets a model carry a particle effect, in play and in the editor. CreateData builds an effect
 * renderable under the model renderable and returns a data object that holds just a handle to it;
 * Remove and Restart later work through that handle. Drawing and hit testing in the editor share
 * one marker shape, so what can be picked is what is seen.
 */
#include "Engine/Effects/Particles/ParticleModelAddon.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CDataType *CParticleModelAddon::mdGetDataType(void) const { return mdTypeOf<CParticleModelAddon>(); }
CDataType *CParticleModelAddonData::mdGetDataType(void) const { return mdTypeOf<CParticleModelAddonData>(); }

// The marker: a box of the model's stretch in the addon's frame.
static SAddonMarkerShape ParticleAddonMarker(const Vector3f &vModelStretch) {
  // The box takes its size from the stretch on each call, so nothing has to be updated when the
  // stretch changes.
  SAddonMarkerShape ams;
  ams.ams_pd.pd_prtType = PRT_BOX;
  ams.ams_pd.pd_fSizeX = vModelStretch.x;
  ams.ams_pd.pd_fSizeY = vModelStretch.y;
  ams.ams_pd.pd_fSizeZ = vModelStretch.z;
  ams.ams_col = PARTICLE_ADDON_MARKER_COLOR;
  return ams;
}

void CParticleModelAddon::RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) {
  const SAddonMarkerShape ams = ParticleAddonMarker(vModelStretch);
  RenderMarkerShapes(mModel, vModelStretch, GFU_BT_TRANSLUCENT, &ams, 1);
}

BOOL CParticleModelAddon::HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) {
  const SAddonMarkerShape ams = ParticleAddonMarker(vModelStretch);
  return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, &ams, 1);
}

CBaseModelAddonData *CParticleModelAddon::CreateData(CModelRenderable *pmr) {
  CEffect *pef = m_peEffect.Get();
  // Both checks come before the allocations, so an early return leaves nothing to release.
  if (pef == nullptr || pmr == nullptr) return nullptr;
  CParticleModelAddonData *ppmad = memNewTypedObject<CParticleModelAddonData>(mdTypeOf<CParticleModelAddonData>());
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  // The raw pointer is used only to finish the setup below; after that the renderable is reached
  // through the handle.
  ppmad->m_hre = Handle<CEffectRenderable>(per);
  per->SetAbsolutePlacement(GetAbsolutePlacement(pmr));
  per->SetParent(pmr);
  per->as_penOwner = pmr->GetOwner();
  // Only this one flag is carried over from the model renderable, and it is added to the flags the
  // new renderable already has.
  if (pmr->as_ulFlags & ASF_OWNERLESS) per->as_ulFlags |= ASF_OWNERLESS;
  // The effect is set before the renderable is activated and started, so that the start has an
  // effect to play.
  per->SetParticleEffect(pef, 1.0f, 1.0f);
  per->Activate();
  per->StartEffect(1);
  return ppmad;
}

void CParticleModelAddonData::Remove(void) {
  CEffectRenderable *per = m_hre.Get();
  // The renderable can be gone before its data object, so the handle is resolved on each call,
  // here and in Restart.
  if (per == nullptr) return;
  per->DeleteSubtree();
}

void CParticleModelAddonData::Restart(void) {
  CEffectRenderable *per = m_hre.Get();
  if (per != nullptr) per->StartEffect(1);
}

namespace {
constexpr SDeclMember _admParticleModelAddon[] = {
  MD_MEMBER(CParticleModelAddon, m_peEffect, mdByIndex(0)).Display("Particle").Alias("1"),
};
constexpr SDeclMember _admParticleModelAddonData[] = {
  MD_MEMBER(CParticleModelAddonData, m_hre, mdByIndex(1)).Alias("1").Flags(0x2000),
};
// The numbers 0 and 1 of the type entries are what mdByIndex refers to in the member tables above;
// change both sides together.
constexpr SDeclRecord _adrParticleModelAddon[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdHandleType(1, "Handle<CEffectRenderable>", "CEffectRenderable"),
  mdStruct<CParticleModelAddon>("CParticleModelAddon").Base("CBaseModelAddon").Display("Particle model addon")
    .Members(_admParticleModelAddon),
  mdStruct<CParticleModelAddonData>("CParticleModelAddonData").Base("CBaseModelAddonData")
    .Members(_admParticleModelAddonData),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Effects/ParticleModelAddon", _adrParticleModelAddon);
