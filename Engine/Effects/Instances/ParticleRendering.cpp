/*
 * Keeps the one set-up state through which the quad writers find their output arrays, and draws
 * the immediate set. Set-up always points the output at the immediate arrays; an accepted batch
 * offer then redirects it, so the offer has to come after set-up and before the first quad. The
 * render call depends on the material, modifiers and batching flag left by the last set-up, and
 * empties what that effect wrote so that the next one starts clean.
 */
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"

BOOL prt_bAllowBatching = TRUE;
INDEX prt_iBatchSortingMethod = 2;
FLOAT prt_fParticleBias = 1.0f;

static SParticleSetup _psParticleSetup;

const SParticleSetup &prtGetSetup(void) { return _psParticleSetup; }

// The set is built on the first call and the same one is returned from then on, so pointers to its
// arrays stay good between effects.
CParticleBatch &prtGetImmediateArrays(void) {
  static CParticleBatch s_pbImmediate;
  return s_pbImmediate;
}

// The five output pointers at a set of arrays.
static SParticleOutput OutputTo(CParticleBatch &pb) {
  SParticleOutput po;
  // These point at the array objects, not at their elements, so they stay right when a writer
  // makes an array grow.
  po.po_pavPositions = &pb.pb_avPositions;
  po.po_pavTexCoords = &pb.pb_avTexCoords;
  po.po_pacolColors = &pb.pb_acolColors;
  po.po_pacolIllumination = &pb.pb_acolIllumination;
  po.po_pappOffsets = &pb.pb_appPivots;
  return po;
}

SParticleOutput &prtGetOutput(void) { return _psParticleSetup.ps_poOutput; }

// The one static texture of a list that is exactly one constant modifier
// holding a texture value, with the argument it binds to; null otherwise.
static CStaticTexture *FindBatchTexture(CShaderModifierList *psml, IDENT &idArgument) {
  // A batch records one texture and one argument name, so a list with a second modifier could not
  // be carried by it.
  if (psml == nullptr || psml->Count() != 1) return nullptr;
  const CConstantShaderModifier *pcsm = dynamic_cast<const CConstantShaderModifier *>((*psml)[0]);
  if (pcsm == nullptr) return nullptr;
  CShaderArgValTexture *psav = dynamic_cast<CShaderArgValTexture *>(pcsm->csm_psav);
  if (psav == nullptr) return nullptr;
  // Reading the pointer follows a reloaded texture to its successor.
  CStaticTexture *ptx = dynamic_cast<CStaticTexture *>(psav->value.Get());
  if (ptx == nullptr) return nullptr;
  // Written only on success; after a null result the caller must not rely on it.
  idArgument = pcsm->csm_idDst;
  return ptx;
}

void prtSetupParticleEffect(CShaderPreset *pspMaterial, CShaderModifierList *psmlModifiers) {
  SParticleSetup &ps = _psParticleSetup;
  CStaticStackArray<Box2f> &aboxFrames = texGetFrameTable();
  // Until a frame table is built this is the sole rectangle in an emptied table, so whatever frame
  // number a quad asks for wraps to the whole texture.
  aboxFrames.Push() = Box2f(0.0f, 0.0f, 1.0f, 1.0f);
  texSetCurrentFrameTable(&aboxFrames);
  ps.ps_vUVTransform = Vector4f(1, 1, 0, 0);
  ps.ps_pspMaterial = pspMaterial;
  ps.ps_psmlModifiers = psmlModifiers;
  // The batch fields are cleared first so that a texture left by the previous effect cannot pass
  // the checks in prtTryBatchParticles.
  ps.ps_ptxBatchTexture = nullptr;
  ps.ps_iBatchTexture = 0;
  ps.ps_idTextureArgument = IDENT();
  IDENT idArgument;
  CStaticTexture *ptx = FindBatchTexture(psmlModifiers, idArgument);
  if (ptx != nullptr) {
    // The texture prepares itself (uploads, or takes its atlas page).
    const INDEX iGfx = ptx->GetGfxTexture();
    // Read after GetGfxTexture, since taking an atlas page decides the rectangle. With a mapping
    // of (0.5, 0.5, 0.25, 0), a u of 1 is written as 1 * 0.5 + 0.25 = 0.75.
    ps.ps_vUVTransform = ptx->GetUVMapping();
    ps.ps_idTextureArgument = idArgument;
    ps.ps_iBatchTexture = iGfx;
    ps.ps_ptxBatchTexture = ptx;
  }
  ps.ps_bBatching = FALSE;
  ps.ps_poOutput = OutputTo(prtGetImmediateArrays());
}

void prtTryBatchParticles(CDataType *pdt, const void *pvEffect) {
  // Each early return here leaves the output at the immediate arrays, so the effect is still
  // drawn, just not batched.
  if (!prt_bAllowBatching) return;
  SParticleSetup &ps = _psParticleSetup;
  const char *strType = pdt != nullptr ? pdt->GetNameText() : "";
  // The handle is made only for a report (making one marks the object).
  auto Handle = [pvEffect]() { return hndHandleFromObject(const_cast<void *>(pvEffect)); };
  if (ps.ps_pspMaterial == nullptr || ps.ps_iBatchTexture == 0 || ps.ps_idTextureArgument.IsEmpty()) {
    const ULONG ulHandle = Handle();
    conReportOnce(LL_ERROR,
                  "Particle effect #ObjectAddress(%1, %2) is flagged for batching but doesn't have correct parameters "
                  "set.\n",
                  strType, fmtOption(ulHandle, "#08x"));
    return;
  }
  CParticleBatch &pb = renGetParticleBatch();
  // The first effect to arrive claims an unclaimed batch. If it brings device texture 5, a later
  // effect with 5 and the same shader and argument joins, while one with 7 is refused. The
  // texture-coordinate transform needs no match, because it is already applied to each quad as it
  // is written.
  if (pb.pb_pspMaterial.Get() == nullptr && pb.pb_iGfxTexture == 0 && pb.pb_idTextureArgument.IsEmpty()) {
    pb.pb_pspMaterial = ps.ps_pspMaterial;
    pb.pb_iGfxTexture = ps.ps_iBatchTexture;
    pb.pb_ptxTexture = ps.ps_ptxBatchTexture;
    pb.pb_idTextureArgument = ps.ps_idTextureArgument;
  } else if (pb.pb_pspMaterial.Get() != ps.ps_pspMaterial || pb.pb_iGfxTexture != ps.ps_iBatchTexture ||
             pb.pb_idTextureArgument != ps.ps_idTextureArgument) {
    const ULONG ulHandle = Handle();
    conReportOnce(LL_ERROR,
                  "Particle effect #ObjectAddress(%1, %2) is flagged for batching but doesn't have the same parameters "
                  "as other batched particles on this scene.\n",
                  strType, fmtOption(ulHandle, "#08x"));
    return;
  }
  // The flag and the output change together: the flag makes prtRenderParticles skip its draw,
  // which is right only when the quads went to the batch.
  ps.ps_bBatching = TRUE;
  ps.ps_poOutput = OutputTo(pb);
}

const Vector3f *prtExpandCentreOffsets(INDEX ctVertices, const SParticlePivot *ppp) {
  CStaticStackArray<Vector3f> &av = prtGetImmediateArrays().pb_avPivotScratch;
  // Taken before the pushes: with 8 offsets already there, the result points at element 8.
  const INDEX iFirst = av.Count();
  if (ctVertices <= 0) return nullptr;
  av.Reserve(ctVertices);
  for (INDEX i = 0; i < ctVertices; i++) {
    // The fourth half, a constant 1, is dropped.
    const UWORD *auw = ppp[i].pp_auwHalf;
    av.Push(Vector3f(texHalfToFloat(auw[0]), texHalfToFloat(auw[1]), texHalfToFloat(auw[2])));
  }
  // The address is taken after the last push, and a later call may move the array as it grows, so
  // use the pointer before expanding more.
  return &av[iFirst];
}

void prtRenderParticles(void) {
  // Emptied ahead of the early return, so batched and empty effects clear it too. The quads no
  // longer need it, as their texture coordinates are already stored.
  texGetFrameTable().PopAll();
  CParticleBatch &pb = prtGetImmediateArrays();
  const INDEX ctVertices = pb.pb_acolColors.Count();
  if (ctVertices == 0 || _psParticleSetup.ps_bBatching) return;
  // Every array holds what the colours say, else nothing is drawn.
  const BOOL bWhole = pb.pb_avPositions.Count() == ctVertices && pb.pb_avTexCoords.Count() == ctVertices &&
                      pb.pb_acolIllumination.Count() == ctVertices && pb.pb_appPivots.Count() == ctVertices;
  CShaderPreset *psp = _psParticleSetup.ps_pspMaterial;
  // With unequal counts a stream would be read past the end of a shorter array. A skipped draw
  // still falls through to the emptying below.
  if (bWhole && psp != nullptr) {
    static const IDENT idTexture("Texture"), idColors("Colors"), idIllumination("Illumination");
    // The corners are already in world space, so a placement left by an earlier object would move
    // them.
    if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
    shaResetStreams();
    // The last two numbers are the byte size and the stride: two quads make 8 vertices, so 96
    // bytes at 12 each.
    shaSetStreamFromMemory(SHA_POSITION, &pb.pb_avPositions[0], GFX_FLOAT3, ctVertices * 12, 12, IDENT());
    shaSetStreamFromMemory(SHA_TEXCOORD0, &pb.pb_avTexCoords[0], GFX_FLOAT2, ctVertices * 8, 8, idTexture);
    shaSetStreamFromMemory(SHA_COLOR0, &pb.pb_acolColors[0], GFX_COLOR, ctVertices * 4, 4, idColors);
    shaSetStreamFromMemory(SHA_COLOR1, &pb.pb_acolIllumination[0], GFX_COLOR, ctVertices * 4, 4, idIllumination);
    if (gfx_ulCapabilities & GFXF_HALFVERTEX) {
      shaSetStreamFromMemory(SHA_POSPIVOT, &pb.pb_appPivots[0], GFX_HALF4, ctVertices * 8, 8, IDENT());
    } else {
      // The expanded copy has to stay in place until the surfaces are rendered, which is why the
      // scratch array is emptied only at the end.
      const Vector3f *av = prtExpandCentreOffsets(ctVertices, &pb.pb_appPivots[0]);
      shaSetStreamFromMemory(SHA_POSPIVOT, av, GFX_FLOAT3, ctVertices * 12, 12, IDENT());
    }
    shaSetPrimitives(GFX_QUADS, ctVertices / 4, 0);
    CShaderModifierList *psml = _psParticleSetup.ps_psmlModifiers;
    if (psml != nullptr) {
      // Pushed around this draw alone, so the effect's modifiers do not reach whatever is rendered
      // next.
      shaPushModifiers(psml);
      shaRenderSurfaces(psp->GetLayerList(), FALSE);
      shaPopModifiers();
    } else {
      shaRenderSurfaces(psp->GetLayerList(), FALSE);
    }
  }
  pb.pb_avPositions.PopAll();
  pb.pb_avTexCoords.PopAll();
  pb.pb_acolColors.PopAll();
  pb.pb_acolIllumination.PopAll();
  pb.pb_appPivots.PopAll();
  pb.pb_avPivotScratch.PopAll();
  if (prfIsProfilingActive()) {
    static const IDENT idParticles("Particles");
    // Counts quads, not vertices: 400 vertices add 100. Batched effects returned earlier and add
    // nothing here.
    prfAddToScope(idParticles, (FLOAT)(ctVertices / 4));
  }
}

// The types are given as text, so changing a variable's type above means changing its string here
// as well.
static constexpr SDeclRecord _adrParticleRendering[] = {
  MD_GLOBAL(prt_bAllowBatching, "BOOL").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(prt_iBatchSortingMethod, "INDEX").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(prt_fParticleBias, "FLOAT").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "Effects/ParticleRendering", _adrParticleRendering);
