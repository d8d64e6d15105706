// What characters read of the content volume they dip into.

#include "Game/WorldObjects/FluidEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>

namespace {

class FluidEntity : public GameTypesFixture {};

// Without a material the entity answers null and a density of 0. The material is set after the
// entity was made, so both answers must be read from it at the time of the call.
TEST_F(FluidEntity, TheContentGivesItsMaterialAndItsDensityOrNone) {
  CFluidEntity *pen = memNewTypedObject<CFluidEntity>(mdTypeOf<CFluidEntity>());
  EXPECT_EQ(mdFindDataTypeByName("CFluidEntity"), mdTypeOf<CFluidEntity>());
  EXPECT_EQ(pen->GetContentMaterial(), nullptr);
  EXPECT_EQ(pen->GetContentDensity(), 0.0f);
  CMaterialAttributes *pma = memNewTypedObject<CMaterialAttributes>(mdTypeOf<CMaterialAttributes>());
  pma->ma_fBuoyancyDensity = 1260.0f;
  pen->en_pmaMaterial = pma;
  EXPECT_EQ(pen->GetContentMaterial(), pma);
  EXPECT_EQ(pen->GetContentDensity(), 1260.0f);
  // Cleared while the entity still exists, so the material is released before its holder.
  pen->en_pmaMaterial = nullptr;  // the last reference lets the material go
  obDeleteObject(pen);
}

}  // namespace
