#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

// The most players a session can have.
constexpr INDEX _ctSessionPlayersMax = 16;

// The option list of a multichoice linked to a console variable; null,
// with the code guard, for anything else.
CWidgetCvarOptionCollection *LinkedOptions(CWidget *pwid) {
  if (CODEGUARD_CHECK(pwid == nullptr || !mdIsDerivedFrom(pwid->mdGetDataType(), mdTypeOf<CMultichoiceWidget>()))) {
    return nullptr;
  }
  CWidgetCvarLink *pwcl = static_cast<CMultichoiceWidget *>(pwid)->wid_pwclCvarLink;
  if (CODEGUARD_CHECK(pwcl == nullptr)) return nullptr;
  if (pwcl->wcl_pwcocOptions == nullptr) pwcl->wcl_pwcocOptions = new CWidgetCvarOptionCollection;
  return pwcl->wcl_pwcocOptions;
}

// Empties the options and offers the numbers from the first to the last,
// each its own name and value.
void RefillNumbers(CWidget *pwid, INDEX iFirst, INDEX iLast) {
  CWidgetCvarOptionCollection *pwcoc = LinkedOptions(pwid);
  if (pwcoc == nullptr) return;
  pwcoc->wcoc_awcoItems.Clear();
  for (INDEX i = iFirst; i <= iLast; i++) {
    CWidgetCvarOption &wco = pwcoc->wcoc_awcoItems.Push();
    wco.wco_strName = CString::PrintF("%1", i);
    wco.wco_strValue = wco.wco_strName;
  }
}

}  // namespace

void CMSServerList::ConnectToEnteredAddress(void) {
  const INDEX iValue = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
  CString strAddress;
  if (iValue >= 0) {
    const CVariant &vnt = menGetNamedValues()[iValue].nv_vntValue;
    if (vnt.IsString()) strAddress = vnt.GetString();
    menRemoveNamedValueAt(iValue);
  }
  if (strAddress.IsEmpty()) return;
  prj_bJoinAsPrivate = FALSE;
  prj_bJoinAsObserver = FALSE;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->StartClient(netMakeConnectTarget(strAddress));
}

void CMSFilterSessions::RefillPlayersMinChoices(void) {
  RefillNumbers(fs_hwidPlayersMin.Get(), 1, men_ctServerFilterPlayersMax);
}

void CMSFilterSessions::RefillPlayersMaxChoices(void) {
  RefillNumbers(fs_hwidPlayersMax.Get(), men_ctServerFilterPlayersMin, _ctSessionPlayersMax);
}

CString menGetSessionLevelName(const CStringMap &smProperties) {
  const CString strWorld = smProperties.GetValueOf("Level");
  SLevelInfo li;
  if (!strWorld.IsEmpty() && prjFindLevelInfo(strWorld, li)) {
    // A level's name from the list is shown as a plain text, never read as
    // a translation template.
    return CString::PrintF("%1", li.li_strTitle);
  }
  return strTranslate("RORUJorrGlobals.Unknown=Unknown");
}

// ---- reflection

CDataType *CMSServerList::mdGetDataType(void) const { return mdTypeOf<CMSServerList>(); }
CDataType *CMSFilterSessions::mdGetDataType(void) const { return mdTypeOf<CMSFilterSessions>(); }

namespace {
constexpr SDeclRecord _adrServerListScreens[] = {
  mdStruct<CMSServerList>("CMSServerList").Base("CMenuScreen"),
  mdStruct<CMSFilterSessions>("CMSFilterSessions").Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/ServerListScreen", _adrServerListScreens);
