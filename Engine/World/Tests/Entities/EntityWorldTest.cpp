// Entities in a current world: the entity list follows copies and
// deletions, deletion removes the entity's think, and stepping registers
// with the world's scripting domain.

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>

namespace {

class CEntityWorldTestEntity : public CBaseEntity {
public:
  // Declared as a member below, because duplication works from the declared members and this value
  // tells a copy of one entity from a copy of another.
  INDEX ewte_iValue = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEntityWorldTestEntity>(); }
};

constexpr SDeclMember _admEntityWorldTestEntity[] = {
  MD_MEMBER(CEntityWorldTestEntity, ewte_iValue, "INDEX"),
};
constexpr SDeclRecord _adrEntityWorldTest[] = {
  mdStruct<CEntityWorldTestEntity>("CEntityWorldTestEntity").Base("CBaseEntity").Members(_admEntityWorldTestEntity),
};
MD_DECLARE_BLOCK("EntityWorldTest", "EntityWorldTest", _adrEntityWorldTest);

// Gives the factory a plain function to point to, which makes a new script interface on each call.
CScriptInterface *EntityWorldTestCreateInterface(void) { return scrCreateInterface(); }
void EntityWorldTestThink(IArgumentStack &) {}

class EntityWorldTest : public ::testing::Test {
protected:
  CWorld *ewt_pwo = nullptr;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    if (modFindModule("EntityWorldTest") == nullptr) mdDeclareModule("EntityWorldTest");
    // The factory is set before the world is built, so it is there for any scripting set up with
    // the world. TearDown goes the other way round: first the world stops being current, then the
    // factory is removed.
    scrSetInterfaceFactory(&EntityWorldTestCreateInterface);
    ewt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(ewt_pwo, FALSE);
  }
  void TearDown() override {
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  // An entity in the world, as its creator leaves it.
  CEntityWorldTestEntity *NewEntity(INDEX iValue) {
    CEntityWorldTestEntity *pen = new (mdTypeOf<CEntityWorldTestEntity>()) CEntityWorldTestEntity;
    pen->ewte_iValue = iValue;
    // Constructing an entity does not enter it into the list, so this is done by hand. A
    // duplicate, by contrast, enters itself.
    ewt_pwo->wo_cenEntities.Add(pen);
    return pen;
  }
};

}  // namespace

TEST_F(EntityWorldTest, CopiesJoinTheWorldAndDeletedEntitiesLeaveIt) {
  CEntityWorldTestEntity *penA = NewEntity(1);
  CEntityWorldTestEntity *penB = NewEntity(2);
  // The copy is made without any call to NewEntity, yet it appears as the third entry of the
  // current world.
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mdTypeOf<CEntityWorldTestEntity>(), penA);
  ASSERT_NE(mpCopy.mp_pvObject, nullptr);
  CEntityWorldTestEntity *penCopy = static_cast<CEntityWorldTestEntity *>(mpCopy.mp_pvObject);
  EXPECT_EQ(penCopy->ewte_iValue, 1);
  ASSERT_EQ(ewt_pwo->wo_cenEntities.Count(), 3);
  EXPECT_EQ(ewt_pwo->wo_cenEntities[2], penCopy);

  // The last entry takes the place of a deleted one.
  penA->Delete();
  ASSERT_EQ(ewt_pwo->wo_cenEntities.Count(), 2);
  EXPECT_EQ(ewt_pwo->wo_cenEntities[0], penCopy);
  EXPECT_EQ(ewt_pwo->wo_cenEntities[1], penB);
  penCopy->Delete();
  penB->Delete();
  EXPECT_EQ(ewt_pwo->wo_cenEntities.Count(), 0);
}

TEST_F(EntityWorldTest, DeleteRemovesTheThinkAndSteppingRegisters) {
  CEntityWorldTestEntity *penA = NewEntity(1);
  CEntityWorldTestEntity *penB = NewEntity(2);
  CStateManager *pstm = ewt_pwo->wo_psdScripting->sd_pstmStateManager;
  ASSERT_NE(pstm, nullptr);
  // Both entities get a think, so the test can tell removing one entity's entry from emptying the
  // whole list.
  ASSERT_NE(penA->ScheduleThink(0.5f, &EntityWorldTestThink), nullptr);
  ASSERT_NE(penB->ScheduleThink(0.25f, &EntityWorldTestThink), nullptr);
  // Taken while both entities are alive, since A's handle is still needed as a search key after A
  // is deleted.
  const CMetaHandle mhA(penA, penA->mdGetDataType()), mhB(penB, penB->mdGetDataType());
  penA->Delete();
  EXPECT_EQ(pstm->stm_enlEntries.FindObject(mhA), -1);
  EXPECT_GE(pstm->stm_enlEntries.FindObject(mhB), 0);
  // A's entry left with its entity, so cancelling B's leaves nothing. Cancelling does not delete
  // B, which goes on to the stepping checks.
  penB->CancelThinks();
  EXPECT_TRUE(pstm->stm_enlEntries.IsEmpty());

  EXPECT_FALSE(penB->IsStepping());
  penB->StartStepping(5);
  EXPECT_TRUE(penB->IsStepping());
  penB->StopStepping();
  EXPECT_FALSE(penB->IsStepping());
  penB->Delete();
}

// Deleted at once or at the end of the step, an entity of placed properties
// leaves them without a pointer to it.
TEST_F(EntityWorldTest, PlacedPropertiesForgetTheirDeletedEntity) {
  CBaseProperties *apbp[2];
  for (INDEX i = 0; i < 2; i++) {
    apbp[i] = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
    // Properties and entity carry the same ID and are also linked by pointer below, so each pair
    // belongs together in both ways.
    apbp[i]->ep_ulEntityID = i;
    ewt_pwo->wo_cepProperties.Add(apbp[i]);
    CEntityWorldTestEntity *pen = NewEntity(i);
    pen->en_ulEntityID = i;
    apbp[i]->ep_penEntity = pen;
  }
  // Immediate deletion: the pointer must be null as soon as the call returns.
  apbp[0]->ep_penEntity->Delete();
  EXPECT_EQ(apbp[0]->ep_penEntity, nullptr);
  // Scheduling only marks the entity. The deletion, and with it the clearing of the pointer, is
  // due when the domain works through its scheduled entities.
  scrScheduleEntityDeletion(apbp[1]->ep_penEntity);
  ewt_pwo->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_EQ(apbp[1]->ep_penEntity, nullptr);
  EXPECT_EQ(ewt_pwo->wo_cenEntities.Count(), 0);
}
