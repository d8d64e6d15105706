/*
 * Drives shader arguments over time. One modifier passes on the current value of a generic
 * animator, the other turns the current time into the offset and stretch of one frame in a texture
 * grid. Apply computes the values afresh on each call, stores them in members and hands the
 * addresses of those members to shaSetArgumentOverride; locals would be gone once Apply returns.
 * CopyFrom takes over the settings but not these computed values, which the next Apply fills in.
 */
#include "Engine/Graphics/Shader/Modifiers/AnimatorShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierCopies.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierInputs.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Base/Time/Time.h"
#include <cmath>

// ---- Generic animator ----

CGenericAnimatorShaderModifier::CGenericAnimatorShaderModifier() = default;
CGenericAnimatorShaderModifier::~CGenericAnimatorShaderModifier() = default;

CDataType *CGenericAnimatorShaderModifier::mdGetDataType(void) const {
  return mdTypeOf<CGenericAnimatorShaderModifier>();
}

void CGenericAnimatorShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CGenericAnimatorShaderModifier *psm = dynamic_cast<const CGenericAnimatorShaderModifier *>(&smOther);
  // A modifier of another type fails the cast and is ignored without an error, leaving this one
  // unchanged; so does copying from itself.
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  gasm_idSrc = psm->gasm_idSrc;
  gasm_idDst = psm->gasm_idDst;
  // Only the reference is copied, so both modifiers read the same animator afterwards.
  gasm_pgaGenericAnimator = psm->gasm_pgaGenericAnimator;
}

CShaderModifier *CGenericAnimatorShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CGenericAnimatorShaderModifier::Apply(void) {
  // Reading the reference follows a replaced animator to its successor.
  CGenericAnimator *pga = gasm_pgaGenericAnimator.Get();
  if (pga == nullptr) return;
  gasm_savfValue.value = pga->GetValue();
  shaSetArgumentOverride(gasm_idSrc, gasm_idDst, &gasm_savfValue);
}

CString CGenericAnimatorShaderModifier::mdGetName(void) {
  return CString::PrintF("Generic animator [%1]", gasm_idDst.GetName());
}

// ---- Texture animator ----

CTextureAnimatorModifier::CTextureAnimatorModifier()
  : tam_idOffsetU("base offset U"), tam_idOffsetV("base offset V"), tam_idStretchU("base stretch U"),
    tam_idStretchV("base stretch V") {}

CDataType *CTextureAnimatorModifier::mdGetDataType(void) const { return mdTypeOf<CTextureAnimatorModifier>(); }

void CTextureAnimatorModifier::CopyFrom(const CShaderModifier &smOther) {
  const CTextureAnimatorModifier *psm = dynamic_cast<const CTextureAnimatorModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  tam_idOffsetU = psm->tam_idOffsetU;
  tam_idOffsetV = psm->tam_idOffsetV;
  tam_idStretchU = psm->tam_idStretchU;
  tam_idStretchV = psm->tam_idStretchV;
  tam_ctFrames = psm->tam_ctFrames;
  tam_ctFramesX = psm->tam_ctFramesX;
  tam_ctFramesY = psm->tam_ctFramesY;
  tam_fLoopPeriod = psm->tam_fLoopPeriod;
  // A setting added to the class must be added to this list too, or copies will lose it.
  tam_bRandomizeAnimation = psm->tam_bRandomizeAnimation;
}

CShaderModifier *CTextureAnimatorModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CTextureAnimatorModifier::Apply(void) {
  FLOAT fPhase = 0.0f;
  if (tam_fLoopPeriod > 0.0f) {
    fPhase = timPhaseOfPeriod(tim_tmCurrentTime, tam_fLoopPeriod);
    // The random offset shifts the start within the loop, and the remainder brings the sum back
    // below 1: 0.7 plus 0.6 becomes 0.3. With a period of 0 or less the phase stays 0 and the
    // first frame is shown.
    if (tam_bRandomizeAnimation) fPhase = std::fmod(shaGetModifierRandom(*this) + fPhase, 1.0f);
    // Times before 0 give phases below 0; they walk the frames alike.
    if (fPhase < 0.0f) fPhase += 1.0f;
  }
  // Counts below 1 are replaced: no frames means frame 0, while rows and columns become 1 because
  // they are divided by below.
  const INDEX ctFrames = tam_ctFrames >= 1 ? tam_ctFrames : 0;
  const INDEX ctFramesX = tam_ctFramesX >= 1 ? tam_ctFramesX : 1;
  const INDEX ctFramesY = tam_ctFramesY >= 1 ? tam_ctFramesY : 1;
  const FLOAT fStretchU = 1.0f / (FLOAT)ctFramesX;
  const FLOAT fStretchV = 1.0f / (FLOAT)ctFramesY;
  // Whole frames, rows and columns: integer division keeps a frame count
  // near a float step from landing in the row before. The product is taken
  // in double, where any count times a phase below 1 stays below the count.
  const INDEX iFrame = (INDEX)((DOUBLE)ctFrames * (DOUBLE)fPhase);
  // Frames run along a row first, then down. With 8 frames in 4 columns and 2 rows, a phase of 0.7
  // gives frame 5, so row 1 and column 1, offsets 0.25 and 0.5 and stretches 0.25 and 0.5.
  const INDEX iRow = iFrame / ctFramesX;
  const INDEX iColumn = iFrame - ctFramesX * iRow;
  tam_savfOffsetU.value = (FLOAT)iColumn * fStretchU;
  // The frame count is not limited to the grid: in a 4 by 2 grid, frame 8 lands in row 2 with an
  // offset of 1.0.
  tam_savfOffsetV.value = (FLOAT)iRow * fStretchV;
  tam_savfStretchU.value = fStretchU;
  tam_savfStretchV.value = fStretchV;
  const IDENT idNone;
  shaSetArgumentOverride(idNone, tam_idOffsetU, &tam_savfOffsetU);
  shaSetArgumentOverride(idNone, tam_idOffsetV, &tam_savfOffsetV);
  shaSetArgumentOverride(idNone, tam_idStretchU, &tam_savfStretchU);
  shaSetArgumentOverride(idNone, tam_idStretchV, &tam_savfStretchV);
}

CString CTextureAnimatorModifier::mdGetName(void) { return CString("Texture animator"); }
