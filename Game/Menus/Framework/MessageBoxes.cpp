#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/Log.h"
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

CMenuScreen *menOpenMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                               FMessageBoxCallback pfCallback) {
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.Title", CVariant::FromString(strNonNull(strTitle)));
  mph.SetNamedValue("MenuParam.Message", CVariant::FromString(strNonNull(strText)));
  mph.SetNamedValue("MenuParam.Type", CVariant::FromIndex(iButtons));
  CMenuScreen *pms = PushBox(MEN_MESSAGE_BOX_CLASS, strTitle, mph, pvData, pfCallback);
  if (pms == nullptr) {
    // Nobody could read it on the screen: the log is where it is seen.
    conInfo("%1: %2\n", strNonNull(strTitle), strNonNull(strText));
  }
  return pms;
}

ULONG menShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                        FMessageBoxCallback pfCallback) {
  CMenuFramework *pmf = menGetFramework();
  CMenuScreen *pms = pmf != nullptr ? pmf->ShowMessageBox(strTitle, strText, iButtons, pvData, pfCallback)
                                    : menOpenMessageBox(strTitle, strText, iButtons, pvData, pfCallback);
  return pms != nullptr ? Handle<CMenuScreen>(pms).GetValue() : 0;
}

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
