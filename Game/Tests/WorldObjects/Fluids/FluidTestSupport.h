#pragma once
// For the fluid tests: the fluid and the haze registered in a running test
// world, the rippler's capacity put back after each test, and the aspects
// a fluid hangs under its hull found by type.

#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Game/Environment/Atmosphere/HazeEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/World/Properties/EntityClass.h"
#include "ProcRender/WaterRippler/WaterRippler.h"
#include <gtest/gtest.h>

class FluidFixture : public EntityCommandsFixture {
protected:
  CEntityClass *ff_pecFluid = nullptr;
  CEntityClass *ff_pecHaze = nullptr;
  INDEX ff_ctMaxSourcesSaved = 0;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // The rippler's records are declared by a module of their own.
    mdDeclareModuleBlocks("ProcRender");
    // What the fluid's hull meets is the game's table.
    prjRegisterCollisionCategories();
    gmForgetValueRepairReports();
    ff_pecFluid = RegisterClass("CFluidEntity", "CFluidEntityProperties", 0x32);
    ff_pecHaze = RegisterClass("CHazeEntity", "CHazeProperties", 0x13);
    ff_ctMaxSourcesSaved = wtr_ctMaxSources;
  }
  void TearDown(void) override {
    wtr_ctMaxSources = ff_ctMaxSourcesSaved;
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  CFluidEntityProperties *NewFluidProperties(void) {
    return static_cast<CFluidEntityProperties *>(ff_pecFluid->CreateProperties());
  }
  CHazeProperties *NewHazeProperties(void) {
    return static_cast<CHazeProperties *>(ff_pecHaze->CreateProperties());
  }
  static CWaterRipplerParams *NewRipplerParams(void) {
    return memNewTypedObject<CWaterRipplerParams>(mdTypeOf<CWaterRipplerParams>());
  }
  template<class TEntity> static TEntity *Place(CEntityProperties *pep) {
    pep->CEntityProperties::CreateEntity();
    TEntity *pen = dynamic_cast<TEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // The first child of the fluid's hull of that type, or null.
  template<class T> static T *HullChild(CFluidEntity *pen) {
    CFluidHull *phu = pen->en_phuHull.Get();
    for (CAspect *pas = phu != nullptr ? phu->as_pasFirstChild : nullptr; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (T *pt = dynamic_cast<T *>(pas)) return pt;
    }
    return nullptr;
  }
};
