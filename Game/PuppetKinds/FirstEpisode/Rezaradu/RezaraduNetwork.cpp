// The boss on network clients: the replicated size and trigger, the death
// a client shows once, the client's local growth kept near the server's,
// and the presentation steps that the server sends on.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

namespace {

// The time the growth must have started for the size to lie on it; now
// when the seconds are of no use.
Time GrowthStartFor(FLOAT fSize, FLOAT fStartSize, FLOAT fRate) {
  const Time tmNow = prjGetCurrentTime();
  const DOUBLE dSeconds = ((DOUBLE)rzdFinite(fSize) - (DOUBLE)rzdFinite(fStartSize)) / (DOUBLE)fRate;
  if (!std::isfinite(dSeconds) || std::fabs(dSeconds) > 1e6) return tmNow;
  return tmNow - simSecondsToTime(dSeconds);
}

}  // namespace

ENetBehavior CVQ1RezaraduPuppetEntity::GetNetBehavior(void) const { return NEB_STATIC; }

BOOL CVQ1RezaraduPuppetEntity::RelayToClients(const char *strFunction) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  return gieRunsFromAuthority(as, strFunction);
}

void CVQ1RezaraduPuppetEntity::PrepareNetSync(void) {
  CPuppetEntity::PrepareNetSync();
  en_fNetCurrentSize = en_fCurrentSize;
  en_bNetTriggered = en_bTriggered;
}

void CVQ1RezaraduPuppetEntity::ApplyReceivedState(INDEX iArgument) {
  if (!en_bAliveOnClient) return;
  if (!TestFlag16()) {
    en_bAliveOnClient = FALSE;
    if (en_bTriggered) StopStepping();
    ReSetMechanism();
    PlayDeathEffects();
    return;
  }
  // The rise itself arrives as the server's call.
  if (en_bNetTriggered && !en_bTriggered) ShowTriggered();
  en_fCurrentSize = rzdFinite(en_fCurrentSize);
  en_fNetCurrentSize = rzdFinite(en_fNetCurrentSize);
  en_fGrowthStartSize = rzdFinite(en_fGrowthStartSize);
  en_fGrowthEndSize = rzdFinite(en_fGrowthEndSize);
  if (en_fGrowthStartSize > en_fCurrentSize) en_fCurrentSize = en_fGrowthStartSize;
  if (en_fCurrentSize != en_fNetCurrentSize) {
    const BOOL bLocalGrowth = en_tmGrowthStart != REZARADU_NO_TIME;
    if (en_fGrowthStartSize != en_fGrowthEndSize) {
      if (!bLocalGrowth) en_tmGrowthStart = GrowthStartFor(en_fCurrentSize, en_fGrowthStartSize, GetGrowthRate());
    } else if (!bLocalGrowth) {
      en_fCurrentSize = en_fNetCurrentSize;
    } else {
      en_fGrowthStartSize = en_fCurrentSize;
      en_tmGrowthStart = prjGetCurrentTime();
    }
  }
  en_fClientCurrentSizeError = en_fCurrentSize - en_fNetCurrentSize;
  CPuppetEntity::ApplyReceivedState(iArgument);
}

void CVQ1RezaraduPuppetEntity::MeltClientSizeError(void) {
  static const CJorrNetworkParams snpDefault;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CJorrNetworkParams &snp = pggp != nullptr ? pggp->ggp_snpNetworkParams : snpDefault;
  const FLOAT e = rzdFinite(en_fClientCurrentSizeError);
  if (std::fabs(e) < snp.snp_fIgnoredAnimOffsetError) {
    en_fClientCurrentSizeError = 0.0f;
    return;
  }
  FLOAT k = 1.0f;
  if (std::fabs(e) < snp.snp_fTeleportedAnimOffsetError) {
    k = 1.0f - std::exp(-rzdFinite(prjGetTimeStep()) * rzdFinite(snp.snp_fAnimOffsetErrorMeltingFactor));
    if (!std::isfinite(k)) k = 1.0f;
  }
  en_fCurrentSize = rzdFinite(en_fCurrentSize) - e * k;
  en_fClientCurrentSizeError = e - e * k;
  // The rate is never 0 (GetGrowthRate), so the growth follows the size.
  en_tmGrowthStart = GrowthStartFor(en_fCurrentSize, en_fGrowthStartSize, GetGrowthRate());
}
