/*
 * Keeps track of which effect entity belongs to which firing of an animation event, so that the
 * effect can be stopped when the event ends. Add stores the entity's handle and the event's serial
 * in a record inside the caller's container; Terminate takes the record out again through Take and
 * hands a still existing entity to the registered stop function. That function is shared by all
 * containers and has to be registered before the first Terminate for effects to be stopped.
 */
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// While this is null, Terminate still removes the record and answers TRUE, but stops nothing.
static FStopEffectEntity _pfStopEffectEntity = nullptr;

void pfxSetEffectEntityStopper(FStopEffectEntity pfStop) { _pfStopEffectEntity = pfStop; }

CDataType *CEffectAnimEventToTerminate::mdGetDataType(void) const { return mdTypeOf<CEffectAnimEventToTerminate>(); }

void CEffectAnimEventToTerminate::Add(const Handle<CParticleEffectEntity> &hpfxen, CScriptObjectContainer &cso,
                                      ULONG ulEvent) {
  CEffectAnimEventToTerminate *peaett =
    memNewTypedObject<CEffectAnimEventToTerminate>(mdTypeOf<CEffectAnimEventToTerminate>());
  peaett->eaett_hpfxen = hpfxen;
  peaett->eaett_ulEvent = ulEvent;
  hndHandleFromObject(peaett);
  cso.Add(peaett);
}

BOOL CEffectAnimEventToTerminate::Take(CScriptObjectContainer &cso, ULONG ulEvent, Handle<CParticleEffectEntity> &hpfxen) {
  CDataType *pdtRecord = mdTypeOf<CEffectAnimEventToTerminate>();
  for (INDEX i = 0; i < cso.Count(); i++) {
    CScriptObject *pso = cso[i];
    // The container can hold other kinds of script object, so the type is tested before the cast.
    if (pso == nullptr || !mdIsDerivedFrom(pso->mdGetDataType(), pdtRecord)) continue;
    CEffectAnimEventToTerminate *peaett = static_cast<CEffectAnimEventToTerminate *>(pso);
    if (peaett->eaett_ulEvent != ulEvent) continue;
    // The handle is copied out first because the record is deleted below. Removal keeps the order,
    // so records that share a serial are taken oldest first.
    hpfxen = peaett->eaett_hpfxen;
    cso.RemoveKeepOrder(peaett);
    obDeleteObject(peaett);
    return TRUE;
  }
  return FALSE;
}

// Ends one record per call: two effects added under serial 7 need two calls, and a third answers
// FALSE. TRUE means a record was found, even if its entity is already gone.
BOOL CEffectAnimEventToTerminate::Terminate(CScriptObjectContainer &cso, ULONG ulEvent) {
  Handle<CParticleEffectEntity> hpfxen;
  if (!Take(cso, ulEvent, hpfxen)) return FALSE;
  CParticleEffectEntity *penEffect = hpfxen.Get();
  if (penEffect != nullptr && _pfStopEffectEntity != nullptr) _pfStopEffectEntity(penEffect, 2);
  return TRUE;
}

namespace {
// Index 0 is the handle type declared under that number in the records below.
constexpr SDeclMember _admEffectAnimEventToTerminate[] = {
  MD_MEMBER(CEffectAnimEventToTerminate, eaett_hpfxen, mdByIndex(0)),
  MD_MEMBER(CEffectAnimEventToTerminate, eaett_ulEvent, "ULONG"),
};
constexpr SDeclRecord _adrEffectAnimEvents[] = {
  mdHandleType(0, "Handle<CParticleEffectEntity>", "CParticleEffectEntity"),
  mdStruct<CEffectAnimEventToTerminate>("CEffectAnimEventToTerminate").Base("CScriptObject").Format(2)
    .FormerName("SEffectAnimEventToTerminate").Members(_admEffectAnimEventToTerminate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/EffectAnimEvents", _adrEffectAnimEvents);
