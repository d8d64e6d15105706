#pragma once
// A prop's model made in code that breaks in two phases and stands on a
// mechanism: the intact model breaks into the broken one, which breaks into
// nothing (the prop vanishes). Both have the mechanism "Default" of one
// dynamic box body and flesh model destruction data of the health; the phases
// carry the effects the caller adds (a particle effect, a shaker, a noting
// effect), which the configurations own.
//
//   SPropChain pch = tstNewPropChain(100);
//   tstAddPropChainEffect(pch.pch_pdcFirst, pdfxParticles);   // heap, owned from now on
//   CPropProperties *ppp = tstNewPropProperties(pch.pch_pmcIntact, QuatVect::Identity());
//   ppp->CEntityProperties::CreateEntity();   // placed; or ppp->CreateEntity() to spawn
//   ...
//   tstTakeOutPropChainEffects(pch);          // only for effects the test owns itself

#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"

struct SPropChain {
  Ptr<CModelConfiguration> pch_pmcIntact;
  Ptr<CModelConfiguration> pch_pmcBroken;
  CDestructionConfig *pch_pdcFirst = nullptr;   // intact into broken; owned by the intact model
  CDestructionConfig *pch_pdcSecond = nullptr;  // broken into nothing; owned by the broken model
};

// The model's one destruction, into the next model (null: none), with
// model destruction data of the health.
inline CDestructionConfig *tstAddPropDestruction(CModelConfiguration *pmc, CModelConfiguration *pmcNext,
                                                 SLONG slHealth) {
  pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pdc->dc_pmcModel = pmcNext;
  CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
  pmdcd->mdcd_slHealth = slHealth;
  // Flesh takes bullets and kicks as they are dealt.
  pmdcd->mdcd_mbtBodyType = MBT_FLESH;
  pdc->dc_pdcCustomData = pmdcd;
  pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
  return pdc;
}

// Two box models of the edge (0.5 m by default) in the chain intact,
// broken, gone; each phase has the health.
inline SPropChain tstNewPropChain(SLONG slHealth = 100, FLOAT fSize = 0.5f) {
  SPropChain pch;
  pch.pch_pmcIntact = tstBoxMechanismModel(fSize);
  pch.pch_pmcBroken = tstBoxMechanismModel(fSize);
  pch.pch_pdcFirst = tstAddPropDestruction(pch.pch_pmcIntact, pch.pch_pmcBroken, slHealth);
  pch.pch_pdcSecond = tstAddPropDestruction(pch.pch_pmcBroken, nullptr, slHealth);
  return pch;
}

// The phase starts the effect too; the configuration owns it from now on.
inline void tstAddPropChainEffect(CDestructionConfig *pdc, CBaseDFX *pdfx) { pdc->dc_cdeEffects.Add(pdfx); }

// Takes the effects out of both phases without deleting them (for effects
// that the test keeps on its own).
inline void tstTakeOutPropChainEffects(SPropChain &pch) {
  for (CDestructionConfig *pdc : {pch.pch_pdcFirst, pch.pch_pdcSecond}) {
    if (pdc != nullptr) pdc->dc_cdeEffects.Clear();
  }
}

// Prop properties of the model at the placement: physics on, the
// mechanism "Default", asleep at the start.
inline CPropProperties *tstNewPropProperties(CModelConfiguration *pmc, const QuatVect &qvPlacement) {
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_pmcModel = pmc;
  ppp->SetPlacement(qvPlacement);
  return ppp;
}
