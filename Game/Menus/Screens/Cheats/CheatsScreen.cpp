/*
 * Builds the cheats dialog from one table of rows and carries out its cheats. BuildWidgets walks
 * the table, skips the rows above the current cheat level and makes a button, a checkbox or a
 * chapter choice for the others. Checkboxes are linked to console variables and need no handler
 * here, while the click methods set request variables or call the world information. The
 * identifiers of the buttons and the chapter row match the stems of the _OnClick and _OnChange
 * methods declared at the end; nothing here joins the two directly, so the names have to be kept
 * in step.
 */
#include "Game/Menus/Screens/Cheats/CheatsScreen.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <string>

namespace {

// The kinds of row.
enum CheatRowKind : INDEX { CRK_BUTTON = 0, CRK_CHECKBOX = 1, CRK_CHAPTER = 2 };

// One line of the table. The kind decides how cr_strName is read: a checkbox takes it as a
// variable to link, the other kinds as an identifier. A null cr_strCommand gives the row no custom
// data, just a tooltip set straight from cr_strTooltip.
struct SCheatRow {
  INDEX cr_iLevel;  // the least cheat level the row exists at
  CheatRowKind cr_crk;
  const char *cr_strCaption;
  const char *cr_strName;  // the identifier, or the linked variable
  const char *cr_strTooltip;
  const char *cr_strCommand;
};

// The table's order is the order in the list, and the first row that passes the level test gets
// the starting focus. At CHTL_NORMAL the list holds Kill all, Give all, Max health, Show HUD and
// Chapter; the other rows need CHTL_DEVELOPER.
constexpr SCheatRow _acrCheatRows[] = {
  {CHTL_NORMAL, CRK_BUTTON, "RORUMenu.KillAll=Kill all", "KillAll",
   "RORUMenu.KillAllEx=Kill all enemies attacking the player(s)", "{syscmdKillAll}"},
  {CHTL_NORMAL, CRK_BUTTON, "RORUMenu.GiveAll=Give all", "GiveAll", "RORUMenu.GiveAllEx=Give all weapons and all ammo",
   "{syscmdGiveAll}"},
  {CHTL_NORMAL, CRK_BUTTON, "RORUMenu.MaxHealth=Max health", "MaxHealth",
   "RORUMenu.MaxHealthEx=Give max amount of health", ""},
  {CHTL_DEVELOPER, CRK_CHECKBOX, "RORUMenu.GodMode=God mode", "cht_bGod", "RORUMenu.GodModeEx=Enable god mode",
   "{syscmdGodMode}"},
  {CHTL_DEVELOPER, CRK_CHECKBOX, "RORUMenu.TurboMode=Turbo mode", "cht_bTurbo",
   "RORUMenu.TurboModeEx=Enable turbo mode", "{syscmdTurbo}"},
  {CHTL_DEVELOPER, CRK_CHECKBOX, "RORUMenu.GhostMode=Ghost mode", "cht_bGhost",
   "RORUMenu.GhostModeEx=Enable ghost mode", "{syscmdGhost}"},
  {CHTL_DEVELOPER, CRK_CHECKBOX, "RORUMenu.FlyMode=Fly mode", "cht_bFly", "RORUMenu.FlyModeEx=Enable fly mode",
   "{syscmdFly}"},
  {CHTL_DEVELOPER, CRK_CHECKBOX, "RORUMenu.InvisibleMode=Invisible mode", "cht_bInvisible",
   "RORUMenu.InvisibleModeEx=Enable invisible mode", "{syscmdInvisible}"},
  {CHTL_NORMAL, CRK_CHECKBOX, "RORUMenu.ShowHUD=Show HUD", "hud_bShowInfo", "RORUMenu.ShowHUD=Show HUD", ""},
  {CHTL_NORMAL, CRK_CHAPTER, "RORUMenu.Chapter=Chapter", "CurrentChapter",
   "RORUMenu.ChapterJump=Select chapter to jump to", nullptr},
  {CHTL_DEVELOPER, CRK_BUTTON, "RORUMenu.SkipLevel=Skip level", "SkipLevel", "RORUMenu.LevelJump=Jump to next level",
   ""},
};

// The dialog's place and its parts, in the coded boxes of the layout.
const Box2f _boxCheatsRoot(172000, 201000, 199000, 224000);
const Box2f _boxCheatsWhole(1000000, 1000000, 1000000, 1000000);
const Box2f _boxCheatsList(1000000, 1005000, 1000000, 965000);
const Box2f _boxCheatsTooltip(1005000, 965000, 995000, 1000000);
const Box2f _boxCheatsAuxBar(1000000, 945000, 1000000, 965000);
// Captions end at the first separator and values begin at the second. The buttons use the first as
// their right edge too, so changing it moves the captions of all three kinds together.
constexpr FLOAT _fCheatsSeparatorStart = 0.49f;
constexpr FLOAT _fCheatsSeparatorEnd = 0.51f;
constexpr FLOAT _fCheatsChoiceRowHeight = 15.0f;
constexpr SLONG _slCheatsMaxHealth = 300;

// The chapter choice: the level's chapters in order, the current one
// chosen when the world information knows it.
void FillChapterChoices(CMultichoiceWidget *pmw) {
  CStaticStackArray<CString> astrChapters;
  gamGetChapterNames(astrChapters);
  for (INDEX i = 0; i < astrChapters.Count(); i++) {
    // The second argument is the chapter's index as text: the third chapter is added with "2".
    pmw->AddItem(astrChapters[i].ConstData(), CString::FromInt(i).ConstData());
  }
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Without world information or a current chapter, the choice keeps the selection it has by
  // default.
  if (pwie == nullptr || pwie->en_henCurrentChapter.Get() == nullptr) return;
  const INDEX iCurrent = pwie->GetChapterIndex(pwie->en_henCurrentChapter);
  // The index comes from the world information and the names from another call, so it is checked
  // against the list before it is used as a selection.
  if (iCurrent >= 0 && iCurrent < astrChapters.Count()) pmw->wid_iSelectedItem = iCurrent;
}

// Makes the widget for a row but leaves it without a parent; the caller attaches it to the list
// after setting its tooltip. A kind without a case gives null, which BuildWidgets reports and
// skips.
CWidget *NewCheatRow(const SCheatRow &cr, FLOAT fFontSize) {
  const IDENT idFont("InfoFont");
  switch (cr.cr_crk) {
  case CRK_BUTTON: {
    CButtonWidget *pbw = new CButtonWidget;
    pbw->SetIdentifier(IDENT(cr.cr_strName));
    pbw->SetText(cr.cr_strCaption);
    // The caption ends where the switches' captions end, at the left.
    pbw->wid_afWorkArea[0] = 0.0f;
    pbw->wid_afWorkArea[1] = _fCheatsSeparatorStart;
    pbw->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
    pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = idFont;
    pbw->SetFontSize(fFontSize);
    return pbw;
  }
  case CRK_CHECKBOX: {
    CCheckboxWidget *pcw = new CCheckboxWidget;
    pcw->LinkCvar(cr.cr_strName);
    pcw->SetWidgetText(cr.cr_strCaption, FALSE);
    pcw->SetSeparators(_fCheatsSeparatorStart, _fCheatsSeparatorEnd);
    pcw->wid_mtxtWidgetText.mtxt_idFontTemplate = idFont;
    pcw->wid_fFontSize = fFontSize;
    return pcw;
  }
  case CRK_CHAPTER: {
    CMultichoiceWidget *pmw = new CMultichoiceWidget;
    pmw->SetIdentifier(IDENT(cr.cr_strName));
    pmw->SetWidgetText(cr.cr_strCaption, FALSE);
    pmw->SetSeparators(_fCheatsSeparatorStart, _fCheatsSeparatorEnd);
    pmw->wid_mtxtWidgetText.mtxt_idFontTemplate = idFont;
    pmw->wid_fFontSize = fFontSize;
    pmw->wid_fPopupItemHeight = _fCheatsChoiceRowHeight;
    FillChapterChoices(pmw);
    return pmw;
  }
  }
  return nullptr;
}

// The one-shot button clicked: grayed, so it is used once per opening.
BOOL UseOneShotButton(CWidget *pwid) {
  // The type is checked before graying, so a wrong or null widget is left alone and the caller,
  // seeing FALSE, makes no request. The gray state lives in the widget, and each opening builds
  // new ones.
  if (CODEGUARD_CHECK(dynamic_cast<CButtonWidget *>(pwid) == nullptr)) return FALSE;
  pwid->Gray();
  return TRUE;
}

}  // namespace

// Null pointers become empty strings, so menGetCheatTooltip can test the first character of the
// command without a null check.
CCheatItemCustomData::CCheatItemCustomData(const char *strTooltip, const char *strCommand)
    : m_strTooltip(strTooltip != nullptr ? strTooltip : ""), m_strCommand(strCommand != nullptr ? strCommand : "") {}

CString menGetCheatTooltip(const CCheatItemCustomData &cicd, INDEX iCheatLevel, INDEX iDevice) {
  const CString strDescription = strTranslate(cicd.m_strTooltip.ConstData());
  const CProjectInstance *ppi = prjGetProjectInstance();
  CInputBindings *pib = ppi != nullptr ? ppi->pi_pibSystemBindings : nullptr;
  // The comparison lets a level equal to CHTL_DEVELOPER out as well: the key is shown strictly
  // above it. An empty command has no key to look for.
  if (iCheatLevel <= CHTL_DEVELOPER || pib == nullptr || cicd.m_strCommand.ConstData()[0] == 0) return strDescription;
  // A command the device has no key for would expand to its display text:
  // that is no shortcut.
  const std::string strCommand = cicd.m_strCommand.ConstData();
  // For "{syscmdFly}", 11 characters long, substr(1, 9) gives "syscmdFly", the bare name the
  // lookup takes. The size test keeps "{}" from being looked up as an empty name.
  const BOOL bGroup = strCommand.size() > 2 && strCommand.front() == '{' && strCommand.back() == '}';
  if (bGroup && menGetCommandKeyName(*pib->ip_pibi, iDevice, strCommand.substr(1, strCommand.size() - 2).c_str())
                    .ConstData()[0] == 0) {
    return strDescription;
  }
  const CString strKey = menExpandCommandNames(*pib->ip_pibi, iDevice, cicd.m_strCommand);
  // An expansion that equals its input means nothing was replaced, so there is no key to name.
  if (strKey.ConstData()[0] == 0 || strKey == cicd.m_strCommand) return strDescription;
  // The description "Enable fly mode" with the key "F6" gives "Enable fly mode (F6)".
  return CString::PrintF("%1 (%2)", strDescription, strKey);
}

CMSCheats2::CMSCheats2() { ms_bOpaque = FALSE; }

CDataType *CMSCheats2::mdGetDataType(void) const { return mdTypeOf<CMSCheats2>(); }
CDataType *CCheatItemCustomData::mdGetDataType(void) const { return mdTypeOf<CCheatItemCustomData>(); }

void CMSCheats2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  ms_pwidRoot->SetRelativeBox(_boxCheatsRoot);
  const CMenuPalette *pmp = menGetMenuPalette();
  // The palette may be missing; the font size here and the item height below then fall back to
  // fixed values, and the frame goes without its image.
  const FLOAT fFontSize = pmp != nullptr ? pmp->mp_fFontSizeSmall : 20.0f;

  CImageWidget *piw = new CImageWidget;
  piw->SetRelativeBox(_boxCheatsWhole);
  if (pmp != nullptr) piw->wid_pimImage = pmp->mp_pimDialogFrame;
  piw->SetRenderMode(IWRM_STRETCH);
  // The image is the parent of the list, scrollbar, tooltip and button bar, so their boxes are
  // laid out within the frame.
  piw->SetParent(ms_pwidRoot);

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(_boxCheatsList);
  plw->SetItemHeight(pmp != nullptr ? pmp->mp_fOrvantaMessageFontSize : 15.0f);
  plw->SetParent(piw);
  ms_hlwList = plw;
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(piw);
  psb->SetScrolledWidget(plw);

  // The cheat level is read once per build. If cht_bEnableCheats changes while the dialog is open,
  // the rows stay as they are until it is opened again.
  const INDEX iLevel = cht_bEnableCheats;
  CWidget *pwidFirst = nullptr;
  for (const SCheatRow &cr : _acrCheatRows) {
    if (iLevel < cr.cr_iLevel) continue;
    CWidget *pwid = NewCheatRow(cr, fFontSize);
    if (CODEGUARD_CHECK(pwid == nullptr)) continue;
    if (cr.cr_strCommand != nullptr) {
      CCheatItemCustomData *pcicd = new CCheatItemCustomData(cr.cr_strTooltip, cr.cr_strCommand);
      pwid->SetCustomData(pcicd);
      // The tooltip is worked out now, for the device in use at this moment; a later change of
      // device doesn't alter the key it names.
      pwid->SetTooltip(menGetCheatTooltip(*pcicd, iLevel, prjCurrentInputDevice).ConstData());
    } else {
      pwid->SetTooltip(cr.cr_strTooltip);
    }
    pwid->SetParent(plw);
    if (pwidFirst == nullptr) pwidFirst = pwid;
  }

  CTooltipWidget *ptw = new CTooltipWidget;
  ptw->SetFontTemplate(IDENT("InfoFont"));
  ptw->SetRelativeBox(_boxCheatsTooltip);
  ptw->SetFontSize(fFontSize);
  // The tooltip follows the focus, so it describes the row reached by keys or controller too.
  ptw->wid_tceTrigger = TCE_FOCUS_EVENT;
  ptw->SetParent(piw);

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(piw);
  if (pabh != nullptr) pabh->SetRelativeBox(_boxCheatsAuxBar);
  // The first cheat is where the focus starts; without one, Back.
  if (pwidFirst != nullptr) MarkWidget(pwidFirst);
}

BOOL CMSCheats2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSCheats2::KillAll_OnClick(CWidget *pwid) {
  // The click just sets a request variable; no enemy is touched from menu code. Give all and Max
  // health work the same way.
  if (UseOneShotButton(pwid)) cht_bKillAll = 1;
}

void CMSCheats2::GiveAll_OnClick(CWidget *pwid) {
  if (UseOneShotButton(pwid)) cht_bGiveAll = TRUE;
}

void CMSCheats2::MaxHealth_OnClick(CWidget *pwid) {
  // The request is an amount, not a flag: 300 is asked for.
  if (UseOneShotButton(pwid)) cht_slGiveHealth = _slCheatsMaxHealth;
}

void CMSCheats2::SkipLevel_OnClick(CWidget *pwid) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // The world information is checked before the button is used up, so a click that can't be
  // carried out leaves the button enabled.
  if (CODEGUARD_CHECK(pwie == nullptr)) return;
  if (!UseOneShotButton(pwid)) return;
  pwie->cliJumpToNextLevel();
}

void CMSCheats2::ApplyChapter(CWidget *pwidChanged) {
  // The cast gives null for a null widget as well, so both cases end at the guard.
  const CMultichoiceWidget *pmw = dynamic_cast<const CMultichoiceWidget *>(pwidChanged);
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  // When the reset is refused the dialog stays open, and another chapter can be chosen.
  if (gamCheatResetLevelToChapter(pmw->GetCurrentChoice())) Close(MC_OK);
}

namespace {
constexpr SDeclArgument _adaCheatsWidget[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclMember _admCheatItem[] = {
  MD_MEMBER(CCheatItemCustomData, m_strTooltip, "CString"),
  MD_MEMBER(CCheatItemCustomData, m_strCommand, "CString"),
};
constexpr SDeclMember _admCheats2[] = {
  MD_MEMBER(CMSCheats2, ms_hlwList, mdByIndex(1)),
};
// These numbers are positions in _adrCheatsScreen: entries 2 to 6 are the five handler methods.
constexpr SDeclTypeLink _adtlCheats2[] = {mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5), mdByIndex(6)};
// Each numbered entry states its own position in the array, and the mdByIndex links above depend
// on it. An entry inserted among them means renumbering those after it and every link to them.
constexpr SDeclRecord _adrCheatsScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdHandleType(1, "Handle<CListWidget>", "CListWidget"),
  MD_METHOD(2, CMSCheats2, KillAll_OnClick, "void", _adaCheatsWidget),
  MD_METHOD(3, CMSCheats2, GiveAll_OnClick, "void", _adaCheatsWidget),
  MD_METHOD(4, CMSCheats2, MaxHealth_OnClick, "void", _adaCheatsWidget),
  MD_METHOD(5, CMSCheats2, SkipLevel_OnClick, "void", _adaCheatsWidget),
  MD_METHOD(6, CMSCheats2, CurrentChapter_OnChange, "void", _adaCheatsWidget),
  mdStruct<CCheatItemCustomData>("CCheatItemCustomData").Base("CWidgetCustomData").Members(_admCheatItem),
  mdStruct<CMSCheats2>("CMSCheats2").Base("CMenuScreen").Members(_admCheats2).Methods(_adtlCheats2),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Cheats/CheatsScreen", _adrCheatsScreen);
