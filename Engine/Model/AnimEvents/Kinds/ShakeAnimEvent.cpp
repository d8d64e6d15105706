/*
 * Passes a shake event to the game handler, which receives the whole event and so reads the
 * shaking parameters, the vibration and the attachment from it. The serial is not handed on, as
 * there is no Terminate here to match it.
 */
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"
#include "Engine/Input/Vibration/VibrationFX.h"

// Constructor and destructor are defined here because the header only forward-declares
// CVibrationFX; with VibrationFX.h included, the Ptr member is compiled against the complete
// class.
CJorrShakeEffectAnimEvent::CJorrShakeEffectAnimEvent() = default;
CJorrShakeEffectAnimEvent::~CJorrShakeEffectAnimEvent() = default;

CDataType *CJorrShakeEffectAnimEvent::mdGetDataType(void) const { return mdTypeOf<CJorrShakeEffectAnimEvent>(); }

BOOL CJorrShakeEffectAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh);
  return pjaeh != nullptr ? pjaeh->StartShakeEvent(this) : FALSE;
}

namespace {
constexpr SDeclMember _admJorrShakeEffectAnimEvent[] = {
  MD_MEMBER(CJorrShakeEffectAnimEvent, sseae_spShakingParams, "CShakingParams").Display("Shaking parameters"),
  MD_MEMBER(CJorrShakeEffectAnimEvent, sseae_pvfxShakingVibration, mdByIndex(0)).Display("Shaking vibration"),
  MD_MEMBER(CJorrShakeEffectAnimEvent, sseae_idLocationAttachment, "IDENT").Display("Location attachment"),
};
// The pointer type must stay first: the vibration member refers to it as mdByIndex(0).
constexpr SDeclRecord _adrShakeAnimEvent[] = {
  mdSmartPointerType(0, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdStruct<CJorrShakeEffectAnimEvent>("CJorrShakeEffectAnimEvent").Base("CAnimEvent").Display("Shake effect event")
    .Format(2).Members(_admJorrShakeEffectAnimEvent),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Kinds/Shake", _adrShakeAnimEvent);
