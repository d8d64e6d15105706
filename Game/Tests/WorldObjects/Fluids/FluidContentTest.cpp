// What characters read of the content volume they dip into.

#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>

namespace {

class FluidContent : public GameTypesFixture {};

// Goes through three states: no hull, a hull without a material, and a hull with one. The entity
// has to look through its hull on each call, as the material is set on the hull after the hull was
// given to the entity.
TEST_F(FluidContent, TheContentGivesItsHullsMaterialAndItsDensityOrNone) {
  CFluidEntity *pen = memNewTypedObject<CFluidEntity>(mdTypeOf<CFluidEntity>());
  EXPECT_EQ(mdFindDataTypeByName("CFluidEntity"), mdTypeOf<CFluidEntity>());
  EXPECT_EQ(pen->GetContentMaterial(), nullptr);
  EXPECT_EQ(pen->GetContentDensity(), 0.0f);
  CFluidHull *phuFluid = new (mdTypeOf<CFluidHull>()) CFluidHull;
  pen->en_phuHull = phuFluid;
  // A hull alone is not enough: without a material the density stays 0.
  EXPECT_EQ(pen->GetContentDensity(), 0.0f);
  CMaterialAttributes *pma = memNewTypedObject<CMaterialAttributes>(mdTypeOf<CMaterialAttributes>());
  pma->ma_fBuoyancyDensity = 1260.0f;
  phuFluid->hu_pmaMaterial = pma;
  EXPECT_EQ(pen->GetContentMaterial(), pma);
  EXPECT_EQ(pen->GetContentDensity(), 1260.0f);
  // The entity's deletion takes its hull, and the last reference lets the
  // material go.
  obDeleteObject(pen);
}

// The entity hands on its hull's lists, and with no hull it answers with empty ones.
TEST_F(FluidContent, TheContentReadsTheSubmersionOfItsHullWhileTheHullLives) {
  CFluidEntity *pen = memNewTypedObject<CFluidEntity>(mdTypeOf<CFluidEntity>());
  EXPECT_EQ(pen->GetPartlySubmergedHulls().Count(), 0);
  EXPECT_EQ(pen->GetSubmergedHulls().Count(), 0);
  CFluidHull *phuFluid = new (mdTypeOf<CFluidHull>()) CFluidHull;
  // The hull is entered as its own dipped hull; the test needs only some living hull to fill the
  // entries.
  phuFluid->hu_fsSubmersion.AddPartlySubmerged({Handle<CHull>(phuFluid), phuFluid, Vector3f(1, 2, 3)});
  phuFluid->hu_fsSubmersion.AddSubmerged({Handle<CHull>(phuFluid), phuFluid, 0.25f, 0.5f});
  pen->en_phuHull = phuFluid;
  ASSERT_EQ(pen->GetPartlySubmergedHulls().Count(), 1);
  EXPECT_EQ(pen->GetPartlySubmergedHulls()[0].psh_vBuoyancyCenter.y, 2.0f);
  ASSERT_EQ(pen->GetSubmergedHulls().Count(), 1);
  EXPECT_EQ(pen->GetSubmergedHulls()[0].ssh_fRatio, 0.25f);
  // A hull gone with its block leaves nothing to read.
  phuFluid->DeleteSubtree();
  // The entity still exists but its link to the hull now reads as null, so the lists are empty
  // again instead of pointing into freed memory.
  EXPECT_EQ(pen->GetPartlySubmergedHulls().Count(), 0);
  EXPECT_EQ(pen->GetSubmergedHulls().Count(), 0);
  obDeleteObject(pen);
}

}  // namespace
