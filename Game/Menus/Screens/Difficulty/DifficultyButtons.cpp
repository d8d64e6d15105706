/*
 * Makes the difficulty buttons, reads a difficulty back from a clicked one, and gives the display
 * text of a session's difficulty. The button's identifier carries the choice: it is composed from
 * the table's name on creation and compared with the same composition on a click. Difficulties
 * count from 1 while the table counts from 0, so each lookup subtracts one.
 */
#include "Game/Menus/Screens/Difficulty/DifficultyButtons.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/GameStart.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Translation/Translation.h"
#include <cstring>

namespace {

struct SDifficultyButton {
  // Forms the identifier and is never translated; changing it breaks the click handlers and the
  // marking in CMSChooseDifficulty.
  const char *db_strName;
  const char *db_strCaption;
  const char *db_strTip;
};

// Difficulty 1 first.
constexpr SDifficultyButton _adbButtons[] = {
  {"Casual", "RORUPlayerProfile.Difficulty.Casual=Casual", "RORUMenu.Difficulty.Casual.Tip=For non-FPS players."},
  {"Easy", "RORUPlayerProfile.Difficulty.Easy=Easy", "RORUMenu.Difficulty.Easy.Tip=For inexperienced FPS players."},
  {"Normal", "RORUPlayerProfile.Difficulty.Normal=Normal",
   "RORUMenu.Difficulty.Normal.Tip=For experienced FPS players."},
  {"Hard", "RORUPlayerProfile.Difficulty.Hard=Hard",
   "RORUMenu.Difficulty.Hard.Tip=For experienced Brovik Jorr players."},
  {"Brovik", "RORUPlayerProfile.Difficulty.Brovik=Brovik", "RORUMenu.AreYouBrovik=Are you brovik?"},
  {"Frantic", "RORUPlayerProfile.Difficulty.Frantic=Frantic", "RORUMenu.Difficulty.Frantic.Tip=You are not brovik!"},
};
constexpr INDEX _ctButtons = sizeof(_adbButtons) / sizeof(_adbButtons[0]);

// Difficulty 3 reads entry 2 and gives "NormalDifficulty". The caller must keep the number between
// 1 and _ctButtons.
CString ButtonIdentifier(INDEX iDifficulty) {
  return CString::PrintF("%1Difficulty", _adbButtons[iDifficulty - 1].db_strName);
}

// The multiplier of the variables' options as they would start with the
// difficulty.
INDEX MultiplierWithDifficulty(INDEX iDifficulty) {
  // The parameters can only be filled from the shared variables, so the difficulty is swapped in
  // for that one call and put back before returning.
  const EGameDifficulty gdWas = gam_gdDifficulty;
  gam_gdDifficulty = (EGameDifficulty)iDifficulty;
  CProjectParams pp;
  prjFillParamsFromCvars(pp);
  gam_gdDifficulty = gdWas;
  return pp.sgp_doDifficulty.GetScoreMultiplier();
}

}  // namespace

CButtonWidget *menAddDifficultyButton(CListWidget *plw, INDEX iDifficulty, INDEX iMultiplier) {
  // Checked before the table is indexed; a number outside 1 to 6 yields null and adds nothing to
  // the list.
  if (CODEGUARD_CHECK(plw == nullptr || iDifficulty < 1 || iDifficulty > _ctButtons)) return nullptr;
  const SDifficultyButton &db = _adbButtons[iDifficulty - 1];
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetIdentifier(IDENT(ButtonIdentifier(iDifficulty)));
  // A given multiplier goes into the caption, so Hard with 4 reads "Hard (x4)" in English.
  // Otherwise the caption stays plain and the multiplier is worked out here, as the tooltip needs
  // it either way.
  if (iMultiplier > 0) {
    pbw->SetText(CString::PrintF("%1 (x%2)", strTranslate(db.db_strCaption), iMultiplier));
  } else {
    pbw->SetText(db.db_strCaption);
    iMultiplier = MultiplierWithDifficulty(iDifficulty);
  }
  const CString strMultiplied =
    CString::PrintF(strTranslate("RORUMenu.ScoreMultipliedBy=Score will be multiplied by %1."), iMultiplier);
  pbw->SetTooltip(CString::PrintF("%1 %2", strTranslate(db.db_strTip), strMultiplied));
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(plw);
  return pbw;
}

void menApplyDifficultyButton(const CWidget *pwidButton) {
  // Cleared before the null check, so even a call without a button ends the customised state. An
  // identifier that matches no entry leaves gam_gdDifficulty as it was.
  gam_bCustomizedDifficulty = FALSE;
  if (CODEGUARD_CHECK(pwidButton == nullptr)) return;
  const char *strIdentifier = pwidButton->wid_idIdentifier.GetName();
  for (INDEX iDifficulty = 1; iDifficulty <= _ctButtons; iDifficulty++) {
    if (strcmp(ButtonIdentifier(iDifficulty).ConstData(), strIdentifier) == 0) {
      gam_gdDifficulty = (EGameDifficulty)iDifficulty;
      return;
    }
  }
}

CString menGetSessionDifficultyText(const CStringMap &smProperties) {
  const CString strValue = smProperties.GetValueOf("Difficulty");
  // A session without the property gives an empty text, not a lookup with a bare key.
  if (strValue.IsEmpty()) return strValue;
  // Looked up by the whole key: a value from the network is never read as
  // a translation string of its own.
  CTransString ts;
  // A value of "Hard" is looked up as "PlayerProfile.Difficulty.Hard", with the raw value as the
  // string's own text.
  ts.ts_strHeader = CString::PrintF("PlayerProfile.Difficulty.%1", strValue);
  ts.ts_strValue = strValue;
  return CString(strTranslate(ts));
}
