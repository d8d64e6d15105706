/*
 * Shows a timed page of text, a picture or both, faded in from black and out again.
 * prjQueueSplashScreen fills in a page and requests its resources; Step holds the page's clock at
 * its start until they have loaded, then keeps the state going until the duration has passed. The
 * fades and the end are both worked out from sts_tmStart, so Skip ends a page early just by moving
 * that time back. Key events, mouse events and the cancel binding all lead to Skip.
 */
#include "Game/States/ShowTextState.h"
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>

// The keys and mouse events that skip a page.
#define STS_KEY_ESCAPE 96
#define STS_KEY_ENTER 101
#define STS_KEY_SPACE 102
#define STS_MOUSE_LEFT_DOWN 4
#define STS_MOUSE_LEFT_DOUBLE 5

namespace {

// A reference without a proxy counts as loaded, so it does not hold up the page.
BOOL IsStillLoading(const Ptr<CResource> &pres) {
  CResourceProxy *prp = resPeekProxy(pres);
  return prp != nullptr && !prp->IsLoaded();
}

}  // namespace

CShowTextState::~CShowTextState() {
  delete sts_pibCancel;
  sts_pibCancel = nullptr;
}

BOOL CShowTextState::Start(void) {
  sts_tmStart = timGetRealTime();
  if (sts_bSkippable) {
    // A key held from before must not skip the page.
    inpClearAllControls();
    // The bindings are made once and kept over a further Start; the destructor frees them.
    if (sts_pibCancel == nullptr) {
      sts_pibCancel = new CInputBindings;
      inpSetupCancelStateBindings(*sts_pibCancel);
    }
  }
  return TRUE;
}

BOOL CShowTextState::IsLoading(void) const { return IsStillLoading(sts_ptrText) || IsStillLoading(sts_ptxPicture); }

FLOAT CShowTextState::GetElapsed(void) const { return timToSeconds(timGetRealTime() - sts_tmStart); }

// With a duration of 5 and a fade of 1, the fade-out starts at 4: 0.5 seconds in gives 0.5, 2
// seconds gives 1, and 4.25 seconds gives 0.75. The fade-in is tested first, so it wins where the
// two fades overlap.
FLOAT CShowTextState::GetVisibility(FLOAT fElapsed) const {
  const FLOAT fFadeOutStart = sts_fDuration - sts_fFadeTime;
  FLOAT fVisible = 1.0f;
  if (fElapsed < sts_fFadeTime) {
    fVisible = fElapsed / sts_fFadeTime;
  } else if (fElapsed > fFadeOutStart) {
    // With no fade time the page is fully visible up to its duration and gone after it, without a
    // division by zero.
    fVisible = sts_fFadeTime > 0.0f ? 1.0f - (fElapsed - fFadeOutStart) / sts_fFadeTime : 0.0f;
  }
  return std::clamp(fVisible, 0.0f, 1.0f);
}

BOOL CShowTextState::Step(void) {
  gfxUpdateFrameRateLimit(STS_FRAME_RATE_CAP);
  // The page's time runs only once all it shows has loaded.
  if (IsLoading()) {
    // Moving the start along each frame keeps the elapsed time near zero, so the fade-in is seen
    // from its beginning however long the loading takes.
    sts_tmStart = timGetRealTime();
    return TRUE;
  }
  if (sts_bSkippable && sts_pibCancel != nullptr) {
    sts_pibCancel->UpdateCommandValues();
    // Skip changes the start and fade times, so the test below already works with the new elapsed
    // time in this same step.
    if (sts_pibCancel->ConsumeCommandPress("ibcCancelState")) Skip();
  }
  return GetElapsed() < sts_fDuration;
}

// Sends the page into its fade-out and drops the text pages queued directly behind it. Nothing
// happens until the start sequence is done, and a page can be skipped once.
void CShowTextState::Skip(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  if (!sts_bSkippable || ppi->pi_iStartSequence != SSQ_DONE) return;
  const Time tmNow = timGetRealTime();
  // A page already fading out keeps its timing; setting the start again would bring it back to
  // full visibility.
  if (timToSeconds(tmNow - sts_tmStart) <= sts_fDuration - sts_fFadeTime) {
    sts_fFadeTime = std::min(sts_fFadeTime, STS_SKIP_FADE_TIME);
    // Places the start so that the elapsed time is exactly where the fade-out begins. With a
    // duration of 5 and a fade cut to 0.5, that is 4.5 seconds, or 4500000 ticks at a million a
    // second, and the page ends half a second from now.
    sts_tmStart = tmNow - timFromTicks((SQUAD)((DOUBLE)(sts_fDuration - sts_fFadeTime) * 1000000.0), 1000000);
  }
  // The pages right behind go with it; other states stay.
  CJorrStateQueue *pjsq = js_pjsqOwner;
  for (;;) {
    CJorrState *pjsNext = pjsq->GetNextQueued(this);
    // The types are compared exactly, and the first state of another type ends the run, so a text
    // page behind a movie is kept.
    if (pjsNext == nullptr || pjsNext->mdGetDataType() != mdTypeOf<CShowTextState>()) break;
    // Without this break, a page that could not be removed would be found again on each pass and
    // the loop would not end.
    if (!pjsq->RemoveQueued(pjsNext)) break;
  }
  // Makes later calls do nothing, such as the one for the release of the key whose press caused
  // this skip.
  sts_bSkippable = 0;
}

// Reads the key from element 0 and its state from element 3, so the array needs at least four
// values. A matching event returns TRUE even when Skip had nothing to do.
BOOL CShowTextState::OnKeyEvent(const ULONG *pulKeyEvent) {
  if (pulKeyEvent == nullptr) return FALSE;
  const ULONG ulKey = pulKeyEvent[0];
  if (ulKey != STS_KEY_ESCAPE && ulKey != STS_KEY_ENTER && ulKey != STS_KEY_SPACE) return FALSE;
  if (pulKeyEvent[3] != WEKS_PRESSED && pulKeyEvent[3] != WEKS_RELEASED) return FALSE;
  Skip();
  return TRUE;
}

BOOL CShowTextState::OnMouseEvent(INDEX iKind, PIX, PIX, PIX, PIX) {
  if (iKind != STS_MOUSE_LEFT_DOWN && iKind != STS_MOUSE_LEFT_DOUBLE) return FALSE;
  Skip();
  return TRUE;
}

// On a 1920 by 1080 port with a safe area of 1728 by 972, the text is 1555 wide and starts at 182.
// Alone it spans 54 to 1026 in height; with a picture it takes 324 to 972, below the third that
// stsGetPictureBox uses.
Box2f stsGetTextBox(PIX pixW, PIX pixH, PIX pixSafeW, PIX pixSafeH, BOOL bPicture) {
  const PIX pixTextW = (PIX)(0.9f * pixSafeW);
  const PIX pixLeft = (pixW - pixTextW) / 2;
  const PIX pixTop = bPicture ? pixSafeH / 3 : (pixH - pixSafeH) / 2;
  const PIX pixHeight = bPicture ? (PIX)(2 * pixSafeH / 3) : pixSafeH;
  return Box2f((FLOAT)pixLeft, (FLOAT)pixTop, (FLOAT)(pixLeft + pixTextW), (FLOAT)(pixTop + pixHeight));
}

Box2f stsGetPictureBox(PIX pixW, PIX pixH, PIX pixSafeW, PIX pixSafeH, PIX pixPictureW, PIX pixPictureH,
                       BOOL bText) {
  // Guards the divisions below; Render draws nothing for the empty box.
  if (pixPictureW <= 0 || pixPictureH <= 0) return Box2f(0.0f, 0.0f, 0.0f, 0.0f);
  const PIX pixCentreY = bText ? pixSafeH / 6 : pixH / 2;
  PIX pixHeight = bText ? pixSafeH / 3 : (PIX)(0.6f * pixSafeH);
  // The height is fixed first and the width follows the picture's proportions, multiplied in SQUAD
  // so that large sizes do not overflow.
  PIX pixWidth = (PIX)((SQUAD)pixHeight * pixPictureW / pixPictureH);
  // A picture too wide for 0.6 of the safe width is fitted by width instead. For a safe area of
  // 1728 by 972 with text, a 2048 by 256 picture would be 2592 by 324 and becomes 1036 by 129.
  if (pixWidth > 0.6f * pixSafeW) {
    pixWidth = (PIX)(0.6f * pixSafeW);
    pixHeight = (PIX)((SQUAD)pixPictureH * pixWidth / pixPictureW);
  }
  const PIX pixCentreX = pixW / 2;
  return Box2f((FLOAT)(pixCentreX - pixWidth / 2), (FLOAT)(pixCentreY - pixHeight / 2),
               (FLOAT)(pixCentreX + pixWidth / 2), (FLOAT)(pixCentreY + pixHeight / 2));
}

void CShowTextState::Render(CDrawPort *pdp) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdp == nullptr) return;
  const FLOAT fElapsed = GetElapsed();
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  // While loading the port is plain black, which is also what the fade-in starts from, so the
  // page's background does not flash up early.
  if (IsLoading()) {
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0x00000000UL, 1.0f, 0);
    return;
  }
  pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, sts_colBackground, 1.0f, 0);
  const PIX pixW = pdp->GetFullWidth(), pixH = pdp->GetFullHeight();
  const PIX pixSafeW = (PIX)(pixW * gfxGetSafeAreaX()), pixSafeH = (PIX)(pixH * gfxGetSafeAreaY());
  // A part that failed to load is left out.
  CTextResource *ptr = dynamic_cast<CTextResource *>(sts_ptrText.Get());
  // Both parts are looked up before either is drawn, because each box depends on whether the other
  // part is there.
  CTexture *ptx = dynamic_cast<CTexture *>(sts_ptxPicture.Get());

  if (ptx != nullptr) {
    const Box2f box = stsGetPictureBox(pixW, pixH, pixSafeW, pixSafeH, ptx->GetWidth(), ptx->GetHeight(), ptr != nullptr);
    if (box.x1 > box.x0 && box.y1 > box.y0) {
      const Vector3f av[4] = {Vector3f(box.x0, box.y0, 0.0f), Vector3f(box.x0, box.y1, 0.0f),
                              Vector3f(box.x1, box.y1, 0.0f), Vector3f(box.x1, box.y0, 0.0f)};
      const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
      pgd->SetBlendType(GFU_BT_BLEND);
      gfxDrawQuad(ptx, av, Box3f(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 0.0f)), acol);
    }
  }
  if (ptr != nullptr && sts_fiFont.GetFont() != nullptr) {
    const Box2f box = stsGetTextBox(pixW, pixH, pixSafeW, pixSafeH, ptx != nullptr);
    // The printing uses the default font instance: the page's own stands in.
    CFontInstance *pfiBefore = gfxGetDefaultFont();
    // The default must be put back after printing: this font belongs to the state, and the pointer
    // would dangle once the state is deleted.
    gfxSetDefaultFont(&sts_fiFont);
    CString strWrapped;
    txtWrapText(strWrapped, ptr->tr_str, &sts_fiFont, box.x1 - box.x0);
    pgd->SetBlendType(GFU_BT_BLEND);
    txtPrintTextInBox(Vector2f(box.x0, box.y0), Vector2f(box.x1 - box.x0, box.y1 - box.y0), GFU_TEXTALIGN_CENTER,
                      GFU_TEXTALIGN_MIDDLE, sts_colText, strWrapped);
    gfxSetDefaultFont(pfiBefore);
  }
  const FLOAT fVisible = GetVisibility(fElapsed);
  pgd->SetBlendType(GFU_BT_BLEND);
  // The fade is a black fill over the finished page, so background, picture and text darken
  // together. A visibility of 0.75 gives an alpha of 63.
  gfxFillDrawPort((COLOR)((ULONG)(INDEX)((1.0f - fVisible) * 255.0f) << 24));
}

// Either file name may be null or empty, and that part is then not requested. The page goes behind
// the states already waiting.
void prjQueueSplashScreen(FLOAT fDuration, FLOAT fFadeTime, COLOR colText, COLOR colBackground, INDEX bSkippable,
                          const char *strTextFile, const char *strPictureFile) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  if (CODEGUARD_CHECK(pjsq == nullptr)) return;
  CShowTextState *psts = new CShowTextState;
  psts->sts_fDuration = fDuration;
  psts->sts_fFadeTime = fFadeTime;
  psts->sts_colText = colText;
  psts->sts_colBackground = colBackground;
  psts->sts_bSkippable = bSkippable;
  // Loaded in the background: the page's time waits for them.
  if (!strIsEmpty(strNonNull(strTextFile))) {
    resObtainResource(psts->sts_ptrText, mdTypeOf<CTextResource>(), 1, TRUE, TRUE, 3, strTextFile, "");
  }
  if (!strIsEmpty(strNonNull(strPictureFile))) {
    resObtainResource(psts->sts_ptxPicture, mdTypeOf<CTexture>(), 1, TRUE, TRUE, 3, strPictureFile, "");
  }
  CFontInstance *pfiDefault = gfxGetDefaultFont();
  // The page gets its own copy, so the size and shadow set below leave the default font as it was.
  if (pfiDefault != nullptr) psts->sts_fiFont = *pfiDefault;
  psts->sts_fiFont.SetSize(FNT_FONT_HEIGHT, 0.4f);
  psts->sts_fiFont.SetShadowDistance(0.0f);
  pjsq->Append(psts);
}

// Skip compares this type to recognise the text pages queued behind it.
CDataType *CShowTextState::mdGetDataType(void) const { return mdTypeOf<CShowTextState>(); }

static constexpr SDeclRecord _adrShowTextState[] = {
  mdStruct<CShowTextState>("CShowTextState").Base("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/ShowTextState", _adrShowTextState);
