// The generic execution of a shadow buffer (distant and spot lights): lease
// the canvases, set up the passes, collect and draw the casters of each pass
// and resolve the temporary canvas into the shadow canvas.
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenderingConstants.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <memory>

namespace {
// The canvas of a lease id, or null.
CCanvas *LeasedCanvas(ULONG ulLease) {
  // Both 0 and all bits set count as no lease, so neither reaches the lookup.
  if (ulLease == 0 || ulLease == (ULONG)-1) return nullptr;
  CCanvas *pcv = CGfxLeasingEnvironment::FindFreeLease(ulLease);
  return pcv != nullptr && pcv->cv_pdpDrawPort != nullptr ? pcv : nullptr;
}

INDEX CurrentFrameNumber(void) {
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  return pre != nullptr ? pre->re_iFrameNumber : 0;
}

// Sets a global for the life of the object and puts the old value back.
template<class T> class CSetForScope {
public:
  // Reads the old value before assigning, and the destructor restores it, so the global is put
  // back on any exit from the block.
  CSetForScope(T &tVariable, const T &tValue) : sfs_tVariable(tVariable), sfs_tOld(tVariable) { tVariable = tValue; }
  ~CSetForScope() { sfs_tVariable = sfs_tOld; }
  CSetForScope(const CSetForScope &) = delete;
  CSetForScope &operator=(const CSetForScope &) = delete;
private:
  T &sfs_tVariable;
  T sfs_tOld;
};
}  // namespace

// Prepare must have filled sbc_spParams first, as the passes only read it. The early returns all
// come before the draw port is pushed, so they have no device state to undo.
void CShadowBufferCmd::Execute(void) {
  CLightSource *pls = GetLightSource();
  if (!renCanRenderShadows(pls)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const BOOL bCascaded = IsCascaded();
  const GfxColorFormat gcf = renGetShadowFormat();
  const SShadowCanvasPlan scp = renPlanShadowCanvas(pls->GetShadowSize(), bCascaded);
  const BOOL bDistant = pls->IsDistant();
  const FLOAT fKeepShadow = bDistant ? SHB_KEEP_TIME_DISTANT : SHB_KEEP_TIME;
  const FLOAT fKeepTemp = bDistant ? SHB_KEEP_TIME_DISTANT_TEMP : SHB_KEEP_TIME;

  // All lights of one size and format share the temporary canvas.
  CCanvas *pcvTemp = nullptr;
  if (!scp.scp_bDirect) {
    // The key holds only size and format, not the light. Sharing works because a pass resolves the
    // temporary canvas before the next one clears it.
    const ULONG ulKey = (ULONG)scp.scp_pixTemp ^ (ULONG)gcf ^ SHB_TEMP_LEASE_KEY;
    pcvTemp = LeasedCanvas(renLeaseTextureCanvas(ulKey, scp.scp_pixTemp, scp.scp_pixTemp, FALSE, gcf, GFX_DMAIN, 1,
                                                 fKeepTemp, nullptr));
    if (pcvTemp == nullptr) return;
  }
  BOOL bCreated = FALSE;
  // The key comes from the light, so later frames get the same canvas back and bCreated tells a
  // fresh one apart. Only a canvas that is drawn into directly needs depth storage; otherwise it
  // just receives the resolved image.
  const ULONG ulShadow = renLeaseTextureCanvas(renLightCanvasKey(pls), scp.scp_pixSize, scp.scp_pixSize, FALSE, gcf,
                                               scp.scp_bDirect ? GFX_DMAIN : GFX_FORMAT_NONE, 1, fKeepShadow,
                                               &bCreated);
  CCanvas *pcvShadow = LeasedCanvas(ulShadow);
  if (pcvShadow == nullptr) return;
  // Stored before the check for updates, so GetShadowCanvas finds the canvas even in a frame that
  // leaves its contents alone.
  sbc_ulShadowCanvas = ulShadow;

  const INDEX iFrame = CurrentFrameNumber();
  // A new canvas is filled even with updates switched off. The far cascade is then due for one
  // frame per GPU: created in frame 100 with two GPUs, the limit is 102, so frames 100 and 101
  // draw it while updates are on.
  if (bCreated) {
    pls->ls_llRefreshTime = tim_tmCurrentTime.value;
    pls->ls_iFarRefreshFrame = iFrame + gfx_ctConcurrentGPUs;
  } else if (!shb_bUpdateShadows) {
    // The old contents stand.
    return;
  }

  gfxPushDrawPort(nullptr, 0);
  CDrawPort *pdpShadow = pcvShadow->cv_pdpDrawPort;
  const PIX pixW = pdpShadow->GetFullWidth(), pixH = pdpShadow->GetFullHeight();
  const PIX pixHalfW = pixW / 2, pixHalfH = pixH / 2;

  // At most four passes; cascades 2 and 3 read the candidates of cascade 1.
  std::unique_ptr<SShadowPass[]> asp(new SShadowPass[SHB_CASCADES]);
  INDEX ctPasses = 0;
  if (!bCascaded) {
    SShadowPass &sp = asp[ctPasses++];
    CollectShadowRenderables(sp, scp.scp_pixSize, 0, FALSE);
  } else {
    // When this pass is left out, no pass targets quadrant 0 and the far cascade drawn earlier
    // remains. The near cascades are drawn in each execution that gets this far.
    if (iFrame < pls->ls_iFarRefreshFrame || shb_bUpdateFarShadows) {
      SShadowPass &sp = asp[ctPasses++];
      sp.sp_bFar = TRUE;
      // Level 0 holds only while the far candidates are collected; the old level is back before
      // the near cascades collect theirs.
      CSetForScope<INDEX> sfsVisibility(ren_iVisibilityLevel, 0);
      CollectShadowRenderables(sp, scp.scp_pixSize / 2, 0, TRUE);
    }
    SShadowPass &spFirst = asp[ctPasses++];
    spFirst.sp_iCascade = 1;
    CollectShadowRenderables(spFirst, scp.scp_pixSize / 2, 1, FALSE);
    for (INDEX iCascade = 2; iCascade <= 3; iCascade++) {
      SShadowPass &sp = asp[ctPasses++];
      sp.sp_iCascade = iCascade;
      sp.sp_psplShared = &spFirst.sp_splOwn;
    }
  }

  for (INDEX iPass = 0; iPass < ctPasses; iPass++) {
    SShadowPass &sp = asp[iPass];
    const INDEX iCascade = sp.sp_iCascade;
    CDrawPort dpTarget = *pdpShadow;
    if (bCascaded) {
      // The low bit of the cascade picks the column and the next bit the row. On a 1024 canvas
      // cascade 1 starts at (512, 0), cascade 2 at (0, 512) and cascade 3 at (512, 512).
      const PIX pixX = (iCascade & 1) * pixHalfW, pixY = ((iCascade >> 1) & 1) * pixHalfH;
      pdpShadow->GetSubDrawPort(dpTarget, Box2l(pixX, pixY, pixX + pixHalfW, pixY + pixHalfH));
    }
    CDrawPort *pdpDraw = scp.scp_bDirect ? &dpTarget : pcvTemp->cv_pdpDrawPort;
    // Without a direct canvas each pass draws to the whole temporary canvas, and the quadrant
    // comes into play only at the resolve.
    pgd->SetDrawPort(pdpDraw, 0);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, SHB_CLEAR_COLOR, 1.0f, 0);

    pgd->SetObjectPlacement(Matrix34f::Identity());
    // The view must be set before the casters are made: CObjShdCmd::Initialize takes the device's
    // view position as the light position for the sort distance.
    pgd->SetViewPlacement(sbc_spParams.sp_amViews[iCascade]);
    pgd->SetProjection(sbc_spParams.sp_amProjections[iCascade]);
    renSetCullingFrustum(sbc_spParams.sp_amProjections[iCascade], sbc_spParams.sp_amViews[iCascade], nullptr, 0);

    CShadowPassList &spl = sp.GetCandidates();
    const BOOL bOldMark = spl.spl_bFirstCollector;
    // A pass that borrows cascade 1's list clears the flag so that it leaves the marks alone. The
    // old value returns at the end of the pass, as the list outlives it.
    spl.spl_bFirstCollector = sp.sp_psplShared == nullptr;
    const FLOAT fOldFOV = ren_sfFrame.sf_fFieldOfViewTan;
    // Casters multiply their LOD distance by this factor. At 1 the far cascade, which may be kept
    // for many frames, does not depend on the zoom of the moment: a caster 40 away gets 40, not 20
    // under a factor of 0.5.
    if (sp.sp_bFar) ren_sfFrame.sf_fFieldOfViewTan = 1.0f;

    // Casters store the linear depth of row 2 as the receivers read it; a
    // distant light's in the light box's 0 .. 1 depth, where its cascades'
    // depth ranges lie.
    const Matrix44f &mViewProj = sbc_spParams.sp_amViewProjections[iCascade];
    Vector4f vDepthRow(mViewProj.m20, mViewProj.m21, mViewProj.m22, mViewProj.m23);
    if (bDistant) {
      const Box3f boxB = pls->GetInfluenceBox();
      const FLOAT fNear = -boxB.z1, fFar = -boxB.z0, fRange = fFar - fNear;
      // Rescales the row so that near/far becomes 0 and 1 stays 1. With boxB.z1 = -10 and boxB.z0
      // = -110, near is 10, far 110 and range 100: the row is multiplied by 1.1 and lowered by
      // 0.1, so 10/110 gives 0. A box without depth keeps the plain row, which avoids dividing by
      // zero.
      if (fRange > 0.0f) vDepthRow = vDepthRow * (fFar / fRange) + Vector4f(0, 0, 0, -fNear / fRange);
    }
    // Set for each pass, since the row comes from that cascade's matrix; it must be in place
    // before the casters draw.
    shaSetShadowDepthRows(vDepthRow, Vector4f(0, 0, 0, 1));
    const FLOAT afDepth[2] = {sbc_spParams.sp_afCascadeNear[iCascade], sbc_spParams.sp_afCascadeFar[iCascade]};
    CollectShadowCommands(sp, afDepth, bDistant, sp.sp_bFar);
    // With the setting off, a far pass exists only in the refresh frames after creation. Drawing
    // them all at the recorded time gives the same poses in each.
    if (sp.sp_bFar && !shb_bUpdateFarShadows) {
      // A cached far cascade keeps the pose its casters had when it was made.
      CSetForScope<Time> sfsTime(tim_tmCurrentTime, Time{pls->ls_llRefreshTime});
      ExecuteShadowCommands();
    } else {
      ExecuteShadowCommands();
    }
    // Must come before the next pass, which clears the same temporary canvas.
    if (!scp.scp_bDirect) BlurShadow(pcvTemp->cv_pdpDrawPort, &dpTarget, scp.scp_bAntialiased);

    ren_sfFrame.sf_fFieldOfViewTan = fOldFOV;
    spl.spl_bFirstCollector = bOldMark;
  }
  shaClearShadowDepthRows();

  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idShadowMatrices)) {
    renDumpShadowMatrices(sbc_spParams, bCascaded);
  }
  gfxPopViewTransform(0);
}

void CShadowBufferCmd::BlurShadow(CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bAntialiased) {
  static const IDENT idScope("BlurShadow");
  CProfileScope ps(idScope);
  if (pdpSource == nullptr || pdpTarget == nullptr) return;
  // Blurring takes precedence: the antialiased flag matters only for the plain copy.
  if (shb_bShadowBlurring) {
    renBlurCopyDrawPort(pdpSource, pdpTarget);
    return;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) pgd->CopyDrawPort(pdpSource, pdpTarget, bAntialiased);
}

namespace {
CString FormatRows(const FLOAT *pf, INDEX ctRows) {
  CString str;
  for (INDEX iRow = 0; iRow < ctRows; iRow++) {
    // Reads the matrix as consecutive floats, four to a row, so ctRows must match the type: 3 for
    // a view matrix, 4 for the projections.
    const FLOAT *pfRow = pf + iRow * 4;
    str += CString::PrintF("\n%1 %2 %3 %4", fmtOption(pfRow[0], "13.5"), fmtOption(pfRow[1], "13.5"),
                           fmtOption(pfRow[2], "13.5"), fmtOption(pfRow[3], "13.5"));
  }
  return str + "\n";
}
}  // namespace

void renDumpShadowMatrices(const CShadowParams &sp, BOOL bCascaded) {
  // A buffer without cascades fills only entry 0, the one its single pass uses.
  const INDEX ctMatrices = bCascaded ? SHB_CASCADES : 1;
  for (INDEX i = 0; i < ctMatrices; i++) {
    conDebug("View[%1]%2", i, FormatRows(&sp.sp_amViews[i].m00, 3));
    conDebug("Proj[%1]%2", i, FormatRows(&sp.sp_amProjections[i].m00, 4));
    conDebug("ViewProj[%1]%2", i, FormatRows(&sp.sp_amViewProjections[i].m00, 4));
  }
}
