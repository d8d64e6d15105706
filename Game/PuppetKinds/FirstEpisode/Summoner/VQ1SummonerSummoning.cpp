// What the summoner summons: waves sized by its health and held back by the
// fuss of its yard, each enemy thrown to a spawn point by a projectile that
// carries its template; and the purge of the yard when it dies.
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerSpawnSchemes.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

// The hand the projectiles leave from, in the summoner's frame at stretch 1.
static const Vector3f _vLaunchPoint(0.131292f, 1.61069f, -0.314068f);

namespace {

// The living evil puppets whose hulls lie near the box, each once.
std::vector<CPuppetEntity *> EvilPuppetsNear(const Box3f &box, CEntity *penExcept) {
  // An entity can own several hulls, so the set rejects the second and later ones. The result
  // holds raw pointers: a caller that kills or deletes while walking it must turn them into
  // handles first, as PurgeControlArea does.
  std::vector<CPuppetEntity *> apen;
  CDynamicContainer<CHull> chu;
  wldFindHullsNearBox(chu, box);
  std::set<CEntity *> setSeen;
  for (INDEX i = 0; i < chu.Count(); i++) {
    CEntity *pen = chu[i]->GetOwner();
    if (pen == nullptr || pen == penExcept || !setSeen.insert(pen).second) continue;
    CPuppetEntity *pup = dynamic_cast<CPuppetEntity *>(pen);
    if (pup != nullptr && pup->en_baAlignment == BA_EVIL && pup->IsAlive()) apen.push_back(pup);
  }
  return apen;
}

// Missing parameters score 0, so such a puppet still raises the enemy count but adds no fuss of
// its own.
SLONG ScoreOf(CPuppetParams *ppp) { return ppp != nullptr ? ppp->pp_mppMiscPuppetParams.mpp_slScore : 0; }

// The bounds belong to the box. A coordinate that is no number fails its comparisons and counts as
// outside.
BOOL Inside(const Box3f &box, const Vector3f &v) {
  return v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
}

}  // namespace

// Gives the plain sum of scores, not yet weighed by the crowd factor; RecalculateFuss and
// SummonWave apply the factor themselves. The summoner is left out of its own count.
void CVQ1SummonerPuppetEntity::MeasureFuss(INDEX &ctEnemies, FLOAT &fFuss) {
  ctEnemies = 0;
  DOUBLE dFuss = 0.0;
  for (CPuppetEntity *pen : EvilPuppetsNear(en_boxControlArea, this)) {
    ctEnemies++;
    dFuss += ScoreOf(pen->en_pppPuppetParams.Get());
  }
  fFuss = (FLOAT)dFuss;
}

// Two limits keep the permission from flickering. With a ceiling of 16500, fuss above 16500
// forbids full waves and fuss below 6600 allows them again. In between the old answer stands,
// unless the damage since the last spawn exceeds 7 percent of maximal health, which also allows
// them.
void CVQ1SummonerPuppetEntity::RecalculateFuss(void) {
  MeasureFuss(en_ctEnemyCount, en_fFuss);
  en_fFuss *= vq1SummonerCrowdFactor(en_ctEnemyCount);
  if (en_fFuss > en_fMaxCurrentFuss) {
    en_bFireOK = FALSE;
  } else if (en_fFuss < 0.4f * en_fMaxCurrentFuss) {
    en_bFireOK = TRUE;
  } else if ((DOUBLE)en_slDamageSinceLastSpawn > 0.07 * (DOUBLE)GetMaxHealth()) {
    en_bFireOK = TRUE;
  }
  // The next recount is set from the current time, so a late step delays the following ones
  // instead of causing several in a row.
  en_tmNextFussRecalculate = prjGetCurrentTime() + simSecondsToTime(1.0);
}

// A time of -1 switches the recount off, and it must be tested before the comparison below, which
// any later current time would pass.
void CVQ1SummonerPuppetEntity::OnStep(void) {
  CPuppetEntity::OnStep();
  if (!netHasAuthority() || en_tmNextFussRecalculate == Time{-1}) return;
  if (prjGetCurrentTime() >= en_tmNextFussRecalculate) RecalculateFuss();
}

// The permission comes from the last recount, but enemies and fuss are measured afresh here, since
// the yard may have changed in the meantime.
void CVQ1SummonerPuppetEntity::SummonWave(void) {
  const INDEX iScheme = std::clamp(en_iSpawnScheme, 0, VQ1SUMMONER_SCHEMES - 1);
  const SVQ1SpawnScheme &ss = vq1_assSummonerSchemes[iScheme];
  INDEX ctEnemies = 0;
  FLOAT fFuss = 0.0f;
  MeasureFuss(ctEnemies, fFuss);
  // A held-back wave draws from a single group and ignores the row's ranges as well as the fuss
  // ceiling. Its size falls as the yard fills, down to one projectile.
  if (!en_bFireOK) {
    const INDEX iGroup = vq1SummonerHeldBackGroup(iScheme);
    const INDEX ct = vq1SummonerHeldBackCount(ctEnemies, iScheme);
    for (INDEX i = 0; i < ct; i++) FireSummonerProjectile(PickTemplate(iGroup));
    return;
  }
  DOUBLE dFuss = fFuss;
  for (INDEX iGroup = 0; iGroup < VQ1SUMMONER_GROUPS; iGroup++) {
    const SVQ1SpawnRange &sr = ss.ss_asrGroups[iGroup];
    // The 1 makes the maximum reachable: a range of 3 to 5 gives 3 plus an index from 0 to 2. A
    // range of 0 to 0 gives no throw.
    const INDEX ct = sr.sr_ctMin + RandomIndex(sr.sr_ctMax - sr.sr_ctMin + 1);
    for (INDEX i = 0; i < ct; i++) {
      CPuppetProperties *ppr = PickTemplate(iGroup);
      FireSummonerProjectile(ppr);
      ctEnemies++;
      dFuss += ppr != nullptr ? ScoreOf(ppr->ep_pppPuppetParams.Get()) : 0;
      // The enemies in flight are not in the yard yet, so their number and scores are added by
      // hand. The sum stays unweighed and the factor is applied anew for the grown count;
      // multiplying it into the sum would compound it at every throw. The test follows the throw,
      // so the enemy that passes the ceiling is still sent, and the break leaves the current group
      // only.
      if (vq1SummonerCrowdFactor(ctEnemies) * dFuss > en_fMaxCurrentFuss) break;
    }
  }
}

// Null stands for a group number out of range or an empty group. The empty case must return before
// RandomIndex is asked for an index among none.
CPuppetProperties *CVQ1SummonerPuppetEntity::PickTemplate(INDEX iGroup) {
  if (iGroup < 0 || iGroup >= VQ1SUMMONER_GROUPS) return nullptr;
  CStaticStackArray<Handle<CPuppetProperties>> &aGroup = GetGroup(iGroup);
  if (aGroup.Count() == 0) return nullptr;
  return aGroup[RandomIndex(aGroup.Count())].Get();
}

// Without a marker the point is the summoner's own place with radius 0. The offset is added along
// the world's axes, so the marker's rotation has no effect, and 0.05 lifts the point above the
// marker's height.
Vector3f CVQ1SummonerPuppetEntity::PickSpawnPoint(void) {
  const INDEX ct = en_cenSpawnMarkers.Count();
  CVQ1EnemyMarkerEntity *pen = ct > 0 ? en_cenSpawnMarkers[RandomIndex(ct)].Get() : nullptr;
  const FLOAT fRadius = RandomUnit() * (pen != nullptr ? aiFiniteRange(pen->en_fMarkerRange) : 0.0f);
  const FLOAT fAngle = 2.0f * std::numbers::pi_v<FLOAT> * RandomUnit();
  QuatVect qv = GetPlacement();
  if (pen != nullptr) pen->GetPlacement(qv);
  return qv.v + Vector3f(std::cos(fAngle) * fRadius, 0.05f, std::sin(fAngle) * fRadius);
}

void CVQ1SummonerPuppetEntity::FireSummonerProjectile(CPuppetProperties *pprTemplate) {
  const QuatVect qvSummoner = GetPlacement();
  CModelRenderable *pmr = GetModelRenderable();
  const FLOAT fStretch = pmr != nullptr ? pmr->GetStretch().x : 1.0f;
  // The hand's offset grows with the model, so it is multiplied by the stretch before the
  // summoner's placement turns and moves it. The x stretch stands for all three axes.
  const Vector3f vStart = qvSummoner.TransformPoint(_vLaunchPoint * fStretch);
  const Vector3f vTarget = PickSpawnPoint();
  // In radians: 25 degrees plus a random share of 10 degrees.
  const FLOAT fElevation = 0.43633235f + 0.17453294f * RandomUnit();
  SBallisticLaunch bl;
  // A target the arc cannot reach gets no projectile.
  if (!SolveBallisticLaunch(vStart, 0.0f, vTarget, Vector3f(0, 0, 0), fElevation, qvSummoner.q, bl)) return;
  // The client leaves after the random draws above, so a call there uses up the same draws as
  // elsewhere but creates nothing. Moving the test up would change that.
  if (netIsClient()) return;
  // The difference runs from target to start, so heading 0 looks along negative z: a start at z 0
  // and a target at z -10 give atan2(0, 10) = 0.
  const FLOAT fHeading = std::atan2(vStart.x - vTarget.x, vStart.z - vTarget.z);
  CVQ1SummonerProjectileProperties *pspp =
    new (mdTypeOf<CVQ1SummonerProjectileProperties>()) CVQ1SummonerProjectileProperties;
  pspp->ep_pgppProjectileParams = ep_pgppSummonerProjectileParams;
  // A missing template becomes an empty handle; the projectile is still thrown.
  pspp->ep_hepSpawnTemplate = pprTemplate != nullptr ? pprTemplate->GetHandle() : Handle<CEntityProperties>();
  pspp->bpp_fLaunchVelocity = bl.bl_fSpeed;
  pspp->bpp_fFireingPower = 1.0f;
  pspp->bpp_diInflictor = GetIdentity();
  pspp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, fElevation, 0.0f)), vStart));
  pspp->CreateEntity();
  // The properties serve only to create the entity and are deleted here by hand, since nothing
  // else in this method releases them.
  obDeleteObject(pspp);
}

// Puppets die first, and projectiles are gathered afterwards from the world as it then stands.
// Both passes collect handles before killing, because a kill may remove entities and change the
// lists being walked.
void CVQ1SummonerPuppetEntity::PurgeControlArea(void) {
  if (netIsClient()) return;
  std::vector<Handle<CPuppetEntity>> ahen;
  for (CPuppetEntity *pen : EvilPuppetsNear(en_boxControlArea, this)) ahen.push_back(Handle<CPuppetEntity>(pen));
  for (const Handle<CPuppetEntity> &hen : ahen) {
    // An earlier death may have taken others with it.
    if (CPuppetEntity *pen = hen.Get()) pen->KillWithDirection(0.0f, 0.0f, 0.0f, DMT_CUT, IDENT(), nullptr);
  }
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  std::vector<Handle<CEntity>> ahenProjectiles;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    auto *pen = dynamic_cast<CVQ1SummonerProjectileEntity *>(pwo->wo_cenEntities[i]);
    if (pen != nullptr && !pen->en_bBeingDeleted && Inside(en_boxControlArea, pen->GetPlacement().v)) {
      ahenProjectiles.push_back(Handle<CEntity>(pen));
    }
  }
  // They explode where they are, bringing no one.
  for (const Handle<CEntity> &hen : ahenProjectiles) {
    if (auto *pen = dynamic_cast<CVQ1SummonerProjectileEntity *>(hen.Get())) pen->KillWithoutSummoning();
  }
}
