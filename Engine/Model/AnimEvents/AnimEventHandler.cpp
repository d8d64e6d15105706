// The common handler of the game's entities: its evaluation step and the
// base start of effect events; the reflected handler and record types.

#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/ActiveAnimEvent.h"
#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CAnimEventHandler>(); }
CDataType *CJorrAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CJorrAnimEventHandler>(); }

BOOL CJorrAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *, ULONG) { return FALSE; }
void CJorrAnimEventHandler::TerminateSoundEvent(ULONG) {}

BOOL CJorrAnimEventHandler::StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG) {
  CEntity *pen = saeh_henEntity.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseEntity>())) return FALSE;
  CModelRenderable *pmr = static_cast<CBaseEntity *>(pen)->GetModelRenderable();
  if (pmr == nullptr) return FALSE;
  pfxSpawnAnimEventEffect(pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(pmr));
  // The spawned effect lives on its own; nothing to end later.
  return FALSE;
}

void CJorrAnimEventHandler::TerminateEffectEvent(ULONG) {}
BOOL CJorrAnimEventHandler::StartShakeEvent(CJorrShakeEffectAnimEvent *) { return FALSE; }

void CJorrAnimEventHandler::EvaluateAnimEvents(CAnimQueue *paq) {
  if (paq == nullptr) return;
  const Time tmNow = tim_tmCurrentTime;
  // Refused from inside another evaluation: the mark stays, so that the
  // next evaluation covers the time this one would have.
  const BOOL bRefused = mdlIsEvaluatingAnimEvents();
  mdlEvaluateAnimEvents(paq, this, tmNow, saeh_tmLastEvaluation);
  if (!bRefused) saeh_tmLastEvaluation = tmNow;
}

namespace {

constexpr SDeclMember _admJorrAnimEventHandler[] = {
  MD_MEMBER(CJorrAnimEventHandler, saeh_henEntity, mdByIndex(0)),
  MD_MEMBER(CJorrAnimEventHandler, saeh_tmLastEvaluation, "Time"),
};
// Event and handler are not stored: a record read back finds its event by
// animation name and index, and is ended through the evaluating handler.
constexpr SDeclMember _admActiveAnimEvent[] = {
  MD_MEMBER(ActiveAnimEvent, aae_ulEvent, "ULONG"),
  MD_MEMBER(ActiveAnimEvent, aae_ulAnimation, "ULONG"),
  MD_MEMBER(ActiveAnimEvent, aae_ulLastActive, "ULONG"),
  MD_MEMBER(ActiveAnimEvent, aae_paeEvent, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(ActiveAnimEvent, aae_idAnimation, "IDENT"),
  MD_MEMBER(ActiveAnimEvent, aae_iEventIndex, "INDEX"),
  MD_MEMBER(ActiveAnimEvent, aae_paehHandler, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrAnimEventHandlers[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdPointerType(1, "CAnimEvent*", "CAnimEvent"),
  mdPointerType(2, "CAnimEventHandler*", "CAnimEventHandler"),
  mdStruct<CAnimEventHandler>("CAnimEventHandler").Base("CObject").Format(1),
  mdStruct<CJorrAnimEventHandler>("CJorrAnimEventHandler").Base("CAnimEventHandler").Format(3)
    .Members(_admJorrAnimEventHandler),
  mdStruct<ActiveAnimEvent>("ActiveAnimEvent").Format(3).Members(_admActiveAnimEvent),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Handlers", _adrAnimEventHandlers);
