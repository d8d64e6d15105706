// Opening, pruning and cloning states, adding, finding and removing played
// animations.

#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {

// Negative when the start time lies ahead of the current time.
FLOAT SecondsSince(const Time &tmStart) { return timToSeconds(tim_tmCurrentTime - tmStart); }

// Appends a state opened now; gives its index.
INDEX AppendState(CAnimQueueImp &aqi, FLOAT fFadeTime) {
  PlayedListImp &pli = aqi.aq_aplLists.Push();
  // Counting up before use makes the first identifier 1. Handles store this number instead of an
  // index, because indices shift when older states are pruned.
  pli.pli_ulIdent = ++aqi.aq_ulPlayedLists;
  pli.pli_tmStartTime = tim_tmCurrentTime;
  pli.pli_fFadeTime = fFadeTime;
  // The stored inverse spares a division later: a fade of 0.25 seconds gives 4. A fade of 0 would
  // divide by zero, so it gets 1.
  pli.pli_fOoFadeTime = fFadeTime != 0.0f ? 1.0f / fFadeTime : 1.0f;
  pli.pli_apaPlayedAnims.PopAll();
  return aqi.aq_aplLists.Count() - 1;
}

// The last played animation of the name in a state, or -1.
INDEX FindNewestOfName(const PlayedListImp &pli, const IDENT &idAnimation) {
  // Goes backwards through the list, which is ordered by group first and by addition within a
  // group. Of two plays with the same name, the one in the higher group is therefore found, even
  // if the other was added later.
  for (INDEX i = pli.pli_apaPlayedAnims.Count() - 1; i >= 0; i--) {
    if (pli.pli_apaPlayedAnims[i].pai_idAnimation == idAnimation) return i;
  }
  return -1;
}

}  // namespace

CAnimQueue::CAnimQueue() : aq_paqi(new (mdTypeOf<CAnimQueueImp>()) CAnimQueueImp) {}

CAnimQueue::~CAnimQueue() {
  // The counterpart of the typed allocation in the constructor; the queue is the sole owner, which
  // is why copying is deleted.
  obDeleteObject(aq_paqi);
  aq_paqi = nullptr;
}

CAnimHost *CAnimQueue::GetAnimHost(void) { return nullptr; }
// Goes through the virtual GetAnimHost, so a queue that overrides only that one evaluates with the
// same host.
CAnimHost *CAnimQueue::GetEvaluationHost(void) { return GetAnimHost(); }

CAnimHost *CModelAnimQueue::GetAnimHost(void) {
  if (maq_pmiModel == nullptr || maq_pmiModel->mi_pmcConfiguration == nullptr) return nullptr;
  return maq_pmiModel->mi_pmcConfiguration->mc_pahAnimHost.Get();
}

PlayedListImp *CAnimQueue::GetNewestState(void) {
  // The pointer leads into the state array, so adding or pruning states can invalidate it.
  if (aq_paqi == nullptr || aq_paqi->aq_aplLists.Count() == 0) return nullptr;
  return &aq_paqi->aq_aplLists[aq_paqi->aq_aplLists.Count() - 1];
}

void CAnimQueue::NewClearState(CAnimQueue *paq, FLOAT fFadeTime) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  // Pruning comes before the append, so states that this new one covers at once, as with a fade of
  // 0, stay until the next pruning.
  PruneStates(paq);
  AppendState(*paq->aq_paqi, fFadeTime);
  paq->aq_paqi->aq_ulAge++;
}

void CAnimQueue::NewClonedState(CAnimQueue *paq, FLOAT fFadeTime) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  CAnimHost *pah = paq->GetEvaluationHost();
  // Checked before pruning and appending, so a queue without a host keeps its states unchanged.
  if (CODEGUARD_CHECK(pah == nullptr)) return;
  PruneStates(paq);
  CAnimQueueImp &aqi = *paq->aq_paqi;
  const INDEX iNew = AppendState(aqi, fFadeTime);
  // Without an older state there is nothing to copy, and the new state stays empty.
  if (iNew > 0) {
    // By index: appending may have moved the states.
    const PlayedListImp &pliOld = aqi.aq_aplLists[iNew - 1];
    PlayedListImp &pliNew = aqi.aq_aplLists[iNew];
    for (INDEX i = 0; i < pliOld.pli_apaPlayedAnims.Count(); i++) {
      const PlayedAnimImp &pai = pliOld.pli_apaPlayedAnims[i];
      if (pai.pai_ulFlags & PAF_REMOVEONEND) {
        const CAnimation *pan = CAnimHost::FindAnimation(pah, pai.pai_idAnimation);
        if (pan == nullptr) continue;
        // Strength is evaluated in the old state, since that state's fade time governs the
        // fade-out. A play that has ended but is still fading has strength above 0 and is carried
        // over.
        if (EvaluatePlayedAnim(tim_tmCurrentTime, &pliOld, &pai, pan).pae_fStrength <= 0.0f) continue;
      }
      // The copy keeps its identifier and start time, so the animation runs on without restarting.
      // Copying in order also keeps the group order.
      pliNew.pli_apaPlayedAnims.Push(pai);
    }
  }
  aqi.aq_ulAge++;
}

PlayedAnimImp *CAnimQueue::AddAnim(CAnimQueue *paq, const IDENT &idAnimation, ULONG ulFlags, FLOAT fSpeed,
                                   FLOAT fStrength, INDEX iGroup) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return nullptr;
  PlayedListImp *ppli = paq->GetNewestState();
  if (CODEGUARD_CHECK(ppli == nullptr)) return nullptr;
  CStaticStackArray<PlayedAnimImp> &apai = ppli->pli_apaPlayedAnims;
  INDEX iAt = apai.Count();
  for (INDEX i = 0; i < apai.Count(); i++) {
    // Finds the first play of a higher group. Adding group 1 to groups 0, 1, 1, 2 gives index 3,
    // after the existing 1s and before the 2.
    if (apai[i].pai_iAnimationGroup > iGroup) {
      iAt = i;
      break;
    }
  }
  apai.Push();
  // Shifts from the end so that each play is copied before its place is overwritten.
  for (INDEX i = apai.Count() - 1; i > iAt; i--) apai[i] = apai[i - 1];
  PlayedAnimImp &pai = apai[iAt];
  // After the shift this place still holds the play that moved up; the reset clears every field
  // before the new values go in.
  pai = PlayedAnimImp();
  pai.pai_ulIdent = ++paq->aq_paqi->aq_ulPlayedAnims;
  pai.pai_tmStartTime = tim_tmCurrentTime;
  pai.pai_fSpeedMul = fSpeed;
  // A speed of 0 has no inverse; the evaluation does not need one.
  pai.pai_fOoSpeedMul = fSpeed != 0.0f ? 1.0f / fSpeed : 0.0f;
  pai.pai_fTimeOffset = 0.0f;
  pai.pai_fAnimStrength = fStrength;
  pai.pai_idAnimation = idAnimation;
  pai.pai_ulFlags = ulFlags;
  pai.pai_iAnimationGroup = iGroup;
  paq->aq_paqi->aq_ulAge++;
  return &pai;
}

void CAnimQueue::PruneStates(CAnimQueue *paq) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  CAnimQueueImp &aqi = *paq->aq_paqi;
  INDEX iCovering = -1;
  // Searching from the newest finds the latest state that has fully faded in, and nothing below it
  // is needed. With fades of 0.5 and ages of 5, 2, 0.7 and 0.2 seconds, index 2 covers and the
  // first two states go.
  for (INDEX i = aqi.aq_aplLists.Count() - 1; i >= 0; i--) {
    const PlayedListImp &pli = aqi.aq_aplLists[i];
    if (SecondsSince(pli.pli_tmStartTime) >= pli.pli_fFadeTime) {
      iCovering = i;
      break;
    }
  }
  // -1 means no state has faded in yet, and 0 that the covering state is already the oldest;
  // neither leaves anything to drop.
  if (iCovering <= 0) return;
  // Each removal moves the rest down, so the oldest is at index 0 every time.
  for (INDEX i = 0; i < iCovering; i++) aqi.aq_aplLists.RemoveAtKeepOrder(0);
  aqi.aq_ulAge++;
}

PlayedAnim CAnimQueue::FindAnim(CAnimQueue *paq, const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return PlayedAnim();
  PlayedListImp *ppli = paq->GetNewestState();
  if (ppli == nullptr) return PlayedAnim();
  const INDEX i = FindNewestOfName(*ppli, idAnimation);
  if (i < 0) return PlayedAnim();
  // The result holds identifiers rather than a pointer, so it stays usable when the arrays move,
  // and simply finds nothing once its state is pruned.
  PlayedAnim pa;
  pa.pa_ulAnim = ppli->pli_apaPlayedAnims[i].pai_ulIdent;
  pa.pa_ulList = ppli->pli_ulIdent;
  pa.pa_paq = paq;
  return pa;
}

PlayedAnim CAnimQueue::GetNewestAnim(CAnimQueue *paq) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return PlayedAnim();
  PlayedListImp *ppli = paq->GetNewestState();
  if (ppli == nullptr) return PlayedAnim();
  // Identifiers grow with every addition and clones keep theirs.
  INDEX iNewest = -1;
  // The last element need not be the newest, as the list is ordered by group: a play added to
  // group 0 stands before an older one in group 2. So all identifiers are compared.
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    if (iNewest < 0 || ppli->pli_apaPlayedAnims[i].pai_ulIdent > ppli->pli_apaPlayedAnims[iNewest].pai_ulIdent) {
      iNewest = i;
    }
  }
  if (iNewest < 0) return PlayedAnim();
  PlayedAnim pa;
  pa.pa_ulAnim = ppli->pli_apaPlayedAnims[iNewest].pai_ulIdent;
  pa.pa_ulList = ppli->pli_ulIdent;
  pa.pa_paq = paq;
  return pa;
}

void CAnimQueue::SetAnimTimeOffset(const PlayedAnim *ppa, FLOAT fSeconds) {
  PlayedAnimImp *ppai = FindPlayingAnim(ppa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return;
  ppai->pai_fTimeOffset = std::isfinite(fSeconds) ? fSeconds : 0.0f;
  // Following pa_paq is possible here because FindPlayingAnim gives null for a null reference or
  // queue.
  ppa->pa_paq->aq_paqi->aq_ulAge++;
}

PlayedListImp *CAnimQueue::FindState(const PlayedList *ppl) {
  if (CODEGUARD_CHECK(ppl == nullptr || ppl->pl_paq == nullptr || ppl->pl_paq->aq_paqi == nullptr ||
                      ppl->pl_ulList == (ULONG)-1)) {
    return nullptr;
  }
  CStaticStackArray<PlayedListImp> &apli = ppl->pl_paq->aq_paqi->aq_aplLists;
  // A state that is not found gives null without a report of its own, since pruning removes states
  // in normal use.
  for (INDEX i = apli.Count() - 1; i >= 0; i--) {
    if (apli[i].pli_ulIdent == ppl->pl_ulList) return &apli[i];
  }
  return nullptr;
}

PlayedAnimImp *CAnimQueue::FindPlayingAnim(const PlayedAnim *ppa) {
  if (CODEGUARD_CHECK(ppa == nullptr || ppa->pa_paq == nullptr || ppa->pa_ulAnim == (ULONG)-1 ||
                      ppa->pa_ulList == (ULONG)-1)) {
    return nullptr;
  }
  PlayedList pl;
  pl.pl_ulList = ppa->pa_ulList;
  pl.pl_paq = ppa->pa_paq;
  // Cloned plays share their identifier, so the state identifier decides which copy is meant. A
  // reference taken before cloning still leads to the copy in the older state.
  PlayedListImp *ppli = FindState(&pl);
  if (ppli == nullptr) return nullptr;
  for (INDEX i = ppli->pli_apaPlayedAnims.Count() - 1; i >= 0; i--) {
    if (ppli->pli_apaPlayedAnims[i].pai_ulIdent == ppa->pa_ulAnim) return &ppli->pli_apaPlayedAnims[i];
  }
  return nullptr;
}

Time CAnimQueue::GetAnimStartTime(const PlayedAnim *ppa) {
  PlayedAnimImp *ppai = FindPlayingAnim(ppa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return Time{0};
  return ppai->pai_tmStartTime;
}

void CAnimQueue::SetAnimStartTime(const PlayedAnim *ppa, const Time &tmStart) {
  PlayedAnimImp *ppai = FindPlayingAnim(ppa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return;
  ppai->pai_tmStartTime = tmStart;
}

BOOL CAnimQueue::SetAnimSpeedKeepPhase(CAnimQueue *paq, const IDENT &idAnimation, FLOAT fSpeed) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return FALSE;
  // A speed of 0 has no phase to keep.
  if (!(fSpeed > 0.0f) || !std::isfinite(fSpeed)) return FALSE;
  PlayedListImp *ppli = paq->GetNewestState();
  if (ppli == nullptr) return FALSE;
  const INDEX i = FindNewestOfName(*ppli, idAnimation);
  if (i < 0) return FALSE;
  PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
  // The phase is speed x (elapsed + offset): the offset takes up the change.
  const FLOAT fElapsed = (pai.pai_ulFlags & PAF_MANUAL_STEP) ? 0.0f : SecondsSince(pai.pai_tmStartTime);
  // At speed 1, 2 seconds in with no offset, the phase is 2. Changing to speed 2 gives an offset
  // of 2 x 1 / 2 - 2 = -1, and 2 x (2 - 1) is again 2. A play stepped by hand counts no elapsed
  // time, so its offset alone is rescaled.
  const FLOAT fOffset = (fElapsed + pai.pai_fTimeOffset) * pai.pai_fSpeedMul / fSpeed - fElapsed;
  // A tiny new speed can overflow the division; leaving before any field is written keeps the play
  // as it was.
  if (!std::isfinite(fOffset)) return FALSE;
  pai.pai_fTimeOffset = fOffset;
  pai.pai_fSpeedMul = fSpeed;
  pai.pai_fOoSpeedMul = 1.0f / fSpeed;
  paq->aq_paqi->aq_ulAge++;
  return TRUE;
}

void CAnimQueue::RemoveAnim(CAnimQueue *paq, const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  PlayedListImp *ppli = paq->GetNewestState();
  if (ppli == nullptr) return;
  const INDEX i = FindNewestOfName(*ppli, idAnimation);
  if (i < 0) return;
  // Takes out one play; others of the same name stay, as do the copies in older states. Keeping
  // the order matters because AddAnim relies on the list being sorted by group.
  ppli->pli_apaPlayedAnims.RemoveAtKeepOrder(i);
  paq->aq_paqi->aq_ulAge++;
}

void CAnimQueue::RemoveAnimGroup(CAnimQueue *paq, INDEX iGroup) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  PlayedListImp *ppli = paq->GetNewestState();
  if (ppli == nullptr) return;
  // Runs backwards so that a removal moves only plays already visited, and none is skipped.
  for (INDEX i = ppli->pli_apaPlayedAnims.Count() - 1; i >= 0; i--) {
    if (ppli->pli_apaPlayedAnims[i].pai_iAnimationGroup != iGroup) continue;
    ppli->pli_apaPlayedAnims.RemoveAtKeepOrder(i);
    paq->aq_paqi->aq_ulAge++;
  }
}
