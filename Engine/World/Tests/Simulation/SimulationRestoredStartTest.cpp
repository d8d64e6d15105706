// A world restored from a saved game starts without being booted again: its
// entities hear that the world starts (in the world's order), keep
// what the saved game held, and hear the restore afterwards.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Tests/LogLines.h"
#include <string>
#include <vector>

// An entity with a saved value that notes, in one list, when it hears the
// world start, boot and restore.
class CStartNotingEntity : public CSimTestEntity {
public:
  INDEX sne_iValue = 0;
  INDEX sne_iNetBehavior = NEB_NONE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CStartNotingEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return (ENetBehavior)sne_iNetBehavior; }
  void OnBoot(void) override;
  void OnWorldStarted(void) override;
  void OnAfterRestore(void) override;
};

static std::vector<std::string> &StartCalls(void) {
  static std::vector<std::string> astr;
  return astr;
}

void CStartNotingEntity::OnBoot(void) {
  CSimTestEntity::OnBoot();
  StartCalls().push_back("boot " + std::to_string(sne_iValue));
}
void CStartNotingEntity::OnWorldStarted(void) { StartCalls().push_back("start " + std::to_string(sne_iValue)); }
void CStartNotingEntity::OnAfterRestore(void) {
  CSimTestEntity::OnAfterRestore();
  StartCalls().push_back("restore " + std::to_string(sne_iValue));
}

// An aspect that counts its activations and joins a domain of its own when
// activated, as renderables and light sources do.
class CDomainNotingAspect : public CAspect {
public:
  static INDEX &Activations(void) {
    static INDEX ct = 0;
    return ct;
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDomainNotingAspect>(); }
  void Activate(void) override {
    CAspect::Activate();
    as_ulFlags |= ASF_ADDEDTODOMAIN;
    Activations()++;
  }
};

// A noting entity with an aspect of its own and one of another owner hung
// from it.
class CAspectNotingEntity : public CStartNotingEntity {
public:
  CDomainNotingAspect *ane_pasOwn = nullptr;
  CDomainNotingAspect *ane_pasChild = nullptr;
  CDomainNotingAspect *ane_pasForeign = nullptr;
  ~CAspectNotingEntity() override {
    obDeleteObject(ane_pasForeign);
    obDeleteObject(ane_pasChild);
    obDeleteObject(ane_pasOwn);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CAspectNotingEntity>(); }
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override {
    if (ane_pasOwn != nullptr) caAspects.Add(ane_pasOwn);
  }
};

static constexpr SDeclMember _admAspectNotingEntity[] = {
  MD_MEMBER(CAspectNotingEntity, ane_pasOwn, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CAspectNotingEntity, ane_pasChild, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CAspectNotingEntity, ane_pasForeign, mdByIndex(0)).Flags(MDF_OWNS),
};

static constexpr SDeclMember _admStartNotingEntity[] = {
  MD_MEMBER(CStartNotingEntity, sne_iValue, "INDEX"),
  MD_MEMBER(CStartNotingEntity, sne_iNetBehavior, "INDEX"),
};
static constexpr SDeclRecord _adrRestoredStartTest[] = {
  mdStruct<CStartNotingEntity>("CStartNotingEntity").Base("CSimTestEntity").Members(_admStartNotingEntity),
  mdPointerType(0, "CDomainNotingAspect*", "CDomainNotingAspect"),
  mdStruct<CDomainNotingAspect>("CDomainNotingAspect").Base("CAspect"),
  mdStruct<CAspectNotingEntity>("CAspectNotingEntity").Base("CStartNotingEntity").Members(_admAspectNotingEntity),
};
MD_DECLARE_BLOCK("SimulationTest", "RestoredStart", _adrRestoredStartTest);

namespace {

class SimulationRestoredStart : public SimulationFixture {
protected:
  void SetUp() override {
    SimulationFixture::SetUp();
    thrRegisterMainThread();
    svcStartResourceLoader();
    StartCalls().clear();
  }
  void TearDown() override {
    delete m_psim;
    m_psim = nullptr;
    StartCalls().clear();
    svcStopResourceLoader();
    thrUnregisterMainThread();
    SimulationFixture::TearDown();
  }
  // A world file of noting entities with the values 1 to ct, written to disk.
  void WriteNotingWorld(const char *strFile, INDEX ct) {
    WriteWorldFile(strFile, [&](CWorld *pwo) {
      for (INDEX i = 0; i < ct; i++) {
        CStartNotingEntity *pen = new (mdTypeOf<CStartNotingEntity>()) CStartNotingEntity;
        pen->sne_iValue = i + 1;
        pwo->wo_cenEntities.Add(pen);
      }
    });
  }
  void StartSimulation(const char *strWorld, CSavedGame *psg) {
    delete m_psim;
    m_psim = new CSimulation;
    simSetCurrentSimulation(m_psim);
    m_psim->SetHolding(FALSE);
    m_psim->RequestWorld(strWorld, psg, 0);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    ASSERT_NE(m_psim->GetWorld(), nullptr);
  }
  static std::vector<INDEX> Values(CWorld *pwo) {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      ai.push_back(static_cast<CStartNotingEntity *>(pwo->wo_cenEntities[i])->sne_iValue);
    }
    return ai;
  }
};

TEST_F(SimulationRestoredStart, EveryEntityOfARestoredWorldHearsTheStartOnceAndKeepsItsSavedState) {
  WriteNotingWorld("Temp/Simulation/StartA.wld", 3);
  StartSimulation("Temp/Simulation/StartA.wld", nullptr);
  // A fresh start boots the world (in its boot order), then tells it that
  // it starts.
  ASSERT_EQ(StartCalls().size(), 6u);
  EXPECT_EQ(std::vector<std::string>(StartCalls().begin() + 3, StartCalls().end()),
            (std::vector<std::string>{"start 1", "start 2", "start 3"}));
  EXPECT_EQ(simtGetNotes().stn_ctBoots, 3);

  // The game changes the entities; the saved game keeps the change.
  CWorld *pwo = m_psim->GetWorld();
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    static_cast<CStartNotingEntity *>(pwo->wo_cenEntities[i])->sne_iValue = 11 + i;
  }
  ASSERT_EQ(SaveStateAsFile(m_psim, "Temp/Simulation/StartA.sav.wld"), "");
  delete m_psim;
  m_psim = nullptr;

  StartCalls().clear();
  simtGetNotes().Clear();
  CSavedGame sg;
  StartSimulation("Temp/Simulation/StartA.sav.wld", &sg);
  EXPECT_EQ(Values(m_psim->GetWorld()), (std::vector<INDEX>{11, 12, 13}));
  // Each entity hears the start once, in the world's order, and the restore
  // only after every entity heard the start; none is booted.
  EXPECT_EQ(StartCalls(),
            (std::vector<std::string>{"start 11", "start 12", "start 13", "restore 11", "restore 12", "restore 13"}));
  EXPECT_EQ(simtGetNotes().stn_ctBoots, 0);
}

// A read world keeps its aspects set up but out of their domains (the
// domains' lists are not stored): the start brings each one back, once,
// and leaves aspects of other owners to them.
TEST_F(SimulationRestoredStart, TheStartBringsTheAspectsOfAReadWorldBackIntoTheirDomains) {
  WriteWorldFile("Temp/Simulation/AspectsA.wld", [&](CWorld *pwo) {
    CAspectNotingEntity *pen = new (mdTypeOf<CAspectNotingEntity>()) CAspectNotingEntity;
    pwo->wo_cenEntities.Add(pen);
    pen->ane_pasOwn = new (mdTypeOf<CDomainNotingAspect>()) CDomainNotingAspect;
    pen->ane_pasOwn->as_penOwner = pen;
    pen->ane_pasOwn->Activate();
    pen->ane_pasChild = new (mdTypeOf<CDomainNotingAspect>()) CDomainNotingAspect;
    pen->ane_pasChild->as_penOwner = pen;
    pen->ane_pasChild->SetParent(pen->ane_pasOwn);
    pen->ane_pasChild->Activate();
    // Set up by another owner: not this entity's to bring back.
    pen->ane_pasForeign = new (mdTypeOf<CDomainNotingAspect>()) CDomainNotingAspect;
    pen->ane_pasForeign->SetParent(pen->ane_pasOwn);
    pen->ane_pasForeign->Activate();
  });
  CDomainNotingAspect::Activations() = 0;
  StartSimulation("Temp/Simulation/AspectsA.wld", nullptr);
  CWorld *pwo = m_psim->GetWorld();
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 1);
  CAspectNotingEntity *pen = static_cast<CAspectNotingEntity *>(pwo->wo_cenEntities[0]);
  ASSERT_NE(pen->ane_pasOwn, nullptr);
  EXPECT_TRUE(pen->ane_pasOwn->as_ulFlags & ASF_ADDEDTODOMAIN);
  ASSERT_NE(pen->ane_pasOwn->as_pasFirstChild, nullptr);
  INDEX ctOwnChildren = 0;
  for (CAspect *pas = pen->ane_pasOwn->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (pas->as_penOwner != pen) {
      EXPECT_FALSE(pas->as_ulFlags & ASF_ADDEDTODOMAIN);
      continue;
    }
    ctOwnChildren++;
    EXPECT_TRUE(pas->as_ulFlags & ASF_ADDEDTODOMAIN);
  }
  EXPECT_EQ(ctOwnChildren, 1);
  EXPECT_EQ(CDomainNotingAspect::Activations(), 2);
}

TEST_F(SimulationRestoredStart, AClientLeavesTheDynamicEntitiesOutOfTheStart) {
  const INDEX aiBehaviors[] = {NEB_STATIC, NEB_DYNAMIC, NEB_PREDICTED, NEB_NONE};
  for (INDEX i = 0; i < 4; i++) {
    CStartNotingEntity *pen = new (mdTypeOf<CStartNotingEntity>()) CStartNotingEntity;
    pen->sne_iValue = i + 1;
    pen->sne_iNetBehavior = aiBehaviors[i];
    m_pwo->wo_cenEntities.Add(pen);
  }
  struct {
    BOOL bClient;
    std::vector<std::string> astrStarts;
  } aCases[] = {
    {FALSE, {"start 1", "start 2", "start 3", "start 4"}},
    {TRUE, {"start 1", "start 3", "start 4"}},
  };
  CSavedGame sg;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bClient);
    SNetworkState ns;
    ns.ns_bInterface = c.bClient;
    ns.ns_bConnectedClient = c.bClient;
    netSetState(ns);
    StartCalls().clear();
    m_psim = new CSimulation;
    m_psim->sim_psgSavedGame = &sg;
    m_psim->sim_pwoWorld = m_pwo;
    m_psim->sim_bWorldRunning = TRUE;
    m_psim->StartWorld();
    netSetState(SNetworkState());
    std::vector<std::string> astrStarts;
    for (const std::string &str : StartCalls()) {
      if (str.rfind("start ", 0) == 0) astrStarts.push_back(str);
    }
    EXPECT_EQ(astrStarts, c.astrStarts);
    m_psim->sim_pwoWorld = nullptr;
    m_psim->sim_bWorldRunning = FALSE;
    delete m_psim;
    m_psim = nullptr;
  }
}

// A client's loaded world: the server makes the dynamic and predicted
// entities, so the world's own go, without the warning of a client deleting
// what is not its own.
TEST_F(SimulationRestoredStart, AClientsLoadedWorldLosesItsDynamicAndPredictedEntitiesQuietly) {
  const INDEX aiBehaviors[] = {NEB_STATIC, NEB_DYNAMIC, NEB_PREDICTED, NEB_NONE};
  for (INDEX i = 0; i < 4; i++) {
    CStartNotingEntity *pen = new (mdTypeOf<CStartNotingEntity>()) CStartNotingEntity;
    pen->sne_iValue = i + 1;
    pen->sne_iNetBehavior = aiBehaviors[i];
    pen->en_ulEntityID = 20 + i;
    m_pwo->wo_cenEntities.Add(pen);
  }
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  m_psim = new CSimulation;
  m_psim->sim_pwoWorld = m_pwo;
  simSetCurrentSimulation(m_psim);
  CLogLines ll(LL_WARNING);
  netDeleteDynamicEntitiesOnClient();
  netSetState(SNetworkState());
  std::vector<INDEX> aiLeft;
  for (INDEX i = 0; i < m_pwo->wo_cenEntities.Count(); i++) {
    aiLeft.push_back(static_cast<CStartNotingEntity *>(m_pwo->wo_cenEntities[i])->sne_iValue);
  }
  EXPECT_EQ(aiLeft, (std::vector<INDEX>{1, 4}));
  EXPECT_FALSE(ll.HasPrefix("Client is deleting"));
  EXPECT_FALSE(enIsAuthorizedClientDeletion());
  simSetCurrentSimulation(nullptr);
  m_psim->sim_pwoWorld = nullptr;
  delete m_psim;
  m_psim = nullptr;
}

}  // namespace
