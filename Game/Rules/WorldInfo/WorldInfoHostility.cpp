// The registry of living puppets and who is hostile to whom: the brains
// look for foes through it, and once a second it samples how many puppets
// fight (the war measure the music and the hostility graph read).

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <algorithm>
#include <cmath>

namespace {

BOOL IsAlignment(EBrainAligment ba) { return ba >= BA_GOOD && ba <= BA_HATE_ALL; }

// Registers a handle once.
void AddHandleOnce(CStaticStackArray<Handle<CEntity>> &ahen, const Handle<CEntity> &hen) {
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (ahen[i] == hen) return;
  }
  ahen.Push(hen);
}

BOOL IsRefused(const CStaticStackArray<CPuppetEntity *> &apenRefused, const CPuppetEntity *pen) {
  for (INDEX i = 0; i < apenRefused.Count(); i++) {
    if (apenRefused[i] == pen) return TRUE;
  }
  return FALSE;
}

// The ring's entry as a saved game may give it: out of the ring it counts
// as the first.
INDEX SampleEntry(INDEX iEntry) { return iEntry >= 0 && iEntry < WORLD_WAR_MEASURE_SAMPLES ? iEntry : 0; }

// A handle of an entity that no longer exists is the null handle.
Handle<CEntity> LiveHandle(const Handle<CEntity> &hen) { return Handle<CEntity>(hen.Get()); }

// Whether the enemy rules make a attack b: only when the game lets enemies
// fight each other and either may attack its own alignment.
BOOL EnemyRulesAllow(CPuppetEntity *penA, CPuppetEntity *penB) {
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr || !pggp->gpp_bEnemiesCanFightEachother) return FALSE;
  CPuppetParams *pppA = penA->en_pppPuppetParams.Get();
  CPuppetParams *pppB = penB->en_pppPuppetParams.Get();
  if (pppA == nullptr || pppB == nullptr) return FALSE;
  if (!penA->en_bCanAttackOwnAligment && !penB->en_bCanAttackOwnAligment) return FALSE;
  if (pggp->gpp_bAllEnemiesShouldFightEachother) return TRUE;
  return pppA->pp_faaFoeAssigning.AllowsAttacking(penB->en_idPuppet) ||
         pppB->pp_faaFoeAssigning.AllowsAttacking(penA->en_idPuppet);
}

}  // namespace

BOOL CWorldInfoEntity::AreAlignmentsHostile(EBrainAligment baA, EBrainAligment baB) {
  if (!IsAlignment(baA) || !IsAlignment(baB)) return FALSE;
  if (baA == BA_NEUTRAL || baB == BA_NEUTRAL) return FALSE;
  if (baA == BA_SEMI_NEUTRAL) return baB == BA_EVIL;
  return baB != BA_SEMI_NEUTRAL && baA != baB;
}

BOOL CWorldInfoEntity::ArePuppetsHostile(CPuppetEntity *penA, CPuppetEntity *penB, BOOL bEnemyRules) {
  if (penA == nullptr || penB == nullptr || penA == penB) return FALSE;
  if (!penA->en_idPuppet.IsEmpty() && penA->en_idPuppet == penB->en_idPuppet) return FALSE;
  if (penB->IsInvisibleToFoes()) return FALSE;
  if (bEnemyRules && EnemyRulesAllow(penA, penB)) return TRUE;
  return AreAlignmentsHostile(penA->en_baAlignment, penB->en_baAlignment);
}

ULONG CWorldInfoEntity::GetHostileAlignments(EBrainAligment ba) {
  if (!IsAlignment(ba)) return 0;
  if (!((en_ulKnownHostileRows >> ba) & 1)) {
    ULONG ulRow = 0;
    for (INDEX iAlignment = BA_GOOD; iAlignment <= BA_HATE_ALL; iAlignment++) {
      if (AreAlignmentsHostile(ba, (EBrainAligment)iAlignment)) ulRow |= 1UL << iAlignment;
    }
    en_aulHostileRows[ba] = ulRow;
    en_ulKnownHostileRows |= 1UL << ba;
  }
  return en_aulHostileRows[ba];
}

CPuppetEntity *CWorldInfoEntity::GetClosestHostilePuppet(CPuppetEntity *penPuppet) {
  const INDEX ct = en_cenPuppetsInExisting.Count();
  if (penPuppet == nullptr || ct == 0) return nullptr;
  // The alignments it may be hostile to: without the enemy rules nobody of
  // another one is, so those entries are passed over before anything else.
  const ULONG ulHostileTo = GetHostileAlignments(penPuppet->en_baAlignment);
  if (ulHostileTo == 0) return nullptr;
  QuatVect qv;
  penPuppet->GetPlacement(qv);
  const Vector3f vFrom = qv.v;
  CPuppetEntity *const *apen = &en_cenPuppetsInExisting[0];
  // The nearest entry is found first and the full rule asked of it alone;
  // one that fails is passed over and the scan runs again (kinds and
  // cheats rarely refuse one).
  CStaticStackArray<CPuppetEntity *> apenRefused;
  for (;;) {
    CPuppetEntity *penClosest = nullptr;
    // Squared distances: the same order without a root per entry.
    FLOAT fClosest2 = 3e38f * 3e38f;
    for (INDEX i = 0; i < ct; i++) {
      CPuppetEntity *pen = apen[i];
      if (pen == nullptr) continue;
      const ULONG ulAlignment = (ULONG)pen->en_baAlignment;
      if (ulAlignment > BA_HATE_ALL || !((ulHostileTo >> ulAlignment) & 1)) continue;
      pen->GetPlacement(qv);
      const FLOAT fX = qv.v.x - vFrom.x, fY = qv.v.y - vFrom.y, fZ = qv.v.z - vFrom.z;
      const FLOAT fDistance2 = fX * fX + fY * fY + fZ * fZ;
      // Only a strictly nearer entry replaces the best, so the earlier wins a tie.
      if (!(fDistance2 < fClosest2) || (apenRefused.Count() > 0 && IsRefused(apenRefused, pen))) continue;
      fClosest2 = fDistance2;
      penClosest = pen;
    }
    if (penClosest == nullptr || ArePuppetsHostile(penPuppet, penClosest, FALSE)) return penClosest;
    apenRefused.Push(penClosest);
  }
}

CPuppetEntity *CWorldInfoEntity::GetPuppetOfBrain(CEntity *penBrain) {
  if (penBrain == nullptr) return nullptr;
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(penBrain)) {
    return dynamic_cast<CPuppetEntity *>(pbr->en_henPuppet.Get());
  }
  // Other brains are known by the puppets they drive.
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[i];
    if (pen != nullptr && pen->en_henBrain.Get() == penBrain) return pen;
  }
  return nullptr;
}

BOOL CWorldInfoEntity::HostilePuppetExists(const Handle<CEntity> &henBrain) {
  CEntity *penBrain = henBrain.Get();
  if (penBrain == nullptr) return FALSE;
  CPuppetEntity *penPuppet = GetPuppetOfBrain(penBrain);
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    if (ArePuppetsHostile(penPuppet, en_cenPuppetsInExisting[i], FALSE)) return TRUE;
  }
  return FALSE;
}

Handle<CEntity> CWorldInfoEntity::FindHostilePuppetBrain(const Handle<CEntity> &henBrain,
                                                         const Handle<CEntity> &henAfterBrain,
                                                         const Handle<CEntity> &henExceptBrain) {
  const INDEX ct = en_cenPuppetsInExisting.Count();
  CPuppetEntity *penAfter = GetPuppetOfBrain(henAfterBrain.Get());
  const INDEX iAfter = penAfter != nullptr ? en_cenPuppetsInExisting.IndexOf(penAfter) : -1;
  INDEX iStart = iAfter + 1;
  if (iAfter < 0) {
    // The generator's largest draw rounds to 1 in single precision.
    iStart = std::min((INDEX)(mthRndF() * (FLOAT)ct), ct - 1);
  }
  if (ct == 0) return Handle<CEntity>();
  CPuppetEntity *penPuppet = GetPuppetOfBrain(henBrain.Get());
  CPuppetEntity *penExcept = GetPuppetOfBrain(henExceptBrain.Get());
  for (INDEX i = 0; i < ct; i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[(iStart + i) % ct];
    if (pen == penExcept) continue;
    if (ArePuppetsHostile(penPuppet, pen, FALSE)) return Handle<CEntity>(pen->en_henBrain.Get());
  }
  return Handle<CEntity>();
}

void CWorldInfoEntity::RegisterRide(const Handle<CEntity> &henRide) { AddHandleOnce(en_eaRidesInExisting, LiveHandle(henRide)); }
void CWorldInfoEntity::UnregisterRide(const Handle<CEntity> &henRide) { en_eaRidesInExisting.RemoveValue(LiveHandle(henRide)); }

void CWorldInfoEntity::RegisterBrainWithoutFoe(const Handle<CEntity> &henBrain) {
  AddHandleOnce(en_eaBrainsWithoutFoe, LiveHandle(henBrain));
}
void CWorldInfoEntity::UnregisterBrainWithoutFoe(const Handle<CEntity> &henBrain) {
  en_eaBrainsWithoutFoe.RemoveValue(LiveHandle(henBrain));
}

void CWorldInfoEntity::SampleWarMeasure(void) {
  INDEX ctFighting = 0;
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[i];
    if (pen != nullptr && pen->GetFoe() != nullptr) ctFighting++;
  }
  en_iHostilityEntry = SampleEntry(en_iHostilityEntry);
  en_aiHostilityGraph[en_iHostilityEntry] = ctFighting;
  en_iHostilityEntry = (en_iHostilityEntry + 1) % WORLD_WAR_MEASURE_SAMPLES;
}

INDEX CWorldInfoEntity::GetWarMeasure(FLOAT fSeconds) {
  if (!std::isfinite(fSeconds)) fSeconds = 0.5f;
  if (fSeconds > WORLD_WAR_MEASURE_SAMPLES) {
    conInfo("War measure is calculated only for last minute, so testing values before that time is not alowed\n");
  }
  if (fSeconds < 1.0f) conInfo("War measure is updated each second, so testing period can't be smaller than 1 sec.\n");
  const INDEX ctSamples = std::clamp((INDEX)std::clamp(fSeconds, 0.0f, 61.0f), (INDEX)1, (INDEX)WORLD_WAR_MEASURE_SAMPLES);
  INDEX iLargest = 0;
  INDEX iSample = SampleEntry(en_iHostilityEntry);
  for (INDEX i = 0; i < ctSamples; i++) {
    iSample = (iSample + WORLD_WAR_MEASURE_SAMPLES - 1) % WORLD_WAR_MEASURE_SAMPLES;
    iLargest = std::max(iLargest, en_aiHostilityGraph[iSample]);
  }
  return iLargest;
}

void CWorldInfoEntity::CheckRides(void) {
  BOOL bDropped = FALSE;
  for (INDEX i = en_eaRidesInExisting.Count() - 1; i >= 0; i--) {
    if (en_eaRidesInExisting[i].Get() != nullptr) continue;
    en_eaRidesInExisting.RemoveAt(i);
    bDropped = TRUE;
  }
  if (bDropped) conInfo("Deleted (NULL) entities detected that were registered as rides in existing.\n");
}

INDEX CWorldInfoEntity::AddPuppetInExisting(CPuppetEntity *penPuppet) {
  const INDEX i = en_cenPuppetsInExisting.IndexOf(penPuppet);
  if (i >= 0) return i;
  return en_cenPuppetsInExisting.Add(penPuppet);
}

void CWorldInfoEntity::RemovePuppetFromExisting(CPuppetEntity *penPuppet) { en_cenPuppetsInExisting.Remove(penPuppet); }

void CWorldInfoEntity::CollectHostilePuppets(CPuppetEntity *penPuppet, CPuppetEntity *penExclude, BOOL bOnlyPlayers,
                                             CDynamicContainer<CPuppetEntity> &cenHostile) {
  cenHostile.Clear();
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[i];
    if (pen == nullptr || pen == penExclude) continue;
    if (bOnlyPlayers && pen->mdGetDataType() != mdTypeOf<CPlayerPuppetEntity>()) continue;
    if (ArePuppetsHostile(penPuppet, pen, FALSE)) cenHostile.Add(pen);
  }
}
