// The scene's particle batch on its way to the screen: sorted far to near
// and uploaded when the flushing command starts, drawn in sections among the
// translucent objects, then emptied for the next scene.

#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

// Seconds a batch buffer stays leased without use.
#define PRT_BATCH_LEASE_TIME 1.0f
// The batch buffer's size is a multiple of this many bytes.
#define PRT_BATCH_BUFFER_STEP (REN_PARTICLE_VERTEX_BYTES * 4 * 1024)

// The modifier list that binds the batch's texture while it is flushed;
// made on first use and kept for the program's life.
static CShaderModifierList *_psmlFlushModifiers = nullptr;
static CConstantShaderModifier *_pcsmFlushTexture = nullptr;
static CShaderArgValTexture *_psavFlushTexture = nullptr;

INDEX prtLeaseBatchBuffer(SLONG slSize, BOOL bIndices) {
  // The batch buffers are made for the hardware device.
  if (CODEGUARD_CHECK(gfx_pGfxDevice == nullptr)) return -1;
  if (CODEGUARD_CHECK(gfx_gaCurrentAPI != GFX_API_OGL)) return -1;
  static const UBYTE aubKeys[2] = {0, 0};
  // A device buffer, written once a frame and drawn by every section; its
  // size grows in steps so that batches of about the same size keep it.
  const SLONG slStep = PRT_BATCH_BUFFER_STEP;
  if (slSize <= 0 || slSize > 0x7FFFFFFF - slStep) return -1;
  const SLONG slLeased = (slSize + slStep - 1) / slStep * slStep;
  BOOL bCreated = FALSE;
  const ULONG ulLease = gfxLeaseVertexOrIndexBuffer(&aubKeys[bIndices ? 1 : 0], GFX_STATIC,
                                                    bIndices ? GFX_UWORD : GFX_UNDEFINED, slLeased,
                                                    PRT_BATCH_LEASE_TIME, &bCreated);
  if (ulLease == 0 || ulLease == (ULONG)-1) return -1;
  const INDEX iBuffer = gfxGetLeasedBuffer(ulLease);
  return iBuffer != 0 ? iBuffer : -1;
}

// Exchanges the storage of two arrays (items, count, capacity and step).
template<class T> static void SwapBatchArrays(CStaticStackArray<T> &a, CStaticStackArray<T> &b) {
  std::swap(a.sa_pItems, b.sa_pItems);
  std::swap(a.sa_ctCount, b.sa_ctCount);
  std::swap(a.sa_ctCapacity, b.sa_ctCapacity);
  std::swap(a.sa_ctAllocationStep, b.sa_ctAllocationStep);
}

// Quad by quad in key order into the (empty) immediate arrays, then the two
// sets exchange their storage. The keys keep the quads' places before the
// move; the sections draw the k-th key's quad from place k.
template<class T> static void CopyQuadsInKeyOrder(const CParticleBatch &pb, const CStaticStackArray<T> &aFrom,
                                                  CStaticStackArray<T> &aTo) {
  const INDEX ctQuads = pb.pb_apskKeys.Count();
  aTo.PopAll();
  aTo.Reserve(ctQuads * 4);
  T *pTo = aTo.sa_pItems;
  for (INDEX k = 0; k < ctQuads; k++, pTo += 4) {
    const T *pFrom = &aFrom.sa_pItems[pb.pb_apskKeys[k].psk_iQuad * 4];
    for (INDEX j = 0; j < 4; j++) new (&pTo[j]) T(pFrom[j]);
  }
  aTo.sa_ctCount = ctQuads * 4;
}

static void RearrangeBatch(CParticleBatch &pb) {
  CParticleBatch &pbTo = prtGetImmediateArrays();
  CopyQuadsInKeyOrder(pb, pb.pb_avPositions, pbTo.pb_avPositions);
  CopyQuadsInKeyOrder(pb, pb.pb_avTexCoords, pbTo.pb_avTexCoords);
  CopyQuadsInKeyOrder(pb, pb.pb_acolColors, pbTo.pb_acolColors);
  CopyQuadsInKeyOrder(pb, pb.pb_acolIllumination, pbTo.pb_acolIllumination);
  CopyQuadsInKeyOrder(pb, pb.pb_appPivots, pbTo.pb_appPivots);
  SwapBatchArrays(pb.pb_avPositions, pbTo.pb_avPositions);
  SwapBatchArrays(pb.pb_avTexCoords, pbTo.pb_avTexCoords);
  SwapBatchArrays(pb.pb_acolColors, pbTo.pb_acolColors);
  SwapBatchArrays(pb.pb_acolIllumination, pbTo.pb_acolIllumination);
  SwapBatchArrays(pb.pb_appPivots, pbTo.pb_appPivots);
  pbTo.pb_avPositions.PopAll();
  pbTo.pb_avTexCoords.PopAll();
  pbTo.pb_acolColors.PopAll();
  pbTo.pb_acolIllumination.PopAll();
  pbTo.pb_appPivots.PopAll();
  pbTo.pb_avPivotScratch.PopAll();
  pb.pb_iMode = 2;
}

// Six indices per quad in key order: triangles 0-1-2 and 0-2-3.
template<class T> static void WriteQuadIndices(CParticleBatch &pb, CStaticStackArray<T> &aIndices) {
  const INDEX ctQuads = pb.pb_apskKeys.Count();
  aIndices.PopAll();
  aIndices.Reserve(ctQuads * 6);
  T *p = aIndices.sa_pItems;
  for (INDEX k = 0; k < ctQuads; k++, p += 6) {
    const T v = (T)(pb.pb_apskKeys[k].psk_iQuad * 4);
    p[0] = v;
    p[1] = (T)(v + 1);
    p[2] = (T)(v + 2);
    p[3] = v;
    p[4] = (T)(v + 2);
    p[5] = (T)(v + 3);
  }
  aIndices.sa_ctCount = ctQuads * 6;
}

// The five arrays one after the other in one leased buffer, and the quads'
// indices in key order; FALSE when no buffer could be had.
static BOOL UploadBatch(CParticleBatch &pb) {
  // The buffer holds the offsets only as halves.
  if (!(gfx_ulCapabilities & GFXF_HALFVERTEX)) return FALSE;
  const INDEX ctVertices = pb.pb_ctVertices;
  if (ctVertices > 0x7FFFFFFF / REN_PARTICLE_VERTEX_BYTES) return FALSE;
  const INDEX iBuffer = prtLeaseBatchBuffer(ctVertices * REN_PARTICLE_VERTEX_BYTES, FALSE);
  if (iBuffer < 0) return FALSE;
  UBYTE *pub = (UBYTE *)gfx_pGfxDevice->LockBuffer(iBuffer, GFX_WRITE, ctVertices * REN_PARTICLE_VERTEX_BYTES, 0);
  if (pub == nullptr) return FALSE;
  memcpy(pub, &pb.pb_avPositions[0], (size_t)ctVertices * 12);
  memcpy(pub + (size_t)ctVertices * REN_PARTICLE_TEXCOORD_OFFSET, &pb.pb_avTexCoords[0], (size_t)ctVertices * 8);
  memcpy(pub + (size_t)ctVertices * REN_PARTICLE_COLOR_OFFSET, &pb.pb_acolColors[0], (size_t)ctVertices * 4);
  memcpy(pub + (size_t)ctVertices * REN_PARTICLE_ILLUM_OFFSET, &pb.pb_acolIllumination[0], (size_t)ctVertices * 4);
  memcpy(pub + (size_t)ctVertices * REN_PARTICLE_PIVOT_OFFSET, &pb.pb_appPivots[0], (size_t)ctVertices * 8);
  gfx_pGfxDevice->UnlockBuffer(iBuffer);
  // Past sixteen bits of vertices the indices take 32.
  if (pb.HasWideIndices()) {
    WriteQuadIndices(pb, pb.pb_aulIndices);
  } else {
    WriteQuadIndices(pb, pb.pb_auwIndices);
  }
  pb.pb_iBuffer = iBuffer;
  pb.pb_iMode = 1;
  return TRUE;
}

// The camera's position from the world-to-view matrix of the view being
// drawn: its rotation transposed, applied to its translation, negated.
static Vector3f CameraPosition(void) {
  const Matrix34f &mView = renGetCurrentView().vrc_mPlacement;
  return -(mView.Rotation().Transposed() * mView.Translation());
}

void prtPrepareBatch(void) {
  CParticleBatch &pb = renGetParticleBatch();
  pb.pb_apskKeys.PopAll();
  pb.pb_auwIndices.PopAll();
  pb.pb_aulIndices.PopAll();
  pb.pb_iMode = 0;
  const INDEX iMethod = prt_iBatchSortingMethod;
  if (iMethod <= 0) return;
  const INDEX ctQuads = pb.pb_ctVertices / 4;
  {
    static const IDENT idPrepare("Prepare for sorting");
    CProfileScope ps(idPrepare);
    const Vector3f vCamera = CameraPosition();
    pb.pb_apskKeys.Reserve(ctQuads);
    SParticleSortKey *apsk = pb.pb_apskKeys.sa_pItems;
    const Vector3f *av = pb.pb_avPositions.sa_pItems;
    for (INDEX i = 0; i < ctQuads; i++, av += 4) {
      apsk[i].psk_iQuad = i;
      apsk[i].psk_fDepth = Length((av[0] + av[1] + av[2] + av[3]) * 0.25f - vCamera);
    }
    pb.pb_apskKeys.sa_ctCount = ctQuads;
  }
  {
    static const IDENT idSort("Sort");
    CProfileScope ps(idSort);
    // Distances compared as their bits (signed), which orders them by value.
    std::sort(&pb.pb_apskKeys[0], &pb.pb_apskKeys[0] + ctQuads, [](const SParticleSortKey &a, const SParticleSortKey &b) {
      return std::bit_cast<SLONG>(a.psk_fDepth) > std::bit_cast<SLONG>(b.psk_fDepth);
    });
  }
  if (iMethod == 1) {
    static const IDENT idUpload("Upload vertices");
    CProfileScope ps(idUpload);
    if (UploadBatch(pb)) return;
  }
  static const IDENT idRearrange("Rearrange vertices");
  CProfileScope ps(idRearrange);
  RearrangeBatch(pb);
}

// The batch's texture bound under its argument name while it is flushed.
static CShaderModifierList *FlushModifiers(CParticleBatch &pb) {
  if (pb.pb_ptxTexture.Get() == nullptr || pb.pb_idTextureArgument.IsEmpty()) return nullptr;
  if (_psmlFlushModifiers == nullptr) {
    _psmlFlushModifiers = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
    _pcsmFlushTexture = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
    _psavFlushTexture = memNewTypedObject<CShaderArgValTexture>(mdTypeOf<CShaderArgValTexture>());
    _pcsmFlushTexture->csm_psav = _psavFlushTexture;
    _psmlFlushModifiers->Add(_pcsmFlushTexture);
  }
  _pcsmFlushTexture->csm_idDst = pb.pb_idTextureArgument;
  _psavFlushTexture->value = pb.pb_ptxTexture;
  return _psmlFlushModifiers;
}

BOOL prtStartFlushing(void) {
  static const IDENT idStart("Start flushing"), idParticles("Particles");
  CProfileScope ps(idStart);
  prt_iBatchSortingMethod = std::clamp<INDEX>(prt_iBatchSortingMethod, 0, 2);
  CParticleBatch &pb = renGetParticleBatch();
  pb.pb_ctVertices = pb.pb_acolColors.Count();
  pb.pb_iFirstUnflushed = 0;
  // Arrays that do not add up (or no shader to draw with) draw nothing.
  const BOOL bWhole = pb.pb_avPositions.Count() == pb.pb_ctVertices && pb.pb_avTexCoords.Count() == pb.pb_ctVertices &&
                      pb.pb_acolIllumination.Count() == pb.pb_ctVertices && pb.pb_appPivots.Count() == pb.pb_ctVertices;
  if (pb.pb_ctVertices < 4 || !bWhole || pb.pb_pspMaterial.Get() == nullptr) {
    pb.pb_bOn = FALSE;
    return FALSE;
  }
  pb.pb_ctVertices -= pb.pb_ctVertices % 4;
  pb.pb_bOn = TRUE;
  prfAddToScope(idParticles, (FLOAT)pb.GetQuadCount());
  pb.pb_psmlModifiers = FlushModifiers(pb);
  prtPrepareBatch();
  return TRUE;
}

INDEX prtFlushSection(FLOAT fDepth) { return renFlushParticleSection(fDepth); }

void prtFinishFlushing(void) {
  CParticleBatch &pb = renGetParticleBatch();
  if (pb.pb_bOn && pb.GetQuadCount() > 0) {
    static const IDENT idFinish("Finish flushing");
    CProfileScope ps(idFinish);
    prtFlushSection(REN_FLUSH_ALL);
  }
  prtEmptyBatch();
}

void prtEmptyBatch(void) {
  renGetParticleBatch().Clear();
  prtGetImmediateArrays().pb_avPivotScratch.PopAll();
  if (_psavFlushTexture != nullptr) _psavFlushTexture->value = nullptr;
}
