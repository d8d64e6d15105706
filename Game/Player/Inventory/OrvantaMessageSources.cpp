// Where the assistant's messages come from besides the player: the start
// message, the messages a level's info file names and, for the show-all
// cheat, every message file of the content.

#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cstring>

namespace {

#define NMH_LEVEL_MESSAGE_KEY "ORVANTA="

// The value of an "ORVANTA=" line (surrounding blanks and one pair of
// quotes taken away, as the info file's other lines quote theirs); empty
// for any other line.
CString OrvantaLineValue(const CString &strRawLine) {
  CString strLine = strRawLine;
  strLine.Trim();
  const INDEX ctKey = (INDEX)strlen(NMH_LEVEL_MESSAGE_KEY);
  if (strncmp(strLine.ConstData(), NMH_LEVEL_MESSAGE_KEY, (size_t)ctKey) != 0) return CString();
  CString strValue(strLine.ConstData() + ctKey);
  strValue.Trim();
  const INDEX ctValue = strValue.Length();
  if (ctValue >= 2 && strValue.ConstData()[0] == '"' && strValue.ConstData()[ctValue - 1] == '"') {
    CString strInner;
    strInner.Assign(strValue.ConstData() + 1, ctValue - 2);
    return strInner;
  }
  return strValue;
}

BOOL NmhIsWorldFile(const char *strName) { return strCompareSuffixNoCase(strNonNull(strName), ".wld") == 0; }

}  // namespace

BOOL nmhReadLevelMessageNames(const char *strInfoFile, CStaticStackArray<CString> &astrNames) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strInfoFile, "r");
  while (!ec.HasException() && !strm.IsAtEOF()) {
    const CString strValue = OrvantaLineValue(strm.ReadLine_t(ec));
    if (ec.HasException()) break;
    if (strValue.IsEmpty() || !prjIsSafeContentPath(strValue) || !filFileExists(strValue)) continue;
    astrNames.Push(strValue);
    // A demo shows what its recording showed: the level's first message.
    if (netIsPlayingDemo()) break;
  }
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  return FALSE;
}

void COrvantaMessageHolder::AddStartMessage(BOOL bRead, COrvantaMessagePaths &anmp) {
  // Content without a start message has none to add.
  if (!filFileExists(NMH_START_MESSAGE_FILE)) return;
  const Ptr<COrvantaMessageData> pnmd = COrvantaMessageData::Obtain(NMH_START_MESSAGE_FILE);
  OrvantaMessagePath nmp;
  if (AddMessage(pnmd.Get(), nmp, bRead)) anmp.Push(nmp);
}

void COrvantaMessageHolder::AddLevelMessages(const char *strWorldOrSavedGame, COrvantaMessagePaths &anmp) {
  CString strWorld(strNonNull(strWorldOrSavedGame));
  if (strWorld.IsEmpty()) return;
  if (!NmhIsWorldFile(strWorld)) {
    CExceptionContext ec;
    strWorld = savReadWorldFileOfSavedGame_t(ec, strWorld);
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      return;
    }
  }
  if (strWorld.IsEmpty() || !NmhIsWorldFile(strWorld) || !prjIsSafeContentPath(strWorld)) return;
  CString strInfo;
  strInfo.Assign(strWorld.ConstData(), strWorld.Length() - 4);
  strInfo += ".nfo";
  if (!filFileExists(strInfo)) return;
  CStaticStackArray<CString> astrNames;
  if (!nmhReadLevelMessageNames(strInfo, astrNames)) return;
  anmp.SetAllocationStep(16);
  // Last listed first: the array ends with the first listed message's path.
  for (INDEX i = astrNames.Count() - 1; i >= 0; i--) {
    const Ptr<COrvantaMessageData> pnmd = COrvantaMessageData::Obtain(astrNames[i]);
    OrvantaMessagePath nmp;
    if (AddMessage(pnmd.Get(), nmp, FALSE) || FindMessagePath(pnmd.Get(), nmp)) anmp.Push(nmp);
  }
}

void COrvantaMessageHolder::AddAllMessages(void) {
  CStaticStackArray<CString> astrFiles;
  filListFiles(NMH_MESSAGES_FOLDER, "*.rsc", astrFiles);
  // In name order, so the ages do not follow the storage's listing order.
  if (astrFiles.Count() > 1) {
    std::sort(&astrFiles[0], &astrFiles[0] + astrFiles.Count(),
              [](const CString &a, const CString &b) { return strCompareNoCase(a, b) < 0; });
  }
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    const Ptr<COrvantaMessageData> pnmd = COrvantaMessageData::Obtain(astrFiles[i]);
    OrvantaMessagePath nmp;
    AddMessage(pnmd.Get(), nmp, TRUE);
  }
}
