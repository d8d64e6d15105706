// The drawn-only particle kinds from damaged and hostile files: each kind's
// seed of the fuzz entry point plays, cut and damaged copies are refused or
// play without harm, and hostile counts, periods and spacings draw bounded
// or nothing.
#include "Engine/Effects/Fuzz/ParticleKindsFuzzing.h"
#include "Engine/Effects/Tests/Support/DamagedCopies.h"
#include "Engine/Effects/Tests/Support/FilledRandomTable.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/FuzzFinding.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr FLOAT PKB_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT PKB_INF = std::numeric_limits<FLOAT>::infinity();

// Bad data comes in two ways here: as damaged bytes handed to the reader, and as files that read
// well but hold hostile values. Many checks are simply that reading and playing come to an end
// without harm.
class ParticleKindsBadInput : public testing::Test {
protected:
  CCurrentDevice pkb_cd;
  // New explosions draw their seeds from the global generator.
  CFilledRandomTable pkb_frt;
  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
  }
  void TearDown() override { pfcResetFrameContext(); }
  static std::string Bytes(CParticleEffect *ppe) { return mdlFuzzWrittenBytes(ppe->mdGetDataType(), ppe); }
};

TEST_F(ParticleKindsBadInput, EachKindsSeedPlaysAndDamagedCopiesAreRefusedOrPlayWithoutHarm) {
  for (CParticleEffect *ppeSeed : fxFuzzNewKindSeeds()) {
    // Bytes and data type are taken before the seed is deleted, as both are needed afterwards.
    const std::string strSeed = Bytes(ppeSeed);
    CDataType *pdt = ppeSeed->mdGetDataType();
    mdDeleteObject(pdt, ppeSeed);
    SCOPED_TRACE(pdt->GetNameText());
    CParticleEffect *ppe = fxFuzzReadDrawnKind((const uint8_t *)strSeed.data(), strSeed.size());
    ASSERT_NE(ppe, nullptr);
    EXPECT_EQ(ppe->mdGetDataType(), pdt);
    // Playing is the last use of the object: no test here touches or deletes it afterwards.
    fxFuzzPlayDrawnKind(ppe);
    // The length comes separately, so a cut copy can be passed as a prefix of longer bytes.
    const auto Play = [](const std::string &strBytes, size_t ctBytes) {
      fxFuzzDrawnKind((const uint8_t *)strBytes.data(), ctBytes);
      // Runs what this copy has queued before the next one starts, so its tasks do not mix with
      // those of another copy.
      resRunPendingResourceTasks();
    };
    fxtForEachDamagedCopy(strSeed, Play);
  }
}

TEST_F(ParticleKindsBadInput, AFailedReadThatReplacedAnOwnedGraphDeletesEachObjectOnce) {
  // A snake whose owning graph member is read twice: the first graph, an
  // object of the file, is deleted while reading and its memory reused
  // before the read fails.
  const std::string strFound =
    testReadFuzzFinding("Engine/Effects", "ParticleKindsFuzz", "deleted-after-failed-read-as-wrong-type");
  // Without this check an empty input could fail to read as well, and the test would pass without
  // trying the case.
  ASSERT_FALSE(strFound.empty());
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(fxFuzzReadDrawnKind((const uint8_t *)strFound.data(), strFound.size()), nullptr);
  resRunPendingResourceTasks();
  fxFuzzDrawnKind((const uint8_t *)strFound.data(), strFound.size());
  resRunPendingResourceTasks();
  // An unchanged count means that neither the reader alone nor the whole entry point made the code
  // guard report anything.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(ParticleKindsBadInput, TheSnakeAtomAndFlareDrawEveryFrameOfTheirSeeds) {
  for (CParticleEffect *ppe : fxFuzzNewKindSeeds()) {
    const BOOL bAlways = dynamic_cast<CSnakeParticleEffect *>(ppe) != nullptr ||
                         dynamic_cast<CAtomicParticleEffect *>(ppe) != nullptr ||
                         dynamic_cast<CItemFlareParticleEffect *>(ppe) != nullptr;
    // Taken before playing, since the object is not used after that.
    const std::string strName = ppe->mdGetDataType()->GetNameText();
    const INDEX ctDrawn = fxFuzzPlayDrawnKind(ppe);
    // These three kinds have to draw in all ten frames played; the others are played too, but
    // without a demand on their count.
    if (bAlways) EXPECT_EQ(ctDrawn, 10) << strName;
  }
}

TEST_F(ParticleKindsBadInput, HostileCountsPeriodsAndSpacingsDrawBoundedOrNothing) {
  // The cases hold functions, not objects, so an effect is made inside its own trace and exists
  // for its own case alone.
  typedef std::function<CParticleEffect *(void)> FMake;
  struct SCase {
    const char *strCase;
    FMake fnMake;
  };
  const auto Snake = [](INDEX ct, FLOAT fPeriod, FLOAT fLateness) {
    // Captures the numbers by copy, as the returned function runs after this call has ended.
    return [=]() -> CParticleEffect * {
      // Allocated through the data type, to match the mdDeleteObject that frees it.
      CSnakeParticleEffect *pspe = new (mdTypeOf<CSnakeParticleEffect>()) CSnakeParticleEffect;
      pspe->spe_ctTrails = ct;
      pspe->spe_fTrailLateness = fLateness;
      pspe->spe_fTrailLoopsOverLife = fLateness;
      // More than one frame, so that the frame period has something to choose from.
      pspe->pe_petEffectTexture.pet_ctXFrames = 3;
      pspe->pe_petEffectTexture.pet_fFramePeriod = fPeriod;
      return pspe;
    };
  };
  const auto Atom = [](INDEX ctEllipses, INDEX ctTrails, FLOAT fPeriod) {
    return [=]() -> CParticleEffect * {
      CAtomicParticleEffect *pape = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
      pape->ape_ctEllipses = ctEllipses;
      pape->ape_ctTrails = ctTrails;
      pape->pe_petEffectTexture.pet_ctYFrames = 5;
      pape->pe_petEffectTexture.pet_fFramePeriod = fPeriod;
      return pape;
    };
  };
  const auto Rain = [](INDEX ctDrops, Vector2f vSpacing) {
    return [=]() -> CParticleEffect * {
      // Rain starts from a ready seed, so this relies on the seeds containing one. The first one
      // found is kept and the others are deleted.
      std::vector<CParticleEffect *> ape = fxFuzzNewKindSeeds();
      CRainParticleEffect *prpe = nullptr;
      for (CParticleEffect *ppe : ape) {
        if (prpe == nullptr) prpe = dynamic_cast<CRainParticleEffect *>(ppe);
        // Until the rain is found prpe is null, so the seeds before it differ from it and are
        // deleted too.
        if (ppe != prpe) mdDeleteObject(ppe->mdGetDataType(), ppe);
      }
      prpe->rpe_ctDropsPerLength = ctDrops;
      prpe->rpe_vHeightMapSizePP = vSpacing;
      return prpe;
    };
  };
  const auto Flare = [](FLOAT fOpacity, FLOAT fSize) {
    return [=]() -> CParticleEffect * {
      CItemFlareParticleEffect *pifpe = new (mdTypeOf<CItemFlareParticleEffect>()) CItemFlareParticleEffect;
      pifpe->ifpe_ghOpacityMul.gh_fValue = fOpacity;
      pifpe->ifpe_ghSize.gh_fValue = fSize;
      return pifpe;
    };
  };
  const SCase aCases[] = {
    {"snake of negative trails", Snake(-50, 0.1f, 0.1f)},
    {"snake of endless trails", Snake(0x7FFFFFFF, 0.1f, 0.1f)},
    {"snake of no frame period", Snake(20, PKB_NAN, PKB_INF)},
    {"snake of an endless period", Snake(20, PKB_INF, PKB_NAN)},
    {"atom of negative ellipses", Atom(-3, 10, 0.1f)},
    {"atom of endless trails", Atom(3, 0x7FFFFFFF, -PKB_INF)},
    {"rain of negative drops", Rain(-4, Vector2f(2, 2))},
    {"rain of endless drops", Rain(0x7FFFFFFF, Vector2f(2, 2))},
    {"rain of a spacing of no number", Rain(4, Vector2f(PKB_NAN, 2))},
    {"rain of an endless spacing", Rain(4, Vector2f(2, PKB_INF))},
    {"flare of no opacity", Flare(PKB_NAN, 1.0f)},
    {"flare of an endless size", Flare(0.5f, PKB_INF)},
    {"rain of endless speeds", [&Rain]() {
       // The inner call makes a rain with ordinary drops and spacing, so the speeds are the
       // hostile part. The cast holds because Rain's function returns no other kind.
       CRainParticleEffect *prpe = static_cast<CRainParticleEffect *>(Rain(4, Vector2f(2, 2))());
       prpe->rpe_fDropSpeed = PKB_INF;
       prpe->rpe_fImpactSpeedMin = PKB_NAN;
       prpe->rpe_fImpactSpeedMax = PKB_INF;
       return prpe;
     }},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CParticleEffect *ppeMade = c.fnMake();
    // Written and read back, so that the values arrive the way a file brings them. The read has to
    // succeed, as hostile values in a well-formed file are not refused here.
    CParticleEffect *ppe = fxtWrittenAndRead(ppeMade);
    mdDeleteObject(ppeMade->mdGetDataType(), ppeMade);
    ASSERT_NE(ppe, nullptr);
    fxFuzzPlayDrawnKind(ppe);
  }
}

}  // namespace
