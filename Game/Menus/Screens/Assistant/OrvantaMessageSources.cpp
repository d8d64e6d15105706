// The messages the assistant browser itself brings into its holder: the
// start message, the level's messages named by its info file, and every
// message there is (a cheat).

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Network/NetworkState.h"
#include "Engine/World/Simulation/Simulation.h"
#include <cstring>
#include <vector>

namespace {

#define ORV_START_MESSAGE "Content/BrovikVimo/Databases/Messages/Background/Start.rsc"
#define ORV_MESSAGE_FOLDER "Content/BrovikVimo/Databases/Messages/"

// The message of the file, loaded now; null when it is none.
COrvantaMessageData *ObtainOrvMessage(const char *strFile, Ptr<CResource> &pres) {
  resObtainResource(pres, mdTypeOf<COrvantaMessageData>(), 0, FALSE, TRUE, 3, strFile, "");
  return dynamic_cast<COrvantaMessageData *>(pres.Get());
}

// A name from outside that may be opened: a content path of a file there is.
BOOL IsOrvMessageFile(const CString &strFile) { return prjIsSafeContentPath(strFile) && filFileExists(strFile); }

}  // namespace

void CMSOrvanta2::AddStartMessage(BOOL bRead, CStaticStackArray<OrvantaMessagePath> &anmp) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  if (pnmh == nullptr || !filFileExists(ORV_START_MESSAGE)) return;
  Ptr<CResource> pres;
  COrvantaMessageData *pnmd = ObtainOrvMessage(ORV_START_MESSAGE, pres);
  OrvantaMessagePath nmp;
  if (pnmd != nullptr && pnmh->AddMessage(pnmd, nmp, bRead)) anmp.Push() = nmp;
}

void CMSOrvanta2::AddLevelMessages(const CString &strWorldFile, CStaticStackArray<OrvantaMessagePath> &anmp) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  const INDEX ctName = strWorldFile.Length();
  if (pnmh == nullptr || ctName < 4 || strCompareNoCase(strWorldFile.ConstData() + ctName - 4, ".wld") != 0) return;
  CString strInfo;
  strInfo.Assign(strWorldFile.ConstData(), ctName - 4);
  strInfo += ".nfo";
  if (!IsOrvMessageFile(strInfo)) return;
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
    if (strFile.IsEmpty() || !IsOrvMessageFile(strFile)) continue;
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
    COrvantaMessageData *pnmd = ObtainOrvMessage(astrFiles[i].ConstData(), pres);
    OrvantaMessagePath nmp;
    if (pnmd == nullptr) continue;
    if (pnmh->AddMessage(pnmd, nmp, FALSE) || pnmh->FindMessagePath(pnmd, nmp)) anmp.Push() = nmp;
  }
}

void CMSOrvanta2::AddAllMessages(void) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  if (pnmh == nullptr) return;
  CStaticStackArray<CString> astrFiles;
  filListFiles(ORV_MESSAGE_FOLDER, "*.rsc", astrFiles);
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    Ptr<CResource> pres;
    COrvantaMessageData *pnmd = ObtainOrvMessage(astrFiles[i].ConstData(), pres);
    OrvantaMessagePath nmp;
    if (pnmd != nullptr) pnmh->AddMessage(pnmd, nmp, TRUE);
  }
  for (INDEX i = 0; i < ms_antThemes.Count(); i++) RefreshThemeCaption(ms_antThemes[i]);
  UpdateButtonBar();
}

void CMSOrvanta2::CollectLevelMessages(std::vector<std::pair<INDEX, INDEX>> &aThemeAndIndex) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  const CString strName = psim != nullptr ? psim->GetName() : CString();
  if (strName.IsEmpty()) return;
  CStaticStackArray<OrvantaMessagePath> anmp;
  AddLevelMessages(prjGetWorldFromFile(strName), anmp);
  for (INDEX i = 0; i < anmp.Count(); i++) aThemeAndIndex.emplace_back(anmp[i].nmp_iTheme, anmp[i].nmp_iMessage);
}
