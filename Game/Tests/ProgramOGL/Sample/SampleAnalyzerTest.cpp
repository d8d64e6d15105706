// The program on the sample level: the player stands before the crate in
// the sun, which the level's script makes analysable, lifted to the
// player's eyes; the view ray starts the analysis as in a game. The analyser draws through
// the game's own frames, with the sample's record (the default timeline):
// 0.3 s in the frame closes in on the crate, 1.2 s in it scans, 2.5 s in
// the crate's tint pulses; each picture matches its reference. Once the
// timeline is over (3.75 s in; 3.5 s in it still runs) the crate's
// "Analyzed" handler has printed its line once, the crate cannot be
// analysed again and the player's brain analyses nothing. The analyser's
// tone played once the post-processing had risen. Under SDL's offscreen driver on Mesa's software
// renderer, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SAN_WIDTH = 640;
constexpr PIX SAN_HEIGHT = 480;

// With the default record the timeline ends 3.75 s in.
constexpr FLOAT SAN_END = 3.75f;
constexpr DOUBLE SAN_QUIT = 4.5;

// A picture: the analysis's time, its reference and what the frame showed.
struct SAnalyzerShot {
  FLOAT as_fTime;
  const char *as_strReference;
  std::vector<ULONG> as_aul;
  FLOAT as_fRenderedTime = -1.0f;  // the time the analyser's last frame ran at
};

// What a run saw; every run starts from a fresh one.
struct SAnalyzerRun {
  SAnalyzerShot ar_aas[3] = {
    {0.3f, "program_sample_analyzer_closing.ppm.gz", {}},
    {1.2f, "program_sample_analyzer_scanning.ppm.gz", {}},
    {2.5f, "program_sample_analyzer_pulsing.ppm.gz", {}},
  };
  INDEX ar_iFrame = -1;
  BOOL ar_bPlaced = FALSE;
  BOOL ar_bStarted = FALSE;
  Time ar_tmStarted{0};
  INDEX ar_iShotAsked = -1;
  // The analysis's times: of the first frame after which the crate could
  // no longer be analysed and the brain analysed nothing, and of the first
  // after which the analyser's source had played a sound (with the sound's
  // file); whether the crate could still be analysed 3.5 s in.
  FLOAT ar_fEnded = -1.0f;
  FLOAT ar_fSoundAt = -1.0f;
  std::string ar_strSound;
  FLOAT ar_fSoundSeconds = 0.0f;
  FLOAT ar_fFlagAt35 = -1.0f;
  // The crate's target rectangle in the picture of 1.2 s.
  Box2f ar_boxTarget;
};
SAnalyzerRun san;

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

CStaticModelEntity *SunCrate(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return nullptr;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(pwo->wo_cenEntities[i]);
    if (pen != nullptr && pen->en_strName == "SunCrate") return pen;
  }
  return nullptr;
}

// Runs before the frame's game work: the frame drawn after it is one step
// (0.1 s) later, which is what the analyser's fractions show at the next
// call.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(san.ar_iFrame);
  if (iFrame < 0) return;
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  CStaticModelEntity *penCrate = SunCrate();
  if (ppup == nullptr || penCrate == nullptr) return;
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  CAnalyzeObject *pao =
    phud != nullptr ? dynamic_cast<CAnalyzeObject *>(phud->FindElement(IDENT("CAnalyzeObject"))) : nullptr;
  if (pbr == nullptr || pao == nullptr) return;
  if (!san.ar_bPlaced) {
    // Three seconds in, the chapter has begun and the level's script has
    // made the crate analysable. The crate is lifted to the player's eyes
    // (the view ray runs straight ahead of them) and the player stands
    // 2 m before its face, looking at it.
    if (iFrame < 30 || !(penCrate->en_mfFlags & MF_CAN_BE_ANALYZED)) return;
    penCrate->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-12.0f, 1.5f, 20.0f)));
    ppup->Teleport(QuatVect(Quaternion::Identity(), Vector3f(-12.0f, 0.0f, 22.5f)), FALSE);
    san.ar_bPlaced = TRUE;
    return;
  }
  if (!san.ar_bStarted) {
    if (pbr->en_henAnalyzedEntity.Get() != penCrate) return;
    san.ar_bStarted = TRUE;
    san.ar_tmStarted = pbr->en_tmAnalyzeStarted;
  }
  const FLOAT fNow = (FLOAT)timToSeconds(prjGetCurrentTime() - san.ar_tmStarted);
  if (san.ar_iShotAsked >= 0) {
    san.ar_aas[san.ar_iShotAsked].as_fRenderedTime = pao->ao_fOverallFraction * SAN_END;
    if (san.ar_iShotAsked == 1) {
      san.ar_boxTarget = Box2f(pao->ao_fTargetLeft, pao->ao_fTargetTop, pao->ao_fTargetRight, pao->ao_fTargetBottom);
    }
    san.ar_iShotAsked = -1;
  }
  for (INDEX i = 0; i < 3; i++) {
    if (std::fabs(fNow + prg::PRG_FRAME_SECONDS - san.ar_aas[i].as_fTime) < 0.01f) {
      svtTakeScreenShot(san.ar_aas[i].as_aul);
      san.ar_iShotAsked = i;
    }
  }
  const CSoundChannel *psc = pao->ao_pssSound != nullptr ? pao->ao_pssSound->ss_pscChannel : nullptr;
  if (san.ar_fSoundAt < 0.0f && psc != nullptr && psc->sc_pbsPlaying.Get() != nullptr) {
    san.ar_fSoundAt = fNow;
    const CResourceFile *prf = psc->sc_pbsPlaying->GetFile();
    san.ar_strSound = prf != nullptr ? prf->GetName().ConstData() : "";
    san.ar_fSoundSeconds = psc->sc_pbsPlaying->bs_fDuration;
  }
  if (std::fabs(fNow - 3.5f) < 0.01f) san.ar_fFlagAt35 = (penCrate->en_mfFlags & MF_CAN_BE_ANALYZED) ? 1.0f : 0.0f;
  const BOOL bEnded = !(penCrate->en_mfFlags & MF_CAN_BE_ANALYZED) && pbr->en_henAnalyzedEntity.Get() == nullptr;
  if (san.ar_fEnded < 0.0f && bEnded) san.ar_fEnded = fNow;
  if (fNow > SAN_QUIT) sys_iQuitAfterFrames = 1;
}

// How many times the text is in the string.
INDEX CountOf(const std::string &str, const std::string &strText) {
  INDEX ct = 0;
  for (size_t i = str.find(strText); i != std::string::npos; i = str.find(strText, i + 1)) ct++;
  return ct;
}

TEST(ProgramSampleAnalyzer, TheCrateInTheSunIsAnalysedAsTheReferencesShow) {
  san = SAnalyzerRun();
  char strFolder[] = "/tmp/VimoSampleAnalyzerXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SAN_WIDTH, SAN_HEIGHT);
  prg::RunProgram(strFolder, "SampleAnalyzer",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 600" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleAnalyzer.log");
  ASSERT_TRUE(san.ar_bStarted) << "the view ray never started the analysis; log: " << strFolder;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  // The handler ran once, after the timeline's end and not before.
  EXPECT_EQ(CountOf(strLog, "Sample level: the crate in the sun was analysed"), 1) << strLog;
  EXPECT_EQ(san.ar_fFlagAt35, 1.0f);
  EXPECT_NEAR(san.ar_fEnded, SAN_END + 0.05f, 0.06f);
  // The tone played once the post-processing had risen (0.5 s in).
  EXPECT_NEAR(san.ar_fSoundAt, 0.6f, 0.01f);
  EXPECT_EQ(san.ar_strSound, "Content/BrovikVimo/Sounds/Sample/Analyze.wav");
  // The writer's tone, read whole: 0.35 s.
  EXPECT_NEAR(san.ar_fSoundSeconds, 0.35f, 0.001f);
  // The frame of 1.2 s sat on the crate's outline, about the middle of the
  // view (the crate 1 m across, 2 m before the eyes).
  EXPECT_NEAR((san.ar_boxTarget.x0 + san.ar_boxTarget.x1) / 2.0f, SAN_WIDTH / 2.0f, 2.0f);
  EXPECT_GT(san.ar_boxTarget.x1 - san.ar_boxTarget.x0, 200.0f);

  for (const SAnalyzerShot &as : san.ar_aas) {
    SCOPED_TRACE(as.as_strReference);
    ASSERT_EQ(as.as_aul.size(), (size_t)(SAN_WIDTH * SAN_HEIGHT)) << "no picture; log: " << strFolder;
    // The picture is of the frame the analyser drew at its time.
    EXPECT_NEAR(as.as_fRenderedTime, as.as_fTime, 0.01f);
    EXPECT_LE(prg::ShareDifferentFromReference(as.as_strReference, strFolder, SAN_WIDTH, SAN_HEIGHT, as.as_aul,
                                               prg::SPicRegion{0, 0, SAN_WIDTH, SAN_HEIGHT}),
              0.05f);
  }
  const std::vector<ULONG> &aulClosing = san.ar_aas[0].as_aul, &aulScanning = san.ar_aas[1].as_aul,
                           &aulPulsing = san.ar_aas[2].as_aul;
  // The frame's lines run across the whole view: 0.3 s in, the left one a
  // third of the way (0.3 of the 1 s of focusing) from the view's edge to
  // the crate's, then on the crate's edge. Above the crate they are lighter
  // and bluer than the sky and wall beside them.
  const auto Line = [&](const std::vector<ULONG> &aul, PIX x) {
    return svtMean(aul, SSvtRegion{x, 20, x + 1, 160});
  };
  const PIX xClosing = (PIX)std::floor(0.3f * san.ar_boxTarget.x0), xFocused = (PIX)std::floor(san.ar_boxTarget.x0);
  const Color3f colClosingLine = Line(aulClosing, xClosing), colClosingBeside = Line(aulClosing, xClosing - 6);
  EXPECT_GT(colClosingLine.b - colClosingBeside.b, 0.08f)
    << svtDescribe(colClosingLine) << " " << svtDescribe(colClosingBeside);
  const Color3f colFocusedLine = Line(aulScanning, xFocused), colFocusedBeside = Line(aulScanning, xFocused - 6);
  EXPECT_GT(colFocusedLine.b - colFocusedBeside.b, 0.08f)
    << svtDescribe(colFocusedLine) << " " << svtDescribe(colFocusedBeside);
  // Over the crate the overlay is blue, where the crate's wood is brown;
  // pulsing, the model's tint adds red to it.
  const SSvtRegion rgCrate{(PIX)san.ar_boxTarget.x0 + 30, (PIX)san.ar_boxTarget.y0 + 30, (PIX)san.ar_boxTarget.x1 - 40,
                           (PIX)san.ar_boxTarget.y1 - 40};
  const Color3f colScanned = svtMean(aulScanning, rgCrate), colPulsing = svtMean(aulPulsing, rgCrate);
  EXPECT_GT(colScanned.b, colScanned.r + 0.15f) << svtDescribe(colScanned);
  EXPECT_GT(colPulsing.r, colScanned.r + 0.1f) << svtDescribe(colPulsing) << " " << svtDescribe(colScanned);
  // Well beside the frame the view is as the level shows it: not drawn over.
  EXPECT_LT(svtDifferentShare(aulScanning, aulPulsing, SSvtRegion{20, 200, 150, 300}), 0.05f);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
