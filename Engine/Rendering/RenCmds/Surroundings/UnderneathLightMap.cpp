/*
 * Finds the baked light beneath the current renderable: a ray goes straight down from the centre
 * of its box, and the nearest triangle hit on another light-mapped model supplies the texel.
 * renGetUnderneathLightMapTexel walks the current world's renderables and carries one
 * SUnderneathHit through TestModel and TestSurface, so that each nearer hit narrows the search.
 * The hit triangle then gives barycentric weights, the weights a texture coordinate, and the
 * coordinate a filtered texel. The result is that colour with a weight in w that falls with
 * distance, or zeros when nothing is found.
 */
#include "Engine/Rendering/RenCmds/Surroundings/UnderneathLightMap.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The nearest triangle found under the renderable, with what it needs to
// find its texture coordinates.
struct SUnderneathHit {
  // Also the search limit: a hit counts only when nearer than this, so it must be set to the range
  // before the first test.
  FLOAT uh_fNearest = 0.0f;
  // The pointers are borrowed from the model that was hit and serve only within one search.
  CRenderMesh *uh_prm = nullptr;
  const CRenderMeshSurface *uh_prms = nullptr;
  CLightmapOvenShaderModifier *uh_psm = nullptr;
  CModelRenderable *uh_pmr = nullptr;
  // Corners in the space of the model that was hit, not in world space.
  Vector3f uh_avTriangle[3];
  ULONG uh_aulVertices[3] = {0, 0, 0};
};

// The first light-map modifier of the model instance whose texture is a
// light map; null when it has none.
CLightmapOvenShaderModifier *LightMapModifier(CModelInstance *pmi) {
  CShaderModifierList *psml = pmi->mi_psmlModifiers;
  if (psml == nullptr) return nullptr;
  for (INDEX i = 0; i < psml->Count(); i++) {
    CLightmapOvenShaderModifier *psm = dynamic_cast<CLightmapOvenShaderModifier *>((*psml)[i]);
    if (psm == nullptr) continue;
    CTexture *ptx = psm->sm_valTex.value.Get();
    return ptx != nullptr && (ptx->GetFlags() & TXF_LIGHTMAP) ? psm : nullptr;
  }
  return nullptr;
}

// A world point carried into the model's space: through the inverse of its
// placement, then divided by the stretch. Distances along a ray carried so
// stay world distances.
Vector3f ToModelSpace(const QuatVect &qv, const Vector3f &vStretch, const Vector3f &v, BOOL bDirection) {
  // For a unit quaternion, negating the vector part gives the inverse rotation.
  const Quaternion qInverse(-qv.q.x, -qv.q.y, -qv.q.z, qv.q.w);
  const Vector3f vLocal = qInverse.Rotate(bDirection ? v : v - qv.v);
  // The direction is not normalised again, and that keeps t in world units: with a stretch of 2,
  // straight down becomes (0, -0.5, 0), so a triangle 4 world units below lies 2 model units away
  // and is still hit at t = 4.
  return Vector3f(vLocal.x / vStretch.x, vLocal.y / vStretch.y, vLocal.z / vStretch.z);
}

ULONG ReadIndex(const UBYTE *pub, INDEX iType, INDEX i) {
  // The index is copied out bytewise, so the buffer need not be aligned for its type.
  if (iType == RMET_UWORD) {
    UWORD uw;
    memcpy(&uw, pub + i * 2, 2);
    return uw;
  }
  ULONG ul;
  memcpy(&ul, pub + i * 4, 4);
  return ul;
}

// Tests the ray against every triangle of the surface; nearer hits replace
// the one kept.
void TestSurface(CRenderMesh &rm, const CRenderMeshSurface &rms, const Ray3f &ray, SUnderneathHit &uh,
                 CModelRenderable *pmr, CLightmapOvenShaderModifier *psm) {
  const INDEX ctIndices = rms.rms_ctTriangles * 3, ctVertices = rms.rms_ctVertices;
  const INDEX iIndexType = rms.rms_rmepIndices.GetTypeCode();
  // Only 16-bit or 32-bit indices and three-float positions can be read here; a surface in another
  // form takes no part in the search.
  if (iIndexType != RMET_UWORD && iIndexType != RMET_ULONG) return;
  if (rms.rms_rmepPositions.GetTypeCode() != RMET_FLOAT3) return;
  const UBYTE *pubIndices = rm.GetElementBytes(rms.rms_rmepIndices, TRUE, ctIndices);
  const UBYTE *pubPositions = rm.GetElementBytes(rms.rms_rmepPositions, FALSE, ctVertices);
  if (pubIndices == nullptr || pubPositions == nullptr) return;
  for (INDEX i = 0; i + 2 < ctIndices; i += 3) {
    ULONG aul[3];
    Vector3f av[3];
    BOOL bValid = TRUE;
    for (INDEX j = 0; j < 3; j++) {
      aul[j] = ReadIndex(pubIndices, iIndexType, i + j);
      // Mesh content: an index past the vertices is skipped, not read.
      if (aul[j] >= (ULONG)ctVertices) bValid = FALSE;
      else memcpy(&av[j].x, pubPositions + (size_t)aul[j] * 12, 12);
    }
    if (!bValid) continue;
    const FLOAT t = mthIntersectRayTriangle(ray, av[0], av[1], av[2]);
    // Written as a negation so that a t that is not a number is dropped as well. Of two hits at
    // the same distance the first found stays.
    if (!(t > 0.0f && t < uh.uh_fNearest)) continue;
    uh.uh_fNearest = t;
    uh.uh_prm = &rm;
    uh.uh_prms = &rms;
    uh.uh_psm = psm;
    uh.uh_pmr = pmr;
    for (INDEX j = 0; j < 3; j++) {
      uh.uh_avTriangle[j] = av[j];
      uh.uh_aulVertices[j] = aul[j];
    }
  }
}

// Tests the ray against the model renderable's full-detail triangles.
void TestModel(CModelRenderable *pmr, CLightmapOvenShaderModifier *psm, const Vector3f &vOrigin,
               SUnderneathHit &uh) {
  CModelInstance *pmi = pmr->GetModelInstance();
  CModelConfiguration *pmc = pmi->GetConfiguration();
  const QuatVect &qv = pmr->GetAbsolutePlacement();
  const Vector3f &vStretch = pmi->GetStretch();
  const Ray3f ray(ToModelSpace(qv, vStretch, vOrigin, FALSE), ToModelSpace(qv, vStretch, Vector3f(0, -1, 0), TRUE));
  const Box1f boxHit = mthIntersectRayBox(ray, pmc->GetBoundingBox());
  // An interval with its start beyond its end is a miss. A box entered farther away than the best
  // hit cannot hold a nearer triangle, so its meshes are skipped.
  if (boxHit.x0 > boxHit.x1 || boxHit.x0 > uh.uh_fNearest) return;
  for (INDEX iMesh = 0; iMesh < pmc->mc_amshMeshes.Count(); iMesh++) {
    CMesh *pmesh = pmc->GetMesh(iMesh);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    // Distance 0 asks for the most detailed level, whatever level is being drawn.
    CRenderMeshLOD *prml = prm != nullptr ? prm->FindLOD(0.0f) : nullptr;
    if (prml == nullptr) continue;
    for (INDEX iSurface = 0; iSurface < prml->rml_armsSurfaces.Count(); iSurface++) {
      TestSurface(*prm, prml->rml_armsSurfaces[iSurface], ray, uh, pmr, psm);
    }
  }
}

// The texture coordinates of the surface's "Shadow" map at the vertex;
// FALSE when the surface has no such map in a form that can be read.
BOOL ShadowMapCoordinates(CRenderMesh &rm, const CRenderMeshSurface &rms, const ULONG aulVertices[3],
                          Vector2f avUV[3]) {
  static const IDENT idShadow("Shadow");
  // The count comes from the mesh, so it is held to RMS_MAX_MAPS before it bounds the loop.
  const INDEX ctMaps = std::clamp<INDEX>(rms.rms_ctUVMaps, 0, RMS_MAX_MAPS);
  for (INDEX iMap = 0; iMap < ctMaps; iMap++) {
    if (rms.rms_aidUVMapIDs[iMap] != idShadow) continue;
    const CRenderMeshElementPath &rmep = rms.rms_armepUVMaps[iMap];
    // Checked beforehand because renGetVertexUV answers (0, 0) on failure, which cannot be told
    // from a real coordinate.
    if (rmep.GetTypeCode() != RMET_FLOAT2 || rm.GetElementBytes(rmep, FALSE, rms.rms_ctVertices) == nullptr) {
      return FALSE;
    }
    for (INDEX j = 0; j < 3; j++) avUV[j] = renGetVertexUV(rm, rms, iMap, (INDEX)aulVertices[j]);
    return TRUE;
  }
  return FALSE;
}

// Barycentric weights of p projected onto the triangle's plane, for a, b,
// c; (1, 0, 0) for a triangle without area.
Vector3f PlaneBarycentricWeights(const Vector3f &p, const Vector3f &a, const Vector3f &b, const Vector3f &c) {
  const Vector3f v0 = b - a, v1 = c - a, v2 = p - a;
  const FLOAT d00 = Dot(v0, v0), d01 = Dot(v0, v1), d11 = Dot(v1, v1);
  const FLOAT d20 = Dot(v2, v0), d21 = Dot(v2, v1);
  // This is the squared length of the edges' cross product, hence 0 for a triangle without area.
  // With a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p = (0.5, 1, 0) it is 16, and the weights
  // come out as (0.25, 0.25, 0.5).
  const FLOAT fDenom = d00 * d11 - d01 * d01;
  if (fDenom == 0.0f) return Vector3f(1, 0, 0);
  const FLOAT fV = (d11 * d20 - d01 * d21) / fDenom;
  const FLOAT fW = (d00 * d21 - d01 * d20) / fDenom;
  return Vector3f(1.0f - fV - fW, fV, fW);
}

}  // namespace

void renGetBarycentricWeights(Vector3f &vWeights, const Vector3f &vP, const Vector3f &vA, const Vector3f &vB,
                              const Vector3f &vC) {
  // Everything is taken relative to C, which leaves two unknown weights. Note that p runs from the
  // point to C, the reverse of a and b; the signs below allow for that.
  Vector3f a = vA - vC, b = vB - vC, p = vC - vP;
  // A triangle in a plane of constant x would make the divisor 0, so y takes the place of x and
  // the weights are solved from y and z.
  if (a.x == 0.0f && b.x == 0.0f) {
    std::swap(a.x, a.y);
    std::swap(b.x, b.y);
    std::swap(p.x, p.y);
  }
  const auto S = [](const Vector3f &v) { return v.y + v.z; };
  // Two equations, one in x and one in y + z, are solved by determinants. For A = (1, 0, 0), B =
  // (0, 0, 1), C at the origin and P = (0.25, 0, 0.5), fD is 1 and the weights are (0.25, 0.5,
  // 0.25).
  const FLOAT fD = a.x * S(b) - b.x * S(a);
  // The normal's y and z are equal (a slope of 45 degrees along z, say):
  // x and y + z cannot tell the corners apart, and the division would give
  // no number.
  if (fD == 0.0f) {
    vWeights = PlaneBarycentricWeights(vP, vA, vB, vC);
    return;
  }
  vWeights.x = (b.x * S(p) - p.x * S(b)) / fD;
  vWeights.y = -(a.x * S(p) - p.x * S(a)) / fD;
  vWeights.z = 1.0f - vWeights.x - vWeights.y;
}

Vector4f renGetUnderneathLightMapTexel(void) {
  CRenderable *preCurrent = dynamic_cast<CRenderable *>(renGetCurrentRenderable());
  if (preCurrent == nullptr) return Vector4f(0, 0, 0, 0);
  static const IDENT idScope("renGetUnderneathLightMapTexel()");
  CProfileScope ps(idScope);

  const Box3f box = preCurrent->GetBoundingBox();
  const Vector3f vOrigin = preCurrent->GetAbsolutePlacement().TransformPoint(box.Center());
  // Half the box's diagonal: the ray starts at the centre, so about this much of its length may
  // lie inside the object itself.
  const FLOAT fHalf = Length(box.Size()) * 0.5f;
  const FLOAT fRange = fHalf + 10.0f;
  // An infinite or undefined size would leave the search without a limit and spoil the weight's
  // division.
  if (!std::isfinite(fRange)) return Vector4f(0, 0, 0, 0);

  SUnderneathHit uh;
  uh.uh_fNearest = fRange;
  CWorld *pwo = wldGetCurrentWorld();
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  if (prd != nullptr) {
    for (INDEX i = 0; i < prd->rd_creRenderables.Count(); i++) {
      CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(prd->rd_creRenderables[i]);
      // The renderable itself is left out, or its own underside could be the nearest hit.
      if (pmr == nullptr || pmr == preCurrent) continue;
      CModelInstance *pmi = pmr->GetModelInstance();
      // TestModel uses the instance and its configuration without testing them.
      if (pmi == nullptr || pmi->mi_pmcConfiguration.Get() == nullptr) continue;
      CLightmapOvenShaderModifier *psm = LightMapModifier(pmi);
      if (psm == nullptr) continue;
      TestModel(pmr, psm, vOrigin, uh);
    }
  }
  if (uh.uh_prms == nullptr) return Vector4f(0, 0, 0, 0);

  Vector2f avUV[3];
  if (!ShadowMapCoordinates(*uh.uh_prm, *uh.uh_prms, uh.uh_aulVertices, avUV)) return Vector4f(0, 0, 0, 0);
  CModelInstance *pmi = uh.uh_pmr->GetModelInstance();
  // The hit point is rebuilt in world space and carried into the hit model's space, where the
  // stored corners are.
  const Vector3f vHit = ToModelSpace(uh.uh_pmr->GetAbsolutePlacement(), pmi->GetStretch(),
                                     vOrigin + Vector3f(0, -uh.uh_fNearest, 0), FALSE);
  Vector3f vBary;
  renGetBarycentricWeights(vBary, vHit, uh.uh_avTriangle[0], uh.uh_avTriangle[1], uh.uh_avTriangle[2]);
  FLOAT fU = avUV[0].x * vBary.x + avUV[1].x * vBary.y + avUV[2].x * vBary.z;
  FLOAT fV = avUV[0].y * vBary.x + avUV[1].y * vBary.y + avUV[2].y * vBary.z;

  // The light map's place in its atlas page, then the page's texels.
  CTexture *ptx = uh.uh_psm->sm_valTex.value.Get();
  const Vector4f vMad = ptx->GetUVMapping();
  // x and y of the mapping scale, z and w shift: with a scale of 0.5 and a shift of 0.25, a
  // coordinate of 0.5 stays at 0.5.
  fU = vMad.x * fU + vMad.z;
  fV = vMad.y * fV + vMad.w;
  const INDEX iTexture = ptx->GetGfxTexture();
  PIX pixW = 0, pixH = 0;
  gfxGetTextureSize(iTexture, pixW, pixH);
  // The sampler wants texels, not 0 to 1, so the whole part is dropped and the rest scaled: 1.25
  // on a page 512 wide becomes 128.
  const COLOR col = renSampleLightMapTexel(iTexture, (fU - std::trunc(fU)) * pixW, (fV - std::trunc(fV)) * pixH, 0);
  FLOAT fRed, fGreen, fBlue;
  gfxDecodeRGBE8(col, fRed, fGreen, fBlue);
  // A hit within half the diagonal has full weight. With a half diagonal of 2 the range is 12, and
  // a hit at 5 gives 1 - 3 / 12 = 0.75.
  const FLOAT fWeight = 1.0f - std::clamp((uh.uh_fNearest - fHalf) / fRange, 0.0f, 1.0f);
  return Vector4f(fRed, fGreen, fBlue, fWeight);
}

COLOR renSampleLightMapTexel(INDEX iTexture, FLOAT fU, FLOAT fV, INDEX iMip) {
  PIX pixW = 0, pixH = 0;
  gfxGetTextureSize(iTexture, pixW, pixH);
  // Texel centres lie at halves, so the shift makes the whole part name the left or upper texel of
  // the blend. A coordinate of 10.25 becomes 9.75: columns 9 and 10 are locked and weighted 0.25
  // and 0.75.
  const FLOAT fX = fU - 0.5f, fY = fV - 0.5f;
  const auto Clamp = [](FLOAT f, PIX pixMax) -> SLONG {
    // The negated test sends a value that is not a number to 0 too, before it could reach the
    // integer cast.
    if (!(f > 0.0f)) return 0;
    return (SLONG)std::min<FLOAT>(std::trunc(f), (FLOAT)pixMax);
  };
  const SLONG slX0 = Clamp(fX, pixW), slY0 = Clamp(fY, pixH);
  const SLONG slX1 = Clamp(fX + 2.0f, pixW), slY1 = Clamp(fY + 2.0f, pixH);
  const SLONG aslRect[4] = {slX0, slY0, slX1, slY1};
  const SLONG slW = slX1 - slX0, slH = slY1 - slY0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const ULONG *pul = pgd != nullptr && slW > 0 && slH > 0
                         ? (const ULONG *)pgd->LockTexture(iTexture, GFX_FACE_NONE, aslRect, iMip, GFX_READ)
                         : nullptr;
  // No device, an empty rectangle or a failed lock gives a fixed texel instead of a blend.
  if (pul == nullptr) {
    if (pgd != nullptr) pgd->UnlockTexture(iTexture);
    return 0xFFFF00FFUL;
  }
  // The block is cut at the last column or row: the edge texel stands in
  // for the one beyond it.
  const auto Texel = [&](SLONG x, SLONG y) {
    Vector3f v;
    // Rows of the locked block are taken to be slW texels apart, with no padding.
    gfxDecodeRGBE8(pul[std::min(y, slH - 1) * slW + std::min(x, slW - 1)], v.x, v.y, v.z);
    return v;
  };
  // floor, unlike trunc, keeps the fraction within 0 to 1 left of the first centre, where fX is
  // negative. Blending is done on decoded colours because RGBE8 channels share an exponent, so
  // their bytes cannot be mixed directly.
  const FLOAT fFx = fX - std::floor(fX), fFy = fY - std::floor(fY);
  const Vector3f vTop = Texel(0, 0) * (1.0f - fFx) + Texel(1, 0) * fFx;
  const Vector3f vBottom = Texel(0, 1) * (1.0f - fFx) + Texel(1, 1) * fFx;
  const Vector3f v = vTop * (1.0f - fFy) + vBottom * fFy;
  // The texels are read straight from the locked memory, so the unlock has to wait until the blend
  // is done.
  pgd->UnlockTexture(iTexture);
  return gfxEncodeRGBE8(v.x, v.y, v.z);
}

Vector2f renGetVertexUV(CRenderMesh &rm, const CRenderMeshSurface &rms, INDEX iMap, INDEX iVertex) {
  // Each failure in this function returns (0, 0). The element type only sets the stride; the
  // caller must know that the map holds two floats, as ShadowMapCoordinates makes sure.
  if (iMap < 0 || iMap >= std::clamp<INDEX>(rms.rms_ctUVMaps, 0, RMS_MAX_MAPS)) return Vector2f(0, 0);
  if (iVertex < 0 || iVertex >= rms.rms_ctVertices) return Vector2f(0, 0);
  const CRenderMeshElementPath &rmep = rms.rms_armepUVMaps[iMap];
  if (!rmep.IsPresent()) return Vector2f(0, 0);
  CVertexBuffer *pvb = rm.GetVertexBuffer(rmep.rmep_ubIndex);
  // Computed in 64 bits so that a large offset or index cannot wrap round. The limit below then
  // leaves room for the 8 bytes read and lets the offset fit the signed 32-bit argument of Lock.
  const SQUAD sqOffset = (SQUAD)rmep.rmep_ulOffset + (SQUAD)iVertex * mdlGetElementSize(rmep.GetTypeCode());
  if (pvb == nullptr || sqOffset > 0x7FFFFFF0) return Vector2f(0, 0);
  // A device buffer is locked only for bytes it holds.
  if (pvb->vb_iBuffer != 0 && sqOffset + 8 > (SQUAD)gfxGetBufferSize(pvb->vb_iBuffer)) return Vector2f(0, 0);
  const void *pv = pvb->Lock(GFX_READ, 8, (SLONG)sqOffset);
  if (pv == nullptr) return Vector2f(0, 0);
  Vector2f v;
  // Copied out before Unlock, after which the pointer must not be used.
  memcpy(&v.x, pv, 8);
  pvb->Unlock();
  return v;
}
