#pragma once
// For the tests of multi-spawners: the spawner tests' world, multi-spawner
// properties with a template provider, character templates named by their
// obsolete puppet name, and multi-spawners made from properties in the
// world (with their embedded spawner). The fixture frees all of them.

#include "Game/Tests/LevelLogic/Spawning/SpawnerTestSupport.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <string>
#include <vector>

class MultiSpawnerFixture : public SpawnerFixture {
protected:
  std::vector<CMultiSpawnerProperties *> msf_apmsp;
  std::vector<CEntityProperties *> msf_apepTemplates;
  std::vector<Handle<CEntity>> msf_ahenMulti;

  void SetUp(void) override {
    SpawnerFixture::SetUp();
    RegisterClass("CSpawnerEntity", "CSpawnerProperties", 0x7D101);
  }
  void TearDown(void) override {
    for (Handle<CEntity> &hen : msf_ahenMulti) {
      if (CEntity *pen = hen.Get()) pen->Delete();
    }
    for (CMultiSpawnerProperties *pmsp : msf_apmsp) {
      pmsp->ep_penEntity = nullptr;
      obDeleteObject(pmsp);
    }
    for (CEntityProperties *pep : msf_apepTemplates) obDeleteObject(pep);
    SpawnerFixture::TearDown();
  }

  CMultiSpawnerProperties *NewProperties(void) {
    CMultiSpawnerProperties *pmsp = new (mdTypeOf<CMultiSpawnerProperties>()) CMultiSpawnerProperties;
    pmsp->ep_hstpTemplateProvider = new (mdTypeOf<CSpawnTemplateProvider>()) CSpawnTemplateProvider;
    msf_apmsp.push_back(pmsp);
    return pmsp;
  }
  // A character template marked for multi-spawners; of no side without an
  // alignment (-1).
  CPuppetProperties *NewTemplate(const char *strName, INDEX iAlignment = -1) {
    CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    ppp->ep_idPuppetObsolete = IDENT(strName);
    ppp->ep_bMultiSpawnerTemplate = TRUE;
    if (iAlignment >= 0) {
      ppp->ep_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
      ppp->ep_pcbCharacterBehavior->cb_baAligment = (EBrainAligment)iAlignment;
    }
    msf_apepTemplates.push_back(ppp);
    return ppp;
  }
  static CWeightedSpawnTemplate *AddTemplate(CMultiSpawnerProperties *pmsp, CEntityProperties *pep, INDEX ctSpawns,
                                             ULONG ulDifficulties = MSP_DIFFICULTY_FLAGS) {
    CWeightedSpawnTemplate *pwst = new (mdTypeOf<CWeightedSpawnTemplate>()) CWeightedSpawnTemplate;
    pwst->wst_hepTemplate = pep;
    pwst->wst_ctSpawnCount = ctSpawns;
    pwst->wst_ulDifficultyFlags = ulDifficulties;
    pmsp->ep_hstpTemplateProvider->stp_cwstTemplates.Push(pwst);
    return pwst;
  }
  // The picked copy's name; "" for none.
  static std::string NameOf(const Handle<CEntityProperties> &hep) {
    CPuppetProperties *ppp = dynamic_cast<CPuppetProperties *>(hep.Get());
    return ppp != nullptr ? std::string(ppp->ep_idPuppetObsolete.GetName()) : std::string();
  }
  // A multi-spawner in the world made from the properties.
  CMultiSpawnerEntity *NewMultiSpawner(CMultiSpawnerProperties *pmsp) {
    CMultiSpawnerEntity *pen = new (mdTypeOf<CMultiSpawnerEntity>()) CMultiSpawnerEntity;
    wldAddEntity(pen);
    pmsp->ep_penEntity = pen;
    pen->OnCreate(pmsp);
    pen->OnUpdateProperties(pmsp);
    msf_ahenMulti.emplace_back(pen);
    return pen;
  }
  void DeleteMultiSpawner(CMultiSpawnerEntity *pen) {
    for (CMultiSpawnerProperties *pmsp : msf_apmsp) {
      if (pmsp->ep_penEntity == pen) pmsp->ep_penEntity = nullptr;
    }
    pen->Delete();
  }
};
