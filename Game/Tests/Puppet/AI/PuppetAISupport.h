#pragma once
// For the tests of a puppet's AI control: the world of the entity-command
// fixture with puppets that stand where the test puts them, each with a
// brain that notes the brain events it hears, a foe manager and a
// character behaviour when asked.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Network/NetworkState.h"
#include <string>
#include <vector>

class CPrimitiveHull;

class CAicPuppet : public CPuppetEntity {
public:
  QuatVect ap_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = ap_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { ap_qvPlacement = qv; }
};

class CAicBrain : public CBrainEntity {
public:
  std::vector<std::string> ab_astrEvents;
  CDataType *mdGetDataType(void) const override;
  void SendBrainEvent(const IDENT &idEvent) override { ab_astrEvents.push_back(idEvent.GetName()); }
};

// What a test puppet comes with.
enum AicParts : ULONG {
  AIC_BRAIN = 0x1UL,
  AIC_FOE_MANAGER = 0x2UL,
  AIC_CHARACTER_BEHAVIOR = 0x4UL,
  AIC_ALL = 0x7UL,
};

class PuppetAIFixture : public EntityCommandsFixture {
protected:
  SNetworkState paf_nsSaved;
  std::vector<CPrimitiveHull *> paf_aphuHulls;

  void SetUp(void) override;
  void TearDown(void) override;

  // A living puppet in the world at the position, with the parts.
  CAicPuppet *NewPuppet(ULONG ulParts, const Vector3f &vPosition = Vector3f(0, 0, 0));
  static CAicBrain *BrainOf(CPuppetEntity *pen) { return dynamic_cast<CAicBrain *>(pen->GetBrain()); }
  // A test brain in the world for the puppet, with a foe manager of its own
  // when asked for (neither created through properties: nothing thinks).
  static CAicBrain *GiveBrain(CPuppetEntity *pen, BOOL bFoeManager);
  static CFoeManagerEntity *FoeManagerOf(CPuppetEntity *pen) { return BrainOf(pen)->GetFoeManager(); }
  // A small box hull of the entity at the position, in the world's grid.
  CPrimitiveHull *AddHull(CEntity *penOwner, const Vector3f &vPosition);
};
