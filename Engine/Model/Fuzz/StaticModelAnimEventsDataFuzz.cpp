// A static model's animation-event data from outside bytes, as a saved game
// gives it back: its ring position and its lists of sounds and effects to
// end. Whatever was read, the ring hands out five sources for overlapping
// sounds without leaving the ring, and the record goes with all it owns.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

class CFuzzEventSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFuzzEventSound>(); }
};
constexpr SDeclRecord _adrStaticModelAnimEventsDataFuzz[] = {
  mdStruct<CFuzzEventSound>("CFuzzEventSound").Base("CStaticSound"),
};
MD_DECLARE_BLOCK("StaticModelAnimEventsDataFuzz", "StaticModelAnimEventsDataFuzz", _adrStaticModelAnimEventsDataFuzz);

// The model start-up, the script objects, the game's handler class and a
// silent sound back end with a world's sound list, once a process.
void Start(void) {
  mdlFuzzStart();
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  mdDeclareModuleBlocks("ScriptLua");
  mdDeclareModuleBlocks("BrovikVimo_Project");
  if (modFindModule("StaticModelAnimEventsDataFuzz") == nullptr) mdDeclareModule("StaticModelAnimEventsDataFuzz");
  CExceptionContext ec;
  sfxStartupAPI_Select(ec, SFX_API_NULL);
  FUZZ_CHECK(!ec.HasException());
  static CSoundSyncList *pssl = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  wldSetCurrentSyncLists(pssl, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  Start();
  CStaticModelAnimEventsData *psmaed =
    memNewTypedObject<CStaticModelAnimEventsData>(mdTypeOf<CStaticModelAnimEventsData>());
  psmaed->Setup(Handle<CEntity>(), Handle<CAspect>(), 10.0f, 50.0f);
  psmaed->smaed_iLastSoundSrc = 2;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(), psmaed->smaed_csoSoundAnimEventsToTerminate, 3);
  CEffectAnimEventToTerminate::Add(Handle<CParticleEffectEntity>(), psmaed->smaed_csoEffectAnimEventsToTerminate, 4);
  fuzzWriteSeed("StaticModelAnimEventsDataFuzz", "ring",
                mdlFuzzWrittenBytes(mdTypeOf<CStaticModelAnimEventsData>(), psmaed));
  obDeleteObject(psmaed);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  Start();
  CStaticModelAnimEventsData *psmaed = texFuzzReadObject<CStaticModelAnimEventsData>(pubData, ctBytes);
  if (psmaed == nullptr) return 0;
  FUZZ_CHECK(psmaed->smaed_iLastSoundSrc >= 0 && psmaed->smaed_iLastSoundSrc < SMAED_SOUND_SOURCES);
  psmaed->Setup(Handle<CEntity>(), Handle<CAspect>(), psmaed->smaed_fSoundHotSpot, psmaed->smaed_fSoundFallOff);

  static Ptr<CBaseSound> pbs;
  if (pbs.Get() == nullptr) {
    CFuzzEventSound *pfes = new (mdTypeOf<CFuzzEventSound>()) CFuzzEventSound;
    sndtestUpload(pfes, 1.0f);
    pbs = pfes;
  }
  CSoundSource *apss[5];
  for (INDEX i = 0; i < 5; i++) {
    apss[i] = psmaed->ObtainSoundSource();
    FUZZ_CHECK(apss[i] != nullptr);
    FUZZ_CHECK(psmaed->smaed_apssSoundSources[psmaed->smaed_iLastSoundSrc] == apss[i]);
    apss[i]->Play(pbs, SCF_LOOPING);
  }
  // Four sounds at once at most: the fifth took the first one's source.
  FUZZ_CHECK(apss[4] == apss[0]);
  obDeleteObject(psmaed);
  return 0;
}
