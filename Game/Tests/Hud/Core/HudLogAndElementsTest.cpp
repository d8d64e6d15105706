// The HUD's message log (lines refreshed by the key before '+'), its
// elements made from the parameter database.

#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class HudLog : public GameTypesFixture {
protected:
  CSimulation *hl_psimSaved = simGetCurrentSimulation();
  CSimulation *hl_psim = nullptr;
  CHUD *hl_phud = nullptr;

  void SetUp() override {
    GameTypesFixture::SetUp();
    hl_psim = new CSimulation;
    simSetCurrentSimulation(hl_psim);
    hl_phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
  }
  void TearDown() override {
    obDeleteObject(hl_phud);
    simSetCurrentSimulation(hl_psimSaved);
    delete hl_psim;
  }
  void AddAt(INDEX iSecond, const char *strLine) {
    hl_psim->sim_tmCurrent = Time{iSecond * TIM_ONESECOND};
    hl_phud->AddLogLine(strLine);
  }
  struct SLine {
    const char *strText;
    INDEX iAdded, iRefreshed;
  };
  void ExpectLines(const std::vector<SLine> &aExpected) {
    ASSERT_EQ(hl_phud->hud_ahllLogLines.Count(), (INDEX)aExpected.size());
    for (INDEX i = 0; i < (INDEX)aExpected.size(); i++) {
      const CHudLogLine &hll = hl_phud->hud_ahllLogLines[i];
      EXPECT_STREQ(hll.hll_strLine.ConstData(), aExpected[i].strText) << i;
      EXPECT_EQ(hll.hll_tmAdded.value, aExpected[i].iAdded * TIM_ONESECOND) << i;
      EXPECT_EQ(hll.hll_tmRefreshed.value, aExpected[i].iRefreshed * TIM_ONESECOND) << i;
    }
  }
};

}  // namespace

TEST_F(HudLog, AKeyBeforePlusRefreshesTheFirstLineThatContainsIt) {
  AddAt(1, "Analyzing+.");
  AddAt(2, "Door opened");
  AddAt(3, "analyzing+..");
  ExpectLines({{"analyzing+..", 1, 3}, {"Door opened", 2, 2}});
  // A line without '+' always appends, even when equal to another.
  AddAt(4, "Door opened");
  ExpectLines({{"analyzing+..", 1, 3}, {"Door opened", 2, 2}, {"Door opened", 4, 4}});
  // The key matches both "Door" lines; only the earliest changes.
  AddAt(5, "DOOR+ closed");
  ExpectLines({{"analyzing+..", 1, 3}, {"DOOR+ closed", 2, 5}, {"Door opened", 4, 4}});
  // A key nothing contains appends.
  AddAt(6, "Key+ found");
  ExpectLines({{"analyzing+..", 1, 3}, {"DOOR+ closed", 2, 5}, {"Door opened", 4, 4}, {"Key+ found", 6, 6}});
  // The analyser's progress: the key is the text before the '+'.
  AddAt(7, "Analyzing+ 40%");
  ExpectLines({{"Analyzing+ 40%", 1, 7}, {"DOOR+ closed", 2, 5}, {"Door opened", 4, 4}, {"Key+ found", 6, 6}});
}

TEST_F(HudLog, TheLogGrowsPastItsAllocationStep) {
  for (INDEX i = 0; i < 40; i++) AddAt(i, "line");
  EXPECT_EQ(hl_phud->hud_ahllLogLines.Count(), 40);
  EXPECT_EQ(hl_phud->hud_ahllLogLines[39].hll_tmAdded.value, 39 * TIM_ONESECOND);
}

TEST_F(HudLog, ElementsComeFromTheDatabaseAndFindTheirParameters) {
  hl_phud->CreateElements();
  CHudElement *phe = hl_phud->FindElement(IDENT("CVQ1MessagesHudElement"));
  ASSERT_NE(phe, nullptr);
  CVQ1MessagesHudElement *pvq1he = dynamic_cast<CVQ1MessagesHudElement *>(phe);
  ASSERT_NE(pvq1he, nullptr);
  EXPECT_EQ(pvq1he->he_hhud.Get(), hl_phud);
  CVQ1MessagesHudElementParams *pvq1hep = pvq1he->GetParams();
  ASSERT_NE(pvq1hep, nullptr);
  EXPECT_EQ(pvq1hep->hep_fAnalyzingMessagePosY, 96.0f);
  EXPECT_EQ(pvq1he->he_tmAnalyzeEnd.value, 0);
  EXPECT_EQ(pvq1he->he_pnmdOpenAfterAnalyzing.Get(), nullptr);
  // The weapons list, the gauges, the pick-up record, the plain texts, the
  // bars, the ammunition list, the overlays, the analyser, the player list
  // and the match notices follow, in the database's order.
  const char *astrOrder[] = {"CVQ1MessagesHudElement", "CHorizontalWeaponsListHudElement", "CHealthSimpleHudElement",
                             "CArmorSimpleHudElement", "CCurrentAmmoHudElement", "CItemPickedHudElement",
                             "CHudLogElement", "CSubtitlesHudElement", "CTextScrollHudElement", "CSavingHudElement",
                             "CBossBarHudElement", "CAirBarHudElement", "CAmmoHudElement", "CAutoAimHudElement",
                             "CBloodSprayHudElement", "CAnalyzeObject", "CPlayerListHudElement",
                             "CTimeRemainHudElement",
                             "CFragsCounterHudElement", "CPlayerDeathHudElement", "CVotingInfoHudElement"};
  const INDEX ctElements = (INDEX)(sizeof(astrOrder) / sizeof(astrOrder[0]));
  // Every element of the default database, none twice.
  ASSERT_EQ(hl_phud->hud_cheHudElements.Count(), ctElements);
  const INDEX ctAll = hl_phud->hud_cheHudElements.Count();
  for (INDEX i = 0; i < ctElements; i++) {
    EXPECT_EQ(hl_phud->hud_cheHudElements[i], hl_phud->FindElement(IDENT(astrOrder[i]))) << astrOrder[i];
  }
  // Made again, the old elements go.
  hl_phud->CreateElements();
  EXPECT_EQ(hl_phud->hud_cheHudElements.Count(), ctAll);
}
