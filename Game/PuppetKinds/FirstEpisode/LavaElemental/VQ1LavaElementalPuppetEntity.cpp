// The lava elemental's life: its creation with the projectile records of
// its size, the boot as a puddle or projectile, the rise through "Born"
// and what the puppet kind answers by its state.
#include "Game/PuppetKinds/FirstEpisode/LavaElemental/VQ1LavaElementalPuppetEntity.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

// The same value that IsTransitionRunning() compares with; the two must stay equal, or a finished
// transition would count as running.
constexpr Time TIME_UNSET{-1};

CVQ1LavaElementalProjectileProperties *NewProjectileFor(const char *strCharacter) {
  CVQ1LavaElementalProjectileProperties *pepp =
    new (mdTypeOf<CVQ1LavaElementalProjectileProperties>()) CVQ1LavaElementalProjectileProperties;
  pepp->SetUpForCharacter(strCharacter);
  return pepp;
}

// Takes the pointer by reference and clears it, so a second call does nothing. OnDelete() and the
// destructor can therefore both release the same records.
void DeleteProjectile(CVQ1LavaElementalProjectileProperties *&pepp) {
  if (pepp != nullptr) obDeleteObject(pepp);
  pepp = nullptr;
}

}  // namespace

CVQ1LavaElementalPuppetEntity::~CVQ1LavaElementalPuppetEntity() {
  DeleteProjectile(en_pepSmallerLavaElementalProjectile);
  DeleteProjectile(en_pepNextSmallerLavaElementalProjectile);
}

CString CVQ1LavaElementalPuppetEntity::GetCharacterName(void) const {
  return CString(en_idPuppet.GetName()).GetFileBaseName();
}

// The state is copied before the legged creation, so that whatever it asks of the overrides here,
// such as the mechanism name or the registration, is answered for the start state and not for
// LES_NORMAL.
void CVQ1LavaElementalPuppetEntity::OnCreate(CEntityProperties *pep) {
  CVQ1LavaElementalPuppetProperties *plep = dynamic_cast<CVQ1LavaElementalPuppetProperties *>(pep);
  if (plep != nullptr) {
    en_bSpawnOnWound = plep->ep_bSpawnOnWound;
    en_bSpawnOnDeath = plep->ep_bSpawnOnDeath;
    en_lesCurrentState = plep->ep_lesStartState;
    en_bAddedToKilledCount = plep->ep_bAddedToKilledCount;
  }
  CLeggedCharacterEntity::OnCreate(pep);
  if (plep != nullptr) CreateProjectileRecords();
  // Glowing lava casts no ambient shadow.
  if (en_pre != nullptr) en_pre->as_ulFlags &= ~(ULONG)ASF_AMBIENT_SHADOW;
}

// Old records go first, so repeated calls leak nothing. The comparison ignores case, and a name
// that is neither the large nor the big one leaves both pointers null, which is how the small
// elemental comes to throw nothing.
void CVQ1LavaElementalPuppetEntity::CreateProjectileRecords(void) {
  DeleteProjectile(en_pepSmallerLavaElementalProjectile);
  DeleteProjectile(en_pepNextSmallerLavaElementalProjectile);
  const CString strName = GetCharacterName();
  if (strCompareNoCase(strName.ConstData(), "LavaElementalLarge") == 0) {
    en_pepSmallerLavaElementalProjectile = NewProjectileFor("LavaElementalBig");
    en_pepNextSmallerLavaElementalProjectile = NewProjectileFor("LavaElementalSmall");
  } else if (strCompareNoCase(strName.ConstData(), "LavaElementalBig") == 0) {
    en_pepSmallerLavaElementalProjectile = NewProjectileFor("LavaElementalSmall");
  }
}

void CVQ1LavaElementalPuppetEntity::OnAfterRestore(void) {
  CLeggedCharacterEntity::OnAfterRestore();
  // The records are not saved: a restored elemental would throw nothing.
  CreateProjectileRecords();
}

void CVQ1LavaElementalPuppetEntity::OnDelete(void) {
  DeleteProjectile(en_pepSmallerLavaElementalProjectile);
  DeleteProjectile(en_pepNextSmallerLavaElementalProjectile);
  CLeggedCharacterEntity::OnDelete();
}

void CVQ1LavaElementalPuppetEntity::OnBoot(void) {
  CLeggedCharacterEntity::OnBoot();
  // A normal elemental keeps the plain legged boot; everything below holds a puddle or projectile
  // back until TransitionToNormal() undoes it.
  if (en_lesCurrentState == LES_NORMAL) return;
  DisableAutoAnimations();
  if (en_lesCurrentState == LES_PUDDLE && en_pre != nullptr) en_pre->as_ulFlags |= ASF_EDITOR_RENDERABLE;
  if (CBrainEntity *pbr = GetBrain()) pbr->SetExecutionAbilities(EAF_FOE_MANAGER);
  BeInvulnerable(TRUE);
  // A projectile needs no foe and rises on every peer at boot, while a puddle waits for OnStep().
  if (en_lesCurrentState == LES_PROJECTILE) StartBornTransition();
}

// Sets only the end time and the animation; en_lesCurrentState stays as it was until OnStep() sees
// that time reached. Without a model the length is 0, so the next step already completes the
// change.
void CVQ1LavaElementalPuppetEntity::StartBornTransition(void) {
  static const IDENT idBorn("Born");
  FLOAT fLength = 0.0f;
  if (en_pre != nullptr) {
    en_pre->as_ulFlags &= ~(ULONG)ASF_EDITOR_RENDERABLE;
    en_pre->NewClearState(0.0f);
    en_pre->AddAnimation(idBorn, 0, 1.0f, 1.0f, 1);
    fLength = en_pre->GetAnimLength(idBorn);
  }
  // A model's length that is no number or out of reason ends at once.
  if (!(fLength >= 0.0f && fLength <= 1e6f)) fLength = 0.0f;
  // Started at 20 seconds with a "Born" of 1.5 seconds, the transition ends at 21.5.
  en_tmTransitionToNormalEnd = prjGetCurrentTime() + simSecondsToTime(fLength);
}

void CVQ1LavaElementalPuppetEntity::TransitionToNormal(void) {
  // Must come first: RegisterWithWorldInfo() does nothing in any other state, and
  // GetDefaultMechanismName() would still name the old mechanism.
  en_lesCurrentState = LES_NORMAL;
  RegisterWithWorldInfo();
  en_bNetStartTransitionToNormal = FALSE;
  BeInvulnerable(FALSE);
  ReSetMechanism();
  if (CBrainEntity *pbr = GetBrain()) pbr->SetExecutionAbilities(EAF_AI_MOMENT_HANDLING | EAF_FOE_MANAGER | EAF_MOVER_ENABLED);
  EnableAutoAnimations();
}

void CVQ1LavaElementalPuppetEntity::OnStep(void) {
  // Runs before the foe check below, so a puddle that has just become normal is not started a
  // second time.
  if (IsTransitionRunning() && prjGetCurrentTime() >= en_tmTransitionToNormalEnd) {
    TransitionToNormal();
    en_tmTransitionToNormalEnd = TIME_UNSET;
  }
  // The legged step may delete this puppet; the handle then yields null and no member is touched
  // afterwards.
  const Handle<CEntity> henThis(this);
  CLeggedCharacterEntity::OnStep();
  if (henThis.Get() == nullptr) return;
  if (netHasAuthority()) {
    CBrainEntity *pbr = GetBrain();
    // Only the peer with authority decides that a puddle rises. The flag it sets is synced to the
    // others and cleared in TransitionToNormal().
    if (!IsTransitionRunning() && en_lesCurrentState == LES_PUDDLE && pbr != nullptr && pbr->HasFoe()) {
      en_bNetStartTransitionToNormal = TRUE;
      StartBornTransition();
    }
  } else if (!IsTransitionRunning() && en_bNetStartTransitionToNormal) {
    // The follower clears its own copy as it starts, so one signal starts "Born" once.
    en_bNetStartTransitionToNormal = FALSE;
    StartBornTransition();
  }
}

void CVQ1LavaElementalPuppetEntity::RegisterWithWorldInfo(void) {
  // A call made while the elemental is a puddle or projectile is dropped here;
  // TransitionToNormal() calls again once the state allows it.
  if (en_lesCurrentState == LES_NORMAL) CLeggedCharacterEntity::RegisterWithWorldInfo();
}

IDENT CVQ1LavaElementalPuppetEntity::GetCollisionCategoryName(void) {
  static const IDENT idIgnoreAll("ignoreall");
  // Only the puddle is left out of collisions; a projectile already answers with the legged
  // category.
  if (en_lesCurrentState == LES_PUDDLE) return idIgnoreAll;
  return CLeggedCharacterEntity::GetCollisionCategoryName();
}

IDENT CVQ1LavaElementalPuppetEntity::GetDefaultMechanismName(void) {
  static const IDENT idDefault("Default"), idPuddle("Puddle"), idProjectile("Projectile");
  switch (en_lesCurrentState) {
    case LES_PUDDLE: return idPuddle;
    case LES_PROJECTILE: return idProjectile;
    default: return idDefault;
  }
}
