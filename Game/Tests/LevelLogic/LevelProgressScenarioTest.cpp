// A level's progress end to end in a world that steps its physics: the
// local player walks through a players-only touch field whose enter event
// triggers a counter from 20 at a countdown speed of 1 s; the counter
// counts down within 2 s and triggers a world link, which asks the running
// simulation, once, to change over to the next level.

#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

#define LPS_NEXT_LEVEL "Content/BrovikVimo/Levels/Sample/Other.wld"

class LevelProgressScenario : public TouchFieldFixture {
protected:
  // Created from the properties as the world creates placed entities.
  template<class E> E *NewPlaced(SBaseProperties *pep) {
    E *pen = new (mdTypeOf<E>()) E;
    wldAddEntity(pen);
    pep->ep_penEntity = pen;
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    pen->OnBoot();
    tft_apep.push_back(pep);
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
};

TEST_F(LevelProgressScenario, AWalkThroughAFieldCountsACounterDownThatChangesOverToTheNextLevel) {
  CVQ1WorldLinkProperties *pwlp = new (mdTypeOf<CVQ1WorldLinkProperties>()) CVQ1WorldLinkProperties;
  pwlp->ep_strWorld = LPS_NEXT_LEVEL;
  pwlp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, 4)));
  CVQ1WorldLinkEntity *penLink = NewPlaced<CVQ1WorldLinkEntity>(pwlp);
  CVQ1CounterProperties *pcp = new (mdTypeOf<CVQ1CounterProperties>()) CVQ1CounterProperties;
  pcp->ep_iCountFrom = 20;
  pcp->ep_fCountdownSpeed = 1.0f;
  pcp->ep_pepTarget = pwlp;
  pcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(8, 3, 4)));
  CVQ1CounterEntity *penCounter = NewPlaced<CVQ1CounterEntity>(pcp);
  ASSERT_EQ(penCounter->en_penTarget.Get(), penLink);
  CVQ1TouchFieldProperties *ptfp = NewFieldProperties(Vector3f(8, 1, 2), Vector3f(2, 2, 2));
  ptfp->ep_hepEnter = pcp;
  ptfp->ep_bPlayersOnly = TRUE;
  NewField(ptfp);

  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  Ticks(10);
  const FLOAT fY = ppup->GetPlacement().v.y;
  CLogLines ll(LL_TRACE);
  // A step a tick through the field, then standing beyond it. The world
  // stops once the change is asked for: the next step would start loading.
  Time tmEntered{0}, tmZero{0};
  BOOL bEntered = FALSE, bZero = FALSE;
  CSimulation *psim = prjGetRunningSimulation();
  ASSERT_EQ(psim, &plf_sim);
  for (INDEX iTick = 0; iTick < 120 && !psim->sim_bChangePending; iTick++) {
    const FLOAT fX = iTick <= 32 ? 4.0f + 0.25f * (FLOAT)iTick : 12.0f;
    ppup->Teleport(QuatVect(ppup->GetPlacement().q, Vector3f(fX, fY, 2)), FALSE);
    Ticks(1);
    if (!bEntered && penCounter->en_bCounting) {
      bEntered = TRUE;
      tmEntered = prjGetCurrentTime();
      // The player entered ahead of the field's centre.
      EXPECT_LT(fX, 8.0f);
    }
    if (!bZero && bEntered && penCounter->en_fNumber == 0.0f) {
      bZero = TRUE;
      tmZero = prjGetCurrentTime();
    }
  }
  ASSERT_TRUE(bEntered);
  ASSERT_TRUE(bZero);
  EXPECT_LE(timToSeconds(tmZero - tmEntered), 2.0f);
  EXPECT_FALSE(penCounter->en_bCounting);
  EXPECT_TRUE(psim->sim_bChangePending);
  EXPECT_EQ(psim->sim_iChangeValue, 1);
  EXPECT_EQ(ll.Count(LL_ALL, "Changing over to " LPS_NEXT_LEVEL "\n"), 1);
  EXPECT_EQ(ll.Count(LL_ALL, "Changing over to"), 1);
}

}  // namespace
