// The test bot's searches: the weapon for a distance, the puppet under the
// view ray before the nearest hostile one it sees, suspended targets left
// out for a growing while, the nearest visible item it may take, and items
// left for later when the bot will pass them on its way.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include <cmath>
#include <limits>

namespace {

// A fight the bot gives up at its next step (as one that makes no progress
// does): the target stays alive.
class CAbsGivenUpFight : public CBaseGoalInfo {
public:
  BOOL IsValid(void) override { return FALSE; }
};

// Every weapon but the cannon and the bomb.
const std::vector<INDEX> _aiAbsAllWeapons = {
  WI_KNIFE,     WI_CHAINSAW,   WI_COLT,     WI_DOUBLE_COLT,     WI_SINGLE_SHOTGUN,   WI_DOUBLE_SHOTGUN, WI_TOMMY_GUN,
  WI_MINI_GUN,  WI_FLAMER,     WI_LASER,    WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER, WI_SNIPER,
};

class AutoTestBotSearch : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *abs_pbot = nullptr;
  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    abs_pbot = NewBot();
    GiveToController(abs_pbot);
    abs_pbot->Start();
    // The player lives, as in a game.
    atf_ppup->en_pnfNetFlags |= PNF_ALIVE;
    // Every weapon has ammunition enough to be taken.
    for (INDEX i = 0; i < PI_AMMO_COUNT; i++) atf_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[i].Set(100);
    Own({WI_KNIFE, WI_COLT});
    TakeSwitchedWeapon();
  }
  void Own(const std::vector<INDEX> &aiWeapons) {
    SLONG slMask = 0;
    for (INDEX wi : aiWeapons) slMask |= (SLONG)(1UL << wi);
    atf_ppup->en_piPlayerInventory.pi_ulWeapons.Set(slMask);
  }
  // The weapon the bot switched to since the last call; WI_NONE for none.
  INDEX TakeSwitchedWeapon(void) {
    const INDEX wi = atf_ppup->en_wiLastSelectedWeapon;
    atf_ppup->DeleteHandWeapons();
    atf_ppup->en_wiLastSelectedWeapon = WI_NONE;
    return wi;
  }
  void Aim(CEntity *pen) { Brain()->en_henEntityHitWithViewRay = pen; }
  CBaseGoalInfo *Top(void) { return abs_pbot->GetTopGoal(); }
  CEntity *TopEntity(void) { return Top() != nullptr ? Top()->bgi_henGoalEntity.Get() : nullptr; }
  ATBGoalKind TopKind(void) { return Top() != nullptr ? Top()->bgi_gkKind : (ATBGoalKind)-1; }
  void DropTop(void) {
    CDynamicContainer<CBaseGoalInfo> &cgi = abs_pbot->en_cbgiGoalInfoStack;
    if (cgi.Count() == 0) return;
    obDeleteObject(cgi[cgi.Count() - 1]);
    cgi.RemoveAtKeepOrder(cgi.Count() - 1);
  }
  void RemovePuppet(CPuppetEntity *pen) {
    gi_pwie->RemovePuppetFromExisting(pen);
    pen->Delete();
  }
  // The stack of a bot that follows its route to a marker far ahead.
  void StartRoute(void) {
    CAutoTestBotMarkerEntity *penMarker = NewMarker(Vector3f(0, 0, -80));
    SetFirstMarker(penMarker);
    abs_pbot->StartFromMarker(penMarker);
  }
};

}  // namespace

TEST_F(AutoTestBotSearch, TheWeaponFollowsTheSquaredDistanceBands) {
  const INDEX WN = WI_NONE;
  const struct {
    const char *strCase;
    std::vector<INDEX> aiOwned;
    BOOL bForceBullets;
    FLOAT fDistance2;
    INDEX wiChosen;
  } acase[] = {
    {"close: the chainsaw first", _aiAbsAllWeapons, FALSE, 9.0f, WI_CHAINSAW},
    {"close: the knife", {WI_KNIFE, WI_COLT}, FALSE, 1.0f, WI_KNIFE},
    {"middle: the shotgun", _aiAbsAllWeapons, FALSE, 100.0f, WI_SINGLE_SHOTGUN},
    {"middle: the flamer before the colts", {WI_KNIFE, WI_COLT, WI_FLAMER}, FALSE, 100.0f, WI_FLAMER},
    {"middle: no knife there", {WI_KNIFE}, FALSE, 9.5f, WN},
    {"long overrides the middle", _aiAbsAllWeapons, FALSE, 144.0f, WI_MINI_GUN},
    {"long overrides with nothing owned", {WI_SINGLE_SHOTGUN, WI_FLAMER}, FALSE, 225.0f, WN},
    {"middle below the long band", {WI_SINGLE_SHOTGUN, WI_FLAMER}, FALSE, 143.0f, WI_SINGLE_SHOTGUN},
    {"long: the rocket launcher", {WI_KNIFE, WI_SINGLE_SHOTGUN, WI_ROCKET_LAUNCHER}, FALSE, 2500.0f, WI_ROCKET_LAUNCHER},
    {"far: the sniper first", _aiAbsAllWeapons, FALSE, 2500.5f, WI_SNIPER},
    {"far: the laser last", {WI_KNIFE, WI_LASER}, FALSE, 1e6f, WI_LASER},
    {"far: nothing for the chainsaw", {WI_KNIFE, WI_CHAINSAW}, FALSE, 1e6f, WN},
    {"bullets: no chainsaw close", _aiAbsAllWeapons, TRUE, 4.0f, WN},
    {"bullets: the double colt in the middle", _aiAbsAllWeapons, TRUE, 100.0f, WI_DOUBLE_COLT},
    {"bullets: the tommy gun, no rockets", {WI_TOMMY_GUN, WI_ROCKET_LAUNCHER}, TRUE, 400.0f, WI_TOMMY_GUN},
    {"bullets: shotgun and rockets fire none, middle", {WI_SINGLE_SHOTGUN, WI_ROCKET_LAUNCHER}, TRUE, 100.0f, WN},
    {"bullets: shotgun and rockets fire none, long", {WI_SINGLE_SHOTGUN, WI_ROCKET_LAUNCHER}, TRUE, 400.0f, WN},
    {"bullets: shotgun and rockets fire none, far", {WI_SINGLE_SHOTGUN, WI_ROCKET_LAUNCHER}, TRUE, 1e5f, WN},
    {"no number", _aiAbsAllWeapons, FALSE, std::numeric_limits<FLOAT>::quiet_NaN(), WN},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    Own(c.aiOwned);
    abs_pbot->en_bForceBulletFiringWeapon = c.bForceBullets;
    TakeSwitchedWeapon();
    EXPECT_EQ(abs_pbot->SelectWeaponForDistance(c.fDistance2), c.wiChosen != WN);
    EXPECT_EQ(TakeSwitchedWeapon(), c.wiChosen);
  }
  // A weapon already in the hand is not taken out again.
  Own(_aiAbsAllWeapons);
  abs_pbot->en_bForceBulletFiringWeapon = FALSE;
  CBaseWeaponEntity *penHeld = new (mdTypeOf<CBaseWeaponEntity>()) CBaseWeaponEntity;
  wldAddEntity(penHeld);
  penHeld->en_wiWeaponIndex = WI_SNIPER;
  atf_ppup->en_henCurrentRightHandWeapon = penHeld;
  ASSERT_EQ(atf_ppup->GetWeaponInRightHand(), WI_SNIPER);
  EXPECT_TRUE(abs_pbot->SelectWeaponForDistance(1e6f));
  EXPECT_EQ(atf_ppup->en_wiLastSelectedWeapon, WI_NONE);
  EXPECT_TRUE(abs_pbot->SelectWeaponForDistance(400.0f));
  EXPECT_EQ(atf_ppup->en_wiLastSelectedWeapon, WI_MINI_GUN);
  TakeSwitchedWeapon();
}

// The puppet stands at the origin; the enemy straight ahead along -z.
TEST_F(AutoTestBotSearch, ThePuppetUnderTheViewRayIsFoughtWithAFarWeaponWhateverItsDistance) {
  Own({WI_KNIFE, WI_CHAINSAW, WI_COLT, WI_MINI_GUN, WI_SNIPER});
  const struct {
    const char *strCase;
    EBrainAligment ba;
    FLOAT fDistance;
    BOOL bAimed, bWall;
    BOOL bFought;
    INDEX wiChosen;
  } acase[] = {
    {"aimed at 739 m", BA_EVIL, 739.0f, TRUE, FALSE, TRUE, WI_SNIPER},
    {"aimed at 2 m", BA_EVIL, 2.0f, TRUE, FALSE, TRUE, WI_SNIPER},
    {"seen at 2 m", BA_EVIL, 2.0f, FALSE, FALSE, TRUE, WI_CHAINSAW},
    {"seen at 20 m", BA_EVIL, 20.0f, FALSE, FALSE, TRUE, WI_MINI_GUN},
    {"seen at 739 m", BA_EVIL, 739.0f, FALSE, FALSE, TRUE, WI_SNIPER},
    {"aimed at 741 m", BA_EVIL, 741.0f, TRUE, FALSE, FALSE, WI_NONE},
    {"aimed behind a wall", BA_EVIL, 20.0f, TRUE, TRUE, FALSE, WI_NONE},
    {"seen behind a wall", BA_EVIL, 20.0f, FALSE, TRUE, FALSE, WI_NONE},
    {"aimed at a friend", BA_GOOD, 5.0f, TRUE, FALSE, FALSE, WI_NONE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    abs_pbot->DeleteAllGoals();
    CWitFoePuppet *pen = NewPuppetAt(c.ba, Vector3f(0, 0, -c.fDistance));
    CPrimitiveHull *phuWall = c.bWall ? NewWall(Vector3f(0, 0, -c.fDistance * 0.5f), Vector3f(20, 6, 0.5f)) : nullptr;
    Aim(c.bAimed ? pen : nullptr);
    TakeSwitchedWeapon();
    abs_pbot->LookForTarget();
    EXPECT_EQ(Kinds(abs_pbot).size(), c.bFought ? 1u : 0u);
    if (c.bFought) {
      EXPECT_EQ(TopEntity(), pen);
      EXPECT_EQ(Top()->bgi_henOwner.Get(), atf_ppup);
    }
    EXPECT_EQ(TakeSwitchedWeapon(), c.wiChosen);
    if (phuWall != nullptr) {
      phuWall->DeleteSubtree();
      atf_aphuWalls.pop_back();
    }
    RemovePuppet(pen);
  }
  Aim(nullptr);
}

TEST_F(AutoTestBotSearch, TheAimedPuppetReplacesTheFightButTheListWaitsForItsEnd) {
  StartRoute();
  CWitFoePuppet *penFar = NewPuppetAt(BA_EVIL, Vector3f(20, 0, -20));
  CWitFoePuppet *penNear = NewPuppetAt(BA_EVIL, Vector3f(0, 0, -10));
  // The nearer one hides behind a wall: the farther, seen one is fought.
  CPrimitiveHull *phuWall = NewWall(Vector3f(0, 0, -5), Vector3f(2, 6, 0.5f));
  abs_pbot->LookForTarget();
  EXPECT_EQ(Kinds(abs_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS, ATBGK_ELIMINATE_TARGET}));
  EXPECT_EQ(TopEntity(), penFar);
  // Out from behind the wall, it waits until the fight ends.
  phuWall->DeleteSubtree();
  atf_aphuWalls.clear();
  abs_pbot->LookForTarget();
  EXPECT_EQ(abs_pbot->en_cbgiGoalInfoStack.Count(), 3);
  EXPECT_EQ(TopEntity(), penFar);
  // Aimed at, it takes the fight's place at once.
  Aim(penNear);
  abs_pbot->LookForTarget();
  EXPECT_EQ(Kinds(abs_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS, ATBGK_ELIMINATE_TARGET}));
  EXPECT_EQ(TopEntity(), penNear);
  // The one already fought is not pushed again.
  abs_pbot->LookForTarget();
  EXPECT_EQ(abs_pbot->en_cbgiGoalInfoStack.Count(), 3);
  Aim(nullptr);
}

// Each fight given up suspends its target half a second longer; while the
// suspension is below two seconds the target is still taken when aimed at.
TEST_F(AutoTestBotSearch, ASuspendedTargetIsLeftOutForAGrowingWhileButAimedAtWhileTheWhileIsShort) {
  SetTime(200.0f);
  CWitFoePuppet *pen = NewPuppetAt(BA_EVIL, Vector3f(0, 0, -10));
  StartRoute();
  const struct {
    FLOAT fSuspended;
    BOOL bAimedTaken;
  } around[] = {{0.5f, TRUE}, {1.0f, TRUE}, {1.5f, FALSE}};
  FLOAT fNow = 200.0f;
  for (const auto &r : around) {
    SCOPED_TRACE(r.fSuspended);
    // The fight is given up at its next step: the target is suspended.
    ASSERT_EQ(TopKind(), ATBGK_FOLLOW_PATH_MARKERS);
    CBaseGoalInfo *pgi = new (mdTypeOf<CBaseGoalInfo>()) CAbsGivenUpFight;
    pgi->bgi_gkKind = ATBGK_ELIMINATE_TARGET;
    pgi->bgi_henGoalEntity = pen;
    pgi->bgi_henOwner = atf_ppup;
    pgi->bgi_penBot = abs_pbot;
    abs_pbot->PushGoal(pgi);
    SetTime(fNow);
    abs_pbot->OnStep();
    EXPECT_EQ(TopKind(), ATBGK_FOLLOW_PATH_MARKERS);
    EXPECT_FLOAT_EQ(abs_pbot->en_fSuspendTargetPeriod, r.fSuspended + 0.5f);
    EXPECT_TRUE(abs_pbot->en_bForceBulletFiringWeapon);
    // Left out of the list for the while.
    SetTime(fNow + r.fSuspended * 0.9f);
    abs_pbot->OnStep();
    EXPECT_EQ(TopKind(), ATBGK_FOLLOW_PATH_MARKERS);
    // Aimed at, it is taken only while the while is short.
    Aim(pen);
    abs_pbot->OnStep();
    EXPECT_EQ(TopKind() == ATBGK_ELIMINATE_TARGET && TopEntity() == pen, r.bAimedTaken);
    if (TopKind() == ATBGK_ELIMINATE_TARGET) DropTop();
    Aim(nullptr);
    // Then it is fought again.
    fNow += r.fSuspended + 0.05f;
    SetTime(fNow);
    abs_pbot->OnStep();
    EXPECT_EQ(TopKind(), ATBGK_ELIMINATE_TARGET);
    EXPECT_EQ(TopEntity(), pen);
    EXPECT_TRUE(abs_pbot->en_eaSuspendedTargets.Count() == 0);
    DropTop();
    fNow += 1.0f;
  }
}

TEST_F(AutoTestBotSearch, WhileBulletsAreForcedAShotgunAndRocketsAttackNothing) {
  Own({WI_SINGLE_SHOTGUN, WI_ROCKET_LAUNCHER});
  CWitFoePuppet *pen = NewPuppetAt(BA_EVIL, Vector3f(0, 0, -10));
  for (BOOL bForced : {TRUE, FALSE}) {
    SCOPED_TRACE(bForced);
    abs_pbot->en_bForceBulletFiringWeapon = bForced;
    for (BOOL bAimed : {FALSE, TRUE}) {
      SCOPED_TRACE(bAimed);
      abs_pbot->DeleteAllGoals();
      Aim(bAimed ? pen : nullptr);
      abs_pbot->LookForTarget();
      EXPECT_EQ(abs_pbot->en_cbgiGoalInfoStack.Count(), bForced ? 0 : 1);
      // The aimed one is fought as if far: the launcher; the list's at
      // 10 m takes the shotgun.
      EXPECT_EQ(TakeSwitchedWeapon(), bForced ? WI_NONE : bAimed ? WI_ROCKET_LAUNCHER : WI_SINGLE_SHOTGUN);
    }
  }
  Aim(nullptr);
}

// ---- Items ----------------------------------------------------------------

TEST_F(AutoTestBotSearch, ARunningBotTakesAnItemWhateverThePlayerHolds) {
  CAtbTestItem *pen = NewItem(Vector3f(0, 0, -5));
  atf_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[AI_SHELLS].Set(GetMaxAmmo(AI_SHELLS));
  EXPECT_TRUE(itmTestBotTakesEverything());
  EXPECT_TRUE(abs_pbot->CanCollectItem(pen));
  abs_pbot->Stop();
  EXPECT_FALSE(itmTestBotTakesEverything());
  EXPECT_FALSE(abs_pbot->CanCollectItem(pen));
  atf_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[AI_SHELLS].Set(0);
  EXPECT_TRUE(abs_pbot->CanCollectItem(pen));
  // Given up on, or already taken by this player, it is not offered.
  abs_pbot->en_eaUnreachableItems.Push(Handle<CEntity>(pen));
  EXPECT_FALSE(abs_pbot->CanCollectItem(pen));
  abs_pbot->en_eaUnreachableItems.PopAll();
  pen->en_ulVisible &= ~1UL;
  EXPECT_FALSE(abs_pbot->CanCollectItem(pen));
}

// The puppet stands 50 m along x, the item 10 m farther; the line of sight
// aims at the item's middle, not at the world's origin behind the puppet.
TEST_F(AutoTestBotSearch, TheItemIsSeenAtItsMiddle) {
  MovePlayer(Vector3f(50, 0, 0));
  CAtbTestItem *pen = NewItem(Vector3f(60, 0, 0));
  EXPECT_EQ(pen->GetLOSTargetPoint(LRP_LOOK), Vector3f(60, 0.25f, 0));
  const struct {
    const char *strCase;
    Vector3f vWall, vSize;
    BOOL bSeen;
  } acase[] = {
    {"nothing between", Vector3f(0, 0, 30), Vector3f(1, 1, 1), TRUE},
    {"a wall behind the puppet", Vector3f(25, 0, 0), Vector3f(0.5f, 6, 20), TRUE},
    {"a wall between", Vector3f(55, 0, 0), Vector3f(0.5f, 6, 20), FALSE},
    {"a low wall under the line", Vector3f(55, 0, 0), Vector3f(0.5f, 0.1f, 20), TRUE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    CPrimitiveHull *phu = NewWall(c.vWall, c.vSize);
    EXPECT_EQ(abs_pbot->CanSeeItem(pen), c.bSeen);
    phu->DeleteSubtree();
    atf_aphuWalls.pop_back();
  }
}

TEST_F(AutoTestBotSearch, TheNearestVisibleItemItMayTakeIsCollected) {
  const struct {
    const char *strCase;
    Vector3f vNear, vFar;
    BOOL bWallBeforeNear, bNearGivenUp, bNearTaken;
    INDEX iCollected;  // 0 near, 1 far, -1 none
  } acase[] = {
    {"the nearer", Vector3f(0, 0, -5), Vector3f(0, 0, -20), FALSE, FALSE, FALSE, 0},
    {"the nearer hides", Vector3f(0, 0, -5), Vector3f(20, 0, 0), TRUE, FALSE, FALSE, 1},
    {"the nearer given up", Vector3f(0, 0, -5), Vector3f(20, 0, 0), FALSE, TRUE, FALSE, 1},
    {"the nearer already taken", Vector3f(0, 0, -5), Vector3f(20, 0, 0), FALSE, FALSE, TRUE, 1},
    // The first lies in the corner of the search's first square, farther
    // than the second.
    {"the nearer by distance, not by square", Vector3f(0, 0, -8), Vector3f(6, 0, 6), FALSE, FALSE, FALSE, 0},
    {"within 100 m", Vector3f(0, 0, -99.5f), Vector3f(0, 0, 150), FALSE, FALSE, FALSE, 0},
    {"beyond 100 m", Vector3f(0, 0, -100.5f), Vector3f(0, 0, 150), FALSE, FALSE, FALSE, -1},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    abs_pbot->DeleteAllGoals();
    abs_pbot->en_eaUnreachableItems.PopAll();
    CAtbTestItem *apen[2] = {NewItem(c.vNear), NewItem(c.vFar)};
    CPrimitiveHull *phuWall = c.bWallBeforeNear ? NewWall(c.vNear * 0.5f, Vector3f(4, 6, 0.5f)) : nullptr;
    if (c.bNearGivenUp) abs_pbot->en_eaUnreachableItems.Push(Handle<CEntity>(apen[0]));
    if (c.bNearTaken) apen[0]->en_ulVisible = 0;
    abs_pbot->LookForItems();
    if (c.iCollected < 0) {
      EXPECT_TRUE(Kinds(abs_pbot).empty());
    } else {
      EXPECT_EQ(Kinds(abs_pbot), std::vector<ATBGoalKind>{ATBGK_COLLECT_ITEM});
      EXPECT_EQ(TopEntity(), apen[c.iCollected]);
      EXPECT_EQ(Top()->bgi_henOwner.Get(), atf_ppup);
    }
    if (phuWall != nullptr) {
      phuWall->DeleteSubtree();
      atf_aphuWalls.pop_back();
    }
    apen[0]->Delete();
    apen[1]->Delete();
  }
}

// The top goal leads to a marker 10 m along x. An item beyond it that the
// goal's place sees, three times as far (squared) or nearer to the goal
// than to the puppet, waits until the bot passes it; a bot waiting at its
// marker takes it all the same.
TEST_F(AutoTestBotSearch, AnItemBeyondTheGoalThatTheGoalSeesIsLeftForLaterUnlessTheBotWaitsAtItsMarker) {
  CAutoTestBotMarkerEntity *penMarker = NewMarker(Vector3f(10, 0, 0));
  const struct {
    const char *strCase;
    ATBGoalKind gk;
    BOOL bWalkingToMarker;
    Vector3f vItem;
    BOOL bWallBeforeGoal;
    BOOL bCollected;
  } acase[] = {
    {"nearer than the goal", ATBGK_FOLLOW_PATH_MARKERS, TRUE, Vector3f(0, 0, 5), FALSE, TRUE},
    {"three times as far", ATBGK_FOLLOW_PATH_MARKERS, TRUE, Vector3f(40, 0, 0), FALSE, FALSE},
    {"just past the goal", ATBGK_FOLLOW_PATH_MARKERS, TRUE, Vector3f(12, 0, 0), FALSE, FALSE},
    {"aside, nearer to the puppet", ATBGK_FOLLOW_PATH_MARKERS, TRUE, Vector3f(0, 0, 15), FALSE, TRUE},
    {"three times as far, hidden from the goal", ATBGK_FOLLOW_PATH_MARKERS, TRUE, Vector3f(20, 0, 20), TRUE, TRUE},
    {"three times as far, standing at the marker", ATBGK_WAIT, FALSE, Vector3f(40, 0, 0), FALSE, TRUE},
    {"three times as far, walking to the marker", ATBGK_WAIT, TRUE, Vector3f(40, 0, 0), FALSE, FALSE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    abs_pbot->DeleteAllGoals();
    CBaseGoalInfo *pgi = c.gk == ATBGK_WAIT ? abs_pbot->NewWaitGoal(atf_ppup, penMarker)
                                            : abs_pbot->NewFollowPathMarkers(atf_ppup, penMarker);
    pgi->bgi_vNextGoalPoint = c.bWalkingToMarker ? Vector3f(10, 0, 0) : atbUndefinedVector();
    abs_pbot->PushGoal(pgi);
    CAtbTestItem *pen = NewItem(c.vItem);
    // Across the line from the goal to the item, clear of the puppet's.
    CPrimitiveHull *phuWall = c.bWallBeforeGoal ? NewWall(Vector3f(15, 0, 8.5f), Vector3f(0.5f, 6, 7)) : nullptr;
    ASSERT_TRUE(abs_pbot->CanSeeItem(pen));
    abs_pbot->LookForItems();
    std::vector<ATBGoalKind> agkExpected = {c.gk};
    if (c.bCollected) agkExpected.push_back(ATBGK_COLLECT_ITEM);
    EXPECT_EQ(Kinds(abs_pbot), agkExpected);
    if (phuWall != nullptr) {
      phuWall->DeleteSubtree();
      atf_aphuWalls.pop_back();
    }
    pen->Delete();
  }
}
