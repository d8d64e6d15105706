// The operator's fire buttons drive the puppet's attacks: edges of the
// operator's action bits become presses, holds and releases.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>

namespace {

constexpr INDEX ctOperatorFireButtons = 4;

// The operator holding the pressed bits and the bits whose next release is
// swallowed; null without one.
CPlayerBrainEntity *ButtonOperatorOf(const Handle<CEntity> &henOperator) {
  return dynamic_cast<CPlayerBrainEntity *>(henOperator.Get());
}

}  // namespace

BOOL CPuppetEntity::IsActionBitSet(INDEX iBit) {
  CPlayerBrainEntity *pbr = ButtonOperatorOf(en_henOperator);
  if (pbr == nullptr || iBit < 0 || iBit >= 8) return FALSE;
  const UBYTE ubBit = UBYTE(1U << iBit);
  return (pbr->en_ubFireButtonStates & ubBit) != 0 && (pbr->en_ubMustReleaseButtons & ubBit) == 0;
}

void CPuppetEntity::OnFireButtonHeld(INDEX iButton) {
  if (en_psState == PS_SHOOTING) {
    en_tmAttackDesired = prjGetCurrentTime();
  } else {
    OnFireButtonDown(iButton);
  }
}

void CPuppetEntity::OnFireButtonDown(INDEX iButton) { FireButtonPressed(iButton, FALSE); }

void CPuppetEntity::OnFireButtonUp(INDEX iButton) { FireButtonReleased(iButton); }

void CPuppetEntity::HandleOperatorFireButtons(void) {
  CPlayerBrainEntity *pbr = ButtonOperatorOf(en_henOperator);
  if (pbr == nullptr) return;
  const UBYTE ubCurrent = pbr->en_ubFireButtonStates;
  const UBYTE ubLast = en_ubLastSeenFireButtonStates;
  for (INDEX iButton = 0; iButton < ctOperatorFireButtons; iButton++) {
    const UBYTE ubBit = UBYTE(1U << iButton);
    const BOOL bNow = (ubCurrent & ubBit) != 0;
    const BOOL bBefore = (ubLast & ubBit) != 0;
    const BOOL bDown = bNow && !bBefore;
    const BOOL bUp = bBefore && !bNow;
    // A blocked button waits for its release and does nothing else.
    if (pbr->en_ubMustReleaseButtons & ubBit) {
      if (bUp) pbr->en_ubMustReleaseButtons &= UBYTE(~ubBit);
      continue;
    }
    if (bNow) OnFireButtonHeld(iButton);
    const BOOL bCarrying = en_henCarrying.Get() != nullptr && iButton == 0;
    if (bDown) {
      if (iButton == 0) en_tmFire0Pressed = prjGetCurrentTime();
      if (bCarrying) {
        OnObjectThrowPrepare();
      } else {
        OnFireButtonDown(iButton);
      }
    }
    if (bUp) {
      if (bCarrying) {
        ThrowCarriedObject(GetThrowPowerRatio());
      } else {
        OnFireButtonUp(iButton);
      }
    }
  }
  en_ubLastSeenFireButtonStates = ubCurrent;
}

const CObjectManipulationParams *CPuppetEntity::GetObjectManipulationParams(void) {
  // The strengthened values are chosen per throw; the shared parameters
  // stay as they are for every other puppet of the kind.
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return nullptr;
  const CObjectManipulation &om = ppp->pp_omObjectManipulation;
  return IsOnProteins() ? &om.om_ompOnProteins : &om.om_ompNormal;
}

FLOAT CPuppetEntity::GetThrowPowerRatio(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fMin = pggp != nullptr ? pggp->ggp_fMinObjectShootoutTime : 0.0f;
  const FLOAT fMax = pggp != nullptr ? pggp->ggp_fMaxObjectShootoutTime : 0.0f;
  const FLOAT fHeld = timToSeconds(prjGetCurrentTime() - en_tmFire0Pressed);
  // Without a span to grow over, the full power comes once the minimum is held.
  if (!(fMax > 0.0f)) return fHeld >= fMin ? 1.0f : 0.0f;
  return std::clamp((fHeld - fMin) / fMax, 0.0f, 1.0f);
}
