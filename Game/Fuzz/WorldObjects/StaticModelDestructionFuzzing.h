#pragma once
// A static model breaking along a destruction chain whose shape and data
// come from outside bytes, for the fuzz entry point and the test that runs
// its seeds. The bytes are a head of SMD_FUZZ_HEAD bytes and a metadata
// file: the head's first byte gives the count of models (1 to 4), the next
// four each model's next one (its value modulo the count plus one; the
// count itself means none, so chains may loop or lead back) with the top
// bit keeping the model, and the last three a damage type and an amount
// for the bursts; the file is the model destruction data that every model
// of the chain reads. A model placed in the puppets' fuzz world takes
// bursts of hits, breaks one phase, then cascades, and goes. Whatever the
// bytes, the phase counts stay within the walks' limit, a destruction
// leaves damage accepted again, and the model goes with everything it made.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t SMD_FUZZ_HEAD = 8;
inline constexpr INDEX SMD_FUZZ_MAX_MODELS = 4;
inline constexpr INDEX SMD_FUZZ_RATE = 20;

// A model whose "Default" mechanism is one box without a body, as static
// models want.
inline Ptr<CModelConfiguration> smdFuzzBodilessBoxModel(void) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
  CMechanismPartTemplate &mpt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot;
  obDeleteObject(mpt.mpt_pbtBody);
  mpt.mpt_pbtBody = nullptr;
  return pmc;
}

// Runs the bytes; FALSE when they hold no model destruction data.
inline BOOL smdFuzzStaticModelDestruction(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < SMD_FUZZ_HEAD) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const INDEX ctModels = 1 + pubData[0] % SMD_FUZZ_MAX_MODELS;
  std::vector<Ptr<CModelConfiguration>> apmc;
  for (INDEX i = 0; i < ctModels; i++) {
    CModelDestructionCustomData *pmdcd =
      filFuzzReadObject<CModelDestructionCustomData>(pubData + SMD_FUZZ_HEAD, ctBytes - SMD_FUZZ_HEAD);
    if (pmdcd == nullptr) return FALSE;
    Ptr<CModelConfiguration> pmc = smdFuzzBodilessBoxModel();
    pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
    CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
    pdc->dc_pdcCustomData = pmdcd;
    pdc->dc_idShakeAnimation = IDENT("Shake");
    pdc->dc_idLifeAnimation = IDENT("Life");
    pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
    apmc.push_back(pmc);
  }
  for (INDEX i = 0; i < ctModels; i++) {
    const UBYTE ubLink = pubData[1 + i];
    CDestructionConfig *pdc = apmc[i]->mc_pdhDestructions->dh_cdcConfigs[0];
    pdc->dc_bKeepOriginalModel = (ubLink & 0x80) != 0;
    const INDEX iNext = (ubLink & 0x7F) % (ctModels + 1);
    if (iNext < ctModels) pdc->dc_pmcModel = apmc[iNext];
  }
  const EDamageType dmt = (EDamageType)(SBYTE)pubData[5];
  const SLONG slAmount = (SLONG)(pubData[6] | (pubData[7] << 8));

  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel = apmc[0];
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  pen->OnUpdateProperties(psmp);
  pen->OnBoot();
  const Handle<CStaticModelEntity> hen(pen);
  const INDEX ctPhases = pen->GetCountOfDestructionPhases();
  FUZZ_CHECK(ctPhases >= -1 && ctPhases <= 100);
  // Three bursts of two hits, the last two apart by more than a burst.
  for (INDEX iBurst = 0; iBurst < 3 && hen.Get() != nullptr; iBurst++) {
    for (INDEX iHit = 0; iHit < 2 && hen.Get() != nullptr; iHit++) {
      CDamage dmg;
      dmg.dmg_slAmount = slAmount;
      dmg.dmg_eType = dmt;
      hen.Get()->ReceiveDamage(dmg);
    }
    prjFuzzSteps(iBurst + 1, SMD_FUZZ_RATE, 0, [] {});
  }
  if (CStaticModelEntity *penLive = hen.Get()) {
    penLive->Destroy(FALSE);
    FUZZ_CHECK((penLive->en_mfFlags & MF_IGNORE_DAMAGE) == 0);
    const INDEX iPhase = penLive->GetCurrentDestructionPhase();
    FUZZ_CHECK(iPhase >= -1 && iPhase <= 100);
    penLive->Destroy(TRUE);
    FUZZ_CHECK((penLive->en_mfFlags & MF_IGNORE_DAMAGE) == 0);
    penLive->IsDestroyed();
  }
  prjFuzzSteps(SMD_FUZZ_RATE, SMD_FUZZ_RATE, 0, [] {});
  if (CStaticModelEntity *penLive = hen.Get()) penLive->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(psmp);
  // The chain may loop: its links go first.
  for (Ptr<CModelConfiguration> &pmc : apmc) pmc->mc_pdhDestructions->dh_cdcConfigs[0]->dc_pmcModel = nullptr;
  return TRUE;
}

// A seed: the head and the data of a model of health 100 that hurts around
// it with explosions, in a chain of the shape given by the head.
inline std::string smdFuzzStaticModelDestructionSeed(const std::string &strHead) {
  pupFuzzDeclareTypes();
  CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
  pmdcd->mdcd_slHealth = 100;
  pmdcd->mdcd_slRangeDamage = 30;
  pmdcd->mdcd_mbtBodyType = MBT_WOOD;
  const std::string strData = filFuzzObjectBytes(mdTypeOf<CModelDestructionCustomData>(), pmdcd);
  obDeleteObject(pmdcd);
  FUZZ_CHECK(strHead.size() == SMD_FUZZ_HEAD && !strData.empty());
  return strHead + strData;
}

// Three models in a row, hit by kicks of 60; and two that lead back to
// each other, hit by bullets of 200.
inline std::string smdFuzzChainSeed(void) {
  return smdFuzzStaticModelDestructionSeed(std::string("\x02\x01\x02\x03\x00\x07\x3C\x00", 8));
}
inline std::string smdFuzzLoopSeed(void) {
  return smdFuzzStaticModelDestructionSeed(std::string("\x01\x01\x00\x00\x00\x13\xC8\x00", 8));
}
