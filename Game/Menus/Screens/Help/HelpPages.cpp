// The help pages' data, their captions for the input device and the
// captions' vertical placement.
#include "Game/Menus/Screens/Help/HelpPages.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr const char *_strHelpContinue = "RORUMenu.Continue=Continue";

constexpr SHelpPage _ahpHelpPages[HELP_PAGE_COUNT] = {
  {3,
   {"Content/BrovikVimo/Textures/Menu/Htp_Kill_01.tex", "Content/BrovikVimo/Textures/Menu/Htp_Ammo_02.tex",
    "Content/BrovikVimo/Textures/Menu/Htp_Dodge_03.tex"},
   {"RORUMenu.GameplayHelp1=Kill bad guys!",
    "RORUMenu.GameplayHelp2=Pick up weapons and ammo. You'll need all the firepower you can find to defeat the evil "
    "forces.",
    "RORUMenu.GameplayHelp3=Strafe to avoid enemy attacks and projectiles."},
   _strHelpContinue, 0.4f, 0.55f},
  {3,
   {"Content/BrovikVimo/Textures/Menu/Htp_HealtArmor_04.tex", "Content/BrovikVimo/Textures/Menu/Htp_GameOver_05.tex",
    "Content/BrovikVimo/Textures/Menu/Htp_Use_06.tex"},
   {"RORUMenu.GameplayHelp4=Watch your health and armor status. Armor protects health, health protects your life. No "
    "health, and you die. Replenish them whenever you can using the health and armor pick-ups.",
    "RORUMenu.GameplayHelp5=Save ({plcmdQuickSave}) regularly so you don't lose much progress when you die.",
    "RORUMenu.GameplayHelp6=Use ({plcmdUse}) switches and levers to unlock doors and passages."},
   _strHelpContinue, 0.55f, 0.4f},
  {2,
   {"Content/BrovikVimo/Textures/Menu/Htp_Secret_10.tex", "Content/BrovikVimo/Textures/Menu/Htp_Orvanta_07.tex",
    nullptr},
   {"RORUMenu.GameplayHelp7=Find secret areas for extra items and fun.",
    "RORUMenu.GameplayHelp8=Consult Orvanta ({plcmdDisplayOrvanta}) for strategic guidance and info.", nullptr},
   _strHelpContinue, 0.5f, 0.5f},
  {2,
   {"Content/BrovikVimo/Textures/Menu/Htp_Score_08.tex", "Content/BrovikVimo/Textures/Menu/Htp_Difficulty_09.tex",
    nullptr},
   {"RORUMenu.GameplayHelp9=To gain higher scores, complete the level as soon as possible while killing all enemies, "
    "finding all secrets, and picking up all items.",
    "RORUMenu.GameplayHelp10=Choose the proper difficulty for your skill. Higher difficulty gives you more points, "
    "but there are more enemies that are faster and deadlier."},
   "RORUMenu.Return=Return", 0.5f, 0.5f},
};

// The gap between a caption and the picture above it.
constexpr FLOAT _fHelpPictureGap = 8.0f;

// The bindings the captions name keys from: the profile's, once its
// settings are there; else null.
CInputBindings *HelpProfileBindings(void) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  return pib != nullptr && pib->ip_pibi != nullptr ? pib : nullptr;
}

void SetHelpCaptions(INDEX iPage, CHelpCaptions &hc, CInputBindings *pib, INDEX iDevice) {
  const SHelpPage &hp = menGetHelpPage(iPage);
  for (INDEX i = 0; i < hc.hc_ctCaptions && i < hp.hp_ctColumns; i++) {
    CTextWidget *ptw = hc.hc_aptwCaptions[i];
    if (ptw == nullptr) continue;
    // Translated first: the key names go into the text the player reads.
    const CString strText = strTranslate(hp.hp_astrCaptions[i]);
    ptw->SetText(pib != nullptr ? menExpandCommandNames(*pib->ip_pibi, iDevice, strText).ConstData()
                                : strText.ConstData());
  }
}

// The lift of a caption of height h: h and the share of what is left of the
// column below a picture of the nominal height.
FLOAT HelpCaptionLift(FLOAT fCaption, FLOAT fShare, FLOAT fPicture, FLOAT fColumnHeight) {
  return fCaption + fShare * (fColumnHeight - (fCaption + fPicture + _fHelpPictureGap));
}

}  // namespace

const SHelpPage &menGetHelpPage(INDEX iPage) {
  if (CODEGUARD_CHECK(iPage < 1 || iPage > HELP_PAGE_COUNT)) return _ahpHelpPages[0];
  return _ahpHelpPages[iPage - 1];
}

void menUpdateHelpTexts(INDEX iPage, CHelpCaptions &hc) {
  const IDENT idMode = menGetScreenStack().mss_idInputMode;
  if (idMode == hc.hc_idInputMode) return;
  CInputBindings *pib = HelpProfileBindings();
  if (pib == nullptr) {
    // Readable all the same; the keys come once the profile does.
    if (hc.hc_iDevice == INT32_MAX) {
      hc.hc_iDevice = -1;
      SetHelpCaptions(iPage, hc, nullptr, -1);
    }
    return;
  }
  hc.hc_idInputMode = idMode;
  const BOOL bPad = idMode == IDENT(MEN_INPUT_MODE_GAMEPAD);
  const INDEX iDevice = inpFindDevice(bPad ? INP_GAMEPAD_ROUTER : INP_KEYBOARD_MOUSE);
  if (iDevice == hc.hc_iDevice) return;
  hc.hc_iDevice = iDevice;
  SetHelpCaptions(iPage, hc, pib, iDevice);
}

void menPlaceHelpCaptions(const SHelpPage &hp, FLOAT fColumnWidth, FLOAT fColumnHeight,
                          const FLOAT afCaptionHeight[HELP_MAX_COLUMNS], INDEX aiLift[HELP_MAX_COLUMNS]) {
  // The pictures' nominal height: half their width.
  const FLOAT fPicture = fColumnWidth * 0.5f;
  auto Round = [](FLOAT f) { return std::isfinite(f) ? (INDEX)std::lround(std::clamp(f, -1e6f, 1e6f)) : 0; };
  if (hp.hp_ctColumns == 2) {
    const FLOAT fTaller = std::max(afCaptionHeight[0], afCaptionHeight[1]);
    aiLift[0] = aiLift[1] = Round(HelpCaptionLift(fTaller, 0.5f, fPicture, fColumnHeight));
    aiLift[2] = 0;
    return;
  }
  // The outer pictures end at one height, so they are alike in size.
  const FLOAT fOuter = std::max(afCaptionHeight[0], afCaptionHeight[2]);
  aiLift[0] = aiLift[2] = Round(HelpCaptionLift(fOuter, hp.hp_fOuterShare, fPicture, fColumnHeight));
  aiLift[1] = Round(HelpCaptionLift(afCaptionHeight[1], hp.hp_fMiddleShare, fPicture, fColumnHeight));
}
