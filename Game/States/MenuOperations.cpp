// The project's operations around the menu state: popups over the menus and
// the start and the end of the scrolling-text screen.

#include "Game/States/MenuState.h"
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Engine/Files/Resources/Resource.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"

CMenuState *prjGetCurrentMenuState(void) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  // The cast gives null both for an empty queue and for a state of another kind, so callers need
  // one test only.
  return pjsq != nullptr ? dynamic_cast<CMenuState *>(pjsq->ssq_pssCurrent) : nullptr;
}

void prjShowPopupMenu(const char *strPopupClass, const char *strPopupName) {
  if (prjGetCurrentMenuState() != nullptr) {
    menPushScreen(strPopupClass, nullptr);
  } else {
    // A fade time of 0 or less means no fade to the menu state.
    prjOpenMenu(strPopupClass, FALSE, -1.0f, nullptr);
  }
  CMenuScreen *pms = menGetActiveScreen();
  if (pms != nullptr) pms->ms_strPopupName = strNonNull(strPopupName);
}

void prjStopTextScrollingMenuScreen(void) {
  // With no screen open the cast gives null as well, so that case also ends in the error.
  if (dynamic_cast<CMSCredits *>(menGetActiveScreen()) == nullptr) {
    conError("Text scrolling menu screen isn't set as current\n");
    return;
  }
  // With no screen left, the menu state's next Step returns FALSE and the state ends.
  menCloseAllScreens();
}

void prjStartCreditsMenuScreen(Ptr<CTextResource> ptrText) {
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.GameControlled", CVariant::FromIndex(1));
  // A null resource still opens the screen, with this text in place of the credits.
  const char *strText = ptrText != nullptr ? ptrText->tr_str.ConstData() : "Invalid text!";
  mph.SetNamedValue("MenuParam.TextToDisplay", CVariant::FromString(strText));
  // The holder is local to this call; the menu state copies the parameters it is given.
  prjOpenMenu("CMSCredits", TRUE, 0.5f, &mph);
}

namespace {
// The 1 refers to the row with index 1 in the table below, the Ptr<CTextResource> type, so
// renumbering the rows means changing it here.
constexpr SDeclArgument _adaCreditsText[] = {{mdByIndex(1), "ptrText"}};
constexpr SDeclRecord _adrMenuOperations[] = {
  MD_WORLD_FUNCTION(0, prjStopTextScrollingMenuScreen, "void"),
  mdSmartPointerType(1, "Ptr<CTextResource>", "CTextResource"),
  MD_WORLD_FUNCTION(2, prjStartCreditsMenuScreen, "void", _adaCreditsText),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/MenuOperations", _adrMenuOperations);
