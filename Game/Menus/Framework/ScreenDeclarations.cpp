// The reflection of the menu screens' base, the decoration screens and the
// menu's enumerations.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr SDeclEnumEntry _adeeMenuCommand[] = {
  {MC_NONE, "MC_NONE", ""},         {MC_OK, "MC_OK", ""},           {MC_BACK, "MC_BACK", ""},
  {MC_LEFT, "MC_LEFT", ""},         {MC_RIGHT, "MC_RIGHT", ""},     {MC_UP, "MC_UP", ""},
  {MC_DOWN, "MC_DOWN", ""},         {MC_F1, "MC_F1", ""},           {MC_F2, "MC_F2", ""},
  {MC_F3, "MC_F3", ""},             {MC_F4, "MC_F4", ""},           {MC_DELETE, "MC_DELETE", ""},
  {MC_MODIFIER, "MC_MODIFIER", ""}, {MC_PAGEUP, "MC_PAGEUP", ""},   {MC_PAGEDOWN, "MC_PAGEDOWN", ""},
  {MC_HOME, "MC_HOME", ""},         {MC_END, "MC_END", ""},         {MC_SPACE, "MC_SPACE", ""},
};

constexpr SDeclEnumEntry _adeeWidgetMouseEvent[] = {
  {WME_MOUSE_MOVE, "WME_MOUSE_MOVE", ""},
  {WME_MOUSE_SCROLL_UP, "WME_MOUSE_SCROLL_UP", ""},
  {WME_MOUSE_SCROLL_DOWN, "WME_MOUSE_SCROLL_DOWN", ""},
  {WME_LMOUSE_DOWN, "WME_LMOUSE_DOWN", ""},
  {WME_LMOUSE_DOWN2X, "WME_LMOUSE_DOWN2X", ""},
  {WME_LMOUSE_UP, "WME_LMOUSE_UP", ""},
  {WME_RMOUSE_DOWN, "WME_RMOUSE_DOWN", ""},
  {WME_RMOUSE_DOWN2X, "WME_RMOUSE_DOWN2X", ""},
  {WME_RMOUSE_UP, "WME_RMOUSE_UP", ""},
};

constexpr SDeclMember _admMenuScreen[] = {
  MD_MEMBER(CMenuScreen, ms_idCallerGadget, "IDENT"),
  MD_MEMBER(CMenuScreen, ms_pmsUnderlay, mdByIndex(0)),
  MD_MEMBER(CMenuScreen, ms_pmsOverlay, mdByIndex(0)),
  MD_MEMBER(CMenuScreen, ms_vClientSize, "Vector2l"),
  MD_MEMBER(CMenuScreen, ms_ctBusyCounter, "INDEX"),
  MD_MEMBER(CMenuScreen, ms_bRequiresOnline, "BOOL"),
  MD_MEMBER(CMenuScreen, ms_ulStepAge, "ULONG"),
};

constexpr SDeclRecord _adrMenuScreens[] = {
  mdPointerType(0, "CMenuScreen*", "CMenuScreen"),
  mdEnum<MenuCommand>("MenuCommand", _adeeMenuCommand),
  mdEnum<WidgetMouseEvent>("WidgetMouseEvent", _adeeWidgetMouseEvent),
  mdStruct<CMenuScreen>("CMenuScreen").Members(_admMenuScreen),
  mdStruct<CMSUnderlay>("CMSUnderlay").Base("CMenuScreen"),
  mdStruct<CMSMainMenuUnderlay>("CMSMainMenuUnderlay").Base("CMenuScreen"),
  mdStruct<CMSPopupMenuUnderlay>("CMSPopupMenuUnderlay").Base("CMenuScreen"),
  mdStruct<CMSPopupMenuUnderlayLarge>("CMSPopupMenuUnderlayLarge").Base("CMenuScreen"),
  mdStruct<CMSOverlay>("CMSOverlay").Base("CMenuScreen"),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Screens", _adrMenuScreens);
