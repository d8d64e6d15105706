#pragma once
// For the tests of props: the game information's world (players in slots,
// a network in a given role), the game's collision categories, the prop,
// simple effect and spawner classes registered, and props placed from
// properties and booted. Time moves in steps that also run the deletions
// the step asked for.
//
//   CPropEntity *pen = PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity()));

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/PropDestructionChain.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <vector>

class PropWorldFixture : public GameInfoFixture {
protected:
  CEntityClass *pw_pecProp = nullptr;
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    prjRegisterCollisionCategories();
    pw_pecProp = RegisterClass("CPropEntity", "CPropProperties", 0x19001);
    RegisterClass("CSimpleEffectEntity", "CSimpleEffectProperties", 0x13001);
    RegisterClass("CSpawnerEntity", "CSpawnerProperties", 0x18000);
  }
  // The properties placed in the world, their prop booted.
  CPropEntity *PlaceProp(CPropProperties *ppp) {
    if (ppp->ep_pecClass.Get() == nullptr) ppp->ep_pecClass = pw_pecProp;
    ppp->CEntityProperties::CreateEntity();
    CPropEntity *pen = dynamic_cast<CPropEntity *>(ppp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    if (pen != nullptr) pen->OnBoot();
    return pen;
  }
  // Time moved on by the seconds; the scheduled calls and deletions due run.
  void StepBy(DOUBLE dSeconds) {
    StepTo(Now() + Time{(SQUAD)(dSeconds * 4294967296.0)});
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  // Whether any part body of the prop's mechanism is awake.
  static BOOL IsAwake(CPropEntity *pen) {
    CMechanism *pmch = pen->GetMechanism();
    for (INDEX i = 0; pmch != nullptr && i < pmch->GetPartCount(); i++) {
      CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody;
      if (pbo != nullptr && (pbo->as_ulFlags & ASF_ACTIVE)) return TRUE;
    }
    return FALSE;
  }
  // The props living in the world.
  std::vector<CPropEntity *> Props(void) {
    std::vector<CPropEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (CPropEntity *pen = dynamic_cast<CPropEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};
