// The messages the assistant browser brings into the holder it shows: the
// start message, the running level's and, for the show-all cheat, every one.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"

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
