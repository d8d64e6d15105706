#pragma once
// For the tests of the field entities: the entity-command world with both
// field classes registered under their IDs, the network state put back
// after each test, a client role to take, and a parent entity whose parts
// the test gives it.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Environment/Fields/BarrierFieldEntity.h"
#include "Game/Environment/Fields/ForceFieldEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

// Answers the aspect the test gives it for the part of that name (any name
// when the part's name is empty).
class CFieldParentEntity : public CWitEntity {
public:
  IDENT fpe_idPart;
  CAspect *fpe_pasPart = nullptr;
  CAspect *GetAspect(const IDENT &idName) override {
    return fpe_idPart.IsEmpty() || idName == fpe_idPart ? fpe_pasPart : nullptr;
  }
};

class FieldFixture : public EntityCommandsFixture {
protected:
  CEntityClass *ff_pecForce = nullptr;
  CEntityClass *ff_pecBarrier = nullptr;
  SNetworkState ff_nsSaved;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    ff_pecForce = RegisterClass("CForceFieldEntity", "CForceFieldEntityProperties", 0x46);
    ff_pecBarrier = RegisterClass("CBarrierFieldEntity", "CBarrierFieldProperties", 0x18014);
    ff_nsSaved = netGetState();
    // What "ignoreall" and the barriers meet is the game's table.
    prjRegisterCollisionCategories();
  }
  void TearDown(void) override {
    netSetState(ff_nsSaved);
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  static void BeClient(void) { netBeTestClient(); }
  CForceFieldEntityProperties *NewForceProperties(void) {
    return static_cast<CForceFieldEntityProperties *>(ff_pecForce->CreateProperties());
  }
  CBarrierFieldProperties *NewBarrierProperties(void) {
    return static_cast<CBarrierFieldProperties *>(ff_pecBarrier->CreateProperties());
  }
  // The live entity of the properties, placed in the world.
  template <class T>
  static T *PlaceField(CEntityProperties *pep) {
    pep->CEntityProperties::CreateEntity();
    return dynamic_cast<T *>(pep->ep_penEntity);
  }
  // The server's update as the client twin receives it.
  static void Sync(CEntity *pen, CEntity *penTwin) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
  static const char *Category(const CHull *phu) {
    return phu != nullptr ? phu->hu_caCategory.ca_idCategory.GetName() : "no hull";
  }
};
