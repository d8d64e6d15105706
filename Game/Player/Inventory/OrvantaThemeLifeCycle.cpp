// How the assistant's themes and holders are copied, let go of and made
// sound after reading. A theme holds counted references to its messages;
// they are released the newest first, so a message shared by several
// themes or holders is freed only by its last holder.

#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include <algorithm>
#include <utility>

namespace {

// Hands the storage of one array to another without touching the elements.
template<class T> void SwapOrvantaArrays(CStaticStackArray<T> &a, CStaticStackArray<T> &b) {
  std::swap(a.sa_pItems, b.sa_pItems);
  std::swap(a.sa_ctCount, b.sa_ctCount);
  std::swap(a.sa_ctCapacity, b.sa_ctCapacity);
  std::swap(a.sa_ctAllocationStep, b.sa_ctAllocationStep);
}

}  // namespace

COrvantaTheme2::COrvantaTheme2(const COrvantaTheme2 &ntOther)
  : nt_strName(ntOther.nt_strName), nt_iLastViewed(ntOther.nt_iLastViewed), nt_anmMessages(ntOther.nt_anmMessages) {}

COrvantaTheme2::COrvantaTheme2(COrvantaTheme2 &&ntOther) noexcept
  : nt_strName(ntOther.nt_strName), nt_iLastViewed(ntOther.nt_iLastViewed) {
  SwapOrvantaArrays(nt_anmMessages, ntOther.nt_anmMessages);
}

COrvantaTheme2 &COrvantaTheme2::operator=(const COrvantaTheme2 &ntOther) {
  if (&ntOther == this) return *this;
  // Referenced first: the source may be held only through this theme.
  COrvantaTheme2 ntCopy(ntOther);
  return *this = std::move(ntCopy);
}

COrvantaTheme2 &COrvantaTheme2::operator=(COrvantaTheme2 &&ntOther) noexcept {
  if (&ntOther == this) return *this;
  ReleaseMessages();
  nt_strName = ntOther.nt_strName;
  nt_iLastViewed = ntOther.nt_iLastViewed;
  SwapOrvantaArrays(nt_anmMessages, ntOther.nt_anmMessages);
  return *this;
}

COrvantaTheme2::~COrvantaTheme2() { ReleaseMessages(); }

void COrvantaTheme2::ReleaseMessages(void) {
  // The array destroys its elements last first and frees its block.
  nt_anmMessages.Clear();
}

INDEX COrvantaTheme2::AddMessage(COrvantaMessageData *pnmd, BOOL bRead, INDEX iAge) {
  COrvantaMessage2 &nm = nt_anmMessages.Push();
  nm.nm_nmdMessage = pnmd;
  nm.nm_bRead = bRead;
  nm.nm_iCreateAge = iAge;
  return nt_anmMessages.Count() - 1;
}

INDEX COrvantaTheme2::FindMessage(const COrvantaMessageData *pnmd) const {
  for (INDEX i = 0; i < nt_anmMessages.Count(); i++) {
    if (nt_anmMessages[i].nm_nmdMessage.Get() == pnmd) return i;
  }
  return -1;
}

COrvantaMessageHolder::COrvantaMessageHolder(const COrvantaMessageHolder &nmhOther) { *this = nmhOther; }

COrvantaMessageHolder &COrvantaMessageHolder::operator=(const COrvantaMessageHolder &nmhOther) {
  if (&nmhOther == this) return *this;
  // Copied aside first: the source's messages may be held only here.
  CStaticStackArray<COrvantaTheme2> antCopy(nmhOther.nmh_antThemes);
  SwapOrvantaArrays(nmh_antThemes, antCopy);
  nmh_iMessageCreateAge = nmhOther.nmh_iMessageCreateAge;
  nmh_bShowDefaultMessage = nmhOther.nmh_bShowDefaultMessage;
  nmh_bShowLevelMessage = nmhOther.nmh_bShowLevelMessage;
  nmh_nmpDefaultMessage = nmhOther.nmh_nmpDefaultMessage;
  nmh_nmpLevelMessage = nmhOther.nmh_nmpLevelMessage;
  nmh_bNewMessages = nmhOther.nmh_bNewMessages;
  return *this;
}

void COrvantaMessageHolder::mdPostRead(void) { KeepValid(); }

void COrvantaMessageHolder::KeepValid(void) {
  // The themes are the holder's, whatever their count and names were.
  COrvantaMessageHolder nmhFresh;
  while (nmh_antThemes.Count() > NMH_THEME_COUNT) nmh_antThemes.Pop();
  for (INDEX iTheme = nmh_antThemes.Count(); iTheme < NMH_THEME_COUNT; iTheme++) {
    nmh_antThemes.Push(nmhFresh.nmh_antThemes[iTheme]);
  }
  SQUAD sqNextAge = 1;
  for (INDEX iTheme = 0; iTheme < NMH_THEME_COUNT; iTheme++) {
    COrvantaTheme2 &nt = nmh_antThemes[iTheme];
    nt.nt_strName = nmhFresh.nmh_antThemes[iTheme].nt_strName;
    CStaticStackArray<COrvantaMessage2> &anm = nt.nt_anmMessages;
    for (INDEX i = 0; i < anm.Count();) {
      if (anm[i].nm_nmdMessage.Get() == nullptr) {
        anm.RemoveAtKeepOrder(i);
        // Later indices move down; the last viewed follows its message.
        if (nt.nt_iLastViewed > i) nt.nt_iLastViewed--;
        else if (nt.nt_iLastViewed == i) nt.nt_iLastViewed = -1;
        continue;
      }
      anm[i].nm_bRead = anm[i].nm_bRead != 0;
      // Below the counter's top, so that the counter stays past it.
      anm[i].nm_iCreateAge = std::min(anm[i].nm_iCreateAge, (INDEX)0x7FFFFFFE);
      sqNextAge = std::max(sqNextAge, (SQUAD)anm[i].nm_iCreateAge + 1);
      i++;
    }
    if (nt.nt_iLastViewed < -1 || nt.nt_iLastViewed >= anm.Count()) nt.nt_iLastViewed = -1;
  }
  for (OrvantaMessagePath *pnmp : {&nmh_nmpDefaultMessage, &nmh_nmpLevelMessage}) {
    const INDEX iTheme = pnmp->nmp_ntTheme, iMessage = pnmp->nmp_iMessageIndex;
    if (iTheme < 0 || iTheme >= NMH_THEME_COUNT || iMessage < 0 ||
        iMessage >= nmh_antThemes[iTheme].nt_anmMessages.Count()) {
      *pnmp = OrvantaMessagePath();
    }
  }
  nmh_iMessageCreateAge = (INDEX)std::min(std::max(sqNextAge, (SQUAD)nmh_iMessageCreateAge), (SQUAD)0x7FFFFFFF);
  nmh_bShowDefaultMessage = nmh_bShowDefaultMessage != 0;
  nmh_bShowLevelMessage = nmh_bShowLevelMessage != 0;
  nmh_bNewMessages = nmh_bNewMessages != 0;
}
