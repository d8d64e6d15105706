/*
 * Opens a one-button message box by class name. menOpenPopup packs title, text and button into a
 * parameter holder and picks the way to open it; BuildWidgets then fixes the box type before the
 * base class builds from those parameters.
 */
#include "Game/Menus/Screens/Start/StartScreenPopup.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"

CDataType *CPopupMenuOkLarge::mdGetDataType(void) const { return mdTypeOf<CPopupMenuOkLarge>(); }

void CPopupMenuOkLarge::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  CMenuParamHolder mph;
  if (pmph != nullptr) mph = *pmph;
  // Set on a local copy after the opener's values, so a type given there is overridden while the
  // opener's own holder stays as it was.
  mph.SetNamedValue(MEN_MSGBOX_PARAM_TYPE, CVariant::FromIndex(WMBT_OK));
  CMSMessageBox::BuildWidgets(strClassName, &mph);
}

void menOpenPopup(const char *strName, const char *strText, const char *strButton) {
  CMenuParamHolder mph;
  mph.SetNamedValue(MEN_MSGBOX_PARAM_TITLE, CVariant::FromString(strName));
  mph.SetNamedValue(MEN_MSGBOX_PARAM_MESSAGE, CVariant::FromString(strText));
  mph.SetNamedValue("MenuParam.Button", CVariant::FromString(strButton));
  if (prjGetCurrentMenuState() != nullptr) {
    // The push may give no screen; the name is then not set, and prjOpenMenu is not tried instead.
    if (CMenuScreen *pms = menPushScreen(MEN_POPUP_OK_LARGE_CLASS, &mph)) pms->ms_strMenuName = strName;
    return;
  }
  prjOpenMenu(MEN_POPUP_OK_LARGE_CLASS, TRUE, 0.5f, &mph);
}

static constexpr SDeclRecord _adrStartScreenPopup[] = {
  mdStruct<CPopupMenuOkLarge>(MEN_POPUP_OK_LARGE_CLASS).Base("CMSMessageBox"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Start/StartScreenPopup", _adrStartScreenPopup);
