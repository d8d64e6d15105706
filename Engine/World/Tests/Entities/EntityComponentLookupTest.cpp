// An entity finds the components its members hold through its class's
// component table.

#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Aspects/ParentingComponent.h"

namespace {

// An entity type with a single component member for the class table to find. The plain INDEX ahead
// of the pointer keeps it from being the first member this type adds, so a lookup has to use the
// member's real offset.
class CEntityLookupTestEntity : public CBaseEntity {
public:
  INDEX elte_iPadding = 0;
  CModelComponent *elte_pmcModel = nullptr;  // owned
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEntityLookupTestEntity>(); }
  // The entity owns its model, so the tests delete just the entity.
  ~CEntityLookupTestEntity() override { obDeleteObject(elte_pmcModel); }
};

constexpr SDeclMember _admEntityLookupTestEntity[] = {
  MD_MEMBER(CEntityLookupTestEntity, elte_iPadding, "INDEX"),
  MD_MEMBER(CEntityLookupTestEntity, elte_pmcModel, mdByIndex(0)).Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrEntityLookupTest[] = {
  mdPointerType(0, "CModelComponent*", "CModelComponent"),
  mdStruct<CEntityLookupTestEntity>("CEntityLookupTestEntity").Base("CBaseEntity").Members(_admEntityLookupTestEntity),
};
MD_DECLARE_BLOCK("PropertiesTest", "EntityLookupTest", _adrEntityLookupTest);

}  // namespace

TEST_F(PropertiesFixture, EntityFindsTheComponentsOfItsMembers) {
  // The class is tied to the entity type by name, so the first string has to match the one
  // declared in _adrEntityLookupTest.
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CEntityLookupTestEntity", "CPrpTestProperties");
  CEntityClass::RegisterInModule(pec, m_prfModule, 31);
  CEntityLookupTestEntity *pen = new (mdTypeOf<CEntityLookupTestEntity>()) CEntityLookupTestEntity;
  pen->elte_pmcModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
  // Without a class nothing is found.
  EXPECT_EQ(pen->FindComponent(mdTypeOf<CModelComponent>()), nullptr);
  pen->SetClass(pec);
  EXPECT_EQ(pen->GetClass(), pec);
  EXPECT_EQ(pen->FindComponent(mdTypeOf<CModelComponent>()), pen->elte_pmcModel);
  EXPECT_EQ(pen->FindComponent(mdTypeOf<CParentingComponent>()), nullptr);
  EXPECT_EQ(pen->FindComponent(nullptr), nullptr);
  pen->Delete();
}

TEST_F(PropertiesFixture, ClassTableGivesTheOffsetOfEachComponentMember) {
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CEntityLookupTestEntity", "CPrpTestProperties");
  CEntityClass::RegisterInModule(pec, m_prfModule, 32);
  // The model pointer stays null in this test: the table holds offsets, and for those the member's
  // address is enough.
  CEntityLookupTestEntity *pen = new (mdTypeOf<CEntityLookupTestEntity>()) CEntityLookupTestEntity;
  const INDEX iModel = mdGetComponentTypeIndex(mdTypeOf<CModelComponent>());
  const INDEX iParenting = mdGetComponentTypeIndex(mdTypeOf<CParentingComponent>());
  EXPECT_EQ(iModel, mdGetComponentTypeIndex(mdTypeOf<CModelComponent>()));
  EXPECT_NE(iModel, iParenting);
  EXPECT_EQ(pec->GetComponentOffset(iModel), (INDEX)((UBYTE *)&pen->elte_pmcModel - (UBYTE *)pen));
  // The table ends at its last component: no spare room, -1 past it.
  EXPECT_EQ(pec->ec_aiComponentTable.Count(), iModel + 1);
  // If iModel were 3, the table would have 4 entries: 0 to 2 hold -1 and 3 holds the model's
  // offset.
  for (INDEX i = 0; i < iModel; i++) EXPECT_EQ(pec->GetComponentOffset(i), -1) << i;
  // iParenting may lie below iModel, on a -1 entry, or past the table's end; the answer is -1
  // either way.
  EXPECT_EQ(pec->GetComponentOffset(iParenting), -1);
  EXPECT_EQ(pec->GetComponentOffset(-1), -1);
  EXPECT_EQ(pec->GetComponentOffset(iModel + 1000), -1);
  pen->Delete();
}
