// A help page's widgets: its frame, the columns with their captions and
// pictures placed by the captions' measured heights, and the button bar.
#include "Game/Menus/Screens/Help/HelpPages.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/TextLayout.h"

namespace {

// The frame of the option screens, which the help pages share.
constexpr INDEX _iHelpFrameKind = 17;
constexpr const char *_strHelpFont = "OrvantaMessage.Text";
// Box values: 1000000 is a parent's edge, 1000 a reference unit from it.
constexpr FLOAT _fHelpEdge = 1000000.0f;
constexpr FLOAT _fHelpUnit = 1000.0f;

FLOAT HelpFontSize(void) {
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? pmp->mp_fOrvantaMessageFontSize : CMenuPalette().mp_fOrvantaMessageFontSize;
}

CHolderWidget *NewHelpHolder(CWidget *pwidParent, const Box2f &box) {
  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(box);
  phw->SetParent(pwidParent);
  return phw;
}

Box2f HelpReferenceBox(const CWidget *pwid) {
  Box2f box;
  WidgetReferenceBox(box, pwid);
  return box;
}

// The caption's height in reference units as it wraps at the width: the
// bottom of its last line.
FLOAT MeasureHelpCaption(const CTextWidget *ptw, FLOAT fWidth) {
  CFontInstance *pfi = menFindFontInstance(_strHelpFont);
  CMenuFontScope mfs(pfi, HelpFontSize() * menGetScale(480));
  CTextLayout tl;
  txtComputeLineBreaks(ptw->GetDisplayText(), pfi, tl, TRUE, fWidth);
  const FLOAT fHeight = LineBreaksExtent(tl).y;
  LineBreaksRelease(tl);
  return fHeight;
}

// The columns' left and right values: thirds or halves of the page's width.
void HelpColumnEdges(INDEX ctColumns, FLOAT fPageWidth, FLOAT afLeft[HELP_MAX_COLUMNS],
                     FLOAT afRight[HELP_MAX_COLUMNS]) {
  if (ctColumns == 3) {
    const FLOAT fThird = fPageWidth / 3.0f * _fHelpUnit;
    afLeft[0] = _fHelpEdge, afRight[0] = _fHelpEdge + fThird;
    afLeft[1] = _fHelpEdge + fThird, afRight[1] = _fHelpEdge - fThird;
    afLeft[2] = _fHelpEdge - fThird, afRight[2] = _fHelpEdge;
    return;
  }
  const FLOAT fHalf = fPageWidth / 2.0f * _fHelpUnit;
  afLeft[0] = _fHelpEdge, afRight[0] = _fHelpEdge + fHalf;
  afLeft[1] = _fHelpEdge + fHalf, afRight[1] = _fHelpEdge;
  afLeft[2] = afRight[2] = _fHelpEdge;
}

// Within its column, a widget's left and right: 10 units kept free toward
// the next column.
void HelpWidgetEdges(INDEX ctColumns, INDEX iColumn, FLOAT &fLeft, FLOAT &fRight) {
  const FLOAT fMargin = 10.0f * _fHelpUnit;
  fLeft = _fHelpEdge, fRight = _fHelpEdge;
  if (iColumn < ctColumns - 1) fRight = _fHelpEdge - fMargin;
  if (ctColumns == 2 && iColumn == 1) fLeft = _fHelpEdge + fMargin;
}

CAuxButtonHolder *BuildHelpButtons(CMenuScreen *pms, const SHelpPage &hp) {
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(pms->ms_pwidRoot);
  pabh->SetButtonLabel(3, MC_OK, hp.hp_strButton, ABAA_NONE);
  pabh->SetPrimaryButton(0);
  return pabh;
}

}  // namespace

void menBuildHelpPage(CMenuScreen *pms, INDEX iPage, CHelpCaptions &hc) {
  if (CODEGUARD_CHECK(pms == nullptr)) return;
  const SHelpPage &hp = menGetHelpPage(iPage);
  hc = CHelpCaptions();
  menBuildScreenFrame(pms, "RORUMenu.HowToPlay=How to Play", nullptr, _iHelpFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) {
    if (pms->ms_pwidRoot != nullptr) BuildHelpButtons(pms, hp);
    return;
  }

  // 10 units inside the safe area on the sides, inside the panel above and
  // below.
  CHolderWidget *phwPage = NewHelpHolder(pwidPanel, Box2f(201000.0f, 1010000.0f, 199000.0f, 990000.0f));
  const Box2f boxPage = HelpReferenceBox(phwPage);
  const INDEX ctColumns = hp.hp_ctColumns;
  FLOAT afLeft[HELP_MAX_COLUMNS], afRight[HELP_MAX_COLUMNS];
  HelpColumnEdges(ctColumns, boxPage.x1 - boxPage.x0, afLeft, afRight);
  CHolderWidget *aphwColumns[HELP_MAX_COLUMNS] = {nullptr, nullptr, nullptr};
  for (INDEX i = 0; i < ctColumns; i++) {
    aphwColumns[i] = NewHelpHolder(phwPage, Box2f(afLeft[i], _fHelpEdge, afRight[i], _fHelpEdge));
  }
  const Box2f boxColumn = HelpReferenceBox(aphwColumns[0]);
  const FLOAT fColumnWidth = boxColumn.x1 - boxColumn.x0, fColumnHeight = boxColumn.y1 - boxColumn.y0;

  for (INDEX i = 0; i < ctColumns; i++) {
    CTextWidget *ptw = new CTextWidget;
    ptw->SetRelativeBox(Box2f(_fHelpEdge, _fHelpEdge, _fHelpEdge, _fHelpEdge));
    ptw->wid_mtxtText.mtxt_idFontTemplate = IDENT(_strHelpFont);
    ptw->SetFontSize(HelpFontSize());
    ptw->SetParent(aphwColumns[i]);
    hc.hc_aptwCaptions[i] = ptw;
  }
  hc.hc_ctCaptions = ctColumns;
  menUpdateHelpTexts(iPage, hc);

  FLOAT afCaptionHeight[HELP_MAX_COLUMNS] = {0.0f, 0.0f, 0.0f};
  for (INDEX i = 0; i < ctColumns; i++) afCaptionHeight[i] = MeasureHelpCaption(hc.hc_aptwCaptions[i], fColumnWidth);

  CImageWidget *apiwPictures[HELP_MAX_COLUMNS] = {nullptr, nullptr, nullptr};
  for (INDEX i = 0; i < ctColumns; i++) {
    CImageWidget *piw = new CImageWidget;
    piw->SetRenderMode(IWRM_FIT_TO_WIDTH);
    piw->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_BOTTOM);
    piw->SetParent(aphwColumns[i]);
    apiwPictures[i] = piw;
  }

  INDEX aiLift[HELP_MAX_COLUMNS] = {0, 0, 0};
  menPlaceHelpCaptions(hp, fColumnWidth, fColumnHeight, afCaptionHeight, aiLift);
  for (INDEX i = 0; i < ctColumns; i++) {
    FLOAT fLeft, fRight;
    HelpWidgetEdges(ctColumns, i, fLeft, fRight);
    // The caption takes the bottom of the column; the picture ends 8 units
    // above it.
    hc.hc_aptwCaptions[i]->SetRelativeBox(
      Box2f(fLeft, _fHelpEdge - (FLOAT)aiLift[i] * _fHelpUnit, fRight, _fHelpEdge));
    apiwPictures[i]->SetRelativeBox(
      Box2f(fLeft, _fHelpEdge, fRight, _fHelpEdge - (FLOAT)(aiLift[i] + 8) * _fHelpUnit));
  }

  // A picture whose file is missing stays empty.
  for (INDEX i = 0; i < ctColumns; i++) {
    Ptr<CTexture> ptx;
    menLoadMenuTexture(ptx, hp.hp_astrPictures[i]);
    if (ptx != nullptr) apiwPictures[i]->SetTexture(ptx.Get());
  }
  BuildHelpButtons(pms, hp);
}
