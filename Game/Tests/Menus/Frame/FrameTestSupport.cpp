/*
 * Describes the counting screen to the reflection system, so that the menu code can create it by
 * class name and find its handlers by name. The declare function makes the module when it is not
 * there yet and otherwise declares only its blocks again; the block at the end adds the records
 * under that same module name.
 */
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

namespace frt {

CDataType *CFrameTestScreen::mdGetDataType(void) const { return mdTypeOf<CFrameTestScreen>(); }

void DeclareFrameTestScreens(void) {
  if (modFindModule("MenuFrameTest") == nullptr) mdDeclareModule("MenuFrameTest");
  else mdDeclareModuleBlocks("MenuFrameTest");
}

namespace {
// One link for each method record below, by its index; a new handler needs both, with matching
// numbers.
constexpr SDeclTypeLink _adtlFrameTestScreen[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3),
                                                  mdByIndex(4), mdByIndex(5), mdByIndex(6)};
constexpr SDeclRecord _adrFrameTestScreens[] = {
  MD_METHOD(0, CFrameTestScreen, Aux0_OnClick, "void"),
  MD_METHOD(1, CFrameTestScreen, Aux1_OnClick, "void"),
  MD_METHOD(2, CFrameTestScreen, Aux2_OnClick, "void"),
  MD_METHOD(3, CFrameTestScreen, Aux3_OnClick, "void"),
  MD_METHOD(4, CFrameTestScreen, Item_OnClick, "void"),
  // The handler of a result without a menu name.
  mdFunctionType<&CFrameTestScreen::UnnamedYes>(5, "CFrameTestScreen", "_OnYes", "void"),
  mdFunctionGlobal<&CFrameTestScreen::UnnamedYes>("CFrameTestScreen::_OnYes", 5),
  MD_METHOD(6, CFrameTestScreen, Quit_OnYes, "void"),
  mdStruct<CFrameTestScreen>("CFrameTestScreen").Base("CMenuScreen").Methods(_adtlFrameTestScreen),
};
}  // namespace

}  // namespace frt

MD_DECLARE_BLOCK("MenuFrameTest", "FrameTestScreens", frt::_adrFrameTestScreens);
