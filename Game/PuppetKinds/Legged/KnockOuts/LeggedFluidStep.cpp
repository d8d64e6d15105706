// Breath in and out of water: diving, bubbles, drowning and the suffocation
// of gilled puppets on the dry.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/KnockOuts/BreathHolding.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

namespace {

// Both sides are made DOUBLE before dividing, which keeps the fraction of a second.
DOUBLE BreathSeconds(const Time &tm) { return (DOUBLE)tm.value / (DOUBLE)TIM_ONESECOND; }

}  // namespace

// Works out the breath held so far, then handles the crossing of the water line, and last brings
// the bubbles, drowning sound and damage that fall due in this step. en_tmDived marks the start of
// the breath, and 0 means that none is held.
void CLeggedPuppetEntity::StepFluid(void) {
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  if (plpp == nullptr || !TestFlag16()) return;
  const FLOAT fPeriod = plpp->lpp_lpbBody.pbp_fKeepBreathPeriod;
  // A negative period switches breath holding off. Zero does not: it becomes 0.001 s.
  if (std::isfinite(fPeriod) && fPeriod < 0.0f) return;
  const FLOAT K = lgdKeepBreathPeriod(fPeriod);
  const ULONG ulAbilities = plpp->pp_pbpBody.pbp_pbaAbilities;
  const BOOL bGills = (ulAbilities & PBF_HASGILLS) != 0;
  const BOOL bLungs = (ulAbilities & PBF_HASLUNGS) != 0;
  const FLOAT fRatio = en_fFluidRatio, fLast = en_fLastFluidRatio;
  const BOOL bUnderWater = en_fFluidDensity > 0.0f && fRatio > LGD_SUBMERGED_RATIO && !bGills;
  const BOOL bOnDry = fRatio <= LGD_DRY_RATIO && !bLungs;
  const Time tmNow = prjGetCurrentTime();
  // Read before en_tmDived is set below, so the step that dives only starts the clock and the
  // events begin with the next one.
  const BOOL bHolding = (bUnderWater || bOnDry) && en_tmDived.value > 0;
  const DOUBLE t = bHolding ? BreathSeconds(tmNow - en_tmDived) : 0.0;
  const FLOAT b = lgdBreathRatio((FLOAT)t, K);

  // A puppet with both gills and lungs enters neither branch, so its clock is never started here.
  if (!bGills) {
    // Comparing the last ratio with the present one finds the crossing itself, so the clock is not
    // restarted while the puppet stays under.
    if (fLast <= LGD_SUBMERGED_RATIO && fRatio > LGD_SUBMERGED_RATIO) {
      en_tmDived = tmNow;
      PlayDiveInSounds();
    } else if (fLast > LGD_SUBMERGED_RATIO && fRatio <= LGD_SUBMERGED_RATIO && en_tmDived.value > 0) {
      // b was taken before the clock is cleared, so the inhale still matches the whole breath.
      PlayDiveOutSounds(b);
      en_tmDived = Time{0};
      return;
    }
  } else if (!bLungs) {
    if (fLast > LGD_DRY_RATIO && fRatio <= LGD_DRY_RATIO) {
      en_tmDived = tmNow;
      PlayDiveInSounds();
    } else if (fLast <= LGD_DRY_RATIO && fRatio > LGD_DRY_RATIO && en_fFluidDensity > 0.0f && en_tmDived.value > 0) {
      PlayDiveOutSounds(b);
      en_tmDived = Time{0};
      return;
    }
  }
  if (!bHolding) return;

  // The last step's time held, from the same clock, so that each multiple is passed once.
  const DOUBLE tBefore = BreathSeconds(tmNow - simSecondsToTime(prjGetTimeStep()) - en_tmDived);
  const SBreathEvents be = lgdBreathEvents(tBefore, t, K, bUnderWater);
  const QuatVect qvView = GetViewPlacement();
  // The effects are placed relative to the model, so the view is brought into the renderable's
  // frame.
  const QuatVect qvRelative = en_pre != nullptr ? asRelativePlacement(en_pre->as_qvAbsPlacement, qvView) : qvView;
  if (be.be_bBubbles) {
    SpawnModelEffect(IDENT("UnderWaterBubbles"), qvRelative, GetEffectStretch(), 1.0f, FALSE);
    sndPlaySchemeSound(GetSoundScheme(), IDENT("UnderWaterBubbles"), GetNextSoundSource());
  }
  if (be.be_bDrown) {
    sndPlaySchemeSound(GetSoundScheme(), IDENT("Drown"), en_pssMouth.Get());
    SpawnModelEffect(IDENT("Drown"), qvRelative, GetEffectStretch(), 1.0f, FALSE);
  }
  if (be.be_slDamage > 0) {
    CDamage dmg;
    dmg.dmg_henInflictor = this;
    dmg.dmg_slAmount = be.be_slDamage;
    // Used on the dry as well; only the amount tells the two apart, 10 under water and 5 out of
    // it.
    dmg.dmg_eType = DMT_DROWNING;
    dmg.dmg_vHitPosition = GetPlacement().v;
    ReceiveDamage(dmg);
  }
}

void CLeggedPuppetEntity::PlayDiveInSounds(void) {
  CModelConfiguration *pmc = GetSoundScheme();
  // The moving source is silenced first because the "Diving" sound takes it over.
  pupStopSoundSource(en_pssMoving);
  CWeightedSound *pws = sndGetSchemeSound(pmc, IDENT("Diving"));
  en_fMovingSoundVolume = pws != nullptr ? pws->ws_fVolume : 1.0f;
  if (pws != nullptr && en_pssMoving.Get() != nullptr) pws->Play(en_pssMoving.Get());
  sndPlaySchemeSound(pmc, IDENT("DiveIn"), GetNextSoundSource());
}

void CLeggedPuppetEntity::PlayDiveOutSounds(FLOAT fBreathRatio) {
  // A swimmer's moving sound goes on after surfacing.
  if (en_ppPuppetPose != PP_SWIM) pupStopSoundSource(en_pssMoving);
  sndPlaySchemeSound(GetSoundScheme(), IDENT("DiveOut"), GetNextSoundSource());
  // With a 30 s period, a breath under 6 s is easy, under 24 s medium, and longer is hard.
  const char *strInhale = fBreathRatio < 0.2f ? "InhaleEasy" : (fBreathRatio < 0.8f ? "InhaleMedium" : "InhaleHard");
  PlaySchemeSound(IDENT(strInhale));
}
