// Spawn slots: slots held per spawner, the queue of waiting spawners and
// its wake-up, spawners of no side, and the purge of spawners that went.
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Console/ConsoleServices.h"
#include <string>
#include <vector>

namespace {

// Counts wake-ups in place of spawning, so a test sees which waiting spawner was called and how
// often.
class CSlotSpawner : public CSpawnerEntity {
public:
  INDEX ss_ctWakeUps = 0;
  void ContinueSpawning(void) override { ss_ctWakeUps++; }
};

// The listener gets a length with the text, so the string is built from both and does not depend
// on a terminating zero.
void SlotHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

// Uses a world information that is a plain member, with no current world. Everything the slot
// functions log is collected in ss_astrHeard, where the tests count the messages.
class SpawnSlots : public GameTypesFixture {
protected:
  CTestWorldInfo ss_wi;
  // Owns the spawners. A test that deletes one itself has to set its entry to null, or TearDown
  // would delete it a second time.
  std::vector<CSlotSpawner *> ss_apen;
  std::vector<std::string> ss_astrHeard;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    wldSetCurrentWorld(nullptr, FALSE);
    wldSetWorldInfo(&ss_wi);
    conAddLogListener(SlotHear, &ss_astrHeard);
  }
  // The listener goes first, with the same function and pointer that registered it, so nothing
  // logged during the cleanup reaches the list. The world information stays set until the spawners
  // are deleted.
  void TearDown(void) override {
    conRemoveLogListener(SlotHear, &ss_astrHeard);
    for (CSlotSpawner *pen : ss_apen) {
      if (pen != nullptr) obDeleteObject(pen);
    }
    wldSetWorldInfo(nullptr);
  }
  // Memory is allocated under the declared type CSpawnerEntity, because CSlotSpawner has no
  // declaration of its own.
  CSlotSpawner *NewSpawner(ESpawneeCountLimitType sclt) {
    CSlotSpawner *pen = memNewTypedObject<CSlotSpawner>(mdTypeOf<CSpawnerEntity>());
    pen->en_scltSpawneeCountLimitType = sclt;
    ss_apen.push_back(pen);
    return pen;
  }
  // Counts lines that contain the text; a line with the text twice still counts once.
  INDEX CountHeard(const char *strPart) const {
    INDEX ct = 0;
    for (const std::string &str : ss_astrHeard) ct += str.find(strPart) != std::string::npos ? 1 : 0;
    return ct;
  }
};

}  // namespace

// Good, evil and misc have an occupied and a waiting array each. Other values, also ones outside
// the enumeration such as 7 and -1, give null for both without a message.
TEST_F(SpawnSlots, EachSideHasItsArraysAndOtherSidesNone) {
  struct {
    ESpawneeCountLimitType sclt;
    CEntityArray *peaOccupied;
    CEntityArray *peaWaiting;
  } const atc[] = {
    {SCLT_GOOD, &ss_wi.en_eaSpawnSlotsGood, &ss_wi.en_eaWaitingForSpawnSlotGood},
    {SCLT_EVIL, &ss_wi.en_eaSpawnSlotsEvil, &ss_wi.en_eaWaitingForSpawnSlotEvil},
    {SCLT_MISC, &ss_wi.en_eaSpawnSlotsMisc, &ss_wi.en_eaWaitingForSpawnSlotMisc},
    {SCLT_NONE, nullptr, nullptr},
    {SCLT_INVALID, nullptr, nullptr},
    {(ESpawneeCountLimitType)7, nullptr, nullptr},
    {(ESpawneeCountLimitType)-1, nullptr, nullptr},
  };
  for (const auto &tc : atc) {
    CSlotSpawner *pen = NewSpawner(tc.sclt);
    EXPECT_EQ(ss_wi.GetOccupiedArray(pen), tc.peaOccupied) << tc.sclt;
    EXPECT_EQ(ss_wi.GetWaitingArray(pen), tc.peaWaiting) << tc.sclt;
    // A spawner of no side also finds a slot available: without an array there is nothing to limit
    // it.
    EXPECT_TRUE(ss_wi.IsSpawnSlotAvailable(pen));
  }
  EXPECT_EQ(ss_astrHeard.size(), 0u);
  // No spawner: an error for the occupied array only.
  EXPECT_EQ(ss_wi.GetOccupiedArray(nullptr), nullptr);
  EXPECT_EQ(ss_wi.GetWaitingArray(nullptr), nullptr);
  // Two calls with null but one message, as the waiting array's lookup stays silent.
  EXPECT_EQ(CountHeard("WorldInfo()::GetOccupiedArray() called with NULL spawner."), 1);
}

// The occupied array holds one entry for each slot, so a spawner with two slots is in it twice and
// freeing takes out a single entry.
TEST_F(SpawnSlots, TwoSlotsHeldAndOneFreedLeaveOneEntry) {
  CSlotSpawner *pen = NewSpawner(SCLT_EVIL);
  ss_wi.OccupySpawnSlot(pen);
  ss_wi.OccupySpawnSlot(pen);
  EXPECT_EQ(ss_wi.en_eaSpawnSlotsEvil.Count(), 2);
  ss_wi.FreeSpawnSlot(pen);
  ASSERT_EQ(ss_wi.en_eaSpawnSlotsEvil.Count(), 1);
  EXPECT_EQ(ss_wi.en_eaSpawnSlotsEvil[0].Get(), pen);
}

// Unlike the occupied array, the queue takes a spawner once. The second request is refused with a
// message and does not move it.
TEST_F(SpawnSlots, WaitingTwiceIsOneEntryAndOneMessage) {
  CSlotSpawner *pen = NewSpawner(SCLT_GOOD);
  ss_wi.INeedSpawnSlot(pen);
  ss_wi.INeedSpawnSlot(pen);
  EXPECT_EQ(ss_wi.en_eaWaitingForSpawnSlotGood.Count(), 1);
  EXPECT_EQ(CountHeard("INeedSpawnSlot() called for an entity that is already registered for waiting"), 1);
  // Not waiting: told so.
  CSlotSpawner *penOther = NewSpawner(SCLT_GOOD);
  // Leaving a queue it is not in changes nothing but is reported.
  ss_wi.IDontNeedSpawnSlot(penOther);
  EXPECT_EQ(CountHeard("IDontNeedSpawnSlot() is called for a spawner that is not registered for waiting"), 1);
}

// The queue works first in, first out. Taking B out of A, B, C must leave A before C, since the
// wake-up goes to the front.
TEST_F(SpawnSlots, TheQueueKeepsItsOrderAndAFreedSlotWakesTheFirst) {
  CSlotSpawner *penA = NewSpawner(SCLT_MISC);
  CSlotSpawner *penB = NewSpawner(SCLT_MISC);
  CSlotSpawner *penC = NewSpawner(SCLT_MISC);
  for (CSlotSpawner *pen : {penA, penB, penC}) ss_wi.INeedSpawnSlot(pen);
  ss_wi.IDontNeedSpawnSlot(penB);
  ASSERT_EQ(ss_wi.en_eaWaitingForSpawnSlotMisc.Count(), 2);
  EXPECT_EQ(ss_wi.en_eaWaitingForSpawnSlotMisc[0].Get(), penA);
  EXPECT_EQ(ss_wi.en_eaWaitingForSpawnSlotMisc[1].Get(), penC);
  CSlotSpawner *penHolder = NewSpawner(SCLT_MISC);
  ss_wi.OccupySpawnSlot(penHolder);
  // Freeing the slot calls ContinueSpawning on the first waiting spawner, A, and on no other: C
  // still counts 0.
  ss_wi.FreeSpawnSlot(penHolder);
  EXPECT_EQ(penA->ss_ctWakeUps, 1);
  EXPECT_EQ(penC->ss_ctWakeUps, 0);
  // Woken, it stays queued until it says it needs no slot.
  EXPECT_EQ(ss_wi.en_eaWaitingForSpawnSlotMisc.Count(), 2);
  EXPECT_EQ(ss_wi.en_eaSpawnSlotsMisc.Count(), 0);
}

// The same calls that log for a spawner with a side pass quietly here, even leaving a queue it
// never joined.
TEST_F(SpawnSlots, ASpawnerOfNoSideChangesNothingSilently) {
  CSlotSpawner *pen = NewSpawner(SCLT_NONE);
  ss_wi.OccupySpawnSlot(pen);
  ss_wi.INeedSpawnSlot(pen);
  ss_wi.IDontNeedSpawnSlot(pen);
  ss_wi.FreeSpawnSlot(pen);
  for (CEntityArray *pea : {&ss_wi.en_eaSpawnSlotsGood, &ss_wi.en_eaSpawnSlotsEvil, &ss_wi.en_eaSpawnSlotsMisc,
                            &ss_wi.en_eaWaitingForSpawnSlotGood, &ss_wi.en_eaWaitingForSpawnSlotEvil,
                            &ss_wi.en_eaWaitingForSpawnSlotMisc}) {
    EXPECT_EQ(pea->Count(), 0);
  }
  EXPECT_EQ(ss_astrHeard.size(), 0u);
}

// Two entries for the deleted spawner among the occupied slots and one at the front of the queue,
// so both arrays need purging.
TEST_F(SpawnSlots, SpawnersThatWentArePurgedWithOneMessagePerArray) {
  CSlotSpawner *penGone = NewSpawner(SCLT_EVIL);
  CSlotSpawner *penStays = NewSpawner(SCLT_EVIL);
  ss_wi.OccupySpawnSlot(penGone);
  ss_wi.OccupySpawnSlot(penGone);
  ss_wi.OccupySpawnSlot(penStays);
  ss_wi.INeedSpawnSlot(penGone);
  ss_wi.INeedSpawnSlot(penStays);
  obDeleteObject(penGone);
  // The deleted spawner was the first one created, so it is entry 0; TearDown skips null entries.
  ss_apen[0] = nullptr;
  // A freed slot finds the first waiting spawner gone.
  ss_wi.FreeSpawnSlot(penStays);
  EXPECT_EQ(CountHeard("Spawner that was registered for spawn slot waiting is now NULL."), 1);
  // The wake-up is not passed on to the next in the queue: with the first one gone, penStays gets
  // no call although it is waiting.
  EXPECT_EQ(penStays->ss_ctWakeUps, 0);
  // The purge removes entries whose spawner no longer resolves. penStays gave its slot back above,
  // so the occupied array ends empty, while its place in the queue stays.
  ss_wi.CheckSpawnSlots();
  EXPECT_EQ(ss_wi.en_eaSpawnSlotsEvil.Count(), 0);
  ASSERT_EQ(ss_wi.en_eaWaitingForSpawnSlotEvil.Count(), 1);
  EXPECT_EQ(ss_wi.en_eaWaitingForSpawnSlotEvil[0].Get(), penStays);
  // Both dead entries of the occupied array are covered by one message, and the queue gets its
  // own.
  EXPECT_EQ(CountHeard("were occupying spawn slot in \"evil\" container."), 1);
  EXPECT_EQ(CountHeard("were waiting for the free spawn slot in \"evil\" container."), 1);
  // An array that lost nothing is not mentioned.
  EXPECT_EQ(CountHeard("\"good\" container"), 0);
}
