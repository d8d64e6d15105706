// The reflection of the demo screen and its handlers, which its widgets'
// events and its boxes' answers reach by name.

#include "Game/Menus/Screens/Saves/GameDemoScreen.h"
#include "Engine/Reflection/Declare/Declare.h"

// Builds the constant tables that describe CMSGameDemo and declares them as one block under the
// screen's path. The tables refer to each other by number: the record table gives each pointer
// type and method an index, and the argument, member and method-link tables point back to it
// through mdByIndex. A number changed in one place must therefore change in the others. The
// accessor returns the type object of this same class.
CDataType *CMSGameDemo::mdGetDataType(void) const { return mdTypeOf<CMSGameDemo>(); }

namespace {

constexpr SDeclArgument _adaDemoWidget[] = {{mdByIndex(0), "pwid"}};
// What the name editor hands its label's screen: the label and the text.
constexpr SDeclArgument _adaDemoEdited[] = {{mdByIndex(0), "pwid"}, {"CString", "strText"}};

// Each entry is the number of an MD_METHOD record below; a handler added there needs its number
// here as well to be linked to the class.
constexpr SDeclTypeLink _adtlGameDemoScreen[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
};

constexpr SDeclMember _admGameDemoScreen[] = {
  MD_MEMBER(CMSGameDemo, ms_plwList, mdByIndex(1)),
  MD_MEMBER(CMSGameDemo, ms_bPlaybackMenu, "BOOL"),
};

// Handlers with the same parameters share an argument table, so a changed signature needs another
// table, not an edit of the shared one.
constexpr SDeclRecord _adrGameDemoScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdPointerType(1, "CListWidget*", "CListWidget"),

  MD_METHOD(10, CMSGameDemo, AskDeleteGameDemo, "void"),
  MD_METHOD(11, CMSGameDemo, EditDemoName, "void"),
  MD_METHOD(12, CMSGameDemo, DeleteMarkedDemo, "void"),
  MD_METHOD(13, CMSGameDemo, Aux1_OnClick, "void"),
  MD_METHOD(14, CMSGameDemo, Aux2_OnClick, "void"),
  MD_METHOD(15, CMSGameDemo, Aux3_OnClick, "void"),
  MD_METHOD(16, CMSGameDemo, DeleteGameDemo_OnYes, "void"),
  MD_METHOD(17, CMSGameDemo, OverwriteGameDemo_OnYes, "void"),
  MD_METHOD(18, CMSGameDemo, GameDemo_OnClick, "void", _adaDemoWidget),
  MD_METHOD(19, CMSGameDemo, SavedGameName_SetText, "void", _adaDemoEdited),
  MD_METHOD(20, CMSGameDemo, SavedGameName_Save, "void", _adaDemoEdited),
  MD_METHOD(21, CMSGameDemo, ChooseRow, "void", _adaDemoWidget),

  mdStruct<CMSGameDemo>("CMSGameDemo").Base("CMenuScreen").Members(_admGameDemoScreen).Methods(_adtlGameDemoScreen),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Saves/GameDemoScreen", _adrGameDemoScreen);
