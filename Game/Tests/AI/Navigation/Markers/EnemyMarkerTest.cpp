// Enemy markers: what they take from their properties, the colour they
// show, what a read marker keeps of damaged switches, and that a default
// marker leaves a puppet's pace and senses as they were.

#include "Game/Tests/AI/Navigation/Markers/MarkerTestSupport.h"
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include <limits>

namespace {

// Follows an enemy marker's settings from its properties through OnCreate into the marker, and
// from there into a puppet that takes it as its path marker. The marker holds its own copies, so a
// later change to the properties reaches it only through another OnCreate. Properties come from
// em_mpl, which deletes the world's entities before them; TearDown runs that before the base's,
// while ecf_pwo is still there to be walked. The last test damages both objects in place and calls
// mdPostRead on each.
class EnemyMarker : public PuppetAIFixture {
protected:
  CMarkerPropertiesList em_mpl;
  void TearDown(void) override {
    em_mpl.DeleteWithEntitiesOf(ecf_pwo);
    PuppetAIFixture::TearDown();
  }
};

}  // namespace

TEST_F(EnemyMarker, TheClassesShowTheirNamesAndTheirMembersTexts) {
  // Only the class's own members are compared, by count and order, so the inherited colour is not
  // in the list and a new member must be added here.
  mtsExpectNames("CVQ1EnemyMarkerProperties", "VQ1 Enemy marker", "",
                 {{"ep_fMarkerRange", "Marker Range"},
                  {"ep_betRunToMarker", "Run to marker"},
                  {"ep_betBlind", "Blind"},
                  {"ep_betDeaf", "Deaf"},
                  {"ep_bStartTactics", "Start Tactics"}});
  CVQ1EnemyMarkerEntity *pen = mtsMake<CVQ1EnemyMarkerEntity>(nullptr);
  // Without properties the marker keeps its own default range of 1; one made from new properties
  // takes their 0 instead, as the next test shows.
  EXPECT_EQ(pen->en_fMarkerRange, 1.0f);
  EXPECT_FALSE(pen->en_bStartTactics);
}

TEST_F(EnemyMarker, ANewMarkerIsTealAndLeavesAPuppetsPaceAndSensesAlone) {
  CVQ1EnemyMarkerProperties *pemp = em_mpl.New<CVQ1EnemyMarkerProperties>();
  EXPECT_EQ(pemp->ep_colColor, 0xFF007F7FUL);
  EXPECT_EQ(pemp->ep_fMarkerRange, 0.0f);
  CVQ1EnemyMarkerEntity *pen = mtsMake<CVQ1EnemyMarkerEntity>(pemp);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hre->re_colColor, 0xFF007F7FUL);
  EXPECT_EQ(pen->en_betRunToMarker, BET_IGNORE);
  EXPECT_EQ(pen->en_betBlind, BET_IGNORE);
  EXPECT_EQ(pen->en_betDeaf, BET_IGNORE);
  EXPECT_EQ(pen->en_fMarkerRange, 0.0f);

  CAicPuppet *penPuppet = NewPuppet(0);
  // Neither value is what an active switch would leave, so an ignored switch that still wrote
  // something would show.
  penPuppet->en_fSpeedMultiplier = 0.5f;
  penPuppet->en_tsCurrentThreatSensitivity = TS_DEAF;
  penPuppet->SetCurrentPathMarker(pen);
  penPuppet->ApplyMarkerSenses();
  EXPECT_EQ(penPuppet->en_fSpeedMultiplier, 0.5f);
  EXPECT_EQ(penPuppet->en_tsCurrentThreatSensitivity, TS_DEAF);
  // A marker made from properties that say otherwise does change both.
  pemp->ep_betRunToMarker = BET_TRUE;
  pemp->ep_betBlind = BET_TRUE;
  // Blind is now on while deaf is still ignored, so the puppet keeps the deafness it had and ends
  // up with both. Its pace goes from 0.5 to 1.
  pen->OnCreate(pemp);
  penPuppet->SetCurrentPathMarker(pen);
  penPuppet->ApplyMarkerSenses();
  EXPECT_EQ(penPuppet->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(penPuppet->en_tsCurrentThreatSensitivity, TS_BLINDANDDEAF);
}

TEST_F(EnemyMarker, TheFiveSettingsComeFromTheProperties) {
  CVQ1EnemyMarkerProperties *pemp = em_mpl.New<CVQ1EnemyMarkerProperties>();
  pemp->ep_fMarkerRange = 3.5f;
  // None of the switches is left at BET_IGNORE, the value a new marker has, so a setting that is
  // not copied shows.
  pemp->ep_betRunToMarker = BET_FALSE;
  pemp->ep_betBlind = BET_TRUE;
  pemp->ep_betDeaf = BET_FALSE;
  pemp->ep_bStartTactics = TRUE;
  pemp->ep_colColor = 0xFF123456UL;
  CVQ1EnemyMarkerEntity *pen = mtsMake<CVQ1EnemyMarkerEntity>(pemp);
  EXPECT_EQ(pen->en_fMarkerRange, 3.5f);
  EXPECT_EQ(pen->en_betRunToMarker, BET_FALSE);
  EXPECT_EQ(pen->en_betBlind, BET_TRUE);
  EXPECT_EQ(pen->en_betDeaf, BET_FALSE);
  EXPECT_TRUE(pen->en_bStartTactics);
  EXPECT_EQ(pen->en_hre->re_colColor, 0xFF123456UL);
}

TEST_F(EnemyMarker, ReadSwitchesOutsideTheirValuesAreIgnoredAndARangeAtNoNumberIsZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1EnemyMarkerProperties *pemp = em_mpl.New<CVQ1EnemyMarkerProperties>();
  CVQ1EnemyMarkerEntity *pen = mtsMake<CVQ1EnemyMarkerEntity>(pemp);
  struct {
    SLONG slStored;
    BoolEType betRead;
  } aCases[] = {{3, BET_IGNORE}, {-1, BET_IGNORE}, {0x7FFFFFFF, BET_IGNORE}, {0, BET_TRUE}, {1, BET_FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slStored);
    // True when reading has to replace the stored value. BET_TRUE is 0 and BET_FALSE is 1, so
    // these two pass unchanged and must not be treated as C truth values.
    const BOOL bFixed = c.betRead != c.slStored;
    // Made anew for each case, so the count at the end covers this case's warnings alone.
    CLogLines ll(LL_WARNING);
    pemp->ep_betRunToMarker = pemp->ep_betBlind = pemp->ep_betDeaf = (BoolEType)c.slStored;
    pemp->ep_fMarkerRange = fNaN;
    pemp->mdPostRead();
    EXPECT_EQ(pemp->ep_betRunToMarker, c.betRead);
    EXPECT_EQ(pemp->ep_betBlind, c.betRead);
    EXPECT_EQ(pemp->ep_betDeaf, c.betRead);
    EXPECT_EQ(pemp->ep_fMarkerRange, 0.0f);
    pen->en_betRunToMarker = pen->en_betBlind = pen->en_betDeaf = (BoolEType)c.slStored;
    // The properties were given NaN and the marker gets an infinity, so both kinds of non-finite
    // range are covered.
    pen->en_fMarkerRange = -std::numeric_limits<FLOAT>::infinity();
    pen->mdPostRead();
    EXPECT_EQ(pen->en_betRunToMarker, c.betRead);
    EXPECT_EQ(pen->en_betBlind, c.betRead);
    EXPECT_EQ(pen->en_betDeaf, c.betRead);
    EXPECT_EQ(pen->en_fMarkerRange, 0.0f);
    // One warning for each replaced value: three switches and the range make 4, doubled for
    // properties and marker to 8. With valid switches only the two ranges warn.
    EXPECT_EQ(ll.Lines().size(), bFixed ? 8u : 2u);
  }
}
