#include "Game/Tests/Menus/Screens/Levels/LevelScreensSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

namespace lst {

CDataType *CLevelsTestDifficulty::mdGetDataType(void) const { return mdTypeOf<CLevelsTestDifficulty>(); }
CDataType *CLevelsTestInitiateVote::mdGetDataType(void) const { return mdTypeOf<CLevelsTestInitiateVote>(); }

namespace {
constexpr SDeclRecord _adrDifficultyStandIn[] = {
  mdStruct<CLevelsTestDifficulty>(MEN_CHOOSE_DIFFICULTY_CLASS).Base("CMenuScreen"),
};
constexpr SDeclRecord _adrVoteStandIn[] = {
  mdStruct<CLevelsTestInitiateVote>(MEN_INITIATE_VOTE_CLASS).Base("CMenuScreen"),
};

// A module that is already registered gets only its blocks declared, so a repeated call does not
// declare the module itself a second time.
void DeclareModuleOnce(const char *strModule) {
  if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  else mdDeclareModuleBlocks(strModule);
}

void Level(CStaticStackArray<SLevelInfo> &ali, const char *strWorld, const char *strEpisode, const char *strTitle,
           BOOL bLocked) {
  SLevelInfo &li = ali.Push();
  li.li_strWorldFileName = strWorld;
  li.li_strEpisodeName = strEpisode;
  li.li_strTitle = strTitle;
  li.li_bLocked = bLocked;
  // strcmp respects case, so only the exact name "Custom" marks a custom level; "custom" would
  // give an ordinary one.
  li.li_bCustomLevel = strcmp(strEpisode, "Custom") == 0;
  li.li_strEstimatedTime = "00:45:00";
  li.li_strThumbnailFileName = "Content/BrovikVimo/Textures/Thumbnails/NotThere.tex";
}

void Episode(CStaticStackArray<SEpisodeInfo> &aei, const char *strName, const char *strInfo) {
  SEpisodeInfo &ei = aei.Push();
  ei.ei_strName = strName;
  ei.ei_strInfoFileName = strInfo;
}
}  // namespace

void DeclareLevelsTestScreens(void) {
  if (menFindScreenClass(MEN_CHOOSE_DIFFICULTY_CLASS) == nullptr) DeclareModuleOnce("LevelsTestDifficulty");
  if (menFindScreenClass(MEN_INITIATE_VOTE_CLASS) == nullptr) DeclareModuleOnce("LevelsTestInitiateVote");
}

std::string CustomLevel(INDEX i) {
  // One-digit numbers get a leading zero: 7 gives Level07.wld and 12 gives Level12.wld. Byte order
  // therefore equals numeric order for 0 to 99.
  return "Content/BrovikVimo/Levels/Custom/Level" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".wld";
}

void FillTestLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei) {
  Episode(aei, "First", "Content/BrovikVimo/Levels/First.nfo");
  Episode(aei, "Sealed", "Content/BrovikVimo/Levels/Sealed.nfo");
  Episode(aei, "Anything", MEN_DEMO_EPISODE_INFO);
  Level(ali, LST_LEVEL_FREE, "First", "Free Level", FALSE);
  Level(ali, LST_LEVEL_LOCKED, "FIRST", "Locked Level", TRUE);
  Level(ali, LST_LEVEL_SEALED, "Sealed", "Sealed Level", TRUE);
  Level(ali, LST_LEVEL_DEMO, "Anything", "Demo Level", FALSE);
  for (INDEX i = 0; i < LST_CUSTOM_LEVELS; i++) {
    // The title is not padded as the file name is: level 7 is "Custom 7" in Level07.wld.
    const std::string strTitle = "Custom " + std::to_string(i);
    Level(ali, CustomLevel(i).c_str(), "Custom", strTitle.c_str(), FALSE);
  }
}

}  // namespace lst

MD_DECLARE_BLOCK("LevelsTestDifficulty", "LevelsTestDifficultyScreen", lst::_adrDifficultyStandIn);
MD_DECLARE_BLOCK("LevelsTestInitiateVote", "LevelsTestInitiateVoteScreen", lst::_adrVoteStandIn);
