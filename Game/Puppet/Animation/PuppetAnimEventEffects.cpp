// What the model's animation events do to the puppet beside sounds:
// attachments shown and hidden, surface-material effects under it,
// particle effects of its model and camera shakes at its attachments.

#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// Only the x and y columns and the translation are read; z is rebuilt from them, so scale, shear
// and mirroring all vanish. With x = (2, 0, 0) and y = (1, 3, 0), vX becomes (1, 0, 0), the cross
// product (0, 0, 3) gives vZ = (0, 0, 1), and vY comes out as (0, 1, 0). The order matters: x
// keeps its direction, and y is the axis that gives way.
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
  // A bone's matrix may carry scale, which a rotation and a position cannot express, so it is made
  // orthonormal before the conversion.
  const QuatVect qv = mthMatrixToPlacement(pfxOrthonormalized(pmr->GetBoneAbsoluteMatrix(pjseae->sseae_idLocationAttachment)));
  SpawnShakerEffect(penOwner, pjseae->sseae_spShakingParams, pjseae->sseae_pvfxShakingVibration, qv);
}

void pfxSpawnParticleEffect(Handle<CParticleEffectEntity> &hpfxenOut, CEffect *pef, FLOAT fStretch,
                            const IDENT &idAttachment, const Handle<CModelRenderable> &hmrParent,
                            const QuatVect &qvPlacement) {
  // Cleared first, so that every early return below leaves the caller with a null handle and not
  // with an older effect.
  hpfxenOut = Handle<CParticleEffectEntity>();
  CParticleEffectProperties *ppep = memNewTypedObject<CParticleEffectProperties>(mdTypeOf<CParticleEffectProperties>());
  ppep->ep_pefEffect = pef;
  ppep->ep_fStretch = fStretch;
  ppep->ep_bSpawnedEffect = TRUE;
  ppep->SetPlacement(qvPlacement);
  CEntity *pen = ppep->CreateEntity();
  // The properties only serve to create the entity and are deleted at once, whether or not one was
  // made.
  obDeleteObject(ppep);
  // Other entity classes may stand behind the properties' class; only a
  // particle effect is of use.
  CParticleEffectEntity *ppfxen = pen != nullptr && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CParticleEffectEntity>())
                                    ? static_cast<CParticleEffectEntity *>(pen) : nullptr;
  if (ppfxen == nullptr) return;
  hpfxenOut = Handle<CParticleEffectEntity>(ppfxen);
  CModelRenderable *pmr = hmrParent.Get();
  CEffectRenderable *per = ppfxen->en_pre;
  // The handle is already written here: without a parent the effect still counts as spawned and
  // stays at qvPlacement.
  if (pmr == nullptr || per == nullptr) return;
  per->SetParent(pmr);
  per->er_idAttachment = idAttachment;
  // The attachment now supplies the position, so the offset from it has to be zero for the effect
  // to sit right on it.
  per->SetRelativePlacement(QuatVect::Identity());
}

void CPuppetEntity::ShowAttachmentByEvent(const IDENT &idAttachment) { ShowAttachment(idAttachment); }
void CPuppetEntity::HideAttachmentByEvent(const IDENT &idAttachment) { HideAttachment(idAttachment); }

void CPuppetEntity::OnMaterialEffectAnimEvent(const IDENT &idEffectTerm, const IDENT &idAttachment) {
  QuatVect qv = GetPlacement();
  Vector3f vPosition = qv.v;
  CModelRenderable *pmr = GetModelRenderable();
  // Only the position comes from the attachment; the rotation passed on below remains that of the
  // puppet. With no attachment named, or no model, the effect starts at the puppet's own
  // placement.
  if (!idAttachment.IsEmpty() && pmr != nullptr) {
    const Matrix34f m = pmr->GetBoneAbsoluteMatrix(idAttachment);
    vPosition = Vector3f(m.m03, m.m13, m.m23);
  }
  const Vector3f vDown(0.0f, -1.0f, 0.0f);
  matSpawnHitEffect(idEffectTerm, this, en_pmaMaterialTheirs, vPosition, qv.q, vDown, vDown, 1, 1, 1, 0, 0);
}

// Returns TRUE only for a looping effect that was stored under ulKey, which means that
// TerminateEffectAnimEvent has to be called later with the same key. FALSE covers both a failure
// and an effect that was spawned and needs no ending.
BOOL CPuppetEntity::OnEffectAnimEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pjeae == nullptr || pmi == nullptr) return FALSE;
  CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmi->GetConfiguration(), pjeae->seae_idEffect);
  CEffect *pef = pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
  if (pef == nullptr) return FALSE;
  const QuatVect qv = mthMatrixToPlacement(pfxOrthonormalized(pmr->GetBoneAbsoluteMatrix(pjeae->seae_idLocationAttachment)));
  Handle<CParticleEffectEntity> hpfxen;
  // A null parent handle is how an unattached effect is asked for: it starts at the attachment but
  // does not follow it afterwards.
  pfxSpawnParticleEffect(hpfxen, pef, 1.0f, pjeae->seae_idLocationAttachment,
                         pjeae->seae_bAttachedToParent ? Handle<CModelRenderable>(pmr) : Handle<CModelRenderable>(), qv);
  if (hpfxen.Get() == nullptr) return FALSE;
  // A looping effect never ends by itself: it ends with its event.
  if (pef->ef_fxltLifeType != FXLT_LOOPING) return FALSE;
  CEffectAnimEventToTerminate::Add(hpfxen, en_csoEffectAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CPuppetEntity::TerminateEffectAnimEvent(ULONG ulKey) {
  Handle<CParticleEffectEntity> hpfxen;
  // Take fails for a key that was never stored, as with an effect that does not loop, and the call
  // then does nothing.
  if (!CEffectAnimEventToTerminate::Take(en_csoEffectAnimEventsToTerminate, ulKey, hpfxen)) return;
  // The entity may have gone since its event started, so the handle is resolved again and checked
  // before each use.
  CParticleEffectEntity *penEffect = hpfxen.Get();
  if (penEffect != nullptr && penEffect->en_pre != nullptr) penEffect->en_pre->StopEffect();
  // A spawned looping effect would otherwise stay in the world for good.
  if (penEffect != nullptr && penEffect->en_bSpawnedEffect) {
    // The deletion is left to the entity's own think, scheduled with no delay, and is not done in
    // the middle of this call.
    penEffect->ScheduleThink(0.0f, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  }
}

// FALSE in every case: the shake is not stored under any key, so no later call has to end it.
BOOL CPuppetEntity::OnShakeAnimEvent(CJorrShakeEffectAnimEvent *pjseae) {
  pfxSpawnAttachmentShake(this, pjseae, Handle<CModelRenderable>(GetModelRenderable()));
  return FALSE;
}
