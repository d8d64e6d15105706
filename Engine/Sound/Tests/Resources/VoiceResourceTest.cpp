// Voice definitions read from XML: records, texts and their sounds in file
// order, the entities, the header that recognises the file and the words
// whose absence fails the whole file.

#include "Engine/Sound/Resources/Voices/VoiceResource.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Tests/Resources/SoundContentFixture.h"
#include <cstring>
#include <string>

namespace {

// Turns voice XML into records in two ways. Load writes a real file and fetches it through the
// resource stock, while LoadFromMemory hands a memory stream straight to the file type, whose
// messages then name "<memory stream>". Both return null on failure and leave any error in the
// context. A file from LoadFromMemory belongs to the test, which deletes it with obDeleteObject.
class VoiceResources : public SoundContentFixture {
protected:
  void SetUp() override {
    SoundContentFixture::SetUp();
    WriteWave("Temp/Voices/Hi.wav");
    // The 32 comes back as bs_slSize of the second sound in the load test, which ties that entry
    // to this wave.
    WriteWave("Temp/Voices/Bye.wav", 32);
  }
  // Loads the text through the stock; the voice resource, or null with the
  // failure in the context.
  static CVoiceResource *Load(CExceptionContext &ec, const std::string &strText) {
    // Each call gets a new name, Lines0.xml, then Lines1.xml, so it cannot meet a file that an
    // earlier call left in the stock.
    static INDEX _iFile = 0;
    const CString strName = CString::PrintF("Temp/Voices/Lines%1.xml", _iFile++);
    // An ASSERT cannot stand in a function that returns a value, so a failed write is recorded and
    // the load still runs.
    EXPECT_TRUE(stfWriteFile(strName, std::vector<UBYTE>(strText.begin(), strText.end())));
    CResourceFile *prf = resObtainResourceFile_t(ec, strName, 3);
    if (prf == nullptr) return nullptr;
    Ptr<CResource> pres = prf->GetDefaultResource();
    // pres ends with this function, so the caller holds no reference: the pointer lasts only as
    // long as something else keeps the resource alive.
    return static_cast<CVoiceResource *>(pres.Get());
  }
  // Reads the text straight through the file type.
  static CResourceFile *LoadFromMemory(CExceptionContext &ec, const std::string &strText, BOOL &bRecognized) {
    CStream strm;
    strm.CreateMemoryStream_t(ec, strText.data(), (SLONG)strText.size());
    CVoiceResourceFileType vrft;
    // Load_t gets the same stream with no seek between, so it goes on from where recognition left
    // it. bRecognized tells the caller whether a null means a refused header or a failed load.
    bRecognized = vrft.RecognizeHeaderForLoading_t(ec, strm);
    if (!bRecognized) return nullptr;
    return vrft.Load_t(ec, strm);
  }
};

}  // namespace

TEST_F(VoiceResources, RecordsTextsAndSoundsLoadInFileOrder) {
  CExceptionContext ec;
  // The byte order mark, the mix of CRLF and LF and the blanks around one FILE must leave no trace
  // in the records.
  CVoiceResource *pvr = Load(ec,
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VOICES>\n"
    "  <VOICE>\n    <ID>Greeting</ID>\n"
    "    <TEXT><VALUE>Hello &amp;lt; &lt;there&gt; &quot;you&quot; &apos;n&apos; &amp;</VALUE>\n"
    "      <SOUND><FILE>Temp/Voices/Hi.wav</FILE></SOUND>\n"
    "      <SOUND> <FILE>Temp/Voices/Bye.wav</FILE> </SOUND>\n"
    "    </TEXT>\n"
    "    <TEXT><VALUE>Two\nlines</VALUE></TEXT>\n"
    "  </VOICE>\n"
    "  <VOICE><ID>Quiet</ID></VOICE>\n"
    "</VOICES>\n");
  ASSERT_NE(pvr, nullptr) << ec.GetText();
  ASSERT_EQ(pvr->vrs_avrVoiceRecords.Count(), 2);
  const CVoiceRecord &vr = pvr->vrs_avrVoiceRecords[0];
  EXPECT_EQ(vr.vr_idID, IDENT("Greeting"));
  ASSERT_EQ(vr.vr_avtTexts.Count(), 2);
  // Entities are decoded once: "&amp;lt;" gives "&lt;". Decoding the result again would turn it
  // into "<".
  EXPECT_STREQ(vr.vr_avtTexts[0].vt_strText, "Hello &lt; <there> \"you\" 'n' &");
  ASSERT_EQ(vr.vr_avtTexts[0].vt_apssSoundFiles.Count(), 2);
  EXPECT_STREQ(obGetOwningFileName(vr.vr_avtTexts[0].vt_apssSoundFiles[0].Get()), "Temp/Voices/Hi.wav");
  EXPECT_STREQ(obGetOwningFileName(vr.vr_avtTexts[0].vt_apssSoundFiles[1].Get()), "Temp/Voices/Bye.wav");
  EXPECT_EQ(vr.vr_avtTexts[0].vt_apssSoundFiles[1]->bs_slSize, 32);
  EXPECT_STREQ(vr.vr_avtTexts[1].vt_strText, "Two\nlines");
  EXPECT_EQ(vr.vr_avtTexts[1].vt_apssSoundFiles.Count(), 0);
  EXPECT_EQ(pvr->vrs_avrVoiceRecords[1].vr_idID, IDENT("Quiet"));
  // A voice needs its ID but no TEXT, so this record stays, with an empty list.
  EXPECT_EQ(pvr->vrs_avrVoiceRecords[1].vr_avtTexts.Count(), 0);
}

TEST_F(VoiceResources, ARootWithoutVoicesLoadsEmptyAndAFileWithoutTheDeclarationIsNotOne) {
  // The second text never closes its root and the third goes on with plain words. Both simply end
  // the list of voices, without an error.
  for (const char *strText : {"<?xml version=\"1.0\"?>\n<VOICES>\n</VOICES>\n", "<?xml?>\n<VOICES>",
                              "<?xml?>\n<VOICES>  trailing words"}) {
    CExceptionContext ec;
    BOOL bRecognized = FALSE;
    CResourceFile *prf = LoadFromMemory(ec, strText, bRecognized);
    ASSERT_NE(prf, nullptr) << strText << ec.GetText();
    Ptr<CResource> pres = prf->GetDefaultResource();
    ASSERT_NE(pres.Get(), nullptr);
    EXPECT_EQ(static_cast<CVoiceResource *>(pres.Get())->vrs_avrVoiceRecords.Count(), 0);
    // The reference is dropped first, so the test holds nothing of the file when it deletes it.
    pres = nullptr;
    obDeleteObject(prf);
  }
  // Both the declaration and the root are needed; a stream not recognised
  // stays where it was for the next file type.
  for (const char *strText : {"<VOICES><VOICE><ID>A</ID></VOICE></VOICES>", "<?xml?>\n<VOICE>", "<?xm", ""}) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, strText, (SLONG)strlen(strText));
    CVoiceResourceFileType vrft;
    EXPECT_FALSE(vrft.RecognizeHeaderForLoading_t(ec, strm)) << strText;
    // Refusing is a normal answer, also for "<?xm" and the empty text, which end before the
    // declaration is complete: it must not raise an exception.
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(strm.GetPos(), 0) << strText;
  }
  CVoiceResourceFileType vrft;
  // The extension matches in either case, but as a whole: ".xmlx" is refused.
  EXPECT_TRUE(vrft.CanLoad("Content/Voices/Lines.XML"));
  EXPECT_FALSE(vrft.CanLoad("Content/Voices/Lines.xmlx"));
}

TEST_F(VoiceResources, AMissingWordOrSoundFailsTheWholeFile) {
  struct SCase {
    const char *strText;
    const char *strError;
  };
  // Each text breaks off or goes wrong at one point, and the error names the word wanted there. In
  // the first, TEXT comes where the ID must be. The last two also lack </TEXT>, yet the error
  // expected is that of the sound.
  const SCase acCases[] = {
    {"<?xml?>\n<VOICES><VOICE><TEXT><VALUE>x</VALUE></TEXT></VOICE>", "<memory stream> : Expected word <ID>"},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT></TEXT></VOICE>", "<memory stream> : Expected word <VALUE>"},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT><VALUE>x</VALUE></VOICE>", "<memory stream> : Expected word </TEXT>"},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT><VALUE>x</VALUE><SOUND></SOUND></TEXT></VOICE>",
     "<memory stream> : Expected word <FILE>"},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT><VALUE>x</VALUE><SOUND><FILE>Temp/Voices/Hi.wav</FILE></TEXT>",
     "<memory stream> : Expected word </SOUND>"},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT><VALUE>never closed", "<memory stream> : Expected word </VALUE>"},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT><VALUE>x</VALUE><SOUND><FILE>../Voices/Hi.wav</FILE></SOUND>",
     "Sound file is not a content path."},
    {"<?xml?>\n<VOICES><VOICE><ID>A</ID><TEXT><VALUE>x</VALUE><SOUND><FILE>Temp/Voices/None.wav</FILE></SOUND>",
     "Cannot load sound."},
  };
  for (const SCase &c : acCases) {
    CExceptionContext ec;
    BOOL bRecognized = FALSE;
    EXPECT_EQ(LoadFromMemory(ec, c.strText, bRecognized), nullptr) << c.strText;
    // The header was accepted, so the null above came from Load_t.
    EXPECT_TRUE(bRecognized);
    EXPECT_NE(strstr(ec.GetText(), c.strError), nullptr) << c.strText << " gave " << ec.GetText();
  }
  // Through the stock nothing of the bad file stays.
  CExceptionContext ec;
  // The first voice is complete and the second lacks its ID. The good record does not save the
  // file: the result is null.
  EXPECT_EQ(Load(ec, "<?xml?>\n<VOICES><VOICE><ID>A</ID></VOICE><VOICE><TEXT>"), nullptr);
  EXPECT_TRUE(ec.HasException());
}

TEST_F(VoiceResources, VoiceFilesAreNeverSaved) {
  CExceptionContext ec;
  BOOL bRecognized = FALSE;
  CResourceFile *prf = LoadFromMemory(ec, "<?xml?>\n<VOICES></VOICES>", bRecognized);
  ASSERT_NE(prf, nullptr);
  CVoiceResourceFileType vrft;
  // CanSave turns down only the null here. For a real file the refusal comes from Save_t, as an
  // exception in ec.
  EXPECT_TRUE(vrft.CanSave(prf));
  EXPECT_FALSE(vrft.CanSave(nullptr));
  CStream strm;
  strm.CreateMemoryStream();
  vrft.Save_t(ec, strm, prf);
  EXPECT_NE(strstr(ec.GetText(), "Saving of xml files is not supported."), nullptr) << ec.GetText();
  obDeleteObject(prf);
}

TEST_F(VoiceResources, TheSoundServiceOffersVoiceDefinitionsForEditingWhileItRuns) {
  // With the service stopped first, the first check can expect no entry.
  svcStopSound();
  const BOOL bBrowsing = resGetBrowseInfo() != nullptr;
  // Offered dereferences the browse info, so it has to exist before the first call. It is started
  // only if it was not running, and stopped at the end under the same condition.
  if (!bBrowsing) svcStartResourceBrowseInfo();
  auto Offered = []() {
    // The list is fetched anew on each call, since starting and stopping the sound service changes
    // it.
    const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
    for (INDEX i = 0; i < arbi.Count(); i++) {
      const SResourceBrowseInfo &rbi = arbi[i];
      if (strcmp(rbi.rbi_strClass, "CVoiceResource") == 0 && strcmp(rbi.rbi_strTitle, "Voice definitions") == 0 &&
          strcmp(rbi.rbi_strFilter, "*.xml") == 0 && strcmp(rbi.rbi_strCreate, "CVoiceResource") == 0 &&
          strcmp(rbi.rbi_strName, "Voice resource") == 0) {
        return TRUE;
      }
    }
    return FALSE;
  };
  EXPECT_FALSE(Offered());
  svcStartSound();
  EXPECT_TRUE(Offered());
  svcStopSound();
  EXPECT_FALSE(Offered());
  if (!bBrowsing) svcStopResourceBrowseInfo();
  // The sound service is left running for the tests that follow.
  svcStartSound();
}
