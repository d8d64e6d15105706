// Voice definitions from outside bytes, read through their file type; the
// sounds they name resolve to a fixture sound stocked as
// "Content/Fuzz/Voice.wav". Whatever the bytes, a file either fails whole or
// gives records whose every sound is the fixture.

#include "Engine/Sound/Fuzz/SoundFuzzing.h"
#include "Engine/Sound/Resources/Voices/VoiceResource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"

namespace {

#define VRF_SOUND FUZZ_FOLDER "Voice.wav"

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("VoiceResourceFuzz", "voices",
                "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<VOICES>\n<VOICE><ID>Hi</ID>\n"
                "<TEXT><VALUE>Hello &amp;lt; &lt;you&gt;</VALUE><SOUND><FILE>Content/Fuzz/Voice.wav</FILE></SOUND></TEXT>\n"
                "<TEXT><VALUE>Bye</VALUE></TEXT></VOICE>\n<VOICE><ID>Quiet</ID></VOICE>\n</VOICES>\n");
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  CRecordingSoundSystem rss;
  CStaticSound *pssFixture = sndFuzzStockSound(VRF_SOUND);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, pubData, (SLONG)ctBytes);
  CVoiceResourceFileType vrft;
  if (vrft.RecognizeHeaderForLoading_t(ec, strm)) {
    CResourceFile *prf = vrft.Load_t(ec, strm);
    FUZZ_CHECK((prf == nullptr) == (ec.HasException() != 0));
    if (prf != nullptr) {
      Ptr<CResource> pres = prf->GetDefaultResource();
      const CVoiceResource *pvr = static_cast<const CVoiceResource *>(pres.Get());
      FUZZ_CHECK(pvr != nullptr);
      for (INDEX iRecord = 0; iRecord < pvr->vrs_avrVoiceRecords.Count(); iRecord++) {
        const CVoiceRecord &vr = pvr->vrs_avrVoiceRecords[iRecord];
        for (INDEX iText = 0; iText < vr.vr_avtTexts.Count(); iText++) {
          const CVoiceText &vt = vr.vr_avtTexts[iText];
          for (INDEX i = 0; i < vt.vt_apssSoundFiles.Count(); i++) FUZZ_CHECK(vt.vt_apssSoundFiles[i].Get() == pssFixture);
        }
      }
      pres = nullptr;
      obDeleteObject(prf);
    }
  }
  fuzzForgetFiles();
  return 0;
}
