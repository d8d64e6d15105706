// The reflection of the episode and level screens and their handlers,
// which their widgets' events reach by name.

#include "Game/Menus/Screens/Levels/ChooseEpisode.h"
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each screen class overrides this to return its own type, so a call through a base pointer still
// gives the type of the actual screen.
CDataType *CMSChooseEpisode::mdGetDataType(void) const { return mdTypeOf<CMSChooseEpisode>(); }
CDataType *CMSNewGame::mdGetDataType(void) const { return mdTypeOf<CMSNewGame>(); }
CDataType *CLevelListScreen::mdGetDataType(void) const { return mdTypeOf<CLevelListScreen>(); }
CDataType *CMSEpisodeLevels::mdGetDataType(void) const { return mdTypeOf<CMSEpisodeLevels>(); }
CDataType *CMSChooseLevel::mdGetDataType(void) const { return mdTypeOf<CMSChooseLevel>(); }

namespace {

// Shared by both Level_OnClick declarations; index 0 is the CWidget* record below.
constexpr SDeclArgument _adaWidget[] = {{mdByIndex(0), "pwid"}};

// These indices must match the numbers given to the MD_METHOD records: 10, 20 and 30 tie each
// handler to its class.
constexpr SDeclTypeLink _adtlChooseEpisode[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlEpisodeLevels[] = {mdByIndex(20)};
constexpr SDeclTypeLink _adtlChooseLevel[] = {mdByIndex(30)};

constexpr SDeclMember _admChooseEpisode[] = {
  MD_MEMBER(CMSChooseEpisode, ms_bEnumSavedGames, "BOOL"),
};

// Level_OnClick is declared separately for the two derived screens, as their base CLevelListScreen
// has no such method. A handler added to a class needs its own record here and a link in that
// class's array.
constexpr SDeclRecord _adrLevelScreens[] = {
  mdPointerType(0, "CWidget*", "CWidget"),

  MD_METHOD(10, CMSChooseEpisode, Aux1_OnClick, "void"),
  MD_METHOD(20, CMSEpisodeLevels, Level_OnClick, "void", _adaWidget),
  MD_METHOD(30, CMSChooseLevel, Level_OnClick, "void", _adaWidget),

  mdStruct<CMSChooseEpisode>("CMSChooseEpisode").Base("CMenuScreen").Members(_admChooseEpisode).Methods(_adtlChooseEpisode),
  mdStruct<CMSNewGame>("CMSNewGame").Base("CMenuScreen"),
  mdStruct<CLevelListScreen>("CLevelListScreen").Base("CMenuScreen"),
  mdStruct<CMSEpisodeLevels>("CMSEpisodeLevels").Base("CLevelListScreen").Methods(_adtlEpisodeLevels),
  mdStruct<CMSChooseLevel>("CMSChooseLevel").Base("CLevelListScreen").Methods(_adtlChooseLevel),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Levels/LevelScreens", _adrLevelScreens);
