// A projectile's set-up from the properties a launcher filled: the model,
// the fast light, the launch placement and velocity, the mechanism with its
// trail and flying sound, the spins, and the boot that plays the sound and
// schedules the explosion.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT PRJ_DEG_TO_RAD = 3.14159265358979f / 180.0f;

// The model's file name for messages.
CString ModelFileName(const CModelConfiguration *pmc) {
  return pmc != nullptr ? pmc->GetFileName() : CString();
}

BOOL IsZero(const Vector3f &v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}  // namespace


// The order of steps matters: the parameters come first, then the model, then its placement, then
// the mechanism built from the placed model, then the velocities on the root body. A return before
// CreateMechanism builds no mechanism, and OnBoot then plays no sound and schedules nothing.
void CBaseProjectileEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_tmSpawnTime = tim_tmCurrentTime;
  // Null properties, or properties of another type, are allowed: the placement and velocity the
  // entity already holds are then used as they stand.
  CBaseProjectileProperties *pbpp = dynamic_cast<CBaseProjectileProperties *>(pep);
  if (pbpp != nullptr) {
    en_fStretch = pbpp->bpp_fStretch;
    en_diInflictor = pbpp->bpp_diInflictor;
    // An operated puppet's shots are credited to the puppet that operates it.
    if (CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(en_diInflictor.di_henInflictor.Get())) {
      CBrainEntity *pbrOperator = dynamic_cast<CBrainEntity *>(ppup->en_henOperator.Get());
      // Only the handle changes hands. The alignment and the damage multiplier stay as the
      // launcher filled them, so FindSeekingTarget still judges hostility by that alignment.
      if (pbrOperator != nullptr && pbrOperator->en_henPuppet.Get() != nullptr) {
        en_diInflictor.di_henInflictor = Handle<CEntity>(pbrOperator->en_henPuppet.Get());
      }
    }
    en_henSpawner = pbpp->bpp_henSpawner;
    en_iSpawnee = pbpp->bpp_iSpawnee;
    en_fProjectileLifeAfterTouch = pbpp->bpp_fProjectileLifeAfterTouch;
  }

  const IDENT idMechanism = GetMechanismName();
  if (idMechanism.IsEmpty()) {
    conInfo("Invalid projectile mechanism\n");
    return;
  }
  // Parameters already set on the entity win; the class's own file is only the fallback.
  if (en_pbppProjectileParams.Get() == nullptr) en_pbppProjectileParams = ObtainProjectileParams(GetClassParamsFile(this));
  const CBaseProjectileParams *pbp = en_pbppProjectileParams.Get();
  if (pbp == nullptr) return;
  CModelConfiguration *pmc = pbp->bp_pmcModel.Get();
  // A null model passes this test, which is why bInstance guards the stretch and the animations
  // further down.
  if (pmc != nullptr && !pmc->HasMechanism(idMechanism)) {
    conInfo("Projectile's model \"%1\" doesn't have required mechanism: \"%2\".\n", ModelFileName(pmc),
            idMechanism.GetName());
    return;
  }

  // A client receives these with the entity.
  if (pbpp != nullptr && netHasAuthority()) {
    en_fFireingPower = pbpp->bpp_fFireingPower;
    en_fLaunchVelocity = pbpp->bpp_fLaunchVelocity;
    // The two multipliers stack: an inflictor at 2 and a launcher at 1.5 give 3.
    en_fDamageMultiplier = en_diInflictor.di_fDamageMultiplier * pbpp->bpp_fDamageMultiplier;
    en_henImmediatellyHit = pbpp->bpp_henImmediatellyHit;
    en_idDamageInflictorWeapon = pbpp->bpp_idDamageInflictorWeapon;
  }
  // Launched with a power that is not a number it counts as none at all.
  if (!std::isfinite(en_fFireingPower)) en_fFireingPower = 0.0f;

  // Model.
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->re_mlMirrorLevel = ML_EFFECTS;
  pmr->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  pmr->SetModelConfiguration(pmc);
  // Without a model there is nothing to stretch or animate.
  const BOOL bInstance = pmr->GetModelInstance() != nullptr;
  // The parameters' stretch and the launcher's multiply: 2 and 0.5 give a model of size 1.
  const FLOAT fStretch = pbp->bp_fStretch * en_fStretch;
  if (bInstance) pmr->SetStretch(Vector3f(fStretch, fStretch, fStretch));
  pmr->as_penOwner = this;
  pmr->Activate();
  en_pre = pmr;
  if (bInstance && !pbp->bp_idGrowAnimation.IsEmpty()) {
    pmr->NewClearState(0.0f);
    pmr->AddAnimation(pbp->bp_idGrowAnimation, 0, 1.0f, 1.0f, 0);
  }

  // Fast light, kept at its offset from the model.
  if (CFastLightParams *pflp = pbp->bp_pflpFastLightParams.Get()) {
    CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
    pflre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
    pflre->SetParams(pflp, 1.0f);
    pflre->as_penOwner = this;
    // The light hangs on the model, so it follows the flight without being moved itself.
    pflre->SetParent(pmr);
    pflre->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), pbp->bp_vFastLightOffset));
    pflre->Activate();
    pflre->flre_tmStart = en_tmSpawnTime;
    en_preFastLight = pflre;
  }

  // Launch placement.
  if (pbpp != nullptr) {
    en_qvNetPlacement = pbpp->GetAbsolutePlacement();
    if (pbp->bp_bHorizontalProjectile) {
      // The angles of a unit rotation (a broken one is the identity).
      en_qvNetPlacement = gmSafePlacement(en_qvNetPlacement);
      Vector3f vAngles = mthMatrixToAngles(mthQuaternionToMatrix(en_qvNetPlacement.q));
      // Clearing the pitch levels the flight. The launch direction is taken from this rotation
      // further down, so the velocity is levelled with the model.
      vAngles.y = 0.0f;
      en_qvNetPlacement.q = mthAnglesToQuaternion(vAngles);
    }
  }
  // This runs for a placement from the properties and for one the entity already had, so the model
  // and the mechanism start from a repaired placement either way.
  en_qvNetPlacement = gmSafePlacement(en_qvNetPlacement);
  pmr->SetAbsolutePlacement(en_qvNetPlacement);

  // Either flag casts a shadow (the shadow value has both bits).
  pmr->as_ulFlags &= ~(ULONG)ASF_CAST_SHADOW;
  if (pbp->bp_ulFlags & PF_CASTS_SHADOW) pmr->as_ulFlags |= ASF_CAST_SHADOW;

  // On failure there is no trail, no sound, no velocity and no stepping. The lines below use
  // en_pbo without a test and rely on this return.
  if (!CreateMechanism(idMechanism)) return;
  CreateFlyingTrail();
  CreateFlyingSound();

  if (pbpp != nullptr) {
    // Exactly -1 means that the launcher gave no speed; any other value, 0 included, is used as it
    // is. CGenericProjectileToolEntityCreator passes -1 when its speed is not finite.
    if (en_fLaunchVelocity == -1.0f) en_fLaunchVelocity = pbp->bp_fFlyingSpeed;
    en_vNetVelocity = prjLaunchDirection(en_qvNetPlacement.q) * en_fLaunchVelocity;
  }
  // StepSeeking turns this vector and takes its speed from it, not from the body. Left at zero, it
  // would make the seeking return before it turns anything.
  en_vLastDesiredVelocty = en_vNetVelocity;
  en_pbo->SetLinearVelocity(en_vNetVelocity);

  // Random spin: heading, pitch and bank rates, drawn in that order.
  const Vector3f &vMinSpin = pbp->bp_vMinRandomRotation, &vMaxSpin = pbp->bp_vMaxRandomRotation;
  // Either limit may be zero, as in a range from 0 to 90; only when both are zero is nothing
  // drawn.
  if (!IsZero(vMinSpin) || !IsZero(vMaxSpin)) {
    // Separate locals fix which draw goes to which axis. C++ leaves the order in which function
    // arguments are evaluated open, so three calls inside the constructor could swap them.
    const FLOAT r1 = mthRndF();
    const FLOAT r2 = mthRndF();
    const FLOAT r3 = mthRndF();
    // The limits are in degrees per second: a range of -90 to 90 with a draw of 0.75 gives 45,
    // about 0.785 radians per second.
    const Vector3f vHPB = Vector3f(vMinSpin.x + (vMaxSpin.x - vMinSpin.x) * r1,
                                   vMinSpin.y + (vMaxSpin.y - vMinSpin.y) * r2,
                                   vMinSpin.z + (vMaxSpin.z - vMinSpin.z) * r3) * PRJ_DEG_TO_RAD;
    // Pitch turns about X, heading about Y, bank about Z.
    const Vector3f vOwn(vHPB.y, vHPB.x, vHPB.z);
    // The rates are about the projectile's own axes, so they are rotated by its placement into
    // world axes before the body gets them.
    en_pbo->SetAngularVelocity(GetPlacement().q.Rotate(vOwn));
  }

  // Collects the reasons to step from here on, so that a projectile with none of them is not
  // stepped.
  BOOL bStepping = FALSE;
  if (pbp->bp_ulFlags & PF_SEEK_TARGET) {
    // The negated test also catches a negative frequency and one that is not a number. The
    // projectile keeps the velocity it was just given, but the set-up ends here without stepping,
    // so it does not seek.
    if (!(pbp->bp_fSeekFrequency > 0.0f)) {
      conInfo("Projectile %1 has target seeking ability but seek frequency is 0\n", mdGetDataType()->GetNameText());
      return;
    }
    // Kept as a cosine so that FindSeekingTarget can compare it directly with a dot product. The
    // angle is measured from the heading to the cone's edge: 60 degrees gives 0.5, and a puppet 45
    // degrees off, at 0.707, is inside.
    en_fSeekingConeCos = std::cos(pbp->bp_fSeekingConeDeg * PRJ_DEG_TO_RAD);
    // The stuck check in StepSeeking measures distance and time from these two. Without a start
    // here, its first check would compare against a place and time that have nothing to do with
    // the launch.
    en_vLastMovedCheckPosition = en_qvNetPlacement.v;
    en_tmLastMovedCheck = tim_tmCurrentTime;
    bStepping = TRUE;
  }
  if (pbp->bp_bEnforceXZVelocity || pbp->bp_fMinimumLivingVelocity > 0.0f) bStepping = TRUE;

  const IDENT idAlive = mdlResolveAnimName(pmc, IDENT("Alive"));
  if (bInstance && !idAlive.IsEmpty() && CModelConfiguration::HasAnimation(pmc, idAlive)) {
    pmr->NewClearState(0.2f);
    pmr->AddAnimation(idAlive, 1, 1.0f, 1.0f, -1);
  }

  if (pbp->bp_fSwitchToBigMechanismTime > 0.0f) {
    // Stored as a point in time, not a duration; 0 or less in the parameters means no switch.
    en_tmSwitchToBigMechanism = timAddTime(tim_tmCurrentTime, pbp->bp_fSwitchToBigMechanismTime);
    bStepping = TRUE;
  }

  // Fake spin: one draw for all three axes.
  const Vector3f &vMinFake = pbp->bp_vFakeRotationVelocityMin, &vMaxFake = pbp->bp_vFakeRotationVelocityMax;
  if (en_pbo->bo_iDof == 3 && (!IsZero(vMinFake) || !IsZero(vMaxFake))) {
    // A single draw keeps the axes in proportion: from 0, 0, 0 to 90, 180, 0 a draw of 0.5 gives
    // 45, 90, 0 degrees per second.
    const FLOAT r = mthRndF();
    en_vFakeRotationVelocity = (vMinFake + (vMaxFake - vMinFake) * r) * PRJ_DEG_TO_RAD;
    bStepping = TRUE;
  }

  if (pbp->ba_pgrTrailPowerOverVelocity != nullptr || bStepping) StartStepping(0);
}

// Builds the mechanism from the model, replacing one that exists. The old body's velocities are
// carried over, so a swap in flight does not stop the projectile; on the first call they are zero
// and OnCreate sets the launch velocity afterwards.
BOOL CBaseProjectileEntity::CreateMechanism(const IDENT &idMechanism) {
  if (CODEGUARD_CHECK(en_pre == nullptr)) return FALSE;
  Vector3f vLinear(0, 0, 0), vAngular(0, 0, 0);
  if (en_pmch != nullptr) {
    if (en_pbo != nullptr) {
      // Read before DeleteMechanism, which clears en_pbo.
      vLinear = en_pbo->GetLinearVelocity();
      vAngular = en_pbo->GetAngularVelocity();
    }
    DeleteMechanism();
  }
  const CBaseProjectileParams *pbp = GetParams();
  en_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  en_pmch->mch_penOwner = this;
  en_pmch->CreateFromModel(idMechanism, en_pre);
  en_pmch->SetCollisionType(GetCollisionCategory());
  if (pbp != nullptr && pbp->bp_bExtensiveTunnelingCheck) {
    for (INDEX i = 0; i < en_pmch->GetPartCount(); i++) {
      if (CAspect *pas = en_pmch->GetPartAspect(i)) pas->as_ulFlags |= ASF_FALLPROTECTION;
    }
  }
  en_pbo = en_pmch->GetRootAspect();
  // The mechanism is kept in this case, so en_pmch can be set while en_pbo is null; a test of one
  // does not stand for the other.
  if (en_pbo == nullptr) {
    conInfo("Projectile model \"%1\" mechanism \"%2\" doesn't contain root body.\n",
            ModelFileName(en_pre->GetModelConfiguration()), idMechanism.GetName());
    return FALSE;
  }
  en_pbo->as_penOwner = this;
  // StepSeeking turns the velocity without changing its length, and friction would wear that speed
  // down.
  if (pbp != nullptr && (pbp->bp_ulFlags & PF_SEEK_TARGET)) en_pbo->bo_fFrictionMultiplier = 0.0f;
  en_pbo->SetLinearVelocity(vLinear);
  en_pbo->SetAngularVelocity(vAngular);
  // Both branches write the flag, so gravity depends on PF_FALLING alone and not on what the body
  // was created with.
  if (pbp != nullptr && (pbp->bp_ulFlags & PF_FALLING)) {
    en_pbo->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
  } else {
    en_pbo->as_ulFlags |= ASF_NOGRAVITY;
  }
  return TRUE;
}

void CBaseProjectileEntity::DeleteMechanism(void) {
  if (en_pmch == nullptr) return;
  // The model stays where the body held it.
  if (en_pre != nullptr && en_pre->as_pasParent != nullptr) en_pre->SetParent(nullptr);
  en_pmch->Clear();
  memDeleteTypedObject(en_pmch, mdTypeOf<CMechanism>());
  en_pmch = nullptr;
  // The root body belongs to the mechanism, so its pointer must go together with it.
  en_pbo = nullptr;
}

// Null means that the model's scheme has no "Flying" effect; the projectile then simply has no
// trail.
CEffect *CBaseProjectileEntity::GetFlyingEffect(void) {
  const CBaseProjectileParams *pbp = GetParams();
  if (pbp == nullptr) return nullptr;
  CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pbp->bp_pmcModel.Get(), IDENT("Flying"));
  return pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
}

void CBaseProjectileEntity::CreateFlyingTrail(void) {
  CEffect *pef = GetFlyingEffect();
  const CBaseProjectileParams *pbp = GetParams();
  if (pef == nullptr || pbp == nullptr || en_pre == nullptr) return;
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  per->as_penOwner = this;
  per->SetParent(en_pre);
  per->SetRelativePlacement(QuatVect::Identity());
  // OnCreate has already turned a firing power that is not finite into 0 by the time it reaches
  // the effect.
  per->SetParticleEffect(pef, pbp->bp_fStretch, en_fFireingPower);
  per->Activate();
  per->StartEffect(0);
  en_preTrail = per;
}

// Only prepares the source. The sound and its flags are stored because OnBoot starts the playing.
void CBaseProjectileEntity::CreateFlyingSound(void) {
  const CBaseProjectileParams *pbp = GetParams();
  if (pbp == nullptr || en_pre == nullptr) return;
  CWeightedSound *pws = sndGetSchemeSound(pbp->bp_pmcModel.Get(), IDENT("Flying"));
  if (pws == nullptr || pws->ws_pbsSound.Get() == nullptr) return;
  en_pbsFlyingSound = pws->ws_pbsSound;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = this;
  FLOAT fFallOff = pbp->bp_fFlyingSoundFallOff, fHotSpot = pbp->bp_fFlyingSoundHotSpot;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    // A value of -1 asks for the game-wide default. The two are replaced separately, so a fall-off
    // of -1 beside a hot spot of 5 changes only the fall-off.
    if (fFallOff == -1.0f) fFallOff = pggp->ggp_fProjectileDefFlyingSoundFallOff;
    if (fHotSpot == -1.0f) fHotSpot = pggp->ggp_fProjectileDefFlyingSoundHotSpot;
  }
  en_iConeAngle = std::clamp(en_iConeAngle, (INDEX)0, (INDEX)360);
  // The cone must be limited first because it is the lower bound here, and std::clamp needs a
  // lower bound no greater than the upper. A cone of 400 with a soft angle of 90 ends as 360 and
  // 360.
  en_iSoftAngle = std::clamp(en_iSoftAngle, en_iConeAngle, (INDEX)360);
  en_fConeVolume = std::clamp(en_fConeVolume, 0.0f, 1.0f);
  pss->SetVolume(std::clamp(pws->ws_fVolume, 0.0f, 1.0f));
  pss->SetPitch(pws->ws_fPitch, pws->ws_fPitchRandom);
  en_ulSoundFlags = pws->ws_ulSoundFlags;
  // The source has one channel: the cone's range is the one it keeps.
  pss->ss_pscChannel->SetFalloff(fHotSpot, fFallOff, en_fConeVolume, en_iConeAngle, en_iSoftAngle);
  pss->SetParent(en_pre);
  pss->SetRelativePlacement(QuatVect::Identity());
  pss->Activate();
  en_pssFlying = pss;
}

// Starts what OnCreate prepared, then schedules one explosion: at once for something already hit
// at launch, otherwise at the end of the life time.
void CBaseProjectileEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (en_pmch == nullptr) return;
  if (en_pbsFlyingSound.Get() != nullptr && en_pssFlying != nullptr) {
    en_pssFlying->Play(en_pbsFlyingSound.Get(), en_ulSoundFlags);
  }
  const CBaseProjectileParams *pbp = GetParams();
  if (pbp == nullptr) return;
  if (CEntity *penHit = en_henImmediatellyHit.Get()) {
    // A piercing projectile goes on through an evil puppet it met at launch.
    const CPuppetEntity *ppup = dynamic_cast<const CPuppetEntity *>(penHit);
    // All three conditions are needed to fly on. A piercing projectile that met a wall or a puppet
    // of another alignment explodes at once, as does a non-piercing one that met an evil puppet.
    if (!(pbp->IsPiercing() && ppup != nullptr && ppup->en_baAlignment == BA_EVIL)) {
      ScheduleThink(0.0f, &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
      return;
    }
  }
  ScheduleThink(pbp->bp_fLifeTime, &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
}
