// The light that follows a puppet: started at creation from its parameters
// and flashed by its shooter and its weapons (one light per puppet, made on
// the first flash and restarted by the later ones), evaluated each step,
// removed once it has faded to black.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {
// A template's light is editor content as its model is.
void CopyEditorFlag(CFastLightRenderable *pflre, const CModelRenderable *pre) {
  pflre->as_ulFlags = (pflre->as_ulFlags & ~ASF_EDITOR_RENDERABLE) | (pre->as_ulFlags & ASF_EDITOR_RENDERABLE);
}
}  // namespace

void CPuppetEntity::StartFastLight(CFastLightParams *pflp, const Vector3f &vOffset) {
  CPuppetFastLightComponent *pflc = en_ppflcFastLightComponent;
  if (pflc == nullptr || pflp == nullptr || en_pre == nullptr) return;
  FLOAT fStretch = GetEffectStretch();
  // A stretch that cannot scale a light leaves it at its own size.
  if (!std::isfinite(fStretch) || fStretch <= 0.0f) fStretch = 1.0f;
  CFastLightRenderable *pflre = pflc->pflc_preFastLight;
  if (pflre == nullptr) {
    // Made once at the owner's position; a later flash only restarts it.
    pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
    pflre->as_ulFlags |= ASF_IGNORE_AVATAR;
    pflre->SetParams(pflp, fStretch);
    pflre->as_penOwner = this;
    pflre->SetParent(en_pre);
    pflre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), GetPlacement().v + vOffset * fStretch));
    CopyEditorFlag(pflre, en_pre);
    pflre->Activate();
    pflc->pflc_preFastLight = pflre;
  } else {
    pflre->SetParams(pflp, fStretch);
    CopyEditorFlag(pflre, en_pre);
  }
  // Without a running simulation (the editor) the light starts at time 0.
  const Time tmStart = prjGetRunningSimulation() != nullptr ? prjGetCurrentTime() : Time{0};
  pflre->flre_tmStart = tmStart;
  pflc->pflc_tmStart = tmStart;
  pflc->pflc_pflpLast = Ptr<CFastLightParams>(pflp);
  // A restarted light gets its run before it may count as faded.
  pflc->pflc_tmLastActive = Time{-1};
}

void CPuppetEntity::RemoveFastLight(void) {
  CPuppetFastLightComponent *pflc = en_ppflcFastLightComponent;
  if (pflc == nullptr || pflc->pflc_preFastLight == nullptr) return;
  CFastLightRenderable *pflre = pflc->pflc_preFastLight;
  pflc->pflc_preFastLight = nullptr;
  pflre->DeleteSubtree();
}

void CPuppetEntity::FreeFastLightComponent(void) {
  CPuppetFastLightComponent *pflc = en_ppflcFastLightComponent;
  if (pflc == nullptr) return;
  RemoveFastLight();
  en_ppflcFastLightComponent = nullptr;
  memDeleteTypedObject(pflc, mdTypeOf<CPuppetFastLightComponent>());
}

void CPuppetEntity::StepFastLight(void) {
  CPuppetFastLightComponent *pflc = en_ppflcFastLightComponent;
  CFastLightRenderable *pflre = pflc != nullptr ? pflc->pflc_preFastLight : nullptr;
  if (pflre == nullptr) return;
  // A template's light is editor content as its model is.
  const ULONG ulOwner = en_pre != nullptr ? (en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE) : 0;
  pflre->as_ulFlags = (pflre->as_ulFlags & ~ASF_EDITOR_RENDERABLE) | ulOwner;
  const CFastLightParams *pflp = pflre->flre_pflpParams.Get();
  const Time tmNow = prjGetCurrentTime();
  if (pflp != nullptr && pflp->GetDuration() > 0.0f) {
    // The light's colour reads the global current time: evaluate it at now.
    const Time tmWas = tim_tmCurrentTime;
    timSetCurrentTime(tmNow);
    const Color4f col = pflre->GetColor();
    timSetCurrentTime(tmWas);
    // Black only counts once the light was seen lit in an earlier step, so
    // a light that starts black at its first key still gets its run.
    const BOOL bEvaluatedBefore = pflc->pflc_tmLastActive != Time{-1} && pflc->pflc_tmLastActive < tmNow;
    if (col.r <= 0.0f && col.g <= 0.0f && col.b <= 0.0f && bEvaluatedBefore) {
      RemoveFastLight();
      return;
    }
  }
  pflc->pflc_tmLastActive = tmNow;
}
