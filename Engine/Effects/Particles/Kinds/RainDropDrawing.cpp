// Placed drops on the GL device: the drop records in a leased device buffer,
// filled when they change, the ground map as a float texture made when the
// map changes, and the material drawn over the records with the placement
// set (DropPlacement.h).

#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainDropFrame.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include <algorithm>
#include <vector>

// Seconds the records' buffer stays leased while the rain is not drawn.
#define RPE_RECORDS_LEASE_TIME 5.0f
// Bytes of a drop's vertex record: two four-float halves.
#define RPE_RECORD_BYTES 32
// Maps with more pixels along a side keep to the quad writer (the ground
// texture takes 8 bytes a pixel).
#define RPE_MAX_GROUND_SIDE 2048

namespace {

// Whether the device that made the ground texture is the current one and
// the handle still names a texture of the map's shape.
BOOL HasOwnGroundTexture(const SRainDropRecords &rdr, INDEX ctX, INDEX ctZ) {
  if (rdr.rdr_iGroundTexture == 0 || rdr.rdr_pgdGround != gfx_pGfxDevice) return FALSE;
  const SGfxTexture *ptx = gfxGetTexture(rdr.rdr_iGroundTexture);
  return ptx != nullptr && ptx->tx_ubFormat == GFX_RGBA16 && ptx->tx_uwWidth == ctX && ptx->tx_uwHeight == ctZ;
}

}  // namespace

void CRainParticleEffect::ReleaseGroundTexture(void) const {
  SRainDropRecords &rdr = rpe_rdrDrops;
  // A device that is gone took its textures along.
  BOOL bAlive = FALSE;
  for (INDEX i = 0; i < gfxGetDeviceCount(); i++) bAlive |= gfxGetDevice(i) == rdr.rdr_pgdGround;
  if (bAlive && rdr.rdr_iGroundTexture != 0 && rdr.rdr_pgdGround == gfx_pGfxDevice) {
    gfx_pGfxDevice->DeleteTexture(rdr.rdr_iGroundTexture);
  }
  rdr.rdr_iGroundTexture = 0;
  rdr.rdr_pgdGround = nullptr;
  rdr.rdr_ulGroundMap = 0;
}

// The ground map's texture on the current device: at each pixel the four
// samples the ground between it and its next ones reads (DropPlacement.hs),
// so the program reads them at once; 0 when it cannot be made.
static INDEX RainGroundTexture(const CRainParticleEffect &rpe) {
  SRainDropRecords &rdr = rpe.rpe_rdrDrops;
  const INDEX ctX = rpe.rpe_iHeightMapSizeX, ctZ = rpe.rpe_iHeightMapSizeZ;
  if (HasOwnGroundTexture(rdr, ctX, ctZ) && rdr.rdr_ulGroundMap == rpe.rpe_ulMapGeneration) {
    return rdr.rdr_iGroundTexture;
  }
  rpe.ReleaseGroundTexture();
  if (!rpe.HasUsableHeightMap() || ctX > RPE_MAX_GROUND_SIDE || ctZ > RPE_MAX_GROUND_SIDE) return 0;
  if (ctX > gfx_pixMaxTextureSize || ctZ > gfx_pixMaxTextureSize) return 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX iTexture = pgd->CreateTexture(ctX, ctZ, 1, FALSE, GFX_RGBA16);
  if (iTexture == 0) return 0;
  std::vector<UWORD> auwTexels((size_t)ctX * ctZ * 4);
  const UWORD *puw = &rpe.rpe_auwHeightMap[0];
  UWORD *puwTexel = auwTexels.data();
  for (INDEX j = 0; j < ctZ; j++) {
    const INDEX jNext = std::min(j + 1, ctZ - 1);
    for (INDEX i = 0; i < ctX; i++, puwTexel += 4) {
      const INDEX iNext = std::min(i + 1, ctX - 1);
      puwTexel[0] = puw[i + j * ctX];
      puwTexel[1] = puw[iNext + j * ctX];
      puwTexel[2] = puw[i + jNext * ctX];
      puwTexel[3] = puw[iNext + jNext * ctX];
    }
  }
  pgd->UploadTexture(iTexture, auwTexels.data(), GFX_RGBA16, 0, 0, 0, 0);
  rdr.rdr_iGroundTexture = iTexture;
  rdr.rdr_pgdGround = pgd;
  rdr.rdr_ulGroundMap = rpe.rpe_ulMapGeneration;
  return iTexture;
}

BOOL CRainParticleEffect::DrawPlacedDrops(const SShaderDropPlacement &sdpFrame, INDEX ctDrops) const {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL || ctDrops <= 0) return FALSE;
  const SParticleSetup &ps = prtGetSetup();
  if (ps.ps_bBatching || ps.ps_pspMaterial == nullptr) return FALSE;
  CShaderLayerList *psll = ps.ps_pspMaterial->GetLayerList();
  if (!shaLayersPlaceDrops(psll)) return FALSE;
  SRainDropRecords &rdr = rpe_rdrDrops;
  const INDEX ctVertices = ctDrops * 4;
  if (rdr.rdr_afRecords.Count() != ctVertices * (RPE_RECORD_BYTES / 4)) return FALSE;
  const INDEX iGround = RainGroundTexture(*this);
  if (iGround == 0) return FALSE;

  // The records, in a buffer filled again only when they changed.
  const SLONG slSize = ctVertices * RPE_RECORD_BYTES;
  BOOL bCreated = FALSE;
  const ULONG ulLease =
    gfxLeaseVertexOrIndexBuffer(&rdr, GFX_STATIC, GFX_UNDEFINED, slSize, RPE_RECORDS_LEASE_TIME, &bCreated);
  if (ulLease == 0 || ulLease == (ULONG)-1) return FALSE;
  const INDEX iBuffer = gfxGetLeasedBuffer(ulLease);
  if (iBuffer == 0) return FALSE;
  if (bCreated || rdr.rdr_iFilledBuffer != iBuffer || rdr.rdr_ulFilledGeneration != rdr.rdr_ulGeneration) {
    rdr.rdr_iFilledBuffer = 0;
    if (pgd->FillBuffer(iBuffer, rdr.rdr_afRecords.sa_pItems, slSize, 0) == nullptr) return FALSE;
    rdr.rdr_iFilledBuffer = iBuffer;
    rdr.rdr_ulFilledGeneration = rdr.rdr_ulGeneration;
  }

  SShaderDropPlacement sdp = sdpFrame;
  sdp.sdp_iGroundTexture = iGround;
  static const IDENT idTexture("Texture"), idColors("Colors"), idIllumination("Illumination");
  pgd->SetObjectPlacement(Matrix34f::Identity());
  shaResetStreams();
  shaSetStream(SHA_POSITION, iBuffer, GFX_FLOAT4, 0, slSize, RPE_RECORD_BYTES, IDENT());
  shaSetStream(SHA_POSPIVOT, iBuffer, GFX_FLOAT4, 16, slSize - 16, RPE_RECORD_BYTES, IDENT());
  // The names the material's maps look for stand where the quads' arrays
  // would be; the placing program reads the records and constants instead.
  shaSetStream(SHA_TEXCOORD0, iBuffer, GFX_FLOAT2, 0, slSize, RPE_RECORD_BYTES, idTexture);
  shaSetStream(SHA_COLOR0, iBuffer, GFX_COLOR, 0, slSize, RPE_RECORD_BYTES, idColors);
  shaSetStream(SHA_COLOR1, iBuffer, GFX_COLOR, 0, slSize, RPE_RECORD_BYTES, idIllumination);
  shaSetPrimitives(GFX_QUADS, ctDrops, 0);
  shaSetDropPlacement(&sdp);
  CShaderModifierList *psml = ps.ps_psmlModifiers;
  if (psml != nullptr) shaPushModifiers(psml);
  shaRenderSurfaces(psll, FALSE);
  if (psml != nullptr) shaPopModifiers();
  shaSetDropPlacement(nullptr);
  shaResetStreams();
  if (prfIsProfilingActive()) {
    static const IDENT idParticles("Particles");
    prfAddToScope(idParticles, (FLOAT)ctDrops);
  }
  return TRUE;
}
