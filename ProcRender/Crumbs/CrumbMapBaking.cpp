// Baking the crumb map: the target is drawn from above five times on the
// device (colour, ambient light, full light, depth) and the pictures are
// read back into the layout's texels, with each kind's chance and size from
// the two masks.
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Where the target is seen from: straight down onto the stretched area.
struct SCrmBakeView {
  Matrix34f bv_mView;
  Matrix34f bv_mTarget;
  FLOAT bv_afOrtho[4];  // left, right, top, bottom
  FLOAT bv_fFar;
};

// One pass: the target drawn into a W x H canvas of the format and read
// back in the form the format gives (b32Bit: 32-bit pixels, shared-exponent
// colours for float canvases; else the canvas's own layout). Null when the
// device cannot make the canvas or read it.
UBYTE *DrawPass(CModelRenderable &mrTarget, const SCrmBakeView &bv, FLOAT fFar, PIX pixW, PIX pixH,
                GfxColorFormat gcf, BOOL b32Bit, COLOR colClear, ULONG ulBakeFlags, CShader *pshForced) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return nullptr;
  CTextureCanvas *pcv = pgd->CreateTextureCanvas(pixW, pixH, FALSE, gcf, GFX_D24, 0);
  if (pcv == nullptr) return nullptr;
  gfxPushDrawPort(pcv->cv_pdpDrawPort, 0);
  pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, colClear, 1.0f, 0);
  Matrix44f mProjection;
  mthMakeOrthographicMatrix(mProjection, bv.bv_afOrtho[0], bv.bv_afOrtho[1], bv.bv_afOrtho[2], bv.bv_afOrtho[3], 0.0f,
                            fFar);
  pgd->SetObjectPlacement(bv.bv_mTarget);
  pgd->SetViewPlacement(bv.bv_mView);
  pgd->SetProjection(mProjection);
  // What the shaders know of the object being drawn.
  CModelInstance *pmi = mrTarget.GetModelInstance();
  shaSetObjectPlacement(bv.bv_mTarget, mrTarget.GetBoundingBox(), FALSE, FALSE);
  {
    static CDummyShaderArgs s_saDummy;
    // The projection's top lies below its bottom (the map's rows run along
    // z), which turns every triangle's winding over.
    pgd->SetFrontFace(GFX_FLIP);
    std::optional<CForceShader> ofs;
    if (pshForced != nullptr) ofs.emplace(pshForced, &s_saDummy);
    CShaderExecBake seb(ulBakeFlags);
    if (pshForced != nullptr) pgd->SetBlendType(GFU_BT_OPAQUE);
    mdlRenderModel(pmi, bv.bv_mTarget);
  }
  pgd->SetFrontFace(GFX_FLIP);
  PIX pixGrabW = 0, pixGrabH = 0;
  UBYTE *pub = pcv->GetFormat() == gcf ? pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixGrabW, pixGrabH, b32Bit) : nullptr;
  gfxPopViewTransform(0);
  pgd->DeleteCanvas(pcv);
  if (pub != nullptr && (pixGrabW != pixW || pixGrabH != pixH)) {
    memFree(pub);
    pub = nullptr;
  }
  return pub;
}

FLOAT LengthOfRGBE8(ULONG ul) {
  FLOAT fR, fG, fB;
  gfxDecodeRGBE8(ul, fR, fG, fB);
  return std::sqrt(fR * fR + fG * fG + fB * fB);
}

// The mask's texel at the map's column and row (a mask of another size is
// sampled at the same relative place); null without a mask.
struct SCrmMask {
  CTexture *m_ptex = nullptr;
  const ULONG *m_pul = nullptr;
  PIX m_pixW = 0, m_pixH = 0;
  explicit SCrmMask(CTexture *ptex) : m_ptex(ptex) {
    if (ptex == nullptr) return;
    m_pixW = ptex->GetWidth();
    m_pixH = ptex->GetHeight();
    if (m_pixW > 0 && m_pixH > 0) m_pul = (const ULONG *)ptex->LockPixels(TEX_LOCK_READ);
  }
  ~SCrmMask() {
    if (m_pul != nullptr) m_ptex->FreePixels();
  }
  // Channels R, G, B, A over 255 for kinds 0..3; 1 everywhere without a mask.
  void Get(SLONG slCol, SLONG slRow, SLONG slW, SLONG slH, FLOAT afOut[4]) const {
    if (m_pul == nullptr) {
      for (INDEX k = 0; k < 4; k++) afOut[k] = 1.0f;
      return;
    }
    const SQUAD sqX = (SQUAD)slCol * m_pixW / slW, sqY = (SQUAD)slRow * m_pixH / slH;
    const ULONG ul = m_pul[sqY * m_pixW + sqX];
    afOut[0] = (FLOAT)((ul >> 16) & 0xFF) / 255.0f;
    afOut[1] = (FLOAT)((ul >> 8) & 0xFF) / 255.0f;
    afOut[2] = (FLOAT)(ul & 0xFF) / 255.0f;
    afOut[3] = (FLOAT)((ul >> 24) & 0xFF) / 255.0f;
  }
};

// A preview of 32-bit texels replacing the baker's former one.
void MakePreview(Ptr<CTexture> &ptx, SLONG slW, SLONG slH, TexFormat tf, const std::vector<ULONG> &aul) {
  Ptr<CStaticTexture> ptxNew = Ptr<CStaticTexture>(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
  ptxNew->Initialize(slW, slH, tf, 0);
  ptxNew->SetContent((const UBYTE *)aul.data(), FALSE);
  ptxNew->Upload();
  ptx = ptxNew.Get();
}

}  // namespace

void CCrumbMapBaker::Bake(CCrumbMapBaker *pcmb, CCrumbInstance *pci) {
  // 1-2. What the bake needs.
  if (CODEGUARD_CHECK(pci == nullptr)) return;
  CCrumbConfig *pcc = pci->ci_pccConfig.Get();
  if (pcc == nullptr) {
    conWarning("No crumb config assigned\n");
    return;
  }
  CCrumbsLayout *pcl = pci->ci_pcpLayout.Get();
  if (pcl == nullptr) {
    conWarning("No crumbs layout to bake to\n");
    return;
  }
  CModelRenderable *pmrTarget = pci->ci_hmrTarget.Get();
  if (pmrTarget == nullptr) {
    conWarning("No target to bake from\n");
    return;
  }
  if (CODEGUARD_CHECK(pcmb == nullptr)) return;

  // 3. An instance that borrows another's map bakes nothing.
  pcmb->cmb_slWidth = std::max<SLONG>(pcmb->cmb_slWidth, 0);
  pcmb->cmb_slHeight = std::max<SLONG>(pcmb->cmb_slHeight, 0);
  pcl->cl_acmdCrumbMap.Clear();
  if (pci->ci_hciCrumbMapDataProvider.Get() != nullptr) return;

  // 4. The map's size; one the device cannot render is refused below.
  const SLONG slW = pcmb->cmb_slWidth, slH = pcmb->cmb_slHeight;
  const BOOL bValidSize = slW > 0 && slH > 0 && slW <= gfx_pixMaxRenderTargetSize && slH <= gfx_pixMaxRenderTargetSize;
  pcl->cl_slCrumbMapWidth = slW;
  pcl->cl_slCrumbMapHeight = slH;
  if (bValidSize) pcl->cl_acmdCrumbMap.New(slW * slH);

  // 5. The sun: the first distant light around the target.
  pcl->cl_vSunColor = Vector3f(1, 1, 1);
  if (CWorld *pwo = wldGetCurrentWorld()) {
    CDynamicContainer<CLightSource> cls;
    pwo->FindLightsInBox(cls, pmrTarget->GetBoundingBoxAbs());
    for (INDEX i = 0; i < cls.Count(); i++) {
      if (!cls[i]->IsDistant()) continue;
      const Color3f &col = cls[i]->ls_vcolDiffuse;
      pcl->cl_vSunColor = Vector3f(col.r, col.g, col.b);
      break;
    }
  }

  // 6.
  if (!bValidSize) {
    conWarning("Invalid crumb map dimensins set\n");
    // A size the device cannot render leaves no map behind.
    if (slW > 0 && slH > 0) pcl->cl_slCrumbMapWidth = pcl->cl_slCrumbMapHeight = 0;
    return;
  }

  // 7-8. Colour strength and the area.
  pcmb->cmb_fColorization = std::clamp(pcmb->cmb_fColorization, 0.0f, 1.0f);
  CModelInstance *pmi = pmrTarget->GetModelInstance();
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  pcl->cl_boxArea = pmc != nullptr ? pmc->GetBoundingBox() : pmrTarget->GetBoundingBox();
  const Vector3f vStretch = pmrTarget->GetStretch();
  const Box3f &box = pcl->cl_boxArea;
  const Vector3f vA(box.x0 * vStretch.x, box.y0 * vStretch.y, box.z0 * vStretch.z);
  const Vector3f vB(box.x1 * vStretch.x, box.y1 * vStretch.y, box.z1 * vStretch.z);
  const Vector3f vMin(std::min(vA.x, vB.x), std::min(vA.y, vB.y), std::min(vA.z, vB.z));
  const Vector3f vMax(std::max(vA.x, vB.x), std::max(vA.y, vB.y), std::max(vA.z, vB.z));
  const FLOAT fSizeY = vMax.y - vMin.y;

  // 9. The camera.
  SCrmBakeView bv;
  const FLOAT fCX = (vMin.x + vMax.x) * 0.5f, fCZ = (vMin.z + vMax.z) * 0.5f;
  bv.bv_mTarget = pmrTarget->GetAbsolutePlacement().ToMatrix();
  const Matrix33f mDown = mthAnglesToMatrix(Vector3f(0.0f, -MTH_PI * 0.5f, 0.0f));
  const Matrix34f mCameraToWorld = bv.bv_mTarget * Matrix34f(mDown, Vector3f(fCX, vMax.y + 1.0f, fCZ));
  bv.bv_mView = mthInvertRigidMatrix(mCameraToWorld);
  bv.bv_afOrtho[0] = vMin.x - fCX;
  bv.bv_afOrtho[1] = vMax.x - fCX;
  bv.bv_afOrtho[2] = -(vMax.z - fCZ);
  bv.bv_afOrtho[3] = -(vMin.z - fCZ);
  bv.bv_fFar = fSizeY + 1.0f;

  // 10. No atmosphere and no debug rendering in the pictures.
  const BOOL bHaze = renIsHazeOn(), bFogVolumes = renAreFogVolumesOn();
  if (bHaze) renDisableHaze();
  if (bFogVolumes) renDisableFogVolumes();
  CViewRenCmd &vrcCurrent = renGetCurrentView();
  const RenderingSettingsModes rsmBefore = vrcCurrent.vrc_eRenderingMode;
  vrcCurrent.vrc_eRenderingMode = RSM_NORMAL;

  // 11-13. Colour, ambient light and full light.
  UBYTE *pubColor = DrawPass(*pmrTarget, bv, bv.bv_fFar, slW, slH, GFX_RGBA16, FALSE, 0, 16, nullptr);
  const BOOL bPrebakedBefore = ren_bPrebakedDynamicLights;
  ren_bPrebakedDynamicLights = FALSE;
  renUncacheAllLights();
  UBYTE *pubAmbient = DrawPass(*pmrTarget, bv, bv.bv_fFar, slW, slH, GFX_RGBA16F, TRUE, 0, 96, nullptr);
  ren_bPrebakedDynamicLights = TRUE;
  renUncacheAllLights();
  UBYTE *pubFull = DrawPass(*pmrTarget, bv, bv.bv_fFar, slW, slH, GFX_RGBA16F, TRUE, 0, 96, nullptr);
  ren_bPrebakedDynamicLights = bPrebakedBefore;
  renUncacheAllLights();

  // 14. Depth, through the crumbs baker shader.
  CShader *pshBaker = prc_cbsCrumbsBaker.cbs_pshShader.Get();
  UBYTE *pubDepth = pshBaker != nullptr
    ? DrawPass(*pmrTarget, bv, 2.0f * bv.bv_fFar, slW, slH, GFX_R32F, FALSE, 0xFFFFFFFFUL, 1, pshBaker) : nullptr;
  vrcCurrent.vrc_eRenderingMode = rsmBefore;
  if (bHaze) renSetHaze(0, 0, 0, 0, 0, 0);
  if (bFogVolumes) renEnableFogVolumes();

  // 15-17. The texels; the pictures' rows run from the area's far z to its
  // near z, the map's from near to far.
  const UWORD *puwColor = (const UWORD *)pubColor;
  const ULONG *pulAmbient = (const ULONG *)pubAmbient, *pulFull = (const ULONG *)pubFull;
  const FLOAT *pfDepth = (const FLOAT *)pubDepth;
  const FLOAT fSun = Length(pcl->cl_vSunColor);
  const FLOAT fColorization = pcmb->cmb_fColorization;
  const SCrmMask mChance(pcmb->cmb_ptexChance.Get()), mSize(pcmb->cmm_ptexSize.Get());
  const BOOL bPreview = pcmb->cmb_bPreview;
  std::vector<ULONG> aulHeight, aulDiffuse;
  if (bPreview) {
    aulHeight.assign((size_t)slW * slH, 0);
    aulDiffuse.assign((size_t)slW * slH, 0);
  }
  const FLOAT f2F = 2.0f * bv.bv_fFar;
  for (SLONG slRow = 0; slRow < slH; slRow++) {
    for (SLONG slCol = 0; slCol < slW; slCol++) {
      const size_t iMap = (size_t)slRow * slW + slCol;
      const size_t iPic = (size_t)(slH - 1 - slRow) * slW + slCol;
      CCrumbMapData &cmd = pcl->cl_acmdCrumbMap[(INDEX)iMap];
      // The device's clip depth runs from -1 to 1; the heights take 0 to 1.
      const FLOAT fD = pfDepth != nullptr ? (pfDepth[iPic] + 1.0f) * 0.5f : 1.0f;
      FLOAT fHeight = 0.0f;
      if (!(fD <= 0.5f)) {
        cmd.cmd_uwHeight = 0;
      } else if (fSizeY == 0.0f) {
        cmd.cmd_uwHeight = 1;
        fHeight = 1.0f;
      } else {
        fHeight = 1.0f - (f2F * fD - 1.0f) / fSizeY;
        const FLOAT fCode = 1.0f + 65534.0f * fHeight;
        cmd.cmd_uwHeight = (UWORD)std::clamp(fCode, 1.0f, 65535.0f);
      }
      FLOAT afColor[3] = {0, 0, 0};
      if (puwColor != nullptr) {
        for (INDEX c = 0; c < 3; c++) afColor[c] = std::pow((FLOAT)puwColor[iPic * 4 + c] / 65535.0f, 0.45f);
      }
      const ULONG ulAmbient = pulAmbient != nullptr ? pulAmbient[iPic] : 0;
      const ULONG ulFull = pulFull != nullptr ? pulFull[iPic] : 0;
      cmd.cmd_colLight = ulAmbient;
      const FLOAT fShare = fSun > 0.0f ? (LengthOfRGBE8(ulFull) - LengthOfRGBE8(ulAmbient)) / fSun : 0.0f;
      const FLOAT fS = std::clamp(fShare, 0.0f, 1.0f);
      ULONG ulDiffuse = (ULONG)(fS * 255.0f) << 24;
      for (INDEX c = 0; c < 3; c++) {
        const FLOAT fC = fColorization * (afColor[c] - 0.5f) + 0.5f;
        ulDiffuse |= (ULONG)std::clamp<INDEX>((INDEX)std::lround(fC * 255.0f), 0, 255) << (16 - 8 * c);
      }
      cmd.cmd_colDiffuse = ulDiffuse;
      FLOAT afChance[4], afSize[4];
      mChance.Get(slCol, slRow, slW, slH, afChance);
      mSize.Get(slCol, slRow, slW, slH, afSize);
      UWORD uwSizes = 0;
      for (INDEX k = 0; k < CRM_KINDS; k++) {
        const FLOAT fR = mthRndF();
        INDEX iSize = 0;
        if (pcc->cc_ackKinds[k].ck_fChanceMultiplier * afChance[k] >= fR) {
          iSize = std::clamp<INDEX>((INDEX)(afSize[k] * 16.0f), 0, 15);
        }
        uwSizes |= (UWORD)(iSize << (4 * k));
      }
      cmd.cmd_uwTypeSizes = uwSizes;
      if (bPreview) {
        aulHeight[iMap] = cmd.cmd_uwHeight != 0 ? gfxEncodeRGBE8(fHeight, fHeight, fHeight) : 0;
        ULONG ulC = 0xFF000000UL;
        for (INDEX c = 0; c < 3; c++) ulC |= (ULONG)std::clamp<INDEX>((INDEX)(afColor[c] * 255.0f), 0, 255) << (16 - 8 * c);
        aulDiffuse[iMap] = ulC;
      }
    }
  }

  // 18. Previews.
  if (bPreview) {
    std::vector<ULONG> aulAmbient((size_t)slW * slH, 0), aulFull((size_t)slW * slH, 0);
    for (SLONG slRow = 0; slRow < slH; slRow++) {
      for (SLONG slCol = 0; slCol < slW; slCol++) {
        const size_t iMap = (size_t)slRow * slW + slCol, iPic = (size_t)(slH - 1 - slRow) * slW + slCol;
        aulAmbient[iMap] = pulAmbient != nullptr ? pulAmbient[iPic] : 0;
        aulFull[iMap] = pulFull != nullptr ? pulFull[iPic] : 0;
      }
    }
    MakePreview(pcmb->cmb_ptxHeight, slW, slH, TXF_RGBE8, aulHeight);
    MakePreview(pcmb->cmb_ptxDiffuse, slW, slH, TXF_RGB8, aulDiffuse);
    MakePreview(pcmb->cmb_ptxLightmap, slW, slH, TXF_RGBE8, aulAmbient);
    MakePreview(pcmb->cmb_ptxLightmapAll, slW, slH, TXF_RGBE8, aulFull);
  }
  for (UBYTE *pub : {pubColor, pubAmbient, pubFull, pubDepth}) {
    if (pub != nullptr) memFree(pub);
  }

  // 19. Caches built from the old map are rebuilt.
  pcl->cl_ulBakingAge++;
}
