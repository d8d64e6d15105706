#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Base/Log/CodeGuard.h"

void CModelAnimQueue::RemovePlayingAnim(CModelAnimQueue *paq, const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(paq == nullptr || paq->aq_paqi == nullptr)) return;
  PlayedListImp *ppli = paq->GetNewestState();
  if (ppli == nullptr) return;
  // From the back, so removing does not skip the next record.
  for (INDEX i = ppli->pli_apaPlayedAnims.Count() - 1; i >= 0; i--) {
    if (ppli->pli_apaPlayedAnims[i].pai_idAnimation != idAnimation) continue;
    ppli->pli_apaPlayedAnims.RemoveAtKeepOrder(i);
    paq->aq_paqi->aq_ulAge++;
  }
}
