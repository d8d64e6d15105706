// Walking an anim queue between two time marks: collecting the played
// animations of the newest state, ending the active events whose played
// animation is gone, and firing the events whose frames were passed.

#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Ptr.h"
#include <cmath>

IDENT_CONSTANT(mdl_idEvaluateAnimEvents, "Evaluate anim events");

namespace {

// One played animation to fire events of. What firing reads of the played
// animation is copied here: an event's Start may change the queue and move
// its arrays.
struct SEventFiring {
  ULONG ef_ulPlayedAnim = 0;       // pai_ulIdent
  IDENT ef_idAnimation;            // pai_idAnimation
  ULONG ef_ulFlags = 0;            // pai_ulFlags
  const CAnimation *ef_pan = nullptr;
  FLOAT ef_fSecondsA = 0.0f;
  FLOAT ef_fPositionA = 0.0f;
  FLOAT ef_fSecondsB = 0.0f;
  FLOAT ef_fPositionB = 0.0f;
};

// The program's one evaluation: its serial, its work list (emptied at the
// end of each evaluation, never shrunk) and whether one runs.
struct SEventEvaluation {
  ULONG ee_ulSerial = 0;
  CStaticStackArray<SEventFiring> ee_aefWork;
  BOOL ee_bRunning = FALSE;
  // The host being walked, and the hold on it that the first Start or
  // Terminate takes: an event may change the model, and the old host's
  // anim sets keep the animations and events being walked. Until an event
  // is called nothing can let the host go, so most steps take no hold.
  CAnimHost *ee_pahWalked = nullptr;
  Ptr<CAnimHost> ee_pahHeld;
  SEventEvaluation() { ee_aefWork.SetAllocationStep(16); }
};
SEventEvaluation _ee;

void HoldWalkedHost(void) {
  // The stored pointer, not Get: a host replaced meanwhile is still the one walked.
  if (_ee.ee_pahHeld.ptr_pso == nullptr) _ee.ee_pahHeld = _ee.ee_pahWalked;
}

// Clears the running mark however the evaluation leaves.
struct SEvaluationMark {
  SEvaluationMark() { _ee.ee_bRunning = TRUE; }
  ~SEvaluationMark() {
    _ee.ee_pahWalked = nullptr;
    _ee.ee_pahHeld = nullptr;
    _ee.ee_bRunning = FALSE;
  }
};

void CollectPlayedAnims(CAnimQueue *paq, CAnimHost *pah, const Time &tmNow, const Time &tmLast) {
  CAnimQueueImp &aqi = *paq->aq_paqi;
  if (aqi.aq_aplLists.Count() == 0) return;
  const PlayedListImp &pli = aqi.aq_aplLists[aqi.aq_aplLists.Count() - 1];
  for (INDEX iPlayed = 0; iPlayed < pli.pli_apaPlayedAnims.Count(); iPlayed++) {
    const PlayedAnimImp &pai = pli.pli_apaPlayedAnims[iPlayed];
    const CAnimation *pan = CAnimHost::FindAnimation(pah, pai.pai_idAnimation);
    if (pan == nullptr || pan->an_paehHolder == nullptr || pan->an_paehHolder->aeh_caeEvents.Count() == 0) continue;
    const BOOL bReverse = (pai.pai_ulFlags & PAF_REVERSE) != 0;
    const PlayedAnimEval paeA = CAnimQueue::EvaluatePlayedAnim(bReverse ? tmNow : tmLast, &pli, &pai, pan);
    const PlayedAnimEval paeB = CAnimQueue::EvaluatePlayedAnim(bReverse ? tmLast : tmNow, &pli, &pai, pan);
    SEventFiring &ef = _ee.ee_aefWork.Push();
    ef.ef_ulPlayedAnim = pai.pai_ulIdent;
    ef.ef_idAnimation = pai.pai_idAnimation;
    ef.ef_ulFlags = pai.pai_ulFlags;
    ef.ef_pan = pan;
    ef.ef_fSecondsA = paeA.pae_fSeconds;
    ef.ef_fPositionA = paeA.pae_fPosition;
    ef.ef_fSecondsB = paeB.pae_fSeconds;
    ef.ef_fPositionB = paeB.pae_fPosition;
    if (paeB.pae_fStrength > 0.0f) {
      for (INDEX i = 0; i < aqi.aq_aaaeActiveEvents.Count(); i++) {
        ActiveAnimEvent &aae = aqi.aq_aaaeActiveEvents[i];
        if (aae.aae_ulAnimation == pai.pai_ulIdent) aae.aae_ulLastActive = _ee.ee_ulSerial;
      }
    }
  }
}

// Finds the event of a record that lost it, by animation name and index.
void RestoreLostEvent(ActiveAnimEvent &aae, CAnimHost *pah) {
  conTrace("Trying to restore lost active anim event %1 from '%2' animation.\n", aae.aae_iEventIndex,
           aae.aae_idAnimation.GetName());
  const CAnimation *pan = CAnimHost::FindAnimation(pah, aae.aae_idAnimation);
  if (pan == nullptr || pan->an_paehHolder == nullptr) return;
  const CDynamicContainer<CAnimEvent, true> &caeEvents = pan->an_paehHolder->aeh_caeEvents;
  if (aae.aae_iEventIndex < 0 || aae.aae_iEventIndex >= caeEvents.Count()) return;
  aae.aae_paeEvent = caeEvents[aae.aae_iEventIndex];
}

void TerminateGoneEvents(CAnimQueue *paq, CAnimHost *pah, CAnimEventHandler *paeh) {
  CStaticStackArray<ActiveAnimEvent> &aaae = paq->aq_paqi->aq_aaaeActiveEvents;
  for (INDEX i = aaae.Count() - 1; i >= 0; i--) {
    if (i >= aaae.Count() || aaae[i].aae_ulLastActive == _ee.ee_ulSerial) continue;
    // Removed before anything is called: the last record takes its place.
    ActiveAnimEvent aae = aaae[i];
    aaae.RemoveAt(i);
    if (aae.aae_paeEvent == nullptr) RestoreLostEvent(aae, pah);
    if (aae.aae_paeEvent == nullptr) {
      conError("Can't find terminate active animation event %1 from '%2' animation.\n", aae.aae_iEventIndex,
               aae.aae_idAnimation.GetName());
      continue;
    }
    HoldWalkedHost();
    // A record read from a saved game knows no handler: the evaluating one ends it.
    aae.aae_paeEvent->Terminate(aae.aae_paehHandler != nullptr ? aae.aae_paehHandler : paeh, aae.aae_ulEvent);
  }
}

void FireEvents(const SEventFiring &ef, CAnimQueue *paq, CAnimEventHandler *paeh) {
  const CAnimation *pan = ef.ef_pan;
  const BOOL bReverse = (ef.ef_ulFlags & PAF_REVERSE) != 0;
  const BOOL bLooping = (ef.ef_ulFlags & PAF_LOOPING) != 0;
  FLOAT fA = ef.ef_fPositionA;
  FLOAT fB = ef.ef_fPositionB;
  BOOL bFirstLoop = TRUE;
  if (bLooping) {
    const FLOAT fFirst = (FLOAT)pan->an_iFirstFrame;
    const FLOAT fLast = (FLOAT)pan->an_iLastFrame;
    const FLOAT fSpan = (FLOAT)((SQUAD)pan->an_iLastFrame - (SQUAD)pan->an_iFirstFrame + 1);
    // Before its start a played animation stands at the frame it starts from.
    if (ef.ef_fSecondsA < 0.0f) fA = bReverse ? fLast : fFirst;
    if (ef.ef_fSecondsB < 0.0f) fB = bReverse ? fLast : fFirst;
    // From between the last frame and the loop end into the next loop.
    if (fA > fLast) {
      fA -= fSpan;
      if (fB > fLast) fB -= fSpan;
    }
    // Measured in seconds at the later mark, whatever the play speed.
    const FLOAT fSecondsLater = bReverse ? ef.ef_fSecondsA : ef.ef_fSecondsB;
    if (fSecondsLater > pan->an_fSecPerFrame * fSpan) bFirstLoop = FALSE;
  }
  const ULONG ulSkipped = bReverse ? AEF_ONLY_FORWARD : AEF_ONLY_REVERSE;
  const CDynamicContainer<CAnimEvent, true> &caeEvents = pan->an_paehHolder->aeh_caeEvents;
  for (INDEX i = 0; i < caeEvents.Count(); i++) {
    CAnimEvent *pae = caeEvents[i];
    if (pae == nullptr) continue;
    FLOAT f = pae->ae_fFrame;
    if (!std::isfinite(f)) continue;
    // An event on the last frame fires when a non-looping animation stops there.
    if (f == (FLOAT)pan->an_iLastFrame) f -= 0.0001f;
    if (!(fA <= f && f < fB)) continue;
    if (!bFirstLoop && (pae->ae_ulFlags & AEF_ONLY_FIRST_LOOP)) continue;
    if (pae->ae_ulFlags & ulSkipped) continue;
    CAnimQueueImp &aqi = *paq->aq_paqi;
    const ULONG ulSerial = aqi.aq_ulEventCounter++;
    HoldWalkedHost();
    if (!pae->Start(paeh, paq, ulSerial, ef.ef_ulPlayedAnim)) continue;
    ActiveAnimEvent &aae = paq->aq_paqi->aq_aaaeActiveEvents.Push();
    aae.aae_ulEvent = ulSerial;
    aae.aae_ulAnimation = ef.ef_ulPlayedAnim;
    aae.aae_ulLastActive = _ee.ee_ulSerial;
    aae.aae_paeEvent = pae;
    aae.aae_idAnimation = ef.ef_idAnimation;
    aae.aae_iEventIndex = i;
    aae.aae_paehHandler = paeh;
  }
}

}  // namespace

void mdlEvaluateAnimEvents(CAnimQueue *paq, CAnimEventHandler *paeh, const Time &tmNow, const Time &tmLast) {
  CProfileScope ps(mdl_idEvaluateAnimEvents);
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  // The work list and the serial serve one evaluation at a time.
  if (CODEGUARD_CHECK(_ee.ee_bRunning)) return;
  SEvaluationMark em;
  _ee.ee_ulSerial++;
  CAnimHost *pah = paq->GetEvaluationHost();
  _ee.ee_pahWalked = pah;
  CStaticStackArray<SEventFiring> &aef = _ee.ee_aefWork;
  CollectPlayedAnims(paq, pah, tmNow, tmLast);
  TerminateGoneEvents(paq, pah, paeh);
  for (INDEX i = 0; i < aef.Count(); i++) FireEvents(aef[i], paq, paeh);
  aef.PopAll();
}

ULONG mdlGetAnimEventEvaluationSerial(void) { return _ee.ee_ulSerial; }
BOOL mdlIsEvaluatingAnimEvents(void) { return _ee.ee_bRunning; }
