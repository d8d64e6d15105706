/*
 * Forwards an effect event to the game handler it runs under, which does the spawning and the
 * ending. Start hands over the event and its serial, Terminate the serial alone, so the serial is
 * what links the two calls.
 */
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"

CDataType *CJorrEffectAnimEvent::mdGetDataType(void) const { return mdTypeOf<CJorrEffectAnimEvent>(); }

BOOL CJorrEffectAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG ulSerial, ULONG) {
  CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh);
  // Under a handler of another class nothing is started, so the answer is FALSE, not active.
  return pjaeh != nullptr ? pjaeh->StartEffectEvent(this, ulSerial) : FALSE;
}

void CJorrEffectAnimEvent::Terminate(CAnimEventHandler *paeh, ULONG ulSerial) {
  if (CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh)) pjaeh->TerminateEffectEvent(ulSerial);
}

// A term named Sparks reads "Sparks (Effect)"; aeGetKindName calls this through the Operations
// entry in the record below.
CString CJorrEffectAnimEvent::mdGetName(void) { return CString(seae_idEffect.GetName()) + " (Effect)"; }

namespace {
constexpr SDeclMember _admJorrEffectAnimEvent[] = {
  MD_MEMBER(CJorrEffectAnimEvent, seae_idEffect, "IDENT").Display("Effect scheme term"),
  MD_MEMBER(CJorrEffectAnimEvent, seae_idLocationAttachment, "IDENT").Display("Location attachment"),
  MD_MEMBER(CJorrEffectAnimEvent, seae_bAttachedToParent, "BOOL").Display("Attached to parent"),
};
constexpr SDeclRecord _adrEffectAnimEvent[] = {
  mdStruct<CJorrEffectAnimEvent>("CJorrEffectAnimEvent").Base("CAnimEvent").Display("Effect event").Format(3)
    .Members(_admJorrEffectAnimEvent).Operations(mdListOf(mdl_adoAnimEventNamed<CJorrEffectAnimEvent>)),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Kinds/Effect", _adrEffectAnimEvent);
