/*
 * Builds a screen's widget tree in layers under a fresh root: the menu world first, then the main
 * panel, the two bands, and last the title, logo and version. menBuildScreenFrame runs the steps
 * in order and the helpers each make one layer, linking it to its parent. The main panel is either
 * built here or handed in, and that choice also picks the colour of the bands. The palette may be
 * null throughout: the widgets are still made, with null images, colour 0 or their own default
 * font size.
 */
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Frame/EffectWidget.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Widgets/Images/BusyIndicator.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// The boxes in the relative encoding: 1000000 an edge, 200000 +/- 100 x m a
// safe-area margin m, the rest plain values.
constexpr Box2f _boxWhole(0, 0, 1000000, 1000000);
constexpr FLOAT _fSafeTopBand = 208550;     // safe 85.5 from the top
constexpr FLOAT _fSafeBottomBand = 192150;  // safe 78.5 from the bottom
constexpr FLOAT _fSafeEdge = 200000;

// A texture of the palette as an image widget shows it; null for none.
Ptr<CImageMatrix> FrameImageOf(CTexture *ptx) {
  if (ptx == nullptr) return nullptr;
  // Callers pass the raw pointer of this temporary on; it lasts until their whole statement ends,
  // and NewFrameImage has stored the image in the widget by then.
  return new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
}

// Keeps the palette's image colours.
CImageWidget *NewFrameImage(CWidget *pwidParent, const Box2f &box, GfuBlendType bt, CImageMatrix *pim) {
  // A null image still gives a widget, so callers set colours and alignment on the result without
  // a test.
  CImageWidget *piw = new CImageWidget;
  piw->SetRelativeBox(box);
  piw->wid_btBlendType = bt;
  piw->wid_pimImage = pim;
  piw->SetParent(pwidParent);
  return piw;
}

// The band comes back so that other widgets can hang under it, as the tooltip does under the
// bottom one.
CEffectWidget *NewFrameBand(CWidget *pwidParent, const Box2f &box, COLOR col) {
  CEffectWidget *pew = new CEffectWidget;
  pew->SetRelativeBox(box);
  pew->wid_ulEffectType = WET_BLEND_EFFECT;
  pew->wid_colEffect = col;
  pew->SetParent(pwidParent);
  return pew;
}

// A tree moved under another parent belongs to that parent's screen.
void FrameSetScreen(CWidget *pwidTree, CMenuScreen *pms) {
  CStaticStackArray<CWidget *> apwid;
  // The stack replaces recursion, and each widget's children are pushed after it is handled. The
  // tree is pushed untested, so it must not be null.
  apwid.Push() = pwidTree;
  while (apwid.Count() > 0) {
    CWidget *pwid = apwid.Pop();
    pwid->SetMenuScreen(pms);
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwid.Push() = pwid->wid_cwidWidgets[i];
  }
}

// The root holds the menu world behind everything else, unless a game
// world runs behind a frame over the game; without a menu world nothing.
void NewFrameRoot(CMenuScreen *pms, INDEX iFrameKind) {
  // The root is made before the early returns, so the caller has one to build on even when no
  // world is shown.
  pms->CreateRootWidget();
  if (iFrameKind == MEN_FRAME_OVER_GAME && prjIsGameRunning()) return;
  if (menGetMenuWorldSimulation() == nullptr) return;
  CSimulationWidget *psw = new CSimulationWidget;
  psw->wid_idIdentifier = IDENT("MenuWorld");
  psw->SetRelativeBox(_boxWhole);
  // Over-game frames get this far only when no game runs, and then show the world live, as kind 19
  // does. A kind of 0 sets the impostor.
  psw->wid_bForceImposter = iFrameKind != MEN_FRAME_OVER_GAME && iFrameKind != MEN_FRAME_OVER_MENU_WORLD;
  psw->SetParent(pms->ms_pwidRoot);
}

// The blur and the panel are siblings with the same box, not parent and child: widgets later put
// into the returned panel are not children of the blur.
CWidget *NewMainPanel(CWidget *pwidRoot, CMenuPalette *pmp) {
  // These are the edges the two bands end at, 85.5 from the top and 78.5 from the bottom, so panel
  // and bands meet without a gap or an overlap. Change them together.
  const Box2f boxPanel(0, _fSafeTopBand, 1000000, _fSafeBottomBand);
  CEffectWidget *pewBlur = new CEffectWidget;
  pewBlur->wid_idIdentifier = IDENT("BlurPanel");
  pewBlur->SetRelativeBox(boxPanel);
  pewBlur->SetBlur(5.0f);
  pewBlur->SetParent(pwidRoot);

  CImageWidget *piwBackground =
    NewFrameImage(pwidRoot, Box2f(_fSafeEdge, _fSafeTopBand, 1000000, 1000000), GFU_BT_TRANSLUCENT,
                  FrameImageOf(pmp != nullptr ? pmp->mp_ptxJorrSilhouette.Get() : nullptr).Get());
  piwBackground->wid_wcsColorScheme.SetAll(0xFFFFFFFFUL);
  piwBackground->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_TOP);

  CHolderWidget *phwPanel = new CHolderWidget;
  phwPanel->wid_idIdentifier = IDENT("MainPanel");
  phwPanel->SetRelativeBox(boxPanel);
  phwPanel->SetParent(pwidRoot);

  CImageWidget *piwTexture = NewFrameImage(phwPanel, _boxWhole, GFU_BT_PREMULALPHA,
                                           pmp != nullptr ? pmp->mp_pimMainPanelTexture.Get() : nullptr);
  piwTexture->SetRenderMode(IWRM_STRETCH);

  CImageWidget *piwMaker =
    NewFrameImage(phwPanel, Box2f(0, 972000, _fSafeEdge, 997000), GFU_BT_TRANSLUCENT,
                  FrameImageOf(pmp != nullptr ? pmp->mp_ptxVelmoraLogo.Get() : nullptr).Get());
  piwMaker->wid_wcsColorScheme.SetAll(0x66FFFFFFUL);
  piwMaker->SetAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM);

  CImageWidget *piwGrid = NewFrameImage(phwPanel, _boxWhole, GFU_BT_ADDALPHA,
                                        pmp != nullptr ? pmp->mp_pimMainPanelGrid.Get() : nullptr);
  piwGrid->wid_wcsColorScheme.SetAll(pmp != nullptr ? pmp->mp_colMenuPanelGrid : 0);
  piwGrid->SetRenderMode(IWRM_STRETCH);

  CButtonWidget *pbwBorder = new CButtonWidget;
  // The button serves only as a bordered box, so it must not take the focus from the screen's real
  // widgets.
  pbwBorder->SetFocusable(FALSE);
  pbwBorder->SetRelativeBox(_boxWhole);
  pbwBorder->SetBorder(pmp != nullptr ? pmp->mp_pimMainPanelBorder.Get() : nullptr);
  pbwBorder->wid_wcsColorScheme.SetAll(pmp != nullptr ? pmp->mp_colMessageBoxBorder : 0);
  // The border hangs under the texture, one level below the panel's own children.
  pbwBorder->SetParent(piwTexture);
  return phwPanel;
}

}  // namespace

CWidget *menBuildScreenFrame(CMenuScreen *pms, const char *strMenuName, CWidget *pwidMainPanel, INDEX iFrameKind,
                             BOOL bShowGameLogo, BOOL bShowVersion) {
  if (pms == nullptr) return nullptr;
  CMenuPalette *pmp = menGetMenuPalette();
  // A given panel may live in the tree that is replaced: it leaves it first.
  if (pwidMainPanel != nullptr) {
    // When the panel is itself the root, the slot is emptied, so that making the new root does not
    // find the panel there as the old one.
    if (pms->ms_pwidRoot == pwidMainPanel) pms->ms_pwidRoot = nullptr;
    pwidMainPanel->SetParent(nullptr);
  }
  NewFrameRoot(pms, iFrameKind);
  CWidget *pwidRoot = pms->ms_pwidRoot;

  // Noted before pwidMainPanel is overwritten, because the band colour below still depends on
  // whether a panel was given.
  const BOOL bBuiltPanel = pwidMainPanel == nullptr;
  if (bBuiltPanel) {
    pwidMainPanel = NewMainPanel(pwidRoot, pmp);
  } else {
    pwidMainPanel->SetParent(pwidRoot);
    FrameSetScreen(pwidMainPanel, pms);
  }
  // Every frame can show that its screen is busy, at the panel's bottom.
  widNewBusyIndicator(pwidMainPanel, Box2f(201000, 975000, 212000, 995000));

  const COLOR colBands = pmp == nullptr ? 0 : bBuiltPanel ? pmp->mp_colMenuPanel : pmp->mp_colSimpleMenuPanel;
  NewFrameBand(pwidRoot, Box2f(0, 0, 1000000, _fSafeTopBand), colBands);
  CEffectWidget *pewBottom = NewFrameBand(pwidRoot, Box2f(0, _fSafeBottomBand, 1000000, 1000000), colBands);
  CTooltipWidget *ptw = new CTooltipWidget;
  ptw->wid_idIdentifier = IDENT("Tooltip");
  // The box is relative to the bottom band, its parent. Three sides use 200000, a safe-area margin
  // of 0.
  ptw->SetRelativeBox(Box2f(_fSafeEdge, 1002000, _fSafeEdge, _fSafeEdge));
  ptw->SetFontTemplate(IDENT("InfoFont"));
  ptw->SetAlignment(GFU_TEXTALIGN_CENTER);
  if (pmp != nullptr) ptw->SetFontSize(pmp->mp_fFontSizeSmall);
  ptw->SetParent(pewBottom);

  if (strMenuName != nullptr) {
    CLabelWidget *plw = new CLabelWidget;
    plw->wid_idIdentifier = IDENT("MenuNameLabel");
    // From the safe top edge down to 208500, a margin of 85, which ends the title half a unit
    // above the panel's top at 85.5.
    plw->SetRelativeBox(Box2f(202000, _fSafeEdge, 230000, 208500));
    plw->SetText(strMenuName);
    plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_BOTTOM);
    if (pmp != nullptr) {
      plw->SetFontSize(pmp->mp_fFontSizeExtra);
      // Highlight and glow are changed on a local copy, so the palette's list items keep their
      // colours.
      CWidgetColorScheme wcs = pmp->mp_wcsListItems;
      wcs.wcs_colDefaultHighlight = pmp->mp_colMenuTitleHightlight;
      wcs.wcs_colDefaultGlow = pmp->mp_colMenuTitleGlow;
      plw->SetColorScheme(wcs);
    }
    // Lit for good: the title always shows its highlight colour.
    plw->wid_iGlowCounter++;
    plw->ChangeHighlight(TRUE);
    plw->SetParent(pwidRoot);
    // Set only together with the title; with a null name this function leaves the screen's menu
    // name as it was.
    pms->ms_strMenuName = strMenuName;
  }

  if (bShowGameLogo) {
    // Fills the top band's height inside the safe area, margins 0 to 85.5, across the full width.
    NewFrameImage(pwidRoot, Box2f(0, _fSafeEdge, 1000000, _fSafeTopBand), GFU_BT_TRANSLUCENT,
                  FrameImageOf(pmp != nullptr ? pmp->mp_ptxGameLogo.Get() : nullptr).Get());
  }

  if (bShowVersion) {
    CLabelWidget *plw = new CLabelWidget;
    // Starts at margin 87.5, two units below the panel's top edge, and ends at 110. The label is a
    // child of the root, so it is not part of a panel that was handed in.
    plw->SetRelativeBox(Box2f(202000, 208750, 198000, 211000));
    plw->SetText(CString::PrintF("%1", sys_vrVersion.vr_iBuild).ConstData());
    plw->SetFontTemplate(IDENT("VersionLabel"));
    if (pmp != nullptr) plw->SetFontSize(pmp->mp_fFontSizeSmall);
    plw->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_TOP);
    plw->SetParent(pwidRoot);
  }
  return pwidMainPanel;
}
