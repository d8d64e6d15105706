// The game-pad screens as the reflection sees them; declaring them lets the
// options menu open "CMSGamepad".
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreens.h"
#include "Engine/Reflection/Declare/Declare.h"

// Both overrides return the data type of the concrete class, so a screen held as a CMenuScreen
// still reports what it really is.
CDataType *CMSGamepad::mdGetDataType(void) const { return mdTypeOf<CMSGamepad>(); }
CDataType *CMSGamepadLayout::mdGetDataType(void) const { return mdTypeOf<CMSGamepadLayout>(); }

namespace {
// The numbers are the indices given in _adrGamepadScreens: 3 and 4 are the two methods of
// CMSGamepad, 5 and 6 those of CMSGamepadLayout.
constexpr SDeclTypeLink _adtlGamepad[] = {mdByIndex(3), mdByIndex(4)};
constexpr SDeclTypeLink _adtlGamepadLayout[] = {mdByIndex(5), mdByIndex(6)};
constexpr SDeclMember _admGamepad[] = {
  MD_MEMBER(CMSGamepad, ms_plwOptions, mdByIndex(0)),
};
// Pointer members refer to a record by index, while INDEX is referred to by its type name.
constexpr SDeclMember _admGamepadLayout[] = {
  MD_MEMBER(CMSGamepadLayout, ms_plwOptions, mdByIndex(0)),
  MD_MEMBER(CMSGamepadLayout, ms_pmwStickLayout, mdByIndex(1)),
  MD_MEMBER(CMSGamepadLayout, ms_pmwButtonLayout, mdByIndex(1)),
  MD_MEMBER(CMSGamepadLayout, ms_pmwButtonPicture, mdByIndex(2)),
  MD_MEMBER(CMSGamepadLayout, ms_pmwStickPicture, mdByIndex(2)),
  MD_MEMBER(CMSGamepadLayout, ms_iShownStickLayout, "INDEX"),
  MD_MEMBER(CMSGamepadLayout, ms_iShownButtonLayout, "INDEX"),
};
// Each indexed record stands at the position its number says, from 0 to 6. Inserting one in
// between means renumbering the records after it and the mdByIndex uses above. The two structs
// come last and carry no index.
constexpr SDeclRecord _adrGamepadScreens[] = {
  mdPointerType(0, "CListWidget*", "CListWidget"),
  mdPointerType(1, "CMultichoiceWidget*", "CMultichoiceWidget"),
  mdPointerType(2, "CMapWidget*", "CMapWidget"),
  MD_METHOD(3, CMSGamepad, Aux1_OnClick, "void"),
  MD_METHOD(4, CMSGamepad, ResetToDefaults_OnYes, "void"),
  MD_METHOD(5, CMSGamepadLayout, Aux1_OnClick, "void"),
  MD_METHOD(6, CMSGamepadLayout, ResetToDefaults_OnYes, "void"),
  mdStruct<CMSGamepad>("CMSGamepad").Base("CMenuScreen").Members(_admGamepad).Methods(_adtlGamepad),
  mdStruct<CMSGamepadLayout>("CMSGamepadLayout")
    .Base("CMenuScreen")
    .Members(_admGamepadLayout)
    .Methods(_adtlGamepadLayout),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Gamepad/GamepadScreens", _adrGamepadScreens);
