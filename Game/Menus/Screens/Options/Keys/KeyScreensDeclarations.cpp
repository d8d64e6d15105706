// The reflection of the keyboard and mouse screens: the menus make them by
// class name and call their handlers by name.
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMSKeyboardAndMouse::mdGetDataType(void) const { return mdTypeOf<CMSKeyboardAndMouse>(); }
CDataType *CMSConfigureKeys::mdGetDataType(void) const { return mdTypeOf<CMSConfigureKeys>(); }
CDataType *CMSInputBindingMenu::mdGetDataType(void) const { return mdTypeOf<CMSInputBindingMenu>(); }

namespace {
// The numbers point at the records of _adrKeyScreens by the index each one carries: 0 and 1 are
// this screen's Aux1_OnClick and ResetToDefaults_OnYes. A record that gets another number needs
// the same change in every mdByIndex that names it.
constexpr SDeclTypeLink _adtlKeyboardAndMouse[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclTypeLink _adtlConfigureKeys[] = {mdByIndex(2), mdByIndex(3), mdByIndex(4)};
constexpr SDeclMember _admConfigureKeys[] = {
  MD_MEMBER(CMSConfigureKeys, ck_bPressSeen, "BOOL"),
  MD_MEMBER(CMSConfigureKeys, ck_bChanged, "BOOL"),
};
// The row handle takes its type from record 5, the Handle<CWidget> one. ibm_aulReservedControls is
// not declared here; BuildWidgets empties and fills it for each overlay.
constexpr SDeclMember _admInputBindingMenu[] = {
  MD_MEMBER(CMSInputBindingMenu, ibm_hwidRow, mdByIndex(5)),
  MD_MEMBER(CMSInputBindingMenu, ibm_ctMaxKeys, "INDEX"),
  MD_MEMBER(CMSInputBindingMenu, ibm_ulLastControl, "ULONG"),
};
// Methods and the handle type carry the numbers that the lists above refer to, while the three
// classes are declared by name and take their members and methods from those lists. A new handler
// needs both a record here and an entry in its class's list.
constexpr SDeclRecord _adrKeyScreens[] = {
  MD_METHOD(0, CMSKeyboardAndMouse, Aux1_OnClick, "void"),
  MD_METHOD(1, CMSKeyboardAndMouse, ResetToDefaults_OnYes, "void"),
  MD_METHOD(2, CMSConfigureKeys, Aux1_OnClick, "void"),
  MD_METHOD(3, CMSConfigureKeys, ResetToDefaults_OnYes, "void"),
  MD_METHOD(4, CMSConfigureKeys, BindingWidget_OnCommandModified, "void"),
  mdHandleType(5, "Handle<CWidget>", "CWidget"),
  mdStruct<CMSKeyboardAndMouse>("CMSKeyboardAndMouse").Base("CMenuScreen").Methods(_adtlKeyboardAndMouse),
  mdStruct<CMSConfigureKeys>("CMSConfigureKeys")
    .Base("CMenuScreen")
    .Members(_admConfigureKeys)
    .Methods(_adtlConfigureKeys),
  mdStruct<CMSInputBindingMenu>("CMSInputBindingMenu").Base("CMenuScreen").Members(_admInputBindingMenu),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Keys/KeyScreens", _adrKeyScreens);
