// An anim set whose animations carry events, from outside bytes: every
// animation is played forward looping, reversed looping, reversed once and
// at other speeds, and a handler without an entity evaluates its events
// over steps that pass loop ends, stand still, jump far ahead and run
// backwards. The active records left always name an event of their holder,
// and a clear state ends them all.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/FunctionCallAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/MacroEvent.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/Animation/AnimQueue.h"

namespace {

// The seeds' set with events on every kind of frame and rule, and a few
// kinds that reach the handler, a script and the entity's functions.
CAnimSet *SeedAnimSetWithEvents(void) {
  CAnimSet *pas = mdlFuzzSeedAnimSet();
  const FLOAT afFrames[] = {0.0f, 5.5f, 20.0f, 30.0f, -1.0f};
  const ULONG aulFlags[] = {0, AEF_ONLY_FIRST_LOOP, AEF_ONLY_FORWARD, AEF_ONLY_REVERSE, 0};
  for (INDEX iAnimation = 0; iAnimation < pas->as_canAnimations.Count(); iAnimation++) {
    CAnimation *pan = pas->as_canAnimations[iAnimation];
    pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    for (INDEX i = 0; i < 5; i++) {
      CAnimEvent *pae = new (mdTypeOf<CAnimEvent>()) CAnimEvent;
      pae->ae_fFrame = afFrames[i];
      pae->ae_ulFlags = aulFlags[i];
      pan->an_paehHolder->aeh_caeEvents.Add(pae);
    }
    CJorrSoundAnimEvent *pjsae = new (mdTypeOf<CJorrSoundAnimEvent>()) CJorrSoundAnimEvent;
    pjsae->ae_fFrame = 3.0f;
    pjsae->ssae_idSound = IDENT("Hum");
    pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
    CJorrFunctionCallAnimEvent *pjfcae = new (mdTypeOf<CJorrFunctionCallAnimEvent>()) CJorrFunctionCallAnimEvent;
    pjfcae->ae_fFrame = 4.0f;
    pjfcae->sfcae_idFunction = IDENT("DeathAir");
    pan->an_paehHolder->aeh_caeEvents.Add(pjfcae);
    CJorrMacroEvent *pjme = new (mdTypeOf<CJorrMacroEvent>()) CJorrMacroEvent;
    pjme->ae_fFrame = 6.0f;
    pjme->sme_idEvent = IDENT("Opened");
    pan->an_paehHolder->aeh_caeEvents.Add(pjme);
  }
  return pas;
}

void CheckActiveRecords(CAnimQueue &aq) {
  const CStaticStackArray<ActiveAnimEvent> &aaae = aq.aq_paqi->aq_aaaeActiveEvents;
  for (INDEX i = 0; i < aaae.Count(); i++) {
    const ActiveAnimEvent &aae = aaae[i];
    const CAnimation *pan = CAnimHost::FindAnimation(aq.GetEvaluationHost(), aae.aae_idAnimation);
    FUZZ_CHECK(pan != nullptr && pan->an_paehHolder != nullptr);
    FUZZ_CHECK(aae.aae_iEventIndex >= 0 && aae.aae_iEventIndex < pan->an_paehHolder->aeh_caeEvents.Count());
    FUZZ_CHECK(aae.aae_paeEvent == pan->an_paehHolder->aeh_caeEvents[aae.aae_iEventIndex]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CAnimSet> pas = SeedAnimSetWithEvents();
  fuzzWriteSeed("AnimEventEvaluationFuzz", "events", mdlFuzzWrittenBytes(mdTypeOf<CAnimSet>(), pas.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CAnimSet> pas = texFuzzReadObject<CAnimSet>(pubData, ctBytes);
  if (pas.Get() == nullptr) return 0;
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  CFuzzQueue aq;
  aq.fq_pah = pah;
  CJorrAnimEventHandler aeh;
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(mdlFuzzSeconds(0.0));
  CAnimQueue::NewClearState(&aq, 0.5f);
  const ULONG aulFlags[] = {PAF_LOOPING, PAF_LOOPING | PAF_REVERSE, PAF_REVERSE, 0, PAF_REMOVEONEND};
  const FLOAT afSpeeds[] = {1.0f, 2.5f, 0.5f, 1.0f, 3.0f};
  for (INDEX i = 0; i < pas->as_canAnimations.Count() && i < 64; i++) {
    const CAnimation *pan = pas->as_canAnimations[i];
    if (pan == nullptr) continue;
    for (INDEX iWay = 0; iWay < 5; iWay++) {
      CAnimQueue::AddAnim(&aq, pan->an_idAnimationName, aulFlags[iWay], afSpeeds[iWay], 1.0f, iWay);
    }
  }
  // Steps from a new handler's first one over loop ends, standing still,
  // far ahead and back again.
  for (DOUBLE dNow : {0.3, 0.3, 1.05, 1.7, 40.0, 1.0e6, -1.0, 2.0}) {
    timSetCurrentTime(mdlFuzzSeconds(dNow));
    aeh.EvaluateAnimEvents(&aq);
    CheckActiveRecords(aq);
  }
  // The next state is cloned, then a clear one ends every active event.
  CAnimQueue::NewClonedState(&aq, 0.0f);
  timSetCurrentTime(mdlFuzzSeconds(2.5));
  aeh.EvaluateAnimEvents(&aq);
  CheckActiveRecords(aq);
  CAnimQueue::NewClearState(&aq, 0.0f);
  timSetCurrentTime(mdlFuzzSeconds(3.0));
  aeh.EvaluateAnimEvents(&aq);
  FUZZ_CHECK(aq.aq_paqi->aq_aaaeActiveEvents.Count() == 0);
  timSetCurrentTime(tmSaved);
  return 0;
}
