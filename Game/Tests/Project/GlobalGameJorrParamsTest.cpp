// The game's global parameters: a new record's defaults, what destroying it
// lets go, how a stored record reads back, and the service that loads the
// parameters file and installs it, handing each part to its reader.
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Databases/GlobalParamsService.h"
#include "Game/Environment/ParticleEffects/ParticleEffectSound.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// The post-processing presets and vibrations the record refers to are
// declared by modules of their own.
class GlobalGameJorrParams : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    mdDeclareModuleBlocks("ProcRender");
  }
};

// A file the tests write where the stock looks for the parameters.
#define GGT_TEST_FILE "Temp/GlobalParamsTest/GlobalGameParameters.rsc"

// The bytes the engine's writer makes of a record.
std::string RecordBytes(CGlobalGameJorrParams *pggp) {
  // Writes the record to a memory stream and copies the stream into a string, which the tests can
  // then cut or patch. A failed write fails the test but still returns what was written.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CGlobalGameJorrParams>(), pggp);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::string strBytes((size_t)strm.GetSize(), '\0');
  // Back to the start, since writing has left the position at the end.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  return strBytes;
}

// The record the bytes hold; null with the reader's error.
Ptr<CGlobalGameJorrParams> ReadRecord(const std::string &strBytes, CString &strError) {
  // Null comes back in two cases: the reader failed, and strError says why, or the bytes hold an
  // object of another type, and strError stays as it was.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, (const UBYTE *)strBytes.data(), (SLONG)strBytes.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException()) {
    strError = ec.GetText();
    return nullptr;
  }
  // The reader returns the object together with its type. The type is checked first because the
  // static cast below would not notice a wrong one.
  if (mp.mp_pdtDataType != mdTypeOf<CGlobalGameJorrParams>()) return nullptr;
  return static_cast<CGlobalGameJorrParams *>(mp.mp_pvObject);
}

// A record without the crosshair proxies, which would name files that the
// tests do not have.
Ptr<CGlobalGameJorrParams> NewRecordWithoutCrosshairs(void) {
  Ptr<CGlobalGameJorrParams> pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
  // Cleared at once, before anything reads a proxy or writes the record.
  pggp->ggp_aptxCrosshairs.Clear();
  return pggp;
}

TEST_F(GlobalGameJorrParams, ANewRecordHoldsTheGameDefaults) {
  CGlobalGameJorrParams ggp;
  EXPECT_EQ(ggp.ggp_fDamageToKineticEnergyConversionFactor, 100.0f);
  EXPECT_EQ(ggp.ggp_fDamageKineticEnergyUpRatio, 0.5f);
  EXPECT_EQ(ggp.ggp_fDefaultGravity, 30.0f);
  EXPECT_FALSE(ggp.gpp_bAllowMacroVariableAutoRemoval);

  // Nine crosshairs, the last one empty; proxies are not read, which would
  // load them.
  ASSERT_EQ(ggp.ggp_aptxCrosshairs.Count(), 9);
  for (INDEX i = 0; i < 8; i++) EXPECT_NE(ggp.ggp_aptxCrosshairs[i].ptr_pso, nullptr) << i;
  EXPECT_EQ(ggp.ggp_aptxCrosshairs[8].ptr_pso, nullptr);

  // A psykick attack record of its own, with a look of its own; no corpse
  // sink or burn-out sound.
  ASSERT_NE(ggp.ggp_ppapPsykickAttackParams, nullptr);
  EXPECT_NE(ggp.ggp_ppapPsykickAttackParams->pap_ppppPostProcessingEffect.Get(), nullptr);
  EXPECT_EQ(ggp.ggp_ppapPsykickAttackParams->pap_slAttackDisruptDamage, 150);
  // A second record shows that the attack parameters are made anew for each record and not shared
  // between them.
  CGlobalGameJorrParams ggpOther;
  EXPECT_NE(ggpOther.ggp_ppapPsykickAttackParams, ggp.ggp_ppapPsykickAttackParams);
  EXPECT_EQ(ggp.ggp_pcscCorpseSinkConfig, nullptr);
  EXPECT_EQ(ggp.ggp_ppesBurnOutSound, nullptr);

  // The curves a new record is made with, and the single values.
  EXPECT_NEAR(ggp.ggp_ghMovePeriodOverDistance.GetValueAt(20.0f), 0.25f, 1e-5f);
  EXPECT_NEAR(ggp.ggp_ghMovePeriodOverDistance.GetValueAt(100.0f), 2.0f, 1e-5f);
  EXPECT_NEAR(ggp.ggp_ghCrosshairSize.GetValueAt(5.0f), 64.0f, 1e-4f);
  // There is no curve here: the graph pointer is null and the single value stands in gh_fValue.
  EXPECT_EQ(ggp.ggp_ghAutoAimingAngle.gh_pgrGraph, nullptr);
  EXPECT_EQ(ggp.ggp_ghAutoAimingAngle.gh_fValue, 7.5f);
  EXPECT_EQ(ggp.ggp_ghMenuScaling.GetValueAt(3.0f), 1.0f);
  EXPECT_EQ(ggp.ggp_grBrovikBombGlare.grad_ackfColorKeyFrames.Count(), 0);

  // The burn-out materials clear what lies below them.
  EXPECT_TRUE(ggp.ggp_mcBurnOutPart1.mc_bResetMixer);
  EXPECT_EQ(ggp.ggp_mcBurnOutPart2.mc_iPriority, 100);

  // Bullets, the trails' looks and the hit sounds.
  const CBulletParameters &bp = ggp.ggp_bpBulletParams;
  EXPECT_EQ(bp.bp_fDefaultBulletVelocity, 80.0f);
  EXPECT_EQ(bp.bp_fDefaultBulletReach, 160.0f);
  EXPECT_EQ(bp.bp_mbtMovingBulletTrail.mbt_fTrailLength, 10.0f);
  EXPECT_EQ(bp.bp_ebtElectricityBulletTrail.ebt_fLength, 8.0f);
  EXPECT_EQ(ggp.gpp_msr.msr_fSawFallOff, 30.0f);
  EXPECT_EQ(ggp.ggp_fHitStainStretchDivider, 4.0f);
}

TEST_F(GlobalGameJorrParams, TheAnimationOffsetLimitsOfTheNetworkParametersAreShownInSeconds) {
  const CGlobalGameJorrParams ggp;
  const CJorrNetworkParams &snp = ggp.ggp_snpNetworkParams;
  const struct {
    const char *strMember, *strDisplay;
  } am[] = {
    {"snp_fIgnoredAnimOffsetError", "Ignored animation offset error [sec]"},
    {"snp_fTeleportedAnimOffsetError", "Teleported animation offset error [sec]"},
    {"snp_fAnimOffsetErrorMeltingFactor", "Animation offset error melting factor"},
  };
  EXPECT_EQ(snp.snp_fIgnoredAnimOffsetError, 0.05f);
  EXPECT_EQ(snp.snp_fTeleportedAnimOffsetError, 0.5f);
  EXPECT_EQ(snp.snp_fAnimOffsetErrorMeltingFactor, 5.0f);
  // The cast relies on the type being a structure, which CJorrNetworkParams is. The labels are
  // then looked up by the members' names in the code.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CJorrNetworkParams>());
  for (const auto &m : am) {
    const CDataType_StructMember *pstm = pdts->FindOwnMember(IDENT(m.strMember));
    // A renamed member is not found, and the test stops here before the null pointer is used.
    ASSERT_NE(pstm, nullptr) << m.strMember;
    EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), m.strDisplay);
  }
}

TEST_F(GlobalGameJorrParams, DeathmatchPowerUpsAreShorterWithSpeedTheShortest) {
  CGlobalGameJorrParams ggp;
  const CPowerUpDurations &pudSP = ggp.ggp_pudPowerUpDurations;
  const CPowerUpDurations &pudDM = ggp.ggp_pudPowerUpDurationsDM;
  // Pairs the same member of both tables with its deathmatch value. The single-player value needs
  // no column, as it is 60 in each case.
  const struct {
    const FLOAT *pfSP;
    const FLOAT *pfDM;
    FLOAT fDM;
  } aCases[] = {
    {&pudSP.pud_fBrovikStrength, &pudDM.pud_fBrovikStrength, 40.0f},
    {&pudSP.pud_fBrovikSpeed, &pudDM.pud_fBrovikSpeed, 20.0f},
    {&pudSP.pud_fBrovikJump, &pudDM.pud_fBrovikJump, 40.0f},
    {&pudSP.pud_fBrovikDamage, &pudDM.pud_fBrovikDamage, 30.0f},
    {&pudSP.pud_fBrovikScore, &pudDM.pud_fBrovikScore, 40.0f},
    {&pudSP.pud_fInvulnerability, &pudDM.pud_fInvulnerability, 30.0f},
    {&pudSP.pud_fInvisibility, &pudDM.pud_fInvisibility, 30.0f},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(*c.pfSP, 60.0f);
    EXPECT_EQ(*c.pfDM, c.fDM);
    // Speed has the least with 20. Its own row compares 20 with 20, hence greater or equal.
    EXPECT_GE(*c.pfDM, pudDM.pud_fBrovikSpeed);
  }
}

TEST_F(GlobalGameJorrParams, DifficultiesRiseFromCasualToBrovik) {
  const CGameDifficulties gd;
  // The columns follow the order of the fields: health, speed, damage, delay, auto-aim and
  // recharging. Normal and hard share an enemy health of 1, so hard differs by its other factors,
  // such as a damage of 1.5 and a delay of 0.5.
  const struct {
    const CDifficultyParams *pdp;
    FLOAT fHealth, fSpeed, fDamage, fDelay, fAutoAim;
    BOOL bRecharging;
  } aCases[] = {
    {&gd.gd_dpCasual, 0.5f, 0.75f, 0.5f, 1.5f, 1.2f, TRUE},
    {&gd.gd_dpEasy, 0.75f, 0.75f, 0.75f, 1.25f, 1.1f, FALSE},
    {&gd.gd_dpNormal, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, FALSE},
    {&gd.gd_dpHard, 1.0f, 1.125f, 1.5f, 0.5f, 0.9f, FALSE},
    {&gd.gd_dpBrovik, 1.25f, 1.25f, 2.0f, 0.25f, 0.8f, FALSE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(c.pdp->dif_fEnemyHealthMultiplier, c.fHealth);
    EXPECT_EQ(c.pdp->dif_fEnemySpeedMultiplier, c.fSpeed);
    // Enemies think faster by the same factor as they move, so the speed column serves for both.
    EXPECT_EQ(c.pdp->dif_fThinkFrequencyMultiplier, c.fSpeed);
    EXPECT_EQ(c.pdp->dif_fPlayerDamageMultiplier, c.fDamage);
    EXPECT_EQ(c.pdp->dif_bPlayerHealthRecharging, c.bRecharging);
    EXPECT_EQ(c.pdp->dif_fInitialDelayMultiplier, c.fDelay);
    EXPECT_EQ(c.pdp->dif_fAutoAimingFactor, c.fAutoAim);
    // Ammunition is the same at all five difficulties.
    EXPECT_EQ(c.pdp->dif_fAmmoQuantityMultiplier, 1.0f);
  }
  // On its own a difficulty changes nothing.
  const CDifficultyParams dp;
  // A lone CDifficultyParams is neutral. The figures above come from CGameDifficulties, which sets
  // its five members apart.
  EXPECT_EQ(dp.dif_fPlayerDamageMultiplier, 1.0f);
  EXPECT_FALSE(dp.dif_bPlayerHealthRecharging);
}

TEST_F(GlobalGameJorrParams, DestroyingTheRecordReleasesEachReferenceOnce) {
  Ptr<CDecalGroupHolder> pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  Ptr<CPostProcessingPreset> pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  Ptr<CDecalSpawnConfig> pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  // The counts are noted and not assumed, so the checks hold whatever references the objects
  // already have.
  const INDEX ctHolder = pdgh->so_ctReferences;
  const INDEX ctPreset = pppp->so_ctReferences;
  const INDEX ctDecal = pdsc->so_ctReferences;
  const INDEX ctEffect = pef->so_ctReferences;
  {
    // The record lives only in this block. Its last reference goes at the closing brace, and that
    // is the destruction under test.
    Ptr<CGlobalGameJorrParams> pggp = NewRecordWithoutCrosshairs();
    pggp->ggp_pdgpDecalGroups = pdgh.Get();
    // Three slots of one preset, seven of one effect: one reference each.
    pggp->ggp_ppppDead = pppp.Get();
    // The record's nested parameter structures hold references too, and these have to be released
    // along with its direct ones.
    pggp->ggp_pwpPlayerWoundParams.pwp_ppppWoundEffect = pppp.Get();
    pggp->ggp_pupPowerUpParams.pup_ppppBrovikDamagePostProcessing = pppp.Get();
    pggp->ggp_pdscBurnOutDecal = pdsc.Get();
    // Pointers to the slots and not copies of them: a copied Ptr would add a reference of its own
    // and spoil the count of seven.
    Ptr<CEffect> *apfx[] = {&pggp->ggp_pfxSpawnEffect, &pggp->ggp_pfxBurnOut, &pggp->ggp_pfxWeaponItemParticles,
                            &pggp->ggp_pfxHealthItemParticles, &pggp->ggp_pfxAmmoItemParticles,
                            &pggp->ggp_pfxArmorItemParticles, &pggp->ggp_pfxCommonItemParticles};
    for (Ptr<CEffect> *ppfx : apfx) *ppfx = pef.Get();
    // The owned records go with it.
    pggp->ggp_pcscCorpseSinkConfig = memNewTypedObject<CCorpseSinkConfig>(mdTypeOf<CCorpseSinkConfig>());
    pggp->ggp_ppesBurnOutSound = memNewTypedObject<CParticleEffectSound>(mdTypeOf<CParticleEffectSound>());
    EXPECT_EQ(pdgh->so_ctReferences, ctHolder + 1);
    EXPECT_EQ(pppp->so_ctReferences, ctPreset + 3);
    EXPECT_EQ(pef->so_ctReferences, ctEffect + 7);
  }
  // Back to the noted numbers. A higher count would mean a reference never released, a lower one a
  // reference released twice.
  EXPECT_EQ(pdgh->so_ctReferences, ctHolder);
  EXPECT_EQ(pppp->so_ctReferences, ctPreset);
  EXPECT_EQ(pdsc->so_ctReferences, ctDecal);
  EXPECT_EQ(pef->so_ctReferences, ctEffect);
}

TEST_F(GlobalGameJorrParams, InstallingHandsOverDecalGroupsTrailsAndFramework) {
  CGlobalGameJorrParams ggp;
  Ptr<CDecalGroupHolder> pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  ggp.ggp_pdgpDecalGroups = pdgh.Get();
  // One call passes the record on to its readers: the framework, the decal groups and the bullet
  // parameters.
  prjSetGlobalGameJorrParams(&ggp);
  EXPECT_EQ(prjGetGlobalGameJorrParams(), &ggp);
  EXPECT_EQ(ggpGetGlobalGameParams(), &ggp);
  EXPECT_EQ(renGetCurrentDecalGroups(), pdgh.Get());
  // This is an address inside the record, so it is good only as long as the record is alive and
  // installed.
  EXPECT_EQ(renGetBulletParameters(), &ggp.ggp_bpBulletParams);
  // The current holder is kept by reference while installed.
  EXPECT_EQ(pdgh->so_ctReferences, 3);
  // Null uninstalls. The record is local to this test, so it must not stay installed when the test
  // ends.
  prjSetGlobalGameJorrParams(nullptr);
  EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
  EXPECT_EQ(ggpGetGlobalGameParams(), nullptr);
  EXPECT_EQ(renGetCurrentDecalGroups(), nullptr);
  EXPECT_EQ(renGetBulletParameters(), nullptr);
  EXPECT_EQ(pdgh->so_ctReferences, 2);
}

TEST_F(GlobalGameJorrParams, TheWorldGravityFollowsTheInstalledParameters) {
  // With no record installed the gravity falls back to 30, which is also a new record's default.
  // The test therefore uses 12.5 to tell the two apart.
  EXPECT_EQ(prjGetDefaultGravity(), 30.0f);
  CGlobalGameJorrParams ggp;
  ggp.ggp_fDefaultGravity = 12.5f;
  prjSetGlobalGameJorrParams(&ggp);
  EXPECT_EQ(prjGetDefaultGravity(), 12.5f);
  prjSetGlobalGameJorrParams(nullptr);
  EXPECT_EQ(prjGetDefaultGravity(), 30.0f);
}

TEST_F(GlobalGameJorrParams, AStoredRecordReadsBackWithFiniteDurations) {
  Ptr<CGlobalGameJorrParams> pggp = NewRecordWithoutCrosshairs();
  pggp->ggp_fDefaultGravity = 20.0f;
  pggp->gpp_bAllowMacroVariableAutoRemoval = TRUE;
  // Hard gets 9 and easy 7, unlike their defaults of 1 and 0.75, so that a value read from the
  // file can be told from a default.
  pggp->ggp_gdGameDifficulties.gd_dpHard.dif_fEnemyHealthMultiplier = 9.0f;
  pggp->ggp_gdGameDifficulties.gd_dpEasy.dif_fEnemyHealthMultiplier = 7.0f;
  // Four durations are spoiled, with NaN and both infinities: one in each power-up table, one in
  // the record itself and one in the psykick attack record it owns.
  pggp->ggp_pudPowerUpDurationsDM.pud_fBrovikSpeed = std::numeric_limits<FLOAT>::quiet_NaN();
  pggp->ggp_pudPowerUpDurations.pud_fInvisibility = std::numeric_limits<FLOAT>::infinity();
  pggp->ggp_fBurnOutPart2Duration = -std::numeric_limits<FLOAT>::infinity();
  pggp->ggp_ppapPsykickAttackParams->pap_fWobbleStrengthFallDuration = std::numeric_limits<FLOAT>::quiet_NaN();
  pggp->ggp_fBeaconAndObjStayTime = 6.0f;
  // Not constant, because the second half of the test patches these bytes.
  std::string strBytes = RecordBytes(pggp.Get());

  CString strError;
  Ptr<CGlobalGameJorrParams> pggpRead = ReadRecord(strBytes, strError);
  ASSERT_NE(pggpRead.Get(), nullptr) << (const char *)strError;
  EXPECT_EQ(pggpRead->ggp_fDefaultGravity, 20.0f);
  EXPECT_TRUE(pggpRead->gpp_bAllowMacroVariableAutoRemoval);
  EXPECT_EQ(pggpRead->ggp_gdGameDifficulties.gd_dpHard.dif_fEnemyHealthMultiplier, 9.0f);
  // A finite duration is kept as stored.
  EXPECT_EQ(pggpRead->ggp_fBeaconAndObjStayTime, 6.0f);
  // Each spoiled duration comes back as the default of its own member: NaN as 20 for the
  // deathmatch speed, infinity as 60, minus infinity as 1 and the nested NaN as 0.2.
  EXPECT_EQ(pggpRead->ggp_pudPowerUpDurationsDM.pud_fBrovikSpeed, 20.0f);
  EXPECT_EQ(pggpRead->ggp_pudPowerUpDurations.pud_fInvisibility, 60.0f);
  EXPECT_EQ(pggpRead->ggp_fBurnOutPart2Duration, 1.0f);
  ASSERT_NE(pggpRead->ggp_ppapPsykickAttackParams, nullptr);
  EXPECT_EQ(pggpRead->ggp_ppapPsykickAttackParams->pap_fWobbleStrengthFallDuration, 0.2f);

  // A file of an older format whose difficulties lack the hard one (its
  // name spelled otherwise) keeps that difficulty's defaults and reads the
  // others. The type's format follows its name.
  const std::string strType = "CGameDifficulties";
  const size_t iType = strBytes.find(strType);
  ASSERT_NE(iType, std::string::npos);
  // Makes sure that the byte after the name really is the format, here 1, before it is overwritten
  // with 0.
  ASSERT_EQ(strBytes[iType + strType.size()], '\x01');
  strBytes[iType + strType.size()] = '\x00';
  const size_t iAt = strBytes.find("gd_dpHard");
  ASSERT_NE(iAt, std::string::npos);
  // Index 8 is the last letter, so the name becomes gd_dpHarX. Its length stays the same, and
  // nothing after it in the file moves.
  strBytes[iAt + 8] = 'X';
  pggpRead = ReadRecord(strBytes, strError);
  ASSERT_NE(pggpRead.Get(), nullptr) << (const char *)strError;
  // The stored 9 is lost with the unknown name, and the default of 1 remains.
  EXPECT_EQ(pggpRead->ggp_gdGameDifficulties.gd_dpHard.dif_fEnemyHealthMultiplier, 1.0f);
  // 1.5 is the hard difficulty's own default. A plain CDifficultyParams would have 1, so the
  // member was left as CGameDifficulties made it.
  EXPECT_EQ(pggpRead->ggp_gdGameDifficulties.gd_dpHard.dif_fPlayerDamageMultiplier, 1.5f);
  // The easy difficulty is still read under its own name, with the stored 7.
  EXPECT_EQ(pggpRead->ggp_gdGameDifficulties.gd_dpEasy.dif_fEnemyHealthMultiplier, 7.0f);
}

TEST_F(GlobalGameJorrParams, CutRecordsAreRefusedByTheReader) {
  Ptr<CGlobalGameJorrParams> pggp = NewRecordWithoutCrosshairs();
  const std::string strBytes = RecordBytes(pggp.Get());
  // Cut after a quarter, half and three quarters, so that the end falls into different parts of
  // the record.
  for (size_t ctKept : {strBytes.size() / 4, strBytes.size() / 2, strBytes.size() * 3 / 4}) {
    CString strError;
    EXPECT_EQ(ReadRecord(strBytes.substr(0, ctKept), strError).Get(), nullptr) << ctKept;
    // The text shows that the reader itself refused the bytes, since a record of the wrong type
    // would give null without one.
    EXPECT_FALSE(strError.IsEmpty()) << ctKept;
  }
}

// The service of the game group, found by name, with the parameters file
// written where the stock finds it under the game's name for it.
class GlobalParamsService : public GlobalGameJorrParams {
protected:
  // As a member it is in place before SetUp begins and lasts until TearDown is over.
  CCoreFileTypesScope gps_cft;
  CGlobalGameJorrParams *gps_pggpSaved = nullptr;
  CService *gps_psvc = nullptr;

  void SetUp(void) override {
    GlobalGameJorrParams::SetUp();
    gps_pggpSaved = prjGetGlobalGameJorrParams();
    // The module's services have to be declared before one of them can be found by name.
    svcDeclareModuleServices(IDENT("BrovikVimo_Project"));
    // Not checked here, so a test that uses the service asserts the pointer first.
    gps_psvc = svcFindService(IDENT("Service.GlobalGameJorrParams"));
  }
  void TearDown(void) override {
    // The test's record is uninstalled first. Only then is it out of use, so that freeing the
    // unused stock can let it and its file go.
    prjSetGlobalGameJorrParams(gps_pggpSaved);
    resClearReplaceHistory();
    resFreeUnusedStock();
    CExceptionContext ec;
    // A test that wrote no file has nothing to delete. An error here is not looked at and does not
    // fail the test.
    if (filFileExists(GGT_TEST_FILE)) filDeleteFile_t(ec, GGT_TEST_FILE);
  }

  // Writes a parameters file with a decal group holder of its own, and
  // loads it as trusted content would be.
  void WriteParametersFile(FLOAT fBulletVelocity) {
    {
      // The file is built and saved in a block of its own, so that its objects are gone before it
      // is loaded again below.
      CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
      prf->SetName(GGT_TEST_FILE);
      Ptr<CGlobalGameJorrParams> pggp = NewRecordWithoutCrosshairs();
      pggp->ggp_bpBulletParams.bp_fDefaultBulletVelocity = fBulletVelocity;
      CDecalGroupHolder *pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
      // The holder becomes a resource of the file, as do the preset and the record below. The
      // record can then refer to the other two within the same file.
      prf->AssignResourceID(pdgh, -1);
      pggp->ggp_pdgpDecalGroups = pdgh;
      prf->AssignResourceID(pggp->ggp_ppapPsykickAttackParams->pap_ppppPostProcessingEffect.Get(), -1);
      prf->AssignResourceID(pggp.Get(), -1);
      // The default resource is the one a request by the file's name alone is answered with.
      prf->SetDefaultResource(pggp.Get());
      CExceptionContext ec;
      prf->Save_t(ec);
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
      // The record's reference is dropped before the file that holds it is deleted.
      pggp = nullptr;
      obDeleteObject(prf);
    }
    // Empties the stock of unused files, so that the next line loads what was just saved.
    resFreeUnusedStock();
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, GGT_TEST_FILE, 0);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // Set on the loaded file in the stock, after the saving, so the bytes on disk do not carry it.
    // It holds only as long as the stock keeps this file.
    prf->rf_iCredentials = 3;
    // The service asks for the game's own file name, and this pair leads it to the test's file.
    resAddFileNameReplacement(GGP_PARAMETERS_FILE, GGT_TEST_FILE);
  }
};

TEST_F(GlobalParamsService, StartingTheServiceInstallsTheFileParameters) {
  ASSERT_NE(gps_psvc, nullptr);
  EXPECT_EQ(gps_psvc->svc_idGroup, IDENT("Group.Game"));
  EXPECT_EQ(gps_psvc->svc_iRunLevel, 1);
  EXPECT_EQ(gps_psvc->svc_iPriority, 10);
  EXPECT_EQ(gps_psvc->svc_pfStart, gamStartGlobalParamsSvc);
  EXPECT_EQ(gps_psvc->svc_pfStop, gamStopGlobalParamsSvc);

  // 123 is unlike the default of 80, so finding it later proves that the value came from the file.
  WriteParametersFile(123.0f);
  CLogLines ll(LL_WARNING | LL_ERROR);
  // Called directly through the service's pointer, so the group's run level plays no part.
  gps_psvc->svc_pfStart();
  EXPECT_TRUE(ll.Lines().empty());
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  ASSERT_NE(pggp, nullptr);
  // A record without a file is compared as an empty name, which fails the check instead of using a
  // null pointer.
  EXPECT_EQ(pggp->rs_prf != nullptr ? CString(pggp->rs_prf->GetName()) : CString(), CString(GGT_TEST_FILE));
  // Each part has reached its reader.
  EXPECT_EQ(ggpGetGlobalGameParams(), pggp);
  // Checked for null first, because two null pointers would pass the comparison below.
  ASSERT_NE(renGetCurrentDecalGroups(), nullptr);
  EXPECT_EQ(renGetCurrentDecalGroups(), pggp->ggp_pdgpDecalGroups.Get());
  ASSERT_EQ(renGetBulletParameters(), &pggp->ggp_bpBulletParams);
  EXPECT_EQ(renGetBulletParameters()->bp_fDefaultBulletVelocity, 123.0f);

  // Letting the record go leaves the file's other resources in the file.
  CResourceFile *prf = pggp->rs_prf;
  CDecalGroupHolder *pdgh = pggp->ggp_pdgpDecalGroups.Get();
  gps_psvc->svc_pfStop();
  ASSERT_NE(prf, nullptr);
  // The holder is still found under its ID: the record gave back only its own reference, and the
  // file keeps the holder.
  EXPECT_EQ(prf->GetResourceByID(pdgh->rs_iID).Get(), pdgh);
  EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
  EXPECT_EQ(ggpGetGlobalGameParams(), nullptr);
  EXPECT_EQ(renGetCurrentDecalGroups(), nullptr);
  EXPECT_EQ(renGetBulletParameters(), nullptr);
}

TEST_F(GlobalParamsService, AParametersFileGivesItsRecordAndAMissingOneNone) {
  WriteParametersFile(77.0f);
  Ptr<CGlobalGameJorrParams> pggp = resObtainGlobalGameParams(GGT_TEST_FILE, FALSE);
  ASSERT_NE(pggp.Get(), nullptr);
  EXPECT_EQ(pggp->ggp_bpBulletParams.bp_fDefaultBulletVelocity, 77.0f);
  // The stock's record: a second request shares it.
  EXPECT_EQ(resObtainGlobalGameParams(GGT_TEST_FILE, FALSE).Get(), pggp.Get());
  // Released before the next request, which is for another file.
  pggp = nullptr;
  CLogLines ll(LL_WARNING | LL_ERROR);
  EXPECT_EQ(resObtainGlobalGameParams("Temp/GlobalParamsTest/Missing.rsc", FALSE).Get(), nullptr);
  // A missing file gives null and one warning with its name, not an exception.
  EXPECT_EQ(ll.Count(LL_WARNING, "\"Temp/GlobalParamsTest/Missing.rsc\""), 1);
}

TEST_F(GlobalParamsService, WithoutTheFileNoneAreInstalledAndOneWarningNamesTheFile) {
  ASSERT_NE(gps_psvc, nullptr);
  // No file was written and no name replaced here, so the service looks for the parameters under
  // the game's own name and finds none.
  CLogLines ll(LL_WARNING | LL_ERROR);
  gps_psvc->svc_pfStart();
  EXPECT_EQ(ll.Count(LL_WARNING, "\"" GGP_PARAMETERS_FILE "\""), 1);
  // The warning counted above is the only line, so the readers add no complaint of their own about
  // the missing record.
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
  EXPECT_EQ(ggpGetGlobalGameParams(), nullptr);
  EXPECT_EQ(renGetBulletParameters(), nullptr);
  // Stopping has to work with nothing installed, too.
  gps_psvc->svc_pfStop();
  EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
}

}  // namespace
