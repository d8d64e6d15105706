/*
 * Registers the fog and haze classes on top of the running test world and gives tests a short path
 * to an entity: make properties with a fixed placement, adjust them, then place them.
 */
#pragma once
// For the fog and haze tests: both classes registered in a running test
// world, and their properties made and placed.

#include "Game/Environment/Atmosphere/FogEntity.h"
#include "Game/Environment/Atmosphere/HazeEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/World/Properties/EntityClass.h"

class AtmosphereEntities : public EntityCommandsFixture {
protected:
  CEntityClass *ae_pecFog = nullptr;
  CEntityClass *ae_pecHaze = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Forgotten before and after each test, so reports of one test can't affect those of another.
    gmForgetValueRepairReports();
    ae_pecHaze = RegisterClass("CHazeEntity", "CHazeProperties", 0x13);
    ae_pecFog = RegisterClass("CFogEntity", "CFogProperties", 0x12);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }

  CFogProperties *NewFogProperties(const char *strSectors = "") {
    CFogProperties *p = static_cast<CFogProperties *>(ae_pecFog->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(5, 3, 5));
    p->ep_strSectorList = strSectors;
    return p;
  }
  CHazeProperties *NewHazeProperties(void) {
    CHazeProperties *p = static_cast<CHazeProperties *>(ae_pecHaze->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    return p;
  }
  template<class TEntity> static TEntity *Place(CEntityProperties *pep) {
    // The qualified name calls the base class's version even where a derived class overrides it. A
    // wrong entity type is recorded as a failure and returned as null, so callers must still check
    // the result.
    pep->CEntityProperties::CreateEntity();
    TEntity *pen = dynamic_cast<TEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};
