// The summoner's life outside its cycle: creation and properties (its yard,
// marker chains and templates), boot, replication of its corporeal state,
// the trigger that starts it, damage and turning.
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerSpawnSchemes.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectTimer.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

// Ordered per axis; a corner that is no number is 0.
void OrderBox(Box3f &box) {
  // NaN goes first because comparisons with it are false, so the swaps below would leave it in
  // place. After that x0 = 5 and x1 = -3 become -3 and 5.
  FLOAT *af[6] = {&box.x0, &box.y0, &box.z0, &box.x1, &box.y1, &box.z1};
  for (FLOAT *pf : af) {
    if (std::isnan(*pf)) *pf = 0.0f;
  }
  if (box.x0 > box.x1) std::swap(box.x0, box.x1);
  if (box.y0 > box.y1) std::swap(box.y0, box.y1);
  if (box.z0 > box.z1) std::swap(box.z0, box.z1);
}

// The chain from the first marker's properties along the next-marker links,
// in properties and entities alike, while both are of the marker class; a
// marker met twice ends it too.
template<class TProperties, class TEntity>
void CollectChain(CStaticStackArray<Handle<TEntity>> &aChain, CEntityProperties *pepFirst) {
  // Emptied first, because properties can be updated more than once and the chain is then
  // collected afresh.
  aChain.PopAll();
  std::set<CEntity *> setSeen;
  CEntityProperties *pep = pepFirst;
  while (pep != nullptr) {
    TProperties *ppr = dynamic_cast<TProperties *>(pep);
    TEntity *pen = ppr != nullptr ? dynamic_cast<TEntity *>(ppr->GetEntity()) : nullptr;
    // The insert fails for a marker already collected, so links A to B to A give A and B and stop;
    // without this a closed loop would push markers forever.
    if (pen == nullptr || !setSeen.insert(pen).second) break;
    aChain.Push() = pen;
    // Each marker takes over its own properties here, so its values are current for the summoner
    // whether or not its own update has come yet.
    pen->OnUpdateProperties(ppr);
    pep = ppr->ep_hepNextMarker.Get();
  }
}

}  // namespace

Handle<CEntityProperties> *CVQ1SummonerPuppetProperties::GetGroupTemplates(INDEX iGroup) {
  switch (iGroup) {
    case 0: return ep_ahepGroup01Templates;
    case 1: return ep_ahepGroup02Templates;
    default: return ep_ahepGroup03Templates;
  }
}

// Returned by reference: OnUpdateProperties fills the member itself through it. An index other
// than 0 or 1 gives the third group.
CStaticStackArray<Handle<CPuppetProperties>> &CVQ1SummonerPuppetEntity::GetGroup(INDEX iGroup) {
  switch (iGroup) {
    case 0: return en_cenGroup01Templates;
    case 1: return en_cenGroup02Templates;
    default: return en_cenGroup03Templates;
  }
}

// Values read from data replace those OnCreate had put in order, so the row and the box are
// brought back into range here before anything indexes the scheme table or tests the yard.
void CVQ1SummonerPuppetEntity::mdPostRead(void) {
  CPuppetEntity::mdPostRead();
  if (en_iSpawnScheme < 0 || en_iSpawnScheme >= VQ1SUMMONER_SCHEMES) en_iSpawnScheme = 0;
  OrderBox(en_boxControlArea);
}

void CVQ1SummonerPuppetEntity::OnCreate(CEntityProperties *pep) {
  CPuppetEntity::OnCreate(pep);
  if (CVQ1SummonerPuppetProperties *pspp = dynamic_cast<CVQ1SummonerPuppetProperties *>(pep)) {
    en_boxControlArea = pspp->ep_boxControlArea;
  }
  // Just a message to the level's maker; creation goes on with the empty box.
  if (en_boxControlArea.IsEmpty()) {
    conInfo("Summoner control area box property is empty! It should cover the whole yard or the boss will not "
            "function properly!\n");
  }
  OrderBox(en_boxControlArea);
  BecomeIncorporeal();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CEntityParams>(), 0, FALSE, TRUE, 3, VQ1SUMMONER_PROJECTILE_PARAMS, "");
  // The cast gives null when the resource is not of the parameters' class, so the member may be
  // null after creation.
  ep_pgppSummonerProjectileParams = Ptr<CEntityParams>(dynamic_cast<CEntityParams *>(pres.Get()));
}

void CVQ1SummonerPuppetEntity::OnUpdateProperties(CEntityProperties *pep) {
  CPuppetEntity::OnUpdateProperties(pep);
  CVQ1SummonerPuppetProperties *pspp = dynamic_cast<CVQ1SummonerPuppetProperties *>(pep);
  if (pspp == nullptr) return;
  // Links in the properties lead to other properties, while the summoner needs the entities made
  // from them. An unset link gives null, which also clears a target set by an earlier update.
  auto EntityOf = [](const Handle<CEntityProperties> &hep) -> CEntity * {
    CEntityProperties *ppr = hep.Get();
    return ppr != nullptr ? ppr->GetEntity() : nullptr;
  };
  en_henBeginDeathTarget = EntityOf(pspp->ep_hepBeginDeathTarget);
  en_henEndDeathTarget = EntityOf(pspp->ep_hepEndDeathTarget);
  en_henExplodeDeathTarget = EntityOf(pspp->ep_hepExplodeDeathTarget);
  en_henDeathMarker = EntityOf(pspp->ep_hepDeathMarker);
  CollectChain<CVQ1SummonerMarkerProperties, CVQ1SummonerMarkerEntity>(en_cenTeleportMarkers,
                                                                      pspp->ep_hepTeleportMarker.Get());
  CollectChain<CVQ1EnemyMarkerProperties, CVQ1EnemyMarkerEntity>(en_cenSpawnMarkers, pspp->ep_hepSpawnMarker.Get());
  for (INDEX iGroup = 0; iGroup < VQ1SUMMONER_GROUPS; iGroup++) {
    CStaticStackArray<Handle<CPuppetProperties>> &aGroup = GetGroup(iGroup);
    // Rebuilt on each update with the filled slots alone: templates in slots 0 and 3 give a group
    // of 2, so an index below the count lands on a slot that was filled.
    aGroup.PopAll();
    const Handle<CEntityProperties> *ahep = pspp->GetGroupTemplates(iGroup);
    for (INDEX i = 0; i < VQ1SUMMONER_GROUP_TEMPLATES; i++) {
      CPuppetProperties *ppr = dynamic_cast<CPuppetProperties *>(ahep[i].Get());
      if (ppr == nullptr) continue;
      // Each enemy comes as a spawned puppet, without the spawn effect.
      ppr->ep_bIsSpawned = TRUE;
      // The flags are written to the template's own properties, not to a copy, so whatever else
      // reads that template sees them too.
      ppr->ep_bSpawnEffect = FALSE;
      ppr->ep_bMultiSpawnerTemplate = FALSE;
      aGroup.Push() = ppr;
    }
  }
}

void CVQ1SummonerPuppetEntity::OnDelete(void) {
  en_cenGroup01Templates.Clear();
  en_cenGroup02Templates.Clear();
  en_cenGroup03Templates.Clear();
  CPuppetEntity::OnDelete();
}

// The base boots first, so that the hidden and invulnerable state set here is the one that lasts.
void CVQ1SummonerPuppetEntity::OnBoot(void) {
  CPuppetEntity::OnBoot();
  BecomeIncorporeal();
  SetInvulnerable(TRUE);
  StopStepping();
}

IDENT CVQ1SummonerPuppetEntity::GetCollisionCategoryName(void) {
  return en_bCorporeal ? IDENT("character") : IDENT("ignoreall");
}

// The flag changes before ReSetMechanism, since GetCollisionCategoryName answers from it. The
// renderable is tested because there may be none when this runs.
void CVQ1SummonerPuppetEntity::BecomeIncorporeal(void) {
  en_bCorporeal = FALSE;
  if (en_pre != nullptr) en_pre->as_ulFlags |= VQ1SUMMONER_HIDDEN_FLAG;
  ReSetMechanism();
}

// Copies the live state into the member that is replicated, just before it is sent.
void CVQ1SummonerPuppetEntity::PrepareNetSync(void) {
  CPuppetEntity::PrepareNetSync();
  en_bNetCorporeal = en_bCorporeal;
}

// Comparing the received flag with the live one finds the change, and the switch then goes through
// the same methods as on the server, so drawing and collision follow. When both agree nothing is
// redone.
void CVQ1SummonerPuppetEntity::ApplyReceivedState(INDEX iUnused) {
  CPuppetEntity::ApplyReceivedState(iUnused);
  if (en_bNetCorporeal == en_bCorporeal) return;
  if (en_bNetCorporeal) BecomeCorporeal();
  else BecomeIncorporeal();
}

// Looks at what OnUpdateProperties collected, so markers count once: a loop of two teleport
// markers is 2 and is reported. Each shortage adds its own line, and all are reported together.
CString CVQ1SummonerPuppetEntity::GetStartErrors(void) {
  CString strReport;
  static const char *const astrGroups[VQ1SUMMONER_GROUPS] = {
    "  no templates in group 01\n", "  no templates in group 02\n", "  no templates in group 03\n"};
  for (INDEX i = 0; i < VQ1SUMMONER_GROUPS; i++) {
    if (GetGroup(i).Count() == 0) strReport += astrGroups[i];
  }
  if (en_cenTeleportMarkers.Count() < 3) strReport += "  to few linked teleport markers\n";
  if (en_cenSpawnMarkers.Count() < 3) strReport += "  to few linked spawn markers\n";
  return strReport;
}

BOOL CVQ1SummonerPuppetEntity::CanStart(void) {
  const CString strReport = GetStartErrors();
  if (strReport.IsEmpty()) return TRUE;
  conError("Summoner was triggered but will not be started because of the following errors:\n%1", strReport);
  return FALSE;
}

INDEX CVQ1SummonerPuppetEntity::HandleEvent(const CEntityEvent &ee) {
  if (dynamic_cast<const ETrigger *>(&ee) == nullptr) return CPuppetEntity::HandleEvent(ee);
  // A refused trigger still counts as handled and does not go on to the base class.
  if (!CanStart()) return ee.ee_iEventID;
  // Stored before BecomeCorporeal, which puts the summoner at this position; it thus becomes solid
  // where it stands.
  en_vTeleportPos = GetPlacement().v;
  BecomeCorporeal();
  InitialAppear();
  return ee.ee_iEventID;
}

void CVQ1SummonerPuppetEntity::OnReceiveDamage(CDamage &dmg) {
  // Halved before the base class takes the damage, in whole numbers: 25 becomes 12.
  if (dmg.dmg_eType == DMT_PIERCING) dmg.dmg_slAmount /= 2;
  const SQUAD sqBefore = GetHealth();
  CPuppetEntity::OnReceiveDamage(dmg);
  const SQUAD sqAfter = GetHealth();
  const SQUAD sqMax = GetMaxHealth();
  en_iSpawnScheme = vq1SummonerSchemeAfterHit(en_iSpawnScheme, sqBefore, sqAfter, sqMax);
  // Counts the health really lost, not the damage dealt: with 100 so far, a fall from 5000 to 4800
  // makes 300. The sum is clamped before it is narrowed, so it cannot wrap around.
  const SQUAD sqSince = (SQUAD)en_slDamageSinceLastSpawn + (sqBefore - sqAfter);
  en_slDamageSinceLastSpawn = (SLONG)std::clamp<SQUAD>(sqSince, INT32_MIN, INT32_MAX);
  en_fMaxCurrentFuss = vq1SummonerMaxFuss(sqAfter, sqMax);
}

void CVQ1SummonerPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  if (en_pbo == nullptr) return;
  const QuatVect qv = en_pbo->GetAbsolutePlacement();
  const FLOAT fHeading = mthQuaternionToAngles(qv.q).x;
  constexpr FLOAT fPi = std::numbers::pi_v<FLOAT>;
  // Brings the difference into -pi to pi, so the summoner turns the short way round. From heading
  // 3 to -3 the raw difference is -6; adding pi gives -2.858, which fmod leaves negative, so 2 pi
  // is added for 3.425, and taking pi off again leaves a turn of 0.283.
  FLOAT fDelta = std::fmod(en_vDesiredLookDirEul.x - fHeading + fPi, 2.0f * fPi);
  if (fDelta < 0.0f) fDelta += 2.0f * fPi;
  fDelta -= fPi;
  // A heading that is infinite or no number would otherwise be written into the body's placement.
  if (!std::isfinite(fDelta)) return;
  // 100 degrees a second in radians; a time step of 0.05 s allows 0.087, or 5 degrees.
  const FLOAT fStep = 1.7453294f * prjGetTimeStep();
  const FLOAT fTurn = std::clamp(fDelta, -fStep, fStep);
  // Pitch and bank are set to zero, so the body stays upright, and its position is kept.
  en_pbo->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading + fTurn, 0.0f, 0.0f)), qv.v));
}
