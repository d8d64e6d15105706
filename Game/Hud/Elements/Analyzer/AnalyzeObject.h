#pragma once
// The on-screen analysis of the object the player's brain analyses: a frame
// that closes in on the object's projected outline, a translucent overlay
// with interlaced scan lines and a moving scan edge, flickering noise, a
// pulsing tint over the object's model drawn with the record's shader, a
// post-processing effect that rises and falls, and a sound. When the
// timeline ends the element finishes the analysis and tells the object's
// scripts ("Analyzed").
//
//   pbr->StartAnalyzing(pen);  // the element runs from the next frame on

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CSoundSource;
class CPlayerBrainEntity;
class CBaseEntity;

class CAnalyzeObjectParams : public CHudElementParams {
public:
  Ptr<CShaderPreset> aop_pspShaderPreset;  // none: no model overlay and no post-processing
  IDENT aop_idModifiedColorProperty;       // empty: the overlay is drawn plainly
  Ptr<CPostProcessingPreset> aop_pppAnalyze;
  // Seconds.
  FLOAT aop_fFocusingDuration = 0.5f;
  FLOAT aop_fScanningDuration = 0.5f;
  FLOAT aop_f2DPulsatingDuration = 0.25f;
  INDEX aop_ct2DPulsating = 1;  // kept for the content; the duration alone shifts the timeline
  FLOAT aop_f3DPulsatingDuration = 1.0f;
  INDEX aop_ct3DPulsating = 3;
  FLOAT aop_fFadeOutDuration = 0.5f;
  FLOAT aop_fPPIntroduce = 0.5f;
  FLOAT aop_fPPRemove = 1.0f;
  COLOR aop_col3DOverlay = 0xFFFF0000UL;
  COLOR aop_col2DOverlayMin = 0x1900007FUL;
  COLOR aop_col2DOverlayMax = 0x4000007FUL;
  COLOR aop_col2DOverlayInterlace = 0x400000FFUL;
  COLOR aop_colFocusEdgeMin = 0x197F7FFFUL;
  COLOR aop_colFocusEdgeMax = 0x807F7FFFUL;
  COLOR aop_colScanEdge = 0x40BFBFFFUL;
  COLOR aop_colFocusBorder = 0x807F7FFFUL;
  INDEX aop_ctHighlightedEdges = 10;
  // Within [0, 1] on both axes: the frame grows from that point of the draw
  // port; elsewhere it shrinks from the draw port's edges.
  Vector2f aop_vFocuseSource = Vector2f(-1, -1);
  Ptr<CTexture> aop_ptxNoise;
  COLOR aop_colNoiseMin = 0x197F7FFFUL;
  COLOR aop_colNoiseMax = 0x807F7FFFUL;
  Ptr<CBaseSound> aop_pbsAnalyze;

  ~CAnalyzeObjectParams() override = default;
  CDataType *mdGetDataType(void) const override;
};

// The points of the analysis timeline in seconds from its start, from the
// record's durations (those not finite or below 0 count as 0).
struct SAnalyzeTimeline {
  FLOAT at_fPPIntroduced = 0.0f;  // P: the post-processing has risen
  FLOAT at_fFocused = 0.0f;       // F: the frame sits on the object
  FLOAT at_fScanned = 0.0f;       // S: the scan edge has passed
  FLOAT at_fPulsed2D = 0.0f;      // Q2
  FLOAT at_fPulsed3D = 0.0f;      // Q3: the fade out begins
  FLOAT at_fFadedOut = 0.0f;      // E
  FLOAT at_fEnd = 0.0f;           // T: the analysis ends after it
  FLOAT at_fPPRemove = 0.0f;      // R

  static SAnalyzeTimeline FromParams(const CAnalyzeObjectParams &aop);
  // The fraction of a window at the time: 0 before its start, 1 after its
  // end; a window of no length counts as passed once reached.
  static FLOAT Fraction(FLOAT t, FLOAT fStart, FLOAT fLength);
  // The post-processing weight at the time (0 outside the timeline).
  FLOAT PostProcessingWeight(FLOAT t) const;
};

class CAnalyzeObject : public CHudElement {
public:
  // The target rectangle in draw-port pixels; empty (+3e38 .. -3e38) until
  // a frame finds the object.
  FLOAT ao_fTargetLeft = 3e38f, ao_fTargetTop = 3e38f, ao_fTargetRight = -3e38f, ao_fTargetBottom = -3e38f;
  FLOAT ao_fOverallFraction = 0.0f;
  FLOAT ao_fFocusFraction = 0.0f;
  FLOAT ao_fScanFraction = 0.0f;
  FLOAT ao_f2DPulsationFraction = 0.0f;
  FLOAT ao_f3DPulsationFraction = 0.0f;
  FLOAT ao_fFadeFactor = 0.0f;
  BOOL ao_bOnScreen = FALSE;
  // Only a modified colour property pulses it; white leaves the border's colour.
  COLOR ao_colBorderFactor = 0xFFFFFFFFUL;
  CSoundSource *ao_pssSound = nullptr;  // owned; made by Initialize

  ~CAnalyzeObject() override;
  CDataType *mdGetDataType(void) const override;

  CAnalyzeObjectParams *GetParams(void) const;
  void Initialize(const Handle<CHUD> &hhud) override;
  void Step(void) override;
  void PrepareInView(void) override;
  // The timeline and the model overlay (AnalyzeObjectTimeline.cpp).
  BOOL RenderInView(void) override;
  // The frame, noise, overlay, scan lines and border (AnalyzeObjectDrawing.cpp).
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  // The overall, focus, scan, pulsation and fade fractions at t seconds
  // into the timeline.
  void SetFractions(const SAnalyzeTimeline &at, FLOAT t);
  // The brain of the HUD's owner when it has an analysed entity; null
  // otherwise.
  CPlayerBrainEntity *GetAnalyzingBrain(void) const;

private:
  void EndAnalysis(CPlayerBrainEntity *pbr);
  void FindTarget(CBaseEntity *pen);
  void DrawModelOverlay(const CAnalyzeObjectParams &aop, CBaseEntity *pen, FLOAT t, const SAnalyzeTimeline &at);
};
