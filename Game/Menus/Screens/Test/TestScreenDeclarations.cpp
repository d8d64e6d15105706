// The reflection of the widget test screen and its handlers, which its
// widgets' events reach by name.

#include "Game/Menus/Screens/Test/TestScreen.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMSTestScreen::mdGetDataType(void) const { return mdTypeOf<CMSTestScreen>(); }

namespace {

// What the label editor hands its label's screen: the label and the text.
constexpr SDeclArgument _adaTestScreenEdited[] = {{mdByIndex(0), "pwid"}, {"CString", "strText"}};

constexpr SDeclTypeLink _adtlTestScreen[] = {mdByIndex(10), mdByIndex(11)};

constexpr SDeclMember _admTestScreen[] = {
  MD_MEMBER(CMSTestScreen, ms_pipbInfProgressBar, mdByIndex(1)),
  MD_MEMBER(CMSTestScreen, ms_tmStartTime, "Time"),
  MD_MEMBER(CMSTestScreen, ms_pvlwVirtualList, mdByIndex(2)),
};

constexpr SDeclRecord _adrTestScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdPointerType(1, "CInfiniteProgressBarWidget*", "CInfiniteProgressBarWidget"),
  mdPointerType(2, "CVirtualListWidget*", "CVirtualListWidget"),
  MD_METHOD(10, CMSTestScreen, ChoiceBox_OnClick, "void"),
  MD_METHOD(11, CMSTestScreen, EditableLabel_SetText, "void", _adaTestScreenEdited),
  mdStruct<CMSTestScreen>("CMSTestScreen").Base("CMenuScreen").Members(_admTestScreen).Methods(_adtlTestScreen),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Test/TestScreen", _adrTestScreen);
