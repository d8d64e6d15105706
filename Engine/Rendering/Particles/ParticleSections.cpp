/*
 * Draws the particle batch in consecutive runs of quads, each picking up where the one before
 * stopped. A flush counts how many remaining quads lie beyond the depth limit, and the draw
 * function binds that run's streams by mode and renders the material's layers. pb_iFirstUnflushed
 * carries the progress between calls, so the limits should come from far to near, like the keys.
 */
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Effects/Instances/ParticleRendering.h"

// How many keys from the first on lie beyond the limit; the scan takes four
// keys a step while four remain.
static INDEX CountKeysBeyond(const SParticleSortKey *apsk, INDEX ctKeys, FLOAT fDepthLimit) {
  // The keys run from far to near, so the first one not beyond the limit ends the count: depths
  // 90, 70, 50, 30 with limit 60 give 2. A depth equal to the limit is not beyond it. The negated
  // comparisons also stop at a NaN depth.
  INDEX ct = 0;
  while (ct + 4 <= ctKeys) {
    if (!(apsk[ct + 0].psk_fDepth > fDepthLimit)) return ct;
    if (!(apsk[ct + 1].psk_fDepth > fDepthLimit)) return ct + 1;
    if (!(apsk[ct + 2].psk_fDepth > fDepthLimit)) return ct + 2;
    if (!(apsk[ct + 3].psk_fDepth > fDepthLimit)) return ct + 3;
    ct += 4;
  }
  while (ct < ctKeys && apsk[ct].psk_fDepth > fDepthLimit) ct++;
  return ct;
}

// Whether the arrays the mode reads hold what the counts say.
static BOOL HasItsData(const CParticleBatch &pb, INDEX ctQuads) {
  // In buffer mode the vertices are on the device, so only the indices can be checked here. The
  // width is chosen by the whole batch's quad count, not by ctQuads, which picks the same array
  // that SetBufferStreams reads.
  if (pb.pb_iMode == 1) {
    return (pb.HasWideIndices() ? pb.pb_aulIndices.Count() : pb.pb_auwIndices.Count()) >= ctQuads * 6;
  }
  const INDEX ctVertices = ctQuads * 4;
  return pb.pb_avPositions.Count() >= ctVertices && pb.pb_avTexCoords.Count() >= ctVertices &&
         pb.pb_acolColors.Count() >= ctVertices && pb.pb_acolIllumination.Count() >= ctVertices &&
         pb.pb_appPivots.Count() >= ctVertices;
}

static BOOL HasHalfFloatVertices(void) { return (gfx_ulCapabilities & GFXF_HALFVERTEX) != 0; }

static void SetBufferStreams(CParticleBatch &pb, INDEX iFirst, INDEX ct) {
  static const IDENT idTexture("Texture"), idColors("Colors"), idIllumination("Illumination");
  // Each attribute is one block for the whole batch, so the offsets scale with all its vertices,
  // not with the section's. For 100 vertices the texture coordinates start at byte 1200, the
  // colours at 2000, the illumination at 2400 and the pivots at 2800.
  const INDEX ctV = pb.pb_ctVertices;
  const INDEX iBuffer = pb.pb_iBuffer;
  shaResetStreams();
  shaSetStream(SHA_POSITION, iBuffer, GFX_FLOAT3, 0, ctV * 12, 12, IDENT());
  shaSetStream(SHA_TEXCOORD0, iBuffer, GFX_FLOAT2, ctV * REN_PARTICLE_TEXCOORD_OFFSET, ctV * 8, 8, idTexture);
  shaSetStream(SHA_COLOR0, iBuffer, GFX_COLOR, ctV * REN_PARTICLE_COLOR_OFFSET, ctV * 4, 4, idColors);
  shaSetStream(SHA_COLOR1, iBuffer, GFX_COLOR, ctV * REN_PARTICLE_ILLUM_OFFSET, ctV * 4, 4, idIllumination);
  if (HasHalfFloatVertices()) {
    shaSetStream(SHA_POSPIVOT, iBuffer, GFX_HALF4, ctV * REN_PARTICLE_PIVOT_OFFSET, ctV * 8, 8, IDENT());
  }
  // Only the indices select the section; the vertex streams stay whole. At 16384 quads the highest
  // vertex number is 65535, which still fits 16 bits.
  if (pb.HasWideIndices()) {
    shaSetStreamFromMemory(SHA_INDEX, &pb.pb_aulIndices[iFirst * 6], GFX_ULONG, ct * 24, 4, IDENT());
  } else {
    shaSetStreamFromMemory(SHA_INDEX, &pb.pb_auwIndices[iFirst * 6], GFX_UWORD, ct * 12, 2, IDENT());
  }
  shaSetPrimitives(GFX_TRIANGLES, 2 * ct, 0);
}

static void SetMemoryStreams(CParticleBatch &pb, INDEX iFirst, INDEX ct) {
  static const IDENT idTexture("Texture"), idColors("Colors"), idIllumination("Illumination");
  // There are no indices in this mode: the quads are drawn in the order they stand in the arrays.
  // Five quads from quad 10 on are vertices 40 to 59.
  const INDEX iV = iFirst * 4, ctV = ct * 4;
  shaResetStreams();
  shaSetStreamFromMemory(SHA_POSITION, &pb.pb_avPositions[iV], GFX_FLOAT3, ctV * 12, 12, IDENT());
  shaSetStreamFromMemory(SHA_TEXCOORD0, &pb.pb_avTexCoords[iV], GFX_FLOAT2, ctV * 8, 8, idTexture);
  shaSetStreamFromMemory(SHA_COLOR0, &pb.pb_acolColors[iV], GFX_COLOR, ctV * 4, 4, idColors);
  shaSetStreamFromMemory(SHA_COLOR1, &pb.pb_acolIllumination[iV], GFX_COLOR, ctV * 4, 4, idIllumination);
  if (HasHalfFloatVertices()) {
    shaSetStreamFromMemory(SHA_POSPIVOT, &pb.pb_appPivots[iV], GFX_HALF4, ctV * 8, 8, IDENT());
  } else {
    // The widened pivots take 12 bytes a vertex instead of 8, so format, size and stride change
    // together.
    const Vector3f *av = prtExpandCentreOffsets(ctV, &pb.pb_appPivots[iV]);
    shaSetStreamFromMemory(SHA_POSPIVOT, av, GFX_FLOAT3, ctV * 12, 12, IDENT());
  }
  shaSetPrimitives(GFX_QUADS, ct, 0);
}

INDEX renFlushParticleSection(FLOAT fDepthLimit) {
  CParticleBatch &pb = renGetParticleBatch();
  if (!pb.pb_bOn || pb.pb_ctVertices <= 0) return 0;
  static const IDENT idFlushSection("Flush section");
  CProfileScope ps(idFlushSection);

  const INDEX ctQuads = pb.GetQuadCount();
  // Only a sorted batch is drawn by its keys.
  if (pb.pb_iMode > 0 && pb.pb_apskKeys.Count() != ctQuads) return 0;
  const INDEX iFirst = pb.pb_iFirstUnflushed;
  // A first quad equal to the count means that the batch has been drawn to its end.
  if (iFirst < 0 || iFirst >= ctQuads) return 0;
  if (!HasItsData(pb, ctQuads)) return 0;

  INDEX ct = 0;
  // Tested before the mode because this case needs no keys: with 100 quads and 30 drawn, the
  // remaining 70 go at once.
  if (fDepthLimit >= REN_FLUSH_ALL) {
    ct = ctQuads - iFirst;
  } else if (pb.pb_iMode > 0) {
    ct = CountKeysBeyond(&pb.pb_apskKeys[iFirst], ctQuads - iFirst, fDepthLimit);
  }
  if (ct <= 0) return 0;

  renDrawParticleQuads(pb, iFirst, ct);
  // Moving the start on keeps the next section from drawing these quads again.
  pb.pb_iFirstUnflushed = iFirst + ct;
  return ct;
}

void renDrawParticleQuads(CParticleBatch &pb, INDEX iFirst, INDEX ct) {
  if (ct <= 0 || iFirst < 0 || iFirst + ct > pb.GetQuadCount() || !HasItsData(pb, iFirst + ct)) return;
  gfx_pGfxDevice->SetObjectPlacement(pb.pb_mPlacement);
  if (pb.pb_iMode == 1) {
    SetBufferStreams(pb, iFirst, ct);
  } else {
    SetMemoryStreams(pb, iFirst, ct);
  }
  CShaderPreset *psp = pb.pb_pspMaterial.Get();
  if (psp != nullptr) {
    // The modifiers apply to this material's layers only, so each push needs its pop.
    shaPushModifiers(pb.pb_psmlModifiers);
    shaRenderSurfaces(psp->GetLayerList(), FALSE);
    shaPopModifiers();
  }
}
