/*
 * Turns an option description file into rows on an options screen and keeps a parallel record of
 * each item's default. BuildWidgets takes the file names from the push parameters; the reader then
 * calls back through a small sink, which makes the row first and the record second. Those records
 * drive the rest: LayoutRoot compares them with the live variables, the reset writes them back,
 * and a copy filled with the values at build time tells OnClosing whether anything moved. Marking
 * relies on row i and record i being the same item, so both must be added in file order.
 */
#include "Game/Menus/Screens/Options/Customize/CustomizeSettings.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>

namespace {

constexpr INDEX _iCustomizeFrameKind = 17;
constexpr INDEX _ctSliderSteps = 100;
// Values closer than this count as equal.
constexpr DOUBLE _dMarkTolerance = 0.00001;

// The named text, or empty when it is not there or is no text; a file that
// does not exist is no file.
CString CssNamedText(const CMenuParamHolder *pmph, const char *strName) {
  return pmph != nullptr ? pmph->GetNamedString(strName) : CString();
}
// BuildWidgets tests this result for empty, so a named but absent file skips its step there and is
// never opened.
CString CssNamedFile(const CMenuParamHolder *pmph, const char *strName) {
  const CString strFile = CssNamedText(pmph, strName);
  return !strFile.IsEmpty() && filFileExists(strFile) ? strFile : CString();
}

// Text that does not scan as a number counts as 0, so for the mark comparison such a text equals
// "0".
DOUBLE CssNumber(const CString &str) {
  FLOAT f = 0.0f;
  if (strScanF(str, "%1", &f) < 0) f = 0.0f;
  return f;
}

// The rows and records of the screen as the reader hands it the items.
class CCssRowSink : public COptionDescriptionSink {
public:
  CMSCustomizeSettings &crs_ms;
  explicit CCssRowSink(CMSCustomizeSettings &ms) : crs_ms(ms) {}
  // The row MakeRow returns is not needed here; it has already been put in the list.
  void OnItemWidget(const COptionDescriptionItem &odi) override { crs_ms.MakeRow(odi); }
  // Runs for each completed item, even one for which MakeRow returned null. The records can
  // therefore outnumber the rows, which LayoutRoot checks for.
  void OnItemEnd(const COptionDescriptionItem &odi) override { menRecordOptionItem(crs_ms.ms_awcoItems, odi.odi_strCvar); }
};

}  // namespace

CMSCustomizeSettings::CMSCustomizeSettings() {
  ms_awcoItems.SetAllocationStep(16);
  ms_awcoSnapshot.SetAllocationStep(16);
}

CMSCustomizeSettings::~CMSCustomizeSettings() = default;

// The widget is put in the list only at the end, so a null return leaves the list as it was. A
// null list means there is nowhere to put a row, and the item is passed over.
CWidget *CMSCustomizeSettings::MakeRow(const COptionDescriptionItem &odi) {
  if (ms_plwRows == nullptr) return nullptr;
  CWidget *pwid = nullptr;
  switch (odi.odi_eKind) {
    case OWK_SLIDER: {
      // Ends that did not read arrive as 0, so a slider with two unreadable ends is 0 to 0 and is
      // refused here.
      if (!menOptionItemHasRow(odi)) {
        conWarning("%1(%2): The slider of %3 goes from %4 to %5; its minimum must be below its maximum. The item has "
                   "no row.\n",
                   odi.odi_strFile, odi.odi_iWidgetLine, odi.odi_strCvar, odi.odi_fMin, odi.odi_fMax);
        return nullptr;
      }
      CSliderWidget *psw = new CSliderWidget;
      psw->SetIdentifier(IDENT("SliderWidget"));
      psw->SetRange(odi.odi_fMin, odi.odi_fMax, _ctSliderSteps);
      psw->LinkCvar(odi.odi_strCvar);
      pwid = psw;
      break;
    }
    case OWK_CHECKBOX: {
      pwid = new CCheckboxWidget;
      pwid->SetIdentifier(IDENT("CheckboxWidget"));
      pwid->LinkCvar(odi.odi_strCvar);
      break;
    }
    case OWK_MULTICHOICE: {
      pwid = new CMultichoiceWidget;
      pwid->SetIdentifier(IDENT("MultichoiceWidget"));
      pwid->LinkCvar(odi.odi_strCvar);
      // The choices belong to the variable link, not to the widget, so they can be added only
      // after LinkCvar.
      if (CWidgetCvarLink *pwcl = pwid->wid_pwclCvarLink) {
        for (INDEX i = 0; i < odi.odi_awcoChoices.Count(); i++) {
          pwcl->AddChoice(odi.odi_awcoChoices[i].wco_strName, odi.odi_awcoChoices[i].wco_strValue);
        }
      }
      break;
    }
    // A type without a row is passed over with no message, unlike a refused slider.
    default: return nullptr;
  }
  pwid->SetWidgetText(odi.odi_strName, TRUE);
  pwid->SetTooltip(odi.odi_strTooltip);
  // Rows join the list in the order the items are read, which lets LayoutRoot use one index for
  // row and record.
  pwid->SetParent(ms_plwRows);
  return pwid;
}

// A failed open and a failed read end in the same context and are reported once. Rows are made
// while the file is being read: if the third item fails after its widget but before its end tag,
// three rows stand against two records, and LayoutRoot then marks none.
void CMSCustomizeSettings::BuildRows(const char *strFile) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "rU");
  if (!ec.HasException()) {
    CStreamTextInput sti(strm);
    CCssRowSink crs(*this);
    menReadOptionDescription_t(ec, sti, crs);
  }
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

// Changes only records that already exist, so it has to follow BuildRows. An item the preset does
// not assign keeps the declared default it was recorded with.
void CMSCustomizeSettings::ReadDefaultValues(const char *strFile) {
  CStaticStackArray<CWidgetCvarOption> awcoAssignments;
  cvarReadFileAssignments(strFile, awcoAssignments);
  for (INDEX iItem = 0; iItem < ms_awcoItems.Count(); iItem++) {
    CWidgetCvarOption &wco = ms_awcoItems[iItem];
    // The last assignment is the one the file leaves.
    for (INDEX i = awcoAssignments.Count() - 1; i >= 0; i--) {
      // The search runs backwards and stops at the first match: with gfx_fGamma assigned 1 and
      // later 1.2, it meets 1.2 first and keeps that.
      if (strCompareNoCase(awcoAssignments[i].wco_strName, wco.wco_strName) == 0) {
        wco.wco_strValue = awcoAssignments[i].wco_strValue;
        break;
      }
    }
  }
}

void CMSCustomizeSettings::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  // State of an earlier build is dropped first; otherwise the new records would be added behind
  // the old ones and no longer match the rows.
  ms_bChoiceChanged = 0;
  ms_plwRows = nullptr;
  ms_awcoItems.PopAll();
  ms_awcoSnapshot.PopAll();
  const CString strTitle = CssNamedText(pmph, "MenuTitle");
  const CString strDescription = CssNamedFile(pmph, "CustomizationFile");
  const CString strDefaults = CssNamedFile(pmph, "DefaultValuesFile");

  menBuildScreenFrame(this, strTitle.IsEmpty() ? nullptr : strTitle.ConstData(), nullptr, _iCustomizeFrameKind, FALSE,
                      FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // Without the panel the list pointer stays null and the records stay empty, which LayoutRoot and
  // the reset both accept.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(Box2f(201000, 1000000, 199000, 1000000));
  phw->SetParent(pwidPanel);
  ms_plwRows = menCreatePanelList(phw, Box2f(1235000, 1095000, 870000, 1390000), &CMenuPalette::mp_fFontSizeMedium);

  // The order matters: MakeRow needs ms_plwRows set, and the preset values need the records that
  // BuildRows makes.
  if (!strDescription.IsEmpty()) BuildRows(strDescription);
  if (!strDefaults.IsEmpty()) ReadDefaultValues(strDefaults);

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  MarkWidget(nullptr);

  // The copy supplies the variable names; the call after it replaces the copied defaults with
  // current values. ms_awcoItems itself must keep the defaults for marking and reset.
  ms_awcoSnapshot = ms_awcoItems;
  cvarReadCurrentValues(ms_awcoSnapshot);
}

void CMSCustomizeSettings::LayoutRoot(void) {
  const INDEX ctItems = ms_awcoItems.Count();
  // Unequal counts mean some item has no row or no record, so an index could mark the wrong row.
  // Five items with one refused slider give four rows, and no row is marked.
  if (ms_plwRows != nullptr && ctItems > 0 && ms_plwRows->wid_cwidWidgets.Count() == ctItems) {
    for (INDEX i = 0; i < ctItems; i++) {
      const CWidgetCvarOption &wco = ms_awcoItems[i];
      CString strCurrent, strDefault;
      cvarGetValues(wco.wco_strName, strCurrent, strDefault);
      // Compared with the record and not with strDefault, because a preset may have replaced the
      // declared default. The texts are compared as numbers: "1" and "1.0" are equal, while 1
      // against 1.2 differs by 0.2 and is marked.
      const BOOL bDiffers = std::fabs(CssNumber(strCurrent) - CssNumber(wco.wco_strValue)) > _dMarkTolerance;
      // The group is named after the variable, so each variable's mark is set apart from the
      // others.
      MarkWidgetInGroup(bDiffers ? ms_plwRows->wid_cwidWidgets[i] : nullptr, IDENT(wco.wco_strName));
    }
  }
  CMenuScreen::LayoutRoot();
}

void CMSCustomizeSettings::OnClosing(void) {
  menSaveOptionsOnClose(this);
  // Compares values, not whether a row was touched: a variable changed and then put back logs
  // nothing.
  if (cvarAnyDiffers(ms_awcoSnapshot)) prjLogQualitySummary("Customized");
}

// Walks the records rather than the rows, so an item whose slider was refused is reset as well.
void CMSCustomizeSettings::ResetToItemDefaults(void) {
  if (CODEGUARD_CHECK(conGetMainConsole() == nullptr)) return;
  for (INDEX i = 0; i < ms_awcoItems.Count(); i++) {
    // One variable, one value: the value is never run as a console line.
    CWidgetCvarLink wcl;
    wcl.wcl_strCvarName = ms_awcoItems[i].wco_strName;
    wcl.SetValue(ms_awcoItems[i].wco_strValue);
  }
}

// Only asks; nothing changes until ResetToDefaults_OnYes runs. The box's name is the first part of
// that method's name, so rename them together.
void CMSCustomizeSettings::Aux1_OnClick(void) {
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSCustomizeSettings::ResetToDefaults_OnYes(void) { ResetToItemDefaults(); }

void CMSCustomizeSettings::MultichoiceWidget_OnChange(void) { ms_bChoiceChanged = 1; }

CDataType *CMSCustomizeSettings::mdGetDataType(void) const { return mdTypeOf<CMSCustomizeSettings>(); }

namespace {
// These indices point at the first three entries of the record array below. A new method needs its
// own entry there, before the struct's, and its index here.
constexpr SDeclTypeLink _adtlCustomizeSettings[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrCustomizeSettings[] = {
  MD_METHOD(0, CMSCustomizeSettings, Aux1_OnClick, "void"),
  MD_METHOD(1, CMSCustomizeSettings, ResetToDefaults_OnYes, "void"),
  MD_METHOD(2, CMSCustomizeSettings, MultichoiceWidget_OnChange, "void"),
  mdStruct<CMSCustomizeSettings>("CMSCustomizeSettings").Base("CMenuScreen").Methods(_adtlCustomizeSettings),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Customize/CustomizeSettings",
                 _adrCustomizeSettings);
