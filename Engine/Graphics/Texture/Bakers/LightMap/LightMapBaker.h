#pragma once
// "Light map": bakes a model's static lighting into its light-map texture.
// The world's lights whose influence reaches the model draw into the image
// (dark lights last), then it is dilated over chart edges, its uncovered
// texels turn grey, and it is optionally supersampled, blurred and
// contrasted. The occlusion settings and the ambient mask cache are kept
// for the lights' drawing.

#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/AmbientMaskCache.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MetaPointerValue.h"

// The colour of a texel no light or dilation reached (grey, alpha 0).
#define TEX_UNCOVERED_LIGHTMAP_TEXEL 0x007F7F7FUL
// Above this many pixels the 2 x 2 supersampling is refused (its block is
// four times the image).
#define TEX_LIGHTMAP_MAX_ANTIALIASED_PIXELS (1024 * 1024)
// The stored layout; older bakes had no ambient brightness of their own.
#define TEX_LIGHTMAP_BAKER_FORMAT 13

// The uncovered share above which a bake warns (clamped to 0..1 at use).
extern FLOAT tex_fLightMapCoverageThreshold;

class CTextureBakerLightMap : public CTextureBaker {
public:
  FLOAT tb_fBlurStrength = 0.5f;        // "blur amount", 0..1
  BOOL tb_bAntiAliasing = TRUE;         // "anti-aliasing"
  FLOAT tb_fDepthPrecision = 0.5f;      // "shadow precision", 0.1..2
  FLOAT tb_fAmbientBrightness = 0.0f;   // "ambient brightness", -1..1
  BOOL tb_bAmbientOcclusion = TRUE;     // "directional ambient occlusion"
  FLOAT tb_fOcclusionRadius = 25.0f;    // "occlusion radius [m]", whole, >= 0
  INDEX tb_iOcclusionBlurRadius = 12;   // "occlusion blur radius [pix]", 0..16
  INDEX tb_ctNumSamples = 36;           // "occlusion samples", 6..256
  FLOAT tb_fFillBrightness = 0.3f;      // "occlusion fill brightness", 0..1
  FLOAT tb_fMaskPrecision = 0.5f;       // "occlusion mask precision", 0.1..1
  FLOAT tb_fContrast = 1.0f;            // "contrast", 0.1..10
  Ptr<CAmbientMaskCache> tb_pamcDirectionalAmbientMask;  // shared between copies
  FLOAT tb_fAspectRatio = 1.0f;         // "Aspect ratio"
  FLOAT tb_fImportance = 1.0f;          // "Relative importance factor"

  // The format the object was read with, -1 when it was not read.
  SLONG tb_slReadFormat = -1;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;

  // After an edit: clamps the members, drops the mask cache when an
  // occlusion setting changed, and holds a cache exactly while ambient
  // occlusion is on.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  // After a read: a cache while ambient occlusion is on; older bakes without
  // an ambient brightness get 0.4.
  void mdPostRead(void);

  // The kernel number the blur uses (1 + 5 x strength), 0 for no blur.
  INDEX GetBlurKernel(void) const;

private:
  void ClampMembers(void);
  void KeepMaskCacheForOcclusion(void);
  // Steps 4..9 of a bake on an image of the target's (maybe doubled) size.
  void LightAndCover(SBakeTarget &bt);
};
