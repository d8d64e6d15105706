#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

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

namespace {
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
