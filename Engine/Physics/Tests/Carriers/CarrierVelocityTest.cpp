// Carrier velocity providers: the plain one gives zero, the entity one its
// entity's linear velocity while the entity lives and zero after.
#include "Engine/Physics/Carriers/CarrierVelocityProvider.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <gtest/gtest.h>

namespace {

// An entity that moves at a set velocity.
class CCarrierTestEntity : public CBaseEntity {
public:
  // What GetLinearVelocity hands out; a test sets it directly, so no physics has to run.
  Vector3f cte_vVelocity = Vector3f(0, 0, 0);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCarrierTestEntity>(); }
  void GetLinearVelocity(Vector3f &vVelocity) override { vVelocity = cte_vVelocity; }
};

// Ties the test entity to its base by name, so that mdTypeOf can serve it like a declared class.
constexpr SDeclRecord _adrCarrierTest[] = {
  mdStruct<CCarrierTestEntity>("CCarrierTestEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("CarrierVelocityTest", "CarrierVelocityTest", _adrCarrierTest);

class CarrierVelocity : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("Engine");
    // SetUp runs before each test, so the lookup keeps a later test in the same process from
    // declaring the module twice.
    if (modFindModule("CarrierVelocityTest") == nullptr) mdDeclareModule("CarrierVelocityTest");
  }
};

TEST_F(CarrierVelocity, AProviderGivesItsEntitysVelocityAndZeroOnceTheEntityIsDestroyed) {
  CCarrierVelocityProvider cvp;
  EXPECT_EQ(cvp.GetVelocity(), Vector3f(0, 0, 0));

  CEntityCarrierVelocityProvider ecvp;
  EXPECT_TRUE(ecvp.vcvp_henEntity.IsNull());
  EXPECT_EQ(ecvp.GetVelocity(), Vector3f(0, 0, 0));
  CCarrierTestEntity *pen = new (mdTypeOf<CCarrierTestEntity>()) CCarrierTestEntity;
  pen->cte_vVelocity = Vector3f(3, -1, 2);
  ecvp.vcvp_henEntity = pen;
  // Called through the base pointer, so a non-zero answer proves that the entity provider's
  // override is reached.
  CCarrierVelocityProvider *pcvp = &ecvp;
  EXPECT_EQ(pcvp->GetVelocity(), Vector3f(3, -1, 2));
  // The handle is not reset here: the provider itself has to notice that the entity is gone and
  // fall back to zero.
  pen->Delete();
  EXPECT_EQ(pcvp->GetVelocity(), Vector3f(0, 0, 0));
}

TEST_F(CarrierVelocity, TheEntityProviderIsReflectedAsAProvider) {
  CDataType *pdt = mdTypeOf<CEntityCarrierVelocityProvider>();
  ASSERT_NE(pdt, nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(pdt, mdTypeOf<CCarrierVelocityProvider>()));
  CEntityCarrierVelocityProvider ecvp;
  EXPECT_EQ(ecvp.mdGetDataType(), pdt);

  // Made and arrayed through the types: each answers as its kind, the
  // entity ones with an empty handle.
  for (CDataType *pdtKind : {mdTypeOf<CCarrierVelocityProvider>(), pdt}) {
    // A fresh context for each kind, so an exception from one pass cannot be mistaken for the next
    // one's.
    CExceptionContext ec;
    CMetaPointer mp;
    mdCreateObject_t(mp, ec, pdtKind);
    ASSERT_FALSE(ec.HasException());
    CCarrierVelocityProvider *pcvp = static_cast<CCarrierVelocityProvider *>(mp.mp_pvObject);
    ASSERT_NE(pcvp, nullptr);
    EXPECT_EQ(pcvp->mdGetDataType(), pdtKind);
    EXPECT_EQ(pcvp->GetVelocity(), Vector3f(0, 0, 0));
    // Deleted through the same type that created it, since the static type here is only the base.
    mdDeleteObject(pdtKind, pcvp);
  }
  CExceptionContext ec;
  CMetaPointer mpArray;
  mdCreateTypedArray_t(mpArray, ec, pdt, 3);
  ASSERT_FALSE(ec.HasException());
  // The cast must name the derived class: indexing steps by the size of the pointed-to type, so a
  // base pointer could miss the second and third elements.
  CEntityCarrierVelocityProvider *aecvp = static_cast<CEntityCarrierVelocityProvider *>(mpArray.mp_pvObject);
  ASSERT_NE(aecvp, nullptr);
  // Checks all three elements, since each needs its own constructed handle and type, not just the
  // first.
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_TRUE(aecvp[i].vcvp_henEntity.IsNull());
    EXPECT_EQ(aecvp[i].mdGetDataType(), pdt);
  }
  // An array made by mdCreateTypedArray_t goes back through the matching array call, not through
  // mdDeleteObject.
  mdDeleteTypedArray(pdt, aecvp);
}

}  // namespace
