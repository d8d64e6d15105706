// How the assistant's message categories are copied and let go of. A
// category holds counted references to its messages; they are released the
// newest first, so a message shared by several categories or holders is
// freed only by its last holder.

#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <utility>

COrvantaTheme2::COrvantaTheme2(const COrvantaTheme2 &ntOther)
  : nt_strName(ntOther.nt_strName), nt_iLastViewed(ntOther.nt_iLastViewed) {
  nt_anmMessages.reserve(ntOther.nt_anmMessages.size());
  for (const COrvantaMessage2 &nm : ntOther.nt_anmMessages) nt_anmMessages.push_back(nm);
}

COrvantaTheme2::COrvantaTheme2(COrvantaTheme2 &&ntOther) noexcept
  : nt_strName(std::move(ntOther.nt_strName)), nt_iLastViewed(ntOther.nt_iLastViewed),
    nt_anmMessages(std::move(ntOther.nt_anmMessages)) {
  ntOther.nt_anmMessages.clear();
}

COrvantaTheme2 &COrvantaTheme2::operator=(const COrvantaTheme2 &ntOther) {
  if (&ntOther == this) return *this;
  // Referenced first: the source may be held only through this category.
  COrvantaTheme2 ntCopy(ntOther);
  return *this = std::move(ntCopy);
}

COrvantaTheme2 &COrvantaTheme2::operator=(COrvantaTheme2 &&ntOther) noexcept {
  if (&ntOther == this) return *this;
  ReleaseMessages();
  nt_strName = std::move(ntOther.nt_strName);
  nt_iLastViewed = ntOther.nt_iLastViewed;
  nt_anmMessages = std::move(ntOther.nt_anmMessages);
  ntOther.nt_anmMessages.clear();
  return *this;
}

COrvantaTheme2::~COrvantaTheme2() { ReleaseMessages(); }

void COrvantaTheme2::ReleaseMessages(void) {
  while (!nt_anmMessages.empty()) nt_anmMessages.pop_back();
  // Frees the array too.
  std::vector<COrvantaMessage2>().swap(nt_anmMessages);
}

COrvantaMessageHolder::COrvantaMessageHolder(const COrvantaMessageHolder &nmhOther) { *this = nmhOther; }

COrvantaMessageHolder &COrvantaMessageHolder::operator=(const COrvantaMessageHolder &nmhOther) {
  if (&nmhOther == this) return *this;
  // Copied aside first: the source's messages may be held only here.
  std::vector<COrvantaTheme2> antCopy;
  antCopy.reserve(nmhOther.nmh_antThemes.size());
  for (const COrvantaTheme2 &nt : nmhOther.nmh_antThemes) antCopy.push_back(nt);
  nmh_antThemes.clear();
  std::vector<COrvantaTheme2>().swap(nmh_antThemes);
  nmh_antThemes = std::move(antCopy);
  nmh_iMessageCreateAge = nmhOther.nmh_iMessageCreateAge;
  nmh_bShowDefaultMessage = nmhOther.nmh_bShowDefaultMessage;
  nmh_bShowLevelMessage = nmhOther.nmh_bShowLevelMessage;
  nmh_nmpDefaultMessage = nmhOther.nmh_nmpDefaultMessage;
  nmh_nmpLevelMessage = nmhOther.nmh_nmpLevelMessage;
  nmh_bNewMessages = nmhOther.nmh_bNewMessages;
  return *this;
}

namespace {

constexpr SDeclMember _admOrvantaTheme2[] = {
  MD_MEMBER(COrvantaTheme2, nt_strName, "CString"),
  MD_MEMBER(COrvantaTheme2, nt_iLastViewed, "INDEX"),
};
constexpr SDeclRecord _adrOrvantaTheme2[] = {
  mdStruct<COrvantaTheme2>("COrvantaTheme2").Members(_admOrvantaTheme2),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Inventory/OrvantaTheme2", _adrOrvantaTheme2);
