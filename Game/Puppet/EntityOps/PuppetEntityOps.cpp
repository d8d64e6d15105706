// The puppet's answers to the entity framework's small queries: its health
// colour, the push a damage gives it, how long it lingers and how far it is
// shown, and the kills it is worth.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/GameStats.h"
#include "Network/NetworkState.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {
// The time after a death during which the puppet counts as freshly dead.
constexpr FLOAT FRESH_DEATH_SECONDS = 3.0f;

// The comparison is strict, so a death exactly 3 seconds old no longer counts as fresh.
BOOL IsFreshlyDead(const Time &tmDeath) {
  return timToSeconds(prjGetCurrentTime() - tmDeath) < FRESH_DEATH_SECONDS;
}
}  // namespace

// A value on a border falls into the upper band: 25 of 100 health gives 0xFFFFFF00 and 75 of 100
// gives 0xFF00FF00. A maximum of 0 is not divided by and counts as ratio 0, the lowest band.
COLOR CPuppetEntity::GetHealthColor(void) const {
  if (!(en_pnfNetFlags & PNF_ALIVE)) return 0xFFFFFFFFUL;
  const SLONG slMax = GetMaxHealth();
  const FLOAT fRatio = slMax != 0 ? (FLOAT)GetHealth() / (FLOAT)slMax : 0.0f;
  if (fRatio < 0.25f) return 0xFFFF0000UL;
  if (fRatio < 0.75f) return 0xFFFFFF00UL;
  return 0xFF00FF00UL;
}

// The amount is clamped before the type scales it, so an explosion of 6000 gives 5000 * 1.5 =
// 7500, above the clamp, and a sawing damage of 200 gives 20. The types listed first give no push
// at all.
FLOAT CPuppetEntity::GetDamageImpulseStrength(EDamageType dmt, SLONG slAmount) {
  switch (dmt) {
    case DMT_KICKING:
    case DMT_FALLING:
    case DMT_HEAT:
    case DMT_COLD:
    case DMT_KILLER: return 0.0f;
    default: break;
  }
  FLOAT fStrength = std::clamp((FLOAT)slAmount, 0.0f, 5000.0f);
  if (dmt == DMT_SAWING || dmt == DMT_DROWNING) fStrength /= 10.0f;
  if (dmt == DMT_IMPACT || dmt == DMT_EXPLOSION) fStrength *= 1.5f;
  return fStrength;
}

void CPuppetEntity::PreprocessDamage(CDamage &dmg) {
  if (en_pbo == nullptr) return;
  const FLOAT fStrength = GetDamageImpulseStrength(dmg.dmg_eType, dmg.dmg_slAmount);
  if (fStrength <= 0.0f) return;
  const Vector3f vBefore = en_pbo->GetLinearVelocity();
  // The base class gets a copy carrying the push strength as its amount, so the caller's dmg keeps
  // the real damage.
  CDamage dmgPush = dmg;
  dmgPush.dmg_slAmount = (SLONG)fStrength;
  SBaseEntity::PreprocessDamage(dmgPush);
  // The squared length is compared, so 0.25 means a velocity change of more than 0.5. Beyond that
  // the floor flags are cleared, since they would otherwise still apply to a body that has just
  // been thrown.
  if (LengthSquared(en_pbo->GetLinearVelocity() - vBefore) > 0.25f) {
    en_pbo->as_ulFlags &= ~(ULONG)(ASF_STICKTOFLOOR | ASF_FALLPROTECTION);
    OnDamageImpulse(Vector3f(0, 0, 0));
  }
}

// A living puppet gets the long delay, and a dead one keeps it until its death is no longer fresh.
FLOAT CPuppetEntity::GetRemovalDelay(void) const {
  if ((en_pnfNetFlags & PNF_ALIVE) || IsFreshlyDead(en_tmDeath)) return 8.0f;
  return 2.0f;
}

// The fresh death test must come first: OnDestroy hides the renderable, and the authority's hidden
// test below would then give 0 for a puppet that has just burst. Without authority a hidden
// renderable still answers with its cull distance.
FLOAT CPuppetEntity::GetVisibilityDistance(void) const {
  if (IsFreshlyDead(en_tmDeath)) return 1000.0f;
  if (en_pre == nullptr) return 0.0f;
  if (netHasAuthority() && en_pre->IsHidden()) return 0.0f;
  return en_pre->GetCullDistance();
}

// Adds what this puppet is worth to the level's kill count; only evil puppets that are not spawner
// templates count. ctKills matters only for a puppet from a death spawner with bForced set.
// Without bForced such a puppet returns early, which also skips its own death spawner at the end.
void CPuppetEntity::CountKill(CLevelStats &ls, INDEX ctKills, BOOL bForced) {
  if (en_baAlignment != BA_EVIL || en_bMultiSpawnerTemplate) return;
  CSpawnerEntity *penSpawner = dynamic_cast<CSpawnerEntity *>(en_henSpawner.Get());
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp != nullptr && ppp->pp_mppMiscPuppetParams.mpp_bCountsAsKill) {
    INDEX ctCounted = 1;
    if (penSpawner != nullptr) {
      if (!penSpawner->en_bDeathSpawner) {
        CGameInfoEntity *pgie = wldGetGameInfo();
        const BOOL bDoubled =
          penSpawner->en_bDoubleInBrovik && pgie != nullptr && pgie->GetDifficulty() == GD_BROVIK;
        // The puppet stands for its spawner's whole output: an en_ctTotal of 5 counts 5 kills, or
        // 10 when the spawner doubles on GD_BROVIK. Without a spawner the count stays 1.
        ctCounted = (bDoubled ? 2 : 1) * penSpawner->en_ctTotal;
      } else if (bForced) {
        ctCounted = ctKills;
      } else {
        return;
      }
    }
    ls.ls_ctKills.Add(ctCounted);
  }
  // What would have come out of this puppet's death counts with it.
  if (CSpawnerEntity *penDeathSpawner = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) {
    // This runs even if the puppet itself does not count as a kill, and passes the number of
    // puppets its spawner releases, because each of them brings its own death spawner.
    penDeathSpawner->CountSpawnees(ls, penSpawner != nullptr ? penSpawner->en_ctTotal : 1);
  }
}
