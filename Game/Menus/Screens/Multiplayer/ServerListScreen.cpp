/*
 * Joins a server whose address the player typed, and finds the display name for the level a
 * session reports. The F2 command opens a text popup, and its accepted text waits in a shared
 * named value until ConnectToEnteredAddress takes it, has menParseServerAddress check and resolve
 * it, and passes a connect target to the project instance. The level lookup is separate: it reads
 * one session property and searches the game's own level list. The reflection block at the end
 * declares the accept handler by name.
 */
#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Screens/Dialogs/EnterTextPopup.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

void CMSServerList::ConnectToEnteredAddress(void) {
  const INDEX iValue = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
  CString strAddress;
  if (iValue >= 0) {
    // vnt refers into the shared array, so the text has to be taken out before the entry is
    // removed. Removing it even when it is no string keeps an old entry from being found by a
    // later accept.
    const CVariant &vnt = menGetNamedValues()[iValue].nv_vntValue;
    if (vnt.IsString()) strAddress = vnt.GetString();
    menRemoveNamedValueAt(iValue);
  }
  if (strAddress.IsEmpty()) return;
  // Both flags are cleared before the address is checked, so they stay FALSE after a rejected
  // address too.
  prj_bJoinAsPrivate = FALSE;
  prj_bJoinAsObserver = FALSE;
  SNetworkAddress na;
  if (!menParseServerAddress(strAddress, na)) {
    conError("CMSServerList::SpecifyServer_OnAccept(): \"%1\" is not a network address.\n", strAddress);
    return;
  }
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  // The target is made from the text, then given the IP and port that the parse settled on, so
  // both come from the one checked result.
  SConnectTarget ct = netMakeConnectTarget(strAddress);
  ct.ct_ulAddress = na.na_ulIP;
  ct.ct_uwPort = na.na_uwPort;
  ppi->StartClient(ct);
}

BOOL CMSServerList::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand == MC_F2) {
    menShowEnterTextPopup("SpecifyServer", "", "RORUMenu.SpecifyServer=Specify server address");
  }
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

BOOL menParseServerAddress(const char *strAddress, SNetworkAddress &na) {
  // Emptied first and written again only after the last test, so each FALSE return leaves an empty
  // address.
  na = SNetworkAddress();
  const CString strText = strAddress != nullptr ? strAddress : "";
  CGameEnvInterface *pgei = genvGetCurrent();
  ISocketsAPI *psa = pgei != nullptr ? pgei->GetSocketsAPI() : nullptr;
  if (strText.IsEmpty() || psa == nullptr) return FALSE;
  // The port, when one is given, is a whole number in range: the sockets'
  // own reading takes any leading digits.
  const char *pchColon = strrchr(strText, ':');
  // This block only validates; the number itself is dropped and ParseAddress reads the text again.
  // "host:80" gives 8, then 80, and passes; "host:" and "host:80x" fail.
  if (pchColon != nullptr) {
    const char *pchPort = pchColon + 1;
    ULONG ulPort = 0;
    if (*pchPort == 0) return FALSE;
    for (const char *pch = pchPort; *pch != 0; pch++) {
      if (*pch < '0' || *pch > '9') return FALSE;
      ulPort = ulPort * 10 + (ULONG)(*pch - '0');
      // Tested after each digit, so the sum cannot overflow however long the text is: at most
      // 65535 goes into the next step, giving 655359 at worst. "65536" fails on its last digit,
      // when 6553 becomes 65536.
      if (ulPort > 65535) return FALSE;
    }
    // A colon at the very start, as in ":80", leaves no host.
    if (ulPort == 0 || pchColon == strText.ConstData()) return FALSE;
  }
  const SNetworkAddress naParsed = psa->ParseAddress(strText, pgei->GetGamePort());
  if (!psa->IsResolved(naParsed) || naParsed.na_ulIP == NET_BROADCAST_IP) return FALSE;
  na = naParsed;
  return TRUE;
}

namespace {

// The level the session names: by its whole world file name, else by the
// file's base name, which is what a host publishes.
BOOL FindSessionLevel(const CString &strLevel, SLevelInfo &li) {
  if (strLevel.IsEmpty()) return FALSE;
  if (prjFindLevelInfo(strLevel, li)) return TRUE;
  CStaticStackArray<SLevelInfo> ali;
  GetSortedLevelList(ali);
  // The first match in the sorted list wins when two levels share a base name. A file "Foo" in
  // some folder is found by "foo".
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (strCompareNoCase(ali[i].li_strWorldFileName.GetFileBaseName(), strLevel) == 0) {
      li = ali[i];
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

CString menGetSessionLevelName(const CStringMap &smProperties) {
  SLevelInfo li;
  if (FindSessionLevel(smProperties.GetValueOf("Level"), li)) {
    // A level's name from our own list, translated when it is a key; the
    // session's text only chose the level.
    const char *strTitle = li.li_strTitle.ConstData();
    // strTitle points into the local li, so the result must be a new string.
    return CString::PrintF("%1", menIsTranslationString(strTitle) ? strTranslate(strTitle) : strTitle);
  }
  return strTranslate("RORUJorrGlobals.Unknown=Unknown");
}

// ---- reflection

CDataType *CMSServerList::mdGetDataType(void) const { return mdTypeOf<CMSServerList>(); }

namespace {
// The index names the record numbered 0 in the table below, the SpecifyServer_OnAccept method.
constexpr SDeclTypeLink _adtlServerList[] = {mdByIndex(0)};
constexpr SDeclRecord _adrServerListScreens[] = {
  MD_METHOD(0, CMSServerList, SpecifyServer_OnAccept, "void"),
  mdStruct<CMSServerList>("CMSServerList").Base("CMenuScreen").Methods(_adtlServerList),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/ServerListScreen", _adrServerListScreens);
