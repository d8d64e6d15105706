/*
 * Gathers particle quads in one shared pending set and draws them either at once or through the
 * frame's batch. prtBeginParticles resets the set and the frame table, prtSetFrameTable may
 * replace the table, the add functions push four vertices and a centre per quad, and
 * prtRenderParticles hands the set on and empties it. With batching on, quads pile up in the batch
 * until prtStartFlushing sorts them and binds the texture, prtFlushBehind draws sections and
 * prtFinishFlushing draws the rest and clears. The state is file-wide, so effects must be begun
 * and rendered one after another.
 */
#include "Engine/Effects/ParticleRendering.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include <algorithm>
#include <vector>
#include <cmath>

BOOL prt_bAllowBatching = TRUE;
INDEX prt_iBatchSortingMethod = 2;

namespace {

// The quads begun and not rendered yet, in the batch's memory layout.
struct SPendingParticles {
  Ptr<CShaderPreset> pp_pspMaterial;
  // Kept as a bare pointer, so the caller's list has to live until prtRenderParticles has run.
  CShaderModifierList *pp_psmlModifiers = nullptr;
  Ptr<CTexture> pp_ptxTexture;
  // The four vertex arrays run in parallel: quad q owns entries q * 4 to q * 4 + 3 in each, so
  // they must grow together.
  CStaticStackArray<Vector3f> pp_avPositions;
  CStaticStackArray<Vector2f> pp_avTexCoords;
  CStaticStackArray<COLOR> pp_acolColors;
  CStaticStackArray<COLOR> pp_acolIllumination;
  CStaticStackArray<Vector3f> pp_avCenters;  // one per quad

  void Clear(void) {
    pp_avPositions.PopAll();
    pp_avTexCoords.PopAll();
    pp_acolColors.PopAll();
    pp_acolIllumination.PopAll();
    pp_avCenters.PopAll();
  }
};

SPendingParticles _ppPending;
BOOL _bBatching = FALSE;
// Draws the quads of an effect that is not batched.
CParticleBatch _pbImmediate;
// The modifier that binds the frame batch's texture; made on first use and
// kept for the program's life.
CShaderModifierList *_psmlBatchModifiers = nullptr;
CShaderArgValTexture *_psavBatchTexture = nullptr;

// The texture rectangle of a frame of the current frame table; frames past
// its end wrap, and no table is the whole texture.
void FrameRect(INDEX iFrame, Vector2f &vMin, Vector2f &vMax) {
  const CStaticStackArray<Box2f> *pabox = texGetCurrentFrameTable();
  const INDEX ct = pabox != nullptr ? pabox->Count() : 0;
  if (ct <= 0) {
    vMin = Vector2f(0, 0);
    vMax = Vector2f(1, 1);
    return;
  }
  // The remainder keeps the sign of iFrame: with 4 frames, 5 gives 1, while -1 stays -1 and is
  // lifted to 3.
  INDEX i = iFrame % ct;
  if (i < 0) i += ct;
  const Box2f &box = (*pabox)[i];
  vMin = Vector2f(box.x0, box.y0);
  vMax = Vector2f(box.x1, box.y1);
}

// Lit particles take their light from the shader; the others are full bright.
#define PRTF_LIT 1UL

void PushQuad(const Vector3f av[4], INDEX iFrame, COLOR col, ULONG ulFlags) {
  Vector2f vMin, vMax;
  FrameRect(iFrame, vMin, vMax);
  // Same corner order as the av of prtAddParticleQuad: lower left, upper left, upper right, lower
  // right when there is no roll. The larger y of the frame goes to the lower edge.
  const Vector2f avUV[4] = {Vector2f(vMin.x, vMax.y), Vector2f(vMin.x, vMin.y), Vector2f(vMax.x, vMin.y),
                            Vector2f(vMax.x, vMax.y)};
  const COLOR colIllum = (ulFlags & PRTF_LIT) ? 0xFF000000UL : 0xFFFFFFFFUL;
  for (INDEX i = 0; i < 4; i++) {
    _ppPending.pp_avPositions.Push(av[i]);
    _ppPending.pp_avTexCoords.Push(avUV[i]);
    _ppPending.pp_acolColors.Push(col);
    _ppPending.pp_acolIllumination.Push(colIllum);
  }
  _ppPending.pp_avCenters.Push((av[0] + av[1] + av[2] + av[3]) * 0.25f);
}

// Copies quads of the pending set to the end of a batch.
void AppendPending(CParticleBatch &pb, INDEX iFirstQuad, const Vector3f &vViewer) {
  const INDEX ctQuads = _ppPending.pp_avCenters.Count();
  for (INDEX iQuad = iFirstQuad; iQuad < ctQuads; iQuad++) {
    SParticleSortKey &psk = pb.pb_apskKeys.Push();
    // The key must hold the quad's place in the batch, so the count is read before this quad's
    // vertices are added to it.
    psk.psk_iQuad = pb.GetQuadCount();
    psk.psk_fDepth = Length(_ppPending.pp_avCenters[iQuad] - vViewer);
    for (INDEX iV = iQuad * 4; iV < iQuad * 4 + 4; iV++) {
      pb.pb_avPositions.Push(_ppPending.pp_avPositions[iV]);
      pb.pb_avTexCoords.Push(_ppPending.pp_avTexCoords[iV]);
      pb.pb_acolColors.Push(_ppPending.pp_acolColors[iV]);
      pb.pb_acolIllumination.Push(_ppPending.pp_acolIllumination[iV]);
      pb.pb_appPivots.Push();
    }
    pb.pb_ctVertices += 4;
  }
}

// Reorders the vertex arrays so that quad i is the one key i names.
template<class T> void Reorder(CStaticStackArray<T> &a, const CStaticStackArray<SParticleSortKey> &apsk) {
  const INDEX ct = apsk.Count();
  // Quads are read from a copy because writing in place would overwrite ones still to be moved.
  // Keys naming quads 2, 0, 1 bring old vertices 8 to 11 to places 0 to 3.
  std::vector<T> aOld(a.Count() > 0 ? &a[0] : nullptr, a.Count() > 0 ? &a[0] + a.Count() : nullptr);
  for (INDEX i = 0; i < ct; i++) {
    const INDEX iSrc = apsk[i].psk_iQuad;
    for (INDEX j = 0; j < 4; j++) a[i * 4 + j] = aOld[iSrc * 4 + j];
  }
}

void SortBatch(CParticleBatch &pb, INDEX iMethod) {
  const INDEX ct = pb.pb_apskKeys.Count();
  if (iMethod <= 0 || ct <= 1) {
    pb.pb_iMode = 0;
    return;
  }
  SParticleSortKey *apsk = &pb.pb_apskKeys[0];
  auto Farther = [](const SParticleSortKey &a, const SParticleSortKey &b) { return a.psk_fDepth > b.psk_fDepth; };
  // 1 keeps the order of equally deep quads, 2 need not.
  if (iMethod == 1) {
    std::stable_sort(apsk, apsk + ct, Farther);
  } else {
    std::sort(apsk, apsk + ct, Farther);
  }
  Reorder(pb.pb_avPositions, pb.pb_apskKeys);
  Reorder(pb.pb_avTexCoords, pb.pb_apskKeys);
  Reorder(pb.pb_acolColors, pb.pb_apskKeys);
  Reorder(pb.pb_acolIllumination, pb.pb_apskKeys);
  // The vertices have moved, so the old quad numbers no longer fit; each key now names its own
  // position.
  for (INDEX i = 0; i < ct; i++) apsk[i].psk_iQuad = i;
  // The vertices stay in memory, now in key order.
  pb.pb_iMode = 2;
}

}  // namespace

// Quads added but not rendered are dropped here. Texture and frame table are reset as well, so
// prtSetFrameTable has to come after this call, and before the quads, whose texture coordinates
// are looked up as they are added.
void prtBeginParticles(CShaderPreset *pspMaterial, CShaderModifierList *psmlModifiers) {
  _ppPending.Clear();
  _ppPending.pp_pspMaterial = pspMaterial;
  _ppPending.pp_psmlModifiers = psmlModifiers;
  _ppPending.pp_ptxTexture = nullptr;
  // One full frame.
  CParticleEffectTexture petWhole;
  petWhole.pet_ctXFrames = petWhole.pet_ctYFrames = 1;
  petWhole.BuildFrameTable();
}

void prtSetFrameTable(CParticleEffectTexture &pet) {
  pet.BuildFrameTable();
  _ppPending.pp_ptxTexture = pet.et_ptxTexture.Get();
}

void prtAddParticleQuad(const Vector3f &vPos, FLOAT fSize, FLOAT fAngle, INDEX iFrame, COLOR col, ULONG ulFlags) {
  // The camera's right and up axes in world space.
  const Matrix33f mView = renGetCurrentView().vrc_mPlacement.Rotation();
  const Vector3f vRight = mView.Row(0), vUp = mView.Row(1);
  const FLOAT fSin = std::sin(fAngle), fCos = std::cos(fAngle);
  // The roll turns both axes together: at a quarter turn vX points along vUp and vY along -vRight,
  // so the square keeps its shape.
  const Vector3f vX = (vRight * fCos + vUp * fSin) * fSize;
  const Vector3f vY = (vUp * fCos - vRight * fSin) * fSize;
  const Vector3f av[4] = {vPos - vX - vY, vPos - vX + vY, vPos + vX + vY, vPos + vX - vY};
  PushQuad(av, iFrame, col, ulFlags);
}

void prtAddBeamQuad(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fWidth, INDEX iFrame, COLOR col,
                    ULONG ulFlags) {
  const Vector3f vViewer = renGetCurrentView().vrc_vViewerPosition;
  const Vector3f vDir = vTo - vFrom;
  // At right angles to both the beam and the line from the viewer to its middle, which turns the
  // flat side to the camera.
  const Vector3f vSide = Cross(vDir, (vFrom + vTo) * 0.5f - vViewer);
  const FLOAT fLen = Length(vSide);
  // Half the width goes to either side: width 2 and a side vector of length 4 give a factor of
  // 0.25 and an offset of length 1. A beam without length, or one pointing straight at the viewer,
  // has no side vector and collapses to zero width instead of dividing by zero.
  const Vector3f vHalf = fLen > 0.0f ? vSide * (0.5f * fWidth / fLen) : Vector3f(0, 0, 0);
  const Vector3f av[4] = {vFrom - vHalf, vFrom + vHalf, vTo + vHalf, vTo - vHalf};
  PushQuad(av, iFrame, col, ulFlags);
}

INDEX prtGetPendingQuads(void) { return _ppPending.pp_avCenters.Count(); }

void prtRenderParticles(Box3f &boxAbs) {
  const INDEX ctQuads = prtGetPendingQuads();
  if (ctQuads == 0) return;
  for (INDEX i = 0; i < _ppPending.pp_avPositions.Count(); i++) boxAbs.Include(_ppPending.pp_avPositions[i]);

  if (_bBatching) {
    CParticleBatch &pb = renGetParticleBatch();
    if (!pb.pb_bOn || pb.pb_ctVertices == 0) {
      pb.pb_bOn = TRUE;
      // The first effect into an empty batch sets its material and texture; later effects add only
      // their quads.
      pb.pb_pspMaterial = _ppPending.pp_pspMaterial;
      pb.pb_ptxTexture = _ppPending.pp_ptxTexture;
      pb.pb_mPlacement = Matrix34f::Identity();
    }
    // One material draws the frame's batch; the 16-bit indices reach so far.
    if (pb.GetQuadCount() + ctQuads <= 16384) {
      // 16384 quads have 65536 vertices, numbered 0 to 65535. An effect that does not fit is left
      // out whole: with 16000 quads in the batch and 500 pending nothing is appended, and the
      // pending set is still emptied.
      AppendPending(pb, 0, renGetCurrentView().vrc_vViewerPosition);
    }
    _ppPending.Clear();
    return;
  }

  CParticleBatch &pb = _pbImmediate;
  pb.Clear();
  pb.pb_bOn = TRUE;
  pb.pb_pspMaterial = _ppPending.pp_pspMaterial;
  pb.pb_psmlModifiers = _ppPending.pp_psmlModifiers;
  // No sort follows, so an effect drawn at once keeps the order in which its quads were added.
  AppendPending(pb, 0, renGetCurrentView().vrc_vViewerPosition);
  renDrawParticleQuads(pb, 0, pb.GetQuadCount());
  pb.Clear();
  _ppPending.Clear();
}

void prtSetBatching(BOOL bOn) { _bBatching = bOn; }
BOOL prtIsBatching(void) { return _bBatching; }

BOOL prtStartFlushing(void) {
  static const IDENT idStart("Start flushing"), idParticles("Particles");
  CProfileScope ps(idStart);
  prt_iBatchSortingMethod = std::clamp<INDEX>(prt_iBatchSortingMethod, 0, 2);
  CParticleBatch &pb = renGetParticleBatch();
  if (pb.pb_ctVertices <= 0) return FALSE;
  prfAddToScope(idParticles, (FLOAT)pb.GetQuadCount());
  if (_psmlBatchModifiers == nullptr) {
    static const IDENT idDiffuse("diffuse texture");
    _psmlBatchModifiers = new CShaderModifierList;
    CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
    pcsm->csm_idDst = idDiffuse;
    // The value object is remembered so that later frames only swap the texture in it.
    _psavBatchTexture = memNewTypedObject<CShaderArgValTexture>(mdTypeOf<CShaderArgValTexture>());
    pcsm->csm_psav = _psavBatchTexture;
    _psmlBatchModifiers->Add(pcsm);
  }
  _psavBatchTexture->value = pb.pb_ptxTexture;
  // Without a texture of its own the batch draws with its material's.
  pb.pb_psmlModifiers = pb.pb_ptxTexture.Get() != nullptr ? _psmlBatchModifiers : nullptr;
  SortBatch(pb, prt_iBatchSortingMethod);
  pb.pb_iFirstUnflushed = 0;
  return TRUE;
}

INDEX prtFlushBehind(FLOAT fDepth) { return renFlushParticleSection(fDepth); }

void prtFinishFlushing(void) {
  CParticleBatch &pb = renGetParticleBatch();
  if (pb.GetQuadCount() > 0) {
    static const IDENT idFinish("Finish flushing");
    CProfileScope ps(idFinish);
    renFlushParticleSection(REN_FLUSH_ALL);
  }
  // Still null when no prtStartFlushing has yet found quads to draw.
  if (_psavBatchTexture != nullptr) _psavBatchTexture->value = nullptr;
  prtEmptyBatch();
}

void prtEmptyBatch(void) { renGetParticleBatch().Clear(); }

static constexpr ULONG _ulCvar = MDGF_CONSOLEVAR;
static constexpr SDeclRecord _adrParticleRendering[] = {
  MD_GLOBAL(prt_bAllowBatching, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(prt_iBatchSortingMethod, "INDEX").Flags(_ulCvar),
};
MD_DECLARE_BLOCK("Engine", "Effects/ParticleRendering", _adrParticleRendering);
