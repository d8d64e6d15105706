// The test bot's searches: something to fight (the puppet under the view
// ray first, then the hostile puppets nearest first) and something to pick
// up (the nearest visible item the player may take, unless the bot will
// pass it later on its way), with the sight tests behind them.
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <algorithm>

namespace {
// Targets within 740 m, items within 100 m (squared where compared).
constexpr FLOAT _fAtbTargetRange2 = 547600.0f;
constexpr FLOAT _fAtbItemRange = 100.0f;
constexpr FLOAT _fAtbItemRange2 = _fAtbItemRange * _fAtbItemRange;
// A suspended target under the view ray is still taken while the
// suspensions are short (below four times the first one).
constexpr FLOAT _fAtbSuspendedStillAimedBelow = 2.0f;

struct SAtbCandidate {
  FLOAT ac_fDistance2 = 3.0e38f;
  Handle<CEntity> ac_hen;
};

// Kept for the run of the program, so that a step allocates nothing once
// the lists have grown. The bot steps on the main thread only.
struct SAtbSearchScratch {
  CStaticStackArray<SAtbCandidate> ass_acCandidates;
  CDynamicContainer<CHull> ass_chuNear;
  CDynamicContainer<CPuppetEntity> ass_cenHostile;
  SAtbSearchScratch() {
    ass_acCandidates.SetAllocationStep(16);
    ass_chuNear.SetAllocationStep(16);
    ass_cenHostile.SetAllocationStep(16);
  }
};
SAtbSearchScratch &AtbSearchScratch(void) {
  static SAtbSearchScratch *pass = new SAtbSearchScratch;
  return *pass;
}

const IDENT &AtbSightCategory(void) {
  static const IDENT idSees("character_sees_character");
  return idSees;
}

// Nearest first; equal distances in any order.
void AtbSortCandidates(CStaticStackArray<SAtbCandidate> &ac) {
  if (ac.Count() < 2) return;
  std::sort(&ac[0], &ac[0] + ac.Count(),
            [](const SAtbCandidate &ac1, const SAtbCandidate &ac2) { return ac1.ac_fDistance2 < ac2.ac_fDistance2; });
}

BOOL AtbIsListed(const CAtbEntityArray &ahen, const CEntity *pen) {
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (ahen[i].Get() == pen) return TRUE;
  }
  return FALSE;
}

// Whether the line from the point to the entity's aim point is free, or
// stopped by the entity itself; the puppet's own hulls are left out.
BOOL AtbSeesFromPoint(CPuppetEntity *ppup, const Vector3f &vFrom, CBaseEntity *penTo) {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = ppup;
  lrq.TestPoints(vFrom, penTo->GetLOSTargetPoint(LRP_SHOOT), AtbSightCategory(), IDENT());
  return lrq.lrq_bIsEntitySeen || lrq.lrq_henHitEntity.Get() == penTo;
}
}  // namespace

// ---- Sight --------------------------------------------------------------

BOOL CAutoTestBotEntity::CanSeeTarget(CEntity *penTarget) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  CBaseEntity *pen = dynamic_cast<CBaseEntity *>(penTarget);
  if (ppup == nullptr || pen == nullptr) return FALSE;
  return AtbSeesFromPoint(ppup, ppup->GetLOSPlacement(LRP_LOOK).v, pen);
}

BOOL CAutoTestBotEntity::CanSeeItem(CBaseItemEntity *penItem) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr || penItem == nullptr) return FALSE;
  CLOSRequest lrq;
  lrq.TestEntities(Handle<CBaseEntity>(ppup), Handle<CBaseEntity>(penItem), LRP_LOOK, AtbSightCategory(), IDENT());
  return lrq.lrq_bIsEntitySeen;
}

BOOL CAutoTestBotEntity::CanCollectItem(CBaseItemEntity *penItem) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr || penItem == nullptr) return FALSE;
  return penItem->IsPickableBy(ppup) && !AtbIsListed(en_eaUnreachableItems, penItem);
}

// ---- Targets ------------------------------------------------------------

void CAutoTestBotEntity::LookForTarget(void) {
  static const IDENT idScope("Looking for target");
  CProfileScope ps(idScope);
  CPlayerBrainEntity *pbr = GetBrain();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (pbr == nullptr || ppup == nullptr) return;
  const Vector3f vPuppet = atbPositionOf(ppup);
  CBaseGoalInfo *pgiTop = GetTopGoal();
  const BOOL bFighting = pgiTop != nullptr && pgiTop->bgi_gkKind == ATBGK_ELIMINATE_TARGET;

  // What the player aims at comes first, whatever else is near. The
  // weapon is chosen as for the farthest target, whatever its distance.
  CPuppetEntity *penAimed = dynamic_cast<CPuppetEntity *>(pbr->en_henEntityHitWithViewRay.Get());
  if (penAimed != nullptr && penAimed != ppup && (pgiTop == nullptr || penAimed != pgiTop->bgi_henGoalEntity.Get()) &&
      (en_fSuspendTargetPeriod < _fAtbSuspendedStillAimedBelow || !AtbIsListed(en_eaSuspendedTargets, penAimed)) &&
      penAimed->en_baAlignment == BA_EVIL && penAimed->TestFlag16() &&
      LengthSquared(atbPositionOf(penAimed) - vPuppet) < _fAtbTargetRange2 && CanSeeTarget(penAimed) &&
      SelectWeaponForDistance(_fAtbTargetRange2)) {
    if (bFighting) {
      en_cbgiGoalInfoStack.RemoveAtKeepOrder(en_cbgiGoalInfoStack.Count() - 1);
      obDeleteObject(pgiTop);
    }
    PushGoal(NewEliminateTarget(ppup, penAimed));
    return;
  }
  if (bFighting) return;

  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  SAtbSearchScratch &ass = AtbSearchScratch();
  pwie->CollectHostilePuppets(ppup, ppup, FALSE, ass.ass_cenHostile);
  CStaticStackArray<SAtbCandidate> &ac = ass.ass_acCandidates;
  ac.PopAll();
  for (INDEX i = 0; i < ass.ass_cenHostile.Count(); i++) {
    CPuppetEntity *pen = ass.ass_cenHostile[i];
    const FLOAT fDistance2 = LengthSquared(atbPositionOf(pen) - vPuppet);
    if (!(fDistance2 <= _fAtbTargetRange2) || AtbIsListed(en_eaSuspendedTargets, pen)) continue;
    SAtbCandidate &c = ac.Push();
    c.ac_fDistance2 = fDistance2;
    c.ac_hen = pen;
  }
  ass.ass_cenHostile.PopAll();
  AtbSortCandidates(ac);
  for (INDEX i = 0; i < ac.Count(); i++) {
    CEntity *pen = ac[i].ac_hen.Get();
    if (pen == nullptr || !CanSeeTarget(pen) || !SelectWeaponForDistance(ac[i].ac_fDistance2)) continue;
    PushGoal(NewEliminateTarget(ppup, static_cast<CPuppetEntity *>(pen)));
    break;
  }
  ac.PopAll();
}

// ---- Items --------------------------------------------------------------

void CAutoTestBotEntity::LookForItems(void) {
  static const IDENT idScope("Looking for target");
  CProfileScope ps(idScope);
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return;
  const Vector3f vPuppet = atbPositionOf(ppup);

  // An item the player can take rests on its mechanism's hulls, so the
  // collision grid finds every one within reach; hulls of other owners and
  // further hulls of an item already listed are passed over.
  SAtbSearchScratch &ass = AtbSearchScratch();
  CDynamicContainer<CHull> &chu = ass.ass_chuNear;
  chu.PopAll();
  const Vector3f vReach(_fAtbItemRange, _fAtbItemRange, _fAtbItemRange);
  wldFindHullsNearBox(chu, Box3f(vPuppet - vReach, vPuppet + vReach));
  CStaticStackArray<SAtbCandidate> &ac = ass.ass_acCandidates;
  ac.PopAll();
  CEntity *penLastOwner = nullptr;
  for (INDEX i = 0; i < chu.Count(); i++) {
    CEntity *penOwner = chu[i]->as_penOwner;
    if (penOwner == nullptr || penOwner == penLastOwner) continue;
    penLastOwner = penOwner;
    CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(penOwner);
    if (pen == nullptr) continue;
    const FLOAT fDistance2 = LengthSquared(atbPositionOf(pen) - vPuppet);
    if (!(fDistance2 < _fAtbItemRange2) || !CanCollectItem(pen)) continue;
    SAtbCandidate &c = ac.Push();
    c.ac_fDistance2 = fDistance2;
    c.ac_hen = pen;
  }
  chu.PopAll();
  AtbSortCandidates(ac);
  // The nearest visible one: sight is tested nearest first, up to the
  // first seen.
  CBaseItemEntity *penNearest = nullptr;
  FLOAT fNearest2 = 0.0f;
  for (INDEX i = 0; i < ac.Count() && penNearest == nullptr; i++) {
    CEntity *pen = ac[i].ac_hen.Get();
    // An item of several hulls was listed once a hull.
    BOOL bListed = FALSE;
    for (INDEX j = i - 1; j >= 0 && ac[j].ac_fDistance2 == ac[i].ac_fDistance2 && !bListed; j--) {
      bListed = ac[j].ac_hen.Get() == pen;
    }
    if (pen == nullptr || bListed || !CanSeeItem(static_cast<CBaseItemEntity *>(pen))) continue;
    penNearest = static_cast<CBaseItemEntity *>(pen);
    fNearest2 = ac[i].ac_fDistance2;
  }
  ac.PopAll();
  if (penNearest == nullptr) return;

  // An item beyond the top goal that the goal's place sees is left for
  // later: the bot passes it on its way. Not while it waits at a marker.
  CBaseGoalInfo *pgiTop = GetTopGoal();
  const BOOL bWaitingAtMarker = pgiTop != nullptr && pgiTop->bgi_gkKind == ATBGK_WAIT &&
                                !atbIsDefined(pgiTop->GetNextGoalPoint());
  if (pgiTop != nullptr && !bWaitingAtMarker) {
    Vector3f vGoal = pgiTop->GetGoalPosition();
    vGoal.y = vPuppet.y;
    const FLOAT fGoal2 = LengthSquared(vGoal - vPuppet);
    if (fNearest2 > fGoal2) {
      const FLOAT fItemToGoal2 = LengthSquared(atbPositionOf(penNearest) - vGoal);
      const Vector3f vGoalEyes(vGoal.x, ppup->GetLOSPlacement(LRP_LOOK).v.y, vGoal.z);
      if (AtbSeesFromPoint(ppup, vGoalEyes, penNearest) && (fNearest2 >= 3.0f * fGoal2 || fNearest2 > fItemToGoal2)) {
        return;
      }
    }
  }
  PushGoal(NewCollectItem(ppup, penNearest));
}
