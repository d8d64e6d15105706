#pragma once
// Canvases (render targets) and draw ports (rectangles of a canvas that
// drawing lands in). Every canvas owns one draw port over its whole area;
// callers make further draw ports on the stack or in their objects.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Graphics/GfxEnums.h"

class CCanvas;
class CGfxDevice;
class CWindow;

// The device-level record behind a canvas; its layout beyond the colour
// format and sample count is the device's.
struct SCanvasSurface {
  GfxColorFormat cs_gcfColor = GFX_FORMAT_NONE;
  GfxColorFormat cs_gcfDepth = GFX_FORMAT_NONE;
  INDEX cs_ctSamples = 1;
  virtual ~SCanvasSurface() = default;
};

// The largest canvas side a draw port accepts.
#define DRAWPORT_MAX_SIZE 16384

class CDrawPort {
public:
  CCanvas *dp_pcvCanvas = nullptr;  // null = unusable
  // Full rectangle (may reach outside the canvas) and its visible part.
  SLONG dp_slFullLeft = 0, dp_slFullTop = 0, dp_slFullRight = 0, dp_slFullBottom = 0;
  SLONG dp_slVisLeft = 0, dp_slVisTop = 0, dp_slVisRight = 0, dp_slVisBottom = 0;

  CDrawPort() = default;
  CDrawPort(const CDrawPort &) = default;
  CDrawPort &operator=(const CDrawPort &) = default;
  // Leaves no device with this record current.
  ~CDrawPort();

  // Canvas and both rectangles over the whole canvas.
  void InitForCanvas(CCanvas *pcv);
  // Whether the draw port can be drawn into: a canvas with a surface and its
  // own draw port, a size of 1..16384 each way, an unturned full rectangle
  // and a visible rectangle inside the canvas.
  BOOL IsValid(void) const;
  // Fills and returns dpOut: this draw port narrowed to the rectangle given
  // relative to this full rectangle's origin. The visible rectangle is
  // clipped to it without turning over (a rectangle wholly outside leaves an
  // empty one on the nearest edge); the full rectangle spans both.
  CDrawPort &GetSubDrawPort(CDrawPort &dpOut, const Box2l &boxRelative) const;
  static void GetSubDrawPort(const CDrawPort &dpParent, CDrawPort &dpSub, const Box2l &boxRelative) {
    dpParent.GetSubDrawPort(dpSub, boxRelative);
  }
  // The largest centred rectangle of the width/height ratio, relative to the
  // full rectangle's origin: too wide a draw port keeps its height and
  // narrows to (height * ratio + 0.5) pixels, too tall a one keeps its width
  // and lowers to (width / ratio + 0.5), the rest split in two with the
  // smaller half first. FALSE (the box untouched) for a ratio below 0.001 or
  // one within 0.1% of the draw port's own.
  BOOL GetAspectRectangle(FLOAT fRatio, Box2l &boxInner) const;
  // Narrows this draw port to that rectangle; unchanged when there is none.
  CDrawPort &FitToAspectRatio(FLOAT fRatio);
  // Clears the colour of the two bars beside (or above and below) that
  // rectangle with this draw port current for the while; nothing when there
  // is none.
  void FillAspectBars(FLOAT fRatio, COLOR col);
  // The 32-bit checksum of the canvas's serial number and the rectangles
  // (detects viewport changes).
  ULONG CalculateCRC(void) const;

  PIX GetFullWidth(void) const { return dp_slFullRight - dp_slFullLeft; }
  PIX GetFullHeight(void) const { return dp_slFullBottom - dp_slFullTop; }
  PIX GetVisibleWidth(void) const { return dp_slVisRight - dp_slVisLeft; }
  PIX GetVisibleHeight(void) const { return dp_slVisBottom - dp_slVisTop; }
};

class CCanvas {
public:
  CDrawPort *cv_pdpDrawPort = nullptr;
  CGfxDevice *cv_pgdDevice = nullptr;
  SCanvasSurface *cv_psSurface = nullptr;
  PIX cv_pixWidth = 0, cv_pixHeight = 0;
  // Never reused in a run; stands for the canvas in keys and checksums.
  ULONG cv_ulSerial = memNewObjectSerial();

  CCanvas() = default;
  CCanvas(CGfxDevice *pgd, SCanvasSurface *ps, PIX pixWidth, PIX pixHeight);
  CCanvas(const CCanvas &) = delete;
  CCanvas &operator=(const CCanvas &) = delete;

  // Releases the device surfaces, deletes the draw port and leaves no device
  // with this canvas or its draw port current.
  virtual ~CCanvas();
  // Makes the canvas current on the device when it is not already.
  virtual void Activate(CGfxDevice *pgd, INDEX iFlag);
  virtual INDEX GetTextureHandle(void) const { return 0; }
  virtual GfxCubeFace GetCubeFace(void) const { return GFX_FACE_NONE; }
  virtual void SetCubeFace(GfxCubeFace) {}
  virtual FLOAT GetFloatInfo(void) const { return 0.0f; }
  virtual INDEX GetIntInfo(void) const { return -1; }

  // The colour format and sample count of the device surface.
  GfxColorFormat GetFormat(void) const { return cv_psSurface != nullptr ? cv_psSurface->cs_gcfColor : GFX_FORMAT_NONE; }
  GfxColorFormat GetDepthFormat(void) const {
    return cv_psSurface != nullptr ? cv_psSurface->cs_gcfDepth : GFX_FORMAT_NONE;
  }
  INDEX GetSampleCount(void) const { return cv_psSurface != nullptr ? cv_psSurface->cs_ctSamples : 0; }
  // A new draw port over the whole canvas (the old one deleted).
  void MakeDrawPort(void);
  // The device's canvas copy from a rectangle of this canvas (and its cube
  // face) to a rectangle of another; a turned rectangle means the whole
  // surface. Linear filtering when bFilter is set, else point.
  BOOL CopyTo(CGfxDevice *pgd, const Box2l &boxSource, CCanvas *pcvTarget, const Box2l &boxTarget, BOOL bFilter,
              ULONG ulReserved);
};

class CRenderCanvas : public CCanvas {
public:
  using CCanvas::CCanvas;
};

class CTextureCanvas : public CCanvas {
public:
  INDEX tc_iTexture = 0;
  CTextureCanvas(CGfxDevice *pgd, SCanvasSurface *ps, PIX pixWidth, PIX pixHeight, INDEX iTexture)
    : CCanvas(pgd, ps, pixWidth, pixHeight), tc_iTexture(iTexture) {}
  INDEX GetTextureHandle(void) const override { return tc_iTexture; }
};

class CCubeTextureCanvas : public CTextureCanvas {
public:
  GfxCubeFace ctc_gcfFace = GFX_NORTH;
  BOOL ctc_bFaceChanged = TRUE;
  using CTextureCanvas::CTextureCanvas;
  void Activate(CGfxDevice *pgd, INDEX iFlag) override;
  GfxCubeFace GetCubeFace(void) const override { return ctc_gcfFace; }
  void SetCubeFace(GfxCubeFace gcf) override;
};

class CWindowCanvas : public CCanvas {
public:
  CWindow *wc_pwnd = nullptr;
  ULONG wc_ctFramesPresented = 0;
  SQUAD wc_sqLastMeasure = 0;  // performance counter of the last rate measurement; 0 = none
  FLOAT wc_fFramesPerSecond = 0.0f;
  ULONG wc_ctFramesSinceMeasure = 0;

  using CCanvas::CCanvas;
  FLOAT GetFloatInfo(void) const override { return wc_fFramesPerSecond; }
  INDEX GetIntInfo(void) const override { return (INDEX)wc_ctFramesPresented; }
  // Counts a frame and, once the refresh interval has passed, measures the rate.
  void MeasureFrameRate(void);
};
