// A client's replicas of the server's entities: creation from the server's
// class, updates in sequence and deferred before their creation, references
// to entities not created yet, deletion, remap lists of static entities,
// and what a server may not make a client do.

#include "Network/Replication/RemapLists.h"
#include "Network/Replication/ReplicaTable.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// A CReplicaTable is fed server messages built by hand, and its entities, handle mappings and
// baselines are checked. Update bytes come from the real update writer, run over server-side
// objects that are never added to the world. The test host decides whether a demo plays and which
// reliable messages count as delivered, which settles whether an early update waits or is dropped.
// Creations name their class by module index and class ID, so the fixture registers a class in a
// module and announces index 0 before any test starts.
class CReplTestEntity : public CBaseEntity {
public:
  INDEX rte_iHealth = 0;
  FLOAT rte_fSpeed = 0.0f;
  Handle<CEntity> rte_henFriend;
  SLONG rte_slBehavior = NEB_DYNAMIC;
  // Counts every received state, initial or not. A test compares it before and after a message to
  // tell an applied update from an ignored one.
  INDEX rte_ctReceived = 0;
  INDEX rte_ctInitial = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CReplTestEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return (ENetBehavior)rte_slBehavior; }
  void ApplyReceivedState(INDEX iInitial) override {
    rte_ctReceived++;
    if (iInitial) rte_ctInitial++;
  }
};

// Adds nothing of its own; it exists because the entity class registered in SetUp names a
// properties type.
class CReplTestProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CReplTestProperties>(); }
};

constexpr SDeclHint _adhReplTestSync[] = {{NET_UPDATE_HINT, ""}};
// Only these three members travel. The behavior and the counters are not declared here, so they
// stay local to each object.
constexpr SDeclMember _admReplTestEntity[] = {
  MD_MEMBER(CReplTestEntity, rte_iHealth, "INDEX").Hints(_adhReplTestSync),
  MD_MEMBER(CReplTestEntity, rte_fSpeed, "FLOAT").Hints(_adhReplTestSync),
  MD_MEMBER(CReplTestEntity, rte_henFriend, mdByIndex(0)).Hints(_adhReplTestSync),
};
constexpr SDeclRecord _adrReplicaTableTest[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CReplTestEntity>("CReplTestEntity").Base("CBaseEntity").Members(_admReplTestEntity),
  mdStruct<CReplTestProperties>("CReplTestProperties").Base("CBaseProperties"),
};

}  // namespace

MD_DECLARE_BLOCK("ReplicaTableTest", "ReplicaTableTest", _adrReplicaTableTest);

namespace {

constexpr const char *MODULE_NAME = "Bin/ReplicaTableTest.module";
// Must be the same in the registration and in the creation messages, or the class is not found.
constexpr INDEX CLASS_ID = 3;

class CTestHost : public IReplicaHost {
public:
  BOOL th_bDemo = FALSE;
  // At -1 no sequence from 0 up counts as delivered, so an update for an unknown entity waits.
  SLONG th_slDelivered = -1;
  std::map<ULONG, CEntity *> th_mapTemplates;
  BOOL IsPlayingDemo(void) const override { return th_bDemo; }
  // Delivered up to and including th_slDelivered: at 5, sequence 5 has arrived and 6 has not.
  BOOL HasDeliveredReliable(SLONG sl) const override { return sl <= th_slDelivered; }
  // Gives null for an unknown ID, and the tests here leave the map empty, so creations start
  // without a template.
  CEntity *FindTemplate(ULONG ulID) override {
    auto it = th_mapTemplates.find(ulID);
    return it != th_mapTemplates.end() ? it->second : nullptr;
  }
};

CScriptInterface *ReplicaTableTestCreateInterface(void) { return scrCreateInterface(); }

class ReplicaTable : public ::testing::Test {
protected:
  CResourceFile *rtt_prfModule = nullptr;
  CEntityClass *rtt_pec = nullptr;
  CWorld *rtt_pwo = nullptr;
  CTestHost rtt_th;
  std::unique_ptr<CReplicaTable> rtt_prt;
  // Server-side objects the updates are written from.
  std::vector<CReplTestEntity *> rtt_apenServer;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    if (modFindModule("ReplicaTableTest") == nullptr) mdDeclareModule("ReplicaTableTest");
    scrSetInterfaceFactory(&ReplicaTableTestCreateInterface);
    rtt_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    rtt_prfModule->SetName(MODULE_NAME);
    rtt_prfModule->rf_iCredentials = 3;  // as the program's modules
    rtt_pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CReplTestEntity", "CReplTestProperties");
    // Ties the class to the module under CLASS_ID, which is how a creation message finds it.
    CEntityClass::RegisterInModule(rtt_pec, rtt_prfModule, CLASS_ID);
    rtt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(rtt_pwo, FALSE);
    rtt_prt = std::make_unique<CReplicaTable>(rtt_th);
    CNMModuleIndex nmmi;
    nmmi.Set(0, MODULE_NAME);
    // Gives module index 0 its name; Create relies on it for every entity it makes.
    rtt_prt->OnModuleIndex(nmmi);
  }
  void TearDown() override {
    // The table goes before the world it made its entities in, and the module holding their class
    // goes after both.
    rtt_prt.reset();
    for (CReplTestEntity *pen : rtt_apenServer) obDeleteObject(pen);
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(rtt_prfModule);
    scrSetInterfaceFactory(nullptr);
    netGetUpdateWriter().Reset();
  }

  // Makes a bare object without class, ID or place in the world. It serves both as a server-side
  // source and as a baseline.
  CReplTestEntity *NewObject(void) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdTypeOf<CReplTestEntity>());
    return static_cast<CReplTestEntity *>(mp.mp_pvObject);
  }
  // The update bytes of a server object with these members, against a
  // fresh baseline.
  std::vector<UBYTE> UpdateOf(INDEX iHealth, ULONG ulFriend = 0) {
    CReplTestEntity *pen = NewObject();
    rtt_apenServer.push_back(pen);
    pen->rte_iHealth = iHealth;
    // The friend is given as a server handle value, which the client has to map to a handle of its
    // own.
    pen->rte_henFriend = Handle<CEntity>::FromValue(ulFriend);
    // A new baseline holds the default values, so only members that differ from them need to be
    // written. A health of 0 would equal the default.
    CReplTestEntity *penBaseline = NewObject();
    CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CReplTestEntity>());
    // One slot for each change the layout tracks, all at -1 as no change has been noted yet.
    std::vector<SLONG> asl((size_t)pnul->CountChangeSlots(), -1);
    CNetUpdateWriter &nuw = netGetUpdateWriter();
    nuw.WriteDelta(pnul, pen, penBaseline, asl.data(), (INDEX)asl.size(), 0, -1);
    obDeleteObject(penBaseline);
    // The writer is shared and the next update overwrites its buffer, so the bytes are copied out.
    return std::vector<UBYTE>(nuw.GetData(), nuw.GetData() + nuw.GetLength());
  }
  void Create(ULONG ulServer, INDEX iHealth, ULONG ulFriend = 0, SLONG slSequence = 0) {
    CNMCreateEntity nmce;
    nmce.nmce_ulEntity = ulServer;
    nmce.nmce_iModule = 0;
    nmce.nmce_iClass = CLASS_ID;
    nmce.nmce_aubUpdate = UpdateOf(iHealth, ulFriend);
    nmce.nm_slGeneralSequence = slSequence;
    rtt_prt->OnCreateEntity(nmce);
  }
  // An update message; the table keeps it or the test deletes it.
  void Update(ULONG ulServer, INDEX iHealth, SLONG slGeneral, SLONG slReliable = 0) {
    CNMUpdateEntity *pnmue = new CNMUpdateEntity;
    pnmue->nmue_ulEntity = ulServer;
    pnmue->nmue_aubUpdate = UpdateOf(iHealth);
    pnmue->nm_slGeneralSequence = slGeneral;
    // The reliable sequence the update depends on. Once the host reports it delivered, a missing
    // entity can no longer come.
    pnmue->nm_slReliableSequence = slReliable;
    rtt_prt->OnUpdate(pnmue);
    // Read only after OnUpdate, which marks a message it keeps. Deleting a kept one would leave a
    // dead pointer among the deferred.
    if (pnmue->nm_iRetained != 1) delete pnmue;
  }
  // Gives null when the server handle has no entity.
  CReplTestEntity *Local(ULONG ulServer) { return static_cast<CReplTestEntity *>(rtt_prt->GetLocalEntity(ulServer)); }
  // A static entity of the world with the ID.
  CReplTestEntity *NewStatic(ULONG ulID) {
    CReplTestEntity *pen = NewObject();
    pen->SetClass(rtt_pec);
    pen->en_ulEntityID = ulID;
    // Set before the entity joins the world; remap lists take only static entities.
    pen->rte_slBehavior = NEB_STATIC;
    wldAddEntity(pen);
    return pen;
  }
};

}  // namespace

TEST_F(ReplicaTable, CreationMakesTheEntityWithItsStateAndABaseline) {
  Create(0x01000020, 75, 0, 4);
  CReplTestEntity *pen = Local(0x01000020);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->rte_iHealth, 75);
  // The creation's own sequence becomes the entity's last update, so later updates are measured
  // against it.
  EXPECT_EQ(pen->en_slLastUpdate, 4);
  EXPECT_EQ(pen->GetClass(), rtt_pec);
  // The baseline is a second object, but it is not counted among the world's entities.
  EXPECT_EQ(rtt_pwo->wo_cenEntities.Count(), 1);
  CEntity *penBaseline = rtt_prt->GetBaseline(0x01000020);
  ASSERT_NE(penBaseline, nullptr);
  EXPECT_NE(penBaseline, pen);
  EXPECT_TRUE(penBaseline->en_ulFlags & ENF_BASELINE);
  EXPECT_EQ(penBaseline->en_slLastUpdate, -1);  // as every entity is made
  EXPECT_EQ(static_cast<CReplTestEntity *>(penBaseline)->rte_iHealth, 75);
  EXPECT_EQ(rtt_prt->GetServerHandle(pen->GetHandle().GetValue()), 0x01000020u);
}

TEST_F(ReplicaTable, ReferencesToEntitiesNotCreatedYetResolveOnceCreated) {
  const ULONG ulLater = 0x02000031;
  // The friend's server handle is still unknown, so reading this update has to reserve a local
  // handle for it.
  Create(0x01000030, 1, ulLater);
  CReplTestEntity *penFirst = Local(0x01000030);
  ASSERT_NE(penFirst, nullptr);
  // A second creation of the same server entity makes nothing.
  {
    CLogLines ll(LL_ERROR);
    Create(0x01000030, 5);
    EXPECT_TRUE(ll.HasSubstring("has an entity already"));
    EXPECT_EQ(Local(0x01000030), penFirst);
    EXPECT_EQ(rtt_pwo->wo_cenEntities.Count(), 1);
  }
  const ULONG ulPlaceholder = penFirst->rte_henFriend.GetValue();
  // The reserved handle is not zero, yet it leads to no object until the creation arrives.
  EXPECT_NE(ulPlaceholder, 0u);
  EXPECT_EQ(penFirst->rte_henFriend.Get(), nullptr);
  // The same server handle keeps mapping to the same local handle.
  EXPECT_EQ(rtt_prt->RemapServerHandle(ulLater), ulPlaceholder);
  EXPECT_EQ(rtt_prt->GetLocalHandle(ulLater), ulPlaceholder);
  EXPECT_EQ(rtt_prt->GetServerHandle(ulPlaceholder), ulLater);
  Create(ulLater, 2);
  CReplTestEntity *penLater = Local(ulLater);
  ASSERT_NE(penLater, nullptr);
  // The new entity takes over the reserved handle. That is why the first entity's reference starts
  // to work without being written again.
  EXPECT_EQ(penLater->GetHandle().GetValue(), ulPlaceholder);
  EXPECT_EQ(penFirst->rte_henFriend.Get(), penLater);
  EXPECT_EQ(rtt_prt->Count(), 2);
  // Zero means no entity on both sides and maps to itself.
  EXPECT_EQ(rtt_prt->RemapServerHandle(0), 0u);
  EXPECT_EQ(rtt_prt->GetServerHandle(0), 0u);
}

TEST_F(ReplicaTable, UpdatesApplyInSequenceAndWaitForTheirCreation) {
  // Before the creation: kept, then applied right after it.
  Update(0x01000040, 20, 7, 3);
  EXPECT_EQ(rtt_prt->rt_adfDeferred.size(), 1u);
  Create(0x01000040, 10, 0, 5);
  EXPECT_TRUE(rtt_prt->rt_adfDeferred.empty());
  CReplTestEntity *pen = Local(0x01000040);
  ASSERT_NE(pen, nullptr);
  // The creation brings 10 at sequence 5, and the waiting update 7 is above that, so 20 wins.
  EXPECT_EQ(pen->rte_iHealth, 20);
  EXPECT_EQ(pen->en_slLastUpdate, 7);
  const INDEX ctReceived = pen->rte_ctReceived;
  // Not above the last sequence: no effect.
  Update(0x01000040, 30, 7);
  Update(0x01000040, 30, 6);
  EXPECT_EQ(pen->rte_iHealth, 20);
  EXPECT_EQ(pen->rte_ctReceived, ctReceived);
  Update(0x01000040, 30, 8);
  EXPECT_EQ(pen->rte_iHealth, 30);
  EXPECT_EQ(pen->rte_ctReceived, ctReceived + 1);
  // A demo applies whatever the sequence.
  rtt_th.th_bDemo = TRUE;
  // Sequence 2 is below the last update, 8, and would be ignored outside a demo.
  Update(0x01000040, 40, 2);
  EXPECT_EQ(pen->rte_iHealth, 40);
}

TEST_F(ReplicaTable, UpdatesForEntitiesThatCanNoLongerComeAreDropped) {
  rtt_th.th_slDelivered = 5;
  // Reliable 5 has already been delivered without creating the entity, so waiting would be
  // pointless.
  Update(0x01000050, 20, 7, 5);
  EXPECT_TRUE(rtt_prt->rt_adfDeferred.empty());
  // Kept while the creation may still come, dropped once it cannot.
  Update(0x01000050, 20, 8, 6);
  ASSERT_EQ(rtt_prt->rt_adfDeferred.size(), 1u);
  rtt_prt->RetryDeferred();
  EXPECT_EQ(rtt_prt->rt_adfDeferred.size(), 1u);
  rtt_th.th_slDelivered = 6;
  rtt_prt->RetryDeferred();
  EXPECT_TRUE(rtt_prt->rt_adfDeferred.empty());
  rtt_th.th_bDemo = TRUE;
  // During a demo an update without its entity is not kept, even though sequence 9 has not been
  // delivered.
  Update(0x01000051, 20, 9, 9);
  EXPECT_TRUE(rtt_prt->rt_adfDeferred.empty());
  // However many a server sends, the waiting messages stay bounded.
  rtt_th.th_bDemo = FALSE;
  CLogLines ll(LL_ERROR);
  // Reliable 100 is far from delivered, so every message asks to wait. The ten beyond the limit
  // are refused, with a single error line between them.
  for (INDEX i = 0; i < RT_MAX_DEFERRED + 10; i++) Update(0x01000052, 1, 10 + i, 100);
  EXPECT_EQ(rtt_prt->rt_adfDeferred.size(), (size_t)RT_MAX_DEFERRED);
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(ReplicaTable, InitialUpdatesNeedTheEntity) {
  CNMInitialUpdate nmiu;
  nmiu.nmue_ulEntity = 0x01000060;
  nmiu.nmue_aubUpdate = UpdateOf(9);
  {
    CLogLines ll(LL_ERROR);
    rtt_prt->OnInitialUpdate(nmiu);
    // 16777312 is 0x01000060 in decimal; the server handle is not in the table at all.
    EXPECT_TRUE(ll.Has("Initial update failed because entity (server handle 16777312) does not exist.\n"));
  }
  // Mapping the handle reserves a local one without an entity, which leads to the other error
  // below.
  rtt_prt->RemapServerHandle(0x01000060);
  {
    CLogLines ll(LL_ERROR);
    rtt_prt->OnInitialUpdate(nmiu);
    EXPECT_TRUE(ll.Has("Initial update failed because client handle is null for server handle 16777312.\n"));
  }
  Create(0x01000060, 1, 0, 50);
  CReplTestEntity *pen = Local(0x01000060);
  ASSERT_NE(pen, nullptr);
  // Taken after the creation, so whatever that counted is left out.
  const INDEX ctInitial = pen->rte_ctInitial;
  // No sequence check.
  nmiu.nm_slGeneralSequence = 3;
  rtt_prt->OnInitialUpdate(nmiu);
  EXPECT_EQ(pen->rte_iHealth, 9);
  EXPECT_EQ(pen->rte_ctInitial, ctInitial + 1);
}

TEST_F(ReplicaTable, DeletionFreesTheEntryForTheNextCreation) {
  Create(0x01000070, 1);
  Create(0x01000071, 2);
  const ULONG ulLocal = Local(0x01000070)->GetHandle().GetValue();
  // Remembered to show below that the freed entry is used again.
  const INDEX iEntry = rtt_prt->FindReplica(0x01000070);
  ASSERT_GE(iEntry, 0);
  CNMDeleteEntity nmde;
  nmde.nmde_ulEntity = 0x01000070;
  rtt_prt->OnDeleteEntity(nmde);
  EXPECT_EQ(hndObjectFromHandle(ulLocal), nullptr);
  EXPECT_EQ(rtt_prt->FindReplica(0x01000070), -1);
  // The mapping is gone in both directions, so the old local handle no longer leads to the
  // server's.
  EXPECT_EQ(rtt_prt->GetServerHandle(ulLocal), 0u);
  EXPECT_EQ(rtt_pwo->wo_cenEntities.Count(), 1);
  // Unknown handles are ignored.
  nmde.nmde_ulEntity = 0x01000099;
  rtt_prt->OnDeleteEntity(nmde);
  Create(0x01000072, 3);
  // The third creation takes the freed entry and does not lengthen the table, while the neighbour
  // keeps its state.
  EXPECT_EQ(rtt_prt->FindReplica(0x01000072), iEntry);
  EXPECT_EQ(Local(0x01000071)->rte_iHealth, 2);
  EXPECT_EQ(Local(0x01000072)->rte_iHealth, 3);
}

TEST_F(ReplicaTable, RemapListsBindStaticEntitiesByTheirID) {
  CReplTestEntity *penA = NewStatic(11);
  CReplTestEntity *penB = NewStatic(12);
  CNMRemapList nmrl;
  // A list without entries is accepted and maps nothing.
  rtt_prt->OnRemapList(nmrl);
  EXPECT_EQ(rtt_prt->Count(), 0);
  nmrl.nmrl_ctEntries = 3;
  // Each pair is a static ID followed by the server's handle for it. No entity here has ID 99.
  nmrl.nmrl_areEntries[0] = {11, 0x01000081};
  nmrl.nmrl_areEntries[1] = {99, 0x01000082};
  nmrl.nmrl_areEntries[2] = {12, 0x01000083};
  CLogLines ll(LL_ERROR);
  rtt_prt->OnRemapList(nmrl);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
                          "Entity with id 99 is specified in remap list received from server, but does not exist on "
                          "client.\n"}));
  EXPECT_EQ(Local(0x01000081), penA);
  EXPECT_EQ(Local(0x01000083), penB);
  // The unknown ID still takes its entry, at index 1, but with a local handle of 0.
  EXPECT_EQ(rtt_prt->FindReplica(0x01000082), 1);
  EXPECT_EQ(rtt_prt->GetLocalHandle(0x01000082), 0u);
  // A bound entity gets a baseline as a created one does, of the entity's own type.
  CEntity *penBaseline = rtt_prt->GetBaseline(0x01000081);
  ASSERT_NE(penBaseline, nullptr);
  EXPECT_TRUE(penBaseline->en_ulFlags & ENF_BASELINE);
  EXPECT_EQ(penBaseline->mdGetDataType(), mdTypeOf<CReplTestEntity>());
  // Another server handle for the same ID: a second entry, the same entity.
  CNMRemapList nmrlAgain;
  nmrlAgain.nmrl_ctEntries = 1;
  nmrlAgain.nmrl_areEntries[0] = {11, 0x01000084};
  rtt_prt->OnRemapList(nmrlAgain);
  EXPECT_EQ(Local(0x01000084), penA);
  // Three entries from the first list, the one without an entity included, and one from the
  // second.
  EXPECT_EQ(rtt_prt->Count(), 4);
  // The bound entity takes its updates.
  Update(0x01000081, 66, 1);
  EXPECT_EQ(penA->rte_iHealth, 66);
}

// The first four names vary the module's path: a step to the parent, a leading slash, a backslash
// and a dollar sign. The last two are a class ID the module does not hold and an empty name. Each
// must fail with an error.
TEST_F(ReplicaTable, ClassesTheServerNamesMustBeEntityClassesOfContentPaths) {
  const struct {
    const char *strModule;
    INDEX iClass;
  } aCases[] = {
    {"../Bin/ReplicaTableTest.module", CLASS_ID}, {"/Bin/ReplicaTableTest.module", CLASS_ID},
    {"Bin\\ReplicaTableTest.module", CLASS_ID},   {"$Bin/ReplicaTableTest.module", CLASS_ID},
    {MODULE_NAME, 77},                            {"", CLASS_ID},
  };
  for (const auto &c : aCases) {
    CNMModuleIndex nmmi;
    // Index 1 is set anew for each case, which leaves the module at index 0 as SetUp announced it.
    nmmi.Set(1, c.strModule);
    rtt_prt->OnModuleIndex(nmmi);
    CNMCreateEntity nmce;
    nmce.nmce_ulEntity = 0x01000090;
    nmce.nmce_iModule = 1;
    nmce.nmce_iClass = c.iClass;
    CLogLines ll(LL_ERROR);
    rtt_prt->OnCreateEntity(nmce);
    EXPECT_TRUE(ll.HasPrefix("Failed to create an entity. Reason: ")) << c.strModule;
    // A refused creation must not leave an entry behind either.
    EXPECT_EQ(rtt_prt->FindReplica(0x01000090), -1) << c.strModule;
  }
  // A resource that is no entity class.
  CResourceFile *prfOther = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  prfOther->SetName("Bin/ReplicaTableOther.module");
  prfOther->rf_iCredentials = 3;
  // The module and the ID are both found this time, so the failure comes from the resource's type
  // alone.
  prfOther->AddResource(5, "", new (mdTypeOf<CWorldSaveCounter>()) CWorldSaveCounter);
  CNMModuleIndex nmmi;
  nmmi.Set(2, "Bin/ReplicaTableOther.module");
  rtt_prt->OnModuleIndex(nmmi);
  CNMCreateEntity nmce;
  nmce.nmce_ulEntity = 0x01000091;
  nmce.nmce_iModule = 2;
  nmce.nmce_iClass = 5;
  CLogLines ll(LL_ERROR);
  rtt_prt->OnCreateEntity(nmce);
  EXPECT_TRUE(ll.HasSubstring("is no entity class.\n"));
  EXPECT_EQ(rtt_prt->FindReplica(0x01000091), -1);
  obDeleteObject(prfOther);
  EXPECT_STREQ(rtt_prt->GetModuleName(0).ConstData(), MODULE_NAME);
  // An index that was never announced reads as an empty name.
  EXPECT_STREQ(rtt_prt->GetModuleName(7).ConstData(), "");
}

TEST_F(ReplicaTable, TheTableHoldsAtMost65536Entries) {
  // AllocateEntry gives a negative index once the table is full, which ends the loop.
  while (rtt_prt->AllocateEntry() >= 0) {
  }
  EXPECT_EQ((INDEX)rtt_prt->rt_areEntries.size(), RT_MAX_ENTRIES);
  CLogLines ll(LL_ERROR);
  // With no entry left the handle maps to 0, the null handle, and the error names 0x010000A0 in
  // decimal.
  EXPECT_EQ(rtt_prt->RemapServerHandle(0x010000A0), 0u);
  EXPECT_TRUE(ll.Has("The replica table is full: server handle 16777376 is not mapped.\n"));
  Create(0x010000A1, 1);
  EXPECT_EQ(Local(0x010000A1), nullptr);
  // The failed creation must not leave an entity in the world that no server handle leads to.
  EXPECT_EQ(rtt_pwo->wo_cenEntities.Count(), 0);
}

TEST_F(ReplicaTable, RemapListsNameOnlyStaticEntitiesWithAnID) {
  CReplTestEntity *penStatic = NewStatic(21);
  // This ID marks an entity without one, and the next entity has an ID but is dynamic. Neither may
  // enter the list, so one entry remains.
  NewStatic(0xFFFFFFFFUL);
  NewStatic(22)->rte_slBehavior = NEB_DYNAMIC;
  CRemapListIterator it;
  wldIterateEntities(it);
  ASSERT_EQ(it.rli_areEntries.size(), 1u);
  EXPECT_EQ(it.rli_areEntries[0].re_iStaticID, 21);
  EXPECT_EQ(it.rli_areEntries[0].re_ulServerHandle, penStatic->GetHandle().GetValue());
  // Lists hold 50 entries each, so 120 split into 50, 50 and 20. Slot 19 of the third list is
  // entry 100 + 19 = 119.
  std::vector<SRemapEntry> are(120);
  for (size_t i = 0; i < are.size(); i++) are[i] = {(INDEX)i, (ULONG)i + 1};
  const auto apnmrl = netMakeRemapLists(are);
  ASSERT_EQ(apnmrl.size(), 3u);
  EXPECT_EQ(apnmrl[0]->nmrl_ctEntries, 50);
  EXPECT_EQ(apnmrl[2]->nmrl_ctEntries, 20);
  EXPECT_EQ(apnmrl[2]->nmrl_areEntries[19].re_iStaticID, 119);
  // No entries make no message at all, rather than one empty list.
  EXPECT_TRUE(netMakeRemapLists({}).empty());
}
