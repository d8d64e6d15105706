// The analyser's life beside the HUD: its sound source, when it shows, and
// the points of its timeline.
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

namespace {

// A duration of the record: what is not finite, or below 0, lasts nothing.
FLOAT Duration(FLOAT f) { return std::isfinite(f) && f > 0.0f ? f : 0.0f; }

// The analysis sound is heard alike everywhere: these only satisfy the range
// rules of a source.
constexpr FLOAT _fSoundHotSpot = 10.0f;
constexpr FLOAT _fSoundFallOff = 50.0f;

}  // namespace

SAnalyzeTimeline SAnalyzeTimeline::FromParams(const CAnalyzeObjectParams &aop) {
  SAnalyzeTimeline at;
  at.at_fPPIntroduced = Duration(aop.aop_fPPIntroduce);
  at.at_fFocused = at.at_fPPIntroduced + Duration(aop.aop_fFocusingDuration);
  at.at_fScanned = at.at_fFocused + Duration(aop.aop_fScanningDuration);
  at.at_fPulsed2D = at.at_fScanned + Duration(aop.aop_f2DPulsatingDuration);
  at.at_fPulsed3D = at.at_fPulsed2D + Duration(aop.aop_f3DPulsatingDuration);
  at.at_fFadedOut = at.at_fPulsed3D + Duration(aop.aop_fFadeOutDuration);
  at.at_fPPRemove = Duration(aop.aop_fPPRemove);
  at.at_fEnd = at.at_fPulsed3D + at.at_fPPRemove;
  return at;
}

FLOAT SAnalyzeTimeline::Fraction(FLOAT t, FLOAT fStart, FLOAT fLength) {
  if (!(fLength > 0.0f)) return t >= fStart ? 1.0f : 0.0f;
  return std::clamp((t - fStart) / fLength, 0.0f, 1.0f);
}

FLOAT SAnalyzeTimeline::PostProcessingWeight(FLOAT t) const {
  if (t < 0.0f || t > at_fEnd) return 0.0f;
  if (t < at_fPPIntroduced) return t / at_fPPIntroduced;
  if (t > at_fEnd - at_fPPRemove) return (at_fEnd - t) / at_fPPRemove;
  return 1.0f;
}

CAnalyzeObject::~CAnalyzeObject() {
  if (ao_pssSound != nullptr) ao_pssSound->DeleteSubtree();
  ao_pssSound = nullptr;
}

CAnalyzeObjectParams *CAnalyzeObject::GetParams(void) const {
  return dynamic_cast<CAnalyzeObjectParams *>(he_hhepParams.Get());
}

void CAnalyzeObject::Initialize(const Handle<CHUD> &hhud) {
  CHudElement::Initialize(hhud);
  if (ao_pssSound != nullptr) return;
  // No owner and no parent: the sound is not placed in the world.
  ao_pssSound = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(ao_pssSound, nullptr, nullptr, QuatVect::Identity(), _fSoundHotSpot, _fSoundFallOff);
}

CPlayerBrainEntity *CAnalyzeObject::GetAnalyzingBrain(void) const {
  CHUD *phud = he_hhud.Get();
  CPlayerPuppetEntity *ppup = phud != nullptr ? phud->hud_henOwner.Get() : nullptr;
  CPlayerBrainEntity *pbr = ppup != nullptr ? dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get()) : nullptr;
  if (pbr == nullptr || pbr->en_henAnalyzedEntity.Get() == nullptr) return nullptr;
  return pbr;
}

void CAnalyzeObject::Step(void) { he_bIsVisible = GetAnalyzingBrain() != nullptr && IsRenderedNow(TRUE); }

// The in-view pass runs the timeline whenever the element's render setting
// allows it; the 2D pass's Step decides again whether anything is drawn.
void CAnalyzeObject::PrepareInView(void) { he_bIsVisible = IsRenderedNow(TRUE); }
