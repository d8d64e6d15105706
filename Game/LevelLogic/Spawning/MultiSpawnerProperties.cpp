// Which template a multi-spawner's spawn index uses, the side of the spawn
// slots its spawnees take, and the template copies it spawns from.
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/DifficultyFlag.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>

namespace {
// Random order shuffles a cycle in blocks of this many spawns: the shuffle
// costs memory and time by its length, and a level's count may be anything.
constexpr INDEX MSP_SHUFFLE_BLOCK = 4096;
// Template entities refreshed from a refresh may be multi-spawners naming
// each other: the refresh goes this deep.
constexpr INDEX MSP_MAX_REFRESH_DEPTH = 4;
// Shared by all instances, so it counts nested RefreshTemplateCopies calls across different
// property objects. A call that raises it must lower it again before it returns.
INDEX _iRefreshDepth = 0;

SBaseProperties *BaseOf(CEntityProperties *pep) { return dynamic_cast<SBaseProperties *>(pep); }

// Looks at the copy and not at the live template in wst_hepTemplate: a record without a copy does
// not count, nor does one whose flags share no bit with the difficulty.
BOOL IsValid(const CWeightedSpawnTemplate &wst, ULONG ulDifficulty) {
  return wst.wst_pepTemplateCopy != nullptr && (wst.wst_ulDifficultyFlags & ulDifficulty) != 0;
}

// Valid and marked as a multi-spawner template; the information line for a
// valid template that is not marked.
BOOL IsUsable(const CWeightedSpawnTemplate &wst, ULONG ulDifficulty) {
  // Leaving first keeps the information line for valid templates; a record for another difficulty
  // is passed over silently.
  if (!IsValid(wst, ulDifficulty)) return FALSE;
  SBaseProperties *psbp = BaseOf(wst.wst_pepTemplateCopy);
  if (psbp != nullptr && psbp->IsMultiSpawnerTemplate()) return TRUE;
  conInfo("Multi spawner uses template entity that is not marked as multi spawner template.\n");
  return FALSE;
}

// A negative count would shrink the sum in PickSpawnTemplate and make its ranges overlap, so it
// weighs nothing.
INDEX CountOf(const CWeightedSpawnTemplate &wst) { return std::max(wst.wst_ctSpawnCount, (INDEX)0); }

// Index i of a shuffle of 0 .. n-1, block by block.
INDEX ShuffledIndex(FLOAT fRndBase, INDEX i, INDEX n) {
  // An index stays inside its own block. With n = 10000, i = 5000 falls in the block of 4096 that
  // starts at 4096, and i = 9000 in the last one, which starts at 8192 and holds the remaining
  // 1808. Needs i in 0 .. n-1.
  const INDEX iBlockStart = i - i % MSP_SHUFFLE_BLOCK;
  const INDEX ctBlock = std::min(MSP_SHUFFLE_BLOCK, n - iBlockStart);
  return iBlockStart + mthRandomPermutationIndex(fRndBase, i - iBlockStart, ctBlock);
}
}  // namespace

// Without a project instance every bit is set, so any nonzero flags of a record match.
ULONG mspCurrentDifficultyFlag(void) {
  if (prjGetProjectInstance() == nullptr) return 0xFFFFFFFFUL;
  return GetDifficultyFlag();
}

// ---- Records ----

CWeightedSpawnTemplate::~CWeightedSpawnTemplate() { DeleteCopy(); }

// The pointer is nulled because the record can outlive its copy: IsValid then rejects it, and a
// second call does nothing.
void CWeightedSpawnTemplate::DeleteCopy(void) {
  if (wst_pepTemplateCopy != nullptr) obDeleteObject(wst_pepTemplateCopy);
  wst_pepTemplateCopy = nullptr;
}

void CWeightedSpawnTemplate::mdPostRead(void) {
  wst_ctSpawnCount = gmSafeCount(wst_ctSpawnCount, "CWeightedSpawnTemplate", "wst_ctSpawnCount");
  // Unknown bits must go, since the all-ones difficulty used without a project instance would
  // match a record that has nothing else.
  if ((wst_ulDifficultyFlags & ~MSP_DIFFICULTY_FLAGS) != 0) {
    wst_ulDifficultyFlags &= MSP_DIFFICULTY_FLAGS;
    gmReportValueRepair("CWeightedSpawnTemplate", "wst_ulDifficultyFlags", "its known difficulties");
  }
}

CSpawnTemplateProvider::~CSpawnTemplateProvider() { Clear(); }

void CSpawnTemplateProvider::Clear(void) { stp_cwstTemplates.DeleteAll(); }

// ---- Properties ----

CMultiSpawnerProperties::~CMultiSpawnerProperties() {
  // The spawner properties and the template provider are owned through these handles and end with
  // this object.
  if (CSpawnerProperties *psp = ep_hspSpawner.Get()) obDeleteObject(psp);
  ep_hspSpawner = nullptr;
  if (CSpawnTemplateProvider *pstp = ep_hstpTemplateProvider.Get()) obDeleteObject(pstp);
  ep_hstpTemplateProvider = nullptr;
}

void CMultiSpawnerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fRndBase = gmSafeFloat(ep_fRndBase, 0.0f, "CMultiSpawnerProperties", "ep_fRndBase");
}

// Lays the usable records end to end, each as long as its spawn count, and returns the copy whose
// range holds the spawnee's place in the cycle. Counts 3 and 2 with ctCount 10 give a cycle of 5:
// spawnee 7 has place 2 and takes the first template, spawnee 8 has place 3 and takes the second.
// The handle is empty without a provider or a usable record.
Handle<CEntityProperties> CMultiSpawnerProperties::PickSpawnTemplate(INDEX iSpawnee, INDEX ctCount) {
  CSpawnTemplateProvider *pstp = ep_hstpTemplateProvider.Get();
  if (pstp == nullptr) return Handle<CEntityProperties>();
  const CDynamicContainer<CWeightedSpawnTemplate, true> &cwst = pstp->stp_cwstTemplates;
  const ULONG ulDifficulty = mspCurrentDifficultyFlag();
  SQUAD sqSum = 0;
  for (INDEX i = 0; i < cwst.Count(); i++) {
    if (cwst[i] != nullptr && IsUsable(*cwst[i], ulDifficulty)) sqSum += CountOf(*cwst[i]);
  }
  // The lower bound of 1 keeps the remainder below from dividing by zero. A ctCount under the sum
  // cuts the cycle short: counts 3 and 2 with ctCount 4 leave the second template one place.
  const INDEX ctCycle = (INDEX)std::max((SQUAD)1, std::min((SQUAD)ctCount, sqSum));
  // A spawn index below 0 counts from the end of the cycle.
  INDEX iInCycle = iSpawnee % ctCycle;
  // For a cycle of 5, spawn index -1 has remainder -1 and becomes place 4.
  if (iInCycle < 0) iInCycle += ctCycle;
  if (ep_bRandomizeTemplateOrder) iInCycle = ShuffledIndex(ep_fRndBase, iInCycle, ctCycle);
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < cwst.Count(); i++) {
    CWeightedSpawnTemplate *pwst = cwst[i];
    // The same test as IsUsable without its information line, which the first loop has already
    // given. Both loops must accept the same records, or the ranges would not add up to the sum.
    if (pwst == nullptr || !IsValid(*pwst, ulDifficulty)) continue;
    SBaseProperties *psbp = BaseOf(pwst->wst_pepTemplateCopy);
    if (psbp == nullptr || !psbp->IsMultiSpawnerTemplate()) continue;
    const SQUAD sqEnd = sqTotal + CountOf(*pwst);
    if (iInCycle >= sqTotal && iInCycle < sqEnd) return Handle<CEntityProperties>(pwst->wst_pepTemplateCopy);
    sqTotal = sqEnd;
  }
  return Handle<CEntityProperties>();
}

// Does not ask for the multi-spawner mark, so it can return a template that PickSpawnTemplate
// skips.
CWeightedSpawnTemplate *CMultiSpawnerProperties::GetFirstValidTemplate(void) {
  CSpawnTemplateProvider *pstp = ep_hstpTemplateProvider.Get();
  if (pstp == nullptr) return nullptr;
  const ULONG ulDifficulty = mspCurrentDifficultyFlag();
  for (INDEX i = 0; i < pstp->stp_cwstTemplates.Count(); i++) {
    CWeightedSpawnTemplate *pwst = pstp->stp_cwstTemplates[i];
    if (pwst != nullptr && IsValid(*pwst, ulDifficulty)) return pwst;
  }
  return nullptr;
}

// One template answers for all, because RefreshTemplateCopies drops templates whose type differs
// from the first.
INDEX CMultiSpawnerProperties::GetSpawneeCountLimitType(void) {
  CWeightedSpawnTemplate *pwst = GetFirstValidTemplate();
  SBaseProperties *psbp = pwst != nullptr ? BaseOf(pwst->wst_pepTemplateCopy) : nullptr;
  return psbp != nullptr ? psbp->GetSpawneeCountLimitType() : (INDEX)SCLT_NONE;
}

// Leaves properties that depend on no live template: the spawner properties and the links go, the
// copies stay to spawn from. A refresh after this would delete the copies and make no new ones.
void CMultiSpawnerProperties::PrepareAsSpawnTemplate(void) {
  if (CSpawnerProperties *psp = ep_hspSpawner.Get()) obDeleteObject(psp);
  ep_hspSpawner = nullptr;
  if (CSpawnTemplateProvider *pstp = ep_hstpTemplateProvider.Get()) {
    for (INDEX i = 0; i < pstp->stp_cwstTemplates.Count(); i++) {
      CWeightedSpawnTemplate *pwst = pstp->stp_cwstTemplates[i];
      if (pwst == nullptr) continue;
      if (SBaseProperties *psbp = BaseOf(pwst->wst_pepTemplateCopy)) psbp->PrepareAsSpawnTemplate();
      pwst->wst_hepTemplate = nullptr;
    }
  }
  SBaseProperties::PrepareAsSpawnTemplate();
}

void CMultiSpawnerProperties::ClearMultiSpawnerTemplateFlag(void) {
  CSpawnTemplateProvider *pstp = ep_hstpTemplateProvider.Get();
  if (pstp == nullptr) return;
  for (INDEX i = 0; i < pstp->stp_cwstTemplates.Count(); i++) {
    CWeightedSpawnTemplate *pwst = pstp->stp_cwstTemplates[i];
    SBaseProperties *psbp = pwst != nullptr ? BaseOf(pwst->wst_pepTemplateCopy) : nullptr;
    if (psbp != nullptr) psbp->ClearMultiSpawnerTemplateFlag();
  }
}

// Once the multi-spawner entity has a spawner entity, that one is given in its place; an entity of
// another class is returned as it is.
CEntity *CMultiSpawnerProperties::GetEntity(void) {
  CMultiSpawnerEntity *pen = dynamic_cast<CMultiSpawnerEntity *>(ep_penEntity);
  if (pen == nullptr) return ep_penEntity;
  if (CSpawnerEntity *pspn = pen->en_henSpawner.Get()) return pspn;
  return pen;
}

// Works in two passes, so that copies are taken only after the live templates have been updated
// and compared.
void CMultiSpawnerProperties::RefreshTemplateCopies(void) {
  CSpawnTemplateProvider *pstp = ep_hstpTemplateProvider.Get();
  if (pstp == nullptr || _iRefreshDepth >= MSP_MAX_REFRESH_DEPTH) return;
  _iRefreshDepth++;
  CDynamicContainer<CWeightedSpawnTemplate, true> &cwst = pstp->stp_cwstTemplates;
  BOOL bFirst = TRUE;
  INDEX iFirstType = SCLT_NONE;
  for (INDEX i = 0; i < cwst.Count(); i++) {
    CWeightedSpawnTemplate *pwst = cwst[i];
    CEntityProperties *pepTemplate = pwst != nullptr ? pwst->wst_hepTemplate.Get() : nullptr;
    // A template naming these properties would copy itself into itself.
    if (pepTemplate == nullptr || pepTemplate == this) continue;
    // Brings the template up to date before it is copied. This call can lead into the refresh of
    // another multi-spawner, which the depth limit stops.
    if (CEntity *penTemplate = pepTemplate->ep_penEntity) penTemplate->OnUpdateProperties(pepTemplate);
    SBaseProperties *psbp = BaseOf(pepTemplate);
    const INDEX iType = psbp != nullptr ? psbp->GetSpawneeCountLimitType() : (INDEX)SCLT_NONE;
    if (bFirst) {
      bFirst = FALSE;
      iFirstType = iType;
    } else if (iType != iFirstType) {
      conWarning("Multi spawner can't use entities that have different spawnee limiting behavior\n");
      // Only the link is dropped here; the second pass then deletes the old copy and makes none.
      // With types A, B, A the second template goes and the third stays.
      pwst->wst_hepTemplate = nullptr;
    }
  }
  for (INDEX i = 0; i < cwst.Count(); i++) {
    CWeightedSpawnTemplate *pwst = cwst[i];
    if (pwst == nullptr) continue;
    pwst->DeleteCopy();
    CEntityProperties *pepTemplate = pwst->wst_hepTemplate.Get();
    if (pepTemplate != nullptr && pepTemplate != this) pwst->wst_pepTemplateCopy = obDuplicateProperties(pepTemplate);
  }
  _iRefreshDepth--;
}
