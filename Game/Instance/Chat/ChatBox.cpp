#include "Game/Instance/Chat/ChatBox.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>
#include <cmath>
#include <string>

FLOAT ccn_fHeightRatio = 0.333f;
FLOAT ccn_fLineLifeTime = 5.0f;
FLOAT ccn_fLineFadeTime = 2.0f;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrChatBox[] = {
  MD_GLOBAL(ccn_fHeightRatio, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(ccn_fLineLifeTime, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(ccn_fLineFadeTime, "FLOAT").Flags(ulCvar),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Instance/Chat/ChatBox", _adrChatBox);

namespace {

constexpr COLOR colRecentLine = 0x00F0F000UL;  // its opacity goes on top
constexpr COLOR colHistoryLine = 0xFFF0F000UL;
constexpr COLOR colInputLineScrolled = 0xD0000080UL;
constexpr FLOAT fTextX = 10.0f;
constexpr FLOAT fStripHeight = 10.0f;

void DrawQuad(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR col00, COLOR col10, COLOR col01, COLOR col11) {
  gfuDrawSimpleQuad(Box3f(fX0, fY0, 0, fX1, fY1, 0), col00, col10, col01, col11);
}

}  // namespace

void CChatBox::Close(void) {
  cc_bOpen = FALSE;
  cc_igcConsole.igc_ilInput.SetString("");
}

void CChatBox::Reset(void) {
  Close();
  cc_iScroll = 0;
  cc_bEdited = FALSE;
  cc_strTextCopy = "";
  cc_ctRecent = 0;
  cc_clLines.cl_astrLines.Clear();
  cc_clLines.cl_atmLastLines.Clear();
}

void CChatBox::AddLine(const char *strLine) {
  cc_clLines.AddLine(strLine);
  // A peer's line takes one line of the program's log, whatever it holds.
  std::string strLogged = strLine != nullptr ? strLine : "";
  for (char &ch : strLogged) {
    if ((UBYTE)ch < 32) ch = ' ';
  }
  conLog("Chat: %1\n", strLogged.c_str());
  // Peers may send without end; only the newest lines are kept.
  CStaticStackArray<CString> &astrLines = cc_clLines.cl_astrLines;
  if (astrLines.Count() > CC_MAX_LINES) astrLines.RemoveAtKeepOrder(0);
  cc_ctRecent++;
}

void CChatBox::Layout(PIX pixWidth, PIX pixHeight, const CFontInstance *pfi) {
  ccn_fHeightRatio = std::clamp(ccn_fHeightRatio, 0.1f, 0.9f);
  const CFont *pfnt = pfi != nullptr ? pfi->GetFont() : nullptr;
  const FLOAT fCharHeight = pfnt != nullptr ? (FLOAT)pfnt->fnt_pixScrCellHeight : 0.0f;
  const FLOAT fCharWidth = pfnt != nullptr ? (FLOAT)pfi->GetFixedWidth() : 0.0f;
  const FLOAT fScale = pfi != nullptr ? pfi->fi_fScale : 0.0f;
  cc_pixLineHeight = (INDEX)(fCharHeight * fScale * (pfi != nullptr ? pfi->fi_fLineSpacing + 1.0f : 1.0f) + 1.0f);
  cc_pixCharWidth =
    pfi != nullptr ? (INDEX)(fCharWidth * fScale * (pfi->fi_fCharFixSpacing + 1.0f) * pfi->fi_fAspect) : 0;
  // A font without cells fits no line (and divides by nothing).
  const INDEX ctLines =
    pfnt != nullptr ? (INDEX)((FLOAT)pixHeight * ccn_fHeightRatio / cc_pixLineHeight) : 0;
  cc_pixHeight = ctLines * cc_pixLineHeight;
  cc_pixLowestLineY = (ctLines - 2) * cc_pixLineHeight + 1;
  cc_ctHistoryLines = std::max<INDEX>(ctLines - 1, 0);
  cc_pixWidth = pixWidth;
  cc_igcConsole.igc_fHeight = (FLOAT)cc_pixHeight;
  cc_igcConsole.igc_fLineHeight = (FLOAT)cc_pixLineHeight;
  cc_igcConsole.igc_fCharWidth = (FLOAT)cc_pixCharWidth;
  // A taller page leaves the view no further back than its oldest page.
  cc_iScroll = std::clamp<INDEX>(cc_iScroll, 0, std::max<INDEX>(OldestPageScroll(), 0));
}

void CChatBox::CollectRecentRows(CStaticStackArray<SChatRecentRow> &acrr, const Time &tmNow) {
  CConsoleLines &cl = cc_clLines;
  // Only the newest lines have their times kept.
  const INDEX ctShown = std::min({ccn_iLastLines, cc_ctRecent, cl.cl_atmLastLines.Count(), cl.cl_astrLines.Count()});
  const INDEX ctTimes = cl.cl_atmLastLines.Count(), ctTexts = cl.cl_astrLines.Count();
  for (INDEX j = ctShown - 1; j >= 0; j--) {
    const INDEX iRow = ctShown - j;
    const FLOAT fAge = (FLOAT)timToSeconds(tmNow - cl.cl_atmLastLines[ctTimes - 1 - j]);
    if (fAge > ccn_fLineLifeTime) {
      cc_ctRecent = std::max<INDEX>(cc_ctRecent - 1, 0);
      if (cc_ctRecent == 0) cl.cl_atmLastLines.Clear();
      continue;
    }
    UBYTE ubOpacity = 255;
    const FLOAT fRemaining = ccn_fLineLifeTime - fAge;
    if (ccn_fLineFadeTime != 0 && ccn_fLineLifeTime >= ccn_fLineFadeTime && fRemaining < ccn_fLineFadeTime) {
      ubOpacity = (UBYTE)std::lround(fRemaining / ccn_fLineFadeTime * 255.0f);
    }
    SChatRecentRow &crr = acrr.Push();
    crr.crr_strText = cl.cl_astrLines[ctTexts - 1 - j];
    crr.crr_fY = (FLOAT)(iRow * cc_pixLineHeight + 1);
    crr.crr_ubOpacity = ubOpacity;
  }
}

void CChatBox::Render(CDrawPort *pdp, CFontInstance *pfi) {
  cc_clLines.UpdateSounds(timGetRealTime());
  // The texts and the caret measure and draw with the console font.
  CFontInstance *pfiConsole = nullptr, *pfiBefore = nullptr;
  if (!conBeginConsoleDrawing(pdp, pfi, &pfiConsole, &pfiBefore)) return;
  Layout(pdp->GetFullWidth(), pdp->GetFullHeight(), pfiConsole);
  if (cc_bOpen) {
    RenderOpen();
  } else {
    CStaticStackArray<SChatRecentRow> acrr;
    CollectRecentRows(acrr, timGetRealTime());
    for (INDEX i = 0; i < acrr.Count(); i++) {
      const COLOR col = ((COLOR)acrr[i].crr_ubOpacity << 24) | colRecentLine;
      gfxDrawText3D(acrr[i].crr_strText, Vector3f(fTextX, acrr[i].crr_fY, 0), col);
    }
  }
  gfxSetDefaultFont(pfiBefore);
}

void CChatBox::RenderOpen(void) {
  const BOOL bScrolled = cc_iScroll > 0;
  const FLOAT fW = (FLOAT)cc_pixWidth, fH = (FLOAT)cc_pixHeight, fLine = (FLOAT)cc_pixLineHeight;
  const COLOR colBottom = bScrolled ? cc_colHistoryTop : cc_colHistoryBottom;
  DrawQuad(0, 0, fW, fH, cc_colHistoryTop, cc_colHistoryTop, colBottom, colBottom);
  const COLOR colInput = bScrolled ? colInputLineScrolled : cc_colInputLine;
  DrawQuad(0, fH - fLine, fW, fH, colInput, colInput, colInput, colInput);
  DrawQuad(0, fH, fW, fH + fStripHeight, cc_acolStrip[0], cc_acolStrip[1], cc_acolStrip[2], cc_acolStrip[3]);
  const CStaticStackArray<CString> &astrLines = cc_clLines.cl_astrLines;
  const INDEX iNewest = astrLines.Count() - 1 - std::max<INDEX>(cc_iScroll, 0);
  for (INDEX i = 0; i < cc_ctHistoryLines && iNewest - i >= 0; i++) {
    const FLOAT fY = (FLOAT)(cc_pixLowestLineY - i * cc_pixLineHeight);
    gfxDrawText3D(astrLines[iNewest - i], Vector3f(fTextX, fY, 0), colHistoryLine);
  }
  conDrawInputLine(cc_igcConsole);
  conDrawInputCursor(cc_igcConsole);
}
