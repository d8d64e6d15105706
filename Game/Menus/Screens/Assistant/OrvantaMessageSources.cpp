// The messages the assistant browser brings into the holder it shows: the
// start message, the running level's and, for the show-all cheat, every one.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"

void CMSOrvanta2::AddStartMessage(BOOL bRead, CStaticStackArray<OrvantaMessagePath> &anmp) {
  if (COrvantaMessageHolder *pnmh = GetMessageHolder()) pnmh->AddStartMessage(bRead, anmp);
}

void CMSOrvanta2::AddLevelMessages(const CString &strWorldFile, CStaticStackArray<OrvantaMessagePath> &anmp) {
  if (COrvantaMessageHolder *pnmh = GetMessageHolder()) pnmh->AddLevelMessages(strWorldFile.ConstData(), anmp);
}

void CMSOrvanta2::AddAllMessages(void) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  if (pnmh == nullptr) return;
  pnmh->AddAllMessages();
  for (INDEX i = 0; i < ms_antThemes.Count(); i++) RefreshThemeCaption(ms_antThemes[i]);
  UpdateButtonBar();
}

void CMSOrvanta2::CollectLevelMessages(std::vector<std::pair<INDEX, INDEX>> &aThemeAndIndex) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  const CString strName = psim != nullptr ? psim->GetName() : CString();
  if (strName.IsEmpty()) return;
  CStaticStackArray<OrvantaMessagePath> anmp;
  AddLevelMessages(strName, anmp);
  for (INDEX i = 0; i < anmp.Count(); i++) aThemeAndIndex.emplace_back(orvPathTheme(anmp[i]), orvPathMessage(anmp[i]));
}
