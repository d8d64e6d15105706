#pragma once
// For the tests of the world information: a world (from the entity-command
// fixture) with a world information, chapters that note when they start and
// finish, and entities that belong to chapters and note their boots.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include <functional>
#include <string>
#include <vector>

// What the test entities noted, in order: "start A", "finish B",
// "boot x", "down x", "think".
std::vector<std::string> &witNotes(void);

class CWitChapter : public CChapterInfoEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnStarted(void) override;
  void OnFinished(void) override;
};

class CWitEntity : public SBaseEntity {
public:
  INDEX we_ctBoots = 0;
  std::function<void(void)> we_pfOnBoot;
  // Debug draws asked of it: 2D, opaque, translucent.
  INDEX we_actDebugDraws[3] = {0, 0, 0};
  CDataType *mdGetDataType(void) const override;
  void OnBoot(void) override;
  void OnShutDown(void) override;
  void RenderDebug2D(void) override { we_actDebugDraws[0]++; }
  void RenderDebugOpaque3D(void) override { we_actDebugDraws[1]++; }
  void RenderDebugTranslucent3D(void) override { we_actDebugDraws[2]++; }
};

// Counts its thinks.
class CWitWorldInfo : public CWorldInfoEntity {
public:
  INDEX wwi_ctThinks = 0;
  CDataType *mdGetDataType(void) const override;
  void DefaultState(void) override;
};

// A puppet whose brain fights the foe the test gives it, standing where
// the test puts it.
class CWitFoePuppet : public CPuppetEntity {
public:
  Handle<CEntity> wfp_henFoe;
  QuatVect wfp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  CEntity *GetFoe(void) override { return wfp_henFoe.Get(); }
  void SetPlacement(const QuatVect &qv) override { wfp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = wfp_qvPlacement; }
  // The damage it received, oldest first.
  std::vector<CDamage> wfp_admgReceived;
  void OnReceiveDamage(CDamage &dmg) override { wfp_admgReceived.push_back(dmg); }
};

// A brain that sees as far and as wide as the test says.
class CWitSightBrain : public CBrainEntity {
public:
  FLOAT wb_fRange = 10.0f;
  FLOAT wb_fFOV = 90.0f;
  CDataType *mdGetDataType(void) const override;
  FLOAT GetActiveRange(void) override { return wb_fRange; }
  FLOAT GetFieldOfView(void) override { return wb_fFOV; }
};

class WorldInfoFixture : public EntityCommandsFixture {
protected:
  void SetUp(void) override;
  void TearDown(void) override;

  // A world information made from the properties (default ones when null).
  CWitWorldInfo *NewWorldInfo(CWorldInfoProperties *pwip = nullptr);
  CWitChapter *NewChapter(const char *strName, const char *strDescription = "");
  // The chapters linked in order; the first one becomes the chain's start.
  static void Link(std::initializer_list<CChapterInfoEntity *> apen);
  CWitEntity *NewEntity(const char *strName, CChapterInfoEntity *penChapter);
  // A living puppet in the world (not yet in any registry).
  CWitFoePuppet *NewPuppet(EBrainAligment ba, INDEX iHealth = 100, INDEX iMaxHealth = 100);
  // Notes taken since the last call.
  static std::vector<std::string> TakeNotes(void);
};
