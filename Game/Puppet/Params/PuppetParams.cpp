#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CPuppetHealthParams::CPuppetHealthParams() {
  static const Vector2f _avFalling[2] = {Vector2f(20.0f, 0.0f), Vector2f(60.0f, 100.0f)};
  php_ghFallingHitDamage.SetGraph(grNewGraph<CLinearGraph>(_avFalling, (INDEX)2));
}

// Interned once: every parameter record read from a file is built first.
CCameras::CCameras() {
  static const IDENT _idRide("3rdPersonRideCamera");
  static const IDENT _idThird("3rdPersonCamera");
  static const IDENT _idDeath("3rdPersonDeathCamera");
  pp_id3rdPersonRideCamera = _idRide;
  pp_id3rdPersonCamera = _idThird;
  pp_id3rdPersonDeathCamera = _idDeath;
}

CPuppetAttack::CPuppetAttack() {
  pa_aspShoot.SetAllocationStep(16);
  pa_cmaMelee.SetAllocationStep(16);
  pa_claLeap.SetAllocationStep(16);
  pa_crofRunOverFoe.SetAllocationStep(16);
}

CPuppetParams::~CPuppetParams() {
  memDeleteTypedObject(pp_hcmGenericMounts, mdTypeOf<CCharacterMounts>());
  pp_hcmGenericMounts = nullptr;
}

void CPuppetParams::mdPostRead(void) {
  // Bad values of the file first, so that a repaired body stretch is what
  // the effects take over.
  static const CPuppetParams *const _pppDefaults = memNewObject<CPuppetParams>();
  static const CReadRepairPlan *const _prpPlan = memNewObject<CReadRepairPlan>(mdTypeOf<CPuppetParams>());
  _prpPlan->Repair(this, _pppDefaults, this);
  // The records of the custom list take the default of a new entry.
  CStaticStackArray<CMaterialEffectStretch> &ames = pp_pfxEffectParams.pfx_amesCustomMaterialStretches;
  for (INDEX i = 0; i < ames.Count(); i++) {
    if (std::isfinite(ames[i].mes_fStretch)) continue;
    ames[i].mes_fStretch = CMaterialEffectStretch().mes_fStretch;
    conWarning("CPuppetParams::mdPostRead(): Member pp_pfxEffectParams.pfx_amesCustomMaterialStretches[%1].mes_fStretch "
               "in \"%2\" holds a value outside its type; it takes its default.\n", i,
               IsInFile() ? GetFileName() : mdGetCurrentReadStreamName());
  }
  // The seats' own repair, whether or not the reader reaches the list.
  for (INDEX i = 0; i < pp_csoSeats.Count(); i++) pp_csoSeats[i].mdPostRead();
  if (pp_pfxEffectParams.pfx_fMaterialEffectStretch < 0.0f) {
    pp_pfxEffectParams.pfx_fMaterialEffectStretch = pp_pbpBody.pbp_fStretch;
  }
  CEntityParams::mdPostRead();
}

FLOAT CPuppetParams::GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const {
  const CStaticStackArray<CMaterialEffectStretch> &ames = pp_pfxEffectParams.pfx_amesCustomMaterialStretches;
  for (INDEX i = 0; i < ames.Count(); i++) {
    if (ames[i].mes_idMaterialEffectType == idMaterialEffectType) return ames[i].mes_fStretch;
  }
  return pp_pfxEffectParams.pfx_fMaterialEffectStretch;
}
