#pragma once
// A full-screen page shown for a fixed time: a picture, a text or both on a
// background colour, fading in from black and out to black. The start-up
// shows its rating and logo pages with it. Skipping a skippable page jumps
// to its fade-out and drops the pages queued right behind it.

#include "Game/States/JorrState.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/FontInstance.h"

class CInputBindings;
class CResource;

// The frame-rate cap while a page shows.
#define STS_FRAME_RATE_CAP 20
// A skip shortens the fade-out to at most this many seconds.
#define STS_SKIP_FADE_TIME 0.5f

class CShowTextState : public CJorrState {
public:
  Time sts_tmStart{0};            // held at now while a resource still loads
  FLOAT sts_fDuration = 0.0f;     // seconds
  FLOAT sts_fFadeTime = 0.0f;     // seconds of the fade-in and of the fade-out
  COLOR sts_colText = 0x00FFFFFFUL;
  COLOR sts_colBackground = 0;
  INDEX sts_bSkippable = 0;
  Ptr<CResource> sts_ptrText;     // a CTextResource; may be null
  Ptr<CResource> sts_ptxPicture;  // a CTexture; may be null
  CFontInstance sts_fiFont;
  CInputBindings *sts_pibCancel = nullptr;  // owned; "ibcCancelState" of a skippable page

  CShowTextState() = default;
  CShowTextState(const CShowTextState &) = delete;
  CShowTextState &operator=(const CShowTextState &) = delete;
  ~CShowTextState() override;
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override;
  BOOL Step(void) override;
  void Render(CDrawPort *pdp) override;
  // Escape, Enter and Space skip (and are consumed).
  BOOL OnKeyEvent(const ULONG *pulKeyEvent) override;
  // The left button's press and double click skip (and are consumed).
  BOOL OnMouseEvent(INDEX iKind, PIX pixX, PIX pixY, PIX pixRawX, PIX pixRawY) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
  // Only a skippable page once the start sequence has finished: jumps to
  // the fade-out (at most STS_SKIP_FADE_TIME long) unless it already runs,
  // removes the pages waiting right behind and stops being skippable.
  void Skip(void);

  // Seconds since the page's time started running.
  FLOAT GetElapsed(void) const;
  // How much of the page shows at that time: 0 black, 1 fully.
  FLOAT GetVisibility(FLOAT fElapsed) const;
  // Whether the text or the picture is a proxy still loading.
  BOOL IsLoading(void) const;
};

// Where a page's picture goes in a port of W x H with a safe area of
// SW x SH: its aspect kept, as high as its box, at most 0.6 of the safe
// width wide. An empty box for a picture of no size.
Box2f stsGetPictureBox(PIX pixW, PIX pixH, PIX pixSafeW, PIX pixSafeH, PIX pixPictureW, PIX pixPictureH,
                       BOOL bText);
// Where a page's text goes (the box it is centred in).
Box2f stsGetTextBox(PIX pixW, PIX pixH, PIX pixSafeW, PIX pixSafeH, BOOL bPicture);

// Appends a page to the running game's queue: its times (seconds), the text
// and background colours, whether it may be skipped, and the text and
// picture files (null or empty for none). Without a running game the code
// guard fires and nothing is queued.
void prjQueueSplashScreen(FLOAT fDuration, FLOAT fFadeTime, COLOR colText, COLOR colBackground, INDEX bSkippable,
                          const char *strTextFile, const char *strPictureFile);
