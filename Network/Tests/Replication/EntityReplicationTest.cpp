// A server's replication to one connection: urgency by increments, what
// static and dynamic entities send, relevance by distance, and what
// delivered and lost batches change.

#include "Network/Replication/EntityReplication.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Messages/EntityMessages.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// These tests drive a CEntityReplication by hand against one fake connection and check what it
// would send. Entities of the small type below join the current world and become known to the
// replication through CollectEntities or AddEntity; PackUpdates then fills one packet at a time.
// Reliable messages land in the test link and updates in the test sink, so a test reads both after
// each step. The link also hands out the sequence numbers, which a test sets or lets Pack advance.
// Confirming or losing a batch means handing its messages back to the replication.
class CSrvTestEntity : public CBaseEntity {
public:
  INDEX ste_iValue = 0;
  SLONG ste_slBehavior = NEB_DYNAMIC;
  FLOAT ste_fPriority = 2.0f;
  // With a reach of 100, the position 500 used below is out of reach and 10 is within it.
  FLOAT ste_fRelevant = 100.0f;
  Vector3f ste_vPosition = Vector3f(0.0f, 0.0f, 0.0f);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSrvTestEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return (ENetBehavior)ste_slBehavior; }
  FLOAT GetNetworkPriority(void) const override { return ste_fPriority; }
  FLOAT GetRelevantDistance(void) const override { return ste_fRelevant; }
  // Only the position varies, so a test moves an entity by assigning ste_vPosition.
  void GetPlacement(QuatVect &qv) const override {
    qv = QuatVect::Identity();
    qv.v = ste_vPosition;
  }
};

// The hint sits on ste_iValue alone. Changing the behavior, priority or position of an entity
// therefore adds no bytes to its updates.
constexpr SDeclHint _adhSrvTestSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admSrvTestEntity[] = {
  MD_MEMBER(CSrvTestEntity, ste_iValue, "INDEX").Hints(_adhSrvTestSync),
};
constexpr SDeclRecord _adrEntityReplicationTest[] = {
  mdStruct<CSrvTestEntity>("CSrvTestEntity").Base("CBaseEntity").Members(_admSrvTestEntity),
};

}  // namespace

MD_DECLARE_BLOCK("EntityReplicationTest", "EntityReplicationTest", _adrEntityReplicationTest);

namespace {

class CTestLink : public IReplicationLink {
public:
  // The number the next batch will bear. Pack raises it after each packet, so no two batches of a
  // test share one.
  SLONG tl_slNext = 1;
  std::vector<std::unique_ptr<CNetworkMessage>> tl_apnmQueued;
  SLONG GetNextGeneralSequence(void) const override { return tl_slNext; }
  // The link takes ownership: a message is freed when the queue is cleared.
  void QueueReliable(CNetworkMessage *pnm) override { tl_apnmQueued.emplace_back(pnm); }
  BOOL GetClassIndexes(CEntity *, INDEX &iModule, INDEX &iClass) override {
    iModule = 0;
    iClass = 1;
    return TRUE;
  }
  // The queued messages' types, which are then forgotten.
  std::vector<ULONG> Take(void) {
    // The types are copied out first, since clearing the queue destroys the messages they are read
    // from.
    std::vector<ULONG> aul;
    for (const auto &pnm : tl_apnmQueued) aul.push_back(pnm->nm_ulType);
    tl_apnmQueued.clear();
    return aul;
  }
};

// Owns the updates it is given and refuses none, so only the byte room passed to PackUpdates can
// end a packet.
class CTestSink : public IUpdateSink {
public:
  std::vector<std::unique_ptr<CNMUpdateEntity>> ts_apnmue;
  BOOL Add(CNMUpdateEntity *pnmue) override {
    ts_apnmue.emplace_back(pnmue);
    return TRUE;
  }
};

CScriptInterface *EntityReplicationTestCreateInterface(void) { return scrCreateInterface(); }

class EntityReplication : public ::testing::Test {
protected:
  CWorld *ert_pwo = nullptr;
  CTestLink ert_tl;
  std::unique_ptr<CEntityReplication> ert_per;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    // SetUp runs before every test in the process while a declared module stays declared, hence
    // the look before declaring.
    if (modFindModule("EntityReplicationTest") == nullptr) mdDeclareModule("EntityReplicationTest");
    scrSetInterfaceFactory(&EntityReplicationTestCreateInterface);
    ert_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(ert_pwo, FALSE);
    ert_per = std::make_unique<CEntityReplication>(ert_tl);
  }
  // The replication goes first, while its link and the world are still there. The update writer is
  // shared by the whole process, so it is reset for the next test.
  void TearDown() override {
    ert_per.reset();
    ert_tl.tl_apnmQueued.clear();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    netGetUpdateWriter().Reset();
  }
  // Puts the entity in the world only. The replication has no record of it until CollectEntities
  // or AddEntity runs.
  CSrvTestEntity *NewEntity(SLONG slBehavior, FLOAT fPriority = 2.0f) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdTypeOf<CSrvTestEntity>());
    CSrvTestEntity *pen = static_cast<CSrvTestEntity *>(mp.mp_pvObject);
    pen->ste_slBehavior = slBehavior;
    pen->ste_fPriority = fPriority;
    wldAddEntity(pen);
    return pen;
  }
  // One packet with room for the given bytes; the updates that went out.
  std::vector<std::unique_ptr<CNMUpdateEntity>> Pack(INDEX ctRoom) {
    CTestSink ts;
    // The deadline is ten seconds away, so room and not time decides what fits.
    ert_per->PackUpdates(ctRoom, ts, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    // Raised after packing: with tl_slNext at 10 this batch is number 10 and the following one 11.
    ert_tl.tl_slNext++;
    return std::move(ts.ts_apnmue);
  }
  // The smallest size an update can have. A packet with just this room takes one unchanged entity
  // and no second one.
  static INDEX EmptyUpdateSize(void) {
    CNMUpdateEntity nmue;
    return nmue.GetPackedSize();
  }
};

}  // namespace

// Priorities 2 and 1 compete for one place per packet, so the first entity should get two thirds
// of 30 packets, which is 20. The bounds 18 and 22 leave some play for how the turns start and
// end.
TEST_F(EntityReplication, UrgencyGivesEachEntityItsShareOfThePackets) {
  CSrvTestEntity *penA = NewEntity(NEB_DYNAMIC, 2.0f);
  NewEntity(NEB_DYNAMIC, 1.0f);
  ert_per->CollectEntities();
  EXPECT_EQ(ert_tl.Take(), (std::vector<ULONG>{NMT_CREATE_ENTITY, NMT_CREATE_ENTITY}));
  INDEX ctA = 0;
  for (INDEX iPacket = 0; iPacket < 30; iPacket++) {
    auto apnmue = Pack(EmptyUpdateSize());
    ASSERT_EQ(apnmue.size(), 1u);
    if (apnmue[0]->GetEntity().Get() == penA) ctA++;
  }
  EXPECT_GE(ctA, 18);
  EXPECT_LE(ctA, 22);
}

// The static entity is announced by an initial update and the dynamic one by a creation. After
// that the static one stays out of packets until a sync member differs from its baseline.
TEST_F(EntityReplication, StaticEntitiesSendOnlyChangesAndDynamicOnesAlways) {
  CSrvTestEntity *penStatic = NewEntity(NEB_STATIC);
  CSrvTestEntity *penDynamic = NewEntity(NEB_DYNAMIC);
  ert_per->CollectEntities();
  EXPECT_EQ(ert_tl.Take(), (std::vector<ULONG>{NMT_INITIAL_UPDATE, NMT_CREATE_ENTITY}));
  for (INDEX iPacket = 0; iPacket < 3; iPacket++) {
    // Room for both entities, so the static one is missing because it has nothing to send and not
    // for want of space.
    auto apnmue = Pack(1000);
    ASSERT_EQ(apnmue.size(), 1u);
    EXPECT_EQ(apnmue[0]->GetEntity().Get(), penDynamic);
    // The dynamic entity goes out even with no changed member, as an update without bytes.
    EXPECT_TRUE(apnmue[0]->nmue_aubUpdate.empty());
  }
  penStatic->ste_iValue = 5;
  auto apnmue = Pack(1000);
  ASSERT_EQ(apnmue.size(), 2u);
  // The order within a packet is not part of the test, so the static entity's update is searched
  // for. The fallback to the second one is unchecked here, which is why the next line compares the
  // entity.
  const CNMUpdateEntity &nmueStatic = apnmue[0]->GetEntity().Get() == penStatic ? *apnmue[0] : *apnmue[1];
  EXPECT_EQ(nmueStatic.GetEntity().Get(), penStatic);
  EXPECT_FALSE(nmueStatic.nmue_aubUpdate.empty());
  // Made later, a static entity gets no initial update.
  CSrvTestEntity *penLater = NewEntity(NEB_STATIC);
  ert_per->AddEntity(penLater->GetHandle(), FALSE);
  EXPECT_TRUE(ert_tl.Take().empty());
  EXPECT_NE(ert_per->FindRecord(penLater->GetHandle()), nullptr);
}

TEST_F(EntityReplication, EntitiesOutOfReachAreDeletedAndCreatedAgainOnReturn) {
  CSrvTestEntity *penDynamic = NewEntity(NEB_DYNAMIC);
  CSrvTestEntity *penStatic = NewEntity(NEB_STATIC);
  CSrvTestEntity *penPredicted = NewEntity(NEB_PREDICTED);
  ert_per->CollectEntities();
  ert_tl.Take();
  // All three move to 500, past their reach of 100.
  for (CSrvTestEntity *pen : {penDynamic, penStatic, penPredicted}) pen->ste_vPosition = Vector3f(500.0f, 0.0f, 0.0f);
  auto apnmue = Pack(1000);
  ASSERT_EQ(apnmue.size(), 1u);
  EXPECT_EQ(apnmue[0]->GetEntity().Get(), penPredicted);  // relevant at any distance
  // Two entities left but only one deletion is queued: the static one loses its record without a
  // message.
  EXPECT_EQ(ert_tl.Take(), (std::vector<ULONG>{NMT_DELETE_ENTITY}));
  EXPECT_EQ(ert_per->er_ahenDeferred.size(), 2u);
  EXPECT_EQ(ert_per->FindRecord(penDynamic->GetHandle()), nullptr);
  // Still away: looked at, kept.
  ert_per->PromoteDeferred(4.0f);
  EXPECT_EQ(ert_per->er_ahenDeferred.size(), 2u);
  // A short step looks at one of the two: the head goes to the tail.
  const Handle<CEntity> henSecond = ert_per->er_ahenDeferred[1];
  ert_per->PromoteDeferred(0.02f);
  // The former second handle is now at the front, so exactly one entity was looked at and put
  // back.
  EXPECT_EQ(ert_per->er_ahenDeferred.front(), henSecond);
  penDynamic->ste_vPosition = Vector3f(10.0f, 0.0f, 0.0f);
  penStatic->ste_vPosition = Vector3f(10.0f, 0.0f, 0.0f);
  // Entities back in reach do not count against a short step's looks.
  ert_per->PromoteDeferred(0.02f);
  EXPECT_TRUE(ert_per->er_ahenDeferred.empty());
  // Again one message for two entities. The static one gets its record back without a creation.
  EXPECT_EQ(ert_tl.Take(), (std::vector<ULONG>{NMT_CREATE_ENTITY}));
  EXPECT_NE(ert_per->FindRecord(penStatic->GetHandle()), nullptr);
  // Removing a deferred entity takes it out of the ring.
  penDynamic->ste_vPosition = Vector3f(900.0f, 0.0f, 0.0f);
  // Packing is what notices the distance and defers the entity; the updates themselves are not
  // needed.
  Pack(1000);
  ert_tl.Take();
  ASSERT_EQ(ert_per->er_ahenDeferred.size(), 1u);
  ert_per->RemoveEntity(penDynamic->GetHandle());
  EXPECT_TRUE(ert_per->er_ahenDeferred.empty());
  // The deletion was queued when the entity was deferred, so removing it now must not queue
  // another.
  EXPECT_TRUE(ert_tl.Take().empty());
}

TEST_F(EntityReplication, DeliveredBatchesAdvanceTheBaselineAndLostOnesAddUrgency) {
  CSrvTestEntity *pen = NewEntity(NEB_DYNAMIC, 3.0f);
  ert_per->CollectEntities();
  ert_tl.Take();
  SReplicatedEntity *pre = ert_per->FindRecord(pen->GetHandle());
  ASSERT_NE(pre, nullptr);
  pen->ste_iValue = 4;
  // Makes the two batches below number 10, carrying the value 4, and number 11, carrying 6.
  ert_tl.tl_slNext = 10;
  auto apnmue10 = Pack(1000);
  pen->ste_iValue = 6;
  auto apnmue11 = Pack(1000);
  ASSERT_EQ(apnmue10.size(), 1u);
  ASSERT_EQ(apnmue11.size(), 1u);
  CSrvTestEntity *penBaseline = static_cast<CSrvTestEntity *>(pre->re_penBaseline);
  // Sent, not changed: the update may be lost.
  EXPECT_EQ(penBaseline->ste_iValue, 0);
  // The later batch is confirmed first; the earlier one then changes nothing.
  ert_per->OnBatchDelivered({apnmue11[0].get()}, 11);
  EXPECT_EQ(penBaseline->ste_iValue, 6);
  EXPECT_EQ(penBaseline->en_slLastUpdate, 11);
  // Batch 10 is older than the 11 noted in the baseline. Applying it would put the value back from
  // 6 to 4.
  ert_per->OnBatchDelivered({apnmue10[0].get()}, 10);
  EXPECT_EQ(penBaseline->ste_iValue, 6);
  EXPECT_EQ(penBaseline->en_slLastUpdate, 11);
  // Unchanged since the confirmed state: the next update holds nothing.
  auto apnmue12 = Pack(1000);
  ASSERT_EQ(apnmue12.size(), 1u);
  EXPECT_TRUE(apnmue12[0]->nmue_aubUpdate.empty());
  // A lost batch makes the entity more urgent by its increment once more.
  const FLOAT fBefore = pre->re_fAccumulatedPriority;
  ert_per->OnBatchLost({apnmue12[0].get()});
  // The increment is the entity's priority, 3.
  EXPECT_FLOAT_EQ(pre->re_fAccumulatedPriority, fBefore + 3.0f);
}

TEST(ReplicationStatistics, TheRingHoldsTheLast64Sizes) {
  SReplicationStatistics rs;
  EXPECT_EQ(rs.GetLargest(), 0);
  // With nothing counted the average is 0 and not a division by zero.
  EXPECT_EQ(rs.GetAverage(), 0.0f);
  rs.Count(10);
  rs.Count(30);
  EXPECT_EQ(rs.GetLargest(), 30);
  // A ring that is not yet full averages over what it holds: (10 + 30) / 2 = 20.
  EXPECT_FLOAT_EQ(rs.GetAverage(), 20.0f);
  // 1000 goes out of the ring after 64 more.
  rs.Count(1000);
  for (INDEX i = 0; i < 64; i++) rs.Count(4);
  // The totals keep counting past the ring: 2 + 1 + 64 = 67 updates and 1040 + 256 = 1296 bytes.
  EXPECT_EQ(rs.rs_ctUpdates, 67);
  EXPECT_EQ(rs.rs_ctBytes, 1040 + 256);
  EXPECT_EQ(rs.GetLargest(), 4);
  // Averaged over the ring alone. The totals would give 1296 / 67, about 19.3.
  EXPECT_FLOAT_EQ(rs.GetAverage(), 4.0f);
}
