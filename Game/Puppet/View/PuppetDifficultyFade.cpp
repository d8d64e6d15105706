// On the hardest difficulty puppets blink: each is seen for 1.5 s of every
// 2.25 s, fading in and out over half a second, at a phase of its own.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT BLINK_CYCLE = 2.25f;
constexpr FLOAT BLINK_SEEN = 1.5f;
constexpr FLOAT BLINK_RAMP = 1.0f / 3.0f;  // of the seen part, at each end
// Spreads the phases of the puppets over the cycle.
constexpr FLOAT BLINK_PHASE_SPREAD = 123.456f;
// Puppets are fully seen at the very start of a game.
constexpr FLOAT BLINK_START = 0.1f;

FLOAT BlinkFade(FLOAT fSeconds, FLOAT fRnd) {
  if (fSeconds <= BLINK_START) return 1.0f;
  const FLOAT fX = std::fmod(fSeconds + fRnd * BLINK_PHASE_SPREAD, BLINK_CYCLE);
  if (fX <= 0.0f || fX >= BLINK_SEEN) return 0.0f;
  const FLOAT fU = fX / BLINK_SEEN;
  FLOAT fFade = 1.0f;
  if (fU < BLINK_RAMP) {
    fFade = fU / BLINK_RAMP;
  } else if (fU > 1.0f - BLINK_RAMP) {
    fFade = (1.0f - fU) / BLINK_RAMP;
  }
  return std::clamp(fFade, 0.0f, 1.0f);
}
}  // namespace

void CPuppetEntity::UpdateDifficultyFade(void) {
  const CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr || pgie->GetDifficulty() != GD_FRANTIC) return;
  CModelRenderable *pmr = en_pre;
  if (pmr == nullptr) return;
  if (!(en_pnfNetFlags & PNF_ALIVE)) {
    if (pmr->mr_fFadeFactor != 1.0f) pmr->mr_fFadeFactor = std::min(pmr->mr_fFadeFactor + prjGetTimeStep(), 1.0f);
    return;
  }
  pmr->mr_fFadeFactor = BlinkFade(timToSeconds(prjGetCurrentTime()), en_fRnd);
}
