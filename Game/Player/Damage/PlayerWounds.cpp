// What a wound does to the player's senses: a cry, a view effect that
// fades, a shake of the game pad; and the view effects of the damage
// power-up and of death.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// Seconds between two wound sounds.
constexpr FLOAT _fWoundSoundPause = 1.5f;
// Below this the wound effect is over.
constexpr FLOAT _fWoundEffectVisible = 0.01f;

constexpr FLOAT _fWoundPriority = 1002.0f;
constexpr FLOAT _fDamagePowerUpPriority = 1005.0f;
constexpr FLOAT _fDeadPriority = 100000.0f;

// A preset that is not set is skipped, so callers can pass the result of Get() untested.
void AddPreset(CPostProcessingPreset *pppp, FLOAT fWeight, FLOAT fPriority) {
  if (pppp != nullptr) renAddPostProcessParams(fWeight, fPriority, &pppp->ppp_ppp);
}

}  // namespace

// Water overrides the amount. Otherwise 4 is still weak, 5 to 24 medium, and 25 or more strong.
IDENT CPlayerPuppetEntity::GetWoundSoundName(SLONG slAmount, BOOL bUnderWater) {
  if (bUnderWater) return IDENT("WoundWater");
  if (slAmount > 24) return IDENT("WoundStrong");
  if (slAmount > 4) return IDENT("WoundMedium");
  return IDENT("WoundWeak");
}

void CPlayerPuppetEntity::OnDamaged(SLONG slDamage) {
  // Clients leave these two fields alone, while the sound, view effect and vibration below run on
  // every machine that calls this.
  if (!netIsClient()) {
    en_ubDamageCountNet++;
    en_slLastAppliedDamage = slDamage;
  }
  const Time tmNow = prjGetCurrentTime();
  // The time moves only when a cry is played, so a stream of quick hits cannot put off the next
  // cry forever.
  if (timToSeconds(tmNow - en_tmWoundSound) > _fWoundSoundPause) {
    en_tmWoundSound = tmNow;
    PlaySchemeSound(GetWoundSoundName(slDamage, en_ppPuppetPose == PP_DIVE));
  }

  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CPlayerWoundParams pwpDefault;
  const CPlayerWoundParams &pwp = pggp != nullptr ? pggp->ggp_pwpPlayerWoundParams : pwpDefault;
  // A damage for full strength of 0 or below shows every wound fully.
  const SLONG slFull = pwp.pwp_slDamageCausingMaxWoundEffectStrength;
  // Wounds add up: with 50 as the damage for full strength, a hit of 10 adds 0.2. The casts keep
  // the division from rounding down to 0.
  en_fWoundEffectStrength += slFull > 0 ? (FLOAT)slDamage / (FLOAT)slFull : 1.0f;
  // The lowest speed of the wounds so far wins, so a light hit cannot hurry the fading of a heavy
  // one. FadeWoundEffect puts it back to 1 when the effect is over.
  en_fWoundEffectFadeOutSpeed =
    std::min(en_fWoundEffectFadeOutSpeed, pwp.pwp_ghWoundEffectFadeOutSpeedOverDamage.GetFiniteValueAt((FLOAT)slDamage));
  // Kept within 0 to 1 because std::clamp below is undefined when its lower bound exceeds its
  // upper one.
  const FLOAT fMinimum = std::isfinite(pwp.pwp_fMinimumWoundEffectStrength)
                           ? std::clamp(pwp.pwp_fMinimumWoundEffectStrength, 0.0f, 1.0f) : 0.0f;
  en_fWoundEffectStrength = std::clamp(en_fWoundEffectStrength, fMinimum, 1.0f);

  CVibrationFX *pvfx = pwp.pwp_pvfxWoundVibration.Get();
  if (pvfx == nullptr) return;
  // The remainder of a negative number is negative in C++; adding the count and taking it again
  // gives a valid index. With 4 sources, -1 would become 3.
  const INDEX iSource = ((en_iFreeVibrationSource % PLAYER_VIBRATION_SOURCES) + PLAYER_VIBRATION_SOURCES) %
                        PLAYER_VIBRATION_SOURCES;
  en_iFreeVibrationSource = (iSource + 1) % PLAYER_VIBRATION_SOURCES;
  CVibroSource *pvs = en_apvsVibrationSources[iSource];
  if (pvs == nullptr) return;
  pvs->Play(pvfx, 4);
  // Damage up to 5 gives the least strength, 0.2; 10 gives 0.4, and 25 or more gives 1.
  pvs->SetStrength(std::clamp((FLOAT)slDamage * 0.04f, 0.2f, 1.0f));
}

void CPlayerPuppetEntity::FadeWoundEffect(void) {
  if (en_fWoundEffectStrength < _fWoundEffectVisible) {
    en_fWoundEffectFadeOutSpeed = 1.0f;
    return;
  }
  const FLOAT s = en_fWoundEffectFadeOutSpeed;
  // At 1 the exponent is infinite, above 1 it would make the effect grow.
  if (!(s < 1.0f)) {
    // A speed that is not a number also fails the comparison above and ends the effect here.
    en_fWoundEffectStrength = 0.0f;
    return;
  }
  // Exponents add up over steps, so the fade does not depend on the frame rate. A speed of 0.5
  // halves the strength every second, 0.75 cuts it to an eighth, and 0 or less holds it.
  const FLOAT fExponent = -prjGetTimeStep() * std::max(s, 0.0f) / (1.0f - s);
  en_fWoundEffectStrength = std::clamp(en_fWoundEffectStrength * std::exp2(fExponent), 0.0f, 1.0f);
}

void CPlayerPuppetEntity::RenderView(void) {
  AddPostProcessing();
  CPuppetEntity::RenderView();
}

void CPlayerPuppetEntity::AddPostProcessing(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return;
  const BOOL bAlive = IsAlive();
  // After a death by abyss or spikes, neither the wound effect nor the death effect is shown.
  const BOOL bViewFromBody = en_dmtDeathDamageType != DMT_ABYSS && en_dmtDeathDamageType != DMT_SPIKESTAB;
  if ((bAlive || bViewFromBody) && en_fWoundEffectStrength > _fWoundEffectVisible) {
    AddPreset(pggp->ggp_pwpPlayerWoundParams.pwp_ppppWoundEffect.Get(), en_fWoundEffectStrength, _fWoundPriority);
  }
  if (en_fBrovikDamageEffectStrength > 0.0f) {
    AddPreset(pggp->ggp_pupPowerUpParams.pup_ppppBrovikDamagePostProcessing.Get(), en_fBrovikDamageEffectStrength,
              _fDamagePowerUpPriority);
  }
  if (!bAlive && bViewFromBody) {
    // The death effect grows over two seconds: half a second after death its weight is 0.25.
    const FLOAT fDead = std::clamp(timToSeconds(prjGetCurrentTime() - en_tmDeath) / 2.0f, 0.0f, 1.0f);
    AddPreset(pggp->ggp_ppppDead.Get(), fDead, _fDeadPriority);
  }
}
