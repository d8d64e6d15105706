// The drawing of a movie's subtitle set. It lives with the game, which
// holds the fonts; the set itself stays with the sound.

#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Game/Instance/RenderFrame.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

// The bottom of the subtitle block and the box around each line.
#define MSD_BLOCK_BOTTOM 420.0f
#define MSD_LINE_BOX_MARGIN 5.0f
#define MSD_LINE_BOX_COLOR 0x80000000UL
// The box each caption line is centred in.
#define MSD_CAPTION_BOX 100.0f

namespace {

// How far a caption has faded in over its first second, replaced by how
// far it has faded out within its last.
FLOAT MsdCaptionOpacity(const CCreditsItem &ci, FLOAT fTime) {
  FLOAT fOpacity = 1.0f;
  if (fTime - ci.ci_fTimeStart < 1.0f) fOpacity = std::clamp(fTime - ci.ci_fTimeStart, 0.0f, 1.0f);
  if (ci.ci_fTimeStop - fTime < 1.0f) fOpacity = std::clamp(ci.ci_fTimeStop - fTime, 0.0f, 1.0f);
  return fOpacity;
}

}  // namespace

void CJorrMovieSubtitles::Draw(CDrawPort *pdp, FLOAT fTime) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdp == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawing640x480(ds, pdp);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  CFontInstance *pfiBefore = gfxGetDefaultFont();
  CFontInstance *pfi = prjGetGameFont(GF_SMALL);
  if (pfi != nullptr) gfxSetDefaultFont(pfi);
  pfi = gfxGetDefaultFont();
  const FLOAT fLineHeight = fntGetTextHeight("A", pfi) + 2.0f;

  CStaticStackArray<CSubtitleItem *> apsi;
  GetActiveItems(apsi, fTime);
  // Earliest first; entries of one start keep their file order.
  if (apsi.Count() > 1) {
    std::stable_sort(&apsi[0], &apsi[0] + apsi.Count(), [](const CSubtitleItem *psiA, const CSubtitleItem *psiB) {
      return psiA->si_fTimeStart < psiB->si_fTimeStart;
    });
  }
  CStaticStackArray<const CStaticStackArray<CString> *> apastr;
  for (INDEX i = 0; i < apsi.Count(); i++) apastr.Push() = &apsi[i]->si_astrLines;
  CStaticStackArray<CString> astrLines;
  CollectLines(astrLines, apastr);
  const INDEX ctLines = astrLines.Count();
  for (INDEX i = 0; i < ctLines; i++) {
    const CString &strLine = astrLines[i];
    const FLOAT fY = MSD_BLOCK_BOTTOM - fLineHeight * ctLines + i * fLineHeight;
    const FLOAT fWidth = fntGetTextWidth(strLine, pfi);
    const FLOAT fX = (640.0f - fWidth) * 0.5f;
    if (!strLine.IsEmpty()) {
      const FLOAT fBoxX = std::trunc(fX - MSD_LINE_BOX_MARGIN), fBoxY = std::trunc(fY);
      gfuDrawFilledRectangle(Box2f(fBoxX, fBoxY, fBoxX + std::trunc(fWidth + 2.0f * MSD_LINE_BOX_MARGIN),
                                   fBoxY + std::trunc(fLineHeight)),
                             MSD_LINE_BOX_COLOR);
    }
    gfxDrawText3D(strLine, Vector3f(fX, fY, 0.0f), 0xFFFFFFFFUL);
  }

  CStaticStackArray<CCreditsItem *> apci;
  GetActiveLines(apci, fTime);
  for (INDEX iCaption = 0; iCaption < apci.Count(); iCaption++) {
    const CCreditsItem &ci = *apci[iCaption];
    const COLOR col = 0x00FFFFFFUL | (COLOR)(ULONG)(MsdCaptionOpacity(ci, fTime) * 255.0f) << 24;
    for (INDEX k = 0; k < ci.ci_astrLines.Count(); k++) {
      txtPrintTextInBox(Vector2f((FLOAT)ci.ci_iPosX, (FLOAT)ci.ci_iPosY + k * fLineHeight),
                        Vector2f(MSD_CAPTION_BOX, MSD_CAPTION_BOX), GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE, col,
                        ci.ci_astrLines[k]);
    }
  }
  gfxSetDefaultFont(pfiBefore);
}
