/*
 * Gives the option-row tests their console variables, a screen that logs each change with the
 * variable's value at that moment, and a fixture that puts a Lua main console and a one-glyph font
 * in place. SetUp declares the module holding the records at the end, then takes the cvar default
 * copies and resets the variables. The rows reach the variables by name through those records, so
 * names there and in the handlers must agree.
 */
#include "Game/Tests/Menus/Widgets/OptionWidgetsTestSupport.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace owt {

FLOAT owt_fTestVolume = 40.0f;
INDEX owt_iTestDetail = 1;
BOOL owt_bTestFlag = TRUE;

void ResetTestVariables(void) {
  owt_fTestVolume = 40.0f;
  owt_iTestDetail = 1;
  owt_bTestFlag = TRUE;
}

CDataType *COptionsScreen::mdGetDataType(void) const { return mdTypeOf<COptionsScreen>(); }

// Reads through a temporary link by name, so the log shows what the console variable holds when
// the handler runs, not what the row displays.
static std::string ValueOf(const char *strCvar) {
  CWidgetCvarLink wcl;
  wcl.wcl_strCvarName = strCvar;
  return wcl.GetValue().ConstData();
}
void COptionsScreen::Volume_OnChange(void) { os_astrChanges.push_back("Volume " + ValueOf("owt_fTestVolume")); }
void COptionsScreen::Detail_OnChange(void) { os_astrChanges.push_back("Detail " + ValueOf("owt_iTestDetail")); }
void COptionsScreen::Flag_OnChange(void) { os_astrChanges.push_back("Flag " + ValueOf("owt_bTestFlag")); }

void OptionWidgetFixture::SetUp() {
  WidgetFixture::SetUp();
  sltDeclareScriptLua();
  // Declared again after the game's types, which the fixture declares anew.
  if (modFindModule("OptionWidgetsTest") == nullptr) mdDeclareModule("OptionWidgetsTest");
  else mdDeclareModuleBlocks("OptionWidgetsTest");
  cvarTakeDefaultCopies();
  ResetTestVariables();
  // Kept for TearDown, which sets it back before destroying the test's Lua interface, so the main
  // console is not left pointing at a dead object.
  owf_psiMainWas = conGetMainConsole();
  owf_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
  conSetMainConsole(owf_ptli->tli_plsi.get());
  dbgRearmCodeGuardSites();
  owf_pfnt = new (mdTypeOf<CFont>()) CFont;
  owf_pfnt->fnt_pixScrCellHeight = 10;
  // Every character is the fallback glyph, 5 font pixels wide.
  owf_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 5;
  owf_fi.SetFont(owf_pfnt.Get());
  owf_fi.SetSize(FNT_ABSOLUTE, 10.0f);
  menRegisterFontInstance("OptionTest", &owf_fi);
  men_fScaleOverride = 1.0f;
}

void OptionWidgetFixture::TearDown() {
  // A popup left open goes with the screens closed meanwhile.
  while (menGetScreenStack().mss_pmsTop != nullptr && menGetScreenStack().mss_pmsTop != wf_pms) {
    menGetScreenStack().mss_pmsTop->Close(0);
  }
  menDeleteClosedScreens();
  // The screen holds just the first root; later ones are owned here and go before their font
  // template is unregistered.
  owf_apwidRoots.clear();
  menRegisterFontInstance("OptionTest", nullptr);
  conSetMainConsole(owf_psiMainWas);
  owf_ptli.reset();
  ResetTestVariables();
  WidgetFixture::TearDown();
}

}  // namespace owt

namespace {
using namespace owt;
constexpr ULONG ulOwtCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// Indices into the record array below, so the three handlers must stay its first entries.
constexpr SDeclTypeLink _adtlOptionsScreen[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrOptionWidgetsTest[] = {
  MD_METHOD(0, COptionsScreen, Volume_OnChange, "void"),
  MD_METHOD(1, COptionsScreen, Detail_OnChange, "void"),
  MD_METHOD(2, COptionsScreen, Flag_OnChange, "void"),
  mdStruct<COptionsScreen>("COptionsScreen").Base("CMenuScreen").Methods(_adtlOptionsScreen),
  mdGlobal("owt_fTestVolume", &owt_fTestVolume, "FLOAT").Flags(ulOwtCvar),
  mdGlobal("owt_iTestDetail", &owt_iTestDetail, "INDEX").Flags(ulOwtCvar),
  mdGlobal("owt_bTestFlag", &owt_bTestFlag, "BOOL").Flags(ulOwtCvar),
};
}  // namespace

MD_DECLARE_BLOCK("OptionWidgetsTest", "OptionWidgetsTest", _adrOptionWidgetsTest);
