// The static model's animation events: the event state that lives while
// the model's animations carry events, the step that evaluates them, and
// the sounds, effects and shakes they start on the model.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/NetworkState.h"

namespace {

// Runs the sounds, effects and shakes of a static model's animation events. EnsureAnimEventsData
// makes the shared event state and starts stepping; each OnStep lets the handler evaluate the
// queue, which leads back into the Play and Terminate methods here. Looping sounds and effects are
// recorded in that state under a key until their event ends. Once no played animation has events
// the state is deleted, and stepping stops when nothing else needs it.
CModelInstance *ModelInstanceOf(CStaticModelEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

// The first effect record of the list, or null.
const CEffectAnimEventToTerminate *FirstEffectRecord(const CScriptObjectContainer &cso) {
  // Empty slots and records of other classes are skipped; the type check is what makes the static
  // cast below valid.
  for (INDEX i = 0; i < cso.Count(); i++) {
    const CScriptObject *pso = cso[i];
    if (pso != nullptr && mdIsDerivedFrom(pso->mdGetDataType(), mdTypeOf<CEffectAnimEventToTerminate>())) {
      return static_cast<const CEffectAnimEventToTerminate *>(pso);
    }
  }
  return nullptr;
}

}  // namespace

CStaticModelAnimEventsData *CStaticModelEntity::GetAnimEventsData(void) const {
  return en_hsmaedAnimEventsData.Get();
}

void CStaticModelEntity::EnsureAnimEventsData(void) {
  // With MF_DISABLE_ANIM_EVENTS set no state is made, and PlaySoundEvent and PlayEffectEvent then
  // answer FALSE. An existing state is kept, so repeated calls don't lose its records.
  if (!(en_mfFlags & MF_DISABLE_ANIM_EVENTS) && GetAnimEventsData() == nullptr) {
    CStaticModelAnimEventsData *psmaed =
      memNewTypedObject<CStaticModelAnimEventsData>(mdTypeOf<CStaticModelAnimEventsData>());
    en_hsmaedAnimEventsData = Handle<CStaticModelAnimEventsData>(psmaed);
    psmaed->Setup(GetHandle(), Handle<CAspect>(GetModelRenderable()), en_fSoundHotSpot, en_fSoundFallOff);
  }
  // Even without a state: the next step finds out whether anything needs it.
  if (!IsStepping()) StartStepping(0);
}

void CStaticModelEntity::DeleteAnimEventsData(void) {
  // The pointer is taken before the handle is cleared. From then on GetAnimEventsData gives null,
  // so nothing that runs while the effects end can add to a state about to be deleted.
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  en_hsmaedAnimEventsData = nullptr;
  if (psmaed == nullptr) return;
  // The ring's sounds stop with their sources; a looping effect would go
  // on for good.
  while (const CEffectAnimEventToTerminate *peaett = FirstEffectRecord(psmaed->smaed_csoEffectAnimEventsToTerminate)) {
    CEffectAnimEventToTerminate::Terminate(psmaed->smaed_csoEffectAnimEventsToTerminate, peaett->eaett_ulEvent);
  }
  obDeleteObject(psmaed);
}

BOOL CStaticModelEntity::PlayingAnimsHaveEvents(void) const {
  // GetModelRenderable is not const, hence the cast; this method only reads.
  CModelInstance *pmi = ModelInstanceOf(const_cast<CStaticModelEntity *>(this));
  if (pmi == nullptr || pmi->mi_aqAnimQueue.aq_paqi == nullptr) return FALSE;
  CAnimHost *pah = pmi->mi_aqAnimQueue.GetAnimHost();
  // Every state counts, also those the newest one fades in over.
  const CStaticStackArray<PlayedListImp> &apli = pmi->mi_aqAnimQueue.aq_paqi->aq_aplLists;
  for (INDEX iState = 0; iState < apli.Count(); iState++) {
    const CStaticStackArray<PlayedAnimImp> &apai = apli[iState].pli_apaPlayedAnims;
    for (INDEX i = 0; i < apai.Count(); i++) {
      const CAnimation *pan = CAnimHost::FindAnimation(pah, apai[i].pai_idAnimation);
      // An animation may be missing from the host, have no holder, or have an empty one; none of
      // these counts. One event anywhere is enough.
      if (pan != nullptr && pan->an_paehHolder != nullptr && pan->an_paehHolder->aeh_caeEvents.Count() > 0) {
        return TRUE;
      }
    }
  }
  return FALSE;
}

// Answers whether the event state still needs steps. FALSE means there is no state, or that it was
// deleted or replaced during this step.
BOOL CStaticModelEntity::StepAnimEvents(void) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  if (psmaed == nullptr) return FALSE;
  CModelInstance *pmi = ModelInstanceOf(this);
  CJorrAnimEventHandler *psaeh = psmaed->GetHandler();
  // Events are started and ended inside this call, so the state and the model instance fetched
  // above may be outdated when it returns.
  if (pmi != nullptr && psaeh != nullptr) psaeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
  // An event may have changed the model or deleted the state.
  if (GetAnimEventsData() != psmaed) return FALSE;
  // The events are counted again only when the queue changed.
  pmi = ModelInstanceOf(this);
  CAnimQueueImp *paqi = pmi != nullptr ? pmi->mi_aqAnimQueue.aq_paqi : nullptr;
  // Both the queue and its age must match. Counted at age 7, a queue still at age 7 returns here
  // without a search; at age 8 its animations are looked through again.
  if (paqi != nullptr && psmaed->smaed_pvCountedQueue == paqi && psmaed->smaed_ulCountedAge == paqi->aq_ulAge) {
    return TRUE;
  }
  if (PlayingAnimsHaveEvents()) {
    // Remembered only after events were found; a search without result deletes the state instead.
    psmaed->smaed_pvCountedQueue = paqi;
    psmaed->smaed_ulCountedAge = paqi != nullptr ? paqi->aq_ulAge : 0;
    return TRUE;
  }
  DeleteAnimEventsData();
  return FALSE;
}

void CStaticModelEntity::OnStep(void) {
  SBaseEntity::OnStep();
  BOOL bContinue = FALSE;
  // With moving hulls the entity steps as long as it has a mechanism, even when no animation has
  // events.
  if (en_bMoveHulls) {
    if (CMechanism *pmch = GetMechanism()) {
      phyMatchPhysicsToAnim(pmch);
      bContinue = TRUE;
    }
  }
  if (StepAnimEvents()) bContinue = TRUE;
  // The error melts away over several steps.
  if (netIsClient() && CorrectClientAnimation()) bContinue = TRUE;
  // Each task above can ask for another step, and one is enough. EnsureAnimEventsData starts
  // stepping again later.
  if (!bContinue) StopStepping();
}

// Gives the variation played, which the caller needs to tell a looping sound from a one-shot; null
// without a model.
CWeightedSound *CStaticModelEntity::PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) {
  CModelInstance *pmi = ModelInstanceOf(this);
  if (pmi == nullptr) return nullptr;
  return sndPlayModelEventSound(pss, pmi, pjsae);
}

BOOL CStaticModelEntity::PlaySoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  if (psmaed == nullptr || pjsae == nullptr) return FALSE;
  CSoundSource *pss = psmaed->ObtainSoundSource();
  if (pss == nullptr) return FALSE;
  // The range is set on each use and before the sound starts, so the source plays with this
  // entity's values.
  pss->ss_pscChannel->SetFalloff(psmaed->smaed_fSoundHotSpot, psmaed->smaed_fSoundFallOff, 1.0f, 360, 360);
  // A one-shot sound ends by itself; only a looping one waits for its event.
  if (!sndIsLoopingEventSound(PlayEventSound(pss, pjsae))) return FALSE;
  // The key ties the source to its event; TerminateSoundEvent finds it again by the same key.
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), psmaed->smaed_csoSoundAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CStaticModelEntity::TerminateSoundEvent(ULONG ulKey) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  // Without a state there are no records, so a late end is simply ignored.
  if (psmaed != nullptr) sndTerminateAnimEventSound(psmaed->smaed_csoSoundAnimEventsToTerminate, ulKey);
}

BOOL CStaticModelEntity::PlayEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (psmaed == nullptr || pjeae == nullptr || pmi == nullptr) return FALSE;
  // The event names an effect by its identifier, and the model's configuration decides which one
  // that is. A name that leads to no effect answers FALSE.
  CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmi->GetConfiguration(), pjeae->seae_idEffect);
  CEffect *pef = pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
  if (pef == nullptr) return FALSE;
  // A placement holds a rotation and a position but no scale, so the bone's matrix is
  // orthonormalised first. A stretched model would otherwise give axes that are no pure rotation.
  const QuatVect qv =
    mthMatrixToPlacement(pfxOrthonormalized(pmr->GetBoneAbsoluteMatrix(pjeae->seae_idLocationAttachment)));
  Handle<CParticleEffectEntity> hpfxen;
  // An attached effect gets the renderable as its parent. Otherwise the handle is empty and the
  // effect has just the bone's placement at this moment.
  pfxSpawnParticleEffect(hpfxen, pef, 1.0f, pjeae->seae_idLocationAttachment,
                         pjeae->seae_bAttachedToParent ? Handle<CModelRenderable>(pmr) : Handle<CModelRenderable>(), qv);
  // A looping effect never ends by itself: it ends with its event.
  if (hpfxen.Get() == nullptr || pef->ef_fxltLifeType != FXLT_LOOPING) return FALSE;
  // Reached only by a looping effect that was really spawned. Its record lets
  // TerminateEffectEvent, or the deletion of the state, end it.
  CEffectAnimEventToTerminate::Add(hpfxen, psmaed->smaed_csoEffectAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CStaticModelEntity::TerminateEffectEvent(ULONG ulKey) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  if (psmaed != nullptr) CEffectAnimEventToTerminate::Terminate(psmaed->smaed_csoEffectAnimEventsToTerminate, ulKey);
}

BOOL CStaticModelEntity::PlayShakeEvent(CJorrShakeEffectAnimEvent *pjseae) {
  // Needs no event state and records nothing, so the answer is FALSE: no end is awaited.
  pfxSpawnAttachmentShake(this, pjseae, Handle<CModelRenderable>(GetModelRenderable()));
  return FALSE;
}
