/*
 * Notes what the menu framework does to the test screens and declares their classes to the
 * reflection system, so that they can be made by name. Callbacks append strings to two shared
 * lists, one for events and one for lifecycle steps, which the tests compare and clear.
 * DeclareTestScreens has to run before a test screen is created by its class name.
 */
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

namespace pit {

// The list is built on first use and lives until the process ends, so notes carry over from test
// to test until somebody clears them.
std::vector<std::string> &ScreenEvents(void) {
  static std::vector<std::string> astr;
  return astr;
}

std::vector<std::string> &ScreenLifecycle(void) {
  static std::vector<std::string> astr;
  return astr;
}

void CTestScreen::Note(const char *strWhat) {
  // The name is looked up from the object, so a derived screen is noted under its own class:
  // "CPopupMenuOk closing".
  ScreenLifecycle().push_back(std::string(menGetScreenClassName(this).ConstData()) + " " + strWhat);
}

CDataType *CTestScreen::mdGetDataType(void) const { return mdTypeOf<CTestScreen>(); }
CDataType *CClosingScreen::mdGetDataType(void) const { return mdTypeOf<CClosingScreen>(); }
CDataType *CMSTestBox::mdGetDataType(void) const { return mdTypeOf<CMSTestBox>(); }
CDataType *CPopupMenuOk::mdGetDataType(void) const { return mdTypeOf<CPopupMenuOk>(); }
CDataType *CMSOrvanta2::mdGetDataType(void) const { return mdTypeOf<CMSOrvanta2>(); }
CDataType *CHandlerScreen::mdGetDataType(void) const { return mdTypeOf<CHandlerScreen>(); }
CDataType *CSeeThroughScreen::mdGetDataType(void) const { return mdTypeOf<CSeeThroughScreen>(); }
CDataType *CRootScreen::mdGetDataType(void) const { return mdTypeOf<CRootScreen>(); }
CDataType *CTreeScreen::mdGetDataType(void) const { return mdTypeOf<CTreeScreen>(); }

namespace {
class CNotingWidget : public CHolderWidget {
public:
  void OnPostCreate(void) override { ScreenEvents().push_back(std::string("post ") + wid_idIdentifier.GetName()); }
};
CWidget *NewNotingWidget(CWidget *pwidParent, const char *strName) {
  CNotingWidget *pwid = new CNotingWidget;
  // The identifier is what OnPostCreate notes, so it is set before the tree is initialised.
  pwid->wid_idIdentifier = IDENT(strName);
  pwid->SetRelativeBox(Box2f(0, 0, 100, 100));
  pwid->SetParent(pwidParent);
  return pwid;
}
}  // namespace

void CTreeScreen::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  CTestScreen::BuildWidgets(strClassName, pmph);
  // The root must exist before the children, which take ms_pwidRoot as their parent.
  CreateRootWidget();
  CWidget *pwidA = NewNotingWidget(ms_pwidRoot, "A");
  NewNotingWidget(ms_pwidRoot, "B");
  NewNotingWidget(pwidA, "A1");
}

void CTestScreen::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  // A std::string cannot be made from a null pointer, so a missing name is kept as an empty one.
  ts_strBuiltAs = strClassName != nullptr ? strClassName : "";
  if (pmph != nullptr) ts_mphParams = *pmph;
}

BOOL CClosingScreen::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  CTestScreen::DispatchEvent(iCommand, ulFlag);
  Close();
  return TRUE;
}

void DeclareTestScreens(void) {
  // The game's types are declared anew for every test: so are these.
  if (modFindModule("MenuScreensTest") == nullptr) mdDeclareModule("MenuScreensTest");
  else mdDeclareModuleBlocks("MenuScreensTest");
}

namespace {
// These indices match the first arguments of the two MD_METHOD records below; renumber them
// together.
constexpr SDeclTypeLink _adtlHandlerScreen[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrTestScreens[] = {
  mdStruct<CTestScreen>("CTestScreen").Base("CMenuScreen"),
  mdStruct<CClosingScreen>("CClosingScreen").Base("CTestScreen"),
  mdStruct<CMSTestBox>("CMSTestBox").Base("CTestScreen"),
  mdStruct<CPopupMenuOk>("CPopupMenuOk").Base("CTestScreen"),
  mdStruct<CMSOrvanta2>("CMSOrvanta2").Base("CTestScreen"),
  MD_METHOD(0, CHandlerScreen, DeleteSavedGame_OnYes, "void"),
  MD_METHOD(1, CHandlerScreen, DeleteSavedGame_OnNo, "void"),
  mdStruct<CHandlerScreen>("CHandlerScreen").Base("CTestScreen").Methods(_adtlHandlerScreen),
  mdStruct<CSeeThroughScreen>("CSeeThroughScreen").Base("CTestScreen"),
  mdStruct<CRootScreen>("CRootScreen").Base("CTestScreen"),
  mdStruct<CTreeScreen>("CTreeScreen").Base("CTestScreen"),
};
}  // namespace

}  // namespace pit

// The module name must equal the one DeclareTestScreens uses, or this table is not found under it.
MD_DECLARE_BLOCK("MenuScreensTest", "TestScreens", pit::_adrTestScreens);
