// Sound schemes from outside bytes: a scheme with its chain of base schemes
// read through the metadata reader, terms looked up along the chain (which
// may come back to a scheme), and the per-platform optimisation for every
// platform mask. A chosen variation is always one of the term's.

#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include <algorithm>
#include <vector>

namespace {

// The schemes of the chain, each once.
std::vector<CSoundScheme *> SsfChain(CSoundScheme *pss) {
  std::vector<CSoundScheme *> apss;
  while (pss != nullptr && std::find(apss.begin(), apss.end(), pss) == apss.end()) {
    apss.push_back(pss);
    pss = pss->ss_pssBase.Get();
  }
  return apss;
}

BOOL SsfIsVariationOfChain(const std::vector<CSoundScheme *> &apss, const CWeightedSound *pws) {
  for (CSoundScheme *pss : apss) {
    for (INDEX i = 0; i < pss->ss_apsisSounds.Count(); i++) {
      const CStaticStackArray<CWeightedSound> &aws = pss->ss_apsisSounds[i].sis_awsWeightedSounds;
      for (INDEX j = 0; j < aws.Count(); j++) {
        if (&aws[j] == pws) return TRUE;
      }
    }
  }
  return FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CSoundScheme> pss = sndNewSoundScheme();
  CSoundInScheme &sis = pss->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("Fire");
  sis.sis_ulAutooptimizedPlatforms = PLA_XENON;
  for (INDEX i = 0; i < 3; i++) {
    CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
    ws.ws_iWeight = i;
    ws.ws_ulPlatforms = i == 2 ? PLA_PC : 0xFFFFFFFFUL;
  }
  pss->ss_pssBase = sndNewSoundScheme();
  pss->ss_pssBase->ss_apsisSounds.Push().sis_idName = IDENT("Reload");
  pss->ss_pssBase->ss_apsisSounds[0].sis_awsWeightedSounds.Push();
  fuzzWriteSeed("SoundSchemeFuzz", "chain", mdlFuzzWrittenBytes(mdTypeOf<CSoundScheme>(), pss.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CSoundScheme> pss = texFuzzReadObject<CSoundScheme>(pubData, ctBytes);
  if (pss.Get() == nullptr) return 0;
  const std::vector<CSoundScheme *> apss = SsfChain(pss);
  for (const char *strTerm : {"Fire", "Reload", "", "Missing"}) {
    const CWeightedSound *pws = CSoundScheme::GetSound(pss, IDENT(strTerm));
    FUZZ_CHECK(pws == nullptr || SsfIsVariationOfChain(apss, pws));
  }
  for (ULONG ulMask = 0; ulMask < 16; ulMask++) {
    for (CSoundScheme *p : apss) {
      p->Finalize(ulMask);
      for (INDEX i = 0; i < p->ss_apsisSounds.Count(); i++) {
        const CSoundInScheme &sis = p->ss_apsisSounds[i];
        for (INDEX j = 0; j < sis.sis_awsWeightedSounds.Count(); j++) {
          FUZZ_CHECK((sis.sis_awsWeightedSounds[j].ws_ulPlatforms & ulMask) != 0);
        }
        CSoundScheme::GetSound(p, sis.sis_idName);
      }
    }
  }
  // Cut from the end, so that no scheme is touched after its release: a
  // chain that loops frees its schemes too.
  for (auto it = apss.rbegin(); it != apss.rend(); ++it) (*it)->ss_pssBase = nullptr;
  return 0;
}
