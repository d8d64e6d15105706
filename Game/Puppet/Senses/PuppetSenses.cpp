// What the puppet perceives, as events and path markers change it: the
// threat sensitivity, and the foe a trigger names.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"

namespace {

BOOL IsBlind(EThreatSensitivity ts) {
  return ts == TS_DEADHORSE || ts == TS_DAMAGEONLY || ts == TS_BLINDANDDEAF || ts == TS_BLIND;
}

BOOL IsDeaf(EThreatSensitivity ts) {
  return ts == TS_DEADHORSE || ts == TS_DAMAGEONLY || ts == TS_BLINDANDDEAF || ts == TS_DEAF;
}

}  // namespace

INDEX CPuppetEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_STOPBLINDNESS:
    case EEID_STOPDEAFNESS: {
      // Each event restores one sense: blind and deaf keeps the other one lost.
      if (en_tsCurrentThreatSensitivity == TS_BLINDANDDEAF) {
        ChangeThreatSensitivity(ee.ee_iEventID == EEID_STOPBLINDNESS ? TS_DEAF : TS_BLIND);
      } else {
        ChangeThreatSensitivity(TS_STANDARD);
      }
      return 0;
    }
    case EEID_TRIGGER: {
      const auto *peeCaused = dynamic_cast<const CCausedEntityEvent *>(&ee);
      CEntity *penCaused = peeCaused != nullptr ? peeCaused->ee_henCaused.Get() : nullptr;
      CPlayerPuppetEntity *penPlayer = GetPlayerOrClosestPlayer(penCaused, penCaused);
      CBrainEntity *pbr = GetBrain();
      CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
      CBrainEntity *pbrPlayer = penPlayer != nullptr ? penPlayer->GetBrain() : nullptr;
      if (pfm == nullptr || pbrPlayer == nullptr) return 0;
      // The player who set the trigger off is forced on the puppet for good.
      pfm->AssignFoe(Handle<CEntity>(pbrPlayer), FH_FORCED, -1.0f);
      return pfm->en_henFoe.Get() == pbrPlayer ? 1 : 0;
    }
    default: return ee.ee_iEventID;
  }
}

void CPuppetEntity::ChangeThreatSensitivity(EThreatSensitivity ts) {
  if (ts == en_tsCurrentThreatSensitivity) return;
  en_tsCurrentThreatSensitivity = ts;
  CBrainEntity *pbr = GetBrain();
  if (CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr) pfm->ThinkAgainNextStep();
}

void CPuppetEntity::ApplyMarkerSenses(void) {
  const auto *penMarker = dynamic_cast<const CVQ1EnemyMarkerEntity *>(en_penCurrentPathMarker.Get());
  if (penMarker == nullptr) return;
  const BoolEType betBlind = penMarker->en_betBlind;
  const BoolEType betDeaf = penMarker->en_betDeaf;
  if (betBlind != BET_IGNORE || betDeaf != BET_IGNORE) {
    const EThreatSensitivity ts = en_tsCurrentThreatSensitivity;
    // A dead horse or damage-only puppet blinded and deafened stays as it is.
    const BOOL bNumb = ts == TS_DEADHORSE || ts == TS_DAMAGEONLY;
    const BOOL bWillHear = betDeaf == BET_FALSE || (betDeaf == BET_IGNORE && !IsDeaf(ts));
    const BOOL bWillBeBlind = betBlind == BET_TRUE || (IsBlind(ts) && betBlind != BET_FALSE);
    if (bWillBeBlind) {
      if (bWillHear) {
        ChangeThreatSensitivity(TS_BLIND);
      } else if (!bNumb) {
        ChangeThreatSensitivity(TS_BLINDANDDEAF);
      }
    } else if (!bWillHear) {
      ChangeThreatSensitivity(TS_DEAF);
    } else if (ts != TS_INFINITE_SENSE) {
      ChangeThreatSensitivity(TS_STANDARD);
    }
  }
  if (penMarker->en_bStartTactics) en_henDesiredTacticEntity = en_henDefaultTacticEntity;
}
