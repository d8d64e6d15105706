#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

namespace {

// The box of the class pushed with the parameters, named by the title and
// answering the callback; null when it cannot open.
CMenuScreen *PushBox(const char *strClass, const char *strTitle, const CMenuParamHolder &mph, void *pvData,
                     FMessageBoxCallback pfCallback) {
  // Until the box screens are built their absence is no error.
  if (men_bDisableMenuSystem || mdFindDataTypeByName(strClass) == nullptr) return nullptr;
  CMenuScreen *pms = menPushScreen(strClass, &mph);
  if (pms == nullptr) return nullptr;
  pms->ms_strMenuName = strNonNull(strTitle);
  pms->ms_pfAnswer = pfCallback;
  pms->ms_pvAnswerData = pvData;
  return pms;
}

}  // namespace

ULONG menShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrIdentifiers,
                       const CStaticStackArray<CString> &astrTexts, void *pvData, FMessageBoxCallback pfCallback) {
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.Title", CVariant::FromString(strNonNull(strTitle)));
  for (INDEX i = 0; i < astrIdentifiers.Count() && i < astrTexts.Count(); i++) {
    mph.SetNamedValue(CString::PrintF("MenuParam.Choice%1", i), CVariant::FromString(astrIdentifiers[i]));
    mph.SetNamedValue(CString::PrintF("MenuParam.ChoiceText%1", i), CVariant::FromString(astrTexts[i]));
  }
  CMenuScreen *pms = PushBox(MEN_CHOICE_BOX_CLASS, strTitle, mph, pvData, pfCallback);
  return pms != nullptr ? Handle<CMenuScreen>(pms).GetValue() : 0;
}
