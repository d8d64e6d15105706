// Chat lines: the typing client sends its line to the server, which leads
// it with the sender's name and shows it on every machine.
#include "Game/Player/Chat/PlayerChat.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "ScriptLua/GenericArgStack.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Text/WString.h"

void CPlayerBrainEntity::ProcessChatMessage(const CString &cc_strChatLine) {
  if (netIsClient()) {
    CGenericArgStack as;
    BeginCall(as);
    as.PushCString(cc_strChatLine);
    SendToServer(as, "ProcessChatMessage");
    return;
  }
  if (!AcceptsReceivedCall("ProcessChatMessage")) return;
  // A peer's line may be of any length; cut by characters, as a byte cut
  // could split one.
  const CString strLine = strLeftUTF8Chars(cc_strChatLine, PLR_CHAT_LINE_MAX);
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) {
    DisplayChatMessage(strLine);
    return;
  }
  // The name is text, never a format: "%1" in it stays as typed.
  CString strText = strLeftUTF8Chars(ppup->en_strCurrentPlayerName, PLR_CHAT_NAME_MAX);
  strText += ": ";
  strText += strLine;
  DisplayChatMessage(strText);
}

void CPlayerBrainEntity::DisplayChatMessage(const CString &cc_strChatLine) {
  CGenericArgStack as;
  BeginCall(as);
  as.PushCString(cc_strChatLine);
  if (!RunsFromAuthority(as, "DisplayChatMessage")) return;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  ppi->pi_ccChat.AddLine(strLeftUTF8Chars(cc_strChatLine, PLR_CHAT_TEXT_MAX));
}
