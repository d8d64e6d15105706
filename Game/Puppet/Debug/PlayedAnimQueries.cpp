/*
 * Answers questions about a played animation from a reference that holds identifiers, not a
 * pointer to the record. Each query looks the record up again through CAnimQueue::FindPlayingAnim,
 * so a reference may outlast its animation. pupListPlayedAnims makes such references for one
 * state.
 */
#include "Game/Puppet/Debug/PlayedAnimQueries.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"

IDENT pupGetPlayedAnimName(const PlayedAnim &pa) {
  const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return IDENT();
  return ppai->pai_idAnimation;
}

FLOAT pupGetPlayedAnimStrength(const PlayedAnim &pa) {
  const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return 0.0f;
  return ppai->pai_fAnimStrength;
}

ULONG pupGetPlayedAnimFlags(const PlayedAnim &pa) {
  const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return 0;
  return ppai->pai_ulFlags;
}

INDEX pupCountPlayedAnimEvents(const PlayedAnim &pa) {
  const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
  if (CODEGUARD_CHECK(ppai == nullptr)) return 0;
  const CStaticStackArray<ActiveAnimEvent> &aaae = pa.pa_paq->aq_paqi->aq_aaaeActiveEvents;
  INDEX ct = 0;
  for (INDEX i = 0; i < aaae.Count(); i++) {
    // Matches the play's identifier, not the animation's name, so two plays of one animation are
    // counted apart.
    if (aaae[i].aae_ulAnimation == ppai->pai_ulIdent) ct++;
  }
  return ct;
}

// Counts what the animation defines, whether or not any of it is active now. The play only
// supplies the name to look up in the host.
INDEX pupCountAnimationEvents(const PlayedAnim &pa) {
  const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
  if (ppai == nullptr || pa.pa_paq == nullptr) return 0;
  const CAnimation *pan = CAnimHost::FindAnimation(pa.pa_paq->GetAnimHost(), ppai->pai_idAnimation);
  if (pan == nullptr || pan->an_paehHolder == nullptr) return 0;
  return pan->an_paehHolder->aeh_caeEvents.Count();
}

// Does not empty the array first, so entries already there stay in front.
void pupListPlayedAnims(CAnimQueue *paq, const PlayedListImp &pli, CStaticStackArray<PlayedAnim> &apa) {
  for (INDEX i = 0; i < pli.pli_apaPlayedAnims.Count(); i++) {
    PlayedAnim &pa = apa.Push();
    pa.pa_ulAnim = pli.pli_apaPlayedAnims[i].pai_ulIdent;
    pa.pa_ulList = pli.pli_ulIdent;
    pa.pa_paq = paq;
  }
}
