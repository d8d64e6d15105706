// The world information's render requests and the rules' debug views: who
// draws in which pass, the text box's text and where it and the hostility
// graph go on the draw port.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Rules/WorldInfo/DebugDrawingLayout.h"
#include "Game/Project/GameConstants.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Engine/World/WorldConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Adds a world information to the base fixture and keeps the debug categories, which are shared by
// all tests, switched off between them.
class WorldInfoDebugDrawing : public WorldInfoFixture {
protected:
  CWitWorldInfo *dd_pwie = nullptr;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    dd_pwie = NewWorldInfo();
    // The configuration stays: its stop would delete the category list.
    if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
    // Another test's stop of the configuration may have deleted them.
    for (IDENT id : {dbg_idWorldInfo, dbg_idExistingChapters, dbg_idLivingPuppets, dbg_idSpawnerInfo,
                     dbg_idHostilityGraph, dbg_idFieldOfView}) {
      // Show() asserts that a category can be activated, so the six used here are registered
      // before each test.
      dbgRegisterDebugCategory(id);
    }
  }
  void TearDown(void) override {
    CDebugConfig *pdc = dbgGetDebugConfig();
    // The configuration lives on after the test; a category left active would add its section to
    // the next test's text.
    pdc->dc_bDebuggingAllowed = FALSE;
    for (IDENT id : {dbg_idWorldInfo, dbg_idExistingChapters, dbg_idLivingPuppets, dbg_idSpawnerInfo,
                     dbg_idHostilityGraph, dbg_idFieldOfView}) {
      dbgSetCategoryActive(id, FALSE);
    }
    WorldInfoFixture::TearDown();
  }
  static void Show(std::initializer_list<IDENT> aid) {
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    // Categories add up over several calls, as nothing is switched off here. A failed ASSERT
    // leaves this function only; the calling test goes on.
    for (IDENT id : aid) ASSERT_TRUE(dbgSetCategoryActive(id, TRUE));
  }
};

TEST_F(WorldInfoDebugDrawing, EachEntityIsListedOnceAndTheLastTakesAFreedPlace) {
  CWitEntity *penA = NewEntity("a", nullptr), *penB = NewEntity("b", nullptr), *penC = NewEntity("c", nullptr);
  // penA is registered twice and must still take one place.
  for (CWitEntity *pen : {penA, penB, penA, penC}) dd_pwie->RegisterMeFor2DRendering(pen);
  ASSERT_EQ(dd_pwie->en_eaRequire2DRendering.Count(), 3);
  // Unregistering an entity that is not listed changes nothing.
  dd_pwie->UnregisterMeFrom2DRendering(NewEntity("unlisted", nullptr));
  EXPECT_EQ(dd_pwie->en_eaRequire2DRendering.Count(), 3);
  dd_pwie->UnregisterMeFrom2DRendering(penA);
  ASSERT_EQ(dd_pwie->en_eaRequire2DRendering.Count(), 2);
  // The last entry fills the gap instead of the rest moving up: a, b, c without a becomes c, b.
  // The order of the list is therefore not kept.
  EXPECT_EQ(dd_pwie->en_eaRequire2DRendering[0].Get(), penC);
  EXPECT_EQ(dd_pwie->en_eaRequire2DRendering[1].Get(), penB);
}

TEST_F(WorldInfoDebugDrawing, EachPassDrawsItsListedEntitiesAndSkipsDeletedOnes) {
  CWitEntity *penOpaque = NewEntity("opaque", nullptr), *penBoth = NewEntity("both", nullptr);
  CWitEntity *penGone = NewEntity("gone", nullptr);
  dd_pwie->RegisterMeForOpaque3DRendering(penOpaque);
  dd_pwie->RegisterMeForOpaque3DRendering(penGone);
  dd_pwie->RegisterMeForTranslucent3DRendering(penBoth);
  dd_pwie->RegisterMeFor2DRendering(penBoth);
  // Deleted while still registered, so the opaque pass meets an entry whose entity is gone.
  penGone->Delete();
  // No device and no active category: only the callbacks run.
  dd_pwie->RenderOpaque3DStuff();
  dd_pwie->RenderTranslucent3DStuff();
  dd_pwie->RenderOverlay();
  // Place 1 counts the opaque pass; places 0 and 2 belong to the two passes penBoth is registered
  // for.
  EXPECT_EQ(penOpaque->we_actDebugDraws[1], 1);
  EXPECT_EQ(penOpaque->we_actDebugDraws[0] + penOpaque->we_actDebugDraws[2], 0);
  EXPECT_EQ(penBoth->we_actDebugDraws[0], 1);
  EXPECT_EQ(penBoth->we_actDebugDraws[2], 1);
  EXPECT_EQ(penBoth->we_actDebugDraws[1], 0);
  // The deleted one stays listed until it unregisters or the world resets.
  EXPECT_EQ(dd_pwie->en_eaRequireOpaqueRendering.Count(), 2);
  dd_pwie->ClearRuntimeLists();
  EXPECT_EQ(dd_pwie->en_eaRequireOpaqueRendering.Count(), 0);
  EXPECT_EQ(dd_pwie->en_eaRequire2DRendering.Count(), 0);
}

TEST_F(WorldInfoDebugDrawing, TheTextBoxShowsTheActiveSections) {
  CWitChapter *pchStart = NewChapter("Start", "the gate");
  CWitChapter *pchMiddle = NewChapter("Middle", "the hall");
  Link({pchStart, pchMiddle});
  // The listing follows the links from this chapter on, numbering from 0.
  dd_pwie->en_henFirstChapter = pchStart;
  EXPECT_EQ(std::string(dd_pwie->GetDebugInfoText()), "");  // debugging not allowed

  Show({dbg_idWorldInfo});
  // Without a current chapter the line for the spawnee limit is left out.
  EXPECT_EQ(std::string(dd_pwie->GetDebugInfoText()),
            "World info\n----------\nCurrent chapter is not set\nPuppets in existing: 0\nRides in existing: 0\n");
  dd_pwie->en_henCurrentChapter = pchMiddle;
  pchMiddle->en_ctMaxGoodSpawneesAtOnce = 3;
  // The world info category is still active from before, so both sections appear, one after the
  // other.
  Show({dbg_idExistingChapters});
  EXPECT_EQ(std::string(dd_pwie->GetDebugInfoText()),
            "World info\n----------\nCurrent chapter: Middle (the hall)\nCurrent spawnee limit: 3\n"
            "Puppets in existing: 0\nRides in existing: 0\n"
            "Chapters:\n--------:\n0) Start (the gate)\n1) Middle (the hall)\n\n");
}

TEST_F(WorldInfoDebugDrawing, TheSpawnerAndPuppetSectionsCountAndNameTheirEntries) {
  CWitFoePuppet *ppup = NewPuppet(BA_EVIL);
  ppup->en_idPuppet = IDENT("Grunt");
  dd_pwie->en_cenPuppetsInExisting.Add(ppup);
  // A null entry must come out as a line of its own and not stop the listing.
  dd_pwie->en_cenPuppetsInExisting.Add(nullptr);
  dd_pwie->en_eaWaitingForSpawnSlotGood.Push(NewEntity("spawner", nullptr));
  Show({dbg_idLivingPuppets, dbg_idSpawnerInfo});
  // The world info category is off, so its heading and counts are missing; the puppets are named
  // one by one instead. The one waiting spawner raises the "good" count alone.
  EXPECT_EQ(std::string(dd_pwie->GetDebugInfoText()),
            "Puppets in existing:\n  Grunt Evil (0, 0, 0)\n  NULL\n"
            "Occupied \"evil\" spawn slots: 0\nOccupied \"good\" spawn slots: 0\nOccupied \"misc\" spawn slots: 0\n"
            "Waiting for \"evil\" spawn slot: 0\nWaiting for \"good\" spawn slot: 1\n"
            "Waiting for \"misc\" spawn slot: 0\n\n");
  // Emptied by hand, so that the fixture's clean-up does not meet the null entry.
  dd_pwie->en_cenPuppetsInExisting.Clear();
  dd_pwie->en_eaWaitingForSpawnSlotGood.Clear();
}

TEST_F(WorldInfoDebugDrawing, OnlyCharactersThatLookForAFoeGetACone) {
  CWitFoePuppet *ppup = NewPuppet(BA_EVIL);
  SCharacterFOVCone fc;
  // The conditions are met one at a time from here on: a brain, then a foe manager, then no foe.
  // The function must refuse until the last is fulfilled.
  EXPECT_FALSE(wieGetCharacterFOVCone(ppup, fc));  // no brain
  CWitSightBrain *pbr = new (mdTypeOf<CWitSightBrain>()) CWitSightBrain;
  wldAddEntity(pbr);
  ppup->en_henBrain = pbr;
  EXPECT_FALSE(wieGetCharacterFOVCone(ppup, fc));  // no foe manager
  CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
  wldAddEntity(pfm);
  pbr->en_henFoeManager = pfm;
  ASSERT_TRUE(wieGetCharacterFOVCone(ppup, fc));
  EXPECT_FLOAT_EQ(fc.fc_fLength, 10.0f);
  EXPECT_NEAR(fc.fc_fRadius, 10.0f, 1e-4f);  // tan(45 degrees) * 10
  EXPECT_EQ(fc.fc_col, 0x40FF0000UL);
  pfm->en_henFoe = NewPuppet(BA_GOOD);
  EXPECT_FALSE(wieGetCharacterFOVCone(ppup, fc));  // fighting, not looking
  // The foe is removed again, or no row of the table below could give a cone.
  pfm->en_henFoe = nullptr;

  const struct {
    // A deaf character still sees and gets a cone; a blind one and one roused by damage alone do
    // not.
    EThreatSensitivity ts;
    // The cone is as long as the range up to 10000, so 20000 is cut to that; a negative range
    // gives no cone.
    FLOAT fRange;
    EBrainAligment ba;
    BOOL bCone;
    FLOAT fLength;
    // The colour follows the alignment: the top byte stays 0x40 and the lower three change.
    COLOR col;
  } atc[] = {
    {TS_DEAF, 10.0f, BA_GOOD, TRUE, 10.0f, 0x4000FF00UL},
    {TS_BLIND, 10.0f, BA_GOOD, FALSE, 0, 0},
    {TS_DAMAGEONLY, 10.0f, BA_GOOD, FALSE, 0, 0},
    {TS_STANDARD, 20000.0f, BA_NEUTRAL, TRUE, 10000.0f, 0x40FFFFFFUL},
    {TS_STANDARD, 10.0f, BA_HATE_ALL, TRUE, 10.0f, 0x40FF00FFUL},
    {TS_STANDARD, -1.0f, BA_GOOD, FALSE, 0, 0},  // no behaviour, no range
  };
  for (const auto &tc : atc) {
    ppup->en_tsCurrentThreatSensitivity = tc.ts;
    ppup->en_baAlignment = tc.ba;
    pbr->wb_fRange = tc.fRange;
    // A wrong answer stops the test here, before fc is read.
    ASSERT_EQ(wieGetCharacterFOVCone(ppup, fc), tc.bCone) << tc.ts << " " << tc.fRange;
    // Without a cone the length and colour in the table are fillers, and fc is not looked at.
    if (!tc.bCone) continue;
    EXPECT_FLOAT_EQ(fc.fc_fLength, tc.fLength);
    EXPECT_EQ(fc.fc_col, tc.col);
  }
}

TEST_F(WorldInfoDebugDrawing, TheConesPassReportsANullPuppetAndGoesOn) {
  // The null entry comes first, so the pass has to get over it to reach the real puppet.
  dd_pwie->en_cenPuppetsInExisting.Add(nullptr);
  dd_pwie->en_cenPuppetsInExisting.Add(NewPuppet(BA_EVIL));
  CLogLines ll;
  dd_pwie->RenderCharacterFOVs();
  // Whole lines are compared, with their line break, and the report must appear exactly once.
  const std::vector<std::string> astr = ll.Take();
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "WorldInfoEntity::RenderCharacterFOVs() One of tested puppets is NULL.\n"),
            1);
  dd_pwie->en_cenPuppetsInExisting.Clear();
}

TEST(DebugDrawingLayout, TheTextBoxRoundsUpToThirtyTwoAndKeepsClearOfTheLeftBorder) {
  const struct {
    FLOAT fTextWidth;
    PIX pixPort;
    // The width goes up to the next multiple of 32 even from an exact one, so 64 and 65 both give
    // 96 and an empty text gives 32. The left edge is port width less box width less 4: 640 - 96 -
    // 4 = 540. For the narrow port that would be 200 - 320 - 4 = -124, so 4 is used.
    FLOAT fWidth, fLeft;
  } atc[] = {
    {64.0f, 640, 96.0f, 540.0f},
    {65.0f, 640, 96.0f, 540.0f},
    {0.0f, 640, 32.0f, 604.0f},
    {300.0f, 200, 320.0f, 4.0f},  // a narrow port: the box starts at 4
  };
  for (const auto &tc : atc) {
    const SDebugTextBox dtb = wieDebugTextBox(Vector2f(tc.fTextWidth, 10.0f), tc.pixPort);
    EXPECT_EQ(dtb.dtb_fWidth, tc.fWidth) << tc.fTextWidth;
    EXPECT_EQ(dtb.dtb_fLeft, tc.fLeft) << tc.fTextWidth;
    EXPECT_EQ(dtb.dtb_fRight, tc.fLeft + tc.fWidth + 8.0f);
    // The text is 10 high in every row, and the box ends 12 below that height.
    EXPECT_EQ(dtb.dtb_fBottom, 22.0f);
  }
}

TEST(DebugDrawingLayout, TheHostilityGraphScalesToTheNextTen) {
  // The maximum lies strictly above the value, so 30 gives 40, and 0 gives 10, which keeps the
  // division below from meeting a zero.
  EXPECT_EQ(wieHostilityGraphMax(0), 10);
  EXPECT_EQ(120.0f / (FLOAT)wieHostilityGraphMax(0), 12.0f);
  EXPECT_EQ(wieHostilityGraphMax(23), 30);
  EXPECT_EQ(wieHostilityGraphMax(30), 40);
  // The base line is 15.5 above the lower edge of the port, 480 - 15.5 = 464.5, and y grows
  // downwards: a value of 10 at 12 pixels a point lies 120 higher, at 344.5.
  EXPECT_EQ(wieHostilityGraphY(0, 12.0f, 480), 464.5f);
  EXPECT_EQ(wieHostilityGraphY(10, 12.0f, 480), 344.5f);
}

}  // namespace
