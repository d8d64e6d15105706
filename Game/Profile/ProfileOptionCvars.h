#pragma once
// The game options that the player profile keeps (hinted "profileoption"):
// each mirrors a member of the profile's options of the same name after the
// prefix. The ones declared here belong to the game's look and play.

#include "Engine/Base/Types.h"

extern INDEX prj_iBloodAndGoreSkin;
extern BOOL prj_bAllowGibs;
extern BOOL prj_bSubtitles;
extern BOOL prj_bVoices;
extern BOOL prj_bGameOptionViewBobbing;
extern BOOL prj_bGameOptionPrefer3rdPersonView;
extern INDEX prj_iGameOptionWeaponModelPlacement;
extern INDEX prj_iGameOptionAutoChangeWeapon;
extern INDEX prj_iGameOptionCrosshair;
extern INDEX prj_iGamepadAutoAiming;
extern BOOL hud_bShowInfo;
extern BOOL hud_bShowWeapon;
extern FLOAT hud_fCustomScale;
