/*
 * Builds the mod chooser and answers a click on one of its rows. BuildWidgets sets up the frame,
 * the list with its scrollbar and the info pane, then turns each description from ReadModList into
 * a button that carries its mod name as custom data. SelectMod_OnClick reads that name back from
 * the clicked button and requests the restart. The records at the end declare the class and its
 * click method to the reflection system.
 */
#include "Game/Menus/Screens/Extras/ModsScreen.h"
#include "Game/Menus/Screens/Extras/ModDescriptions.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX _iModsFrameKind = 17;

// The mod's picture; none for an empty name or one that is no content path.
Ptr<CTexture> ModsScreenPicture(const CString &strImage) {
  // A mod without a picture is normal and logs nothing. The failures below are logged, but cost
  // only the picture: the row is still listed.
  if (strImage.IsEmpty()) return nullptr;
  if (!prjIsSafeContentPath(strImage)) {
    conError("CMSMods: the picture '%1' is not a content path.\n", strImage);
    return nullptr;
  }
  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTexture_t(ec, strImage);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return nullptr;
  }
  // The cast gives null for a resource that is not a texture, and the row then has no picture.
  Ptr<CTexture> ptx = dynamic_cast<CTexture *>(pres.Get());
  if (ptx != nullptr) ptx->SetWrapping(GFX_CLAMP, GFX_CLAMP);
  return ptx;
}

}  // namespace

CDataType *CMSMods::mdGetDataType(void) const { return mdTypeOf<CMSMods>(); }

void CMSMods::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.Mods=Choose a Mod", nullptr, _iModsFrameKind, FALSE, FALSE);

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1200000, 1190000, 800000, 845000));
  plw->SetParent(ms_pwidRoot);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(ms_pwidRoot);
  psb->SetScrolledWidget(plw);
  CInfoWidget *piw = new CInfoWidget;
  piw->SetRelativeBox(Box2f(10, 1190000, 1200000, 845000));
  piw->SetParent(ms_pwidRoot);

  const CString strRunning = prjFindProjectName();
  CStaticStackArray<SModDescription> amd;
  ReadModList(amd);
  for (INDEX i = 0; i < amd.Count(); i++) {
    const SModDescription &md = amd[i];
    // The running mod is left out, with case ignored: "MyMod" and "mymod" count as the same.
    if (strCompareNoCase(md.md_strModName, strRunning) == 0) continue;
    CButtonWidget *pbw = new CButtonWidget;
    pbw->wid_idIdentifier = IDENT("SelectMod");
    pbw->SetText(md.md_strDisplayName);
    pbw->wid_wsStates |= WS_MARKABLE;
    CWidgetInfo wi;
    wi.wi_ptxImage = ModsScreenPicture(md.md_strImage);
    wi.AddPair("RORUMenu.Author=Author:", md.md_strAuthor);
    wi.AddPair("RORUMenu.Version=Version:", md.md_strVersion);
    wi.wi_mtxtToolTip.SetStoredText(md.md_strDescription);
    pbw->SetInfo(wi);
    CWidgetTextCustomData *pwtcd = new CWidgetTextCustomData;
    // The row shows the display name, which may be empty or shared by two mods, so the click
    // relies on the ".mod" base name kept here.
    pwtcd->wtcd_str = md.md_strModName;
    pbw->SetCustomData(pwtcd);
    pbw->SetParent(plw);
  }
  menCreateStandardAuxButtons(ms_pwidRoot);
}

void CMSMods::SelectMod_OnClick(CWidget *pwid) {
  const CWidgetTextCustomData *pwtcd =
    pwid != nullptr ? dynamic_cast<const CWidgetTextCustomData *>(pwid->GetCustomData()) : nullptr;
  // The test for null covers a missing widget, missing custom data and data of another type, so
  // the name is read only from a real row.
  if (CODEGUARD_CHECK(pwtcd == nullptr || pwtcd->wtcd_str.IsEmpty())) return;
  sysRequestRestartWithMod(pwtcd->wtcd_str);
}

namespace {
constexpr SDeclArgument _adaModsWidget[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlMods[] = {mdByIndex(1)};
// Records refer to each other by position: the method's argument uses record 0 and the class lists
// record 1. Inserting or moving a record means changing those indices too.
constexpr SDeclRecord _adrMods[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSMods, SelectMod_OnClick, "void", _adaModsWidget),
  mdStruct<CMSMods>("CMSMods").Base("CMenuScreen").Methods(_adtlMods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Extras/ModsScreen", _adrMods);
