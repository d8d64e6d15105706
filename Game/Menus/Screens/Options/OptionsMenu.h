#pragma once
// The options hubs: "CMSOptions", from which the player reaches every
// settings screen and the help pages (opened from the main menu, the in-game
// menu and the player command "plcmdOptionsMenu"), and the shorter "CMSSettings" with the
// game, graphics, sound and voice rows; "CMSExtraOptions" (a frame and the
// Back and Select buttons) and "CMSOptionsSelection" (nothing) have no rows.
// A row whose screen class the program lacks is grayed.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CMSOptions : public CMenuScreen {
public:
  // The Controller row; null until built.
  CWidget *wid_pwidGamepad = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Grays the Controller row while no game pad is connected (with the
  // tooltip that says so) and ungrays it once one is; the answer is the
  // base class's.
  BOOL IsBusy(void) override;
  // Opens the advanced options: the customise screen with its title and
  // option description file.
  void AdvancedOptions_OnClick(void);
};

class CMSSettings : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
};

class CMSExtraOptions : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
};

class CMSOptionsSelection : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};

// The class names of the screens the hubs open.
#define MEN_KEYBOARD_AND_MOUSE_CLASS "CMSKeyboardAndMouse"
#define MEN_GAMEPAD_CLASS "CMSGamepad"
#define MEN_GAME_OPTIONS_CLASS "CMSGameOptions2"
#define MEN_GRAPHICS_OPTIONS_CLASS "CMSGraphicsOptions"
#define MEN_SOUND_OPTIONS_CLASS "CMSSoundOptions"
#define MEN_VOICE_OPTIONS_CLASS "CMSVoiceOptions"
#define MEN_MULTIPLAYER_OPTIONS_CLASS "CMSMultiplayerOptions"
#define MEN_PERFORMANCE_CLASS "CMSPerformance"
#define MEN_CUSTOMIZE_SETTINGS_CLASS "CMSCustomizeSettings"
// The first help page, also opened from the in-game menu.
#define MEN_HELP_CLASS "CMSHelp"
