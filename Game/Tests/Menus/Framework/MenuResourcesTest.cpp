// The menu resource set: the files of its slots, the sounds of the menu
// commands loaded and played, missing files leaving empty slots without a
// word, and the presets the palette and the set load.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Resources/SoundService.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace pit;

namespace {

#define MRT_FOLDER "Temp/MenuResourcesTest/"

class MenuResources : public InstanceFixture {
protected:
  CCoreFileTypesScope mr_cft;
  std::unique_ptr<CRecordingSoundSystem> mr_prss;
  std::unique_ptr<CSoundTestSigning> mr_psts;
  Ptr<CMenuPalette> mr_pmpSaved;
  std::vector<std::string> mr_astrWritten;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    mdDeclareModuleBlocks("ProcRender");
    // TearDown clears the whole replacement list, so it must hold nothing of anyone else's to
    // begin with.
    ASSERT_EQ(resGetReplaceHistoryCount(), 0);
    mr_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    mr_psts = std::make_unique<CSoundTestSigning>();
    // Started once the recording sound system and the signing exist; TearDown stops it before
    // letting go of them.
    svcStartSound();
    mr_pmpSaved = menGetMenuPalette();
    // With no palette and an empty set, whatever a test finds later was loaded by that test.
    menSetMenuPalette(nullptr);
    menGetResourceSet().Clear();
  }
  void TearDown(void) override {
    // The states go first, as their channels may still hold sounds; the set and the palette drop
    // theirs before the unused stock is freed.
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    menGetResourceSet().Clear();
    menSetMenuPalette(mr_pmpSaved);
    mr_pmpSaved = nullptr;
    resClearReplaceHistory();
    resFreeUnusedStock();
    svcStopSound();
    mr_psts.reset();
    mr_prss.reset();
    CExceptionContext ec;
    for (const std::string &str : mr_astrWritten) {
      // StandIn notes the name before anything is written, so a failed write can leave a name
      // without a file.
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
    }
    InstanceFixture::TearDown();
  }
  // The content's file stands for a file of the test's own folder.
  CString StandIn(const char *strContentFile, const char *strName) {
    const CString strFile = CString(MRT_FOLDER) + strName;
    // From here a load of the content name opens the test's file, and the resource reports the
    // test's name, as the GetFileName checks show.
    resAddFileNameReplacement(strContentFile, strFile.ConstData());
    mr_astrWritten.push_back(strFile.ConstData());
    return strFile;
  }
  void WriteWave(const char *strContentFile, const char *strName) {
    const CString strFile = StandIn(strContentFile, strName);
    // A failed ASSERT leaves just this helper; the failure is recorded and the calling test goes
    // on.
    ASSERT_TRUE(stfWriteFile(strFile, stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", 64)})));
  }
  // The resource saved as the default of the stand-in, signed as content
  // is, and let go of.
  void WriteResource(const char *strContentFile, const char *strName, CResource *pres) {
    const CString strFile = StandIn(strContentFile, strName);
    // Holds the resource until the return, so callers pass a new object and do not use it
    // afterwards.
    Ptr<CResource> presHeld(pres);
    tstWriteResourceFile(strFile, presHeld);
    resFreeUnusedStock();
    std::vector<UBYTE> aub;
    {
      // The stream has to be gone before the same file is written again, hence the inner block.
      CExceptionContext ec;
      CStream strm;
      strm.Open_t(ec, strFile, "rU");
      // Cut off at 0: a negative size would turn into a huge unsigned one.
      aub.resize((size_t)std::max<SLONG>(strm.GetSize(), 0));
      if (!aub.empty()) strm.Read_t(ec, aub.data(), (SLONG)aub.size());
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
    }
    ASSERT_TRUE(stfWriteFile(strFile, aub));
  }
  // A menu state with its screen, whose channels play the menu sounds.
  CMenuState *StartMenuState(void) {
    CMenuState *pmst = new CMenuState("CTestScreen", 0.0f, nullptr);
    // The queue takes the state and ProcessFrame starts it; the returned pointer is meant for use
    // until the queue is cleared.
    if_ppi->pi_jsqStates.Append(pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    return pmst;
  }
  static INDEX CountPlaying(CMenuState *pmst, CBaseSound *pbs) {
    COwnSoundList &osl = pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      // A null pbs counts every playing channel; otherwise the sound must be the very same object.
      if (psc->IsPlaying() && (pbs == nullptr || psc->sc_pbsPlaying.Get() == pbs)) ct++;
    }
    return ct;
  }
};

TEST_F(MenuResources, TheSlotsHaveTheirContentFiles) {
  const struct {
    INDEX iSlot;
    const char *strFile;
  } aSounds[] = {
    {MSS_SELECT, "Content/BrovikVimo/Sounds/Menu/Select2.wav"},
    {MSS_BACK, "Content/BrovikVimo/Sounds/Menu/Back2.wav"},
    {MSS_MOVE, "Content/BrovikVimo/Sounds/Menu/Move1.wav"},
    {MSS_ERROR, "Content/BrovikVimo/Sounds/Menu/Error.wav"},
    {MSS_SPARE, ""},
    {MSS_SCORE_ZERO, "Content/BrovikVimo/Sounds/Menu/Score_Zero.wav"},
    {MSS_COUNT, ""},
    {-1, ""},
  };
  // The spare slot and the two numbers outside the range must give an empty string and not null,
  // which EXPECT_STREQ tells apart.
  for (const auto &s : aSounds) EXPECT_STREQ(menGetMenuSoundFile(s.iSlot), s.strFile) << s.iSlot;
  // A name without a folder takes the folder of the one before it.
  const struct {
    INDEX iSlot;
    const char *strFile;
  } aTextures[] = {
    {MTS_UPPER_BACKGROUND_BAR, "Content/BrovikVimo/Textures/Menu/Upper_background_bar.tex"},
    {MTS_MOUSE_POINTER, "Content/BrovikVimo/Textures/Menu/MousePointer.tex"},
    {MTS_BACKGROUND_GRID, "Content/BrovikVimo/Textures/Menu/BcgGrid.rsc"},
    {MTS_THUMBNAIL_MASK, "Content/BrovikVimo/Textures/Thumbnails/Mask.tex"},
    {MTS_COMMUNICATOR_MUTED, "Content/BrovikVimo/Textures/Thumbnails/LI_CommunicatorMUTED.tex"},
    {MTS_ORVANTA_TEXTBOX_TILE, "Content/BrovikVimo/Textures/Interface/Orvanta/Orvanta_TextBox_Tile.tex"},
    {MTS_EXTRA_MENU_TEXTBOX_TILE_H, "Content/BrovikVimo/Textures/Menu/ExtraMenu_TextBox_Tile_H.tex"},
    {MTS_ORVANTA_TEXTBOX_TILE_H, "Content/BrovikVimo/Textures/Interface/Orvanta/Orvanta_TextBox_Tile_H.tex"},
    {MTS_QUESTION_MARK, "Content/BrovikVimo/Textures/Menu/QuestionMark.tex"},
    {MTS_COUNT, ""},
  };
  for (const auto &t : aTextures) EXPECT_STREQ(menGetMenuTextureFile(t.iSlot), t.strFile) << t.iSlot;
}

TEST_F(MenuResources, OkPlaysTheSelectSoundAndAMissingBackSoundPlaysNothing) {
  WriteWave("Content/BrovikVimo/Sounds/Menu/Select2.wav", "Select2.wav");
  // Collects from here on, so it has to exist before the state starts and loads the set.
  CLogLines ll(LL_ERROR | LL_WARNING);
  CMenuState *pmst = StartMenuState();  // loads the set
  CBaseSound *pbsSelect = menGetResourceSet().GetSound(MSS_SELECT);
  ASSERT_NE(pbsSelect, nullptr);
  EXPECT_STREQ(pbsSelect->GetFileName().ConstData(), MRT_FOLDER "Select2.wav");
  for (INDEX iSlot = MSS_BACK; iSlot < MSS_COUNT; iSlot++) {
    EXPECT_EQ(menGetResourceSet().GetSound(iSlot), nullptr) << iSlot;
  }
  // The missing sounds are not told; only the palette names its files.
  for (const std::string &strLine : ll.Lines()) {
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(strLine.rfind("Menu palette: missing file \"", 0), 0u) << strLine;
  }

  // Back's slot is empty and left has no sound, so neither may take a channel; OK after them shows
  // that playing works.
  menPlayCommandSound(MC_BACK);
  menPlayCommandSound(MC_LEFT);
  EXPECT_EQ(CountPlaying(pmst, nullptr), 0);
  menPlayCommandSound(MC_OK);
  EXPECT_EQ(CountPlaying(pmst, pbsSelect), 1);

  // Once the content has it, back plays its own sound.
  WriteWave("Content/BrovikVimo/Sounds/Menu/Back2.wav", "Back2.wav");
  // The state loaded the set when it started, so the new file reaches its slot through this call.
  menLoadMenuSounds();
  CBaseSound *pbsBack = menGetResourceSet().GetSound(MSS_BACK);
  ASSERT_NE(pbsBack, nullptr);
  EXPECT_STREQ(pbsBack->GetFileName().ConstData(), MRT_FOLDER "Back2.wav");
  menPlayCommandSound(MC_BACK);
  EXPECT_EQ(CountPlaying(pmst, pbsBack), 1);
}

TEST_F(MenuResources, LoadingAgainReplacesWhatTheSlotsHeld) {
  Ptr<CStaticSound> psnd = sndtestStaticSound(1.0f);
  // The slot adds a second reference; the count of 1 after loading shows that it was released.
  menGetResourceSet().mrs_apsndSounds[MSS_MOVE] = psnd.Get();
  WriteWave("Content/BrovikVimo/Sounds/Menu/Score_Zero.wav", "Score_Zero.wav");
  menLoadMenuSounds();
  EXPECT_EQ(menGetResourceSet().GetSound(MSS_MOVE), nullptr);
  EXPECT_EQ(psnd->so_ctReferences, 1);
  EXPECT_NE(menGetResourceSet().GetSound(MSS_SCORE_ZERO), nullptr);
  EXPECT_EQ(menGetResourceSet().GetSound(MSS_SPARE), nullptr);
}

TEST_F(MenuResources, PresetsLoadWhereTheyAreAndAMissingOneLeavesItsSlotNull) {
  WriteResource("Content/BrovikVimo/Presets/PostProcessing/Menu.rsc", "Menu.rsc",
                new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset);
  CImageMatrix *pimGrid = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  pimGrid->wim_slHSize = 64;
  WriteResource("Content/BrovikVimo/Textures/Menu/BcgGrid.rsc", "BcgGrid.rsc", pimGrid);

  CLogLines ll(LL_ERROR | LL_WARNING);
  // One out reference that held something before: a missing file empties it.
  Ptr<CPostProcessingPreset> pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  menLoadMenuPreset(pppp, "Content/BrovikVimo/Presets/PostProcessing/Missing.rsc");
  EXPECT_EQ(pppp.Get(), nullptr);
  menLoadMenuPreset(pppp, "Content/BrovikVimo/Presets/PostProcessing/Menu.rsc");
  EXPECT_NE(pppp.Get(), nullptr);

  // The code-built palette: the one preset there, the other slots null.
  menLoadPalette();
  CMenuPalette *pmp = menGetMenuPalette();
  ASSERT_NE(pmp, nullptr);
  // The same object, not an equal one: pppp still holds the loaded preset, and the palette must
  // share it.
  EXPECT_EQ(pmp->mp_ppppBackgroundLevelDimming.Get(), pppp.Get());
  EXPECT_EQ(pmp->mp_ppppDefaultPostprocess.Get(), nullptr);
  ASSERT_NE(pmp->mp_pimMainPanelGrid.Get(), nullptr);
  EXPECT_EQ(pmp->mp_pimMainPanelGrid->wim_slHSize, 64);
  EXPECT_EQ(pmp->mp_pimWidgetBorder.Get(), nullptr);

  // The set's image matrices load the same way; its textures stay empty.
  menLoadMenuTextures();
  EXPECT_EQ(menGetResourceSet().GetImageMatrix(MTS_BACKGROUND_GRID), pmp->mp_pimMainPanelGrid.Get());
  // The slot is filled, but with an image matrix, so asking for a texture gives null.
  EXPECT_EQ(menGetResourceSet().GetTexture(MTS_BACKGROUND_GRID), nullptr);
  for (INDEX iSlot = 0; iSlot < MTS_COUNT; iSlot++) {
    if (iSlot != MTS_BACKGROUND_GRID) EXPECT_EQ(menGetResourceSet().mrs_apresTextures[iSlot].Get(), nullptr) << iSlot;
  }
  // Only the palette names the files it did not find, each once: the two
  // there are not named, and the loaders themselves say nothing.
  const std::vector<std::string> astrLines = ll.Lines();
  // Missing.rsc above adds no line, or the count would be one too high. With 10 built-in files,
  // two of them there, 8 lines would be expected.
  EXPECT_EQ((INDEX)astrLines.size(), menGetBuiltInPaletteFileCount() - 2);
  for (const std::string &strLine : astrLines) {
    EXPECT_EQ(strLine.rfind("Menu palette: missing file \"", 0), 0u) << strLine;
    EXPECT_EQ(strLine.find("Menu.rsc"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("BcgGrid.rsc"), std::string::npos) << strLine;
  }
}

}  // namespace
