#pragma once
// For the tests of entity commands: the engine and game types declared, a
// running game whose time the test moves, a current world whose scripting
// domain runs the scheduled calls, and an animated mover whose anim host
// has "Open", frames 0 to 30 at 30 frames a second, that moves the mover 2
// along -z, and "Spin", frames 0 to 9 at 10 frames a second.

#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <gtest/gtest.h>

class CAspect;
class CEntityClass;
class CModelConfiguration;
class CResourceFile;
class CStaticModelEntity;
class CStaticModelProperties;
class CWorld;

class EntityCommandsFixture : public ::testing::Test {
protected:
  CFixedTimeGame ecf_game;
  CWorld *ecf_pwo = nullptr;
  CResourceFile *ecf_prfModule = nullptr;  // holds the registered classes
  Time ecf_tmSaved{0};

  void SetUp(void) override;
  void TearDown(void) override;

  // The game's time, the global time and the scripting domain's clock set
  // to this many seconds (the domain's step runs what is due by then).
  void StepTo(Time tm);
  Time Now(void) const { return ecf_game.ftg_tmNow; }
  // The pending scheduled call of the object of that type, or null; its
  // time in ptm.
  FFunctionThunk PendingCall(void *pvObject, CDataType *pdt, Time *ptm = nullptr);
  // A mover (not in the world's lists) with its anim instance on "Open".
  static CAnimatedMoverEntity *NewMover(void);
  // A class registered in the test's module under the ID.
  CEntityClass *RegisterClass(const char *strEntity, const char *strProperties, ULONG ulID);
  // Creates the entity of the properties in the world.
  static CStaticModelEntity *Place(CStaticModelProperties *pep);

  // A placed static model without collision on ectNewAnimatedModel, for
  // the entities that hang from its "Hand" part. Fails the test when the
  // model or the part is missing: call it under ASSERT_NO_FATAL_FAILURE.
  struct SHandModel {
    CStaticModelProperties *hm_psmp = nullptr;
    CStaticModelEntity *hm_pen = nullptr;
    CAspect *hm_pasPart = nullptr;
  };
  void PlaceHandModel(SHandModel &hm);
};

// A model without collision whose anim host has "Wave", frames 0 to 9 at
// 10 frames a second, and "Idle".
Ptr<CModelConfiguration> ectNewAnimatedModel(void);

// Seconds as the scheduled calls round them.
Time ectDelay(FLOAT fSeconds);
