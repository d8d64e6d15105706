// The record-stats marker: which level the player goes to next, and the
// end of the current level's statistics under it.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"

namespace {

// Walks the whole entity list of the current world and adds its world links in list order; without
// a current world the container stays as it was passed.
void CollectWorldLinks(CDynamicContainer<CVQ1WorldLinkEntity> &cenLinks) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    if (auto *penLink = dynamic_cast<CVQ1WorldLinkEntity *>(pwo->wo_cenEntities[i])) cenLinks.Add(penLink);
  }
}

}  // namespace

// The marker's own world link settles the answer before any walk, even when its level name is
// empty. Otherwise the walk starts at the marker itself and follows the targets.
CString CVQ1PlayerAutoActionHandler::FindNextLevel(CVQ1PlayerActionMarkerEntity *penMarker, BOOL &bEndOfGame) {
  bEndOfGame = FALSE;
  if (penMarker == nullptr) return CString();
  if (auto *penLink = dynamic_cast<CVQ1WorldLinkEntity *>(penMarker->en_henWorldLink.Get())) {
    return penLink->en_strWorld;
  }
  CString strLevel;
  CDynamicContainer<CVQ1PlayerActionMarkerEntity> cenVisited;
  for (CVQ1PlayerActionMarkerEntity *pen = penMarker; pen != nullptr;
       pen = dynamic_cast<CVQ1PlayerActionMarkerEntity *>(pen->en_henTarget.Get())) {
    // Markers A, B and back to A stop on the second visit to A; the level is then still empty, so
    // the search for a single world link below still runs.
    if (cenVisited.Contains(pen)) {
      conWarning("Player action markers are circulary linked! Aborting...\n");
      break;
    }
    cenVisited.Add(pen);
    // The trigger is looked at before the action, so an end-of-game marker that triggers a world
    // link yields that link's level.
    if (auto *penLink = dynamic_cast<CVQ1WorldLinkEntity *>(pen->en_henTrigger.Get())) {
      strLevel = penLink->en_strWorld;
      break;
    }
    if (pen->en_paaAction == PAA_ENDOFGAME) {
      bEndOfGame = TRUE;
      break;
    }
  }
  // A single link in the world leaves no choice to make; with two or more the name stays empty for
  // the caller to report.
  if (strLevel.IsEmpty() && !bEndOfGame) {
    CDynamicContainer<CVQ1WorldLinkEntity> cenLinks;
    CollectWorldLinks(cenLinks);
    if (cenLinks.Count() == 1) strLevel = cenLinks[0]->en_strWorld;
  }
  return strLevel;
}

void CVQ1PlayerAutoActionHandler::RecordStats(void) {
  if (!netHasAuthority()) return;
  BOOL bEndOfGame = FALSE;
  const CString strLevel = FindNextLevel(GetCurrentMarker(), bEndOfGame);
  // An empty name is valid at the end of the game, so only the flag tells the two cases apart. The
  // statistics are recorded after the error too, under the empty name.
  if (strLevel.IsEmpty() && !bEndOfGame) {
    conError("Record stats player action marker isn't linked with world link nor with end of game marker!\n"
             "Since more that one world link was detected on level. world link must be specified on record stats "
             "marker. Otherwise level stats won't be properly stored!\n");
  }
  RecordLevelStats(strLevel);
}

void RecordLevelStats(const CString &strNextLevel) {
  // Checked here again because this free function can be called without going through RecordStats.
  if (!netHasAuthority()) return;
  if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->RecordEndOfLevelStats(strNextLevel);
}
