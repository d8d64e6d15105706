// Where the assistant's messages come from besides the player: the start
// message, the messages a level's info file names and, for the show-all
// cheat, every message file of the content.

#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Network/NetworkState.h"
#include <cstring>
#include <vector>

namespace {

// The message of the file, loaded now; null when it is none.
COrvantaMessageData *ObtainNmhMessage(const char *strFile, Ptr<CResource> &pres) {
  resObtainResource(pres, mdTypeOf<COrvantaMessageData>(), 0, FALSE, TRUE, 3, strFile, "");
  return dynamic_cast<COrvantaMessageData *>(pres.Get());
}

// A name from outside that may be opened: a content path of a file there is.
BOOL IsNmhMessageFile(const CString &strFile) { return prjIsSafeContentPath(strFile) && filFileExists(strFile); }

}  // namespace

void COrvantaMessageHolder::AddStartMessage(BOOL bRead, COrvantaMessagePaths &anmp) {
  if (!filFileExists(NMH_START_MESSAGE_FILE)) return;
  Ptr<CResource> pres;
  COrvantaMessageData *pnmd = ObtainNmhMessage(NMH_START_MESSAGE_FILE, pres);
  OrvantaMessagePath nmp;
  if (pnmd != nullptr && AddMessage(pnmd, nmp, bRead)) anmp.Push() = nmp;
}

void COrvantaMessageHolder::AddLevelMessages(const char *strWorldOrSavedGame, COrvantaMessagePaths &anmp) {
  const CString strName(strNonNull(strWorldOrSavedGame));
  if (strName.IsEmpty()) return;
  const CString strWorld = prjGetWorldFromFile(strName);
  const INDEX ctName = strWorld.Length();
  if (ctName < 4 || strCompareNoCase(strWorld.ConstData() + ctName - 4, ".wld") != 0) return;
  CString strInfo;
  strInfo.Assign(strWorld.ConstData(), ctName - 4);
  strInfo += ".nfo";
  if (!IsNmhMessageFile(strInfo)) return;
  std::vector<CString> astrFiles;
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strInfo, "r");
  while (!ec.HasException() && !strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) break;
    strLine.Trim();
    if (strncmp(strLine.ConstData(), "ORVANTA=", 8) != 0) continue;
    const CString strFile = strLine.ConstData() + 8;
    if (strFile.IsEmpty() || !IsNmhMessageFile(strFile)) continue;
    astrFiles.push_back(strFile);
    // A demo shows what its recording showed: the first message.
    if (netIsPlayingDemo()) break;
  }
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return;
  }
  // The last first: the path of the first listed ends the array.
  for (size_t i = astrFiles.size(); i-- > 0;) {
    Ptr<CResource> pres;
    COrvantaMessageData *pnmd = ObtainNmhMessage(astrFiles[i].ConstData(), pres);
    OrvantaMessagePath nmp;
    if (pnmd == nullptr) continue;
    if (AddMessage(pnmd, nmp, FALSE) || FindMessagePath(pnmd, nmp)) anmp.Push() = nmp;
  }
}

void COrvantaMessageHolder::AddAllMessages(void) {
  CStaticStackArray<CString> astrFiles;
  filListFiles(NMH_MESSAGES_FOLDER, "*.rsc", astrFiles);
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    Ptr<CResource> pres;
    COrvantaMessageData *pnmd = ObtainNmhMessage(astrFiles[i].ConstData(), pres);
    OrvantaMessagePath nmp;
    if (pnmd != nullptr) AddMessage(pnmd, nmp, TRUE);
  }
}
