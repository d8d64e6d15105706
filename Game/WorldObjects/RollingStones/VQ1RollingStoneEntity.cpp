// The rolling stone's life: set-up and launch, the count of its moving
// time, its ring of sound sources, and what its contacts do: dust (the
// prop's), hit and roll effects on solid ground, spin damping and the
// crushing of what lies under it.

#include "Game/WorldObjects/RollingStones/VQ1RollingStoneEntity.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// Contacts make no effect until the stone has moved this long: a stone
// set rolling does not crash as it starts.
constexpr FLOAT rst_fEffectsAfterMoving = 0.21f;
// At or below this squared speed the stone counts as stopped.
constexpr FLOAT rst_fStoppedSpeed2 = 0.01f;
// Hits closer together than this make one effect.
constexpr FLOAT rst_fHitPause = 0.5f;
// Contacts slower than this make no roll effect.
constexpr FLOAT rst_fRollSpeed = 0.3f;
// Below this speed a spinning stone's spin is damped towards its speed.
constexpr FLOAT rst_fSpinDampSpeed = 0.5f;
// The damped spin is this share of the linear speed, not of the old spin.
constexpr FLOAT rst_fSpinDamping = 0.9f;
// Impacts slower than this crush nothing; a dynamic body is crushed only
// this far below the stone's centre.
constexpr FLOAT rst_fCrushSpeed = 0.1f;
// Measured down the y axis: with the centre at y = 10, a contact at 9.8 spares a loose body, one
// at 9.75 or lower can crush it.
constexpr FLOAT rst_fCrushDepth = 0.25f;
// The sound range of a stone of stretch 1.
constexpr FLOAT rst_fSoundHotSpot = 100.0f;
// Both ranges grow with the stretch: a stone of stretch 2 gets 200 and 400.
constexpr FLOAT rst_fSoundFallOff = 200.0f;
// The surface effects' size per unit of shaking strength.
constexpr FLOAT rst_fMaterialEffectSize = 5.0f;

// Matches the value both last-effect times start with. It is a marker and no real time, so it is
// compared for before any subtraction.
const Time rst_tmNever{-1};

// All curve reads of the effects go through here, so that the volumes, strengths and periods
// compared below are finite numbers.
FLOAT RstGraph(const CGraphHolder &gh, FLOAT fX) { return gh.GetFiniteValueAt(fX); }

void RstRepairShakingParams(CShakingParams &sp, const char *strMember) {
  const CShakingParams spDefault;
  // A FLOAT added to CShakingParams is repaired only if it is listed here too. Each falls back to
  // the same member of a default record, so one bad number leaves the rest as they were read.
  FLOAT CShakingParams::*const apf[] = {
    &CShakingParams::sp_fHotSpot,    &CShakingParams::sp_fFallOff,    &CShakingParams::sp_fDamping,
    &CShakingParams::sp_fYIntensity, &CShakingParams::sp_fZIntensity, &CShakingParams::sp_fBIntensity,
    &CShakingParams::sp_fYFreq,      &CShakingParams::sp_fZFreq,      &CShakingParams::sp_fBFreq,
    &CShakingParams::sp_fConstIntensityPeriod,
  };
  for (FLOAT CShakingParams::*pf : apf) {
    sp.*pf = gmSafeFloat(sp.*pf, spDefault.*pf, "CVQ1RollingStoneEffectParams", strMember);
  }
}

// Covers just the number in the holder itself; what a curve yields is dealt with at each read by
// RstGraph.
void RstRepairGraph(CGraphHolder &gh, const char *strMember) {
  gh.gh_fValue = gmSafeFloat(gh.gh_fValue, 0.0f, "CVQ1RollingStoneEffectParams", strMember);
}

}  // namespace

// Heading 0 and pitch 0 point along -z, heading 90 along -x, and pitch 90 straight up. The
// direction has length 1, so the result is as long as fSpeed: speed 50 at heading 90 gives about
// (-50, 0, 0).
Vector3f rstStartVelocity(FLOAT fSpeed, const Vector3f &vStartDirHPB) {
  const FLOAT fH = vStartDirHPB.x * (3.1415927f / 180.0f);
  const FLOAT fP = vStartDirHPB.y * (3.1415927f / 180.0f);
  return Vector3f(-std::cos(fP) * std::sin(fH), std::sin(fP), -std::cos(fP) * std::cos(fH)) * fSpeed;
}

// ---- read repairs

void CVQ1RollingStoneEffectParams::mdPostRead(void) {
  const char *strClass = "CVQ1RollingStoneEffectParams";
  // Zero is the neutral value for the three random shares: the spread is multiplied by it, which
  // leaves the plain value of the curve.
  rsep_fRollEffectPeriodRandom = gmSafeFloat(rsep_fRollEffectPeriodRandom, 0.0f, strClass, "rsep_fRollEffectPeriodRandom");
  rsep_fRollSoundVolumeRandom = gmSafeFloat(rsep_fRollSoundVolumeRandom, 0.0f, strClass, "rsep_fRollSoundVolumeRandom");
  rsep_fRollSoundPitchRandom = gmSafeFloat(rsep_fRollSoundPitchRandom, 0.0f, strClass, "rsep_fRollSoundPitchRandom");
  RstRepairShakingParams(rsep_spHitShakingParams, "rsep_spHitShakingParams");
  RstRepairShakingParams(rsep_spRollShakingParams, "rsep_spRollShakingParams");
  RstRepairGraph(rsep_ghHitSoundVolumeOverVelocity, "rsep_ghHitSoundVolumeOverVelocity");
  RstRepairGraph(rsep_ghHitSoundPitchOverVelocity, "rsep_ghHitSoundPitchOverVelocity");
  RstRepairGraph(rsep_ghHitShakingStrengthOverVelocity, "rsep_ghHitShakingStrengthOverVelocity");
  RstRepairGraph(rsep_ghRollEffectPeriodOverVelocity, "rsep_ghRollEffectPeriodOverVelocity");
  RstRepairGraph(rsep_ghRollSoundVolumeOverVelocity, "rsep_ghRollSoundVolumeOverVelocity");
  RstRepairGraph(rsep_ghRollSoundPitchOverVelocity, "rsep_ghRollSoundPitchOverVelocity");
  RstRepairGraph(rsep_ghRollShakingStrengthOverVelocity, "rsep_ghRollShakingStrengthOverVelocity");
}

void CVQ1RollingStoneProperties::mdPostRead(void) {
  CPropProperties::mdPostRead();
  const char *strClass = "CVQ1RollingStoneProperties";
  // The fallbacks repeat the initial values in the class, so a change of a default has to be made
  // in both places.
  ep_fDamage = gmSafeFloat(ep_fDamage, 1000.0f, strClass, "ep_fDamage");
  ep_fStartSpeed = gmSafeFloat(ep_fStartSpeed, 50.0f, strClass, "ep_fStartSpeed");
  ep_vStartDirHPB.x = gmSafeFloat(ep_vStartDirHPB.x, 0.0f, strClass, "ep_vStartDirHPB");
  ep_vStartDirHPB.y = gmSafeFloat(ep_vStartDirHPB.y, 0.0f, strClass, "ep_vStartDirHPB");
  ep_vStartDirHPB.z = gmSafeFloat(ep_vStartDirHPB.z, 0.0f, strClass, "ep_vStartDirHPB");
}

void CVQ1RollingStoneEntity::mdPostRead(void) {
  CPropEntity::mdPostRead();
  const char *strClass = "CVQ1RollingStoneEntity";
  en_fDamage = gmSafeFloat(en_fDamage, 1000.0f, strClass, "en_fDamage");
  // Each component is repaired on its own; a bad one drops to 0 and the launch keeps the other
  // two.
  en_vStartVelocity.x = gmSafeFloat(en_vStartVelocity.x, 0.0f, strClass, "en_vStartVelocity");
  en_vStartVelocity.y = gmSafeFloat(en_vStartVelocity.y, 0.0f, strClass, "en_vStartVelocity");
  en_vStartVelocity.z = gmSafeFloat(en_vStartVelocity.z, 0.0f, strClass, "en_vStartVelocity");
  en_fMovingDuration = gmSafeFloat(en_fMovingDuration, 0.0f, strClass, "en_fMovingDuration");
  // The index picks an element of en_apss, so a value read from outside must lie in 0 to 9.
  if (en_iFreeSS < 0 || en_iFreeSS >= RST_SOUND_SOURCES) en_iFreeSS = 0;
}

// ---- life

CVQ1RollingStoneEntity::~CVQ1RollingStoneEntity() { DeleteSoundSources(); }

// Runs from both OnDelete and the destructor. Emptying each slot makes the second run find
// nothing, and slots that were never filled are passed over.
void CVQ1RollingStoneEntity::DeleteSoundSources(void) {
  for (Handle<CSoundSource> &hss : en_apss) {
    if (CSoundSource *pss = hss.Get()) pss->DeleteSubtree();
    hss = nullptr;
  }
}

void CVQ1RollingStoneEntity::OnCreate(CEntityProperties *pep) {
  CPropEntity::OnCreate(pep);
  CVQ1RollingStoneProperties *prsp = dynamic_cast<CVQ1RollingStoneProperties *>(pep);
  // With other properties the stone keeps its initial values: damage 1000, no launch velocity and
  // no effect parameters.
  if (prsp == nullptr) return;
  en_fDamage = prsp->ep_fDamage;
  en_vStartVelocity = rstStartVelocity(prsp->ep_fStartSpeed, prsp->ep_vStartDirHPB);
  en_prsepEffectParams = prsp->ep_prsepEffectParams;
}

void CVQ1RollingStoneEntity::OnBoot(void) {
  CPropEntity::OnBoot();
  // The stone joined the steppers with its mechanism and the prop's boot
  // joins them again: one entry goes, so that it steps once a step.
  StopStepping();
  // Stepping starts again only if the entry just removed was the last one.
  if (!IsStepping()) StartStepping(0);
}

void CVQ1RollingStoneEntity::OnDelete(void) {
  DeleteSoundSources();
  CPropEntity::OnDelete();
}

void CVQ1RollingStoneEntity::OnAfterRestore(void) {
  CPropEntity::OnAfterRestore();
  en_pbo = GetFirstBody();
}

IDENT CVQ1RollingStoneEntity::GetCollisionLayerName(void) const { return IDENT("rolling_stone"); }

void CVQ1RollingStoneEntity::CreateMechanism(void) {
  CPropEntity::CreateMechanism();
  // The body exists only once the prop has built its mechanism, so this lookup has to follow the
  // base call.
  en_pbo = GetFirstBody();
  if (!IsStepping()) StartStepping(0);
}

CBody *CVQ1RollingStoneEntity::GetStoneBody(void) const { return en_pbo.Get(); }

void CVQ1RollingStoneEntity::OnStep(void) {
  CPropEntity::OnStep();
  CBody *pbo = GetStoneBody();
  const Vector3f vVelocity = pbo != nullptr ? pbo->GetLinearVelocity() : Vector3f(0, 0, 0);
  // Squares are compared, so 0.01 stands for 0.1 m/s. A single step at or below that clears the
  // whole count, and contacts have no effect again until a new 0.21 s has passed.
  if (pbo != nullptr && Dot(vVelocity, vVelocity) <= rst_fStoppedSpeed2) {
    en_fMovingDuration = 0.0f;
  } else {
    en_fMovingDuration += prjGetTimeStep();
  }
}

void CVQ1RollingStoneEntity::ReceiveDamage(CDamage &) {}

INDEX CVQ1RollingStoneEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  // The velocity is set, not added: a second trigger sends a rolling stone off afresh at the same
  // speed. Without a body the trigger does nothing.
  if (CBody *pbo = GetStoneBody()) pbo->SetLinearVelocity(en_vStartVelocity);
  return 0;
}

CSoundSource *CVQ1RollingStoneEntity::GetFreeSoundSource(void) {
  // The index moves on before the slot is looked at, whether a source is found or made; after slot
  // 9 it returns to 0.
  const INDEX iSlot = en_iFreeSS >= 0 && en_iFreeSS < RST_SOUND_SOURCES ? en_iFreeSS : 0;
  en_iFreeSS = (iSlot + 1) % RST_SOUND_SOURCES;
  if (CSoundSource *pss = en_apss[iSlot].Get()) return pss;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  // The range is fixed when the source is made. A source found in its slot is returned as it is,
  // so a later change of stretch does not reach it.
  CSoundSource::Setup(pss, this, en_hre.Get(), QuatVect::Identity(), rst_fSoundHotSpot * en_fStretch,
                      rst_fSoundFallOff * en_fStretch);
  en_apss[iSlot] = pss;
  return pss;
}

// ---- touch

void CVQ1RollingStoneEntity::OnTouch(const SContactNotification &cn) {
  CPropEntity::OnTouch(cn);
  // This early return holds back the damping and the crushing as well as the effects; the prop's
  // own handling has already run.
  if (en_fMovingDuration < rst_fEffectsAfterMoving) return;
  // The effects spawn entities and may end with this one deleted. The handle then reads null, and
  // no member may be touched after that.
  const Handle<CEntity> henThis(this);
  RunHitAndRollEffects(cn);
  if (henThis.Get() == nullptr) return;

  // A stone spinning in place slows its spin down to its crawl.
  CBody *pboThis = cn.cn_phuThis != nullptr ? cn.cn_phuThis->GetBody() : nullptr;
  if (pboThis != nullptr) {
    const FLOAT fSpeed = Length(pboThis->GetLinearVelocity());
    const Vector3f vAngular = pboThis->GetAngularVelocity();
    const FLOAT fSpin = Length(vAngular);
    // A spin greater than a speed is above zero, so the division below is sound. With speed 0.4
    // and spin 2 the factor is 0.9 * 0.4 / 2 = 0.18 and the spin becomes 0.36, about the same
    // axis. That is below 0.4, so the next contact at this speed leaves it alone. At speed 0 the
    // spin stops at once.
    if (fSpeed < rst_fSpinDampSpeed && fSpin > fSpeed) {
      pboThis->SetAngularVelocity(vAngular * (rst_fSpinDamping * fSpeed / fSpin));
    }
  }
  CrushTouched(cn);
}

void CVQ1RollingStoneEntity::RunHitAndRollEffects(const SContactNotification &cn) {
  const CVQ1RollingStoneEffectParams *prsep = en_prsepEffectParams.Get();
  if (prsep == nullptr || cn.cn_phuOther == nullptr) return;
  static const IDENT idSolid("solid");
  // Contacts with any other category stay silent and make no shake, but OnTouch still goes on to
  // damping and crushing.
  if (cn.cn_phuOther->hu_caCategory.ca_idCategory != idSolid) return;
  // Relative to the other side, so a stone resting on a moving platform does not count as fast.
  const Vector3f vRelative = cn.cn_vVelocityThis - cn.cn_vVelocityOther;
  const FLOAT fSpeed = Length(vRelative);
  const Time tmNow = prjGetCurrentTime();
  CBody *pboThis = cn.cn_phuThis != nullptr ? cn.cn_phuThis->GetBody() : nullptr;

  if (en_tmLastHitEffect == rst_tmNever || tmNow - en_tmLastHitEffect > timFromSeconds(rst_fHitPause)) {
    // Only the part along the normal counts as a hit: a stone rolling smoothly over flat ground
    // gets a value near 0, however fast it goes.
    FLOAT fHit = Dot(vRelative, cn.cn_vNormal);
    if (pboThis != nullptr) {
      const FLOAT fOther = Length(pboThis->GetLinearVelocity() - vRelative);
      // The hit is scaled by what remains of the body's velocity once the relative velocity is
      // taken off. With a remainder of 2 a hit of 3 becomes 3 * 4 * 2 = 24; at 0.5 or less it
      // stays 3.
      if (fOther > 0.5f) fHit *= 4.0f * fOther;
    }
    if (CBaseSound *pbs = prsep->rsep_pbsHitSound.Get()) {
      const FLOAT fVolume = std::min(RstGraph(prsep->rsep_ghHitSoundVolumeOverVelocity, fHit), 1.0f);
      // A silent hit takes no slot from the ring and does not start the pause.
      if (fVolume > 0.0f) {
        CSoundSource *pss = GetFreeSoundSource();
        pss->SetVolume(fVolume);
        pss->SetPitch(RstGraph(prsep->rsep_ghHitSoundPitchOverVelocity, fHit), 0.0f);
        pss->Play(pbs, SCF_3D);
        en_tmLastHitEffect = tmNow;
      }
    }
    // Judged apart from the sound: either one alone starts the pause. A contact too weak for both
    // leaves the time as it was, so a stronger one right after it is not lost.
    const FLOAT fStrength = RstGraph(prsep->rsep_ghHitShakingStrengthOverVelocity, fHit);
    if (fStrength > 0.0f) {
      SpawnContactShake(cn, prsep->rsep_spHitShakingParams, prsep->rsep_pvfxHitShakingVibration.Get(),
                        prsep->rsep_idHitMaterialEffect, fStrength);
      en_tmLastHitEffect = tmNow;
    }
  }

  // Rolling goes by the full relative speed, not the part along the normal, and one contact can
  // make both a hit and a roll effect.
  if (fSpeed <= rst_fRollSpeed) return;
  const FLOAT fPeriod = RstGraph(prsep->rsep_ghRollEffectPeriodOverVelocity, fSpeed);
  // The period is read anew at each contact, so a stone that changes speed changes its rhythm
  // without waiting for the old period to end.
  if (en_tmLastRollEffect != rst_tmNever && timToSeconds(tmNow - en_tmLastRollEffect) <= fPeriod) return;
  BOOL bPlayed = FALSE;
  if (CBaseSound *pbs = prsep->rsep_pbsRollSound.Get()) {
    const FLOAT fBase = RstGraph(prsep->rsep_ghRollSoundVolumeOverVelocity, fSpeed);
    const FLOAT r1 = mthRndF();
    // The spread is centred on the curve's value: with a base of 0.8 and a random share of 0.5, r1
    // = 0 gives 0.6 and r1 = 1 gives 1.0. The cap comes after the spread.
    const FLOAT fVolume = std::min(fBase + (r1 - 0.5f) * fBase * prsep->rsep_fRollSoundVolumeRandom, 1.0f);
    if (fVolume > 0.0f) {
      const FLOAT r2 = mthRndF();
      const FLOAT fPitch = RstGraph(prsep->rsep_ghRollSoundPitchOverVelocity, fSpeed);
      CSoundSource *pss = GetFreeSoundSource();
      pss->SetVolume(fVolume);
      pss->SetPitch(fPitch + (r2 - 0.5f) * fPitch * prsep->rsep_fRollSoundPitchRandom, 0.0f);
      pss->Play(pbs, SCF_3D);
      bPlayed = TRUE;
    }
  }
  const FLOAT fStrength = RstGraph(prsep->rsep_ghRollShakingStrengthOverVelocity, fSpeed);
  // Nothing made: the next contact tries again.
  if (fStrength <= 0.0f && !bPlayed) return;
  if (fStrength > 0.0f) {
    SpawnContactShake(cn, prsep->rsep_spRollShakingParams, prsep->rsep_pvfxRollShakingVibration.Get(),
                      prsep->rsep_idRollMaterialEffect, fStrength);
  }
  const FLOAT r3 = mthRndF();
  // The randomness goes into the stored time rather than the period. With a period of 2 s and a
  // share of 0.5, r3 = 0 stores a time 0.5 s back and r3 = 1 one 0.5 s ahead, so at an unchanged
  // speed the next effect waits between 1.5 and 2.5 s.
  en_tmLastRollEffect = timAddTime(tmNow, fPeriod * prsep->rsep_fRollEffectPeriodRandom * (r3 - 0.5f));
}

void CVQ1RollingStoneEntity::SpawnContactShake(const SContactNotification &cn, const CShakingParams &sp,
                                               CVibrationFX *pvfx, const IDENT &idMaterialEffect, FLOAT fStrength) {
  // A copy is scaled because the record belongs to the effect parameters, which are used again for
  // later contacts. Only the three intensities follow the strength; range, damping and frequencies
  // stay.
  CShakingParams spScaled = sp;
  spScaled.sp_fYIntensity *= fStrength;
  spScaled.sp_fZIntensity *= fStrength;
  spScaled.sp_fBIntensity *= fStrength;
  SpawnShakerEffect(this, spScaled, pvfx, QuatVect(Quaternion::Identity(), cn.cn_vPoint));
  // The shaker has been spawned by now, so an empty name drops the surface effect alone.
  if (idMaterialEffect.IsEmpty()) return;
  CEntity *penOther = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  matSpawnHitEffect(idMaterialEffect, penOther, cn.cn_pmaOther, cn.cn_vPoint, Quaternion::Identity(),
                    cn.cn_vVelocityThis - cn.cn_vVelocityOther, cn.cn_vNormal, rst_fMaterialEffectSize * fStrength,
                    1.0f, 1, 0.0f, 0.0f);
}

void CVQ1RollingStoneEntity::CrushTouched(const SContactNotification &cn) {
  if (netIsClient()) return;
  const Vector3f vRelative = cn.cn_vVelocityThis - cn.cn_vVelocityOther;
  FLOAT fImpact = Length(vRelative);
  // Written as a negated test so that a speed that is not a number also returns; the two tests
  // further down work the same way.
  if (!(fImpact >= rst_fCrushSpeed)) return;
  CHull *phuOther = cn.cn_phuOther;
  CBody *pboOther = phuOther != nullptr ? phuOther->GetBody() : nullptr;
  // Hulls without a body and kinematic bodies skip this block: they are crushed from any side, by
  // the full relative speed.
  if (pboOther != nullptr && !(pboOther->as_ulFlags & ASF_KINEMATIC)) {
    // A loose body is crushed only from above: one beside the stone is
    // pushed away.
    CBody *pboStone = GetStoneBody();
    const Vector3f vStone = pboStone != nullptr ? pboStone->GetAbsolutePlacement().v : CEntity::GetPlacement().v;
    if (cn.cn_vPoint.y > vStone.y - rst_fCrushDepth) return;
    // For a loose body the impact shrinks to its part along the normal, which is why the threshold
    // is tested a second time below.
    fImpact = Dot(vRelative, cn.cn_vNormal);
  }
  if (!(fImpact >= rst_fCrushSpeed)) return;
  // Truncated; a number past the largest amount kills.
  const FLOAT fDamage = std::min(fImpact * en_fDamage * 0.1f, 2147483520.0f);
  // Less than 1 would be cut to 0 by the cast. An impact of 2 m/s at damage 1000 gives 2 * 1000 *
  // 0.1 = 200. The upper bound is the largest float below 2 to the 31st, so the cast to SLONG
  // cannot overflow.
  if (!(fDamage >= 1.0f)) return;
  // The cast gives null both for a hull without an owner and for an owner that is no CBaseEntity;
  // neither can receive damage here.
  CBaseEntity *penOther = dynamic_cast<CBaseEntity *>(phuOther != nullptr ? phuOther->as_penOwner : nullptr);
  if (CODEGUARD_CHECK(penOther == nullptr)) return;
  CDamage dmg;
  dmg.dmg_henInflictor = Handle<CEntity>(this);
  dmg.dmg_vDirection = cn.cn_vNormal;
  dmg.dmg_vHitPosition = cn.cn_vPoint;
  dmg.dmg_slAmount = (SLONG)fDamage;
  dmg.dmg_eType = DMT_CRUSHING;
  dmg.dmg_hasHitObject = Handle<CAspect>(phuOther);
  penOther->ReceiveDamage(dmg);
}
