/*
 * Draws the ground clutter of one instance and ties it to the frame's command, shadow and depth
 * passes. The colour, depth and shadow paths meet in crmRenderCrumbs, which updates the tile cache
 * for the current viewer and then draws the tiles in view. A tile can hold crumbs drawn singly and
 * a batched model, each drawn under its own pushed shader parameters. The drawing state is
 * program-wide: the distance bias is set by each draw, the preview flag only for the length of
 * Render, and a change of the prebaked-lighting state empties the caches of all instances.
 */
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include <algorithm>

namespace {

// Program-wide drawing state: the tile-grid preview of the draw in
// progress, the instance being drawn and the frame's distance bias.
BOOL _bCrmPreview = FALSE;
CCrumbInstance *_pciCrmDrawn = nullptr;
// Copied from the setting at the start of each draw, so the fades of batched tiles and the cull
// radius of single crumbs use the same value.
FLOAT _fCrmDistanceBias = 1.0f;
// The prebaked-lighting state of the last draw; -1 matches neither, so the
// first draw flushes every cache.
INDEX _iCrmPrebakedState = -1;

// A constant modifier writing the value under the name.
CConstantShaderModifier *NewConstant(const char *strName, CShaderArgumentValue *psav) {
  CConstantShaderModifier *psm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  psm->csm_idDst = IDENT(strName);
  psm->csm_psav = psav;
  return psm;
}

// The six parameters of a tile's batched model: its distance fades and the
// two colour maps its vertices carry. Made once; the fades change per draw.
struct SCrmTileParams {
  CShaderModifierList tp_sml;
  // These point at the value objects that the modifiers in the list refer to, so SetFades changes
  // the parameters in place and the list is never rebuilt.
  CShaderArgValFLOAT *tp_apsavFades[4] = {};

  SCrmTileParams() {
    static const char *const astrFades[4] = {"fade in start", "fade in end", "fade out start", "fade out end"};
    for (INDEX i = 0; i < 4; i++) {
      tp_apsavFades[i] = memNewTypedObject<CShaderArgValFLOAT>(mdTypeOf<CShaderArgValFLOAT>(), 0.0f);
      tp_sml.Add(NewConstant(astrFades[i], tp_apsavFades[i]));
    }
    tp_sml.Add(NewConstant(
      "color map", memNewTypedObject<CShaderArgValColorMap>(mdTypeOf<CShaderArgValColorMap>(), IDENT("ColorMap.FloorDiffuse"))));
    tp_sml.Add(NewConstant("ambient map", memNewTypedObject<CShaderArgValColorMap>(mdTypeOf<CShaderArgValColorMap>(),
                                                                                   IDENT("ColorMap.FloorAmbientLight"))));
  }
  // The bias d scales all four distances alike. With minimum 10, fade-in length 5, maximum 100,
  // fade-out length 20 and d = 2, the fades become 20, 30, 160 and 200.
  void SetFades(const CCrumbInstance &ci, FLOAT d) {
    tp_apsavFades[0]->value = ci.ci_fMinDistance * d;
    tp_apsavFades[1]->value = (ci.ci_fFadeInLength + ci.ci_fMinDistance) * d;
    tp_apsavFades[2]->value = (ci.ci_fMaxDistance - ci.ci_fFadeOutLength) * d;
    tp_apsavFades[3]->value = ci.ci_fMaxDistance * d;
  }
};

// The two parameters of a crumb drawn alone.
struct SCrmCrumbParams {
  CShaderModifierList cp_sml;
  CShaderArgValCOLOR *cp_psavColor = nullptr;
  CShaderArgValBOOL *cp_psavFaceForward = nullptr;

  SCrmCrumbParams() {
    cp_psavColor = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), (COLOR)0);
    cp_psavFaceForward = memNewTypedObject<CShaderArgValBOOL>(mdTypeOf<CShaderArgValBOOL>(), FALSE);
    cp_sml.Add(NewConstant("base color", cp_psavColor));
    cp_sml.Add(NewConstant("face-forward", cp_psavFaceForward));
  }
};

void DrawTileModel(CModelInstance *pmi, const CCrumbInstance &ci) {
  // Built at the first draw and shared by all tiles and instances, so the fades must be written
  // again before each push.
  static SCrmTileParams tp;
  tp.SetFades(ci, _fCrmDistanceBias);
  shaPushModifiers(&tp.tp_sml);
  // The batched crumbs are already in world space; any placement other than identity would move
  // them twice.
  mdlRenderModel(pmi, Matrix34f::Identity());
  shaPopModifiers();
}

// The crumbs a tile keeps one by one, each culled by distance and by the
// view's planes before it is drawn.
void DrawKeptCrumbs(const CStaticStackArray<CCrumbCache> &accCrumbs, const CCrumbInstance &ci,
                    const Vector3f &vViewer) {
  if (accCrumbs.Count() == 0) return;
  static SCrmCrumbParams cp;
  // The same far limit as a batched tile's "fade out end".
  const FLOAT fR = ci.ci_fMaxDistance * _fCrmDistanceBias;
  // The planes are program-wide and belong to one view, so they are set up again here before the
  // loop tests against them.
  crmSetupCullPlanes();
  CGfxDevice *pgd = gfx_pGfxDevice;
  const Matrix34f mView = pgd != nullptr ? pgd->gd_mView : Matrix34f::Identity();
  // One temporary model instance serves the whole list: configuration and stretch are replaced for
  // each crumb, and it is deleted after the loop.
  CModelInstance *pmi = mdlCreateModelInstance();
  for (INDEX i = 0; i < accCrumbs.Count(); i++) {
    const CCrumbCache &cc = accCrumbs[i];
    CModelConfiguration *pmc = cc.crm_pmcModel.Get();
    if (pmc == nullptr) continue;
    const Vector3f vD = cc.crm_qvAbsPlacement.v - vViewer;
    // Both sides are squared, which saves the root. With a limit of 50, an offset of (30, 0, 40)
    // gives 2500 against 2500 and the crumb is still drawn.
    if (Dot(vD, vD) > fR * fR) continue;
    const Box3f boxModel = pmc->GetBoundingBox();
    // Scales the box about the model's origin by the factor that SetStretch gets below. The two
    // must agree, or crumbs still in view could be culled.
    const Box3f box(boxModel.Min() * cc.crm_fStretch, boxModel.Max() * cc.crm_fStretch);
    const Matrix34f mCrumb = cc.crm_qvAbsPlacement.ToMatrix();
    // Without any planes the test is skipped and the crumb is drawn.
    if (crm_ctCullPlanes > 0 &&
        renTestBoxAgainstPlanes(renMakeViewBox(mView, mCrumb, box), crm_avCullPlanes, crm_ctCullPlanes) == CPR_OUTSIDE) {
      continue;
    }
    pmi->SetConfiguration(pmc);
    pmi->SetStretch(Vector3f(cc.crm_fStretch, cc.crm_fStretch, cc.crm_fStretch));
    // The parameter objects are shared by all single crumbs, so both values are set before every
    // push.
    cp.cp_psavColor->value = cc.crm_colDiffuse;
    cp.cp_psavFaceForward->value = cc.crm_bFaceFwd;
    shaPushModifiers(&cp.cp_sml);
    mdlRenderModel(pmi, mCrumb);
    shaPopModifiers();
  }
  mdlDeleteModelInstance(pmi);
}

// The outline of every tile in blue, then of the near tiles in green, in
// the target's space.
void DrawTileGrid(const CCrumbsCache &cc, CModelRenderable &mrTarget) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(mrTarget.GetAbsolutePlacement().ToMatrix());
  for (INDEX i = 0; i < cc.cc_actcTiles.Count(); i++) gfuDrawBoxOutline(cc.cc_actcTiles[i].ctc_box, 0xFF0000FFUL, TRUE);
  // This list also holds the near tiles out of view, so green marks what is near, not just what is
  // drawn.
  for (INDEX i = 0; i < cc.cc_aiVisibleTiles.Count(); i++) {
    const INDEX iTile = cc.cc_aiVisibleTiles[i];
    if (iTile >= 0 && iTile < cc.cc_actcTiles.Count()) gfuDrawBoxOutline(cc.cc_actcTiles[iTile].ctc_box, 0xFF00FF00UL, TRUE);
  }
}

}  // namespace

void crmRenderCrumbs(CCrumbInstance *pci) {
  // Compared ahead of every early return, so a lighting change flushes the caches even when this
  // instance has nothing to draw. The state is stored first and is shared by all instances, so one
  // change causes one flush.
  const INDEX iPrebaked = crmIsPrebakedLighting() ? 1 : 0;
  if (iPrebaked != _iCrmPrebakedState) {
    _iCrmPrebakedState = iPrebaked;
    crmFlushAllCaches();
  }
  if (CODEGUARD_CHECK(pci == nullptr)) return;
  // Comes before the settings are read below, so the draw works with clamped values.
  crmClampSettings();
  if (!crm_bAllowRendering) return;
  if (pci->ci_pccConfig.Get() == nullptr || pci->ci_pcpLayout.Get() == nullptr) return;
  CModelRenderable *pmrTarget = pci->ci_hmrTarget.Get();
  if (pmrTarget == nullptr) return;

  static const IDENT idScope("Render crumbs");
  CProfileScope ps(idScope);
  _fCrmDistanceBias = crm_fDistanceBias;
  _pciCrmDrawn = pci;

  const Vector3f vViewer = renGetCurrentView().vrc_vViewerPosition;
  const QuatVect &qvTarget = pmrTarget->GetAbsolutePlacement();
  // The conjugate, which inverts a unit quaternion. The viewer is taken relative to the target's
  // position and then rotated back: for an unrotated target at (10, 0, 0), a viewer at (12, 0, 0)
  // becomes (2, 0, 0).
  const Quaternion qInverse(-qvTarget.q.x, -qvTarget.q.y, -qvTarget.q.z, qvTarget.q.w);
  crmCacheTiles(pci, qInverse.Rotate(vViewer - qvTarget.v));

  // Fetched only after crmCacheTiles has run, since that call maintains the cache; without one,
  // nothing is drawn.
  CCrumbsCache *pcc = pci->ci_pccCache;
  if (pcc != nullptr) {
    // Tiles in view stand at the front of the list, so a prefix of it is enough. The minimum keeps
    // the loop inside the list should the count be larger.
    const INDEX ctInView = std::min(pcc->cc_ctInFrustum, pcc->cc_aiVisibleTiles.Count());
    for (INDEX i = 0; i < ctInView; i++) {
      const INDEX iTile = pcc->cc_aiVisibleTiles[i];
      if (iTile < 0 || iTile >= pcc->cc_actcTiles.Count()) continue;
      CCrumbsTileCache &ctc = pcc->cc_actcTiles[iTile];
      if (ctc.ctc_ccmCachingMethod == CC_NO_CACHE) continue;
      // The viewer is passed in world space here, unlike for crmCacheTiles, because single crumbs
      // carry absolute placements.
      DrawKeptCrumbs(ctc.ctc_accCrumbs, *pci, vViewer);
      if (ctc.ctc_pmiModel != nullptr) DrawTileModel(ctc.ctc_pmiModel, *pci);
    }
    static const IDENT idVisibleTiles("Visible tiles");
    prfAddToScope(idVisibleTiles, (FLOAT)ctInView);
    if (_bCrmPreview) DrawTileGrid(*pcc, *pmrTarget);
  }
  _pciCrmDrawn = nullptr;
}

// ---- the renderable

CCrumbsRenderable::CCrumbsRenderable() : cr_pci(crmNewInstance()) { re_mlMirrorLevel = ML_EFFECTS; }

CCrumbsRenderable::~CCrumbsRenderable() {
  crmDeleteInstance(cr_pci);
  cr_pci = nullptr;
}

Box3f CCrumbsRenderable::GetBoundingBox(void) const {
  CModelRenderable *pmrTarget = cr_pci != nullptr ? cr_pci->ci_hmrTarget.Get() : nullptr;
  if (pmrTarget == nullptr) return Box3f(-1, -1, -1, 1, 1, 1);
  return pmrTarget->GetBoundingBox();
}

CObjRenCmd *CCrumbsRenderable::CollectRenderCommands(void) {
  // Mirrors and other nested views never show crumbs.
  if (renGetCurrentViewCmd() == nullptr || renGetCurrentViewCmd() != ren_sfFrame.sf_pvrcRootView) return nullptr;
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  // Written back to the setting itself, so 5 turns into 2 and -1 into 0 before the tests below.
  crm_iRenderDepthPrepass = std::clamp<INDEX>(crm_iRenderDepthPrepass, 0, 2);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = CRM_ORDER_CRUMBS;
  // Setting 0 never adds the depth command and 2 always does; 1 adds it only while crumbs receive
  // shadows and prebaked dynamic lights are off.
  if (crm_iRenderDepthPrepass == 2 ||
      (crm_iRenderDepthPrepass == 1 && crm_bReceiveShadows && !crm_bPrebakedDynamicLights)) {
    porc->CreateDepthCommand();
  }
  CollectLights(porc);
  return porc;
}

CRenCmd *CCrumbsRenderable::CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) {
  if (!crm_bCastShadows || crmIsPrebakedLighting()) return nullptr;
  return CreateObjShdCmd(psbc, pfDepthRange, TRUE);
}

void CCrumbsRenderable::RenderDepth(FLOAT, FLOAT, const FLOAT *pfDepthRange, BOOL bShadow) {
  // Has to stay alive until crmRenderCrumbs returns, as the crumbs are drawn under this mode. A
  // null range leaves its default depth range in place.
  CShaderExecDepth sed;
  if (pfDepthRange != nullptr) {
    sed.sed_afDepthRange[0] = pfDepthRange[0];
    sed.sed_afDepthRange[1] = pfDepthRange[1];
  }
  sed.sed_bShadow = bShadow;
  crmRenderCrumbs(cr_pci);
}

void CCrumbsRenderable::UpdatePlacementModifiers(void) {
  CCrumbsLayout *pcl = cr_pci != nullptr ? cr_pci->ci_pcpLayout.Get() : nullptr;
  if (pcl == nullptr) {
    conWarning("No crumbs layout to bake to\n");
    return;
  }
  if (pcl->cl_cmbMapBaker == nullptr) {
    conWarning("No crumb map baker in crumbs layout\n");
    return;
  }
  CCrumbMapBaker::Bake(pcl->cl_cmbMapBaker, cr_pci);
}

void CCrumbsRenderable::Render(CObjRenCmd *porc) {
  if (porc == nullptr) return;
  // Saved and restored so one renderable's preview does not carry over to the next. RenderDepth
  // does not set the flag, so a cr_iPreview grid appears in the colour pass only.
  const BOOL bPreviewBefore = _bCrmPreview;
  _bCrmPreview = _bCrmPreview || cr_iPreview != 0;
  shaSetObjectPlacement(as_qvAbsPlacement.ToMatrix(), GetBoundingBox(), crm_bReceiveShadows, FALSE);
  if (!crmIsPrebakedLighting()) {
    GiveLightsToShader();
  } else {
    // Under prebaked lighting the crumbs' light comes from their baked
    // colour maps only.
    static const FLOAT afDark[OLL_AMBIENT_COEFFICIENTS] = {};
    // Lights left from an earlier object are cleared first, so the dark probe is the only one
    // added here.
    renResetShaderLights();
    renAddShaderProbe(afDark, nullptr, 1.0f);
  }
  // Without a depth command these crumbs are not part of the depth prepass, so the depth texture
  // is marked unavailable while they draw. The flag is true only if the texture was available, so
  // the restore below cannot switch on one that was off.
  const BOOL bHideDepth = porc->orc_podDepth == nullptr && renIsDepthTextureAvailable();
  if (bHideDepth) renSetDepthTextureAvailable(FALSE);
  crmRenderCrumbs(cr_pci);
  if (bHideDepth) renSetDepthTextureAvailable(TRUE);
  _bCrmPreview = bPreviewBefore;
}

CDataType *CCrumbsRenderable::mdGetDataType(void) const { return mdTypeOf<CCrumbsRenderable>(); }

namespace {
constexpr SDeclRecord _adrCrumbsRenderable[] = {
  mdStruct<CCrumbsRenderable>("CCrumbsRenderable").Base("CRenderable"),
};
}  // namespace
MD_DECLARE_BLOCK("ProcRender", "ProcRender/CrumbsRenderable", _adrCrumbsRenderable);
