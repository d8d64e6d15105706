// The static model's animation events: the event data that lives while its
// model plays animations with events, and the event sounds played on the
// data's ring of sound sources.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

CModelInstance *ModelInstanceOf(CStaticModelEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

// Whether the queue plays an animation now, or (with bWithEvents) one whose
// animation carries events: in the newest state or, while it fades in, in
// the states below it; a state that has faded in hides the older ones.
BOOL QueuePlays(CAnimQueue &aq, BOOL bWithEvents) {
  if (aq.aq_paqi == nullptr) return FALSE;
  CAnimHost *pah = aq.GetEvaluationHost();
  const CStaticStackArray<PlayedListImp> &apli = aq.aq_paqi->aq_aplLists;
  for (INDEX iState = apli.Count() - 1; iState >= 0; iState--) {
    const PlayedListImp &pli = apli[iState];
    const CStaticStackArray<PlayedAnimImp> &apai = pli.pli_apaPlayedAnims;
    for (INDEX i = 0; i < apai.Count(); i++) {
      if (!bWithEvents) return TRUE;
      const CAnimation *pan = CAnimHost::FindAnimation(pah, apai[i].pai_idAnimation);
      if (pan != nullptr && pan->an_paehHolder != nullptr && pan->an_paehHolder->aeh_caeEvents.Count() > 0) {
        return TRUE;
      }
    }
    // The time value is fixed point with 32 fraction bits: a difference of 6442450944 divided by
    // 4294967296 gives 1.5 seconds.
    const FLOAT fAge = (FLOAT)(tim_tmCurrentTime - pli.pli_tmStartTime).value / 4294967296.0f;
    // Tested after the state's own animations, so a faded-in newest state without animations ends
    // the search and gives FALSE. With a fade time of 0.2, an age of 0.05 still looks one state
    // further down, an age of 0.2 does not.
    if (fAge >= pli.pli_fFadeTime) break;
  }
  return FALSE;
}

}  // namespace

CStaticModelAnimEventsData *CStaticModelEntity::GetAnimEventsData(void) const {
  return en_hsmaedAnimEventsData.Get();
}

// Creates the data only when there is none yet and an animation with events is playing, so a
// repeated call changes nothing.
void CStaticModelEntity::EnsureAnimEventsData(void) {
  if (GetAnimEventsData() != nullptr) return;
  CModelInstance *pmi = ModelInstanceOf(this);
  if (pmi == nullptr || !QueuePlays(pmi->mi_aqAnimQueue, TRUE)) return;
  CStaticModelAnimEventsData *psmaed =
    memNewTypedObject<CStaticModelAnimEventsData>(mdTypeOf<CStaticModelAnimEventsData>());
  en_hsmaedAnimEventsData = Handle<CStaticModelAnimEventsData>(psmaed);
  psmaed->Setup(GetHandle(), Handle<CAspect>(GetModelRenderable()), en_fSoundHotSpot, en_fSoundFallOff);
  // OnStep calls StepAnimEvents, so the entity has to step for the new data to be evaluated and,
  // in the end, deleted.
  if (!IsStepping()) StartStepping(0);
}

// Returns TRUE while the data stays alive. Events are evaluated before the check whether the queue
// still plays, so the data is still there for one last evaluation after the animations have gone.
BOOL CStaticModelEntity::StepAnimEvents(void) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  if (psmaed == nullptr) return FALSE;
  CModelInstance *pmi = ModelInstanceOf(this);
  if (pmi == nullptr) {
    DeleteAnimEventsData();
    return FALSE;
  }
  if (CJorrAnimEventHandler *psaeh = psmaed->GetHandler()) psaeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
  // FALSE asks for any animation, not just one with events: data made for an animation with events
  // outlives a change to one without, and goes when nothing plays.
  if (!QueuePlays(pmi->mi_aqAnimQueue, FALSE)) {
    DeleteAnimEventsData();
    return FALSE;
  }
  return TRUE;
}

void CStaticModelEntity::DeleteAnimEventsData(void) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  // Cleared before the deletion, so GetAnimEventsData already answers null while the object is
  // being destroyed.
  en_hsmaedAnimEventsData = nullptr;
  obDeleteObject(psmaed);
}

void CStaticModelEntity::OnStep(void) {
  SBaseEntity::OnStep();
  StepAnimEvents();
}

CWeightedSound *CStaticModelEntity::PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) {
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr || pmr->GetModelInstance() == nullptr) return nullptr;
  return sndPlayModelEventSound(Handle<CSoundSource>(pss), pmr->GetModelInstance(), pjsae);
}

// TRUE means a looping sound was started and filed under ulEventSerial, to be ended by
// TerminateSoundEvent with the same number. FALSE covers a one-shot that did play as well as a
// missing event or missing data, so it is not by itself a sign of failure.
BOOL CStaticModelEntity::PlaySoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  if (psmaed == nullptr || pjsae == nullptr) return FALSE;
  CSoundSource *pss = psmaed->ObtainSoundSource();
  pss->ss_pscChannel->SetFalloff(psmaed->smaed_fSoundHotSpot, psmaed->smaed_fSoundFallOff, 1.0f, 360, 360);
  // A one-shot sound ends by itself; only a looping one waits for its event.
  if (!sndIsLoopingEventSound(PlayEventSound(pss, pjsae))) return FALSE;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), psmaed->smaed_csoSoundAnimEventsToTerminate,
                                  ulEventSerial);
  return TRUE;
}

// Looping sounds are filed in the event data, so once that is deleted there is nothing left to
// look up by serial.
void CStaticModelEntity::TerminateSoundEvent(ULONG ulEventSerial) {
  CStaticModelAnimEventsData *psmaed = GetAnimEventsData();
  if (psmaed != nullptr) sndTerminateAnimEventSound(psmaed->smaed_csoSoundAnimEventsToTerminate, ulEventSerial);
}
