// An anim queue from outside bytes, as a saved game gives it back: its
// states, played animations and active-event records. Evaluated against a
// set whose events stay active, the records are restored by animation name
// and index or refused, and a clear state ends every one of them.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include <utility>

namespace {

// Stays active and counts its ends.
class CFuzzActiveEvent : public CAnimEvent {
public:
  static inline INDEX fae_ctTerminated = 0;
  BOOL Start(CAnimEventHandler *, CAnimQueue *, ULONG, ULONG) override { return TRUE; }
  void Terminate(CAnimEventHandler *paeh, ULONG) override {
    FUZZ_CHECK(paeh != nullptr);
    fae_ctTerminated++;
  }
};

// The seed set's two animations, each with two events that stay active.
Ptr<CAnimHost> ActiveEventHost(void) {
  static Ptr<CAnimHost> pah;
  if (pah.Get() != nullptr) return pah;
  CAnimSet *pas = mdlFuzzSeedAnimSet();
  for (INDEX iAnimation = 0; iAnimation < pas->as_canAnimations.Count(); iAnimation++) {
    CAnimation *pan = pas->as_canAnimations[iAnimation];
    pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    for (INDEX i = 0; i < 2; i++) {
      CAnimEvent *pae = new (mdTypeOf<CAnimEvent>()) CFuzzActiveEvent;
      pae->ae_fFrame = 2.0f + i * 5.0f;
      pan->an_paehHolder->aeh_caeEvents.Add(pae);
    }
  }
  pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  return pah;
}

// The queue of the seed as a level saves it: a walk playing with events
// active, and records of events whose pointers are not stored.
CModelAnimQueue *SeedQueue(void) {
  CModelAnimQueue *paq = new (mdTypeOf<CModelAnimQueue>()) CModelAnimQueue;
  CAnimQueue::NewClearState(paq, 0.25f);
  CAnimQueue::AddAnim(paq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  const char *astrAnimations[] = {"Walk", "Nod", "Gone"};
  for (INDEX i = 0; i < 3; i++) {
    ActiveAnimEvent &aae = paq->aq_paqi->aq_aaaeActiveEvents.Push();
    aae.aae_ulEvent = (ULONG)i;
    aae.aae_ulAnimation = 1;
    aae.aae_idAnimation = IDENT(astrAnimations[i]);
    aae.aae_iEventIndex = i;
  }
  paq->aq_paqi->aq_ulEventCounter = 3;
  return paq;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  CModelAnimQueue *paq = SeedQueue();
  fuzzWriteSeed("ActiveAnimEventFuzz", "records", mdlFuzzWrittenBytes(mdTypeOf<CModelAnimQueue>(), paq));
  obDeleteObject(paq);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CModelAnimQueue *paqRead = texFuzzReadObject<CModelAnimQueue>(pubData, ctBytes);
  if (paqRead == nullptr) return 0;
  if (paqRead->aq_paqi == nullptr) {
    obDeleteObject(paqRead);
    return 0;
  }
  // The read queue's states and records in a queue that looks its names up
  // in the test's host.
  CFuzzQueue aq;
  aq.fq_pah = ActiveEventHost();
  std::swap(aq.aq_paqi, paqRead->aq_paqi);
  obDeleteObject(paqRead);
  for (INDEX i = 0; i < aq.aq_paqi->aq_aaaeActiveEvents.Count(); i++) {
    FUZZ_CHECK(aq.aq_paqi->aq_aaaeActiveEvents[i].aae_paeEvent == nullptr);
    FUZZ_CHECK(aq.aq_paqi->aq_aaaeActiveEvents[i].aae_paehHandler == nullptr);
  }

  CJorrAnimEventHandler aeh;
  const Time tmSaved = tim_tmCurrentTime;
  for (DOUBLE dNow : {0.5, 0.5, 3.0}) {
    timSetCurrentTime(mdlFuzzSeconds(dNow));
    aeh.EvaluateAnimEvents(&aq);
  }
  CAnimQueue::NewClearState(&aq, 0.0f);
  timSetCurrentTime(mdlFuzzSeconds(4.0));
  aeh.EvaluateAnimEvents(&aq);
  FUZZ_CHECK(aq.aq_paqi->aq_aaaeActiveEvents.Count() == 0);
  timSetCurrentTime(tmSaved);
  return 0;
}
