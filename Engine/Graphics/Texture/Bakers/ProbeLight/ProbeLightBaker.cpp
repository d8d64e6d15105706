/*
 * Bakes a light probe from the world around it and previews the stored result as spheres. Bake
 * renders the cube faces twice, with prebaked dynamic lights off and then on, feeds each set to a
 * probe builder together with the analytic lights found by AddWorldLights, and hands the results
 * to plb_ppr only after both passes have succeeded. The passes share the global
 * ren_bPrebakedDynamicLights and the light caches of the world's renderables, so those caches have
 * to be dropped whenever the setting changes. Render and TestRay get the sphere positions from the
 * same two methods, which keeps picking in step with drawing.
 */
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeLightBaker.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeCubeRender.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightMultiContentTexture.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/Renderables/ProbeShaderService.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The bounds are inclusive, so boxes that merely touch count as overlapping: x ranges 0..1 and
// 1..2 pass when y and z do too. An empty box overlaps nothing.
BOOL ProbeBoxesOverlap(const Box3f &a, const Box3f &b) {
  if (a.IsEmpty() || b.IsEmpty()) return FALSE;
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// Drops every renderable's cached lights, so that the next frame gathers
// them with the prebaked-lights setting of the pass.
void UncacheProbeWorldLights(CWorld *pwo) {
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  if (prd == nullptr) return;
  for (INDEX i = 0; i < prd->rd_creRenderables.Count(); i++) {
    CRenderable *pre = prd->rd_creRenderables[i];
    // A negative index marks a renderable that holds no cache, so there is nothing to release.
    if (pre == nullptr || pre->re_iLightCache < 0) continue;
    prd->ReleaseLightCache(pre->re_iLightCache);
    // The released index must not stay behind, or the next call would release it a second time.
    pre->re_iLightCache = -1;
  }
}

// The light's analytic form; FALSE for kinds a probe cannot take.
BOOL ProbeLightOfSource(CLightSource *pls, SProbeLight &pl) {
  pl.pl_bCounts = !pls->ls_bDynamic;
  const Color3f &col = pls->ls_vcolDiffuse;
  pl.pl_vColor = Vector4f(col.r, col.g, col.b, 1.0f);
  pl.pl_mPlacement = pls->GetPlacementMatrix();
  if (pls->IsDistant()) {
    pl.pl_iKind = PLK_DISTANT;
    return TRUE;
  }
  if (pls->IsOmni()) {
    pl.pl_iKind = PLK_OMNI;
    return TRUE;
  }
  // A light that is neither distant nor omni has to be a spot light, since the remaining fields
  // come from its cone.
  const CSpotLightSource *psl = dynamic_cast<const CSpotLightSource *>(pls);
  if (psl == nullptr) return FALSE;
  // The cosines are of half angles; the probe light takes full ones.
  pl.pl_iKind = PLK_SPOT;
  // The clamp keeps a cosine that rounding pushed just past 1 from turning into a NaN in acos. An
  // inner cosine of 0.5 gives a half angle of 60 degrees and so a full hot spot of 120 degrees,
  // held in radians.
  pl.pl_fHotSpotAngle = 2.0f * std::acos(std::clamp(psl->ls_fInnerConeCos, -1.0f, 1.0f));
  // The falloff is the part of the cone outside the hot spot: an outer angle of 150 degrees around
  // a hot spot of 120 leaves 30.
  pl.pl_fFalloffWidth = psl->GetOuterConeAngle() - pl.pl_fHotSpotAngle;
  return TRUE;
}

// Doubles from 1 while the next power still fits: 100 gives 64 and 64 stays 64. Anything below 1
// gives 1, so the answer is a usable side in every case.
PIX ProbeFloorPowerOfTwo(PIX pix) {
  PIX pixPower = 1;
  while (pixPower * 2 <= pix) pixPower *= 2;
  return pixPower;
}

}  // namespace

CProbeLightBakerRenderable::CProbeLightBakerRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }

CProbeLightBakerRenderable::~CProbeLightBakerRenderable() { plb_ppr = nullptr; }

CDataType *CProbeLightBakerRenderable::mdGetDataType(void) const { return mdTypeOf<CProbeLightBakerRenderable>(); }

// Brings the editor flag in line with plb_bRenderInNormalMode before the base class activates.
// Both branches are needed because the flag may be left over from the constructor or an earlier
// activation; a change of the setting reaches the flag at the next activation.
void CProbeLightBakerRenderable::Activate(void) {
  if (plb_bRenderInNormalMode) {
    as_ulFlags &= ~ASF_EDITOR_RENDERABLE;
  } else {
    as_ulFlags |= ASF_EDITOR_RENDERABLE;
  }
  CRenderable::Activate();
}

CObjRenCmd *CProbeLightBakerRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, FALSE);
  if (porc != nullptr) porc->rc_ulSortKey = RCK_OPAQUE;
  return porc;
}

// An explicit plb_pixSize wins over the width of the probe's present reflection texture, and that
// over the default. The choice is capped first and rounded down second: 1500 becomes 1024, 100
// becomes 64. As a bake replaces the reflection texture, a later bake without an explicit size
// takes its side from the previous result.
PIX CProbeLightBakerRenderable::GetBakeFaceSize(void) {
  PIX pixSize = PLB_DEFAULT_FACE_SIZE;
  if (plb_pixSize > 0) {
    pixSize = plb_pixSize;
  } else if (plb_ppr != nullptr && plb_ppr->pr_ptxEnvReflection != nullptr) {
    pixSize = std::max<PIX>(plb_ppr->pr_ptxEnvReflection->GetWidth(), 1);
  }
  // Cube textures take power-of-two sides only.
  return ProbeFloorPowerOfTwo(std::min<PIX>(pixSize, PLB_MAX_FACE_SIZE));
}

// Gathers candidates from the light grid and adds those that have an analytic form. Without a
// current world, a rendering domain or a light grid it adds nothing, and the builder is left with
// the rendered faces alone.
void CProbeLightBakerRenderable::AddWorldLights(CProbeBuilder &pb, const Box3f &boxAbs) {
  CWorld *pwo = wldGetCurrentWorld();
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  if (prd == nullptr || prd->rd_plgLightGrid == nullptr) return;
  CDynamicContainer<CLightSource> cplsLights;
  cplsLights.SetAllocationStep(16);
  prd->rd_plgLightGrid->FindLightsInBox(cplsLights, boxAbs, FALSE, FALSE);
  for (INDEX i = 0; i < cplsLights.Count(); i++) {
    CLightSource *pls = cplsLights[i];
    // A linear falloff has no distant-light form.
    if (pls == nullptr || pls->ls_bLinearFalloff) continue;
    // The grid's candidates are tested once more against the exact influence box, so a light that
    // does not reach the probe's box is left out.
    if (!ProbeBoxesOverlap(pls->GetInfluenceBoxAbs(), boxAbs)) continue;
    SProbeLight pl;
    if (ProbeLightOfSource(pls, pl)) pb.AddLight(pl);
  }
}

// Runs both passes into a scratch resource, so a failure in either one leaves the probe's
// coefficients and texture as they were. The position is the renderable's absolute placement, and
// the lights are chosen by its absolute bounding box.
void CProbeLightBakerRenderable::Bake(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || plb_ppr == nullptr) return;
  const PIX pixSize = GetBakeFaceSize();
  const Vector3f vPosition = GetAbsolutePlacement().v;
  const Box3f boxAbs = GetBoundingBoxAbs();
  Ptr<CProbeResource> pprNew = new (mdTypeOf<CProbeResource>()) CProbeResource;
  pprNew->pr_ptxEnvReflection = new (mdTypeOf<CDynamicLightMultiContentTexture>()) CDynamicLightMultiContentTexture;
  // One block serves both passes, holding the faces one after another. The cast comes first so
  // that the whole product is computed in size_t.
  std::vector<ULONG> aulFaces((size_t)CUBE_FACES * pixSize * pixSize);
  {
    // Lives only for this block, which also bounds the assignments to the setting made by the
    // loop.
    CForcedSetting<BOOL> fsPrebaked(ren_bPrebakedDynamicLights, FALSE);
    for (INDEX iPass = 0; iPass < 2; iPass++) {
      // The pass number is the setting: FALSE in pass 0 and TRUE in pass 1.
      ren_bPrebakedDynamicLights = iPass;
      // Lights cached before the switch were gathered under the other setting and would make both
      // passes render alike.
      UncacheProbeWorldLights(pwo);
      // Clears the previous pass's pixels, so that nothing of pass 0 can show through in pass 1.
      std::fill(aulFaces.begin(), aulFaces.end(), 0);
      // Without the faces there is nothing to store: the probe keeps what
      // it had.
      if (!renRenderCubeFaces(GetOwner(), vPosition, pixSize, aulFaces.data())) {
        // The caches now hold lights gathered for this pass, so they are dropped on the early way
        // out too.
        UncacheProbeWorldLights(pwo);
        return;
      }
      CProbeBuilder pb;
      pb.Setup(pprNew.Get(), pixSize, vPosition, TRUE, TRUE);
      pb.AddCubeMap(aulFaces.data());
      // The analytic lights have to be in the builder before Finish, as do the faces.
      AddWorldLights(pb, boxAbs);
      pb.Finish();
      // Both passes build into the same texture object, so it is uploaded after each one and its
      // change counter moves on with it.
      CTexture *ptx = pprNew->pr_ptxEnvReflection.Get();
      ptx->Upload();
      ptx->rs_uqChangeCounter++;
    }
  }
  // The probe's own contrast is the user's; the bake gives the light.
  CProbeResource *ppr = plb_ppr.Get();
  // Only the two coefficient arrays and the texture are taken over; the probe object itself stays
  // the same, so whoever points to it sees the new light.
  std::copy(pprNew->pr_avSHC, pprNew->pr_avSHC + SHC_COEFFICIENTS, ppr->pr_avSHC);
  std::copy(pprNew->pr_avSHCPrebaked, pprNew->pr_avSHCPrebaked + SHC_COEFFICIENTS, ppr->pr_avSHCPrebaked);
  // The pointer is replaced rather than the pixels copied, so a holder of the old texture keeps
  // the old picture.
  ppr->pr_ptxEnvReflection = pprNew->pr_ptxEnvReflection;
  ppr->rs_uqChangeCounter++;
  // Drops what pass 1 gathered, so that normal rendering collects its lights afresh.
  UncacheProbeWorldLights(pwo);
}

Vector3f CProbeLightBakerRenderable::GetPreviewPosition(void) const {
  CEntity *pen = GetOwner();
  if (pen == nullptr) return GetAbsolutePlacement().v;
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

// The current view's axes (right, up, back) in world space.
static Matrix33f ProbePreviewViewAxes(const CGfxDevice *pgd) {
  // The transpose of a rotation is its inverse, which turns view axes into world axes. Without a
  // device the identity stands in, and the reflection sphere is then offset along world x.
  return pgd != nullptr ? pgd->gd_mView.Rotation().Transposed() : Matrix33f::Identity();
}

Vector3f CProbeLightBakerRenderable::GetReflectionPreviewPosition(const Matrix33f &mViewAxes) const {
  const Vector3f vRight(mViewAxes.m00, mViewAxes.m10, mViewAxes.m20);
  // The offset scales with the preview size to keep the spheres apart: a size of 0.1 puts the
  // centres 0.225 apart.
  return GetPreviewPosition() + vRight * (2.25f * plb_fPreviewSize);
}

// One preview sphere: its object constants at the position, facing the
// camera, then the draw.
static void DrawProbePreviewSphere(CGfxDevice *pgd, const Matrix33f &mCamera, FLOAT fSize, const Vector3f &vPos) {
  const SProbeShaderService &pss = ren_pssProbeShader;
  pgd->SetObjectPlacement(Matrix34f(mCamera * fSize, vPos));
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  pgd->SetMatrixConstants(GFX_MODEL, 4);
  // A vertex is three floats, 12 bytes, and a triangle three unshared vertices, 36 bytes; the
  // buffer size and the stride follow from that.
  pgd->SetStream(0, pss.pss_iSphereBuffer, GFX_FLOAT3, 0, pss.pss_ctSphereTriangles * 36, 12);
  pgd->DrawPrimitives(GFX_TRIANGLES, pss.pss_ctSphereTriangles, 0);
}

// Draws up to two spheres with the same programs and constants, switched by a boolean pixel
// constant. Nothing is drawn without a probe, a device, the vertex program or the sphere buffer.
void CProbeLightBakerRenderable::Render(CObjRenCmd *) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const SProbeShaderService &pss = ren_pssProbeShader;
  CProbeResource *ppr = plb_ppr.Get();
  if (ppr == nullptr || pgd == nullptr || pss.pss_iVertexProgram == 0 || pss.pss_iSphereBuffer == 0) return;
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->SetProgram(GFX_VERTEX_PROG, pss.pss_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, pss.pss_iPixelProgram);
  // The view's axes (right, up, back) in world space, and the eye.
  const Matrix33f mCamera = ProbePreviewViewAxes(pgd);
  // Inverts the view transform to find the eye: an unrotated view with translation (0, 0, -5) has
  // its eye at (0, 0, 5).
  const Vector3f vEye = -(mCamera * pgd->gd_mView.Translation());
  // The first constant is the eye and the coefficients follow, which is why the copy below starts
  // at float 4 and the upload counts one more than SHC_COEFFICIENTS.
  FLOAT afPixel[4 * (1 + SHC_COEFFICIENTS)] = {vEye.x, vEye.y, vEye.z, 0.0f};
  Vector4f avCoefficients[SHC_COEFFICIENTS];
  ppr->GetScaledCoefficients(avCoefficients);
  memcpy(afPixel + 4, avCoefficients, sizeof(avCoefficients));
  pgd->SetPixelProgramConstantsF(0, 1 + SHC_COEFFICIENTS, afPixel);
  BOOL bReflection = FALSE;
  pgd->SetPixelProgramConstantsB(0, 1, &bReflection);
  const Vector3f vPos = GetPreviewPosition();
  DrawProbePreviewSphere(pgd, mCamera, plb_fPreviewSize, vPos);
  if (ppr->pr_ptxEnvReflection == nullptr) return;
  shaSetTexture(0, ppr->pr_ptxEnvReflection.Get(), FALSE, 0);
  bReflection = TRUE;
  pgd->SetPixelProgramConstantsB(0, 1, &bReflection);
  DrawProbePreviewSphere(pgd, mCamera, plb_fPreviewSize, GetReflectionPreviewPosition(mCamera));
  // Puts the switch back to FALSE, so the constant does not stay set for later draws.
  bReflection = FALSE;
  pgd->SetPixelProgramConstantsB(0, 1, &bReflection);
}

// Tests the sphere at the owner first and the reflection sphere only when that one is missed. A
// hit shortens the ray's nearest distance in the shared pick ray, so later tests have to beat it.
FLOAT CProbeLightBakerRenderable::TestRay(void) {
  SEditorPickRay &epr = renEditorPickRay;
  if (texHitPreviewSphere(epr.epr_vOrigin, epr.epr_vDirection, epr.epr_fMinDistance, GetPreviewPosition(),
                          plb_fPreviewSize, epr.epr_fNearest)) {
    return 1.0f;
  }
  const Vector3f vReflection = GetReflectionPreviewPosition(ProbePreviewViewAxes(gfx_pGfxDevice));
  return texHitPreviewSphere(epr.epr_vOrigin, epr.epr_vDirection, epr.epr_fMinDistance, vReflection,
                             plb_fPreviewSize / 2.0f, epr.epr_fNearest) ? 1.0f : 0.0f;
}

BOOL texHitPreviewSphere(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMinDistance,
                         const Vector3f &vCentre, FLOAT fRadius, FLOAT &fNearest) {
  // |o + t d - c|^2 = r^2 with d of any length.
  const Vector3f vOC = vOrigin - vCentre;
  const FLOAT fA = Dot(vDirection, vDirection);
  // Written as a negation so that a NaN direction is turned away along with a zero one, before the
  // divisions by fA.
  if (!(fA > 0.0f)) return FALSE;
  const FLOAT fB = Dot(vOC, vDirection);
  const FLOAT fC = Dot(vOC, vOC) - fRadius * fRadius;
  const FLOAT fDisc = fB * fB - fA * fC;
  if (fDisc < 0.0f) return FALSE;
  const FLOAT fRoot = std::sqrt(fDisc);
  // As fA is positive, the smaller root comes first and is the entry point; the larger one counts
  // when the ray starts inside the sphere. From (0, 0, 5) along (0, 0, -1) at a unit sphere round
  // the origin, fB is -5, fC is 24 and the roots are 4 and 6, so 4 is taken. The distances are in
  // multiples of the direction's length.
  for (FLOAT fT : {(-fB - fRoot) / fA, (-fB + fRoot) / fA}) {
    if (fT > fMinDistance && fT < fNearest) {
      fNearest = fT;
      return TRUE;
    }
  }
  return FALSE;
}

namespace {
// The probe pointer names its type by index 0, which is the index given to the smart pointer
// record in the table below.
constexpr SDeclMember _admProbeLightBaker[] = {
  MD_MEMBER(CProbeLightBakerRenderable, plb_ppr, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CProbeLightBakerRenderable, plb_boxSize, "Box3f").Alias("2"),
  MD_MEMBER(CProbeLightBakerRenderable, plb_pixSize, "INDEX").Alias("3"),
  MD_MEMBER(CProbeLightBakerRenderable, plb_bRenderInNormalMode, "BOOL").Alias("4"),
  MD_MEMBER(CProbeLightBakerRenderable, plb_fPreviewSize, "FLOAT").Alias("5"),
};
constexpr SDeclRecord _adrProbeLightBaker[] = {
  mdSmartPointerType(0, "Ptr<CProbeResource>", "CProbeResource"),
  mdStruct<CProbeLightBakerRenderable>("CProbeLightBakerRenderable").Base("CRenderable").Members(_admProbeLightBaker),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ProbeLightBaker", _adrProbeLightBaker);
