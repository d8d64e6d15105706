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
// The first square of the item search, half as wide as the next.
constexpr FLOAT _fAtbItemFirstRing = 6.25f;
// A suspended target under the view ray is still taken while the
// suspensions are short (below four times the first one).
constexpr FLOAT _fAtbSuspendedStillAimedBelow = 2.0f;

// The entity is a plain pointer: it stays for the search, which deletes
// nothing.
struct SAtbCandidate {
  FLOAT ac_fDistance2 = 3.0e38f;
  CEntity *ac_pen = nullptr;
};

// Kept for the run of the program, so that a step allocates nothing once
// the lists have grown. The bot steps on the main thread only.
struct SAtbSearchScratch {
  CStaticStackArray<SAtbCandidate> ass_acCandidates;
  CDynamicContainer<CHull> ass_chuNear;
  // The class last asked about and whether it is an item's: hulls of one
  // class come in runs.
  CDataType *ass_pdtLast = nullptr;
  BOOL ass_bLastIsItem = FALSE;
  SAtbSearchScratch() {
    ass_acCandidates.SetAllocationStep(16);
    ass_chuNear.SetAllocationStep(16);
  }
  CBaseItemEntity *AsItem(CEntity *pen) {
    CDataType *pdt = pen->mdGetDataType();
    if (pdt != ass_pdtLast) {
      ass_pdtLast = pdt;
      ass_bLastIsItem = dynamic_cast<CBaseItemEntity *>(pen) != nullptr;
    }
    return ass_bLastIsItem ? static_cast<CBaseItemEntity *>(pen) : nullptr;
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

// Hands the candidates out nearest first (equal distances in any order):
// the nearest by one pass, the rest from a heap made when they are asked
// for, so a search that ends at one of the first candidates sorts nothing.
class CAtbNearestFirst {
public:
  explicit CAtbNearestFirst(CStaticStackArray<SAtbCandidate> &ac)
      : anf_pac(ac.Count() > 0 ? &ac[0] : nullptr), anf_ct(ac.Count()) {}
  BOOL Next(SAtbCandidate &c) {
    if (anf_ct == 0) return FALSE;
    if (!anf_bStarted) {
      anf_bStarted = TRUE;
      INDEX iNearest = 0;
      for (INDEX i = 1; i < anf_ct; i++) {
        if (anf_pac[i].ac_fDistance2 < anf_pac[iNearest].ac_fDistance2) iNearest = i;
      }
      std::swap(anf_pac[iNearest], anf_pac[anf_ct - 1]);
    } else {
      if (!anf_bHeap) {
        anf_bHeap = TRUE;
        std::make_heap(anf_pac, anf_pac + anf_ct, Farther);
      }
      std::pop_heap(anf_pac, anf_pac + anf_ct, Farther);
    }
    c = anf_pac[--anf_ct];
    return TRUE;
  }

private:
  static bool Farther(const SAtbCandidate &c1, const SAtbCandidate &c2) { return c1.ac_fDistance2 > c2.ac_fDistance2; }
  SAtbCandidate *anf_pac;
  INDEX anf_ct;
  BOOL anf_bStarted = FALSE;
  BOOL anf_bHeap = FALSE;
};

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

  // The world information's puppets within reach, nearest first; whether
  // it counts one as hostile is asked as it comes (the answer is the same
  // whenever it is asked), so most are never asked.
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  SAtbSearchScratch &ass = AtbSearchScratch();
  CStaticStackArray<SAtbCandidate> &ac = ass.ass_acCandidates;
  ac.PopAll();
  const CDynamicContainer<CPuppetEntity> &cenPuppets = pwie->en_cenPuppetsInExisting;
  for (INDEX i = 0; i < cenPuppets.Count(); i++) {
    CPuppetEntity *pen = cenPuppets[i];
    if (pen == nullptr || pen == ppup) continue;
    const FLOAT fDistance2 = LengthSquared(atbPositionOf(pen) - vPuppet);
    if (!(fDistance2 <= _fAtbTargetRange2) || AtbIsListed(en_eaSuspendedTargets, pen)) continue;
    SAtbCandidate &c = ac.Push();
    c.ac_fDistance2 = fDistance2;
    c.ac_pen = pen;
  }
  CAtbNearestFirst anf(ac);
  for (SAtbCandidate c; anf.Next(c);) {
    CPuppetEntity *pen = static_cast<CPuppetEntity *>(c.ac_pen);
    if (!pwie->ArePuppetsHostile(ppup, pen, FALSE) || !CanSeeTarget(pen) ||
        !SelectWeaponForDistance(c.ac_fDistance2)) {
      continue;
    }
    PushGoal(NewEliminateTarget(ppup, pen));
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
  // collision grid finds every one within reach. The search grows in
  // squares: each ring takes the items from the last one's radius up to
  // its own, nearest first, so the first one seen is the nearest visible
  // one, and the farther rings are not searched.
  SAtbSearchScratch &ass = AtbSearchScratch();
  // Classes may be declared anew between searches.
  ass.ass_pdtLast = nullptr;
  CDynamicContainer<CHull> &chu = ass.ass_chuNear;
  CStaticStackArray<SAtbCandidate> &ac = ass.ass_acCandidates;
  CBaseItemEntity *penNearest = nullptr;
  FLOAT fNearest2 = 0.0f;
  FLOAT fInner2 = 0.0f;
  for (FLOAT fRing = _fAtbItemFirstRing; penNearest == nullptr; fRing *= 2.0f) {
    fRing = std::min(fRing, _fAtbItemRange);
    const FLOAT fRing2 = fRing * fRing;
    chu.PopAll();
    const Vector3f vReach(fRing, fRing, fRing);
    wldFindHullsNearBox(chu, Box3f(vPuppet - vReach, vPuppet + vReach));
    ac.PopAll();
    CEntity *penLastOwner = nullptr;
    for (INDEX i = 0; i < chu.Count(); i++) {
      CEntity *penOwner = chu[i]->as_penOwner;
      if (penOwner == nullptr || penOwner == penLastOwner) continue;
      penLastOwner = penOwner;
      CBaseItemEntity *pen = ass.AsItem(penOwner);
      if (pen == nullptr) continue;
      const FLOAT fDistance2 = LengthSquared(atbPositionOf(pen) - vPuppet);
      if (!(fDistance2 >= fInner2 && fDistance2 < fRing2) || !CanCollectItem(pen)) continue;
      SAtbCandidate &c = ac.Push();
      c.ac_fDistance2 = fDistance2;
      c.ac_pen = pen;
    }
    chu.PopAll();
    // An item of several hulls far apart may come twice: it is only seen
    // or not seen twice.
    CAtbNearestFirst anf(ac);
    for (SAtbCandidate c; penNearest == nullptr && anf.Next(c);) {
      CBaseItemEntity *pen = static_cast<CBaseItemEntity *>(c.ac_pen);
      if (!CanSeeItem(pen)) continue;
      penNearest = pen;
      fNearest2 = c.ac_fDistance2;
    }
    ac.PopAll();
    if (fRing >= _fAtbItemRange) break;
    fInner2 = fRing2;
  }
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
