// The one creation message of an entity: sent only for a class whose
// resource the module names hold, by the entity's handle (a client's
// mapped to the server's), with its change table made on first use.

#include "Network/Interfaces/NetworkConnection.h"
#include "Network/Interfaces/ModuleNames.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Messages/EntityMessages.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

class CCreationTestEntity : public CBaseEntity {
public:
  INDEX cte_iValue = 0;
  // Not changed by any test, so it stays equal to the baseline's value and stands for a member
  // that has nothing to send.
  INDEX cte_iSame = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCreationTestEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return NEB_DYNAMIC; }
};

// The hint is what puts a member among the replicated ones; both members share this one list.
constexpr SDeclHint _adhCreationTestSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admCreationTestEntity[] = {
  MD_MEMBER(CCreationTestEntity, cte_iValue, "INDEX").Hints(_adhCreationTestSync),
  MD_MEMBER(CCreationTestEntity, cte_iSame, "INDEX").Hints(_adhCreationTestSync),
};
constexpr SDeclRecord _adrEntityCreationTest[] = {
  mdStruct<CCreationTestEntity>("CCreationTestEntity").Base("CBaseEntity").Members(_admCreationTestEntity),
};

}  // namespace

MD_DECLARE_BLOCK("EntityCreationTest", "EntityCreationTest", _adrEntityCreationTest);

namespace {

constexpr const char *CREATION_MODULE = "Bin/EntityCreationTest.module";
// Given to the class when it is registered in the module, and expected back as nmce_iClass in the
// message.
constexpr INDEX CREATION_CLASS_ID = 6;

CScriptInterface *EntityCreationScripts(void) { return scrCreateInterface(); }

// A client's interface: the role alone.
class CCreationClient : public CNetworkInterface {
public:
  BOOL IsClient(void) const override { return TRUE; }
};

// Flips four bits, so the result is sure to differ from the local handle: 1 becomes 0x00F00001. A
// test can thus tell which of the two was sent.
ULONG MapToServer(ULONG ulLocal) { return ulLocal ^ 0x00F00000UL; }
// A mapping that answers 0 says the server has no such entity.
ULONG MapToNone(ULONG) { return 0; }

class EntityCreation : public ::testing::Test {
protected:
  CWorld *ec_pwo = nullptr;
  CResourceFile *ec_prfModule = nullptr;
  CEntityClass *ec_pec = nullptr;
  // The connection reads the names through a pointer to this member, so a test can change them
  // after SetUp and the next send sees the change.
  CModuleNames ec_mn;
  std::unique_ptr<CNetworkConnection> ec_pnc;
  CCreationTestEntity *ec_pen = nullptr;
  CEntity *ec_penBaseline = nullptr;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    if (modFindModule("EntityCreationTest") == nullptr) mdDeclareModule("EntityCreationTest");
    scrSetInterfaceFactory(&EntityCreationScripts);
    ec_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    ec_prfModule->SetName(CREATION_MODULE);
    ec_pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CCreationTestEntity", "CEntityProperties");
    // Ties the class to the file and to its number there. A creation message names a class by the
    // module's index and this number, so a class without a file cannot be named.
    CEntityClass::RegisterInModule(ec_pec, ec_prfModule, CREATION_CLASS_ID);
    ec_pwo = new (mdTypeOf<CWorld>()) CWorld;
    // wldAddEntity is given no world, so the current one has to be set before NewEntity runs.
    wldSetCurrentWorld(ec_pwo, FALSE);
    ec_pnc = std::make_unique<CNetworkConnection>();
    ec_pnc->nc_pmnModules = &ec_mn;
    ec_pen = NewEntity();
    // The baseline below keeps the default 0, so exactly one replicated member differs at the
    // first send.
    ec_pen->cte_iValue = 42;
    // What the peer is known to have: a fresh object of the type.
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdTypeOf<CCreationTestEntity>());
    ec_penBaseline = static_cast<CEntity *>(mp.mp_pvObject);
    // Marks the object as a record of what the peer has. It gets no class and is not added to the
    // world, unlike the entity made by NewEntity.
    ec_penBaseline->en_ulFlags |= ENF_BASELINE;
  }
  // The order matters: the connection goes before the baseline it was compared with, and the world
  // is let go before the module file that holds the class of its entity.
  void TearDown() override {
    netSetNetworkInterface(nullptr);
    ec_pnc.reset();
    mdDeleteObject(mdTypeOf<CCreationTestEntity>(), ec_penBaseline);
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(ec_prfModule);
    scrSetInterfaceFactory(nullptr);
    // The update writer is shared by the whole program, so it is emptied for the next test.
    netGetUpdateWriter().Reset();
  }
  CCreationTestEntity *NewEntity(void) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdTypeOf<CCreationTestEntity>());
    CCreationTestEntity *pen = static_cast<CCreationTestEntity *>(mp.mp_pvObject);
    // The class is set before the entity enters the world, so the world receives a complete
    // entity.
    pen->SetClass(ec_pec);
    wldAddEntity(pen);
    return pen;
  }
  // The creations the connection queued, which it then forgets.
  std::vector<std::unique_ptr<CNMCreateEntity>> TakeCreations(void) {
    std::vector<std::unique_ptr<CNMCreateEntity>> apnmce;
    CSessionSocket &ss = ec_pnc->nc_ssSocket;
    for (CNetworkMessage *pnm : ss.ss_apnmOutgoing) {
      CNMCreateEntity *pnmce = dynamic_cast<CNMCreateEntity *>(pnm);
      // The queue's messages do not outlive ClearQueues below, so the caller gets clones of its
      // own. Messages of another type are passed over by the cast above.
      if (pnmce != nullptr) apnmce.emplace_back(static_cast<CNMCreateEntity *>(pnmce->Clone()));
    }
    ss.ClearQueues();
    return apnmce;
  }
  // Sends the creation of the test entity. aslChanges is the change table: an empty one is filled
  // by the call and a filled one is kept. The baseline is updated too, so a second send finds no
  // differences.
  BOOL Send(std::vector<SLONG> &aslChanges) {
    return CNetworkInterface::SendCreateEntity(*ec_pnc, Handle<CEntity>(ec_pen), ec_penBaseline, aslChanges);
  }
};

}  // namespace

TEST_F(EntityCreation, OnlyAClassWhoseResourceTheModuleNamesHoldIsCreated) {
  // The cases are no names at all, a wrong name, the right name at index 1, and the right name in
  // other letter case at index 0. The last one shows that names are compared without regard to
  // case.
  const struct {
    const char *strModules[2];
    BOOL bSent;
    INDEX iModule;
  } aCases[] = {
    {{nullptr, nullptr}, FALSE, -1},
    {{"Bin/Other.module", nullptr}, FALSE, -1},
    {{"Bin/Other.module", CREATION_MODULE}, TRUE, 1},
    {{"bin/entitycreationtest.MODULE", nullptr}, TRUE, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iModule);
    // Each as to a peer that has nothing yet.
    static_cast<CCreationTestEntity *>(ec_penBaseline)->cte_iValue = 0;
    // Names from the case before would otherwise stay: the module left at index 1 would still be
    // there in the last case.
    ec_mn.Clear();
    for (INDEX i = 0; i < 2; i++) {
      // The slot number is what travels in the message, so the third case expects module 1 and not
      // 0.
      if (c.strModules[i] != nullptr) ec_mn.Set(i, c.strModules[i]);
    }
    std::vector<SLONG> aslChanges;
    EXPECT_EQ(Send(aslChanges), c.bSent);
    auto apnmce = TakeCreations();
    ASSERT_EQ(apnmce.size(), c.bSent ? 1u : 0u);
    // A refused creation must leave an empty queue, which the size check has covered, so there is
    // no message to look into.
    if (!c.bSent) continue;
    EXPECT_EQ(apnmce[0]->nmce_iModule, c.iModule);
    EXPECT_EQ(apnmce[0]->nmce_iClass, CREATION_CLASS_ID);
    EXPECT_EQ(apnmce[0]->nmce_ulEntity, ec_pen->GetHandle().GetValue());
    EXPECT_FALSE(apnmce[0]->nmce_aubUpdate.empty());
  }
  // A class outside any file has no resource to name.
  ec_mn.Set(0, CREATION_MODULE);
  // The module is known again here, so the missing class is the only reason left for a refusal.
  ec_pen->SetClass(nullptr);
  std::vector<SLONG> aslChanges;
  EXPECT_FALSE(Send(aslChanges));
  EXPECT_TRUE(TakeCreations().empty());
}

TEST_F(EntityCreation, TheChangeTableIsMadeOnFirstUseAndTheBaselineTakesTheSentState) {
  ec_mn.Set(0, CREATION_MODULE);
  std::vector<SLONG> aslChanges;
  ASSERT_TRUE(Send(aslChanges));
  const CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CCreationTestEntity>());
  ASSERT_NE(pnul, nullptr);
  // The table was empty before the send; it now has one slot for each change the type's layout can
  // track.
  ASSERT_EQ((INDEX)aslChanges.size(), pnul->CountChangeSlots());
  // Only the member that differs changed in the batch; the other is unsent.
  const SLONG slSequence = ec_pnc->GetNextGeneralSequence();
  // The batch has not gone out yet, so the next sequence number is still the one the send stamped
  // on the changed slot. The other slots hold -1, for not sent.
  EXPECT_EQ(std::count(aslChanges.begin(), aslChanges.end(), slSequence), 1);
  EXPECT_EQ(std::count(aslChanges.begin(), aslChanges.end(), -1), (INDEX)aslChanges.size() - 1);
  // The baseline has taken the sent 42. This is why the test above sets it back to 0 before each
  // case.
  EXPECT_EQ(static_cast<CCreationTestEntity *>(ec_penBaseline)->cte_iValue, 42);
  TakeCreations();
  // A table already made is kept.
  aslChanges.assign(aslChanges.size(), 7);
  ASSERT_TRUE(Send(aslChanges));
  EXPECT_EQ((INDEX)aslChanges.size(), pnul->CountChangeSlots());
  EXPECT_EQ(std::count(aslChanges.begin(), aslChanges.end(), 7), (INDEX)aslChanges.size());
}

// The mapping counts only when the program is a client and a mapping is in force. The table below
// tries both conditions apart and together, then a mapping that finds nothing.
TEST_F(EntityCreation, AClientWithAMappingSendsTheServersHandle) {
  ec_mn.Set(0, CREATION_MODULE);
  const ULONG ulLocal = ec_pen->GetHandle().GetValue();
  const struct {
    BOOL bClient;
    FNetHandleMapping pfMapping;
    BOOL bSent;
    ULONG ulSent;
  } aCases[] = {
    {FALSE, nullptr, TRUE, ulLocal},
    {FALSE, &MapToServer, TRUE, ulLocal},  // a server's mapping is not the client's
    {TRUE, nullptr, TRUE, ulLocal},
    {TRUE, &MapToServer, TRUE, MapToServer(ulLocal)},
    {TRUE, &MapToNone, FALSE, 0},  // an entity the server does not know
  };
  CCreationClient cc;
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.bClient << " " << (c.pfMapping != nullptr));
    // With no interface the program is not a client, which serves for the server cases.
    netSetNetworkInterface(c.bClient ? &cc : nullptr);
    // The mapping holds for this pass of the loop only and ends with the scope, so the next case
    // starts without it.
    CNetHandleMappingScope hms(c.pfMapping);
    std::vector<SLONG> aslChanges;
    EXPECT_EQ(Send(aslChanges), c.bSent);
    auto apnmce = TakeCreations();
    // For the mapping that answers 0, both the FALSE answer and the empty queue are needed: no
    // message with a handle of 0 may go out.
    ASSERT_EQ(apnmce.size(), c.bSent ? 1u : 0u);
    if (c.bSent) EXPECT_EQ(apnmce[0]->nmce_ulEntity, c.ulSent);
    netSetNetworkInterface(nullptr);
  }
}

TEST_F(EntityCreation, ReplicationKeepsNoRecordOfAnEntityThePeerCannotMake) {
  const Handle<CEntity> hen(ec_pen);
  CEntityReplication &er = ec_pnc->nc_erReplication;
  ec_mn.Set(0, "Bin/Other.module");
  // The module is not among the names, so the creation is refused. A record kept in spite of that
  // would have later updates follow an entity the peer does not have.
  er.AddEntity(hen, FALSE);
  EXPECT_EQ(er.FindRecord(hen), nullptr);
  EXPECT_TRUE(TakeCreations().empty());
  // Once its module is known it is made and followed.
  ec_mn.Set(1, CREATION_MODULE);
  // The same call succeeds now, because the first attempt left no record that would make the
  // entity look already known.
  er.AddEntity(hen, FALSE);
  EXPECT_NE(er.FindRecord(hen), nullptr);
  // Exactly one creation: the refused attempt was not stored for later.
  EXPECT_EQ(TakeCreations().size(), 1u);
}
