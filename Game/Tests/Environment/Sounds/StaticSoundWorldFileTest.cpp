// A static sound in a world's file: neither its source nor its marker nor
// its properties are written, so the read sound makes both again at boot
// from what it saved, with the placed range at the placed spot, and an
// Autoplay sound starts.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <memory>
#include <vector>

namespace {

class StaticSoundWorldFile : public EntityCommandsFixture {
protected:
  CCoreFileTypesScope sswf_cft;
  std::unique_ptr<CRecordingSoundSystem> sswf_prss;
  SRandomState sswf_rsSaved{};
  CResourceFile *sswf_prfRead = nullptr;
  CWorld *sswf_pwoRead = nullptr;
  Ptr<CWorld> sswf_pwoFixture;  // the fixture's world waits while another is current

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    sswf_rsSaved = mth_rsRandom;
    sswf_prss = std::make_unique<CRecordingSoundSystem>(Now());
    RegisterClass("CStaticSoundEntity", "CStaticSoundProperties", 0x19002);
  }
  // Safe to call again: it lets go of the read file only.
  void ReleaseRead(void) {
    if (sswf_pwoRead != nullptr) {
      for (INDEX i = sswf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) sswf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (sswf_prfRead != nullptr) obDeleteObject(sswf_prfRead);
    sswf_prfRead = nullptr;
    sswf_pwoRead = nullptr;
    sswf_pwoFixture = nullptr;
  }
  void TearDown(void) override {
    ReleaseRead();
    sswf_prss.reset();
    mth_rsRandom = sswf_rsSaved;
    EntityCommandsFixture::TearDown();
  }

  // A world file holding the sound made from the properties as a level's
  // writer makes it (the properties go once the sound is made), written and
  // read back; the read world is current.
  CStaticSoundEntity *WriteAndReadBack(CStaticSoundProperties *pssp, CWorld *pwo) {
    CStaticSoundEntity *pen = new (mdTypeOf<CStaticSoundEntity>()) CStaticSoundEntity;
    pen->en_ulEntityID = 1;
    wldAddEntity(pen);
    pen->OnCreate(pssp);
    obDeleteObject(pssp);
    sswf_prfRead = tstReadBackResourceFile(pwo->GetFile());
    wldSetCurrentWorld(ecf_pwo, FALSE);
    for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
    obDeleteObject(pwo->GetFile());
    sswf_pwoRead = sswf_prfRead != nullptr ? dynamic_cast<CWorld *>(sswf_prfRead->GetDefaultResource().Get()) : nullptr;
    if (sswf_pwoRead == nullptr) return nullptr;
    wldSetCurrentWorld(sswf_pwoRead, FALSE);
    std::vector<CStaticSoundEntity *> apen;
    for (INDEX i = 0; i < sswf_pwoRead->wo_cenEntities.Count(); i++) {
      if (auto *penRead = dynamic_cast<CStaticSoundEntity *>(sswf_pwoRead->wo_cenEntities[i])) apen.push_back(penRead);
    }
    EXPECT_EQ(apen.size(), 1u);
    return apen.size() == 1 ? apen[0] : nullptr;
  }
};

}  // namespace

TEST_F(StaticSoundWorldFile, AReadSoundBootsWithItsPlacedSourceAndMarkerAndAutoplayStarts) {
  const struct {
    const char *strCase;
    BOOL bAutoPlay;
  } aCases[] = {{"autoplay", TRUE}, {"scripted", FALSE}};
  const QuatVect qvAt(Quaternion::Identity(), Vector3f(4, 1.5f, -6));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    ReleaseRead();
    sswf_pwoFixture = ecf_pwo;
    // A world without scripts: the file holds only what the sound brings.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    CWorld *pwo = wldCreateEmptyWorldFile();
    wldSetCurrentWorld(pwo, FALSE);
    CStaticSoundProperties *pssp = new (mdTypeOf<CStaticSoundProperties>()) CStaticSoundProperties;
    {
      // Kept by the file and the properties only: it goes with the file.
      Ptr<CStaticSound> pbs = sndtestStaticSound(3.0f);
      pwo->GetFile()->AssignResourceID(pbs.Get(), -1);
      pssp->ep_pbsSound = Ptr<CBaseSound>(pbs.Get());
    }
    pssp->ep_qvPlacement = qvAt;
    pssp->ep_fVolume = 0.5f;
    pssp->ep_fPitch = 1.5f;
    pssp->ep_fPitchRnd = 0.0f;
    pssp->ep_fHotSpot = 4.0f;
    pssp->ep_fFallOff = 40.0f;
    pssp->ep_iConeAngle = 90;
    pssp->ep_iSoftAngle = 120;
    pssp->ep_fConeVolume = 0.25f;
    pssp->ep_bAutoPlay = c.bAutoPlay;
    pssp->ep_fDelayPlay = 0.0f;
    CStaticSoundEntity *pen = WriteAndReadBack(pssp, pwo);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_hss.Get(), nullptr);
    // The sound's samples come back as a loaded sound's do.
    ASSERT_NE(pen->en_pbs.Get(), nullptr);
    sndtestUpload(static_cast<CStaticSound *>(pen->en_pbs.Get()), 3.0f);
    pen->OnBoot();
    CSoundSource *pss = pen->en_hss.Get();
    ASSERT_NE(pss, nullptr);
    EXPECT_EQ(pss->as_penOwner, pen);
    ASSERT_NE(pen->en_hre.Get(), nullptr);
    EXPECT_EQ(pen->en_hre->GetAbsolutePlacement().v, qvAt.v);
    EXPECT_EQ(pen->CEntity::GetPlacement().v, qvAt.v);
    const CSoundChannel &sc = *pen->GetChannel();
    EXPECT_EQ(sc.sc_fHotSpot, 4.0f);
    EXPECT_EQ(sc.sc_fFallOff, 40.0f);
    EXPECT_EQ(sc.sc_fConeVolume, 0.25f);
    EXPECT_EQ(sc.sc_slInnerConeAngle, 90);
    EXPECT_EQ(sc.sc_slOuterConeAngle, 120);
    EXPECT_EQ(pen->GetRelevantDistance(), 40.0f);
    // Booted twice, nothing is made again.
    pen->OnBoot();
    EXPECT_EQ(pen->en_hss.Get(), pss);
    // The Autoplay start is due at once.
    timSetCurrentTime(Now() + ectDelay(0.1f));
    sswf_pwoRead->wo_psdScripting->Step();
    EXPECT_EQ(sc.IsPlaying(), c.bAutoPlay);
    if (!c.bAutoPlay) continue;
    ASSERT_NE(sc.sc_pbsPlaying.Get(), nullptr);
    EXPECT_EQ(sc.sc_pbsPlaying->bs_fDuration, 3.0f);
    EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));
    EXPECT_EQ(sc.sc_fVolume, 0.5f);
    EXPECT_EQ(sc.sc_fPitch, 1.5f);
  }
}
