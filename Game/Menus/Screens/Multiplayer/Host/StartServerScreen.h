#pragma once
// The start-server screen: the settings of a cooperative game this machine
// hosts, each a game-rules console variable the started game reads, and
// the start itself.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CAuxButtonHolder;
class CCheckboxWidget;
class CLabelWidget;

class CMSStartServer : public CMenuScreen {
public:
  // In the screen's widget tree; null until built.
  CLabelWidget *ms_plwEpisodeLevel = nullptr;
  CCheckboxWidget *ms_pcwPrivateSession = nullptr;
  CAuxButtonHolder *ms_pabhAuxHolder = nullptr;

  CDataType *mdGetDataType(void) const override;
  // The rows (level, difficulty, its customising, player count, private
  // session, client pause, voting, Start) and Back and Select; the game
  // type becomes cooperative and the player count is clamped to 2..16.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // An empty gam_strLevel takes the first level of the sorted list; the
  // level row shows the level's name ("None" when there is no such level)
  // and Select is enabled exactly when the level exists.
  void OnActivate(void) override;

  // The episode choice, whose level screens set gam_strLevel.
  void EpisodeLevel_OnClick(void);
  // Checked, the custom difficulty screen opens.
  void CustomizeDifficulty_OnChange(void);
  // Every slot is private while the box is checked, none while not.
  void PlayerCount_OnChange(void);
  void PrivateSession_OnChange(CWidget *pwid);
  // Checked allows every vote type (""), unchecked none ("all").
  void AllowVoting_OnChange(CWidget *pwid);
  // Hosts the game the variables describe.
  void StartServer_OnClick(void);
  void Aux2_OnClick(void) { StartServer_OnClick(); }

  // gam_ctPrivateSlots for the box's state: every slot or none.
  static void SetPrivateSlots(BOOL bPrivate);
};
