// Corpse and debris limits: the oldest corpse and the oldest moving one are
// finished past the limits (single player and cooperative), a limit of 0
// (or below) lists nothing, and the debris gate refuses small or broken
// sizes.
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Console/ConsoleServices.h"
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A corpse with a one-body mechanism that moves while its body is awake.
class CCorpsePuppet : public CPuppetEntity {
public:
  // Null for a corpse made without a mechanism. The fixture frees it in TearDown().
  CMechanism *cp_pmch = nullptr;
  // Counts the calls, so a test can tell a corpse finished once from one finished twice or not at
  // all.
  INDEX cp_ctFinished = 0;
  CMechanism *GetMechanism(void) override { return cp_pmch; }
  void FinishCorpse(void) override {
    cp_ctFinished++;
    // The base still does the real work: the tests rely on a finished corpse having come to rest.
    CPuppetEntity::FinishCorpse();
  }
  BOOL IsMoving(void) const { return cp_pmch != nullptr && cp_pmch->IsMoving(); }
};

void CorpseHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  // The text is copied by its length, so it need not end in a zero and may go away after the call.
  // pvHeard is the vector given to conAddLogListener.
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

// Puts a world information and a game of its own in the global places that the limits and the
// corpse list read, and restores the game, the settings and the log listeners afterwards.
class CorpseLimits : public GameTypesFixture {
protected:
  // A member of the fixture, so TearDown() must take its address out of the global place before
  // the fixture goes.
  CTestWorldInfo cl_wi;
  CFixedTimeGame *cl_pgame = nullptr;
  CProjectInstance *cl_ppiSaved = nullptr;
  // Holds the corpses in the order they were made, so cl_apen[0] is the oldest. TearDown() deletes
  // them from here, listed or not.
  std::vector<CCorpsePuppet *> cl_apen;
  std::vector<std::string> cl_astrHeard;
  // Saved values in the order of Limits().
  INDEX cl_aiSaved[8] = {};

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    wldSetCurrentWorld(nullptr, FALSE);
    wldSetWorldInfo(&cl_wi);
    cl_ppiSaved = prjGetProjectInstance();
    cl_pgame = new CFixedTimeGame;
    prjSetProjectInstance(cl_pgame);
    // Saved before a test can change them.
    for (INDEX i = 0; i < 8; i++) cl_aiSaved[i] = *Limits()[i];
    conAddLogListener(CorpseHear, &cl_astrHeard);
  }
  void TearDown(void) override {
    conRemoveLogListener(CorpseHear, &cl_astrHeard);
    // The list is emptied first, so that it does not point at corpses deleted below.
    cl_wi.en_cenPuppetCorpses.Clear();
    for (CCorpsePuppet *pen : cl_apen) {
      // The mechanism is reached through the puppet, so it has to be freed before the puppet is.
      if (pen->cp_pmch != nullptr) {
        pen->cp_pmch->Clear();
        memDeleteTypedObject(pen->cp_pmch, mdTypeOf<CMechanism>());
      }
      obDeleteObject(pen);
    }
    for (INDEX i = 0; i < 8; i++) *Limits()[i] = cl_aiSaved[i];
    // The former instance goes back before the test game is deleted, so the global pointer does
    // not dangle.
    prjSetProjectInstance(cl_ppiSaved);
    delete cl_pgame;
    wldSetWorldInfo(nullptr);
  }
  // The eight limit settings, which every test leaves as it found them.
  static std::array<INDEX *, 8> Limits(void) {
    // Saving and restoring go by position and share this order. Another setting also needs a
    // larger array, a larger cl_aiSaved and new bounds in both loops.
    return {&prj_ctMaxDebris,      &prj_ctMaxMovingDebris, &prj_ctMaxCorpses,     &prj_ctMaxMovingCorpses,
            &prj_ctMaxDebrisCoop, &prj_ctMaxMovingDebrisCoop, &prj_ctMaxCorpsesCoop, &prj_ctMaxMovingCorpsesCoop};
  }
  void SetGameType(EGameType gt) { cl_pgame->pi_pppParams->sgp_gtGameType = gt; }
  CCorpsePuppet *NewCorpse(BOOL bMoving, BOOL bWithMechanism = TRUE) {
    // CCorpsePuppet declares no data type of its own, so it is created with that of its base.
    CCorpsePuppet *pen = memNewTypedObject<CCorpsePuppet>(mdTypeOf<CPuppetEntity>());
    if (bWithMechanism) {
      pen->cp_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
      CMechanismPart &mp = pen->cp_pmch->mch_aptMechanismParts.Push();
      mp.mp_pboBody = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
      // The flag alone makes the mechanism count as moving; no physics step is run in these tests.
      if (bMoving) mp.mp_pboBody->as_ulFlags |= ASF_ACTIVE;
    }
    cl_apen.push_back(pen);
    return pen;
  }
  INDEX CountMoving(void) const {
    INDEX ct = 0;
    for (INDEX i = 0; i < cl_wi.en_cenPuppetCorpses.Count(); i++) {
      // The cast holds because the tests list corpses made by NewCorpse().
      ct += static_cast<CCorpsePuppet *>(cl_wi.en_cenPuppetCorpses[i])->IsMoving() ? 1 : 0;
    }
    return ct;
  }
};

}  // namespace

TEST_F(CorpseLimits, TheLimitsFollowTheGameTypeAndNegativeOnesCountAsZero) {
  SetGameType(GT_SINGLEPLAYER);
  EXPECT_EQ(prjGetMaxCorpses(), 20);
  EXPECT_EQ(prjGetMaxMovingCorpses(), 4);
  EXPECT_EQ(prjGetMaxDebris(), 50);
  EXPECT_EQ(prjGetMaxMovingDebris(), 50);
  SetGameType(GT_COOPERATIVE);
  EXPECT_EQ(prjGetMaxCorpses(), 8);
  EXPECT_EQ(prjGetMaxMovingCorpses(), 2);
  EXPECT_EQ(prjGetMaxDebris(), 20);
  EXPECT_EQ(prjGetMaxMovingDebris(), 20);
  // The settings themselves may be negative; the getters turn them into 0, so callers can compare
  // counts with the result directly.
  prj_ctMaxCorpsesCoop = -3;
  prj_ctMaxDebrisCoop = -1;
  EXPECT_EQ(prjGetMaxCorpses(), 0);
  EXPECT_EQ(prjGetMaxDebris(), 0);
  // The game type is looked up at every call, so switching it takes effect at once.
  SetGameType(GT_SINGLEPLAYER);
  prj_ctMaxCorpses = -5;
  prj_ctMaxMovingDebris = -2;
  EXPECT_EQ(prjGetMaxCorpses(), 0);
  EXPECT_EQ(prjGetMaxMovingDebris(), 0);
}

TEST_F(CorpseLimits, TheTwentyFirstCorpseFinishesTheOldestInSinglePlayer) {
  SetGameType(GT_SINGLEPLAYER);
  // AddCorpse() returns the place in the list, 0 to 19 here, which fills it exactly to the limit.
  for (INDEX i = 0; i < 20; i++) EXPECT_EQ(cl_wi.AddCorpse(NewCorpse(FALSE)), i);
  // Listed already: its index, nothing finished.
  EXPECT_EQ(cl_wi.AddCorpse(cl_apen[3]), 3);
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 20);
  CCorpsePuppet *penNew = NewCorpse(FALSE);
  // The oldest leaves place 0 and the others move up by one, so the new corpse lands at 19 and not
  // at 20.
  EXPECT_EQ(cl_wi.AddCorpse(penNew), 19);
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 20);
  EXPECT_EQ(cl_apen[0]->cp_ctFinished, 1);
  EXPECT_FALSE(cl_wi.IsCorpse(cl_apen[0]));
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses[0], cl_apen[1]);
  EXPECT_TRUE(cl_wi.IsCorpse(penNew));
  EXPECT_FALSE(cl_wi.IsCorpse(nullptr));
}

TEST_F(CorpseLimits, TheOldestMovingCorpseIsFinishedPastTheMovingLimit) {
  SetGameType(GT_SINGLEPLAYER);
  // A resting corpse is made the oldest of all, so the moving limit has to pass over it.
  cl_wi.AddCorpse(NewCorpse(FALSE));
  for (INDEX i = 0; i < 4; i++) cl_wi.AddCorpse(NewCorpse(TRUE));
  EXPECT_EQ(CountMoving(), 4);
  cl_wi.AddCorpse(NewCorpse(TRUE));
  // The resting one stays; the first moving one came to rest as a static
  // corpse.
  EXPECT_EQ(cl_apen[0]->cp_ctFinished, 0);
  EXPECT_EQ(cl_apen[1]->cp_ctFinished, 1);
  EXPECT_FALSE(cl_apen[1]->IsMoving());
  EXPECT_EQ(CountMoving(), 4);
  // Six were added, far below the total limit of 20; the one finished for moving also left the
  // list, so 5 remain.
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 5);
}

TEST_F(CorpseLimits, CooperativeGamesKeepEightCorpsesAndTwoMoving) {
  SetGameType(GT_COOPERATIVE);
  for (INDEX i = 0; i < 10; i++) cl_wi.AddCorpse(NewCorpse(FALSE));
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 8);
  EXPECT_EQ(cl_apen[0]->cp_ctFinished + cl_apen[1]->cp_ctFinished, 2);
  // Each moving one pushes out the oldest; the third moving one also
  // finishes the first of them (finished corpses leave the list).
  for (INDEX i = 0; i < 3; i++) cl_wi.AddCorpse(NewCorpse(TRUE));
  // After the ten resting ones the list holds numbers 2 to 9. Adding 10, 11 and 12 pushes out 2, 3
  // and 4; then three are moving, so 10 is finished too. That leaves 5 to 9, 11 and 12: seven
  // corpses with number 5 in front.
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 7);
  EXPECT_EQ(CountMoving(), 2);
  EXPECT_EQ(cl_apen[10]->cp_ctFinished, 1);
  EXPECT_FALSE(cl_apen[10]->IsMoving());
  EXPECT_TRUE(cl_apen[11]->IsMoving());
  EXPECT_TRUE(cl_apen[12]->IsMoving());
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses[0], cl_apen[5]);
}

TEST_F(CorpseLimits, ALimitOfZeroListsNoCorpseAndFinishesTheListedOnes) {
  SetGameType(GT_SINGLEPLAYER);
  cl_wi.AddCorpse(NewCorpse(FALSE));
  cl_wi.AddCorpse(NewCorpse(FALSE));
  // The first round finishes the two listed corpses; the second starts with an empty list and must
  // not finish them again.
  for (INDEX iLimit : {0, -1}) {
    prj_ctMaxCorpses = iLimit;
    CCorpsePuppet *pen = NewCorpse(FALSE);
    EXPECT_EQ(cl_wi.AddCorpse(pen), -1);
    EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 0);
    // The refused corpse is not listed and not finished either: the -1 tells the caller so.
    EXPECT_EQ(pen->cp_ctFinished, 0);
  }
  EXPECT_EQ(cl_apen[0]->cp_ctFinished, 1);
  EXPECT_EQ(cl_apen[1]->cp_ctFinished, 1);
}

TEST_F(CorpseLimits, ACorpseWithoutAMechanismIsDroppedWithAnError) {
  SetGameType(GT_SINGLEPLAYER);
  // The second FALSE leaves out the mechanism.
  CCorpsePuppet *penBroken = NewCorpse(FALSE, FALSE);
  penBroken->en_idPuppet = IDENT("Kleer");
  cl_wi.AddCorpse(penBroken);
  EXPECT_EQ(cl_wi.en_cenPuppetCorpses.Count(), 0);
  INDEX ctErrors = 0;
  for (const std::string &str : cl_astrHeard) {
    // The text between the two parts depends on the entity, so the ends are searched for
    // separately. The comparison adds 1 for a line holding both.
    ctErrors += str.find("Corpse hanling error: puppet Kleer, Entity= ") != std::string::npos &&
                str.find("is in the list of corpses but its mechanism is NULL!") != std::string::npos;
  }
  EXPECT_EQ(ctErrors, 1);
  // It is dropped from the list without being finished.
  EXPECT_EQ(penBroken->cp_ctFinished, 0);
}

TEST_F(CorpseLimits, TheDebrisGateRefusesSmallAndBrokenSizesAndAZeroLimit) {
  SetGameType(GT_SINGLEPLAYER);
  struct {
    // 0.01 is the smallest size accepted. NaN makes every ordered comparison false, so a lone
    // "smaller than" test would let it through; the infinities are refused as well.
    FLOAT fRatio;
    BOOL bExpected;
  } const atc[] = {
    {0.005f, FALSE},
    {0.01f, TRUE},
    {0.5f, TRUE},
    {std::numeric_limits<FLOAT>::quiet_NaN(), FALSE},
    {std::numeric_limits<FLOAT>::infinity(), FALSE},
    {-std::numeric_limits<FLOAT>::infinity(), FALSE},
  };
  for (const auto &tc : atc) EXPECT_EQ(cl_wi.CanCreateDebris(tc.fRatio), tc.bExpected) << tc.fRatio;
  for (INDEX iLimit : {0, -4}) {
    prj_ctMaxDebris = iLimit;
    // The same 0.5 passed above, so the refusal comes from the limit.
    EXPECT_FALSE(cl_wi.CanCreateDebris(0.5f));
    // With a limit of zero or below nothing is listed, and a null entity does no harm.
    cl_wi.AddDebris(nullptr);
    EXPECT_EQ(cl_wi.en_cenLiveDebris.Count(), 0);
  }
}
