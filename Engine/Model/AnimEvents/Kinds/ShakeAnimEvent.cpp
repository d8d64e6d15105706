#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"
#include "Engine/Input/Vibration/VibrationFX.h"

CJorrShakeEffectAnimEvent::CJorrShakeEffectAnimEvent() = default;
CJorrShakeEffectAnimEvent::~CJorrShakeEffectAnimEvent() = default;

CDataType *CJorrShakeEffectAnimEvent::mdGetDataType(void) const { return mdTypeOf<CJorrShakeEffectAnimEvent>(); }

BOOL CJorrShakeEffectAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh);
  return pjaeh != nullptr ? pjaeh->StartShakeEvent(this) : FALSE;
}

namespace {
constexpr SDeclMember _admShakingParams[] = {
  MD_MEMBER(CShakingParams, sp_fHotSpot, "FLOAT").Display("Hot spot"),
  MD_MEMBER(CShakingParams, sp_fFallOff, "FLOAT").Display("Fall off"),
  MD_MEMBER(CShakingParams, sp_fDamping, "FLOAT").Display("Damping"),
  MD_MEMBER(CShakingParams, sp_fYIntensity, "FLOAT").Display("Y intensity [m]"),
  MD_MEMBER(CShakingParams, sp_fZIntensity, "FLOAT").Display("Z intensity [m]"),
  MD_MEMBER(CShakingParams, sp_fBIntensity, "FLOAT").Display("B intensity [deg]"),
  MD_MEMBER(CShakingParams, sp_fYFreq, "FLOAT").Display("Y freq [Hz]"),
  MD_MEMBER(CShakingParams, sp_fZFreq, "FLOAT").Display("Z freq [Hz]"),
  MD_MEMBER(CShakingParams, sp_fBFreq, "FLOAT").Display("B freq [Hz]"),
  MD_MEMBER(CShakingParams, sp_fConstIntensityPeriod, "FLOAT").Display("Contant intensity period"),
};
constexpr SDeclMember _admJorrShakeEffectAnimEvent[] = {
  MD_MEMBER(CJorrShakeEffectAnimEvent, sseae_spShakingParams, "CShakingParams").Display("Shaking parameters"),
  MD_MEMBER(CJorrShakeEffectAnimEvent, sseae_pvfxShakingVibration, mdByIndex(0)).Display("Shaking vibration"),
  MD_MEMBER(CJorrShakeEffectAnimEvent, sseae_idLocationAttachment, "IDENT").Display("Location attachment"),
};
constexpr SDeclRecord _adrShakeAnimEvent[] = {
  mdSmartPointerType(0, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdStruct<CShakingParams>("CShakingParams").Display("Shaking parameters").Format(2).Members(_admShakingParams),
  mdStruct<CJorrShakeEffectAnimEvent>("CJorrShakeEffectAnimEvent").Base("CAnimEvent").Display("Shake effect event")
    .Format(2).Members(_admJorrShakeEffectAnimEvent),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Kinds/Shake", _adrShakeAnimEvent);
