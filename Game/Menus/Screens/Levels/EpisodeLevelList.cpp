/*
 * Decides which levels of an episode a player may start, and handles the level label of the
 * session filter. A level counts when it is unlocked, reached in the profile or opened by cheats,
 * and the collecting and counting functions both rest on that one test.
 */
#include "Game/Menus/Screens/Levels/EpisodeLevelList.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Project/GameConstants.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"

#define MEN_ANY_LEVEL "RORUMenu.Any=Any"

// The output is emptied first, so a wait that runs out or a list that is not ready yields no
// episodes. Entries are copied while the read lock is held.
void menGetEpisodeList(CStaticStackArray<SEpisodeInfo> &aei) {
  aei.Clear();
  if (!gdmAwaitLevelList(GDM_LEVEL_LIST_WAIT_MS)) return;
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return;
  const CStaticStackArray<SEpisodeInfo> &aeiProject = gdmGetEpisodeList();
  for (INDEX i = 0; i < aeiProject.Count(); i++) aei.Push() = aeiProject[i];
}

BOOL menIsLevelAvailable(const CPlayerProfile *ppp, const SLevelInfo &li) {
  if (cht_bEnableCheats > 0 || !li.li_bLocked) return TRUE;
  return ppp != nullptr && prjIsLevelReached(ppp, li.li_strWorldFileName);
}

// With bCustomOnly set, strEpisode is ignored. The order of ali is kept in aliOut.
void menCollectEpisodeLevels(const CStaticStackArray<SLevelInfo> &ali, const CPlayerProfile *ppp,
                             const char *strEpisode, BOOL bCustomOnly, CStaticStackArray<SLevelInfo> &aliOut) {
  aliOut.Clear();
  strEpisode = strNonNull(strEpisode);
  for (INDEX i = 0; i < ali.Count(); i++) {
    const SLevelInfo &li = ali[i];
    const BOOL bCustom = strCompareNoCase(li.li_strEpisodeName, MEN_CUSTOM_EPISODE) == 0;
    if (bCustomOnly ? !bCustom : strCompareNoCase(li.li_strEpisodeName, strEpisode) != 0) continue;
    if (!menIsLevelAvailable(ppp, li)) continue;
    aliOut.Push() = li;
  }
}

INDEX menCountAvailableLevels(const char *strEpisode) {
  const CPlayerProfile *ppp = prjGetPlayerProfile();
  if (CODEGUARD_CHECK(ppp == nullptr)) return 0;
  CStaticStackArray<SLevelInfo> ali, aliEpisode;
  GetSortedLevelList(ali);
  menCollectEpisodeLevels(ali, ppp, strEpisode, FALSE, aliEpisode);
  return aliEpisode.Count();
}

// A label showing "Any" opens the episode choice and returns 11; one showing a level goes back to
// "Any", clears both stored level names and returns 0. Both set bFilterChanged; a widget that is
// no label returns -1 and leaves it alone.
INDEX menSessionFilterLevel_OnClick(CWidget *pwidLabel, BOOL &bFilterChanged) {
  CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwidLabel);
  if (CODEGUARD_CHECK(plw == nullptr)) return -1;
  bFilterChanged = TRUE;
  if (strcmp(plw->wid_mtxtText.GetStoredText(), MEN_ANY_LEVEL) == 0) {
    menPushScreen("CMSChooseEpisode", nullptr);
    return 11;
  }
  plw->SetText(MEN_ANY_LEVEL);
  men_strServerFilterLevel.Clear();
  gam_strLevel.Clear();
  return 0;
}
