// A players-only detector area in the player world whose target is a plain
// teleport with its pad 50 m away: walking in sends the player to the pad
// once, the level script hears it, and its Recharge makes the way work again.
#include "Game/Tests/LevelLogic/Places/DetectorAreaSupport.h"
#include "Game/LevelLogic/Places/TeleportEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class DetectorTeleportWorld : public DetectorAreaFixture {
protected:
  CPlayerPuppetEntity *dtw_ppup = nullptr;
  Vector3f dtw_vStart;
  CTeleportPadEntity *dtw_ppad = nullptr;

  // Created from the properties as the world creates placed entities.
  template<class TEntity, class TProperties> TEntity *NewPlaced(TProperties *pep) {
    TEntity *pen = NewEntity<TEntity>();
    pep->ep_penEntity = pen;
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    pen->OnBoot();
    return pen;
  }
  template<class TProperties> TProperties *NewProperties(const QuatVect &qvPlacement) {
    TProperties *pep = new (mdTypeOf<TProperties>()) TProperties;
    pep->SetPlacement(qvPlacement);
    tft_apep.push_back(pep);
    return pep;
  }
  // Walks the player from the start 8 m ahead, through the area, and
  // answers whether it arrived at the pad on the way (the walk stops there).
  BOOL WalkIn(void) {
    dtw_ppup->Teleport(QuatVect(dtw_ppup->GetPlacement().q, dtw_vStart), FALSE);
    Ticks(1);
    const Vector3f vPad = dtw_ppad->en_qvPlacement.v;
    for (INDEX i = 0; i <= 32; i++) {
      const Vector3f v = dtw_vStart + Vector3f(0.25f * (FLOAT)i, 0.0f, 0.0f);
      dtw_ppup->Teleport(QuatVect(dtw_ppup->GetPlacement().q, v), FALSE);
      Ticks(1);
      if (Length(dtw_ppup->GetPlacement().v - vPad) < 1.0f) return TRUE;
    }
    return FALSE;
  }
  static INDEX CountLines(const CLogLines &ll, const std::string &strText) {
    INDEX ct = 0;
    for (std::string str : ll.Lines()) {
      while (!str.empty() && (str.back() == '\n' || str.back() == ' ')) str.pop_back();
      if (str == strText) ct++;
    }
    return ct;
  }
};

TEST_F(DetectorTeleportWorld, APlayerWalkingInArrivesAtThePadOncePerRecharge) {
  dtw_ppup = AddLocalPlayer();
  ASSERT_NE(dtw_ppup, nullptr);
  Ticks(10);
  dtw_vStart = dtw_ppup->GetPlacement().v;

  const QuatVect qvPad(Quaternion::Identity(), dtw_vStart + Vector3f(0.0f, 0.0f, 50.0f));
  CTeleportPadProperties *ppp = NewProperties<CTeleportPadProperties>(qvPad);
  dtw_ppad = NewPlaced<CTeleportPadEntity>(ppp);
  CTeleportProperties *ptp = NewProperties<CTeleportProperties>(QuatVect(Quaternion::Identity(), dtw_vStart));
  ptp->ep_hepDestination = ppp;
  CTeleportEntity *ptel = NewPlaced<CTeleportEntity>(ptp);
  ASSERT_EQ(ptel->en_henDestination.Get(), dtw_ppad);

  CDetectorAreaProperties *pdap = NewAreaProperties(dtw_vStart + Vector3f(5.0f, 1.0f, 0.0f));
  ASSERT_TRUE(pdap->ep_bPlayersOnly);
  pdap->ep_hepTarget = ptp;
  CDetectorAreaEntity *pen = NewArea(pdap);
  ASSERT_EQ(pen->en_henTarget.Get(), ptel);

  CLogLines ll;
  RunWithArea(pen, "RunAsync(function() while true do Wait(Event(area.Activated)) print('Activated') end end)\n");

  ASSERT_TRUE(WalkIn());
  EXPECT_NEAR(Length(dtw_ppup->GetPlacement().v - qvPad.v), 0.0f, 0.1f);
  // The script wakes at the next step.
  Ticks(2);
  EXPECT_EQ(CountLines(ll, "Activated"), 1);

  // Spent: the player walks through the area and stays on its way.
  EXPECT_FALSE(WalkIn());
  EXPECT_EQ(CountLines(ll, "Activated"), 1);

  RunWithArea(pen, "area:Recharge()");
  ASSERT_TRUE(WalkIn());
  EXPECT_NEAR(Length(dtw_ppup->GetPlacement().v - qvPad.v), 0.0f, 0.1f);
  Ticks(2);
  EXPECT_EQ(CountLines(ll, "Activated"), 2);
}

}  // namespace
