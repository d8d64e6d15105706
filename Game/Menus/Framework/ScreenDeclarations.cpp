// The reflection of the menu screens' base, the decoration screens and the
// menu commands.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Pairs each command value with its name for reflection; a command without an entry here has no
// name in this table.
constexpr SDeclEnumEntry _adeeMenuCommand[] = {
  {MC_NONE, "MC_NONE", ""},         {MC_OK, "MC_OK", ""},           {MC_BACK, "MC_BACK", ""},
  {MC_LEFT, "MC_LEFT", ""},         {MC_RIGHT, "MC_RIGHT", ""},     {MC_UP, "MC_UP", ""},
  {MC_DOWN, "MC_DOWN", ""},         {MC_F1, "MC_F1", ""},           {MC_F2, "MC_F2", ""},
  {MC_F3, "MC_F3", ""},             {MC_F4, "MC_F4", ""},           {MC_DELETE, "MC_DELETE", ""},
  {MC_MODIFIER, "MC_MODIFIER", ""}, {MC_PAGEUP, "MC_PAGEUP", ""},   {MC_PAGEDOWN, "MC_PAGEDOWN", ""},
  {MC_HOME, "MC_HOME", ""},         {MC_END, "MC_END", ""},         {MC_SPACE, "MC_SPACE", ""},
};

// Index 1 is the Handle<CWidget> record of _adrMenuScreens, so a marked widget is kept by handle
// and not by plain pointer.
constexpr SDeclMember _admMarkedWidget[] = {
  MD_MEMBER(SMarkedWidget, mw_idGroup, "IDENT"),
  MD_MEMBER(SMarkedWidget, mw_hwidMarked, mdByIndex(1)),
};

// The numbers given to mdByIndex are places in _adrMenuScreens: 0 is CMenuScreen*, 1
// Handle<CWidget>, 2 CWidget*, 3 the array of SMarkedWidget and 4 the array of CWidget*. The
// members ms_pmsBelow and ms_fScale are not listed, so code that works from this table does not
// meet them.
constexpr SDeclMember _admMenuScreen[] = {
  MD_MEMBER(CMenuScreen, ms_idCallerGadget, "IDENT"),
  MD_MEMBER(CMenuScreen, ms_pmsUnderlay, mdByIndex(0)),
  MD_MEMBER(CMenuScreen, ms_pmsOverlay, mdByIndex(0)),
  MD_MEMBER(CMenuScreen, ms_pwidRoot, mdByIndex(2)),
  MD_MEMBER(CMenuScreen, ms_hwidFocused, mdByIndex(1)),
  MD_MEMBER(CMenuScreen, ms_amwMarkedWidgets, mdByIndex(3)),
  MD_MEMBER(CMenuScreen, ms_hwidMouseTarget, mdByIndex(1)),
  MD_MEMBER(CMenuScreen, ms_hwidKeyboardTarget, mdByIndex(1)),
  MD_MEMBER(CMenuScreen, ms_awidCommandHandlers, mdByIndex(4)),
  MD_MEMBER(CMenuScreen, ms_vClientSize, "Vector2l"),
  MD_MEMBER(CMenuScreen, ms_mtxtTooltipDesc, "CMenuText"),
  MD_MEMBER(CMenuScreen, ms_ctBusyCounter, "INDEX"),
  MD_MEMBER(CMenuScreen, ms_bRequiresOnline, "BOOL"),
  MD_MEMBER(CMenuScreen, ms_ulStepAge, "ULONG"),
};

// The first five records carry their own index, 0 to 4, and must stay in that order, since the
// member tables and record 4 refer to them by number. The base named for the five decoration
// screens is what makes them count as derived from CMenuScreen when a screen is created by class
// name.
constexpr SDeclRecord _adrMenuScreens[] = {
  mdPointerType(0, "CMenuScreen*", "CMenuScreen"),
  mdHandleType(1, "Handle<CWidget>", "CWidget"),
  mdPointerType(2, "CWidget*", "CWidget"),
  mdStaticStackArrayType(3, "CStaticStackArray<SMarkedWidget>", "SMarkedWidget"),
  mdStaticStackArrayType(4, "CStaticStackArray<CWidget*>", mdByIndex(2)),
  mdEnum<MenuCommand>("MenuCommand", _adeeMenuCommand),
  mdStruct<SMarkedWidget>("SMarkedWidget").Members(_admMarkedWidget),
  mdStruct<CMenuScreen>("CMenuScreen").Members(_admMenuScreen),
  mdStruct<CMSUnderlay>("CMSUnderlay").Base("CMenuScreen"),
  mdStruct<CMSMainMenuUnderlay>("CMSMainMenuUnderlay").Base("CMenuScreen"),
  mdStruct<CMSPopupMenuUnderlay>("CMSPopupMenuUnderlay").Base("CMenuScreen"),
  mdStruct<CMSPopupMenuUnderlayLarge>("CMSPopupMenuUnderlayLarge").Base("CMenuScreen"),
  mdStruct<CMSOverlay>("CMSOverlay").Base("CMenuScreen"),
};

}  // namespace

// Hands the whole table to reflection as one block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Screens", _adrMenuScreens);
