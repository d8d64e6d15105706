// The spire ship's beam: the scheduled thinks of the sequence, the firing
// beam with its rings and pulses, the damage ray at the Ved-Ozi, and the
// animations, sounds and effects that every machine plays from the flags.

#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Properties/EntityParamsObtain.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

// Runs the beam in two halves joined by en_ulSpaceShipFlags. BeginBeam starts a chain of scheduled
// thinks, each of which changes flag bits or the state and schedules the next, while StepFlagEdges
// compares the flags with those of the last step and turns the differences into sounds, animations
// and effects. The edge of the main flare also sets SPF_FIRING_BEAM and the timers, from which
// StepFiringBeam launches rings and pulses until the beam's time is over. Rings and damage are
// skipped on network clients, but the pulse effects are not.
DEBUG_CATEGORY(dbg_idSpireShipBeam, "Spire space ship beam");

namespace {
// Makes the thunk that ScheduleThink takes from a method. The methods used with it are also
// declared to reflection, because saved schedules name them.
template<auto pfMethod> FFunctionThunk SssThink(void) { return &mdMethodThunk<pfMethod>; }
// Strictly later: a time equal to the current one has not passed yet.
BOOL SssPast(const Time &tm) { return prjGetCurrentTime() > tm; }
}  // namespace

// ---- the sequence

void CVQ1SpireSpaceShipEntity::BeginBeam(void) {
  // Remembered now because the later steps ask for this flag and not for the state: it lengthens
  // the beam, picks the tractor effects, stops the damage and sends the ship away at the end.
  if (en_epssState == PSSS_BEAM_DEACTIVATED) en_bFireingDeactivatedBeam = TRUE;
  en_ulSpaceShipFlags |= SPF_BEAM_MACHINE_DOWN;
  // Counted from here the thinks come at 3, 5, 6.5, 7.5, 17.5, 19.5 and 22.5 seconds, and after
  // the last beam the ship leaves at 28.9.
  ScheduleThink(3.0f, SssThink<&CVQ1SpireSpaceShipEntity::AfterBeamMachineDown>());
}

void CVQ1SpireSpaceShipEntity::AfterBeamMachineDown(void) {
  // The edge of this bit lights the four flares and plays the warm-up sound.
  en_ulSpaceShipFlags |= SPF_BEAM_MACHINE_CAME_DOWN;
  ScheduleThink(2.0f, SssThink<&CVQ1SpireSpaceShipEntity::AfterBeamMachineWarmup>());
}

void CVQ1SpireSpaceShipEntity::AfterBeamMachineWarmup(void) {
  en_ulSpaceShipFlags |= SPF_BEAM_MACHINE_WARMUP;
  ScheduleThink(1.5f, SssThink<&CVQ1SpireSpaceShipEntity::AfterSmallLightningWait>());
}

void CVQ1SpireSpaceShipEntity::AfterSmallLightningWait(void) {
  // The firing starts from this bit's edge in StepFlagEdges and not here, so a machine that only
  // receives the flags starts its own timers too.
  en_ulSpaceShipFlags |= SPF_BEAM_MACHINE_MAIN_FLARE_APPEARS;
  ScheduleThink(1.0f, SssThink<&CVQ1SpireSpaceShipEntity::AfterBigFlareWait>());
}

void CVQ1SpireSpaceShipEntity::AfterBigFlareWait(void) {
  en_ulSpaceShipFlags |= SPF_HIT_FLARE_APPEARS;
  ScheduleThink(10.0f, SssThink<&CVQ1SpireSpaceShipEntity::AfterBeamSoundFadeOut>());
}

void CVQ1SpireSpaceShipEntity::AfterBeamSoundFadeOut(void) {
  en_ulSpaceShipFlags |= SPF_AFTER_BEAM_SOUND_FADEOUT;
  ScheduleThink(2.0f, SssThink<&CVQ1SpireSpaceShipEntity::AfterLittlePause>());
}

void CVQ1SpireSpaceShipEntity::AfterLittlePause(void) {
  // Only this bit is cleared, which makes the edge that raises the machine; the other bits stay
  // set until AfterBeamMachineUp, so they make no new edges when the machine moves.
  en_ulSpaceShipFlags &= ~SPF_BEAM_MACHINE_DOWN;
  ScheduleThink(3.0f, SssThink<&CVQ1SpireSpaceShipEntity::AfterBeamMachineUp>());
}

void CVQ1SpireSpaceShipEntity::AfterBeamMachineUp(void) {
  en_tmHitFlareTime = Time{0};
  en_tmBeamTime = Time{0};
  // The doors stay open for the next beam, except after the last one.
  en_ulSpaceShipFlags &= SPF_DOORS_OPENED;
  // An ordinary beam ends here. With the sequence's bits cleared, the next BeginBeam can set them
  // again and each makes a new edge.
  if (!en_bFireingDeactivatedBeam) return;
  en_ulSpaceShipFlags &= ~SPF_DOORS_OPENED;
  en_epssState = PSSS_DOORS_CLOSED;
  // The cleared door bit starts the closing animation, and the wait lets it play before the ship
  // flies off.
  ScheduleThink(6.4f, SssThink<&CVQ1SpireSpaceShipEntity::AfterClosingDoors>());
}

void CVQ1SpireSpaceShipEntity::AfterClosingDoors(void) { StartPath(en_penFlyAwayTarget.Get()); }

// ---- the firing beam

void CVQ1SpireSpaceShipEntity::StepFiringBeam(void) {
  if (!(en_ulSpaceShipFlags & SPF_FIRING_BEAM)) return;
  const FLOAT fLength = SPIRE_BEAM_LENGTH + (en_bFireingDeactivatedBeam ? SPIRE_DEACTIVATED_BEAM_EXTRA : 0.0f);
  // Counted from the edge of the main flare, which sets en_tmHitFlareTime. The step that finds the
  // time over launches no more rings or pulses.
  if (SssPast(timAddTime(en_tmHitFlareTime, fLength))) {
    en_ulSpaceShipFlags &= ~SPF_FIRING_BEAM;
    return;
  }
  const Time tmNow = prjGetCurrentTime();
  if (!netIsClient() && SssPast(en_tmNextRing) && en_iRingCounter < SPIRE_RING_COUNT) {
    LaunchBeamRing();
    // The counter rises even when LaunchBeamRing could launch nothing, so missing parameters don't
    // prolong the attempts.
    en_iRingCounter += 1.0f;
    // Counted from the current time, not from the time the ring was due, so a slow step delays the
    // later rings instead of bunching them: with a period of 1 s, a ring due at 5.0 and launched
    // at 5.3 puts the next at 6.3.
    en_tmNextRing = timAddTime(tmNow, SPIRE_RING_PERIOD);
  }
  if (SssPast(en_tmNextLightBeamDamage)) {
    en_tmNextLightBeamDamage = timAddTime(tmNow, SPIRE_PULSE_PERIOD);
    BeamPulse();
  }
}

// The parameters are obtained at the first ring and kept. A missing file is remembered as well, so
// the lookup and the warning happen once and not for every ring.
void CVQ1SpireSpaceShipEntity::LaunchBeamRing(void) {
  if (en_pepRingParams.Get() == nullptr && !en_bRingParamsMissing) {
    // Obtaining a missing file is fatal: the beam then launches no rings.
    if (filFileExists(SPIRE_SHIP_RING_PARAMS_FILE)) {
      en_pepRingParams = resObtainEntityParams(SPIRE_SHIP_RING_PARAMS_FILE);
    } else {
      en_bRingParamsMissing = TRUE;
      conWarning("Space ship beam ring parameters %1 are missing: the beam launches no rings.\n",
                 SPIRE_SHIP_RING_PARAMS_FILE);
    }
  }
  if (en_pepRingParams.Get() == nullptr || en_pre == nullptr) return;
  // The properties object only serves to create the projectile and is deleted straight after. The
  // data type is passed to new so that the object is allocated as a reflected one.
  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pgpp->ep_pgppProjectileParams = en_pepRingParams;
  // The bone's matrix is made orthonormal first, because a placement holds only a rotation and a
  // position and has no room for scale.
  pgpp->SetPlacement(enMatrixToPlacement(pfxOrthonormalized(en_pre->GetBoneAbsoluteMatrix(IDENT("Beam")))));
  FillDamageInflictor(this, pgpp->bpp_diInflictor);
  pgpp->CreateEntity();
  obDeleteObject(pgpp);
}

void CVQ1SpireSpaceShipEntity::BeamPulse(void) {
  SpawnShipEffect(IDENT(en_bFireingDeactivatedBeam ? "TractorBeamFrequent" : "BeamFrequent"), IDENT("Beam"));
  CEntity *penHit = en_penBeamHit.Get();
  // Without a hit marker the beam still shows its own pulse, but there is no hit flare and no
  // damage.
  if (penHit == nullptr) return;
  SpawnShipEffectAt(IDENT("HitFlareFrequent"), penHit->GetPlacement());
  if (!netIsClient() && !en_bFireingDeactivatedBeam) CastDamageRay();
}

void CVQ1SpireSpaceShipEntity::CastDamageRay(void) {
  CEntity *penHit = en_penBeamHit.Get();
  if (penHit == nullptr) return;
  // The start lies below the ship's placement, and the drop grows with the ship's stretch: a
  // stretch of 2 doubles it.
  const Vector3f vOrigin = CEntity::GetPlacement().v + Vector3f(0.0f, -SPIRE_BEAM_ORIGIN_DROP * en_fStretch, 0.0f);
  const Vector3f vEnd = penHit->GetPlacement().v;
  const FLOAT fLength = Length(vEnd - vOrigin);
  // A broken placement gives a length that is NaN or infinite, and no ray is cast with it.
  if (!std::isfinite(fLength)) return;
  CCollisionRayCaster crc;
  // The ray goes straight down; the marker only sets how far it reaches. A marker 300 below and
  // 400 to the side gives a reach of 500.
  crc.SetRay(vOrigin, Vector3f(0.0f, -1.0f, 0.0f));
  crc.SetMaxDistance(fLength);
  crc.SetRayType(CCollisionCategory("bullet"));
  // The ray starts close to the ship, whose own hulls would otherwise be able to stop it.
  crc.SetIgnoredEntity(this);
  crc.SetRadius(SPIRE_BEAM_RADIUS);
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idSpireShipBeam)) {
    dbgGetDebugVectorBetween(CMetaHandle(this, mdGetDataType()), dbg_idSpireShipBeam, "Space hip beam", vOrigin, vEnd,
                             0x40BFFFFFUL);
  }
  if (!crc.CastRay()) return;
  CHull *phu = crc.GetHitObject();
  CEntity *penHitEntity = phu != nullptr ? phu->as_penOwner : nullptr;
  CVQ1VedOziPuppetEntity *penBoss = dynamic_cast<CVQ1VedOziPuppetEntity *>(penHitEntity);
  // A hit on anything but the boss ends here, so whatever stops the ray above him shields him.
  if (penBoss == nullptr) return;
  // The difficulty's factor on the boss's health scales the beam's share.
  FLOAT fScaling = penBoss->GetEnemyHealthFactor();
  // The negated comparison also catches NaN, so the division below has a positive, finite divisor.
  if (!(fScaling > 0.0f) || !std::isfinite(fScaling)) fScaling = 1.0f;
  CDamage dmg;
  // A factor of 2 halves the amount, so a boss with twice the health loses the same share. The
  // upper bound keeps a tiny factor from pushing the value out of the integer's range in the cast.
  dmg.dmg_slAmount = (SLONG)std::clamp(SPIRE_BEAM_DAMAGE / fScaling, 0.0f, 1e9f);
  dmg.dmg_eType = DMT_BULLET;
  dmg.dmg_henInflictor = this;
  dmg.dmg_vDirection = Vector3f(0.0f, 1.0f, 0.0f);
  dmg.dmg_vHitPosition = crc.GetHitPoint();
  dmg.dmg_hasHitObject = Handle<CAspect>(phu);
  penBoss->ReceiveDamage(dmg);
  penBoss->OnHitBySpaceShipBeam();
}

void CVQ1SpireSpaceShipEntity::StepBeamSoundFade(void) {
  // Half of the seconds since the start makes a fade of 2 s: after 0.5 s f is 0.25 and the volume
  // 0.75.
  const FLOAT f = timToSeconds(prjGetCurrentTime() - en_tmBeamSoundFadeOutStart) * 0.5f;
  // Before the start f is negative and after the fade it is above 1; in both cases the volume is
  // left alone. Written this way, NaN returns too.
  if (!(f >= 0.0f && f <= 1.0f)) return;
  CSoundSource *pss = en_pssBeam.Get();
  if (pss != nullptr && pss->ss_pscChannel != nullptr) pss->ss_pscChannel->SetVolume(std::clamp(1.0f - f, 0.0f, 1.0f));
}

// ---- what the flags show

void CVQ1SpireSpaceShipEntity::PlayShipSound(const Handle<CSoundSource> &hss, const IDENT &idTerm) {
  CSoundSource *pss = hss.Get();
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pss != nullptr && pmc != nullptr) sndPlaySchemeSound(pmc, idTerm, pss);
}

namespace {
// Looks the term up in the model's configuration and gives null as soon as one link of the chain
// is missing, so callers need a single test.
CEffect *SssSchemeEffect(CModelRenderable *pmr, const IDENT &idTerm) {
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  CWeightedPFXInScheme *pwpfxis = pmc != nullptr ? pfxGetSchemeEffect(pmc, idTerm) : nullptr;
  return pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
}
}  // namespace

void CVQ1SpireSpaceShipEntity::SpawnShipEffect(const IDENT &idTerm, const IDENT &idBone) {
  // An effect that is found also proves that en_pre is not null, since SssSchemeEffect gives null
  // without a renderable; the bone lookup below relies on it.
  CEffect *pef = SssSchemeEffect(en_pre, idTerm);
  if (pef == nullptr) return;
  // The effect follows its bone on the moving ship.
  const QuatVect qv = enMatrixToPlacement(pfxOrthonormalized(en_pre->GetBoneAbsoluteMatrix(idBone)));
  Handle<CParticleEffectEntity> hpfxen;
  pfxSpawnParticleEffect(hpfxen, pef, 1.0f, idBone, Handle<CModelRenderable>(en_pre), qv);
}

void CVQ1SpireSpaceShipEntity::SpawnShipEffectAt(const IDENT &idTerm, const QuatVect &qvPlacement) {
  CEffect *pef = SssSchemeEffect(en_pre, idTerm);
  if (pef == nullptr) return;
  // The hit place stays where the marker stands.
  Handle<CParticleEffectEntity> hpfxen;
  pfxSpawnParticleEffect(hpfxen, pef, 1.0f, IDENT(), Handle<CModelRenderable>(), qvPlacement);
}

void CVQ1SpireSpaceShipEntity::StepFlagEdges(void) {
  // Only the defined bits make edges, whatever a peer sent.
  const ULONG ulNow = en_ulSpaceShipFlags & SPF_MASK_DEFINED;
  // With last flags A and B and current flags B and C, C is set, A is cleared and B makes no edge.
  const ULONG ulSet = ulNow & ~en_ulLastStepFlags;
  const ULONG ulCleared = en_ulLastStepFlags & ~ulNow;
  CModelRenderable *pmr = en_pre;
  if ((ulSet | ulCleared) & SPF_DOORS_OPENED) {
    PlayShipSound(en_pssPlates, IDENT("Plates"));
    if (pmr != nullptr) {
      pmr->NewClearState(0.0f);
      pmr->AddAnimation(IDENT((ulSet & SPF_DOORS_OPENED) ? "OpeningDoors" : "ClosingDoors"), 0, 1.0f, 1.0f, 0);
    }
  }
  if (ulSet & SPF_BEAM_MACHINE_DOWN) {
    PlayShipSound(en_pssBeamMachine, IDENT("BeamMachine"));
    if (pmr != nullptr) {
      // The machine's animation goes onto a clone of the current state, where the doors begin with
      // a cleared one, so the pose of the open doors is kept.
      pmr->NewClonedAnimState(0.0f);
      pmr->AddAnimation(IDENT("BeamMachineGoingDown"), 0, 1.0f, 1.0f, 0);
    }
  } else if (ulCleared & SPF_BEAM_MACHINE_DOWN) {
    if (pmr != nullptr) {
      pmr->NewClonedAnimState(0.0f);
      // The clone still carries the downward animation, which has to go before the upward one is
      // added.
      pmr->RemoveAnimation(IDENT("BeamMachineGoingDown"));
      pmr->AddAnimation(IDENT("BeamMachineGoingUp"), 0, 1.0f, 1.0f, 0);
    }
    PlayShipSound(en_pssBeamMachine, IDENT("BeamMachine"));
  }
  if (ulSet & SPF_BEAM_MACHINE_CAME_DOWN) {
    for (const char *strBone : {"Flare01", "Flare02", "Flare03", "Flare04"}) SpawnShipEffect(IDENT("Flare"), IDENT(strBone));
    PlayShipSound(en_pssBeamMachine, IDENT("BeamMachineWarmup"));
  }
  if (ulSet & SPF_BEAM_MACHINE_WARMUP) {
    for (const char *strBone : {"BeamMachineLighting01", "BeamMachineLighting02", "BeamMachineLighting03",
                                "BeamMachineLighting04"}) {
      SpawnShipEffect(IDENT("BeamMachineLighting"), IDENT(strBone));
    }
  }
  if (ulSet & SPF_BEAM_MACHINE_MAIN_FLARE_APPEARS) {
    SpawnShipEffect(IDENT("TopFlare"), IDENT("TopFlare"));
    SpawnShipEffect(IDENT(en_bFireingDeactivatedBeam ? "TractorBeam" : "Beam"), IDENT("Beam"));
    CSoundSource *pss = en_pssBeam.Get();
    // The fade of an earlier beam can have left the channel quiet.
    if (pss != nullptr && pss->ss_pscChannel != nullptr) pss->ss_pscChannel->SetVolume(1.0f);
    PlayShipSound(en_pssBeam, IDENT("Beam"));
    if (CEntity *penHit = en_penBeamHit.Get()) SpawnShipEffectAt(IDENT("HitFlare"), penHit->GetPlacement());
    const Time tmNow = prjGetCurrentTime();
    en_tmHitFlareTime = tmNow;
    en_tmLightBeamStarted = tmNow;
    en_ulSpaceShipFlags |= SPF_FIRING_BEAM;
    en_iRingCounter = 0.0f;
    // The first ring and the first pulse come one period after the flare, not together with it.
    en_tmNextRing = timAddTime(tmNow, SPIRE_RING_PERIOD);
    en_tmNextLightBeamDamage = timAddTime(tmNow, SPIRE_PULSE_PERIOD);
    en_tmBeamSoundFadeOutStart = timAddTime(tmNow, SPIRE_BEAM_LENGTH);
  }
  // Read again instead of using ulNow, so that the firing bit set just above is counted as already
  // seen.
  en_ulLastStepFlags = en_ulSpaceShipFlags & SPF_MASK_DEFINED;
}
