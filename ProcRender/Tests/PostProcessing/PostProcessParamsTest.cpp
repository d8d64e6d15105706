// Post-processing parameter sets: their limits after an edit and after a
// read (with the conversion of older files first), copies, and presets read
// from files.
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// Checks how a parameter set is limited, copied and stored. Edits go through mdPostChange, while
// stored sets go through ReadBack, which writes a preset to a memory stream under a chosen format
// number and reads it again. The type declarations and the module have to be in place before a
// preset can pass through the stream, so SetUp prepares them for each test. The tests share the
// one data type object of CPostProcessParams, whose format number ReadBack changes for a moment.
class PostProcessParams : public testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore();
    // SetUp runs once per test in the same process, so the module may already be declared by an
    // earlier one.
    if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    // As the program does at start-up: the types learn which of their parts
    // need an after-read step.
    mdUpdateBoundDataTypes();
  }
};

// The preset written with its parameter set stored as the format, then read
// back (null when reading failed).
CPostProcessingPreset *ReadBack(CPostProcessingPreset &pp, SLONG slFormat) {
  CDataType *pdt = mdTypeOf<CPostProcessParams>();
  const SLONG slCurrent = pdt->dt_slFormat;
  // The writer takes the format from the type, so changing it here marks the stream as an older
  // one. Only the number changes: the members are written from today's class.
  pdt->dt_slFormat = slFormat;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPostProcessingPreset>(), &pp);
  // Put back before the read, so that the reader sees a stored format that differs from the
  // current one. It also has to be back for the other tests, one of which expects 7.
  pdt->dt_slFormat = slCurrent;
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the position at the end of the stream, so it is rewound first.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (mp.mp_pdtDataType != mdTypeOf<CPostProcessingPreset>()) return nullptr;
  // The caller owns the object and releases it with obDeleteObject.
  return static_cast<CPostProcessingPreset *>(mp.mp_pvObject);
}

}  // namespace

TEST_F(PostProcessParams, DefaultsAndDeclaration) {
  CPostProcessParams ppp;
  EXPECT_EQ(ppp.ppp_ulFlags, 0xFFFFFFFFUL);
  EXPECT_FLOAT_EQ(ppp.ppp_fEVStep, 0.01f);
  EXPECT_FLOAT_EQ(ppp.ppp_fGammaCorrection, 2.2f);
  EXPECT_FLOAT_EQ(ppp.ppp_fStreaksBrightness, 0.25f);
  EXPECT_FLOAT_EQ(ppp.ppp_fCueBlurEndDist, 100.0f);
  EXPECT_EQ(mdTypeOf<CPostProcessParams>()->dt_slFormat, 7);
}

TEST_F(PostProcessParams, AnEditIsLimitedMemberByMember) {
  struct SCase {
    FLOAT CPostProcessParams::*pf;
    FLOAT fSet, fExpected;
  };
  // Most rows step just past one limit. NAN has to end at the lower limit: it fails both a
  // less-than and a greater-than test, so a clamp built only from those would let it through. The
  // last row shows that a value in range stays as it is.
  const SCase acs[] = {
    {&CPostProcessParams::ppp_fEVStep, 0.0f, 0.01f},
    {&CPostProcessParams::ppp_fEVStep, 20.0f, 16.0f},
    {&CPostProcessParams::ppp_fMaxEV, -20.0f, -16.0f},
    {&CPostProcessParams::ppp_fMinEV, 17.0f, 16.0f},
    {&CPostProcessParams::ppp_fMidEV, -17.0f, -16.0f},
    {&CPostProcessParams::ppp_fEVCompensation, 0.0f, 0.1f},
    {&CPostProcessParams::ppp_fEVAdaptationSpeed, 3.0f, 1.0f},
    {&CPostProcessParams::ppp_fEVAdaptationSpeed, 0.0f, 0.1f},
    {&CPostProcessParams::ppp_fBloomThreshold, -11.0f, -10.0f},
    {&CPostProcessParams::ppp_fBloomMultiplier, -1.0f, 0.0f},
    {&CPostProcessParams::ppp_fBloomRadius, 11.0f, 10.0f},
    {&CPostProcessParams::ppp_fMotionBlur, 2.0f, 1.0f},
    {&CPostProcessParams::ppp_fGaussianBlur, 101.0f, 100.0f},
    {&CPostProcessParams::ppp_fDoFApertureSize, 1001.0f, 1000.0f},
    {&CPostProcessParams::ppp_fCueMaxBlurRadius, 11.0f, 10.0f},
    {&CPostProcessParams::ppp_fGammaCorrection, 0.0f, 0.1f},
    {&CPostProcessParams::ppp_fGammaCorrection, NAN, 0.1f},
    {&CPostProcessParams::ppp_fSaturationAdjust, -2.0f, -1.0f},
    {&CPostProcessParams::ppp_fLightnessAdjust, 2.0f, 1.0f},
    {&CPostProcessParams::ppp_fStreaksLength, 11.0f, 10.0f},
    {&CPostProcessParams::ppp_fStreaksBrightness, 0.0f, 0.1f},
    {&CPostProcessParams::ppp_fGammaCorrection, 2.2f, 2.2f},
  };
  for (const SCase &c : acs) {
    // A new default set for each row keeps one row's value from affecting the next.
    CPostProcessParams ppp;
    ppp.*c.pf = c.fSet;
    ppp.mdPostChange();
    EXPECT_FLOAT_EQ(ppp.*c.pf, c.fExpected) << c.fSet;
  }
}

TEST_F(PostProcessParams, TheCueEndStaysBeyondTheClampedStart) {
  CPostProcessParams ppp;
  ppp.ppp_fCueBlurStartDist = 150.0f;
  ppp.ppp_fCueBlurEndDist = 50.0f;
  // The start is limited first, 150 to 100, and the end is then held at least 1 beyond it, giving
  // 101. Measured from the unlimited start it would have been 151.
  ppp.mdPostChange();
  EXPECT_FLOAT_EQ(ppp.ppp_fCueBlurStartDist, 100.0f);
  EXPECT_FLOAT_EQ(ppp.ppp_fCueBlurEndDist, 101.0f);
  ppp.ppp_fCueBlurEndDist = 5000.0f;
  ppp.mdPostChange();
  EXPECT_FLOAT_EQ(ppp.ppp_fCueBlurEndDist, 1000.0f);
}

TEST_F(PostProcessParams, OlderAdaptationSpeedsConvert) {
  // Positive speeds follow v / (v + 1): 3 / 4 = 0.75 and 1 / 2 = 0.5. Zero and negative speeds are
  // a case of their own and give 1, where the formula would give 0 for 0 and 2 for -2.
  EXPECT_FLOAT_EQ(pppConvertOldAdaptationSpeed(3.0f), 0.75f);
  EXPECT_FLOAT_EQ(pppConvertOldAdaptationSpeed(1.0f), 0.5f);
  EXPECT_FLOAT_EQ(pppConvertOldAdaptationSpeed(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(pppConvertOldAdaptationSpeed(-2.0f), 1.0f);
}

TEST_F(PostProcessParams, ACopyTakesTheNumbersAndANewRampReference) {
  CPostProcessParams pppA;
  pppA.ppp_ulFlags = PPPF_GAMMA | PPPF_COLORRAMP;
  pppA.ppp_fGammaCorrection = 1.8f;
  pppA.ppp_fStreaksBrightness = 0.5f;
  pppA.ppp_fEVStep = 0.5f;
  pppA.ppp_ptexColorRamp = Ptr<CTexture>(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
  CPostProcessParams pppB;
  // Assigned after construction, so that the assignment operator is tested and not the copy
  // constructor.
  pppB = pppA;
  EXPECT_EQ(pppB.ppp_ulFlags, pppA.ppp_ulFlags);
  EXPECT_EQ(pppB.ppp_fGammaCorrection, 1.8f);
  EXPECT_EQ(pppB.ppp_fStreaksBrightness, 0.5f);
  // The streaks and EV step flags are not set in pppA, yet these values arrive: the flags do not
  // decide what a copy takes.
  EXPECT_EQ(pppB.ppp_fEVStep, 0.5f);
  EXPECT_EQ(pppB.ppp_ptexColorRamp.Get(), pppA.ppp_ptexColorRamp.Get());
  // Letting go of the original keeps the copy's reference alive.
  pppA.ppp_ptexColorRamp = nullptr;
  ASSERT_NE(pppB.ppp_ptexColorRamp.Get(), nullptr);
  pppB.SetDefaults();
  EXPECT_EQ(pppB.ppp_ptexColorRamp.Get(), nullptr);
  EXPECT_FLOAT_EQ(pppB.ppp_fGammaCorrection, 2.2f);
}

TEST_F(PostProcessParams, APresetOfFormat6ConvertsThenLimits) {
  CPostProcessingPreset pp;
  // The members are set without mdPostChange, so the values out of range reach the stream and have
  // to be dealt with on reading.
  pp.ppp_ppp.ppp_fEVAdaptationSpeed = 3.0f;
  pp.ppp_ppp.ppp_fEVStep = 0.0f;
  pp.ppp_ppp.ppp_fGammaCorrection = 0.0f;
  pp.ppp_ppp.ppp_fBloomMultiplier = 2.5f;
  CPostProcessingPreset *ppp6 = ReadBack(pp, 6);
  ASSERT_NE(ppp6, nullptr);
  // 3 / (3 + 1) = 0.75 shows the order of the steps. Limiting first would turn 3 into 1, and the
  // conversion would then give 0.5.
  EXPECT_FLOAT_EQ(ppp6->ppp_ppp.ppp_fEVAdaptationSpeed, 0.75f);
  // A file may hold either divisor of the final pass as 0.
  EXPECT_FLOAT_EQ(ppp6->ppp_ppp.ppp_fEVStep, 0.01f);
  EXPECT_FLOAT_EQ(ppp6->ppp_ppp.ppp_fGammaCorrection, 0.1f);
  EXPECT_FLOAT_EQ(ppp6->ppp_ppp.ppp_fBloomMultiplier, 2.5f);
  obDeleteObject(ppp6);
  // The current format reads the speed as it is, limited to 1.
  CPostProcessingPreset *ppp7 = ReadBack(pp, 7);
  ASSERT_NE(ppp7, nullptr);
  EXPECT_FLOAT_EQ(ppp7->ppp_ppp.ppp_fEVAdaptationSpeed, 1.0f);
  EXPECT_FLOAT_EQ(ppp7->ppp_ppp.ppp_fEVStep, 0.01f);
  obDeleteObject(ppp7);
}
