// The door's animation events: its handler plays their sounds on the
// door's event source, keeps a record of a looping one until its
// terminating event stops it, and does nothing for a door that is gone.
#include "Game/Tests/WorldObjects/Doors/DoorTestSupport.h"
#include "Game/Tests/Support/SoundEventModel.h"
#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"

namespace {

class DoorAnimEvents : public DoorFixture {
protected:
  // A door whose opening animation is "Hum" (a sound event at 0.2 s) and
  // whose scheme plays the test's sound with the flags.
  CDoorEntity *NewHummingDoor(ULONG ulFlags) {
    Ptr<CModelConfiguration> pmc = dtsDoorModel(DTS_MECHANISM);
    semAddHumAnimations(pmc.Get());
    semSetHumScheme(pmc.Get(), df_pbs.Get(), ulFlags);
    CDoorProperties *pdp = NewProperties(pmc);
    pdp->ep_idOpenAnim = IDENT("Hum");
    return Place(pdp);
  }
  static CSoundChannel *EventChannel(CDoorEntity *pen) { return pen->en_hssAnimEvents.Get()->ss_pscChannel; }
};

}  // namespace

TEST_F(DoorAnimEvents, AnEventSoundPlaysAndALoopingOneWaitsForItsEnd) {
  const struct {
    ULONG ulFlags;
    INDEX ctRecords;
  } acase[] = {{SCF_3D, 0}, {SCF_3D | SCF_LOOPING, 1}};
  for (const auto &c : acase) {
    CDoorEntity *pen = NewHummingDoor(c.ulFlags);
    Touch(pen);
    ASSERT_TRUE(pen->IsStepping());
    StepTo(Now() + atsSeconds(0.3));
    pen->OnStep();
    EXPECT_EQ(EventChannel(pen)->sc_pbsPlaying.Get(), df_pbs.Get());
    EXPECT_EQ(EventChannel(pen)->sc_ulFlags, c.ulFlags);
    ASSERT_EQ(pen->en_csoSoundAnimEventsToTerminate.Count(), c.ctRecords);
    if (c.ctRecords > 0) {
      const CSoundAnimEventToTerminate *psaett =
        static_cast<const CSoundAnimEventToTerminate *>(pen->en_csoSoundAnimEventsToTerminate[0]);
      EXPECT_EQ(psaett->saett_hssSoundSource.Get(), pen->en_hssAnimEvents.Get());
      pen->en_hdaehAnimEventHandler.Get()->TerminateSoundEvent(psaett->saett_ulEvent);
      EXPECT_EQ(pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
      EXPECT_EQ(EventChannel(pen)->sc_pbsPlaying.Get(), nullptr);
    }
    pen->Delete();
  }
}

TEST_F(DoorAnimEvents, AHandlerWithoutItsDoorPlaysNothing) {
  CDoorEntity *pen = NewHummingDoor(SCF_3D | SCF_LOOPING);
  CDoorAnimEventHandler daeh;
  CJorrSoundAnimEvent *pjsae = new (mdTypeOf<CJorrSoundAnimEvent>()) CJorrSoundAnimEvent;
  pjsae->ssae_idSound = IDENT("Hum");
  EXPECT_FALSE(daeh.StartSoundEvent(pjsae, 1));
  daeh.saeh_henEntity = pen->GetHandle();
  EXPECT_FALSE(daeh.StartSoundEvent(nullptr, 2));
  EXPECT_TRUE(daeh.StartSoundEvent(pjsae, 3));
  EXPECT_EQ(pen->en_csoSoundAnimEventsToTerminate.Count(), 1);
  pen->Delete();
  EXPECT_FALSE(daeh.StartSoundEvent(pjsae, 4));
  daeh.TerminateSoundEvent(3);
  obDeleteObject(pjsae);
}
