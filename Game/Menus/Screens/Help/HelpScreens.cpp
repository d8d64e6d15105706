/*
 * Four thin screen classes share one page builder and differ only in the page number they pass.
 * The build fills the screen's own caption record, and each later IsBusy query hands the same
 * record back so that the captions can follow the input device. Button 3 moves forward by pushing
 * the next class by its name, until the last page takes the whole chain off the stack. The
 * declaration block at the end registers the classes and their click methods.
 */
#include "Game/Menus/Screens/Help/HelpScreens.h"
#include "Game/Menus/Screens/Help/HelpPages.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Whether the screen is of that very class (a derived one is another page).
template<class T> BOOL IsHelpPage(CMenuScreen *pms) {
  // A null screen gives FALSE, so CloseHelpChain can pass on what GetScreenBelow returned without
  // a test of its own.
  return pms != nullptr && pms->mdGetDataType() == mdTypeOf<T>();
}

}  // namespace

void CMSHelp::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildHelpPage(this, 1, ms_hcCaptions);
}
void CMSHelp2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildHelpPage(this, 2, ms_hcCaptions);
}
void CMSHelp3::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildHelpPage(this, 3, ms_hcCaptions);
}
void CMSHelp4::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildHelpPage(this, 4, ms_hcCaptions);
}

// Asking often costs little: menUpdateHelpTexts returns at once while the input mode is the one
// stored in the record.
BOOL CMSHelp::IsBusy(void) {
  menUpdateHelpTexts(1, ms_hcCaptions);
  return CMenuScreen::IsBusy();
}
BOOL CMSHelp2::IsBusy(void) {
  menUpdateHelpTexts(2, ms_hcCaptions);
  return CMenuScreen::IsBusy();
}
BOOL CMSHelp3::IsBusy(void) {
  menUpdateHelpTexts(3, ms_hcCaptions);
  return CMenuScreen::IsBusy();
}
BOOL CMSHelp4::IsBusy(void) {
  menUpdateHelpTexts(4, ms_hcCaptions);
  return CMenuScreen::IsBusy();
}

// The class name is a plain string here, so renaming a class means changing this string and its
// mdStruct name too; the compiler won't notice a mismatch.
void CMSHelp::Aux3_OnClick(void) { menPushScreen("CMSHelp2", nullptr); }
void CMSHelp2::Aux3_OnClick(void) { menPushScreen("CMSHelp3", nullptr); }
void CMSHelp3::Aux3_OnClick(void) { menPushScreen("CMSHelp4", nullptr); }
void CMSHelp4::Aux3_OnClick(void) { CloseHelpChain(); }

void CMSHelp4::CloseHelpChain(void) {
  CMenuScreen *pms3 = GetScreenBelow();
  if (CODEGUARD_CHECK(!IsHelpPage<CMSHelp3>(pms3))) return;
  CMenuScreen *pms2 = pms3->GetScreenBelow();
  if (CODEGUARD_CHECK(!IsHelpPage<CMSHelp2>(pms2))) return;
  CMenuScreen *pms1 = pms2->GetScreenBelow();
  if (CODEGUARD_CHECK(!IsHelpPage<CMSHelp>(pms1))) return;
  // All three pointers were gathered while the chain was whole, so no screen is asked for its
  // neighbour after it was closed.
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
// The indices are positions in _adrHelpScreens, repeated as the first argument of each MD_METHOD.
// CMSHelp4 has two, 3 for its click and 4 for CloseHelpChain; a method record put in between
// shifts those after it.
constexpr SDeclTypeLink _adtlHelp1[] = {mdByIndex(0)};
constexpr SDeclTypeLink _adtlHelp2[] = {mdByIndex(1)};
constexpr SDeclTypeLink _adtlHelp3[] = {mdByIndex(2)};
constexpr SDeclTypeLink _adtlHelp4[] = {mdByIndex(3), mdByIndex(4)};
constexpr SDeclRecord _adrHelpScreens[] = {
  MD_METHOD(0, CMSHelp, Aux3_OnClick, "void"),
  MD_METHOD(1, CMSHelp2, Aux3_OnClick, "void"),
  MD_METHOD(2, CMSHelp3, Aux3_OnClick, "void"),
  MD_METHOD(3, CMSHelp4, Aux3_OnClick, "void"),
  MD_METHOD(4, CMSHelp4, CloseHelpChain, "void"),
  mdStruct<CMSHelp>("CMSHelp").Base("CMenuScreen").Methods(_adtlHelp1),
  mdStruct<CMSHelp2>("CMSHelp2").Base("CMenuScreen").Methods(_adtlHelp2),
  mdStruct<CMSHelp3>("CMSHelp3").Base("CMenuScreen").Methods(_adtlHelp3),
  mdStruct<CMSHelp4>("CMSHelp4").Base("CMenuScreen").Methods(_adtlHelp4),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Help/HelpScreens", _adrHelpScreens);
