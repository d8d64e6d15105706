// What the model's animation events do to the puppet beside sounds:
// attachments shown and hidden, surface-material effects under it,
// particle effects of its model and camera shakes at its attachments.

#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Environment/ParticleEffectEntity.h"
#include "Game/Environment/ShakerEffectEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Engine/Base/Math/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Types/TypeRelations.h"

Matrix34f pfxOrthonormalized(const Matrix34f &m) {
  const Vector3f vX = Normalize(Vector3f(m.m00, m.m10, m.m20));
  const Vector3f vY0(m.m01, m.m11, m.m21);
  const Vector3f vZ = Normalize(Cross(vX, vY0));
  const Vector3f vY = Normalize(Cross(vZ, vX));
  return Matrix34f(vX.x, vY.x, vZ.x, m.m03, vX.y, vY.y, vZ.y, m.m13, vX.z, vY.z, vZ.z, m.m23);
}

void pfxSpawnAttachmentShake(CEntity *penOwner, CJorrShakeEffectAnimEvent *pjseae, const Handle<CModelRenderable> &hmr) {
  CModelRenderable *pmr = hmr.Get();
  if (pjseae == nullptr || pmr == nullptr) return;
  const QuatVect qv = mthMatrixToPlacement(pfxOrthonormalized(pmr->GetBoneAbsoluteMatrix(pjseae->sseae_idLocationAttachment)));
  CShakerEffectProperties *psep = memNewTypedObject<CShakerEffectProperties>(mdTypeOf<CShakerEffectProperties>());
  psep->ep_spShakingParams = pjseae->sseae_spShakingParams;
  psep->ep_pvfxShakingVibration = pjseae->sseae_pvfxShakingVibration;
  psep->ep_bCreatedInEditor = FALSE;
  psep->SetPlacement(qv);
  (void)penOwner;
  psep->CreateEntity();
  obDeleteObject(psep);
}

void CPuppetEntity::ShowAttachmentByEvent(const IDENT &idAttachment) { ShowAttachment(idAttachment); }
void CPuppetEntity::HideAttachmentByEvent(const IDENT &idAttachment) { HideAttachment(idAttachment); }

void CPuppetEntity::OnMaterialEffectAnimEvent(const IDENT &idEffectTerm, const IDENT &idAttachment) {
  QuatVect qv = GetPlacement();
  Vector3f vPosition = qv.v;
  CModelRenderable *pmr = GetModelRenderable();
  if (!idAttachment.IsEmpty() && pmr != nullptr) {
    const Matrix34f m = pmr->GetBoneAbsoluteMatrix(idAttachment);
    vPosition = Vector3f(m.m03, m.m13, m.m23);
  }
  const Vector3f vDown(0.0f, -1.0f, 0.0f);
  matSpawnHitEffect(idEffectTerm, this, en_pmaMaterialTheirs, vPosition, qv.q, vDown, vDown, 1, 1, 1, 0, 0);
}

BOOL CPuppetEntity::OnEffectAnimEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey) {
  CModelRenderable *pmr = GetModelRenderable();
  if (pjeae == nullptr || pmr == nullptr) return FALSE;
  pfxSpawnAnimEventEffect(pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(pmr));
  // The model's effect plays on a renderable of its own and ends by itself:
  // no effect entity is left to end with the event.
  (void)ulKey;
  return FALSE;
}

void CPuppetEntity::TerminateEffectAnimEvent(ULONG ulKey) {
  CDataType *pdtRecord = mdTypeOf<CEffectAnimEventToTerminate>();
  for (INDEX i = 0; i < en_csoEffectAnimEventsToTerminate.Count(); i++) {
    CScriptObject *pso = en_csoEffectAnimEventsToTerminate[i];
    if (pso == nullptr || !mdIsDerivedFrom(pso->mdGetDataType(), pdtRecord)) continue;
    CEffectAnimEventToTerminate *peaett = static_cast<CEffectAnimEventToTerminate *>(pso);
    if (peaett->eaett_ulEvent != ulKey) continue;
    CParticleEffectEntity *penEffect = peaett->eaett_hpfxen.Get();
    if (penEffect != nullptr && penEffect->en_pre != nullptr) penEffect->en_pre->StopEffect();
    en_csoEffectAnimEventsToTerminate.RemoveKeepOrder(peaett);
    obDeleteObject(peaett);
    return;
  }
}

BOOL CPuppetEntity::OnShakeAnimEvent(CJorrShakeEffectAnimEvent *pjseae) {
  pfxSpawnAttachmentShake(this, pjseae, Handle<CModelRenderable>(GetModelRenderable()));
  return FALSE;
}
