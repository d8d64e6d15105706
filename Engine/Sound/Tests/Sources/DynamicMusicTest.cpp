// The music cross-fader's record and the sound lists that objects keep for
// themselves.

#include "Engine/Sound/Sources/DynamicMusic.h"
#include "Engine/Sound/Sources/OwnSoundList.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <gtest/gtest.h>

namespace {

// Checks that a CDynamicMusic record is the sole owner of its two sources: they come with the
// record, stay its own when a source entry is assigned from another record, and go when the record
// is deleted. The last test plays on a COwnSoundList, whose channels belong to a list apart from
// the recording system's. The fixture declares the core module before each test, because the tests
// make objects through reflected types.
class DynamicMusic : public testing::Test {
protected:
  void SetUp() override { rttDeclareCore("Engine"); }
};

TEST_F(DynamicMusic, ANewRecordHasItsDefaultsAndTwoSourcesOfItsOwn) {
  CDynamicMusic dm;
  EXPECT_EQ(dm.dm_fVolumeMultiplier, 1.0f);
  EXPECT_EQ(dm.dm_fFadeInTime, 1.0f);
  EXPECT_EQ(dm.dm_iActiveSource, 0);
  // Pinned as a number here; the next test checks the same field of a reflected object against
  // SCF_LOOPING | SCF_MUSIC.
  EXPECT_EQ(dm.dm_ulFlags, 9u);
  EXPECT_EQ(dm.dm_pbsMusic.Get(), nullptr);
  for (const CDynamicMusicSource &dms : dm.dm_admsSources) {
    EXPECT_NE(dms.dms_pssSource, nullptr);
    EXPECT_EQ(dms.dms_fDesiredVolume, 0.0f);
    EXPECT_EQ(dms.dms_fCurrentVolume, 0.0f);
    EXPECT_EQ(dms.dms_fStartFadeVolume, 0.0f);
  }
  EXPECT_NE(dm.dm_admsSources[0].dms_pssSource, dm.dm_admsSources[1].dms_pssSource);
}

TEST_F(DynamicMusic, TheReflectedGlueMakesAndFreesTheSourcesAndACopyKeepsItsOwn) {
  CDataType *pdt = mdTypeOf<CDynamicMusic>();
  ASSERT_NE(pdt, nullptr);
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdt);
  CDynamicMusic *pdm = static_cast<CDynamicMusic *>(mp.mp_pvObject);
  ASSERT_NE(pdm, nullptr);
  EXPECT_EQ(pdm->dm_ulFlags, SCF_LOOPING | SCF_MUSIC);
  // The handles own nothing and read null once their object is deleted, which is how the end of
  // the test sees that both sources went with the record.
  const Handle<CSoundSource> hssFirst(pdm->dm_admsSources[0].dms_pssSource);
  const Handle<CSoundSource> hssSecond(pdm->dm_admsSources[1].dms_pssSource);
  {
    CDynamicMusic dmCopy;
    dmCopy.dm_admsSources[1].dms_fDesiredVolume = 0.5f;
    // The assignment takes the volume 0.5 but not the source pointer. With the pointer copied too,
    // the record would refer to the source of dmCopy, which ends with this block.
    pdm->dm_admsSources[1] = dmCopy.dm_admsSources[1];
    EXPECT_EQ(pdm->dm_admsSources[1].dms_fDesiredVolume, 0.5f);
    EXPECT_EQ(pdm->dm_admsSources[1].dms_pssSource, hssSecond.Get());
  }
  mdDeleteObject(pdt, pdm);
  EXPECT_EQ(hssFirst.Get(), nullptr);
  EXPECT_EQ(hssSecond.Get(), nullptr);
}

TEST_F(DynamicMusic, AnOwnListBindsItsChannelsAndTheNextPlayReplacesTheSoundOnItsVoice) {
  CRecordingSoundSystem rss(Time{0});
  Ptr<CStaticSound> pbsFirst = sndtestStaticSound(2.0f), pbsSecond = sndtestStaticSound(2.0f);
  COwnSoundList osl;
  osl.Create(8);
  ASSERT_EQ(osl.osl_apscChannels.Count(), 8);
  // Eight channels are numbered 0 to 7, so 8 is the first index out of range and gives null.
  EXPECT_EQ(osl.GetChannel(8), nullptr);
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(osl.GetChannel(i)->sc_hsslList.Get(), osl.osl_psslList);
  CSoundChannel &sc = *osl.GetChannel(0);
  sc.Play(pbsFirst.Get(), 0);
  const SFXHANDLE iVoice = sc.sc_iVoice;
  sc.Play(pbsSecond.Get(), 0);
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pbsSecond.Get());
  EXPECT_EQ(sc.sc_iVoice, iVoice);
  EXPECT_TRUE(osl.osl_psslList->HasChannel(&sc));
  EXPECT_FALSE(rss.rss_ssl.HasChannel(&sc));
  osl.Update(Time{0});
  const Handle<CSoundSyncList> hssl(osl.osl_psslList);
  osl.Destroy();
  EXPECT_EQ(hssl.Get(), nullptr);
  EXPECT_EQ(osl.GetChannel(0), nullptr);
}

}  // namespace
