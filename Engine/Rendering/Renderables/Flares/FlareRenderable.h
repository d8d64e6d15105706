#pragma once
// Lens flares: the glare of a bright light as a row of textured sprites on
// the line from the light through the centre of the screen, plus an
// optional full-screen glare. CFlareConfiguration ("*.lfx") lists the
// sprites; CFlareRenderable places one; CFlareObjRenCmd draws it in the root
// view of the frame after everything else, additively. Visibility comes from
// an occlusion query on a small camera-facing square at the light, read one
// frame late.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"

class CTexture;
class CGenericAnimator;
class CViewRenCmd;

enum FlareFlags : ULONG {
  FLF_FADEBYSIZE = 1,
  FLF_FADEBYINTENSITY = 2,
  FLF_FADEOFFCENTER = 4,
};

enum FlareColorType : INDEX {
  FCT_LINEAR = 0,
  FCT_GAMMA = 1,
};

// One sprite of a flare.
class CFlarePart {
public:
  Ptr<CTexture> fp_ptxTexture;          // a part without texture is not drawn
  COLOR fp_colColor = 0xFFFFFFFFUL;     // red in bits 16-23, green 8-15, blue 0-7
  FLOAT fp_fOffset = 1.0f;              // 0 at the light, 1 at the screen centre
  FLOAT fp_fSizeOverScreen = 0.1f;      // width over half the canvas width
  FLOAT fp_fSizeXOverSizeY = 1.0f;      // width over height
  FLOAT fp_fLightAmplification = 1.0f;
  FLOAT fp_fLightDesaturation = 0.5f;
  FLOAT fp_fFallOffFactor = 1.0f;       // kept with the part, not used in drawing
  FLOAT fp_fRotationFactor = 90.0f;     // degrees per unit of horizontal screen position
  ULONG fp_ulFlags = FLF_FADEBYINTENSITY;  // FlareFlags
};

class CFlareConfiguration : public CResource {
public:
  FLOAT fc_fCoverage = 0.01f;  // radius of the measured square; the bounding radius
  FLOAT fc_fGlaring = 0.0f;    // strength of the full-screen glare, 0..1
  CStaticArray<CFlarePart> fc_afpParts;
  CDataType *mdGetDataType(void) const override;
};

class CFlareRenderable : public CRenderable {
public:
  Ptr<CFlareConfiguration> re_pfcConfig;
  Color4f re_vColor = Color4f(1, 1, 1, 1);  // light colour and glare strength (alpha)
  FLOAT re_fHotSpot = 100.0f;
  FLOAT re_fFallOff = 160.0f;
  FLOAT re_fCoverageOverride = -1.0f;
  FLOAT re_fGlaringOverride = -1.0f;
  FlareColorType re_fctColorType = FCT_LINEAR;
  Ptr<CGenericAnimator> re_pgaGenericAnimator;

  CFlareRenderable();
  ~CFlareRenderable() override;
  CDataType *mdGetDataType(void) const override;
  FLOAT GetCoverage(void) const;
  FLOAT GetGlaring(void) const;
  Box3f GetBoundingBox(void) const override;
  FLOAT GetCullDistance(void) const override { return re_fFallOff; }
  FLOAT TestRay(void) override { return 0.0f; }
  // A flare command culled at the fall-off distance, kept only in views
  // whose chain of parents ends at the frame's root view.
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
};

class CFlareObjRenCmd : public CObjRenCmd {
public:
  CViewRenCmd *forc_pvrcOwnView = nullptr;  // where the flare was collected
  ~CFlareObjRenCmd() override = default;
  // Fog of the command's volume around the renderable's Render.
  void Execute(void) override;
  // Remembers its own view and goes into the root view's list.
  void Submit(void) override;
};

// Settings: the quality (0 none, 1 only the parts at the screen centre, 2 all
// parts, 3 with the glare) and the switch of all flares.
extern INDEX efx_iLensFlareQuality;
extern BOOL ren_bFlares;

// The pieces of the drawing, for its callers and tests.
// The measured square: its size in pixels (at least 4), its half-size in
// world units and its area in pixels.
struct SFlareTestSquare {
  FLOAT fts_fPixels;
  FLOAT fts_fHalfSize;
  FLOAT fts_fArea;
};
SFlareTestSquare renGetFlareTestSquare(FLOAT fCoverage, FLOAT fWorldPerPixel);
#define FLARE_MAX_SQUARE_PIXELS 16384.0f
// The expected coverage e of the square, and the visibility V of v visible
// pixels of it.
FLOAT renGetFlareExpectedCoverage(const SFlareTestSquare &fts);
FLOAT renGetFlareVisibility(const SFlareTestSquare &fts, ULONG ulVisiblePixels);
// 1 up to the hot spot, 0 from the fall-off on; a fall-off not beyond the
// hot spot cuts off at the hot spot.
FLOAT renGetFlareDistanceFade(FLOAT fHotSpot, FLOAT fFallOff, FLOAT fDistance);
// Whether a part of that offset is drawn at the quality.
BOOL renIsFlarePartDrawn(INDEX iQuality, FLOAT fOffset);
// The glare's alpha (0..255) for the quality, the clamped glaring, the
// screen-centre distance r, the light's alpha and the visibility.
INDEX renGetFlareGlareAlpha(INDEX iQuality, FLOAT fGlaring, FLOAT fCentreDistance, FLOAT fLightAlpha,
                            FLOAT fVisibility);
// The frame's glare colour with white of that alpha added, each byte
// limited to 255.
COLOR renAddFlareGlare(COLOR col, INDEX iAlpha);

// The service "FlareConfiguration": the flare file type is registered
// while it runs.
void svcStartFlareConfiguration(void);
void svcStopFlareConfiguration(void);
