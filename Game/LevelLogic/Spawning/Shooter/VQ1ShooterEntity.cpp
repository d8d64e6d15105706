/*
 * Runs a placed shooter that launches projectiles from its own placement. A trigger event fires
 * one shot; an activate event starts a think that fires and schedules itself again until a
 * deactivate event lowers the flag. Both ways end in FireProjectile, which launches and then plays
 * the launch sound. The sound's settings are borrowed from a static sound entity, while the source
 * that plays them belongs to the shooter and is deleted with it.
 */
#include "Game/LevelLogic/Spawning/Shooter/VQ1ShooterEntity.h"
#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ProjectileLaunch.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"

// OnDelete deletes the source as well; this covers a shooter destroyed without passing through it.
CVQ1ShooterEntity::~CVQ1ShooterEntity() { pupDeleteSoundSource(en_hssLaunch); }

void CVQ1ShooterEntity::OnCreate(CEntityProperties *pep) {
  CStaticModelEntity::OnCreate(pep);
  CVQ1ShooterProperties *psp = dynamic_cast<CVQ1ShooterProperties *>(pep);
  if (psp == nullptr) return;
  en_pgppProjectileParams = psp->ep_pgppProjectileParams;
  en_fShootingPeriod = psp->ep_fShootingPeriod;
  en_fRndBeginWait = psp->ep_fRndBeginWait;
  en_fCannonBallPower = psp->ep_fCannonBallPower;
}

// The launch sound is linked here and not in OnCreate, because it is an entity that belongs to
// another properties record. A cleared sound property clears the handle too.
void CVQ1ShooterEntity::OnUpdateProperties(CEntityProperties *pep) {
  CStaticModelEntity::OnUpdateProperties(pep);
  CVQ1ShooterProperties *psp = dynamic_cast<CVQ1ShooterProperties *>(pep);
  if (psp == nullptr) return;
  CEntityProperties *pepSound = psp->ep_hepSoundLaunch.Get();
  en_henSoundLaunch = pepSound != nullptr ? pepSound->GetEntity() : nullptr;
}

void CVQ1ShooterEntity::OnDelete(void) {
  pupDeleteSoundSource(en_hssLaunch);
  CStaticModelEntity::OnDelete();
}

INDEX CVQ1ShooterEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_TRIGGER:
      // While the shooter fires by itself a trigger adds no extra shot.
      if (!en_bFiring) FireProjectile();
      break;
    case EEID_ACTIVATE:
      if (!en_bFiring) {
        en_bFiring = TRUE;
        // The random first wait keeps shooters activated together from firing in step: a limit of
        // 2 and a draw of 0.25 give 0.5 seconds.
        ScheduleThink(mthRndF() * en_fRndBeginWait, &mdMethodThunk<&CVQ1ShooterEntity::FireContinuously>);
      }
      break;
    case EEID_DEACTIVATE:
      en_bFiring = FALSE;
      break;
    default:
      break;
  }
  return 0;
}

// The shot comes before the flag test, so a think still pending at deactivation fires once more
// and then ends the chain.
void CVQ1ShooterEntity::FireContinuously(void) {
  FireProjectile();
  if (!en_bFiring) return;
  // A period of nothing would fire again within the same pass of thinks,
  // without end: the next shot waits at least for the next think.
  const FLOAT fPeriod = en_fShootingPeriod > SPAWNER_NEXT_THINK ? en_fShootingPeriod : SPAWNER_NEXT_THINK;
  ScheduleThink(fPeriod, &mdMethodThunk<&CVQ1ShooterEntity::FireContinuously>);
}

void CVQ1ShooterEntity::FireProjectile(void) {
  // Returning here also skips the sound, which is played only after a launch.
  if (netIsClient()) return;
  if (en_pgppProjectileParams == nullptr) return;
  const QuatVect qvMuzzle = CEntity::GetPlacement();
  CGenericProjectileProperties *pgpp = llNewProjectileLaunch(this, qvMuzzle, en_pgppProjectileParams.Get(), FALSE);
  FillDamageInflictor(this, pgpp->bpp_diInflictor);
  pgpp->bpp_idDamageInflictorWeapon = IDENT();
  // A negative power leaves the launch properties as they came; 0 gives 10 and 15 gives 25.
  if (en_fCannonBallPower >= 0.0f) pgpp->bpp_fFireingPower = en_fCannonBallPower + 10.0f;
  llLaunchProjectile(pgpp);
  PlayLaunchSound();
}

void CVQ1ShooterEntity::PlayLaunchSound(void) {
  CStaticSoundEntity *pens = dynamic_cast<CStaticSoundEntity *>(en_henSoundLaunch.Get());
  // The range is the one the static sound gave its own channel.
  const CSoundChannel *pscRange = pens != nullptr ? pens->GetChannel() : nullptr;
  // Without a linked static sound, its channel or its sound resource, the shot stays silent.
  if (pscRange == nullptr || pens->en_pbs == nullptr) return;
  CSoundSource *pss = en_hssLaunch.Get();
  // Made at the first audible shot and reused afterwards. It is stored in the handle at once,
  // because OnDelete and the destructor find it only there.
  if (pss == nullptr) {
    pss = new (sndGetSoundSourceDataType()) CSoundSource;
    en_hssLaunch = pss;
  }
  // Repeated for every shot, so the source takes the shooter's present placement and the static
  // sound's present settings.
  CSoundSource::Setup(pss, this, nullptr, CEntity::GetPlacement(), pscRange->sc_fHotSpot, pscRange->sc_fFallOff);
  pss->ss_pscChannel->SetFalloff(pscRange->sc_fHotSpot, pscRange->sc_fFallOff, pscRange->sc_fConeVolume,
                                 pscRange->sc_slInnerConeAngle, pscRange->sc_slOuterConeAngle);
  pss->SetVolume(pens->en_fVolume);
  pss->SetPitch(pens->en_fPitch, pens->en_fPitchRnd);
  pss->Play(pens->en_pbs.Get(), pens->en_ulSoundFlags);
}
