/*
 * Shows the game's player models as a list of buttons beside a live preview, and stores the chosen
 * one in the profile. Each button carries only its model's position in the game's list, and the
 * layout pass and the click handler both take a fresh copy of that list and look the position up
 * again. The mark drives the preview: LayoutRoot sends a newly marked model to the menu world and
 * steps that world, then Render draws it into the texture the image widget shows. BuildWidgets has
 * to get through first, since the other steps test the widget pointers it sets.
 */
#include "Game/Menus/Screens/Options/PlayerModelScreen.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Screens/MenuSimulationView.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSaving.h"
#include "Game/Project/GameConstants.h"
#include "Network/MenuSimulation/MenuSimulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {

// The screen's frame kind, and the boxes of the list and the preview.
constexpr INDEX _iPlayerModelFrameKind = 17;
constexpr FLOAT _afModelListBox[4] = {201000.0f, 1005000.0f, 1110000.0f, 995000.0f};
// The x0 here is only a starting value, because each layout pass moves it to the right of the
// list.
constexpr FLOAT _afPreviewBox[4] = {1125000.0f, 1005000.0f, 199500.0f, 995000.0f};
// The gap between the list (or its scroll bar) and the preview, menu units.
constexpr FLOAT _fPreviewGap = 5.0f;
// Menu units count 640 across the screen, whatever its width in pixels.
constexpr FLOAT _fReferenceWidth = 640.0f;
// How the menu world shows the model: its size, the game's size, no
// rotation and no offset.
constexpr FLOAT _fPreviewModelSize = 2.0f;
constexpr FLOAT _fPreviewGameSize = 2.0f;
constexpr FLOAT _fPreviewRotation = 0.0f;

// The model files told missing in this run.
std::mutex &ReportedModelsLock(void) {
  // Allocated once and never deleted, so the lock still exists while other static objects are
  // destroyed at exit.
  static std::mutex *pmx = new std::mutex;
  return *pmx;
}
// Touch the set only while holding ReportedModelsLock. Names are compared exactly, so two
// spellings that differ in case count as two files.
std::set<std::string> &ReportedModels(void) {
  static std::set<std::string> *pset = new std::set<std::string>;
  return *pset;
}

// True only for a direct child of the list that carries model data. Callers rely on this check
// when they static_cast the custom data afterwards, so it has to come before the cast. A null
// widget or a list that was not built gives false.
BOOL IsModelButton(const CMSPlayerModel &ms, const CWidget *pwid) {
  return pwid != nullptr && ms.ms_plwModels != nullptr && pwid->GetParent() == ms.ms_plwModels &&
         dynamic_cast<const CPlayerModelData *>(pwid->GetCustomData()) != nullptr;
}

}  // namespace

// Works on the game's own list by reference before copying each entry, so a model obtained here
// stays in that list and the next copy finds it there. The wait has to come before the list is
// read.
void menCopyPlayerModelList(CStaticStackArray<SPlayerModelInfo> &apmiCopy) {
  apmiCopy.Clear();
  apmiCopy.SetAllocationStep(16);
  // Loading that never started leaves the list as it is (empty, unless
  // made in place).
  gdmWaitForPlayerModelList();
  CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
  for (INDEX i = 0; i < apmi.Count(); i++) {
    SPlayerModelInfo &pmi = apmi[i];
    if (pmi.pmi_pmcModel.ptr_pso == nullptr) {
      // Only a content path of the stock is taken from an info file.
      if (resIsValidResourceFileName(pmi.pmi_strFileName) && filFileExists(pmi.pmi_strFileName)) {
        resObtainResource(pmi.pmi_pmcModel, mdTypeOf<CModelConfiguration>(), 1, TRUE, TRUE, 3, pmi.pmi_strFileName,
                          "");
      } else {
        std::lock_guard<std::mutex> lg(ReportedModelsLock());
        // insert().second is true only the first time a name goes in, which limits the warning to
        // one for each file although the screen copies the list again and again.
        if (ReportedModels().insert(pmi.pmi_strFileName.ConstData()).second) {
          conWarning("Invalid player model \"%1\".\n", pmi.pmi_strFileName);
        }
      }
    }
    // An entry whose model could not be obtained is copied too. Positions in the copy therefore
    // equal those in the game's list, which pmd_iModel depends on.
    apmiCopy.Push() = pmi;
  }
}

void menApplyPlayerSettings(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->ApplyProfileSettingsToPlayer();
}

// The texture belongs to the screen object and not to its widgets, so building the widgets again
// keeps the same one.
CMSPlayerModel::CMSPlayerModel() { ms_pctxPreview = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture; }

void CMSPlayerModel::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before the checks below, so that an early return leaves null pointers, which
  // LayoutRoot, Render and IsModelButton test for. With no row recorded as shown, the first layout
  // pass sends the marked model again.
  ms_plwModels = nullptr;
  ms_pswScrollbar = nullptr;
  ms_piwPreview = nullptr;
  ms_pbwPreviewFrame = nullptr;
  ms_hwidShownRow = nullptr;
  if (CODEGUARD_CHECK(menGetMenuWorldSimulation() == nullptr)) return;
  menBuildScreenFrame(this, MEN_PLAYER_MODEL_TITLE, nullptr, _iPlayerModelFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();

  CStaticStackArray<SPlayerModelInfo> apmi;
  menCopyPlayerModelList(apmi);

  ms_plwModels = new CListWidget;
  ms_plwModels->SetRelativeBox(Box2f(_afModelListBox[0], _afModelListBox[1], _afModelListBox[2], _afModelListBox[3]));
  if (pmp != nullptr) ms_plwModels->SetItemHeight(pmp->mp_fFontSizeMedium);
  ms_plwModels->SetParent(pwidPanel);
  ms_pswScrollbar = new CScrollbarWidget;
  ms_pswScrollbar->SetParent(pwidPanel);
  ms_pswScrollbar->SetScrolledWidget(ms_plwModels);

  // The current model: the profile's when the list has it, else the
  // default one.
  CString strCurrent = strTranslate(MEN_DEFAULT_PLAYER_MODEL_NAME);
  if (prjGetPlayerProfile() != nullptr) {
    for (INDEX i = 0; i < apmi.Count(); i++) {
      // The profile's model is known by its file, compared without regard to case, while the
      // button is found by caption further down. A file that matches the third entry, for
      // instance, puts that entry's name into strCurrent.
      if (strCompareNoCase(apmi[i].pmi_strFileName, prj_strGameOptionMultiplayerModel) == 0) {
        strCurrent = apmi[i].pmi_strName;
        break;
      }
    }
  }
  CWidget *pwidCurrent = nullptr;
  for (INDEX i = 0; i < apmi.Count(); i++) {
    const SPlayerModelInfo &pmi = apmi[i];
    CButtonWidget *pbw = new CButtonWidget;
    pbw->SetText(pmi.pmi_strName);
    pbw->wid_wsStates |= WS_MARKABLE;
    // The identifier goes with the declared handler PlayerModel_OnClick, so keep the two names in
    // step.
    pbw->SetIdentifier(IDENT("PlayerModel"));
    if (pmp != nullptr) pbw->SetFontSize(pmp->mp_fFontSizeLarge);
    CPlayerModelData *ppmd = new CPlayerModelData;
    // A position and not a pointer, because apmi is a local copy that is gone when this method
    // returns.
    ppmd->pmd_iModel = i;
    pbw->SetCustomData(ppmd);
    pbw->SetTooltip(pmi.pmi_strDescription);
    pbw->SetParent(ms_plwModels);
    // The first button with the caption wins when several models share a name.
    if (pwidCurrent == nullptr && strCompareNoCase(pbw->GetTitleText(), strCurrent) == 0) pwidCurrent = pbw;
  }

  ms_piwPreview = new CImageWidget;
  ms_piwPreview->SetRelativeBox(Box2f(_afPreviewBox[0], _afPreviewBox[1], _afPreviewBox[2], _afPreviewBox[3]));
  ms_piwPreview->wid_btBlendType = GFU_BT_OPAQUE;
  ms_piwPreview->SetParent(pwidPanel);
  ms_pbwPreviewFrame = new CButtonWidget;
  // A placeholder box, replaced in LayoutRoot by the preview's own.
  ms_pbwPreviewFrame->SetRelativeBox(Box2f(1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f));
  ms_pbwPreviewFrame->SetParent(pwidPanel);
  if (pmp != nullptr) {
    ms_pbwPreviewFrame->SetBorder(pmp->mp_pimWidgetBorderSharp.Get());
    ms_pbwPreviewFrame->SetColorScheme(pmp->mp_wcsListItems);
  }
  // The frame is a button only for its border and colors, and must not take the focus from the
  // list.
  ms_pbwPreviewFrame->SetFocusable(FALSE);

  // The line below tells of the marked model, wherever the focus is.
  if (auto *ptw = dynamic_cast<CTooltipWidget *>(CWidget::FindChild(ms_pwidRoot, IDENT("Tooltip")))) {
    ptw->wid_tceTrigger = TCE_MARK_EVENT;
  }
  menCreateStandardAuxButtons(ms_pwidRoot);
  // Marked after the auxiliary buttons, which mark their Back button: the
  // current model's button (none when the list has no such caption) is the
  // one the preview shows and Select chooses.
  MarkWidget(pwidCurrent);
}

// Nothing is saved here, since SelectModel has already stored the choice before it closes the
// screen.
void CMSPlayerModel::OnClosing(void) { CODEGUARD_CHECK(menGetMenuWorldSimulation() == nullptr); }

void CMSPlayerModel::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  if (ms_plwModels == nullptr || ms_piwPreview == nullptr) return;
  // Right of the list, and of its scroll bar when that shows.
  const SLONG slScreenWidth = std::max(ms_vClientSize.x, (SLONG)1);
  // Turns the list's right edge from pixels into menu units. On a screen 1280 pixels wide, an edge
  // at 704 gives 704 * 640 / 1280 = 352, and the gap makes it 357.
  FLOAT fLeft = (FLOAT)ms_plwModels->wid_boxAbsolute.x1 * _fReferenceWidth / (FLOAT)slScreenWidth + _fPreviewGap;
  if (ms_pswScrollbar != nullptr && ms_pswScrollbar->IsVisible()) fLeft += ms_pswScrollbar->wid_fScrollbarWidth;
  Box2f box = ms_piwPreview->wid_boxRelative;
  // Relative boxes hold an offset in menu units as units * 1000 + 1000000, so 357 becomes 1357000.
  box.x0 = fLeft * 1000.0f + 1000000.0f;
  ms_piwPreview->SetRelativeBox(box);
  // The base layout has already run in this pass, so the pixel box is worked out again by hand.
  // Otherwise Render would size the preview by the old box.
  ms_piwPreview->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_piwPreview);
  if (ms_pbwPreviewFrame != nullptr) {
    ms_pbwPreviewFrame->SetRelativeBox(ms_piwPreview->wid_boxRelative);
    ms_pbwPreviewFrame->wid_boxAbsolute = ms_piwPreview->wid_boxAbsolute;
  }

  // A newly marked model goes to the menu world.
  CWidget *pwidMarked = GetMarkedWidget(IDENT("WidgetGroup.Default"));
  if (IsModelButton(*this, pwidMarked) && pwidMarked != ms_hwidShownRow.Get()) {
    const INDEX iModel = static_cast<const CPlayerModelData *>(pwidMarked->GetCustomData())->pmd_iModel;
    CStaticStackArray<SPlayerModelInfo> apmi;
    menCopyPlayerModelList(apmi);
    if (iModel >= 0 && iModel < apmi.Count()) {
      const SPlayerModelInfo &pmi = apmi[iModel];
      CModelConfiguration *pmc = dynamic_cast<CModelConfiguration *>(pmi.pmi_pmcModel.Get());
      if (menSendModelEventTo(menGetMenuWorldSimulation(), pmc, pmi.pmi_idAnimation, _fPreviewModelSize,
                              _fPreviewGameSize, _fPreviewRotation, Vector3f(0, 0, 0))) {
        // Recorded only after a successful send, so a model that could not be sent is tried again
        // on the next layout pass.
        ms_hwidShownRow = pwidMarked;
      }
    }
  }
  // Stepped on every pass, whether or not a new model was sent, so that the previewed model keeps
  // moving.
  if (menGetMenuWorldSimulation() != nullptr) menStepMenuSimulation();
}

void CMSPlayerModel::Render(CDrawPort *pdp) {
  if (ms_piwPreview != nullptr && ms_pctxPreview.Get() != nullptr) {
    const Vector2l vSize = widPixelBoxSize(ms_piwPreview->wid_boxAbsolute);
    if (gfx_pGfxDevice != nullptr && menGetMenuWorldSimulation() != nullptr) {
      // Drawn at the pixel size of the image widget, and before the base class draws the widgets,
      // so that the image shows this frame's picture.
      menRenderMenuSimulation(vSize.x, vSize.y, ms_pctxPreview.Get());
    }
    ms_piwPreview->SetTexture(ms_pctxPreview.Get());
  }
  CMenuScreen::Render(pdp);
}

// The checks come first and leave everything unchanged when one fails. After them the screen
// closes in any case, but the profile changes only if the entry has its model.
void CMSPlayerModel::SelectModel(CWidget *pwidClicked) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  if (CODEGUARD_CHECK(!IsModelButton(*this, pwidClicked))) return;
  const INDEX iModel = static_cast<const CPlayerModelData *>(pwidClicked->GetCustomData())->pmd_iModel;
  CStaticStackArray<SPlayerModelInfo> apmi;
  menCopyPlayerModelList(apmi);
  if (CODEGUARD_CHECK(iModel < 0 || iModel >= apmi.Count())) return;
  const SPlayerModelInfo &pmi = apmi[iModel];
  // Ptr::Get follows a replaced model to its replacement.
  if (pmi.pmi_pmcModel.Get() != nullptr) {
    // Set before StoreProfileOptions, which is handed only the profile and not the chosen file.
    prj_strGameOptionMultiplayerModel = pmi.pmi_strFileName;
    StoreProfileOptions(*ppp);
    if (!prjIsTemporaryProfile(ppp)) StartSavePlayerProfileJob(ppp);
  }
  menApplyPlayerSettings();
  Close(MC_BACK);
}

CDataType *CPlayerModelData::mdGetDataType(void) const { return mdTypeOf<CPlayerModelData>(); }
CDataType *CMSPlayerModel::mdGetDataType(void) const { return mdTypeOf<CMSPlayerModel>(); }

namespace {
constexpr SDeclArgument _adaModelButton[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlPlayerModel[] = {mdByIndex(1)};
constexpr SDeclMember _admPlayerModelData[] = {
  MD_MEMBER(CPlayerModelData, pmd_iModel, "INDEX"),
};
// The leading numbers are the records' places in this array, and mdByIndex refers to them: 0 is
// the handler's argument type, 1 the handler. Inserting a record means renumbering both.
constexpr SDeclRecord _adrPlayerModelScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSPlayerModel, PlayerModel_OnClick, "void", _adaModelButton),
  mdStruct<CPlayerModelData>("CPlayerModelData").Base("CWidgetCustomData").Members(_admPlayerModelData),
  mdStruct<CMSPlayerModel>("CMSPlayerModel").Base("CMenuScreen").Methods(_adtlPlayerModel),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/PlayerModelScreen", _adrPlayerModelScreen);
