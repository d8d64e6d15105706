// Perception: what each threat sensitivity perceives, the candidate test of
// a look (its strict ranges, the field of view and its edge, the line of
// sight), the field of view, tracking by sense and sight, threat sounds and
// who hears them, and damage. The world has static boxes that stop sight;
// the puppets' eyes and aim points stand 1.5 m above their feet.
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/ThreatSounds.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

namespace {

using VS = std::vector<std::string>;

// The case tables repeat these two ranges as plain numbers: a candidate at 5 m or 20 m stands
// exactly on a limit, one at 19.9 m just inside. Changing a constant here moves the limits but not
// the candidates, so the tables have to change with it.
constexpr FLOAT PCT_ACTIVE = 20.0f;
constexpr FLOAT PCT_SENSE = 5.0f;

// One watching puppet and its manager serve all the rows of a test's table, so a loop has to undo
// what a row left behind: foes, boxes, noted sounds and manager state. The fixture also replaces
// process-wide settings, which TearDown puts back from the saved members.
class Perception : public FoeManagerFixture {
protected:
  CFmtPuppet *pct_pen = nullptr;  // evil, at the origin, facing -z
  CFoeManagerEntity *pct_pfm = nullptr;
  Ptr<CPuppetParams> pct_ppp;
  // Holds the boxes made since the last DeleteBoxes. Whoever deletes them must also empty the
  // list, or TearDown would delete them a second time.
  std::vector<CPrimitiveHull *> pct_aphu;
  // The global pointer refers to this member during a test, so a test can change the game's field
  // of view by writing here. It also means the pointer must be put back before the fixture is
  // destroyed.
  CGlobalGameJorrParams pct_ggp;
  CGlobalGameJorrParams *pct_pggpSaved = nullptr;
  // TRUE only when SetUp itself started the debug configuration, so that TearDown doesn't stop one
  // that was already running.
  BOOL pct_bStartedDebug = FALSE;
  BOOL pct_bDebugAllowed = FALSE;
  // Earlier activity of the two debug categories: index 0 for the line of sight, 1 for threat
  // sounds.
  BOOL pct_abChannels[2] = {FALSE, FALSE};

  void SetUp(void) override {
    FoeManagerFixture::SetUp();
    prjRegisterCollisionCategories();
    pct_pggpSaved = prjGetGlobalGameJorrParams();
    pct_ggp.ggp_fCharacterFOV = 90.0f;
    prjSetGlobalGameJorrParams(&pct_ggp);
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      pct_bStartedDebug = TRUE;
    }
    dbgRegisterDebugCategory(dbg_idFoeManagerLOS);
    dbgRegisterDebugCategory(dbg_idThreatSounds);
    // The three earlier values are read before the lines below overwrite them; read afterwards
    // they would all be TRUE and TearDown would leave debugging switched on.
    pct_bDebugAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    pct_abChannels[0] = dbgIsCategoryActive(dbg_idFoeManagerLOS);
    pct_abChannels[1] = dbgIsCategoryActive(dbg_idThreatSounds);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    dbgSetCategoryActive(dbg_idFoeManagerLOS, TRUE);
    dbgSetCategoryActive(dbg_idThreatSounds, TRUE);
    // NewSeer hands these shared parameters to each puppet it makes, so they must exist before the
    // first call just below.
    pct_ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    pct_pen = NewSeer(BA_EVIL, Vector3f(0, 0, 0));
    // NewSeer names its puppets "Seen". The watcher gets another name so that the trace lines tell
    // who looks from who is looked at.
    pct_pen->en_idPuppet = IDENT("Grunt");
    pct_pfm = ManagerOf(pct_pen);
  }
  void TearDown(void) override {
    for (CPrimitiveHull *phu : pct_aphu) phu->DeleteSubtree();
    pct_aphu.clear();
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idFoeManagerLOS, pct_abChannels[0]);
    dbgSetCategoryActive(dbg_idThreatSounds, pct_abChannels[1]);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = pct_bDebugAllowed;
    // Stopping comes after the flag and the categories are put back, because the line above still
    // reaches through the configuration.
    if (pct_bStartedDebug) svcStopDebugConfig();
    prjSetGlobalGameJorrParams(pct_pggpSaved);
    FoeManagerFixture::TearDown();
    pct_ppp = nullptr;
  }

  // A monster with eyes, looking up to PCT_ACTIVE and sensing up to
  // PCT_SENSE, whose seen foes wait a second.
  CFmtPuppet *NewSeer(EBrainAligment ba, const Vector3f &vPosition) {
    CFmtPuppet *pen = NewMonster(ba, vPosition);
    pen->en_pppPuppetParams = pct_ppp;
    pen->en_idPuppet = IDENT("Seen");
    // Equal bounds leave the reflex no spread. A candidate taken by sight therefore stays pending
    // right after the look, which lets a test tell it from one that was sensed and became the foe
    // at once.
    pen->en_fReflexMin = pen->en_fReflexMax = 1.0f;
    // The ranges belong to the manager, not to the shared parameters, so a test can set one
    // puppet's active range to zero and leave the others looking.
    ManagerOf(pen)->en_fActiveRange = PCT_ACTIVE;
    ManagerOf(pen)->en_fSenseRange = PCT_SENSE;
    return pen;
  }
  // A static box of the category (owned by the entity) about the centre.
  CPrimitiveHull *NewBox(const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory = "solid",
                         CEntity *penOwner = nullptr) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
    phu->SetCollisionType(CCollisionCategory(strCategory));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
    // Without an owner the box is plain scenery. The death scream test passes a puppet here,
    // because there the owner decides whether the box counts as being in the way.
    phu->as_penOwner = penOwner;
    phu->Activate();
    pct_aphu.push_back(phu);
    return phu;
  }
  // A wall across the z axis at z, wide and high enough to stop any sight.
  CPrimitiveHull *NewWall(FLOAT fZ) { return NewBox(Vector3f(0, 1.5f, fZ), Vector3f(60, 3, 0.5f)); }
  void DeleteBoxes(void) {
    for (CPrimitiveHull *phu : pct_aphu) phu->DeleteSubtree();
    pct_aphu.clear();
  }
  // The manager forgets its foes and what it tested.
  static void Forget(CFoeManagerEntity *pfm) {
    // LoseFoe deals with the current foe; the pending one and the last tested one are cleared by
    // hand. If they stayed, TakenOf could report the previous row's candidate in the next row.
    pfm->LoseFoe();
    pfm->en_henToBeFoe = nullptr;
    pfm->en_henLastTestedFoe = nullptr;
  }
  // A sensed candidate becomes the foe at once while a seen one first waits as pending, so both
  // places count as taken and the current foe comes first. The result is null when both are empty
  // or when the entity is no brain.
  static CBrainEntity *TakenOf(CFoeManagerEntity *pfm) {
    CEntity *pen = pfm->en_henFoe.Get() != nullptr ? pfm->en_henFoe.Get() : pfm->en_henToBeFoe.Get();
    return dynamic_cast<CBrainEntity *>(pen);
  }
  // The points gather over the whole test until someone clears them. The returned reference is the
  // live list, so a later call shows new points as well.
  static const std::vector<Vector3f> &Examined(CPuppetEntity *pen) { return BrainOf(pen)->fb_avExamined; }
};

// These texts are compared whole, line end included. They contain the names given in SetUp and
// NewSeer, so renaming a puppet there breaks the comparisons.
const char *const PCT_TRYING = "Grunt's foe manager, LookingForAFoe state, trying to see foe: Seen\n";
const char *const PCT_ASSIGNING = "Grunt's foe manager, LookingForAFoe state, foe seen, assigning foe: Seen\n";
const char *const PCT_CANT_SEE = "Grunt's foe manager, LookingForAFoe state, can't see possible foe\n";

}  // namespace

// The expected masks are indexed by the sensitivity's numeric value, so reordering the enumeration
// shifts them. A value added before TS_COUNT would get an expected mask of 0 until its own entry
// is written, since the array fills up with zeros.
TEST_F(Perception, EachSensitivityAllowsItsOwnPerceptions) {
  const ULONG aulExpected[TS_COUNT] = {0, 0, 8, 9, 0, 15, 0, 0, 0, 13, 11};
  for (INDEX ts = 0; ts < TS_COUNT; ts++) EXPECT_EQ(pupThreatTypeFlags((EThreatSensitivity)ts), aulExpected[ts]) << ts;
  // One below the first value, one past the last and one far outside: a sensitivity out of range
  // perceives nothing instead of reading beyond a table.
  for (INDEX ts : {-1, (INDEX)TS_COUNT, 1000}) EXPECT_EQ(pupThreatTypeFlags((EThreatSensitivity)ts), 0UL) << ts;
  const struct {
    ThreatSoundType tst;
    const char *strText;
  } aSounds[] = {{TST_DEATH_SCREAM, "Killed"},
                 {TST_FOE_ASSIGNED, "Foe assigned"},
                 {TST_PLAYER_WEAPON, "Player weapon"},
                 {TST_PROJECTILE_EXPLOSION, "Projectile explosion"},
                 {TST_ALARM, "Alarm"},
                 {(ThreatSoundType)5, "<invalid>"}};
  // The cast value 5 is none of the named sounds and still has to give a printable text, since the
  // name goes into the debug marker.
  for (const auto &c : aSounds) EXPECT_STREQ(aiThreatSoundName(c.tst), c.strText);
  for (const char *strType : {"ThreatTypeFlags", "ThreatSoundType"}) EXPECT_NE(mdFindDataTypeByName(strType), nullptr);
}

// Sensing comes first and asks neither for a free line nor for the field of view. At 4 m, 4 < 5
// holds and the candidate is sensed; at 5 m, 5 < 5 fails and it has to be seen. The field includes
// its edge: with 180 degrees the half angle is 90, so (10, 0, 0) at exactly 90 degrees is seen,
// while (10, 0, 0.1) at about 90.6 is not.
TEST_F(Perception, ACandidateIsSensedOrSeenWithinStrictRangesAndTheInclusiveFieldOfView) {
  struct {
    const char *strCase;
    EThreatSensitivity ts;
    Vector3f vAt;
    // Set in each row, so no row depends on the game's value. The row at exactly 20 m uses 360
    // degrees to leave the range as the only ground for refusal.
    FLOAT fFOV;     // the puppet's override
    BOOL bWall;     // between them, at z = -3
    FoeHostility fh;  // FH_NO_FOE: nothing taken; FH_SEEN: pending
    // An empty list says that no line of sight was tried. It shows that range and field of view
    // are tested before the sight line, and that infinite sense takes its foe as seen without one.
    VS astrTrace;
  } aCases[] = {
    {"sensed", TS_STANDARD, Vector3f(0, 0, -4), 90, FALSE, FH_SENSED, {}},
    {"sensed behind a wall and behind its back", TS_STANDARD, Vector3f(0, 0, 4), 90, TRUE, FH_SENSED, {}},
    {"exactly at the sense range: seen", TS_STANDARD, Vector3f(0, 0, -5), 90, FALSE, FH_SEEN, {PCT_TRYING, PCT_ASSIGNING}},
    {"just within the active range", TS_STANDARD, Vector3f(0, 0, -19.9f), 90, FALSE, FH_SEEN, {PCT_TRYING, PCT_ASSIGNING}},
    {"exactly at the active range", TS_STANDARD, Vector3f(0, 0, -20), 360, FALSE, FH_NO_FOE, {}},
    {"behind its back", TS_STANDARD, Vector3f(0, 0, 10), 90, FALSE, FH_NO_FOE, {}},
    {"straight ahead in no field of view", TS_STANDARD, Vector3f(0, 0, -10), 0, FALSE, FH_SEEN, {PCT_TRYING, PCT_ASSIGNING}},
    {"at the edge of a half circle", TS_STANDARD, Vector3f(10, 0, 0), 180, FALSE, FH_SEEN, {PCT_TRYING, PCT_ASSIGNING}},
    {"just past the edge", TS_STANDARD, Vector3f(10, 0, 0.1f), 180, FALSE, FH_NO_FOE, {}},
    {"behind a wall", TS_STANDARD, Vector3f(0, 0, -10), 90, TRUE, FH_NO_FOE, {PCT_TRYING, PCT_CANT_SEE}},
    {"blind: sensed", TS_BLIND, Vector3f(0, 0, -4), 90, FALSE, FH_SENSED, {}},
    {"blind: never looks", TS_BLIND, Vector3f(0, 0, -10), 90, FALSE, FH_NO_FOE, {}},
    {"deaf: seen", TS_DEAF, Vector3f(0, 0, -10), 90, FALSE, FH_SEEN, {PCT_TRYING, PCT_ASSIGNING}},
    {"damage only: nothing", TS_DAMAGEONLY, Vector3f(0, 0, -4), 90, FALSE, FH_NO_FOE, {}},
    {"infinite sense behind a wall", TS_INFINITE_SENSE, Vector3f(0, 0, 19), 90, TRUE, FH_SEEN, {}},
    {"infinite sense, not beyond the active range", TS_INFINITE_SENSE, Vector3f(0, 0, 20), 90, FALSE, FH_NO_FOE, {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    pct_pen->en_tsCurrentThreatSensitivity = c.ts;
    pct_pen->en_fFOVInstanceOverride = c.fFOV;
    CFmtPuppet *penCandidate = NewSeer(BA_GOOD, c.vAt);
    // The wall goes on the candidate's side of the watcher: a candidate at z = 4 gets it at 3, one
    // at z = -10 gets it at -3.
    if (c.bWall) NewWall(c.vAt.z < 0 ? -3.0f : 3.0f);
    // Capturing starts only after the puppets and walls are made, so the lines compared are those
    // of the look alone.
    CLogLines ll(LL_TRACE);
    pct_pfm->LookForFoe();
    EXPECT_EQ(ll.Lines(), c.astrTrace);
    EXPECT_EQ(TakenOf(pct_pfm), c.fh == FH_NO_FOE ? nullptr : penCandidate->GetBrain());
    // Only the seen wait for the reflex.
    EXPECT_EQ(pct_pfm->en_henToBeFoe.Get() != nullptr, c.fh == FH_SEEN);
    if (c.fh != FH_NO_FOE) EXPECT_EQ(pct_pfm->en_fhFoeHostility, c.fh);
    // Among the rows with a wall only "behind a wall" expects no foe, so that is the row in which
    // this demands a cleared flag.
    if (c.bWall) EXPECT_FALSE(c.fh == FH_NO_FOE && pct_pfm->en_bFoeSeenOnLastTest);
    // The manager lets go of the candidate before it is deleted. The deletion then leaves the
    // watcher alone again, so the next row has a single candidate to find.
    Forget(pct_pfm);
    penCandidate->Delete();
    DeleteBoxes();
  }
}

// Examining a sound wins over everything. Otherwise an override of zero or more counts, zero
// included, and a negative one falls back to the game's value. NaN falls back too: with a global
// value of 75 the result is 75.
TEST_F(Perception, TheFieldOfViewIsAllAroundWhileExaminingASoundThenThePuppetsThenTheGames) {
  struct {
    BrainState bs;
    FLOAT fOverride;
    FLOAT fGlobal;
    FLOAT fFOV;
  } aCases[] = {
    {BS_EXAMINE_THREAT_SOUND, 30, 90, 360}, {BS_DEFAULT, 30, 90, 30}, {BS_DEFAULT, 0, 90, 0},
    {BS_DEFAULT, -1, 90, 90},               {BS_IDLE, -0.5f, 120, 120}, {BS_DEFAULT, FMT_NAN, 75, 75},
  };
  CBrainEntity *pbr = pct_pen->GetBrain();
  // The state is written directly into the brain further down, so the old value is kept and put
  // back before the fixture tears down.
  const BrainState bsSaved = pbr->en_bsState;
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.bs << " " << c.fOverride << " " << c.fGlobal);
    pbr->en_bsState = c.bs;
    pct_pen->en_fFOVInstanceOverride = c.fOverride;
    pct_ggp.ggp_fCharacterFOV = c.fGlobal;
    EXPECT_EQ(pbr->GetFieldOfView(), c.fFOV);
  }
  // Examining a sound, a narrow puppet sees what stands behind it.
  pbr->en_bsState = BS_EXAMINE_THREAT_SOUND;
  // A field of 10 degrees reaches 5 degrees to either side, while the candidate stands at 180
  // degrees and, at 10 m, beyond the sense range. Only the full circle of the examining state can
  // find it.
  pct_pen->en_fFOVInstanceOverride = 10.0f;
  CFmtPuppet *penBehind = NewSeer(BA_GOOD, Vector3f(0, 0, 10));
  pct_pfm->LookForFoe();
  EXPECT_EQ(TakenOf(pct_pfm), penBehind->GetBrain());
  pbr->en_bsState = bsSaved;
}

TEST_F(Perception, ABlindPuppetTracksItsFoeBySightAndGivesItUpAfterAMinuteUnseenUnlessHunting) {
  pct_pen->en_tsCurrentThreatSensitivity = TS_BLIND;
  // Far longer than the 60.1 s used at the end, so that the loss there comes from the minute
  // unseen and not from this time.
  pct_pen->en_fGiveUpTime = 1000.0f;
  CFmtPuppet *penFoe = NewSeer(BA_GOOD, Vector3f(0, 0, -4));
  // At 4 m the candidate lies within the sense range, so even a blind puppet gets it as its foe at
  // once, without the reflex wait.
  pct_pfm->LookForFoe();
  ASSERT_EQ(pct_pfm->en_henFoe.Get(), penFoe->GetBrain());
  // Taking the foe has turned the blind puppet into a standard one, which is why the sensitivity
  // has to be set to blind again before tracking is tested.
  EXPECT_EQ(pct_pen->en_tsCurrentThreatSensitivity, TS_STANDARD);
  // Tracking needs neither the sensitivity nor the field of view.
  pct_pen->en_tsCurrentThreatSensitivity = TS_BLIND;
  pct_pen->en_fFOVInstanceOverride = 0.0f;
  // Ten metres is outside the sense range and behind the puppet, so from here on nothing but the
  // line of sight can keep the foe in view.
  penFoe->fp_qvPlacement.v = Vector3f(0, 0, 10);
  const CPrimitiveHull *phuWall = NewWall(5.0f);
  {
    CLogLines ll(LL_TRACE);
    pct_pfm->TrackCurrentFoe();
    EXPECT_EQ(ll.Lines(), (VS{"Grunt's foe manager, TrackingCurrentFoe state, trying to see foe: Seen\n",
                              "Grunt's foe manager, TrackingCurrentFoe state, can't see current foe\n"}));
    EXPECT_FALSE(pct_pfm->en_bFoeSeenOnLastTest);
    EXPECT_EQ(pct_pen->en_henLookTarget.Get(), nullptr);
  }
  (void)phuWall;
  DeleteBoxes();
  {
    CLogLines ll(LL_TRACE);
    // The same call with only the wall gone: the flag, time, position and look target must now all
    // be renewed, where the blocked try left the flag cleared and the look target empty.
    pct_pfm->TrackCurrentFoe();
    EXPECT_EQ(ll.Lines(), (VS{"Grunt's foe manager, TrackingCurrentFoe state, trying to see foe: Seen\n",
                              "Grunt's foe manager, TrackingCurrentFoe state, can see foe: Seen\n"}));
    EXPECT_TRUE(pct_pfm->en_bFoeSeenOnLastTest);
    EXPECT_EQ(pct_pfm->en_tmFoeLastSeenTime, Now());
    EXPECT_EQ(pct_pfm->en_vFoeLastSeenPos, Vector3f(0, 0, 10));
    EXPECT_EQ(pct_pen->en_henLookTarget.Get(), penFoe);
  }
  // Unseen for just over a minute: lost, unless hunted.
  NewWall(5.0f);
  // Hunting has to come first, because it keeps the foe for the second round; the other order
  // would leave nothing to track.
  for (FoeHostility fh : {FH_HUNTING, FH_SENSED}) {
    SCOPED_TRACE(fh);
    pct_pfm->en_fhFoeHostility = fh;
    // The last sighting is moved back instead of stepping the world for a minute. The wall keeps
    // the following call from renewing it.
    pct_pfm->en_tmFoeLastSeenTime = Now() - ectDelay(60.1f);
    pct_pfm->TrackCurrentFoe();
    EXPECT_EQ(pct_pfm->en_henFoe.Get(), fh == FH_HUNTING ? penFoe->GetBrain() : nullptr);
  }
}

// Tracking replaces the hostility only by a stronger one: sensing turns FH_SEEN into FH_SENSED but
// leaves FH_TOUCHED alone, and infinite sense raises FH_LIGHT to FH_SEEN. At 5 m, 5 < 5 fails, so
// sight has to decide, and the wall makes it fail.
TEST_F(Perception, TrackingSensesOrSeesTheFoeAndANearerHostileWithinTheThreatRangeTakesOver) {
  struct {
    const char *strCase;
    EThreatSensitivity ts;
    Vector3f vFoe;
    BOOL bWall;
    FoeHostility fhBefore, fhAfter;
    BOOL bSeen;
  } aCases[] = {
    {"sensed through a wall", TS_STANDARD, Vector3f(0, 0, 4.9f), TRUE, FH_SEEN, FH_SENSED, TRUE},
    {"sensed, a stronger reason kept", TS_STANDARD, Vector3f(0, 0, 4.9f), TRUE, FH_TOUCHED, FH_TOUCHED, TRUE},
    {"at the sense range: by sight", TS_STANDARD, Vector3f(0, 0, 5), TRUE, FH_SEEN, FH_SEEN, FALSE},
    {"infinite sense through a wall", TS_INFINITE_SENSE, Vector3f(0, 0, 15), TRUE, FH_LIGHT, FH_SEEN, TRUE},
  };
  pct_pen->en_fGiveUpTime = 1000.0f;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CFmtPuppet *penFoe = NewSeer(BA_GOOD, c.vFoe);
    pct_pfm->ForceFoe(penFoe->GetBrain(), -1.0f);
    // Sensitivity and hostility are set after the foe is forced, because taking a foe can change
    // both.
    pct_pen->en_tsCurrentThreatSensitivity = c.ts;
    pct_pfm->en_fhFoeHostility = c.fhBefore;
    // Starts as the opposite of what is expected, so the check passes only if tracking really
    // writes the flag.
    pct_pfm->en_bFoeSeenOnLastTest = !c.bSeen;
    if (c.bWall) NewWall(2.0f);
    pct_pfm->TrackCurrentFoe();
    EXPECT_EQ(pct_pfm->en_fhFoeHostility, c.fhAfter);
    EXPECT_EQ(pct_pfm->en_bFoeSeenOnLastTest, c.bSeen);
    // A foe merely sensed through the wall also renews the last seen position.
    if (c.bSeen) EXPECT_EQ(pct_pfm->en_vFoeLastSeenPos, c.vFoe);
    Forget(pct_pfm);
    penFoe->Delete();
    DeleteBoxes();
  }
  // A hostile within the behaviour's threat range of 10 m takes over the
  // foe 15 m away; one at 10 m does not.
  CFmtPuppet *penFoe = NewSeer(BA_GOOD, Vector3f(0, 0, -15));
  // The limit is strict: 10 < 10 fails and the old foe stays, 9.9 < 10 holds. Both distances lie
  // beyond the sense range of 5 m, so a takeover can't come from sensing.
  for (FLOAT fNear : {10.0f, 9.9f}) {
    SCOPED_TRACE(fNear);
    CFmtPuppet *penNear = NewSeer(BA_GOOD, Vector3f(0, 0, fNear));
    // Forced anew in each round, since Forget at the end of the round before dropped the foe.
    pct_pfm->ForceFoe(penFoe->GetBrain(), -1.0f);
    pct_pfm->en_fhFoeHostility = FH_SEEN;
    pct_pfm->TrackCurrentFoe();
    EXPECT_EQ(pct_pfm->en_henFoe.Get(), fNear < 10.0f ? penNear->GetBrain() : penFoe->GetBrain());
    if (fNear < 10.0f) EXPECT_EQ(pct_pfm->en_fhFoeHostility, FH_NEAR);
    Forget(pct_pfm);
    penNear->Delete();
  }
}

// Distances count from the emitter at z = -25. The watcher at 0 is exactly 25 m away and hears it,
// the one at 0.1 is 25.1 m away and doesn't, and the busy one is only 5 m away but already has a
// foe.
TEST_F(Perception, AThreatSoundIsHeardUpToItsRangeOnlyByBrainsLookingForAFoe) {
  CFmtPuppet *penAlarm = NewSeer(BA_EVIL, Vector3f(0, 0, -25));
  CFmtPuppet *penFar = NewSeer(BA_EVIL, Vector3f(0, 0, 0.1f));
  CFmtPuppet *penBusy = NewSeer(BA_EVIL, Vector3f(0, 0, -20));
  CFmtPuppet *penFoe = NewSeer(BA_GOOD, Vector3f(0, 0, -60));
  // With no active range the three can't pick up a foe by looking, so what they do comes from the
  // sound alone.
  for (CFmtPuppet *pen : {pct_pen, penFar, penBusy}) ManagerOf(pen)->en_fActiveRange = 0.0f;
  ManagerOf(penBusy)->ForceFoe(penFoe->GetBrain(), -1.0f);
  aiEmitThreatSound(TST_ALARM, Handle<CEntity>(), Handle<CEntity>(penAlarm), 25.0f);
  // Exactly at the range it is heard; the point is the emitter's eyes.
  EXPECT_EQ(Examined(pct_pen), std::vector<Vector3f>{Vector3f(0, 1.5f, -25)});
  EXPECT_TRUE(Examined(penFar).empty());
  EXPECT_TRUE(Examined(penBusy).empty());
  // The debug marker shows it where it was made, as large as its range.
  const CMetaHandle mh(penAlarm, penAlarm->mdGetDataType());
  CDebugObject *pdo = dbgFindDebugObject(mh, CMetaHandle(), IDENT("Marker"), dbg_idThreatSounds, "Threat sound");
  ASSERT_NE(pdo, nullptr);
  EXPECT_STREQ(pdo->GetText().ConstData(), "Threat sound (Alarm) Range=25");
  ASSERT_NE(dynamic_cast<CDebugViewPoint *>(pdo), nullptr);
  // The plain cast relies on the assertion just above, which ends the test if the marker is of
  // another type.
  EXPECT_EQ(static_cast<CDebugViewPoint *>(pdo)->dvp_fRadius, 25.0f);
  EXPECT_TRUE(pdo->do_bTimed);
  EXPECT_EQ(pdo->do_tmEnd, Now() + ectDelay(5.0f));
  // A range that is not a number reaches nobody.
  aiEmitThreatSound(TST_ALARM, Handle<CEntity>(), Handle<CEntity>(penAlarm), FMT_NAN);
  // Still the one point from the first alarm, as the list wasn't cleared between the two sounds.
  EXPECT_EQ(Examined(pct_pen).size(), 1u);
}

// The box of the dead puppet is centred on its eye point, where the scream comes from, so it lies
// across the end of the line of sight. The other's prop at z = -6 lies across the same line, and
// only the owner makes the difference.
TEST_F(Perception, ADeathScreamIsExaminedOnlyWhenNothingButTheDeadStandsInTheWay) {
  struct {
    const char *strCase;
    INDEX iObstacle;  // 0 none, 1 a wall, 2 the dead one's own prop hull, 3 someone else's prop
    BOOL bExamined;
  } aCases[] = {
    {"a free way", 0, TRUE},
    {"a wall between", 1, FALSE},
    {"blocked by the dead one", 2, TRUE},
    {"blocked by another's prop", 3, FALSE},
  };
  CFmtPuppet *penOther = NewSeer(BA_GOOD, Vector3f(30, 0, 30));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The noted points outlast a row; without clearing, the third row would count the first row's
    // point too.
    BrainOf(pct_pen)->fb_avExamined.clear();
    // A friend dies: the scream tells where, its source is no foe to take.
    CFmtPuppet *penDead = NewSeer(BA_EVIL, Vector3f(0, 0, -10));
    if (c.iObstacle == 1) NewWall(-5.0f);
    if (c.iObstacle >= 2) {
      NewBox(Vector3f(0, 1.5f, c.iObstacle == 2 ? -10.0f : -6.0f), Vector3f(1, 1, 1), "prop",
             c.iObstacle == 2 ? (CEntity *)penDead : (CEntity *)penOther);
    }
    pct_pfm->en_fActiveRange = 0.0f;
    // The scream is set off through the death itself, so this also covers the brain's own part in
    // emitting it.
    penDead->GetBrain()->OnPuppetDied();
    EXPECT_EQ(Examined(pct_pen).size(), c.bExamined ? 1u : 0u);
    EXPECT_EQ(pct_pfm->en_henToBeFoe.Get(), nullptr);
    DeleteBoxes();
    // Examining a sound may take the manager out of its looking state, and only a brain looking
    // for a foe hears the next row's scream.
    pct_pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  }
}

// Source and emitter stand apart on purpose: the source at (0, 0, -40), the emitter at (-10, 0,
// 0). A wall at z = -20 hides the first and leaves the second in the open, so the result shows
// which of the two was used for what.
TEST_F(Perception, TheSourceOfASoundIsTakenWhenSeenAndHostileElseItsPointIsExamined) {
  struct {
    const char *strCase;
    ThreatSoundType tst;
    EBrainAligment baSource;
    BOOL bWall;      // hides the source, not the emitter
    BOOL bTaken, bExamined;
  } aCases[] = {
    {"a seen hostile", TST_FOE_ASSIGNED, BA_GOOD, FALSE, TRUE, FALSE},
    {"a hidden hostile", TST_PLAYER_WEAPON, BA_GOOD, TRUE, FALSE, TRUE},
    {"a friend", TST_PROJECTILE_EXPLOSION, BA_EVIL, FALSE, FALSE, FALSE},
    {"an alarm asks no hostility", TST_ALARM, BA_EVIL, FALSE, TRUE, FALSE},
    {"a death scream takes no foe", TST_DEATH_SCREAM, BA_GOOD, FALSE, FALSE, TRUE},
  };
  CFmtPuppet *penEmitter = NewSeer(BA_EVIL, Vector3f(-10, 0, 0));
  // No foe can be found by looking, so a source that is taken was taken because of the sound.
  for (CFmtPuppet *pen : {pct_pen, penEmitter}) ManagerOf(pen)->en_fActiveRange = 0.0f;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    BrainOf(pct_pen)->fb_avExamined.clear();
    CFmtPuppet *penSource = NewSeer(c.baSource, Vector3f(0, 0, -40));
    if (c.bWall) NewWall(-20.0f);
    aiEmitThreatSound(c.tst, Handle<CEntity>(penSource->GetBrain()), Handle<CEntity>(penEmitter), 50.0f);
    EXPECT_EQ(TakenOf(pct_pfm), c.bTaken ? penSource->GetBrain() : nullptr);
    // The point to examine is the emitter's, at eye height, and not that of the hidden source. For
    // a visible friend both results stay empty.
    EXPECT_EQ(Examined(pct_pen), c.bExamined ? std::vector<Vector3f>{Vector3f(-10, 1.5f, 0)} : std::vector<Vector3f>{});
    Forget(pct_pfm);
    penSource->Delete();
    DeleteBoxes();
  }
}

// The emitter is 10 m away and the sound carries 20 m, so distance never explains a silent row.
TEST_F(Perception, APuppetThatCannotHearIgnoresThreatSounds) {
  struct {
    const char *strCase;
    EThreatSensitivity ts;
    BOOL bDisabled;
    BOOL bFreeMover;
    BOOL bHeard;
  } aCases[] = {
    {"standard", TS_STANDARD, FALSE, FALSE, TRUE},   {"blind", TS_BLIND, FALSE, FALSE, TRUE},
    {"deaf", TS_DEAF, FALSE, FALSE, FALSE},          {"damage only", TS_DAMAGEONLY, FALSE, FALSE, FALSE},
    {"switched off", TS_STANDARD, TRUE, FALSE, FALSE}, {"moving without a foe", TS_STANDARD, FALSE, TRUE, FALSE},
  };
  CFmtPuppet *penEmitter = NewSeer(BA_EVIL, Vector3f(0, 0, -10));
  pct_pfm->en_fActiveRange = 0.0f;
  CBrainEntity *pbr = pct_pen->GetBrain();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    BrainOf(pct_pen)->fb_avExamined.clear();
    pct_pen->en_tsCurrentThreatSensitivity = c.ts;
    pct_pen->en_bDisableThreatSoundCheck = c.bDisabled;
    // Only the last row gets a mover. It stands for a brain that is on its way although it has no
    // foe.
    SMoveCharacter *pmc = c.bFreeMover ? new (mdTypeOf<CMNavigationMovingType>()) CMNavigationMovingType : nullptr;
    pbr->en_hmcCharacterMover = pmc;
    aiEmitThreatSound(TST_ALARM, Handle<CEntity>(), Handle<CEntity>(penEmitter), 20.0f);
    EXPECT_EQ(Examined(pct_pen).size(), c.bHeard ? 1u : 0u);
    // The brain's handle is cleared before the mover is deleted, so that it doesn't refer to a
    // deleted object.
    pbr->en_hmcCharacterMover = nullptr;
    if (pmc != nullptr) obDeleteObject(pmc);
    pct_pen->en_bDisableThreatSoundCheck = FALSE;
    pct_pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  }
}

// A foe already held gives way only to a stronger reason: damage replaces one that was sensed but
// not one that is near. Damage of 0 counts as none, and a friend's damage is ignored.
TEST_F(Perception, DamageIsFeltWhenTheSensitivityAllowsAndNoStrongerFoeIsKept) {
  struct {
    const char *strCase;
    EThreatSensitivity ts;
    EBrainAligment baDamager;
    FoeHostility fhKept;  // the other foe's hostility; FH_NO_FOE: none
    SLONG slAmount;
    BOOL bTaken;
  } aCases[] = {
    {"standard", TS_STANDARD, BA_GOOD, FH_NO_FOE, 10, TRUE},
    {"blind and deaf", TS_BLINDANDDEAF, BA_GOOD, FH_NO_FOE, 10, TRUE},
    {"damage only", TS_DAMAGEONLY, BA_GOOD, FH_NO_FOE, 10, TRUE},
    {"dead horse", TS_DEADHORSE, BA_GOOD, FH_NO_FOE, 10, FALSE},
    {"infinite sense", TS_INFINITE_SENSE, BA_GOOD, FH_NO_FOE, 10, FALSE},
    {"a friend", TS_STANDARD, BA_EVIL, FH_NO_FOE, 10, FALSE},
    {"nothing", TS_STANDARD, BA_GOOD, FH_NO_FOE, 0, FALSE},
    {"over a sensed foe", TS_STANDARD, BA_GOOD, FH_SENSED, 10, TRUE},
    {"not over a near foe", TS_STANDARD, BA_GOOD, FH_NEAR, 10, FALSE},
  };
  CFmtPuppet *penOther = NewSeer(BA_GOOD, Vector3f(30, 0, 30));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CFmtPuppet *penDamager = NewSeer(c.baDamager, Vector3f(0, 0, 8));
    if (c.fhKept != FH_NO_FOE) {
      pct_pfm->AssignFoe(penOther->GetBrain(), c.fhKept, -1.0f);
      // Makes sure that the other foe is really held; otherwise the rows about keeping it would
      // test an empty manager.
      ASSERT_EQ(pct_pfm->en_henFoe.Get(), penOther->GetBrain());
    }
    // Follows the assignment of the other foe, since taking a foe can change the sensitivity.
    pct_pen->en_tsCurrentThreatSensitivity = c.ts;
    pct_pfm->OnDamaged(penDamager->GetBrain(), c.slAmount);
    EXPECT_EQ(pct_pfm->en_henFoe.Get() == penDamager->GetBrain(), c.bTaken);
    if (c.bTaken) EXPECT_EQ(pct_pfm->en_fhFoeHostility, FH_DAMAGED);
    Forget(pct_pfm);
    penDamager->Delete();
  }
  // A damager that is no brain, or a disabled manager, changes nothing.
  CFmtPuppet *penDamager = NewSeer(BA_GOOD, Vector3f(0, 0, 8));
  // Here the puppet itself is passed and not its brain. The last row left the standard
  // sensitivity, so the same damage from the brain would otherwise be felt.
  pct_pfm->OnDamaged(Handle<CEntity>(penDamager), 10);
  pct_pfm->SetFMState(FMS_DISABLED);
  pct_pfm->OnDamaged(penDamager->GetBrain(), 10);
  EXPECT_EQ(pct_pfm->en_henFoe.Get(), nullptr);
}
