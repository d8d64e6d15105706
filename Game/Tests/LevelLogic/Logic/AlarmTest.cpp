// The alarm: the threat sound each sounding raises and who hears it, its
// placement without its marker, and values read from files.
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"
#include "Game/LevelLogic/Logic/Watching/AlarmEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <gtest/gtest.h>

namespace {

// Makes alarms from one record that all alarms of a test share, so each call of NewAlarm
// overwrites the values of the one before. The tests delete their alarms; the record goes in
// TearDown.
class AlarmTest : public FoeManagerFixture {
protected:
  CAlarmProperties *at_pap = nullptr;

  void TearDown(void) override {
    if (at_pap != nullptr) obDeleteObject(at_pap);
    at_pap = nullptr;
    FoeManagerFixture::TearDown();
  }
  CAlarmEntity *NewAlarm(FLOAT fHeardDistance, const Vector3f &vPosition) {
    if (at_pap == nullptr) at_pap = new (mdTypeOf<CAlarmProperties>()) CAlarmProperties;
    at_pap->ep_fHeardDistance = fHeardDistance;
    at_pap->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    CAlarmEntity *pen = new (mdTypeOf<CAlarmEntity>()) CAlarmEntity;
    wldAddEntity(pen);
    // The record names the alarm just while it is being created. Cleared afterwards, it holds no
    // pointer to an alarm that the test deletes before the record is used again.
    at_pap->ep_penEntity = pen;
    pen->OnCreate(at_pap);
    at_pap->ep_penEntity = nullptr;
    return pen;
  }
};

TEST_F(AlarmTest, EachSoundingRaisesOneThreatSoundHeardWithinTheDistance) {
  CFmtPuppet *penNear = NewMonster(BA_EVIL, Vector3f(0, 0, 5));
  CFmtPuppet *penFar = NewMonster(BA_EVIL, Vector3f(0, 0, 30));
  CAlarmEntity *pen = NewAlarm(20.0f, Vector3f(0, 0, 0));
  pen->EmanateThreatSound();
  pen->EmanateThreatSound();
  // The near monster is 5 m away, within the 20 m, and examines one place for each of the two
  // soundings. The far one, at 30 m, hears neither.
  EXPECT_EQ(BrainOf(penNear)->fb_avExamined.size(), 2u);
  EXPECT_TRUE(BrainOf(penFar)->fb_avExamined.empty());
  pen->Delete();
  // With a heard distance of 0 nobody hears it, not even a brain close by.
  CAlarmEntity *penSilent = NewAlarm(0.0f, Vector3f(0, 0, 4.5f));
  penSilent->EmanateThreatSound();
  // The silent alarm stood half a metre from the near monster, yet the count is still the 2 from
  // before.
  EXPECT_EQ(BrainOf(penNear)->fb_avExamined.size(), 2u);
  penSilent->Delete();
}

TEST_F(AlarmTest, WithoutItsMarkerTheAlarmLogsAnInvalidPlacement) {
  CAlarmEntity *pen = NewAlarm(100.0f, Vector3f(5, 0, 0));
  EXPECT_NEAR(Length(pen->GetPlacement().v - Vector3f(5, 0, 0)), 0.0f, 1e-5f);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_colColor, 0xFFFF0000UL);
  // The handle is emptied before the marker is deleted, and pre keeps the way to it. The alarm
  // itself lives on without a marker.
  pen->en_hre = nullptr;
  pre->DeleteSubtree();
  {
    CLogLines ll(LL_INFO);
    // Starts away from the origin, so that the zero expected below shows the call wrote a
    // placement and did not just leave qv alone.
    QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
    pen->GetPlacement(qv);
    EXPECT_TRUE(ll.Has("Alarm entity returns invalid placement\n"));
    EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  }
  pen->Delete();
}

TEST_F(AlarmTest, AHeardDistanceThatIsNoNumberTakesTheDefault) {
  gmForgetValueRepairReports();
  CAlarmEntity *pen = NewAlarm(FMT_NAN, Vector3f(0, 0, 0));
  // The alarm is created from a NaN and the record is then set to infinity, so both kinds of value
  // that are not finite are tried. Record and alarm are repaired separately, each by its own
  // mdPostRead.
  at_pap->ep_fHeardDistance = FMT_INF;
  at_pap->mdPostRead();
  EXPECT_EQ(at_pap->ep_fHeardDistance, 100.0f);
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fHeardDistance, 100.0f);
  pen->Delete();
  gmForgetValueRepairReports();
}

}  // namespace
