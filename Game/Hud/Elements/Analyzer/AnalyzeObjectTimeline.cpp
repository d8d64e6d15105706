// The analyser's timeline during the player's 3D view: the fractions, the
// sound, the end of the analysis, the object's outline on the screen and the
// pulsing overlay over its model.
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include <algorithm>
#include <cmath>

namespace {

// The analysis post-processing comes over every other set of the frame.
constexpr FLOAT _fAnalyzePriority = 9999.0f;
// The sound plays flat around the listener.
constexpr ULONG _ulSoundFlags = SCF_VOLUMETRIC;

// The view the player's 3D view was drawn through, as the renderer saw it.
void GetViewMatrices(CPlayerPuppetEntity *ppup, Matrix34f &mView, Matrix44f &mProjection) {
  // Inverting the viewer's placement gives the matrix from world to eye space. FindTarget and
  // DrawModelOverlay both take their matrices here, which keeps the frame and the overlay on the
  // same place of the screen.
  mView = mthInvertRigidMatrix(pupGetLastRenderedView().ToMatrix());
  ppup->GetProjection(mProjection);
}

}  // namespace

// Closes the analysis for the entity, the brain, the 2D pass and the scripts, in that order. An
// analysed entity that is already gone still gets the brain's handle cleared, but no script event
// is sent.
void CAnalyzeObject::EndAnalysis(CPlayerBrainEntity *pbr) {
  CEntity *penAnalyzed = pbr->en_henAnalyzedEntity.Get();
  CBaseEntity *pen = dynamic_cast<CBaseEntity *>(penAnalyzed);
  // The entity is told while the brain's handle still names it; the handle is cleared only
  // afterwards. The pointer taken above is what the script part below goes on with.
  if (pen != nullptr) pen->OnAfterBeingAnalyzed();
  pbr->en_henAnalyzedEntity = nullptr;
  ao_bOnScreen = FALSE;
  if (penAnalyzed == nullptr) return;
  const ULONG ulHandle = penAnalyzed->GetHandle().GetValue();
  // The event object is made only when a handler for it exists on this entity.
  if (!scrHasEventHandler(&ulHandle, IDENT("Analyzed"))) return;
  CAnalyzedScriptEvent *pse = scrNewScriptEvent<CAnalyzedScriptEvent>();
  pse->se_henAnalyzer = Handle<CScriptEventPuppet>(pbr->GetPuppet());
  scrSignalEvent(&ulHandle, pse);
}

// Projects the eight corners of the model's bounding box and keeps the rectangle around them, in
// draw port pixels. Every early return leaves ao_bOnScreen FALSE, and Render then draws nothing.
void CAnalyzeObject::FindTarget(CBaseEntity *pen) {
  // The rectangle starts inside out, so the first corner that counts sets all four sides. If none
  // counts, left stays greater than right, which is tested after the loop.
  ao_fTargetLeft = ao_fTargetTop = 3e38f;
  ao_fTargetRight = ao_fTargetBottom = -3e38f;
  ao_bOnScreen = FALSE;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  CModelInstance *pmi = pen->GetModelInstance();
  CHUD *phud = he_hhud.Get();
  CPlayerPuppetEntity *ppup = phud != nullptr ? phud->hud_henOwner.Get() : nullptr;
  if (pdp == nullptr || pmi == nullptr || pmi->GetConfiguration() == nullptr || ppup == nullptr) return;
  const Box3f box = pmi->GetBoundingBox();
  if (box.IsEmpty()) return;
  Matrix34f mPlacement;
  pen->GetPlacementMatrix(mPlacement);
  Matrix34f mView;
  Matrix44f mProjection;
  GetViewMatrices(ppup, mView, mProjection);
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  BOOL bCornerInside = FALSE;
  for (INDEX iCorner = 0; iCorner < 8; iCorner++) {
    // The three low bits of iCorner choose the x, y and z side: corner 5 is binary 101 and takes
    // x1, y0 and z1.
    const Vector3f vModel((iCorner & 1) ? box.x1 : box.x0, (iCorner & 2) ? box.y1 : box.y0,
                          (iCorner & 4) ? box.z1 : box.z0);
    const Vector3f vEye = mView.TransformPoint(mPlacement.TransformPoint(vModel));
    const Vector4f vClip = mProjection * Vector4f(vEye.x, vEye.y, vEye.z, 1.0f);
    // A corner behind the eye has no place on the screen.
    if (!(vClip.w > 0.0f)) continue;
    // Clip coordinates from -1 to 1 become pixels, with y turned over because rows count
    // downwards. On a 640 by 480 port, 0.5 on both axes lands at x 480 and y 120.
    const FLOAT fX = fW / 2 + vClip.x / vClip.w * fW / 2;
    const FLOAT fY = fH / 2 - vClip.y / vClip.w * fH / 2;
    if (!std::isfinite(fX) || !std::isfinite(fY)) continue;
    // This must look at the position before clamping, since a clamped corner would lie on the
    // port's edge and tell nothing.
    if (fX > 0.0f && fX < fW && fY > 0.0f && fY < fH) bCornerInside = TRUE;
    const FLOAT fXC = std::clamp(fX, 0.0f, fW), fYC = std::clamp(fY, 0.0f, fH);
    ao_fTargetLeft = std::min(ao_fTargetLeft, fXC);
    ao_fTargetRight = std::max(ao_fTargetRight, fXC);
    ao_fTargetTop = std::min(ao_fTargetTop, fYC);
    ao_fTargetBottom = std::max(ao_fTargetBottom, fYC);
  }
  if (ao_fTargetLeft > ao_fTargetRight) return;
  const FLOAT fDiagonal = std::hypot(ao_fTargetRight - ao_fTargetLeft, ao_fTargetBottom - ao_fTargetTop);
  // An object can fill the screen with all its corners outside it: corners at -100 and 740 on a
  // port 640 wide clamp to 0 and 640, and the diagonal shows that it is there. Corners all beyond
  // the same corner of the screen clamp to one point, and the object counts as off it.
  ao_bOnScreen = bCornerInside || fDiagonal > 1.0f;
}

void CAnalyzeObject::DrawModelOverlay(const CAnalyzeObjectParams &aop, CBaseEntity *pen, FLOAT t,
                                      const SAnalyzeTimeline &at) {
  CShaderPreset *psp = aop.aop_pspShaderPreset.Get();
  if (psp == nullptr || psp->sc_ascShaderConfigs.Count() < 1) return;
  // Added before the tests for the model and the draw port, so the post-processing comes even when
  // there is no model to draw over. Without a shader preset neither happens.
  if (CPostProcessingPreset *pppp = aop.aop_pppAnalyze.Get()) {
    renAddPostProcessParams(at.PostProcessingWeight(t), _fAnalyzePriority, &pppp->ppp_ppp);
  }
  CShaderConfig &sc = psp->sc_ascShaderConfigs[0];
  CModelInstance *pmi = pen->GetModelInstance();
  CGfxDevice *pgd = gfx_pGfxDevice;
  CHUD *phud = he_hhud.Get();
  CPlayerPuppetEntity *ppup = phud != nullptr ? phud->hud_henOwner.Get() : nullptr;
  if (sc.sc_pshShader.Get() == nullptr || pmi == nullptr || pmi->GetConfiguration() == nullptr || pgd == nullptr ||
      pgd->gd_pdpCurrent == nullptr || ppup == nullptr) {
    return;
  }
  Matrix34f mPlacement, mView;
  Matrix44f mProjection;
  pen->GetPlacementMatrix(mPlacement);
  GetViewMatrices(ppup, mView, mProjection);
  gfxPushDrawPort(nullptr, 0);
  pgd->SetProjection(mProjection);
  pgd->SetViewPlacement(mView);
  // The in-view pass comes after the view is composed into the draw port,
  // whose depth is not the scene's: against it the model would hide behind
  // nothing visible. The overlay is tested against its own depth only.
  pgd->Clear(GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
  SModelRenderParams mrp;
  // In eye space the length of the model's origin is its distance from the viewer, which serves
  // both the level of detail and the fading.
  mrp.mrp_fLODDistance = mrp.mrp_fFadeDistance = Length(mView.TransformPoint(mPlacement.Translation()));
  CForceShader fs(sc.sc_pshShader.Get(), sc.sc_pspParams);
  // Without a named property the shader runs on the preset's own parameters. The overlay then does
  // not pulse, and ao_colBorderFactor keeps the value it had.
  if (aop.aop_idModifiedColorProperty == IDENT()) {
    renRenderModel(pmi, mPlacement, mrp);
  } else {
    const FLOAT fPulses = (FLOAT)std::max<INDEX>(aop.aop_ct3DPulsating, 0);
    // The quarter turn taken off makes each pulse start and end at 0. With 2 pulses, a fraction of
    // 0.25 gives sin(MTH_PI / 2), so fA is 1, and 0.5 brings it back to 0. With no pulses fA stays
    // 0.
    const FLOAT fA = (std::sin(fPulses * 2.0f * MTH_PI * ao_f3DPulsationFraction - MTH_PI / 2) + 1.0f) / 2.0f;
    // Stored in a member because Render needs the same pulse for the border.
    ao_colBorderFactor = ((COLOR)std::lround(std::clamp(fA, 0.0f, 1.0f) * 255.0f) << 24) | 0xFFFFFFUL;
    CShaderModifierList sml;
    CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
    pcsm->csm_idDst = aop.aop_idModifiedColorProperty;
    pcsm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(),
                                                           colMultiply(aop.aop_col3DOverlay, ao_colBorderFactor));
    sml.Add(pcsm);
    // The stack is given the address of a local list, so the pop must come before this block ends,
    // and the model must be drawn between the two.
    shaPushModifiers(&sml);
    renRenderModel(pmi, mPlacement, mrp);
    shaPopModifiers();
  }
  gfxPopViewTransform(0);
}

// Cuts the time since the start into phases that follow each other: focus, scan, 2D pulses, 3D
// pulses and fade-out. Each begins at the boundary where the one before it ends.
void CAnalyzeObject::SetFractions(const SAnalyzeTimeline &at, FLOAT t) {
  // A timeline of no length would divide by zero, so it goes through Fraction instead.
  ao_fOverallFraction = at.at_fEnd > 0.0f ? t / at.at_fEnd : SAnalyzeTimeline::Fraction(t, 0.0f, 0.0f);
  ao_fFocusFraction = SAnalyzeTimeline::Fraction(t, 0.0f, at.at_fFocused);
  const FLOAT fScanLength = at.at_fScanned - at.at_fFocused;
  // Held at 0 from below but not at 1 from above: 3 seconds into a scan of 2 seconds it is 1.5.
  // The scan edge in Render so moves on past the bottom of the frame, and its highlight leaves
  // with it.
  ao_fScanFraction = fScanLength > 0.0f ? std::max(t - at.at_fFocused, 0.0f) / fScanLength
                                        : SAnalyzeTimeline::Fraction(t, at.at_fFocused, 0.0f);
  ao_f2DPulsationFraction = SAnalyzeTimeline::Fraction(t, at.at_fScanned, at.at_fPulsed2D - at.at_fScanned);
  ao_f3DPulsationFraction = SAnalyzeTimeline::Fraction(t, at.at_fPulsed2D, at.at_fPulsed3D - at.at_fPulsed2D);
  ao_fFadeFactor = 1.0f - SAnalyzeTimeline::Fraction(t, at.at_fPulsed3D, at.at_fFadedOut - at.at_fPulsed3D);
}

// Runs one frame of the analysis: the sound, the fractions, then either the end or the target and
// the overlay. It answers TRUE on every path.
BOOL CAnalyzeObject::RenderInView(void) {
  CAnalyzeObjectParams *paop = GetParams();
  CPlayerBrainEntity *pbr = GetAnalyzingBrain();
  if (paop == nullptr || pbr == nullptr) return TRUE;
  CBaseEntity *pen = dynamic_cast<CBaseEntity *>(pbr->en_henAnalyzedEntity.Get());
  const SAnalyzeTimeline at = SAnalyzeTimeline::FromParams(*paop);
  const FLOAT t = timToSeconds(prjGetCurrentTime() - pbr->en_tmAnalyzeStarted);
  const FLOAT fStep = prjGetTimeStep();
  const FLOAT P = at.at_fPPIntroduced;
  // Holds in the one step that passes P, so the sound starts once. With P at 1.0 and a step of
  // 0.05, a time of 1.02 plays it, while 0.97 is too early and 1.07 too late.
  if (t > P && P >= t - fStep && ao_pssSound != nullptr && paop->aop_pbsAnalyze.Get() != nullptr) {
    ao_pssSound->Play(paop->aop_pbsAnalyze.Get(), _ulSoundFlags);
  }
  SetFractions(at, t);
  // The end is tested before pen, so an analysis whose entity has vanished still finishes and
  // releases the brain.
  if (t > at.at_fEnd) {
    EndAnalysis(pbr);
    return TRUE;
  }
  // An analysed entity of no base class has no model to find.
  if (pen == nullptr) return TRUE;
  // The target is found anew each frame, since the object and the viewer may both have moved.
  FindTarget(pen);
  DrawModelOverlay(*paop, pen, t, at);
  return TRUE;
}
