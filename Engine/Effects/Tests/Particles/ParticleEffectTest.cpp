// The particle effect base: its defaults and name, the upgrade of files
// that kept the legacy rendering settings, the particle life and its
// colours, key frames in RGBE and the relative placement.
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include <gtest/gtest.h>

namespace {

// Fixture for the tests that write particle effects and read them back. The format number of a
// reflected type is global, and WriteAndRead lowers the one of CParticleEffect for a moment. SetUp
// therefore notes the current number and TearDown puts it back, so a test that ends early on a
// failed assertion can't leave an old format to the tests after it.
class ParticleEffect : public testing::Test {
protected:
  // The base type's current format number: the value to restore, and also the one a test passes to
  // WriteAndRead when it wants no upgrade by version.
  SLONG pet_slFormat = 0;
  void SetUp() override {
    tstDeclareProbeParticleEffect();
    // SetUp runs before each test of the fixture in the same process, so the module is declared
    // only if an earlier test or fixture hasn't done so.
    if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
    pet_slFormat = mdTypeOf<CParticleEffect>()->dt_slFormat;
  }
  void TearDown() override { mdTypeOf<CParticleEffect>()->dt_slFormat = pet_slFormat; }

  // A machine particle effect written with the base type's format as it was
  // then, and read back.
  CMachineParticleEffect *WriteAndRead(CMachineParticleEffect &mpe, SLONG slFormat) {
    // Only the format number of the base type changes between calls, not mpe, so one object can be
    // written under several versions. The returned object belongs to the caller, who deletes it
    // with mdDeleteObject. A failed write or read, or a root object of another type, gives null,
    // which is why the tests assert the result before they use it.
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdTypeOf<CParticleEffect>()->dt_slFormat = slFormat;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CMachineParticleEffect>(), &mpe);
    // The current number has to be back before the read. The file then says 6, for instance, while
    // the type has its present format, and that difference is what an upgrade acts on.
    mdTypeOf<CParticleEffect>()->dt_slFormat = pet_slFormat;
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Writing leaves the stream at its end, so it must go back to the start or the read would find
    // nothing.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The EXPECT above records a failure but lets the function run on. This check keeps the
    // static_cast below from being applied to a missing object or one of another type.
    if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CMachineParticleEffect>()) return nullptr;
    return static_cast<CMachineParticleEffect *>(mp.mp_pvObject);
  }
};

TEST_F(ParticleEffect, ANewParticleEffectIsActiveFollowsItsParentAndFadesItsAlpha) {
  // pef holds the effect for the whole test, while pe is just a reference to a particle effect
  // inside it.
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  CParticleEffect &pe = *tstProbe(*pef, 0);
  EXPECT_STREQ(pe.pe_strName, "");
  EXPECT_TRUE(pe.pe_bActive);
  EXPECT_EQ(pe.pe_peoOrientation, PEO_PARENT_REN);
  EXPECT_EQ(pe.pe_fStartDelay, 0.0f);
  EXPECT_EQ(pe.pe_petEffectTexture.pet_ctXFrames, 1);
  EXPECT_EQ(pe.pe_petEffectTexture.pet_ctYFrames, 1);
  EXPECT_EQ(pe.pe_petEffectTexture.pet_fFramePeriod, 1.0f);
  EXPECT_TRUE(pe.pe_petEffectTexture.pet_bRndStartFrame);
  EXPECT_EQ(pe.pe_pspMaterial.Get(), nullptr);
  EXPECT_EQ(pe.pe_psmShaderModifiers, nullptr);
  EXPECT_FALSE(pe.pe_bBatched);
  // Two render orders exist: this one and pr_roRenderOrder in the legacy rendering settings below.
  // The version six upgrade copies the second into the first, so both have to start at RO_NONE.
  EXPECT_EQ(pe.pe_roRenderOrder, RO_NONE);
  EXPECT_EQ(pe.pe_ctMaxEmitCount, 10000);
  // The cast gives both sides of the comparison the same unsigned type.
  EXPECT_EQ(pe.pe_ulDAFFlags, (ULONG)DAF_ALPHA);
  EXPECT_FALSE(pe.pe_bDisappearWithParent);
  EXPECT_EQ(pe.pe_prRendering.pr_btBlendType, GFU_BT_TRANSLUCENT);
  EXPECT_FALSE(pe.pe_prRendering.pr_bAlphaTest);
  EXPECT_EQ(pe.pe_prRendering.pr_fAlphaThreshold, 0.5f);
  EXPECT_EQ(pe.pe_prRendering.pr_roRenderOrder, RO_NONE);
  EXPECT_EQ(pe.pe_rpRelativePlacement.rp_ghOffsetX.GetValueAt(0.5f), 0.0f);
  // No graph means that the holder answers with its single value, gh_fValue.
  EXPECT_EQ(pe.pe_rpRelativePlacement.rp_ghWeight.gh_pgrGraph, nullptr);
  // The base's answers.
  EXPECT_FALSE(pe.HasCustomFading());
  // The call names the base class, so it gets the base's version even where the probe overrides
  // it. The base hands the ratio back unchanged: 0.25 stays 0.25 with 10 as the second argument.
  EXPECT_EQ(pe.CParticleEffect::CustomFade(0.25f, 10.0f), 0.25f);
  EXPECT_EQ(pe.CParticleEffect::GetVisibleDistance(2.0f), 0.0f);
  EXPECT_EQ(pe.CParticleEffect::GetPlacementsToRecord(), 0);
  EXPECT_EQ(pe.GetOccupiedMemory(), 0u);
  EXPECT_TRUE(pe.OnEdit());
}

// The suffix is made when the name is asked for. pe_strName itself stays "Sparks", so switching
// the effect on again needs no change of the name.
TEST_F(ParticleEffect, AnInactiveParticleEffectSaysSoAfterItsName) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  CParticleEffect &pe = *tstProbe(*pef, 0);
  pe.pe_strName = "Sparks";
  EXPECT_STREQ(pe.GetDisplayName(), "Sparks");
  pe.pe_bActive = FALSE;
  EXPECT_STREQ(pe.GetDisplayName(), "Sparks (inactive)");
  // Editors list it so through the reflection.
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CParticleEffect>(), &pe), "Sparks (inactive)");
}

// One object is written twice, as format 6 and as format 7. The first read must turn the legacy
// rendering settings into a shader preset with one plain shader configuration; the second must
// leave material, texture and render order as they were written. The boundary lies between these
// two numbers.
TEST_F(ParticleEffect, VersionSixBecomesAPlainMaterialVersionSevenStaysAsItWas) {
  Ptr<CTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  Ptr<CShaderPreset> pspOwn = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  // The holder takes the particle effect into its container, so the test deletes just the copies
  // it reads back and not pmpe.
  Ptr<CEffect> pefHolder = new (mdTypeOf<CEffect>()) CEffect;
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pefHolder->ef_cpeParticleEffects.Add(pmpe);
  // These four values differ from the defaults (translucent, no alpha test, 0.5, RO_NONE), so
  // finding them in the shader arguments shows that they were carried over and not merely
  // defaulted.
  pmpe->pe_prRendering.pr_btBlendType = GFU_BT_ADD;
  pmpe->pe_prRendering.pr_bAlphaTest = TRUE;
  pmpe->pe_prRendering.pr_fAlphaThreshold = 0.25f;
  pmpe->pe_prRendering.pr_roRenderOrder = RO_SORTED;
  pmpe->pe_petEffectTexture.et_ptxTexture = ptx;
  // An own material without configurations tells the two outcomes apart: after format 6 the preset
  // has one configuration, so it was replaced or filled, and after format 7 it still has none.
  pmpe->pe_pspMaterial = pspOwn;

  CMachineParticleEffect *pmpeOld = WriteAndRead(*pmpe, 6);
  ASSERT_NE(pmpeOld, nullptr);
  EXPECT_EQ(pmpeOld->pe_roRenderOrder, RO_SORTED);
  CShaderPreset *psp = pmpeOld->pe_pspMaterial.Get();
  ASSERT_NE(psp, nullptr);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 1);
  // The configuration holds its parameters through a more general pointer. The dynamic_cast gives
  // null if the upgrade made arguments for some other shader, and the next assertion reports that.
  const CPlainShaderArgs *psa = dynamic_cast<const CPlainShaderArgs *>(psp->sc_ascShaderConfigs[0].sc_pspParams);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_ADD);
  EXPECT_TRUE(psa->sp_bAlphaTest.value);
  EXPECT_EQ(psa->sp_fAlphaThreshold.value, 0.25f);
  EXPECT_TRUE(psa->sp_bDoubleSided.value);
  // The texture went through the file as well, so the read copy need not be the object ptx points
  // to. Only its presence is checked.
  EXPECT_NE(psa->sp_ptxBase.value.Get(), nullptr);
  // The legacy settings have no names for the maps; the upgrade supplies "Texture" for the UV map
  // and "Colors" for the colour map.
  EXPECT_EQ(psa->sp_idBaseUVMap.value, IDENT("Texture"));
  EXPECT_EQ(psa->sp_idColorMap.value, IDENT("Colors"));
  // The material owns the texture now.
  EXPECT_EQ(pmpeOld->pe_petEffectTexture.et_ptxTexture.Get(), nullptr);
  mdDeleteObject(pmpeOld->mdGetDataType(), pmpeOld);

  // The source object is the same as before, so whatever differs from the first result comes from
  // the format number alone.
  CMachineParticleEffect *pmpeNew = WriteAndRead(*pmpe, 7);
  ASSERT_NE(pmpeNew, nullptr);
  // RO_SORTED is still in the legacy settings of the source, but from format 7 on it is no longer
  // copied into pe_roRenderOrder.
  EXPECT_EQ(pmpeNew->pe_roRenderOrder, RO_NONE);
  EXPECT_NE(pmpeNew->pe_petEffectTexture.et_ptxTexture.Get(), nullptr);
  ASSERT_NE(pmpeNew->pe_pspMaterial.Get(), nullptr);
  EXPECT_EQ(pmpeNew->pe_pspMaterial->sc_ascShaderConfigs.Count(), 0);
  mdDeleteObject(pmpeNew->mdGetDataType(), pmpeNew);
}

// The correction belongs to the normal step after a read and not to a version upgrade, so the
// objects here are written with the current format.
TEST_F(ParticleEffect, TextureFramesReadWithoutColumnsOrRowsOrPeriodAreOneFrameAtRateOne) {
  // As at the program's start: the types know which parts run after a read.
  mdUpdateDataTypes();
  Ptr<CEffect> pefHolder = new (mdTypeOf<CEffect>()) CEffect;
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pefHolder->ef_cpeParticleEffects.Add(pmpe);
  // Three values to write, then three expected after the read. Column and row counts of 0 or -3
  // become 1, and a period of 0 gives the rate 1 instead of a division by zero. Valid values pass
  // through, with the rate as the inverse of the period: 1 / 0.25 = 4.
  struct { INDEX ctX, ctY; FLOAT fPeriod; INDEX ctXRead, ctYRead; FLOAT fRate; } acase[] = {
    {0, -3, 0.0f, 1, 1, 1.0f},
    {4, 2, 0.25f, 4, 2, 4.0f},
  };
  for (const auto &c : acase) {
    pmpe->pe_petEffectTexture.pet_ctXFrames = c.ctX;
    pmpe->pe_petEffectTexture.pet_ctYFrames = c.ctY;
    pmpe->pe_petEffectTexture.pet_fFramePeriod = c.fPeriod;
    CMachineParticleEffect *pmpeRead = WriteAndRead(*pmpe, pet_slFormat);
    ASSERT_NE(pmpeRead, nullptr);
    const CParticleEffectTexture &pet = pmpeRead->pe_petEffectTexture;
    EXPECT_EQ(pet.pet_ctXFrames, c.ctXRead) << c.ctX;
    EXPECT_EQ(pet.pet_ctYFrames, c.ctYRead) << c.ctY;
    // The test sets only the period. The rate is derived from it during the read.
    EXPECT_EQ(pet.pet_fFrameRate, c.fRate) << c.fPeriod;
    // The frame count is columns times rows: 1 for the corrected case and 4 * 2 = 8 for the valid
    // one.
    EXPECT_EQ(pmpeRead->GetFrameCount(), c.ctXRead * c.ctYRead);
    mdDeleteObject(pmpeRead->mdGetDataType(), pmpeRead);
  }
}

TEST_F(ParticleEffect, TheUpgradeTakesThePlainShaderOfTheShadersModule) {
  // The module's file as the stock keeps it, with its shader "Plain".
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  // The shader has to be in the stock under this file name and the name "Plain" before the read,
  // because the upgrade looks it up while the old effect is being read.
  prf->SetName("Bin/Shaders.module");
  prf->rf_iCredentials = 3;
  CPlainShader *psh = new (mdTypeOf<CPlainShader>()) CPlainShader;
  prf->AddResource(1150, "Plain", psh);
  // This reference keeps the shader alive on its own, whatever becomes of the materials that use
  // it, until the end of the test.
  Ptr<CResource> presHeld = psh;
  Ptr<CEffect> pefHolder = new (mdTypeOf<CEffect>()) CEffect;
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pefHolder->ef_cpeParticleEffects.Add(pmpe);
  CMachineParticleEffect *pmpeOld = WriteAndRead(*pmpe, 6);
  ASSERT_NE(pmpeOld, nullptr);
  // Comparing pointers shows that the upgrade took this very shader and didn't create another
  // plain one.
  EXPECT_EQ(pmpeOld->pe_pspMaterial->sc_ascShaderConfigs[0].sc_pshShader.Get(), psh);
  mdDeleteObject(pmpeOld->mdGetDataType(), pmpeOld);
  // The order matters: the read effect with its material is deleted first, then the last reference
  // of the test is dropped, and only then is the stock asked to free what is unused. While
  // something still refers to the shader, it isn't unused.
  presHeld = nullptr;
  resFreeUnusedStock();
}

// The flag exists twice, as pe_bAddEmitterVelocity in the base and mpe_bAddEmitterVelocity in the
// machine kind. Only the base's is set here, so a TRUE in the other one can come only from the
// upgrade of format 8. Format 9 keeps the machine kind's own value, still FALSE.
TEST_F(ParticleEffect, TheMachineKindTakesTheBasesEmitterVelocityFromOldFiles) {
  Ptr<CEffect> pefHolder = new (mdTypeOf<CEffect>()) CEffect;
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pefHolder->ef_cpeParticleEffects.Add(pmpe);
  pmpe->pe_bAddEmitterVelocity = TRUE;
  const SLONG slMachine = mdTypeOf<CMachineParticleEffect>()->dt_slFormat;
  for (SLONG slFormat : {8, 9}) {
    // Here the number of the derived type varies while the base is written with its current one.
    // WriteAndRead restores just the base's number, so this one stays in force through the write
    // and the read.
    mdTypeOf<CMachineParticleEffect>()->dt_slFormat = slFormat;
    CMachineParticleEffect *pmpeRead = WriteAndRead(*pmpe, pet_slFormat);
    // Restored before the assertion, since a failed ASSERT leaves the test at once and TearDown
    // puts back only the format of the base type.
    mdTypeOf<CMachineParticleEffect>()->dt_slFormat = slMachine;
    ASSERT_NE(pmpeRead, nullptr);
    EXPECT_EQ(pmpeRead->mpe_bAddEmitterVelocity, slFormat == 8 ? TRUE : FALSE) << slFormat;
    mdDeleteObject(pmpeRead->mdGetDataType(), pmpeRead);
  }
}

TEST_F(ParticleEffect, ANewParticleLifeIsGreyOpaqueUnlitAndUndamped) {
  CParticleLife pl;
  EXPECT_EQ(pl.pl_grdColorOverLife.GetColorAt(0.5f), 0xFF7F7F7FUL);
  EXPECT_EQ(pl.pl_grdAlphaOverLife.GetColorAt(0.5f), 0xFFFFFFFFUL);
  EXPECT_EQ(pl.GetIlluminationAt(0.5f), gfxEncodeRGBE8(0, 0, 0));
  EXPECT_EQ(pl.pl_fRepeatColor, 1.0f);
  // All five are factors, and 1 leaves what they multiply unchanged.
  for (const CGraphHolder *pgh : {&pl.pl_ghSizeMultiplier, &pl.pl_ghVelocityMultiplier, &pl.pl_ghWeightMin,
                                  &pl.pl_ghWeightMax, &pl.pl_ghSpinMultiplier}) {
    EXPECT_EQ(pgh->GetValueAt(0.3f), 1.0f);
  }
  for (const CGraphHolder *pgh : {&pl.pl_ghVelocityDamping, &pl.pl_ghSpinDamping, &pl.pl_ghHModifier,
                                  &pl.pl_ghPModifier, &pl.pl_ghBModifier, &pl.pl_ghRising}) {
    EXPECT_EQ(pgh->GetValueAt(0.3f), 0.0f);
  }
}

TEST_F(ParticleEffect, TheColourRepeatsOverLifeAndTheAlphaGradientScalesTheAlpha) {
  CParticleLife pl;
  CGradient &gr = pl.pl_grdColorOverLife;
  // A new gradient already has one key, which gives a constant colour. Making it black and pushing
  // a white key at ratio 1 turns it into a ramp, so that each ratio has its own recognisable
  // colour.
  gr.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000UL;
  CColorKeyFrame &ckf = gr.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_colColor = 0xFFFFFFFFUL;
  // StepColor writes into both. The colour goes in as 0 and still comes out almost opaque, so with
  // repetition the alpha is built from a fresh opaque one and not from the value passed in.
  COLOR col = 0, colIllum = 0;
  // Twice over life: at 0.75 the colour at 0.5.
  pl.pl_fRepeatColor = 2.0f;
  // 0.75 * 2 = 1.5, and the whole part is dropped, which leaves 0.5. The alpha is 255 * 255 / 256,
  // rounded down to 254 or 0xFE.
  pl.StepColor(0.75f, 0.0f, col, colIllum);
  // (An opaque alpha gradient scales by 255 / 256.)
  EXPECT_EQ(col, (gr.GetColorAt(0.5f) & 0x00FFFFFFUL) | 0xFE000000UL);
  // From a random start: 0.4 + 0.8 wraps to 0.2.
  pl.pl_fRepeatColor = 1.0f;
  pl.pl_bStartWithRndColor = TRUE;
  pl.StepColor(0.8f, 0.4f, col, colIllum);
  EXPECT_EQ(col & 0x00FFFFFFUL, gr.GetColorAt(0.2f) & 0x00FFFFFFUL);
  // An alpha of 0x80 halves a fresh opaque alpha.
  pl.pl_grdAlphaOverLife.grad_ackfColorKeyFrames[0].ckf_colColor = 0x80FFFFFFUL;
  pl.StepColor(0.5f, 0.0f, col, colIllum);
  // 255 * 128 / 256 = 127.5, rounded down to 127 or 0x7F.
  EXPECT_EQ(col >> 24, 0x7FUL);
  // Without repetition the colour stays as born and the alpha fades from
  // the born alpha, however often it is stepped.
  pl.pl_fRepeatColor = 0.0f;
  pl.pl_bStartWithRndColor = FALSE;
  col = 0xFF123456UL;
  // Five steps tell a fade from the born alpha apart from one that builds on the last result: the
  // latter would give 0x7F, 0x3F, 0x1F and so on, while the right value stays at 0x7F.
  for (INDEX i = 0; i < 5; i++) pl.StepColor(0.5f, 0.0f, col, colIllum);
  EXPECT_EQ(col, 0x7F123456UL);
}

TEST_F(ParticleEffect, AKeyFrameOfWhitePacksAsItsRGBECode) {
  CColor4fKeyFrame ckf;
  EXPECT_EQ(ckf.ckf_ulCode, 0x80FFFFFFUL);
  // A fresh key starts with a code that is not the encoding of its colour. mdPostRead makes the
  // code from the colour, so a key filled by hand needs the same done before its code is used.
  ckf.mdPostRead();
  EXPECT_EQ(ckf.ckf_ulCode, 0x81E0E0E0UL);
  EXPECT_EQ(gfxEncodeRGBE8(1.0f, 1.0f, 1.0f), 0x81E0E0E0UL);
}

// The frame context's step, restored afterwards.
class RelativePlacement : public testing::Test {
protected:
  // Set while the fixture is constructed, so it holds the step from before the test body changes
  // the global.
  FLOAT rpt_fSavedStep = pfc_fDeltaTime;
  void TearDown() override { pfc_fDeltaTime = rpt_fSavedStep; }
};

// Apply takes the base placement by reference and moves it by the velocity, then returns the moved
// base with the offset and the angles added. The second argument is the parameter at which the
// curves are read, the third the stretch.
TEST_F(RelativePlacement, OffsetsTurnsAndDriftsTheBasePlacement) {
  CRelativePlacement rp;
  rp.rp_ghOffsetX.gh_fValue = 1.0f;
  rp.rp_ghVelocityY.gh_fValue = 2.0f;
  rp.rp_ghHeading.gh_fValue = 90.0f;
  pfc_fDeltaTime = 0.5f;
  QuatVect qvBase = QuatVect::Identity();
  const QuatVect qv = rp.Apply(qvBase, 0.5f, 3.0f);
  // The velocity times the frame step and the stretch moved the base.
  EXPECT_EQ(qvBase.v, Vector3f(0, 3, 0));
  // x is the offset 1 times the stretch 3. y comes from the base, which the velocity has moved by
  // 2 * 0.5 * 3 = 3. The heading of 90 degrees turns the rotation but not the offset, which still
  // lies along x.
  EXPECT_EQ(qv.v, Vector3f(3, 3, 0));
  const Vector3f vForward = qv.q.Rotate(Vector3f(0, 0, -1));
  EXPECT_NEAR(vForward.x, -1.0f, 1e-5f);
  // A graph replaces the single value and is read at the parameter.
  const Vector2f avPoints[2] = {Vector2f(0, 0), Vector2f(1, 10)};
  rp.rp_ghOffsetX.SetGraph(grNewGraph<CLinearGraph>(avPoints, 2));
  // With a step of 0 the velocity adds nothing more. The base keeps x = 0, so the x read below is
  // the offset alone: the line from 0 to 10 gives 2.5 at 0.25.
  pfc_fDeltaTime = 0.0f;
  EXPECT_NEAR(rp.Apply(qvBase, 0.25f, 1.0f).v.x, 2.5f, 1e-5f);
  // The weight curve plays no part in the placement.
  rp.rp_ghWeight.gh_fValue = 100.0f;
  EXPECT_NEAR(rp.Apply(qvBase, 0.25f, 1.0f).v.x, 2.5f, 1e-5f);
}

// The drift accumulates in the caller's base, so a caller that applies the placement twice in one
// frame moves it twice. Each call adds 1 * 0.1 * 2 = 0.2, giving 0.2, 0.4 and 0.6.
TEST_F(RelativePlacement, AVelocityDriftsTheBaseOnEveryCall) {
  CRelativePlacement rp;
  rp.rp_ghVelocityX.gh_fValue = 1.0f;
  pfc_fDeltaTime = 0.1f;
  // The base is turned on purpose. y and z stay exactly 0 all the same, so the velocity runs along
  // the axes of the position and is not rotated with the base.
  const Quaternion qTurned = mthAnglesToQuaternion(Vector3f(0.3f, 0.2f, 0.1f));
  QuatVect qvBase(qTurned, Vector3f(0, 0, 0));
  for (INDEX iCall = 1; iCall <= 3; iCall++) {
    const QuatVect qv = rp.Apply(qvBase, 0.0f, 2.0f);
    EXPECT_NEAR(qvBase.v.x, 0.2f * iCall, 1e-6f) << iCall;
    EXPECT_EQ(qvBase.v.y, 0.0f);
    EXPECT_EQ(qvBase.v.z, 0.0f);
    // Without angles the rotation is the base's own.
    EXPECT_EQ(qv.q, qTurned);
    // Without an offset the result lies exactly at the base after its move, so the drift is
    // already part of the placement returned by the same call.
    EXPECT_EQ(qv.v, qvBase.v);
  }
}

}  // namespace
