#pragma once
// Texture canvases leased by renderers that need a temporary render target
// (reflections, mirrors, shadows, post-processing): a canvas is kept under the
// key of whoever asked for it while it is asked for again within its lease
// time, and a request with other parameters replaces it. The lease records,
// their ids and expiry and the per-frame sweep are the graphics leasing's.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/GfxEnums.h"

class CCanvas;

// A leased texture canvas and the request it was made for.
class CCanvasLeaseRecord : public CGfxLeaseRecord {
public:
  BOOL clr_bInUse = FALSE;
  CCanvas *clr_pcvObject = nullptr;    // the leased texture canvas, null when it could not be made
  BOOL clr_bCube = FALSE;
  BOOL clr_bMipmaps = FALSE;
  GfxColorFormat clr_gcfColor = GFX_FORMAT_NONE;
  GfxColorFormat clr_gcfDepth = GFX_FORMAT_NONE;
  INDEX clr_iUsage = 0;
  // Deleting the record deletes its canvas.
  ~CCanvasLeaseRecord() override;
};

// The environment kind of texture canvases; every one is in the list that
// texCountLeasedCanvases walks.
class CTextureLeasingEnvironment : public CGfxLeasingEnvironment {
public:
  CTextureLeasingEnvironment();
  ~CTextureLeasingEnvironment() override;
  CDataType *mdGetDataType(void) const override { return ClassDataType<CTextureLeasingEnvironment>(); }
};

// Leases a texture canvas under a key: a cube canvas of the width, or a 2D
// canvas of width x height with mipmaps (bMipmaps), colour and depth formats
// and a usage word, all passed on to the device. A request that matches the
// key's canvas renews it (created 0); another replaces it (created 1). A set
// created flag on entry first lets the device evict its managed resources.
// The lease id; 0 for a request without width, height or colour format.
ULONG texLeaseTextureCanvas(CTextureLeasingEnvironment *ple, const void *pvKey, PIX pixWidth, PIX pixHeight,
                            BOOL bCube, BOOL bMipmaps, GfxColorFormat gcfColor, GfxColorFormat gcfDepth,
                            INDEX iUsage, FLOAT fLeaseTime, BOOL *pbCreated);
// Marks the leases of that id in the current set's texture leasing in use
// or not (a canvas texture's views render into it meanwhile).
void texMarkCanvasLeaseInUse(ULONG ulID, BOOL bInUse);
// The leased canvases of every texture leasing environment and the device
// bytes of their textures.
void texCountLeasedCanvases(INDEX &ctCanvases, DOUBLE &dBytes);

// The service "TextureCanvasPool": the environment in the thread's base set.
void texStartTextureCanvasPool(void);
void texStopTextureCanvasPool(void);
