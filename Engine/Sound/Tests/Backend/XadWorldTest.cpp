// A sound of a world heard end to end: application start-up starts the
// device back end on SDL's disk driver, a sound source of a test world
// plays a tone beside the listener, and the file the driver writes holds
// the tone, louder on the source's side.

#include "Engine/Sound/Tests/Backend/BackendTestSupport.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/ApplicationSound.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <chrono>
#include <thread>

namespace {

class XadWorld : public CXadBackendFixture {
protected:
  INDEX xw_iAPI = 0;
  CWorld *xw_pwo = nullptr;
  void SetUp(void) override {
    CXadBackendFixture::SetUp();
    rttDeclareCore("Engine");
    xw_iAPI = sfx_iAPI;
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    xw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(xw_pwo, FALSE);
  }
  void TearDown(void) override {
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    sfx_iAPI = xw_iAPI;
    CXadBackendFixture::TearDown();
  }
  // A mono 16-bit tone as a static sound of the running back end.
  static Ptr<CStaticSound> Tone(FLOAT fHz, FLOAT fSeconds) {
    Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
    pss->SetPCMFormat(1, 44100, 16);
    pss->bs_fDuration = fSeconds;
    const std::vector<SWORD> asw = attTone(fHz, 44100, (INDEX)(44100 * fSeconds));
    pss->sts_iBuffer = sfxCreateStaticBuffer(pss->bs_pwfFormat, pss->bs_slFormatBytes, asw.data(),
                                             (SLONG)(asw.size() * sizeof(SWORD)), fSeconds);
    return pss;
  }
};

}  // namespace

TEST_F(XadWorld, ASoundSourceBesideTheListenerIsWrittenLouderOnItsSide) {
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  for (const FLOAT fSide : {-1.0f, 1.0f}) {
    SCOPED_TRACE(fSide < 0 ? "left" : "right");
    const std::string strFile = tf.File(fSide < 0 ? "Left.raw" : "Right.raw");
    {
      CAttEnvironment aeDriver("SDL_AUDIODRIVER", "disk");
      CAttEnvironment aeFile("SDL_DISKAUDIOFILE", strFile.c_str());
      sfx_iAPI = SFX_API_XAD;
      ASSERT_TRUE(appStartSoundSystem());
      ASSERT_EQ(sfx_iCurrentAPI, SFX_API_XAD);
      Ptr<CStaticSound> pssTone = Tone(440.0f, 0.5f);
      ASSERT_NE(pssTone->sts_iBuffer, 0);
      // Three units to the side, well inside the hot spot.
      CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
      CSoundSource::Setup(pss, nullptr, nullptr, QuatVect(Quaternion::Identity(), Vector3f(3.0f * fSide, 0, 0)),
                          10.0f, 50.0f);
      pss->Play(pssTone.Get(), SCF_3D);
      CSoundChannel &sc = *pss->ss_pscChannel;
      ASSERT_TRUE(sc.IsPlaying());
      // Render frames: the viewer's listener at the origin, then the world's
      // lists, while the device plays in real time.
      DOUBLE dClock = 100.0;
      for (INDEX i = 0; i < 300 && (i == 0 || sc.IsPlaying()); i++) {
        wldGetSoundSyncList()->AddListener(nullptr, 1.0f, 1.0f, QuatVect::Identity(), Vector3f(0, 0, 0));
        wldUpdateSyncLists(xbtSeconds(dClock));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        dClock += 0.01;
      }
      EXPECT_FALSE(sc.IsPlaying());
      pss->DeleteSubtree();
      pssTone = nullptr;
      sfxShutdown();
    }
    xbtExpectToneAtSide(strFile, fSide);
  }
}
