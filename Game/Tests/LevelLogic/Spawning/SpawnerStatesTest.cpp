// The spawner's timing: the delays of each spawning type, the groups a
// group spawner spawns, triggers a busy spawner refuses, respawns after
// deaths, the final state, invalid counts and the spawn slots.
#include "Game/Tests/LevelLogic/Spawning/SpawnerTestSupport.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Scripting/Thinks.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Drives the spawner through its states and compares the thinks it schedules and the counts it
// reaches. A start call or event either spawns at once or leaves a pending think; RunThinks runs
// those thinks and returns their delays, StepTo moves the clock to a given time, and PendingDelay
// answers below zero when nothing is pending. Deaths are played by calling OnSpawneeKilled
// directly. Tests about slots add a world info, whose queues and slots are shared by the spawners
// of that world.
class SpawnerStates : public SpawnerFixture {};

// The sizes are checked first, so the loop cannot read past the shorter list. A failed ASSERT
// leaves only this helper; the calling test goes on.
void ExpectDelays(const std::vector<FLOAT> &afGot, const std::vector<FLOAT> &afWanted) {
  ASSERT_EQ(afGot.size(), afWanted.size());
  for (size_t i = 0; i < afGot.size(); i++) EXPECT_NEAR(afGot[i], afWanted[i], 1e-4f) << "think " << i;
}

}  // namespace

TEST_F(SpawnerStates, GroupSpawnerSpawnsTheRequestedGroupsThenRests) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 10;
    sp.ep_ctGroup = 3;
    sp.ep_fDelayInitial = 0.5f;
    sp.ep_fDelaySingle = 1.0f;
    sp.ep_fDelayGroup = 3.0f;
  });
  pen->SpawnGroup();
  // Requests add up while the spawner is still in its initial delay.
  pen->SpawnGroup();
  EXPECT_EQ(pen->en_ctGroupsToSpawn, 2);
  // Initial, two singles inside the group, the group delay, two singles.
  ExpectDelays(RunThinks(pen), {0.5f, 1.0f, 1.0f, 3.0f, 1.0f, 1.0f});
  // Two groups of 3 make 6 of the 10; the rest wait for another request.
  EXPECT_EQ(pen->en_ctSpawned, 6);
  EXPECT_EQ(pen->en_ctGroupsToSpawn, 0);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  // A later group resumes it after the group delay.
  pen->SpawnGroup();
  // The initial delay of 0.5 s belongs to the first start only; later groups come after the group
  // delay of 3 s.
  EXPECT_NEAR(PendingDelay(pen), 3.0f, 1e-4f);
  RunThinks(pen);
  EXPECT_EQ(pen->en_ctSpawned, 9);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
}

TEST_F(SpawnerStates, DelaysOfZeroOrBelowOrNotFiniteSpawnWithinTheCall) {
  for (FLOAT fDelay : {0.0f, -2.0f, std::numeric_limits<FLOAT>::infinity(), std::nanf("")}) {
    CTstSpawner *pen = NewSpawner([fDelay](CSpawnerProperties &sp) {
      sp.ep_ctTotal = 4;
      sp.ep_ctGroup = 2;
      sp.ep_fDelayInitial = fDelay;
      sp.ep_fDelaySingle = fDelay;
      sp.ep_fDelayGroup = fDelay;
    });
    // Set after reading: the repairs of a read record do not reach them.
    pen->en_fDelayGroup = pen->en_fDelaySingle = pen->en_fDelayInitial = fDelay;
    pen->SpawnSimple();
    EXPECT_EQ(pen->en_ctSpawned, 4) << fDelay;
    EXPECT_EQ(pen->en_ssState, SS_INACTIVE) << fDelay;
    // Below zero means that no think is pending: everything happened within the call.
    EXPECT_LT(PendingDelay(pen), 0.0f) << fDelay;
  }
}

TEST_F(SpawnerStates, ALargeTotalWithoutDelaysGoesOnAtTheNextThinkInsteadOfDeeper) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 100000;
    sp.ep_ctGroup = 1;
    sp.ep_fDelayGroup = 0.0f;
  });
  pen->SpawnSimple();
  // 64 within the call, then the rest a next think at a time.
  EXPECT_EQ(pen->en_ctSpawned, 64);
  // The chain of spawns is cut at 64 and goes on from a think with the smallest delay, so a large
  // total cannot exhaust the stack.
  EXPECT_NEAR(PendingDelay(pen), 0.00001f, 1e-6f);
  // At 64 a think, the remaining 99936 take 1562 thinks, which fits in the 2000 given here.
  RunThinks(pen, 2000);
  EXPECT_EQ(pen->en_ctSpawned, 100000);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
}

// With a total of 2 and a group of 5 the group is never filled, so a type that looked only for a
// full group would go on past the total or wait for good.
TEST_F(SpawnerStates, EveryTypeEndsAtTheTotalWhenItIsBelowTheGroup) {
  struct {
    const char *strName;
    void (CSpawnerEntity::*pfStart)(void);
  } const atc[] = {
    {"simple", &CSpawnerEntity::SpawnSimple},
    {"group", &CSpawnerEntity::SpawnGroup},
    {"maintain group", &CSpawnerEntity::SpawnMaintainGroup},
    {"respawn by group", &CSpawnerEntity::RespawnByGroup},
  };
  for (const auto &tc : atc) {
    CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
      sp.ep_ctTotal = 2;
      sp.ep_ctGroup = 5;
      sp.ep_fDelayGroup = 0.0f;
    });
    (pen->*tc.pfStart)();
    RunThinks(pen);
    EXPECT_EQ(pen->en_ctSpawned, 2) << tc.strName;
    EXPECT_EQ(pen->GetRemainToSpawnCount(), 0) << tc.strName;
  }
}

TEST_F(SpawnerStates, InvalidGroupCountIsReportedAtEveryAttempt) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) { sp.ep_ctGroup = 0; });
  pen->SpawnSimple();
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  pen->UnpauseSpawning();
  pen->ResumeIfInactive();
  // One report for each attempt: the start, the unpause and the resume.
  EXPECT_EQ(CountHeard("Group count peroperty is invalid (<=0). Can't spawn.\n"), 3);
  EXPECT_EQ(pen->en_ctSpawned, 0);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
}

TEST_F(SpawnerStates, TriggeredSpawnerWaitsItsInitialDelayAndRefusesTriggersWhileBusy) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 5;
    sp.ep_ctGroup = 1;
    sp.ep_fDelayInitial = 2.0f;
    sp.ep_fDelayGroup = 0.5f;
    sp.ep_estEnemySpawnerType = EST_TRIGGERED;
  });
  // Kept as the origin of the times below, because the initial delay counts from the first
  // trigger.
  const Time tmTrigger = Now();
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(pen->en_ctTriggered, 1);
  EXPECT_EQ(pen->en_stSpawningType, ST_TRIGGERED);
  StepTo(tmTrigger + ectDelay(1.0f));
  pen->HandleEvent(ETrigger());  // busy: refused and not counted
  EXPECT_EQ(pen->en_ctTriggered, 1);
  // The refused trigger at 1 s must not start the delay anew: nothing has come at 1.99 s, and the
  // spawn falls exactly at 2 s.
  StepTo(tmTrigger + ectDelay(1.99f));
  EXPECT_EQ(pen->en_ctSpawned, 0);
  StepTo(tmTrigger + ectDelay(2.0f));
  ASSERT_EQ(pen->ts_atmSpawns.size(), 1u);
  EXPECT_EQ(pen->ts_atmSpawns[0], tmTrigger + ectDelay(2.0f));
  // Its allowance used up, it rests and takes the next trigger.
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  // A start event counts as a trigger for this type, just like ETrigger.
  pen->HandleEvent(EStart());
  EXPECT_EQ(pen->en_ctTriggered, 2);
  RunThinks(pen);
  EXPECT_EQ(pen->en_ctSpawned, 2);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
}

TEST_F(SpawnerStates, RespawnersSpawneeDyingWhileItWaitsCountsAsATrigger) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 3;
    sp.ep_ctGroup = 1;
    sp.ep_fDelayGroup = 0.25f;
    sp.ep_estEnemySpawnerType = EST_RESPAWNER;
  });
  pen->HandleEvent(EStart());
  EXPECT_EQ(pen->en_ctSpawned, 1);
  // A respawner waits for its spawnee's death here, where a triggered spawner would go back to
  // rest.
  EXPECT_EQ(pen->en_ssState, SS_WAIT_SPAWNEE_DEATH);
  pen->OnSpawneeKilled(nullptr);
  // The start was the first trigger; the death adds the second and so allows one more spawn.
  EXPECT_EQ(pen->en_ctTriggered, 2);
  ExpectDelays(RunThinks(pen), {0.25f});
  EXPECT_EQ(pen->en_ctSpawned, 2);
  EXPECT_EQ(pen->en_ssState, SS_WAIT_SPAWNEE_DEATH);
  // A trigger while it waits is one more allowance.
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(pen->en_ctTriggered, 3);
  RunThinks(pen);
  EXPECT_EQ(pen->en_ctSpawned, 3);
  // All spawned: further triggers are refused and not counted.
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(pen->en_ctTriggered, 3);
}

TEST_F(SpawnerStates, OnlyARespawnerCountsDeathsAsTriggers) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 3;
    sp.ep_estEnemySpawnerType = EST_TRIGGERED;
  });
  pen->HandleEvent(ETrigger());
  // The spawner rests after its one spawn, so the count below could only rise through the death
  // itself.
  ASSERT_EQ(pen->en_ssState, SS_INACTIVE);
  pen->OnSpawneeKilled(nullptr);
  EXPECT_EQ(pen->en_ctTriggered, 1);
}

TEST_F(SpawnerStates, MaintainGroupWaitsForADeathThenReplacesIt) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 4;
    sp.ep_ctGroup = 2;
    sp.ep_fDelaySingle = 0.5f;
    sp.ep_fSpawneeDeathDelay = 2.0f;
  });
  pen->SpawnMaintainGroup();
  // Only the delay between the two members of the group shows up, as the first one spawns within
  // the call.
  ExpectDelays(RunThinks(pen), {0.5f});
  EXPECT_EQ(pen->en_ctSpawned, 2);
  EXPECT_EQ(pen->en_ssState, SS_WAIT_SPAWNEE_DEATH);
  pen->OnSpawneeKilled(nullptr);
  // The death delay, then the single delay.
  ExpectDelays(RunThinks(pen), {2.0f, 0.5f});
  // One death is answered by one spawn, which brings the group back to two alive; the fourth waits
  // for the next death.
  EXPECT_EQ(pen->en_ctSpawned, 3);
  EXPECT_EQ(pen->en_ssState, SS_WAIT_SPAWNEE_DEATH);
}

TEST_F(SpawnerStates, RespawnByGroupSpawnsTheNextGroupOnceAllAreDead) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 4;
    sp.ep_ctGroup = 2;
    sp.ep_fDelayGroup = 0.0f;
  });
  pen->RespawnByGroup();
  RunThinks(pen);
  EXPECT_EQ(pen->en_ctSpawned, 2);
  EXPECT_EQ(pen->en_ssState, SS_WAIT_ALL_SPAWNEES_TO_DIE);
  pen->OnSpawneeKilled(nullptr);
  // One of the two is still alive, so the next group does not come yet.
  EXPECT_EQ(pen->en_ssState, SS_WAIT_ALL_SPAWNEES_TO_DIE);
  pen->OnSpawneeKilled(nullptr);
  // The second group spawns inside OnSpawneeKilled, as there is no group delay. It also reaches
  // the total, so the spawner rests and does not wait for deaths again.
  EXPECT_EQ(pen->en_ctSpawned, 4);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
}

TEST_F(SpawnerStates, StopIsFinal) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 3;
    sp.ep_fDelayInitial = 1.0f;
  });
  pen->SpawnSimple();
  ASSERT_GT(PendingDelay(pen), 0.0f);
  pen->HandleEvent(EStop());
  EXPECT_EQ(pen->en_ssState, SS_SPAWN_SOURCE_DIED);
  // Neither a direct change of state nor a boot leads out of the stopped state.
  pen->SetState(SS_INACTIVE);
  pen->OnBoot();
  EXPECT_EQ(pen->en_ssState, SS_SPAWN_SOURCE_DIED);
  // The pending think runs but changes nothing.
  RunThinks(pen);
  // Called directly as well, since a stale think may still enter here; it must return no spawnee.
  EXPECT_EQ(pen->CommonEntryPoint().Get(), nullptr);
  EXPECT_EQ(pen->en_ctSpawned, 0);
  EXPECT_EQ(pen->en_ssState, SS_SPAWN_SOURCE_DIED);
}

TEST_F(SpawnerStates, DeactivateStopsAllButADestroyableSpawnerWhichPauses) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) { sp.ep_ctTotal = 3; });
  pen->HandleEvent(EDeactivate());
  EXPECT_EQ(pen->en_ssState, SS_SPAWN_SOURCE_DIED);
  CTstSpawner *penDestroyable = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 3;
    sp.ep_fDelayGroup = 0.0f;
    sp.ep_estEnemySpawnerType = EST_DESTROYABLE;
  });
  penDestroyable->HandleEvent(EStart());  // a destroyable spawner ignores starts
  EXPECT_EQ(penDestroyable->en_stSpawningType, ST_NONE);
  // For this type the event only pauses, so the activation that follows can take a type but not
  // spawn.
  penDestroyable->HandleEvent(EDeactivate());
  penDestroyable->HandleEvent(EActivate());  // takes the simple type, but paused
  EXPECT_EQ(penDestroyable->en_ctSpawned, 0);
  EXPECT_EQ(penDestroyable->en_ssState, SS_INACTIVE);
  penDestroyable->HandleEvent(EActivate());  // unpauses
  EXPECT_EQ(penDestroyable->en_ctSpawned, 3);
}

TEST_F(SpawnerStates, ManualSpawnIsAtOnceAndTakesASlot) {
  CTstSlotWorldInfo *pwie = AddWorldInfo();
  pwie->swi_bSlotFree = FALSE;  // a manual spawn does not ask
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 2;
    sp.ep_fDelayInitial = 5.0f;
  });
  // Set by hand, because the fixture's plain template gives a spawner no side and so no slots.
  pen->en_scltSpawneeCountLimitType = SCLT_EVIL;
  pen->SpawnOne();
  pen->SpawnOne();
  // Both came at once, in spite of the initial delay of 5 s.
  EXPECT_EQ(pen->en_ctSpawned, 2);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  EXPECT_EQ(pwie->en_eaSpawnSlotsEvil.Count(), 2);
  pen->SpawnOne();  // all spawned
  EXPECT_EQ(pen->en_ctSpawned, 2);
  pen->OnSpawneeKilled(nullptr);
  // A kill gives back one slot, here one of two.
  EXPECT_EQ(pwie->en_eaSpawnSlotsEvil.Count(), 1);
}

TEST_F(SpawnerStates, WithoutAFreeSlotItWaitsInTheQueueUntilOneFrees) {
  CTstSlotWorldInfo *pwie = AddWorldInfo();
  pwie->swi_bSlotFree = FALSE;
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) { sp.ep_ctTotal = 2; });
  pen->en_scltSpawneeCountLimitType = SCLT_GOOD;
  pen->SpawnSimple();
  EXPECT_EQ(pen->en_ssState, SS_WAIT_FREE_SPAWN_SLOT);
  // The wait is itself a pending think; the spawner enters the queue only when that think runs.
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&CSpawnerEntity::WaitFreeSpawnSlot>);
  RunThinks(pen);
  ASSERT_EQ(pwie->en_eaWaitingForSpawnSlotGood.Count(), 1);
  EXPECT_EQ(pen->en_ctSpawned, 0);
  // Another spawner's spawnee goes: the first waiting spawner goes on.
  CTstSpawner *penOther = NewSpawner();
  penOther->en_scltSpawneeCountLimitType = SCLT_GOOD;
  // Occupied by hand, so that the kill below has a registered slot to give back.
  pwie->OccupySpawnSlot(Handle<CSpawnerEntity>(penOther));
  // Set before the kill, because the freed slot is offered to the queue during it.
  pwie->swi_bSlotFree = TRUE;
  penOther->OnSpawneeKilled(nullptr);
  RunThinks(pen);
  EXPECT_EQ(pen->en_ctSpawned, 2);
  EXPECT_EQ(pwie->en_eaWaitingForSpawnSlotGood.Count(), 0);
  // Both slots belong to the spawner that waited; the other one's slot is gone.
  EXPECT_EQ(pwie->en_eaSpawnSlotsGood.Count(), 2);
  EXPECT_EQ(CountHeard("not registered"), 0);
}

TEST_F(SpawnerStates, WithoutAWorldInfoEverySlotIsFree) {
  ASSERT_EQ(wldGetWorldInfo(), nullptr);
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 2;
    sp.ep_fDelayGroup = 0.0f;
  });
  pen->en_scltSpawneeCountLimitType = SCLT_EVIL;
  pen->SpawnSimple();
  EXPECT_EQ(pen->en_ctSpawned, 2);
  pen->OnSpawneeKilled(nullptr);
  // A failed spawn must cope without a world info too, and it does not count as a kill: the count
  // stays at 1.
  pen->OnSpawnFailed();
  EXPECT_EQ(pen->en_ctKilledSpawnees, 1);
}

TEST_F(SpawnerStates, ThinksNameDeclaredMethods) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) { sp.ep_fDelayInitial = 1.0f; });
  pen->SpawnSimple();
  Time tm{0};
  ASSERT_EQ(PendingCall(pen, pen->mdGetDataType(), &tm), &mdMethodThunk<&CSpawnerEntity::StartSpawning>);
  // The thunk has to lead back to a declared name, which exists only for methods declared to the
  // reflection.
  EXPECT_EQ(scrFunctionNameOfPointer(&mdMethodThunk<&CSpawnerEntity::StartSpawning>),
            IDENT("CSpawnerEntity::StartSpawning"));
  // The other steps that a think may name; an empty name would mean that the method is not
  // declared.
  for (FFunctionThunk pf : {&mdMethodThunk<&CSpawnerEntity::CommonEntryPoint>,
                            &mdMethodThunk<&CSpawnerEntity::WaitAllSpawneesToDie>,
                            &mdMethodThunk<&CSpawnerEntity::WaitFreeSpawnSlot>}) {
    EXPECT_FALSE(scrFunctionNameOfPointer(pf).IsEmpty());
  }
}

TEST_F(SpawnerStates, AnEventOfTheUnusedKindStopsForGood) {
  CTstSpawner *pen = NewSpawner();
  pen->HandleEvent(CEntityEvent(6));
  EXPECT_EQ(pen->en_ssState, SS_SPAWN_SOURCE_DIED);
  // A start after the stop changes nothing, as the stopped state is final.
  pen->HandleEvent(EStart());
  EXPECT_EQ(pen->en_ctSpawned, 0);
  // Events no spawner answers leave a fresh one as it was.
  CTstSpawner *penOther = NewSpawner();
  penOther->HandleEvent(CEntityEvent(EEID_ENVIRONMENTSTART));
  penOther->HandleEvent(CEntityEvent(9));
  EXPECT_EQ(penOther->en_ssState, SS_INACTIVE);
  EXPECT_EQ(penOther->en_stSpawningType, ST_NONE);
  EXPECT_EQ(penOther->en_ctTriggered, 0);
}

TEST_F(SpawnerStates, ShutDownDropsThePendingStepAndBootStartsAfresh) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 3;
    sp.ep_fDelayInitial = 1.0f;
  });
  pen->SpawnSimple();
  ASSERT_GT(PendingDelay(pen), 0.0f);
  pen->OnShutDown();
  EXPECT_EQ(pen->en_ssState, SS_SHUT_DOWN);
  // The pending step is dropped and not just ignored, unlike after a stop, where it still runs
  // without effect.
  EXPECT_LT(PendingDelay(pen), 0.0f);
  pen->OnBoot();
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  // Boot leaves the shut-down state and clears the type, while a spawner that was stopped stays
  // stopped through a boot.
  EXPECT_EQ(pen->en_stSpawningType, ST_NONE);
  EXPECT_EQ(pen->en_ctSpawned, 0);
  pen->SpawnGroup();  // a new type may be taken
  EXPECT_EQ(pen->en_stSpawningType, ST_GROUP);
}
