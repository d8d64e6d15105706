// What the player's view ray finds: the use prompt of switches, analysis,
// and the recently viewed puppets.

#include "Game/Tests/Player/Aim/AimWorldSupport.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// The helpers add their entity to the world but give it no hull; the view ray meets it only once
// PlacePanel has made a panel for it.
class UseAndAnalysis : public AimWorldFixture {
protected:
  CAimTestSwitch *NewSwitch(void) {
    CAimTestSwitch *pen = new (mdTypeOf<CAimTestSwitch>()) CAimTestSwitch;
    wldAddEntity(pen);
    pen->en_bUsable = TRUE;
    return pen;
  }
  CAimTestPanel *NewPanel(ULONG ulFlags) {
    CAimTestPanel *pen = new (mdTypeOf<CAimTestPanel>()) CAimTestPanel;
    wldAddEntity(pen);
    pen->atp_ulFlags = ulFlags;
    return pen;
  }
};

// The limit is strict: 1.9 prompts, 2.0 doesn't. The 1.5 row must stay last, since OnUse after the
// loop acts on the panel that the last row leaves in reach.
TEST_F(UseAndAnalysis, ASwitchNearerThanTwoUnitsShowsTheUsePromptAndIsUsed) {
  CAimTestSwitch *penSwitch = NewSwitch();
  const struct {
    FLOAT fDistance;
    BOOL bPrompt;
  } _aCases[] = {{1.9f, TRUE}, {2.0f, FALSE}, {2.001f, FALSE}, {1.5f, TRUE}};
  for (const auto &c : _aCases) {
    // The ray measures the placed face in floats: the face moves out by the
    // least steps until the measured distance is the case's own.
    FLOAT fPlaced = c.fDistance;
    // A face placed at 2.0 may measure slightly less, which would count as nearer than two units
    // and prompt. Each round moves it to the next float towards 3 and measures again. If 64 rounds
    // don't reach the distance, the EXPECT_GE below fails.
    for (INDEX iNudge = 0; iNudge < 64; iNudge++) {
      RemovePanels();
      PlacePanel(penSwitch, fPlaced);
      awf_pbr->StepViewRay();
      if (awf_pbr->en_fHitDistanceFromView >= c.fDistance) break;
      fPlaced = std::nextafter(fPlaced, 3.0f);
    }
    // The rounds above have stepped the ray too, and one that measured just under 2 may have left
    // a prompt. The text is emptied so that only the next step's result is compared.
    awf_pvq1he->he_strUseMessage = CString();
    awf_pbr->StepViewRay();
    EXPECT_GE(awf_pbr->en_fHitDistanceFromView, c.fDistance);
    EXPECT_EQ(awf_pbr->en_henEntityHitWithViewRay.Get(), penSwitch) << c.fDistance;
    EXPECT_NEAR(awf_pbr->en_fHitDistanceFromView, c.fDistance, 1e-4f);
    // The first "Use" is the command's own text, shown because the fixture's profile binds no
    // control to it; with a bound key the key's name would stand there.
    EXPECT_STREQ(awf_pvq1he->he_strUseMessage, c.bPrompt ? "Use to Use" : "") << c.fDistance;
    EXPECT_EQ(awf_pbr->en_henUsableEntity.Get(), c.bPrompt ? penSwitch : nullptr) << c.fDistance;
  }
  // At 1.5 m the use triggers the switch.
  awf_pbr->OnUse();
  EXPECT_TRUE(awf_pbr->en_bUsedSuccess);
  // The whole list is compared, so looking at the switch through all the rows must have sent it
  // nothing, and the use sends one trigger and no other event.
  EXPECT_EQ(penSwitch->ats_aiEvents, std::vector<INDEX>({EEID_TRIGGER}));
}

TEST_F(UseAndAnalysis, ThePromptFadesHalfASecondAfterThePlayerLooksAway) {
  CAimTestSwitch *penSwitch = NewSwitch();
  PlacePanel(penSwitch, 1.5f);
  Ticks(2);
  // The last of the two ticks still saw the switch, so the prompt's end is counted from this time.
  const Time tmLastShown = prjGetCurrentTime();
  EXPECT_EQ(awf_pvq1he->he_tmUseEnd, tmLastShown + Time{TIM_ONESECOND / 2});
  RemovePanels();
  Ticks(3);
  EXPECT_EQ(awf_pbr->en_henEntityHitWithViewRay.Get(), nullptr);
  // Looking away doesn't empty the text; it only stops the end time from moving on. Both are
  // therefore unchanged after three ticks without a panel.
  EXPECT_STREQ(awf_pvq1he->he_strUseMessage, "Use to Use");
  EXPECT_EQ(awf_pvq1he->he_tmUseEnd, tmLastShown + Time{TIM_ONESECOND / 2});
}

TEST_F(UseAndAnalysis, AMovingBrushPromptsForItsSwitchAndTheBrushBecomesUsable) {
  CAimTestSwitch *penSwitch = NewSwitch();
  CVQ1MovingBrushEntity *penBrush = new (mdTypeOf<CVQ1MovingBrushEntity>()) CVQ1MovingBrushEntity;
  wldAddEntity(penBrush);
  penBrush->en_henSwitch = penSwitch;
  PlacePanel(penBrush, 1.0f);
  awf_pbr->StepViewRay();
  EXPECT_STREQ(awf_pvq1he->he_strUseMessage, "Use to Use");
  // The prompt comes by way of en_henSwitch, but the entity to use is the brush that the ray hit,
  // not the switch behind it.
  EXPECT_EQ(awf_pbr->en_henUsableEntity.Get(), penBrush);
}

// The face is 3 m away, so a reach of 5 prompts and 2.999 doesn't. The row with the message
// already held comes last because its push into the inventory isn't undone, and it would silence
// the prompt in any row after it.
TEST_F(UseAndAnalysis, AMessageHolderPromptsOnlyWhileActiveAndItsMessageIsNew) {
  Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  CVQ1MessageHolderEntity *penHolder = new (mdTypeOf<CVQ1MessageHolderEntity>()) CVQ1MessageHolderEntity;
  wldAddEntity(penHolder);
  penHolder->en_pomdMessage = pnmd;
  penHolder->en_fDistance = 5.0f;
  PlacePanel(penHolder, 3.0f);
  const struct {
    BOOL bActive;
    BOOL bHeld;
    FLOAT fReach;
    BOOL bPrompt;
  } _aCases[] = {
    {TRUE, FALSE, 5.0f, TRUE},
    {FALSE, FALSE, 5.0f, FALSE},
    {TRUE, FALSE, 2.999f, FALSE},
    {TRUE, TRUE, 5.0f, FALSE},
  };
  for (const auto &c : _aCases) {
    awf_pvq1he->he_strUseMessage = CString();
    penHolder->en_bActive = c.bActive;
    penHolder->en_fDistance = c.fReach;
    if (c.bHeld) {
      COrvantaMessage2 nm;
      // The inventory gets the same message object that the holder carries, which is what makes
      // the holder's message no longer new.
      nm.nm_nmdMessage = pnmd.Get();
      awf_ppup->en_piPlayerInventory.pi_nmh.nmh_antThemes[0].nt_anmMessages.Push(nm);
    }
    awf_pbr->StepViewRay();
    EXPECT_STREQ(awf_pvq1he->he_strUseMessage, c.bPrompt ? "Use to Analyze" : "")
      << c.bActive << c.bHeld << c.fReach;
  }
}

// The same black light flag is tried with and without the black light, so the light alone decides
// between those two rows. OMF_DISABLE_CENTERING stands for a flag that is set but grants neither
// analysis nor use.
TEST_F(UseAndAnalysis, BlackLightAnalysisNeedsTheBlackLightAndUsageBitsMakeTheEntityUsable) {
  const struct {
    ULONG ulFlags;
    FlashLightState fls;
    BOOL bAnalysed;
    BOOL bUsable;
  } _aCases[] = {
    {OMF_CAN_BE_ANALYZED, FLS_UNAVAILABLE, TRUE, FALSE},
    {OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT, FLS_BLACKLIGHT, TRUE, FALSE},
    {OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT, FLS_UNAVAILABLE, FALSE, FALSE},
    {OMF_CAN_BE_USED, FLS_UNAVAILABLE, FALSE, TRUE},
    {OMF_CAN_BE_TAKEN, FLS_UNAVAILABLE, FALSE, TRUE},
    {OMF_SHOW_MESSAGE, FLS_UNAVAILABLE, FALSE, TRUE},
    {OMF_DISABLE_CENTERING, FLS_UNAVAILABLE, FALSE, FALSE},
  };
  const FlashLightState flsSaved = awf_ppup->en_flsFlashlight;
  for (const auto &c : _aCases) {
    RemovePanels();
    // Cleared by hand so that the analysis begun in one row doesn't carry into the next. Each row
    // also has a panel of its own, so a handle left from an earlier row can't equal pen.
    awf_pbr->en_henAnalyzedEntity = nullptr;
    CAimTestPanel *pen = NewPanel(c.ulFlags);
    PlacePanel(pen, 3.0f);
    awf_ppup->en_flsFlashlight = c.fls;
    awf_pbr->StepViewRay();
    EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get() == pen, c.bAnalysed) << c.ulFlags << " " << c.fls;
    EXPECT_EQ(awf_pbr->en_henUsableEntity.Get() == pen, c.bUsable) << c.ulFlags;
  }
  awf_ppup->en_flsFlashlight = flsSaved;
}

// The 3 m panel is analysed or usable in the test above; here the reach is cut to 2.5, so distance
// alone makes the difference. The ray still records the entity it hit, and only the analysis and
// the use are withheld.
TEST_F(UseAndAnalysis, NothingIsUsedOrAnalysedBeyondTheUsageDistance) {
  awf_pggp->gpp_fUsageDistance = 2.5f;
  CAimTestPanel *pen = NewPanel(OMF_CAN_BE_ANALYZED | OMF_CAN_BE_USED);
  PlacePanel(pen, 3.0f);
  awf_pbr->StepViewRay();
  EXPECT_EQ(awf_pbr->en_henEntityHitWithViewRay.Get(), pen);
  EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), nullptr);
  EXPECT_EQ(awf_pbr->en_henUsableEntity.Get(), nullptr);
}

TEST_F(UseAndAnalysis, AnAnalysisStartsOnceAndLogsTheNotice) {
  CAimTestPanel *pen = NewPanel(OMF_CAN_BE_ANALYZED);
  PlacePanel(pen, 3.0f);
  CHUD *phud = awf_ppup->en_hhudHeadUpDisplay.Get();
  const INDEX ctLines = phud->hud_ahllLogLines.Count();
  awf_pbr->StepViewRay();
  const Time tmStarted = awf_pbr->en_tmAnalyzeStarted;
  EXPECT_EQ(tmStarted, prjGetCurrentTime());
  // Two more ticks with the panel still in view must neither move the start time nor log a second
  // line.
  Ticks(2);
  EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), pen);
  EXPECT_EQ(awf_pbr->en_tmAnalyzeStarted, tmStarted);
  // An ASSERT, because the next line reads the entry at ctLines, which exists only if a line was
  // added.
  ASSERT_EQ(phud->hud_ahllLogLines.Count(), ctLines + 1);
  EXPECT_STREQ(phud->hud_ahllLogLines[ctLines].hll_strLine, "Analyzing...");
  // A script asks again for the same entity: it starts over.
  awf_ppup->AnalyzeObject(Handle<CBaseEntity>(pen));
  // Time has moved on by two ticks since tmStarted, so equality with the current time shows a
  // restart and not the old value.
  EXPECT_EQ(awf_pbr->en_tmAnalyzeStarted, prjGetCurrentTime());
}

TEST_F(UseAndAnalysis, WallHitsKeepOneRecentlyViewedRecordWithoutAPuppet) {
  // Records left by the fixture's own steps would spoil the count of one below.
  awf_pbr->en_arvpRecentlyViewed.PopAll();
  PlacePanel(NewPanel(0), 3.0f);
  awf_pbr->StepViewRay();
  ASSERT_EQ(awf_pbr->en_arvpRecentlyViewed.Count(), 1);
  EXPECT_EQ(awf_pbr->en_arvpRecentlyViewed[0].rvp_henPuppet.Get(), nullptr);
  // The next look refreshes it (the brain's step drops such records, so
  // the look comes before any step).
  awf_pbr->en_arvpRecentlyViewed[0].rvp_tmLastSeen = Time{0};
  awf_pbr->StepViewRay();
  // Still one: the second look at a wall reuses the record without a puppet and doesn't add
  // another.
  ASSERT_EQ(awf_pbr->en_arvpRecentlyViewed.Count(), 1);
  EXPECT_EQ(awf_pbr->en_arvpRecentlyViewed[0].rvp_tmLastSeen, prjGetCurrentTime());
}

}  // namespace

namespace {

class ViewRayText : public AimWorldFixture {};

TEST_F(ViewRayText, TheOverlayNamesTheHitPointDistanceAndMaterialOrNothing) {
  EXPECT_STREQ(awf_ppup->GetViewRayDebugText(), "Nothing hit");
  CAimTestPanel *pen = new (mdTypeOf<CAimTestPanel>()) CAimTestPanel;
  wldAddEntity(pen);
  PlacePanel(pen, 4.0f);
  const std::string str = awf_ppup->GetViewRayDebugText().ConstData();
  EXPECT_EQ(str.rfind("Coords: ", 0), 0u) << str;
  const size_t iDistance = str.find("\nDistance: ");
  // An ASSERT, because npos plus 11 would wrap round to a small index and the number would be read
  // from the wrong place.
  ASSERT_NE(iDistance, std::string::npos) << str;
  // 11 is the length of "\nDistance: " with its newline. std::stof stops at the first character
  // that can't belong to the number, so the lines after it do no harm.
  EXPECT_NEAR(std::stof(str.substr(iDistance + 11)), 4.0f, 1e-3f) << str;
  EXPECT_NE(str.find("\nMaterial: None"), std::string::npos) << str;
}

}  // namespace
