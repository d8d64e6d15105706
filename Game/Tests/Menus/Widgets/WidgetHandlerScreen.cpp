/*
 * Declares the reflected type of the handler screen, its base and its three handler methods, as a
 * block of the module WidgetHandlerTest, which DeclareWidgetHandlerScreen declares on request.
 */
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

namespace wds {

CDataType *CWidgetHandlerScreen::mdGetDataType(void) const { return mdTypeOf<CWidgetHandlerScreen>(); }

void DeclareWidgetHandlerScreen(void) {
  // Runs at every fixture set-up, so the module may already be known; then only its blocks are
  // declared again.
  if (modFindModule("WidgetHandlerTest") == nullptr) {
    mdDeclareModule("WidgetHandlerTest");
  } else {
    mdDeclareModuleBlocks("WidgetHandlerTest");
  }
}

namespace {
constexpr SDeclArgument _adaWidgetHandlerRename[] = {{mdByIndex(0), "pwid"}};
// These indices are the record numbers below, so renumbering a method record means changing its
// link here too.
constexpr SDeclTypeLink _adtlWidgetHandlerScreen[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3)};
constexpr SDeclRecord _adrWidgetHandlerScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CWidgetHandlerScreen, Name_OnClick, "void"),
  MD_METHOD(2, CWidgetHandlerScreen, Ok_OnClick, "void"),
  MD_METHOD(3, CWidgetHandlerScreen, Name_Rename, "void", _adaWidgetHandlerRename),
  mdStruct<CWidgetHandlerScreen>("CWidgetHandlerScreen").Base("CMenuScreen").Methods(_adtlWidgetHandlerScreen),
};
}  // namespace

}  // namespace wds

MD_DECLARE_BLOCK("WidgetHandlerTest", "WidgetHandlerScreen", wds::_adrWidgetHandlerScreen);
