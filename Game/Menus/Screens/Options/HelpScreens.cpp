/*
 * Closes four stacked help pages in one call, once the stack below the last page is proved to hold
 * exactly the expected classes. Each page reports its own type, which that proof compares, and the
 * declarations at the end register the pages and the closing method for reflection.
 */
#include "Game/Menus/Screens/Options/HelpScreens.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Whether the screen is of that very class (a derived one is another page).
template<class T> BOOL IsExactly(CMenuScreen *pms) {
  // A null screen gives FALSE, so a failed step in CloseHelpChain carries through the later ones
  // to its single check.
  return pms != nullptr && pms->mdGetDataType() == mdTypeOf<T>();
}

}  // namespace

void CMSHelp4::CloseHelpChain(void) {
  CMenuScreen *pms3 = GetScreenBelow();
  CMenuScreen *pms2 = IsExactly<CMSHelp3>(pms3) ? pms3->GetScreenBelow() : nullptr;
  CMenuScreen *pms1 = IsExactly<CMSHelp2>(pms2) ? pms2->GetScreenBelow() : nullptr;
  if (CODEGUARD_CHECK(!IsExactly<CMSHelp>(pms1))) return;
  // All three pointers were collected before this first Close, so no link to a lower screen is
  // read while the stack is coming down.
  Close(MC_NONE);
  pms3->Close(MC_NONE);
  pms2->Close(MC_NONE);
  pms1->Close(MC_NONE);
}

CDataType *CMSHelp::mdGetDataType(void) const { return mdTypeOf<CMSHelp>(); }
CDataType *CMSHelp2::mdGetDataType(void) const { return mdTypeOf<CMSHelp2>(); }
CDataType *CMSHelp3::mdGetDataType(void) const { return mdTypeOf<CMSHelp3>(); }
CDataType *CMSHelp4::mdGetDataType(void) const { return mdTypeOf<CMSHelp4>(); }

namespace {
// The index matches the method's record, which stands first in the array below.
constexpr SDeclTypeLink _adtlHelp4[] = {mdByIndex(0)};
constexpr SDeclRecord _adrHelpScreens[] = {
  MD_METHOD(0, CMSHelp4, CloseHelpChain, "void"),
  mdStruct<CMSHelp>("CMSHelp").Base("CMenuScreen"),
  mdStruct<CMSHelp2>("CMSHelp2").Base("CMenuScreen"),
  mdStruct<CMSHelp3>("CMSHelp3").Base("CMenuScreen"),
  mdStruct<CMSHelp4>("CMSHelp4").Base("CMenuScreen").Methods(_adtlHelp4),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/HelpScreens", _adrHelpScreens);
