// The world information's collected lists (environment damagers, mission
// objectives, navigational beacons, secrets, speed controllers), their two
// rules, and the world's hiding spots.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/CollectingPasses.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <algorithm>
#include <limits>

void CCollectChaptersForSortingIterator::Visit(CEntity *pen) {
  if (dynamic_cast<CChapterInfoEntity *>(pen) != nullptr) pen->OrderForIteration();
}

// Empties the list, releasing its storage, and runs the pass into it.
template <class TPass, class TEntity>
static void Collect(CWorldInfoEntity *pwie, CDynamicContainer<TEntity> &cen) {
  // Without this, collecting a second time would list the entities twice.
  cen.Clear();
  TPass it;
  it.ci_pwieTarget = pwie;
  it.ci_pcenList = &cen;
  wldIterateEntities(it);
}

void CCollectEnvironmentDamagersIterator::Visit(CEntity *pen) {
  CEnvironmentDamagerEntity *penDamager = dynamic_cast<CEnvironmentDamagerEntity *>(pen);
  // The cast also gives null for a null entity, so this one test covers both cases.
  if (eit_penWorldInfo == nullptr || penDamager == nullptr) return;
  eit_penWorldInfo->en_cenEnvironmentDamagers.Add(penDamager);
}

void CWorldInfoEntity::CollectEnvironmentDamagers(void) {
  en_cenEnvironmentDamagers.Clear();
  CCollectEnvironmentDamagersIterator it;
  it.eit_penWorldInfo = this;
  wldIterateEntities(it);
}
void CWorldInfoEntity::CollectMissionObjectives(void) {
  Collect<CCollectMissionObjectivesIterator>(this, en_cenMissionObjectives);
}
void CCollectNavigationalBeaconsIterator::Visit(CEntity *pen) {
  // Null has to be ruled out first, because the next test calls the entity for its data type. That
  // test accepts derived classes and is what justifies the static cast.
  if (eit_penWorldInfo == nullptr || pen == nullptr) return;
  if (!mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CNavigationalBeaconEntity>())) return;
  eit_penWorldInfo->en_cenNavBeacons.Add(static_cast<CNavigationalBeaconEntity *>(pen));
}

void CWorldInfoEntity::CollectNavigationalBeacons(void) {
  en_cenNavBeacons.Clear();
  CCollectNavigationalBeaconsIterator it;
  it.eit_penWorldInfo = this;
  wldIterateEntities(it);
}
void CWorldInfoEntity::CollectSecrets(void) { Collect<CCollectSecretsIterator>(this, en_cenSecrets); }
void CCollectSpeedControllersIterator::Visit(CEntity *pen) {
  CSpeedControllerEntity *penController = dynamic_cast<CSpeedControllerEntity *>(pen);
  if (eit_penWorldInfo == nullptr || penController == nullptr) return;
  eit_penWorldInfo->en_aenSpeedControllers.Add(penController);
}

void CWorldInfoEntity::CollectSpeedControllers(void) {
  en_aenSpeedControllers.Clear();
  CCollectSpeedControllersIterator it;
  it.eit_penWorldInfo = this;
  wldIterateEntities(it);
}

// Refreshes four of the lists, each from a pass of its own. Speed controllers are not among them
// and need their own call to CollectSpeedControllers.
void CWorldInfoEntity::RunCollectingPasses(void) {
  CollectEnvironmentDamagers();
  CollectMissionObjectives();
  CollectNavigationalBeacons();
  CollectSecrets();
}

void CWorldInfoEntity::DeactivateAllNavigationalBeacons(void) {
  // Reaches only the beacons listed by the last collecting pass.
  for (INDEX i = 0; i < en_cenNavBeacons.Count(); i++) en_cenNavBeacons[i]->en_bActive = FALSE;
}

// Gives one more than the largest index in use and does not fill gaps: 0, 4 and 2 give 5, and an
// empty list gives 0. It reads the collected list, so an objective not listed there is not
// counted.
INDEX CWorldInfoEntity::GetNextObjectiveRenderingIndex(void) {
  // Counting from -1 (not given): the first objective given gets 0 whatever
  // lower index a damaged save brought.
  INDEX iLargest = -1;
  for (INDEX i = 0; i < en_cenMissionObjectives.Count(); i++) {
    iLargest = std::max(iLargest, en_cenMissionObjectives[i]->en_iRenderingIndex);
  }
  // Saves and the server may bring any index: the largest one stays the last.
  return iLargest < std::numeric_limits<INDEX>::max() ? iLargest + 1 : iLargest;
}

void CWorldInfoEntity::RegisterHidingSpot(CHidingSpot *phs) {
  // Keeps nulls and repeats out, which lets the search below use each spot untested.
  if (phs != nullptr && !en_chsHidingSpots.Contains(phs)) en_chsHidingSpots.Add(phs);
}

CHidingSpot *CWorldInfoEntity::GetClosestHidingSpot(const Vector3f &vPoint) {
  CHidingSpot *phsClosest = nullptr;
  FLOAT fClosest = 0.0f;
  for (INDEX i = 0; i < en_chsHidingSpots.Count(); i++) {
    CHidingSpot *phs = en_chsHidingSpots[i];
    // Squared distances rank the spots just as the distances would, without a square root.
    const FLOAT fDistance = LengthSquared(phs->hs_qvAbsPlacement.v - vPoint);
    // The null test takes the first spot whatever its distance, so the starting 0 is never
    // compared. On a tie the spot registered earlier stays, and null comes back only from an empty
    // list.
    if (phsClosest == nullptr || fDistance < fClosest) {
      phsClosest = phs;
      fClosest = fDistance;
    }
  }
  return phsClosest;
}
