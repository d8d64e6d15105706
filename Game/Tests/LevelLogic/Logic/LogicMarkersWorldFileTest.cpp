// Logic entities whose marker holds their placement and is made at run time
// (counter, trigger, message, voice and music holders, damager, mission
// objective): read back from a world file they stand where their marker
// stood once their world starts, with the sources that hang below their
// markers, and ask for no placement they do not have.

#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MusicChangerEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1VoiceHolderEntity.h"
#include "Game/LevelLogic/Logic/Damagers/VQ1DamagerEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class LogicMarkersWorldFile : public VQ1TriggerFixture {
protected:
  template <class P>
  static P *PlacedProperties(const Vector3f &vPosition) {
    P *pep = new (mdTypeOf<P>()) P;
    pep->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    return pep;
  }
  static void ExpectAt(CEntity *pen, const Vector3f &vPosition) {
    ASSERT_NE(pen, nullptr);
    const QuatVect qv = pen->GetPlacement();
    EXPECT_NEAR(Length(qv.v - vPosition), 0.0f, 1e-5f) << pen->mdGetName().ConstData();
  }
};

TEST_F(LogicMarkersWorldFile, ReadBackTheyStandWherePlacedWithTheirSources) {
  const Vector3f vCounter(3.0f, 1.0f, -2.0f), vHolder(-4.0f, 0.5f, 6.0f), vObjective(1.0f, 2.0f, 9.0f);
  CWorldFileRoundTrip wfr(ecf_pwo);
  wfr.AddEntity<CVQ1CounterEntity>(PlacedProperties<CVQ1CounterProperties>(vCounter), 21);
  wfr.AddEntity<CVQ1MessageHolderEntity>(PlacedProperties<CVQ1MessageHolderProperties>(vHolder), 22);
  wfr.AddEntity<CMissionObjectiveEntity>(PlacedProperties<CMissionObjectiveProperties>(vObjective), 23);
  CWorld *pwoRead = wfr.ReadBack();
  ASSERT_NE(pwoRead, nullptr);
  CVQ1CounterEntity *penCounter = wfr.FindEntity<CVQ1CounterEntity>();
  CVQ1MessageHolderEntity *penHolder = wfr.FindEntity<CVQ1MessageHolderEntity>();
  CMissionObjectiveEntity *penObjective = wfr.FindEntity<CMissionObjectiveEntity>();
  ASSERT_NE(penCounter, nullptr);
  ASSERT_NE(penHolder, nullptr);
  ASSERT_NE(penObjective, nullptr);

  // The world starts as the simulation starts it: current, each entity told.
  CLogLines ll;
  wldSetCurrentWorld(pwoRead, FALSE);
  for (CEntity *pen : {(CEntity *)penCounter, (CEntity *)penHolder, (CEntity *)penObjective}) pen->OnWorldStarted();
  ExpectAt(penCounter, vCounter);
  ExpectAt(penHolder, vHolder);
  ExpectAt(penObjective, vObjective);
  // The ticking sound goes where the counter is.
  ASSERT_NE(penCounter->en_pss0.Get(), nullptr);
  EXPECT_EQ(penCounter->en_pss0.Get()->as_pasParent, penCounter->en_pre.Get());
  EXPECT_NE(penObjective->en_hss.Get(), nullptr);
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("invalid placement"), std::string::npos) << str;

  // A second start (a world change that carries them) keeps the one marker.
  CEditorPrimitiveRenderable *preCounter = penCounter->en_pre.Get();
  penCounter->OnWorldStarted();
  EXPECT_EQ(penCounter->en_pre.Get(), preCounter);
}

// The markers that are plain boxes: each moved after it was made, so the
// kept placement is the marker's, not the properties'.
TEST_F(LogicMarkersWorldFile, MovedMarkersAreReadBackWhereTheyWereMoved) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  std::vector<std::pair<CEntity *, Vector3f>> aMoved = {
    {wfr.AddEntity<CVQ1TriggerEntity>(PlacedProperties<CVQ1TriggerProperties>(Vector3f(0, 0, 0)), 41), Vector3f(1, 2, 3)},
    {wfr.AddEntity<CVQ1DamagerEntity>(PlacedProperties<CVQ1DamagerProperties>(Vector3f(0, 0, 0)), 42), Vector3f(-1, 0, 4)},
    {wfr.AddEntity<CVQ1MusicChangerEntity>(PlacedProperties<CVQ1MusicChangerProperties>(Vector3f(0, 0, 0)), 43),
     Vector3f(5, 1, -5)},
    {wfr.AddEntity<CVQ1VoiceHolderEntity>(PlacedProperties<CVQ1VoiceHolderProperties>(Vector3f(0, 0, 0)), 44),
     Vector3f(2, 7, 0)},
  };
  for (auto &m : aMoved) m.first->SetPlacement(QuatVect(Quaternion::Identity(), m.second));
  CWorld *pwoRead = wfr.ReadBack();
  ASSERT_NE(pwoRead, nullptr);
  const std::vector<std::pair<CEntity *, Vector3f>> aRead = {
    {wfr.FindEntity<CVQ1TriggerEntity>(), aMoved[0].second},
    {wfr.FindEntity<CVQ1DamagerEntity>(), aMoved[1].second},
    {wfr.FindEntity<CVQ1MusicChangerEntity>(), aMoved[2].second},
    {wfr.FindEntity<CVQ1VoiceHolderEntity>(), aMoved[3].second},
  };
  CLogLines ll;
  wldSetCurrentWorld(pwoRead, FALSE);
  for (const auto &r : aRead) {
    ASSERT_NE(r.first, nullptr);
    r.first->OnWorldStarted();
    ExpectAt(r.first, r.second);
  }
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("invalid placement"), std::string::npos) << str;
}

TEST_F(LogicMarkersWorldFile, AMovedCounterIsReadBackWhereItWasMoved) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  CVQ1CounterEntity *pen =
    wfr.AddEntity<CVQ1CounterEntity>(PlacedProperties<CVQ1CounterProperties>(Vector3f(1.0f, 0.0f, 0.0f)), 31);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, 7.0f)));
  CWorld *pwoRead = wfr.ReadBack();
  ASSERT_NE(pwoRead, nullptr);
  CVQ1CounterEntity *penRead = wfr.FindEntity<CVQ1CounterEntity>();
  ASSERT_NE(penRead, nullptr);
  wldSetCurrentWorld(pwoRead, FALSE);
  penRead->OnWorldStarted();
  ExpectAt(penRead, Vector3f(0.0f, 0.0f, 7.0f));
}

}  // namespace
