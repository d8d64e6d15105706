#pragma once
// A texture that shows a render target leased from the texture leasing
// environment: mirrors, remote cameras, fluids, post-processing and menu
// previews render into a canvas and bind it like any texture. The canvas is
// looked up anew at every call; the texture holds no device objects.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Graphics/Texture/Texture.h"

class CCanvas;

class CCanvasTexture : public CTexture {
public:
  INDEX tx_iCanvas = 0;               // above 0 while a canvas is attached
  INDEX tx_iCanvasLeaseKind = -1;     // lease id of its canvas
  ULONG tx_ulCanvasFlags = 0;         // TXF_MIPMAPS, TXF_CUBEMAP
  COLOR tx_colCanvasBorder = 0;
  GfxTexWrap tx_eCanvasWrapU = GFX_CLAMP;
  GfxTexWrap tx_eCanvasWrapV = GFX_CLAMP;
  // Not reflected: stands for the texture in lease keys; from the
  // program-wide serial counter, never reused in a run.
  ULONG tx_ulSerial = memNewObjectSerial();
  // Views rendering into the canvas now. While above 0 the lease is marked
  // in use: a 2D texture then shows no canvas, so nothing samples the
  // canvas that is being drawn.
  INDEX tx_ctInUse = 0;
  // Not reflected: the size it reports while no lease is attached; its
  // maker sets it (a fluid's bump map is 80 x 80).
  PIX tx_pixCanvasWidth = 0;
  PIX tx_pixCanvasHeight = 0;

  CDataType *mdGetDataType(void) const override;
  PIX GetWidth(void) override;
  PIX GetHeight(void) override;
  SQUAD GetMemorySize(void) override;
  ULONG GetFlags(void) override { return tx_ulCanvasFlags; }
  void SetFlags(ULONG ulFlags) override { tx_ulCanvasFlags = ulFlags; }
  TexFormat GetFormat(void) override;
  BOOL HasCanvas(void) override { return tx_iCanvas > 0; }
  COLOR GetBorderColor(void) override { return tx_colCanvasBorder; }
  void SetBorderColor(COLOR col) override { tx_colCanvasBorder = col; }
  GfxTexWrap GetWrapU(void) override { return tx_eCanvasWrapU; }
  GfxTexWrap GetWrapV(void) override { return tx_eCanvasWrapV; }
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override;
  void SetWrapU(GfxTexWrap gtw) override { tx_eCanvasWrapU = gtw; }
  void SetWrapV(GfxTexWrap gtw) override { tx_eCanvasWrapV = gtw; }
  void SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) override;
  INDEX GetGfxTexture(void) override;
  UBYTE *LockPixels(INDEX) override { return nullptr; }

  // The size reported while no lease is attached (negative sizes are 0).
  void SetSize(PIX pixWidth, PIX pixHeight);
  // A 2D texture shows the canvas of its lease while it is not in use; a
  // cube map shows the canvas of its lease, in use or not (its faces are
  // drawn one view after another). Null without one.
  CCanvas *GetCanvas(void);
  // Keeps the lease: its id, the cube bit and the mipmap flag of the request.
  void AttachLease(ULONG ulLease, BOOL bCube, BOOL bMipmaps);
  // Around a view that renders into the canvas.
  void IncrementInUse(void);
  void DecrementInUse(void);
};
