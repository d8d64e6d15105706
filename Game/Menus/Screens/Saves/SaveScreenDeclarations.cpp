// The reflection of the load and save screens and their handlers,
// which their widgets' events reach by name.

#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Engine/Reflection/Declare/Declare.h"

// Overridden in each screen so that one held as a plain CMenuScreen still reports its own record
// from the table below, with the handlers listed there; a screen without the override would report
// its base's type.
CDataType *CMSSaveGame2::mdGetDataType(void) const { return mdTypeOf<CMSSaveGame2>(); }
CDataType *CMSLoadGame2::mdGetDataType(void) const { return mdTypeOf<CMSLoadGame2>(); }

namespace {

// What the name editor hands its label's screen: the label and the text.
constexpr SDeclArgument _adaEdited[] = {{mdByIndex(0), "pwid"}, {"CString", "strText"}};
// What a row's click hands its screen: the row.
constexpr SDeclArgument _adaClicked[] = {{mdByIndex(0), "pwid"}};

// Links to the method records 10 to 18 of the table below, by the number each record carries and
// not by its place in the array. A new handler needs both its MD_METHOD record and its link here.
constexpr SDeclTypeLink _adtlSaveGame2[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13),
                                            mdByIndex(14), mdByIndex(15), mdByIndex(16), mdByIndex(17),
                                            mdByIndex(18)};
// The load screen's handlers, records 20 to 28; 19 is unused, so the two ranges do not touch.
constexpr SDeclTypeLink _adtlLoadGame2[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
                                            mdByIndex(24), mdByIndex(25), mdByIndex(26), mdByIndex(27),
                                            mdByIndex(28)};

// Index 1 is the Handle<CWidget> record. The job ids, the raw widget pointers and the warnings
// hold of the class are not declared here.
constexpr SDeclMember _admSaveGame2[] = {
  MD_MEMBER(CMSSaveGame2, ms_bEnoughFreeDiskSpace, "BOOL"),
  MD_MEMBER(CMSSaveGame2, ms_hwidQueryDataItem, mdByIndex(1)),
  MD_MEMBER(CMSSaveGame2, ms_hSavedGamesList, mdByIndex(1)),
};
constexpr SDeclMember _admLoadGame2[] = {
  MD_MEMBER(CMSLoadGame2, ms_hwidQueryDataItem, mdByIndex(1)),
  MD_MEMBER(CMSLoadGame2, ms_hSavedGamesList, mdByIndex(1)),
};

// A method's argument list has to follow its C++ signature: SavedGameName_Save takes the widget
// and the text, hence _adaEdited, SavedGame_OnClick the widget alone, hence _adaClicked.
constexpr SDeclRecord _adrSaveScreens[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdHandleType(1, "Handle<CWidget>", "CWidget"),

  MD_METHOD(10, CMSSaveGame2, AskDeleteSavedGame, "void"),
  MD_METHOD(11, CMSSaveGame2, RenameSavedGame, "void"),
  MD_METHOD(12, CMSSaveGame2, Aux1_OnClick, "void"),
  MD_METHOD(13, CMSSaveGame2, Aux2_OnClick, "void"),
  MD_METHOD(14, CMSSaveGame2, DeleteSavedGame_OnYes, "void"),
  MD_METHOD(15, CMSSaveGame2, SavedGameName_Rename, "void", _adaEdited),
  MD_METHOD(16, CMSSaveGame2, SavedGameName_Save, "void", _adaEdited),
  MD_METHOD(17, CMSSaveGame2, SavedGame_OnClick, "void", _adaClicked),
  MD_METHOD(18, CMSSaveGame2, OverwriteSavedGame_OnYes, "void"),

  MD_METHOD(20, CMSLoadGame2, AskDeleteSavedGame, "void"),
  MD_METHOD(21, CMSLoadGame2, EditSavedGameName, "void"),
  MD_METHOD(22, CMSLoadGame2, LoadMarkedSavedGame, "void"),
  MD_METHOD(23, CMSLoadGame2, Aux1_OnClick, "void"),
  MD_METHOD(24, CMSLoadGame2, Aux2_OnClick, "void"),
  MD_METHOD(25, CMSLoadGame2, LoadSavedGame_OnYes, "void"),
  MD_METHOD(26, CMSLoadGame2, DeleteSavedGame_OnYes, "void"),
  MD_METHOD(27, CMSLoadGame2, SavedGameName_SetText, "void", _adaEdited),
  MD_METHOD(28, CMSLoadGame2, SavedGame_OnClick, "void", _adaClicked),

  mdStruct<CMSSaveGame2>("CMSSaveGame2").Base("CMenuScreen").Members(_admSaveGame2).Methods(_adtlSaveGame2),
  mdStruct<CMSLoadGame2>("CMSLoadGame2").Base("CMenuScreen").Members(_admLoadGame2).Methods(_adtlLoadGame2),
};

}  // namespace
// The numbers count within this block alone: the storage screen's block uses 0 and 10 again for
// records of its own.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Saves/SaveScreens", _adrSaveScreens);
