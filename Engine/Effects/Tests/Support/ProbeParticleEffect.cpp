/*
 * Lets tests build effects out of recording probes, whose types are declared in a test module of
 * their own. Each start delay becomes one probe, added in the order given. So tstProbe with index
 * i finds the probe of delay i.
 */
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

CDataType *CProbeParticleEffectInstance::mdGetDataType(void) const { return mdTypeOf<CProbeParticleEffectInstance>(); }
CDataType *CProbeParticleEffect::mdGetDataType(void) const { return mdTypeOf<CProbeParticleEffect>(); }

void tstDeclareProbeParticleEffect(void) {
  rttDeclareCore("Engine");
  // The lookup makes repeated calls harmless: several tests can each ask for the declaration, and
  // the module is declared just once.
  if (modFindModule("EffectsTest") == nullptr) mdDeclareModule("EffectsTest");
}

CEffect *tstNewProbeEffect(EffectLifeType fxlt, FLOAT fLifeTime, std::initializer_list<FLOAT> afDelays) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = fxlt;
  pef->ef_fEffectLifeTime = fLifeTime;
  for (FLOAT fDelay : afDelays) {
    CProbeParticleEffect *ppe = new (mdTypeOf<CProbeParticleEffect>()) CProbeParticleEffect;
    ppe->pe_fStartDelay = fDelay;
    pef->ef_cpeParticleEffects.Add(ppe);
  }
  return pef;
}

namespace {
constexpr SDeclRecord _adrProbeParticleEffect[] = {
  mdStruct<CProbeParticleEffect>("CProbeParticleEffect").Base("CParticleEffect"),
  mdStruct<CProbeParticleEffectInstance>("CProbeParticleEffectInstance").Base("CParticleEffectInstance"),
};
}  // namespace
MD_DECLARE_BLOCK("EffectsTest", "ProbeParticleEffect", _adrProbeParticleEffect);
