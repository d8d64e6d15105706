// Model configurations: defaults, accessors, finalisation, verification,
// the statistics row, and files of the current and of older layouts.
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Model/Resources/Configurations/ModelConfigService.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Meshes/MeshService.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include <cmath>
#include <limits>

namespace {
// Tests a model configuration from construction to destruction: its defaults, lookups by name,
// filtering by platform, verification, statistics and the hand-over of editing data. The file
// tests share one path: a configuration is built in memory, mftWrite() turns it into file
// contents, if asked in an older format version, and mftReadObject() makes a new object, whose
// fade distances are calculated during the load. Tests that count code-guard reports rearm the
// sites first and compare against a count taken just before. Configurations that contain
// themselves must have the cycle cut by hand, since counted references would keep them alive.
class ModelConfiguration : public CModelConfigTest {};

// Creates the modifier list on first use, since a new mesh instance has none, and returns the
// pushed entry so that the caller can go on to fill in its names. Names left unset match any level
// or surface.
CMeshModifier &mctAddModifier(CMeshInstance &mshi, ULONG ulPlatforms) {
  if (mshi.mshi_pmmlModifiers == nullptr) mshi.mshi_pmmlModifiers = new (mdTypeOf<CMeshModifierList>()) CMeshModifierList;
  CMeshModifier &mm = mshi.mshi_pmmlModifiers->mml_ammModifiers.Push();
  mm.mm_ulPlatforms = ulPlatforms;
  return mm;
}
}  // namespace

TEST_F(ModelConfiguration, ConstructsWithItsDefaults) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  EXPECT_EQ(pmc->mc_ulFlags, 0u);
  EXPECT_EQ(pmc->mc_psklSkeletion.Get(), nullptr);
  ASSERT_NE(pmc->mc_pahAnimHost.Get(), nullptr);
  // One reference: the host belongs to this configuration alone.
  EXPECT_EQ(pmc->mc_pahAnimHost->so_ctReferences, 1);
  EXPECT_EQ(pmc->mc_amshMeshes.Count(), 0);
  EXPECT_EQ(pmc->GetBoundingBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  EXPECT_EQ(pmc->mc_fFadeOutStart, 3e38f);
  // Differs from a calculated configuration without meshes, whose end is 0; a new one has not been
  // through the calculation yet.
  EXPECT_EQ(pmc->mc_fFadeOutEnd, 3e38f);
  EXPECT_EQ(pmc->mc_fMaxDistance, 3e38f);
  CMeshModifier mm;
  // All bits set: a modifier applies to every platform until it is narrowed.
  EXPECT_EQ(mm.mm_ulPlatforms, 0xFFFFFFFFUL);
  // The name is the level, a colon and the surface, with "<any>" for a part that is not set.
  EXPECT_STREQ(mm.mdGetName(), "<any>:<any>");
  mm.mm_idSurface = IDENT("Glass");
  EXPECT_STREQ(mm.mdGetName(), "<any>:Glass");
  mm.mm_idMeshLOD = IDENT("Far");
  EXPECT_STREQ(mm.mdGetName(), "Far:Glass");
}

TEST_F(ModelConfiguration, MeshesAttachmentsAndMechanismsAreFoundByName) {
  Ptr<CMesh> pmesh = mctMesh({{10, nullptr}});
  Ptr<CModelConfiguration> pmc = mctConfiguration({pmesh});
  ASSERT_EQ(pmc->mc_amshMeshes.Count(), 1);
  EXPECT_EQ(pmc->mc_amshMeshes[0].mshi_idName, IDENT("Unnamed"));
  EXPECT_FALSE(pmc->mc_amshMeshes[0].mshi_bHidden);
  EXPECT_EQ(pmc->mc_amshMeshes[0].mshi_pmmlModifiers, nullptr);
  EXPECT_EQ(pmc->GetMesh(0), pmesh.Get());
  EXPECT_STREQ(pmc->mc_amshMeshes[0].mdGetName(), "Unnamed");
  pmc->mc_amshMeshes[0].mshi_bHidden = TRUE;
  EXPECT_STREQ(pmc->mc_amshMeshes[0].mdGetName(), "Unnamed (hidden)");

  EXPECT_EQ(CModelConfiguration::FindAttachment(pmc, IDENT("Gun")), nullptr);
  // The lookup is static and takes the configuration as an argument, so null is a legal question
  // with null as the answer.
  EXPECT_EQ(CModelConfiguration::FindAttachment(nullptr, IDENT("Gun")), nullptr);
  Ptr<CModelConfiguration> pmcGun = mctConfiguration();
  CModelConfigChild *pmccFirst = mctAddChild(pmc, "Gun", pmcGun);
  // A second child of the same name, to show that the first one added is found.
  mctAddChild(pmc, "Gun", nullptr);
  EXPECT_EQ(CModelConfiguration::FindAttachment(pmc, IDENT("Gun")), pmccFirst);
  EXPECT_EQ(pmccFirst->GetConfiguration(), pmcGun.Get());
  EXPECT_EQ(CModelConfiguration::FindAttachment(pmc, IDENT("Shield")), nullptr);

  EXPECT_FALSE(pmc->HasMechanism(IDENT("Ragdoll")));
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmc->mc_pmthMechanisms = pmth;
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Ragdoll");
  // An unnamed template goes in first, so the one looked for sits at index 1. An index of 0 would
  // then be a wrong match, and -1 stands for no match.
  pmth->mts_cmtMechanisms.Add(new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate);
  pmth->mts_cmtMechanisms.Add(pmt);
  EXPECT_TRUE(pmc->HasMechanism(IDENT("Ragdoll")));
  EXPECT_EQ(pmth->FindTemplate(IDENT("Ragdoll")), 1);
  EXPECT_EQ(pmth->FindTemplate(IDENT("Bike")), -1);
}

namespace {
// Holders that a reload replaced by a successor.
class CMctReplacedMechanisms : public CMechanismTemplateHolder {
public:
  // Counted, so the successor lives at least as long as the holder that names it.
  Ptr<CMechanismTemplateHolder> rm_pmthSuccessor;
  CSmartObject *Resolve(void) override { return rm_pmthSuccessor.Get(); }
};
// The same arrangement for destructions: Resolve() names the holder that takes over, which counts
// once SOF_REPLACED is set on this one.
class CMctReplacedDestructions : public CDestructionHolder {
public:
  Ptr<CDestructionHolder> rd_pdhSuccessor;
  CSmartObject *Resolve(void) override { return rd_pdhSuccessor.Get(); }
};
// Adds one named template and hands the holder back, so that a new holder can be filled and
// assigned in a single expression.
CMechanismTemplateHolder *mctMechanisms(CMechanismTemplateHolder *pmth, const char *strName) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  pmth->mts_cmtMechanisms.Add(pmt);
  return pmth;
}
}  // namespace

// The old and the new holder differ in content, so each answer tells which of them gave it. For
// mechanisms it is the name, "Old" or "New"; for destructions it is the number of entries, 1 or 2.
TEST_F(ModelConfiguration, MechanismsAndDestructionsComeFromAReloadedHoldersSuccessor) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  CMctReplacedMechanisms *pmthOld = new (mdTypeOf<CMechanismTemplateHolder>()) CMctReplacedMechanisms;
  mctMechanisms(pmthOld, "Old");
  pmthOld->rm_pmthSuccessor = mctMechanisms(new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder, "New");
  pmc->mc_pmthMechanisms = pmthOld;
  EXPECT_TRUE(pmc->HasMechanismNamed(IDENT("Old")));
  // Having a successor is not enough: "Old" was still found above. The flag is what makes the
  // configuration turn to Resolve().
  pmthOld->so_ulFlags |= SOF_REPLACED;
  EXPECT_FALSE(pmc->HasMechanismNamed(IDENT("Old")));
  EXPECT_TRUE(pmc->HasMechanismNamed(IDENT("New")));
  EXPECT_EQ(pmc->mc_pmthMechanisms.ptr_pso, pmthOld->rm_pmthSuccessor.ptr_pso);

  // No destruction list: none, reported once for the site.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(pmc->GetDestructionCount(), 0);
  EXPECT_EQ(pmc->GetDestruction(0), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  CMctReplacedDestructions *pdhOld = new (mdTypeOf<CDestructionHolder>()) CMctReplacedDestructions;
  // One entry here against two in the successor, so the count changes from 1 to 2 when the flag is
  // set.
  pdhOld->dh_cdcConfigs.Add(new (mdTypeOf<CDestructionConfig>()) CDestructionConfig);
  CDestructionHolder *pdhNew = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  pdhOld->rd_pdhSuccessor = pdhNew;
  CDestructionConfig *apdc[2] = {new (mdTypeOf<CDestructionConfig>()) CDestructionConfig,
                                 new (mdTypeOf<CDestructionConfig>()) CDestructionConfig};
  pdhNew->dh_cdcConfigs.Add(apdc[0]);
  pdhNew->dh_cdcConfigs.Add(apdc[1]);
  pmc->mc_pdhDestructions = pdhOld;
  EXPECT_EQ(pmc->GetDestructionCount(), 1);
  pdhOld->so_ulFlags |= SOF_REPLACED;
  // An assertion, because the entries are fetched by index next.
  ASSERT_EQ(pmc->GetDestructionCount(), 2);
  EXPECT_EQ(pmc->GetDestruction(0), apdc[0]);
  EXPECT_EQ(pmc->GetDestruction(1), apdc[1]);
  // Indices past either end, here 2 and -1 for two entries, give null.
  EXPECT_EQ(pmc->GetDestruction(2), nullptr);
  EXPECT_EQ(pmc->GetDestruction(-1), nullptr);
}

// Gives the first entry a value in every field that differs from a new entry's, then adds a second
// mesh. A field lost while the entry moves would show up as a default, and one that leaked into
// the new entry would show up there.
TEST_F(ModelConfiguration, AddingAMeshMovesTheEarlierEntriesWhole) {
  Ptr<CMesh> pmeshA = mctMesh({{10, nullptr}}), pmeshB = mctMesh({{20, nullptr}});
  Ptr<CModelConfiguration> pmc = mctConfiguration({pmeshA});
  pmc->mc_amshMeshes[0].mshi_idName = IDENT("Body");
  pmc->mc_amshMeshes[0].mshi_bHidden = TRUE;
  mctAddModifier(pmc->mc_amshMeshes[0], PLA_PC).mm_idSurface = IDENT("Glass");
  const CMeshModifierList *pmml = pmc->mc_amshMeshes[0].mshi_pmmlModifiers;
  // Taken before the second mesh is added. An unchanged count afterwards means that the move
  // neither dropped a reference to the first mesh nor left an extra one.
  const SLONG ctMeshReferences = pmeshA->so_ctReferences;
  pmc->AddMesh(pmeshB);
  ASSERT_EQ(pmc->mc_amshMeshes.Count(), 2);
  const CMeshInstance &mshiKept = pmc->mc_amshMeshes[0];
  EXPECT_EQ(mshiKept.mshi_spMesh.ptr_pso, pmeshA.ptr_pso);
  EXPECT_EQ(pmeshA->so_ctReferences, ctMeshReferences);
  EXPECT_EQ(mshiKept.mshi_idName, IDENT("Body"));
  EXPECT_TRUE(mshiKept.mshi_bHidden);
  // The list itself passed over, not a copy of it.
  EXPECT_EQ(mshiKept.mshi_pmmlModifiers, pmml);
  ASSERT_EQ(pmml->mml_ammModifiers.Count(), 1);
  const CMeshInstance &mshiNew = pmc->mc_amshMeshes[1];
  EXPECT_EQ(mshiNew.mshi_spMesh.ptr_pso, pmeshB.ptr_pso);
  EXPECT_EQ(mshiNew.mshi_idName, IDENT("Unnamed"));
  EXPECT_FALSE(mshiNew.mshi_bHidden);
  EXPECT_EQ(mshiNew.mshi_pmmlModifiers, nullptr);
}

// The distance picks the skeleton level and the level's first bone gives the name. With levels
// ending at 10 and 100, distance 0 takes "Hips" and 50 takes "Body". At 500 no level is left, and
// the answer is an empty identifier, as it is without a skeleton.
TEST_F(ModelConfiguration, TheRootBoneNameComesFromTheSkeletonLevel) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  EXPECT_EQ(CModelConfiguration::GetRootBoneName(pmc, 0.0f), IDENT());
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(2);
  psk->skl_aslodSkeletonLODs[0].slod_fMaxDistance = 10.0f;
  psk->skl_aslodSkeletonLODs[1].slod_fMaxDistance = 100.0f;
  psk->skl_aslodSkeletonLODs[0].slod_asbBones.Push().sb_idName = IDENT("Hips");
  psk->skl_aslodSkeletonLODs[1].slod_asbBones.Push().sb_idName = IDENT("Body");
  psk->mdPostCopy();
  pmc->mc_psklSkeletion = psk;
  EXPECT_EQ(CModelConfiguration::GetRootBoneName(pmc, 0.0f), IDENT("Hips"));
  EXPECT_EQ(CModelConfiguration::GetRootBoneName(pmc, 50.0f), IDENT("Body"));
  EXPECT_EQ(CModelConfiguration::GetRootBoneName(pmc, 500.0f), IDENT());
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Null gives the same empty identifier, but it counts as a caller's mistake and is reported.
  EXPECT_EQ(CModelConfiguration::GetRootBoneName(nullptr, 0.0f), IDENT());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

// Finalize() keeps a modifier if its platform mask shares a bit with the given platform. For
// PLA_PC the first and third entries go, the second stays because its mask has both bits, and the
// fourth because it has all of them. The survivors keep their order.
TEST_F(ModelConfiguration, FinalisingKeepsTheModifiersOfThePlatform) {
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{10, nullptr}})});
  CMeshInstance &mshi = pmc->mc_amshMeshes[0];
  mctAddModifier(mshi, PLA_XENON).mm_idSurface = IDENT("Xenon");
  mctAddModifier(mshi, PLA_PC | PLA_XENON).mm_idSurface = IDENT("Both");
  mctAddModifier(mshi, PLA_CELL).mm_idSurface = IDENT("Cell");
  mctAddModifier(mshi, 0xFFFFFFFFUL).mm_idSurface = IDENT("All");
  pmc->Finalize(PLA_PC);
  const CStaticStackArray<CMeshModifier> &amm = mshi.mshi_pmmlModifiers->mml_ammModifiers;
  ASSERT_EQ(amm.Count(), 2);
  EXPECT_EQ(amm[0].mm_idSurface, IDENT("Both"));
  EXPECT_EQ(amm[1].mm_idSurface, IDENT("All"));
}

TEST_F(ModelConfiguration, ABoxThatIsNotFiniteIsReported) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  // Collecting starts before the first check, so that the default box is shown to pass without an
  // error.
  CLogLines ll(LL_ERROR);
  pmc->mdVerify();
  EXPECT_TRUE(ll.Lines().empty());
  // The loop cycles through these with i % 3, so six rounds spoil each of the six box values once:
  // 0 and 3 with NaN, 1 and 4 with infinity, 2 and 5 with minus infinity.
  const FLOAT afBad[3] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                          -std::numeric_limits<FLOAT>::infinity()};
  for (INDEX i = 0; i < 6; i++) {
    Box3f box(-1, -1, -1, 1, 1, 1);
    (&box.x0)[i] = afBad[i % 3];
    pmc->SetBoundingBox(box);
    pmc->mdVerify();
  }
  const std::vector<std::string> astr = ll.Lines();
  // One line per call. Unlike a code-guard site, the check does not fall silent after its first
  // report.
  ASSERT_EQ(astr.size(), 6u);
  // The message names the object by its address, which changes from run to run, so the expected
  // text is put together here.
  const std::string strExpected =
    std::string("Model ") + CString::FromObjectAddress(pmc.Get(), "CModelConfiguration").str_pchText + " () has invalid bounding box!\n";
  EXPECT_EQ(astr[0], strExpected);
}

// Fills the members with values that differ from their defaults, so that one lost on the way is
// noticed. The distances are not calculated before writing and still hold 3e38; the finite values
// after reading therefore come from the load itself.
TEST_F(ModelConfiguration, AWrittenConfigurationReadsBackWhole) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{10, nullptr}, {30, pspOpaque}})});
  pmc->mc_amshMeshes[0].mshi_idName = IDENT("Hull");
  CMeshModifier &mm = mctAddModifier(pmc->mc_amshMeshes[0], PLA_PC);
  mm.mm_idSurface = IDENT("Body");
  mm.mm_idMeshLOD = IDENT("Near");
  CModelConfigChild *pmcc = mctAddChild(pmc, "Lamp", mctConfiguration({mctMesh({{20, nullptr}})}));
  pmcc->mcc_ulFlags = MCF_HIDDEN | MCF_USEPARENTAQ;
  pmcc->mcc_idTargetBone = IDENT("Hand");
  pmcc->mcc_qvTargetOffset.v = Vector3f(1, 2, 3);
  pmc->SetBoundingBox(Box3f(-2, -1, 0, 2, 1, 4));

  Ptr<CModelConfiguration> pmcRead =
    mftReadObject<CModelConfiguration>(mftWrite(mdTypeOf<CModelConfiguration>(), pmc.Get()));
  ASSERT_NE(pmcRead.Get(), nullptr);
  // The fix task ran at once on the main thread: the child's level ends
  // at 20, the model's at 30.
  EXPECT_EQ(pmcRead->mc_fMaxDistance, 30.0f);
  // The smaller of the model's 30 and the child's 20. Nothing here is translucent and the fade
  // length is 0, so a mesh starts to fade where its last level ends.
  EXPECT_EQ(pmcRead->mc_fFadeOutStart, 20.0f);
  EXPECT_EQ(pmcRead->mc_fFadeOutEnd, 30.0f);
  EXPECT_EQ(pmcRead->GetBoundingBox(), Box3f(-2, -1, 0, 2, 1, 4));
  ASSERT_EQ(pmcRead->mc_amshMeshes.Count(), 1);
  EXPECT_EQ(pmcRead->mc_amshMeshes[0].mshi_idName, IDENT("Hull"));
  ASSERT_NE(pmcRead->mc_amshMeshes[0].mshi_pmmlModifiers, nullptr);
  ASSERT_EQ(pmcRead->mc_amshMeshes[0].mshi_pmmlModifiers->mml_ammModifiers.Count(), 1);
  // The modifier's name holds both identifiers, so this one comparison covers the level and the
  // surface.
  EXPECT_STREQ(pmcRead->mc_amshMeshes[0].mshi_pmmlModifiers->mml_ammModifiers[0].mdGetName(), "Near:Body");
  EXPECT_EQ(pmcRead->mc_amshMeshes[0].mshi_pmmlModifiers->mml_ammModifiers[0].mm_ulPlatforms, (ULONG)PLA_PC);
  ASSERT_NE(pmcRead->GetMesh(0), nullptr);
  EXPECT_EQ(pmcRead->GetMesh(0)->GetRenderMesh()->rm_aMeshLODs.Count(), 2);
  CModelConfigChild *pmccRead = CModelConfiguration::FindAttachment(pmcRead, IDENT("Lamp"));
  ASSERT_NE(pmccRead, nullptr);
  EXPECT_EQ(pmccRead->mcc_ulFlags, (ULONG)(MCF_HIDDEN | MCF_USEPARENTAQ));
  EXPECT_EQ(pmccRead->mcc_idTargetBone, IDENT("Hand"));
  EXPECT_EQ(pmccRead->mcc_qvTargetOffset.v, Vector3f(1, 2, 3));
  EXPECT_NE(pmccRead->GetConfiguration(), nullptr);
  EXPECT_STREQ(pmccRead->mdGetName(), "Lamp (hidden)");
  ASSERT_NE(pmcRead->mc_pahAnimHost.Get(), nullptr);
}

// Version 14 data keeps its host in mc_pahOLD and its children in mc_cmiChildren. Reading moves
// the host to mc_pahAnimHost and the children, in order, to a children holder, and leaves both old
// members empty. Code working on a loaded configuration thus finds them in the current places.
TEST_F(ModelConfiguration, AVersion14FileMovesItsLegacyMembers) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  // A type other than the CAnimHost expected further down, so the type seen after reading tells
  // whether this host was moved.
  CModelAnimHost *pahOld = new (mdTypeOf<CModelAnimHost>()) CModelAnimHost;
  pmc->mc_pahOLD = pahOld;
  for (const char *strName : {"Left", "Right"}) {
    CModelConfigChild *pmcc = CModelConfigChild::CreateObject();
    pmcc->mcc_idName = IDENT(strName);
    pmc->mc_cmiChildren.Add(pmcc);
  }
  Ptr<CModelConfiguration> pmcRead = mftReadObject<CModelConfiguration>(
    mftWrite(mdTypeOf<CModelConfiguration>(), pmc.Get(), {{mdTypeOf<CModelConfiguration>(), 14}}));
  ASSERT_NE(pmcRead.Get(), nullptr);
  ASSERT_NE(pmcRead->mc_pahAnimHost.Get(), nullptr);
  EXPECT_EQ(pmcRead->mc_pahAnimHost->mdGetDataType(), mdTypeOf<CModelAnimHost>());
  EXPECT_EQ(pmcRead->mc_pahOLD.Get(), nullptr);
  EXPECT_EQ(pmcRead->mc_cmiChildren.Count(), 0);
  ASSERT_NE(pmcRead->GetChildrenHolder(), nullptr);
  ASSERT_EQ(pmcRead->GetChildrenHolder()->mcch_cmiChildren.Count(), 2);
  EXPECT_EQ(pmcRead->GetChildrenHolder()->mcch_cmiChildren[0]->mcc_idName, IDENT("Left"));
  EXPECT_EQ(pmcRead->GetChildrenHolder()->mcch_cmiChildren[1]->mcc_idName, IDENT("Right"));

  // Version 15 keeps the host; a holder makes the legacy children go.
  mctAddChild(pmc, "Kept", nullptr);
  // This time the source has both the legacy children "Left" and "Right" and a holder with "Kept".
  // The two are not merged: the holder wins and the legacy list comes back empty.
  pmcRead = mftReadObject<CModelConfiguration>(
    mftWrite(mdTypeOf<CModelConfiguration>(), pmc.Get(), {{mdTypeOf<CModelConfiguration>(), 15}}));
  ASSERT_NE(pmcRead.Get(), nullptr);
  EXPECT_NE(pmcRead->mc_pahOLD.Get(), nullptr);  // kept as stored
  EXPECT_EQ(pmcRead->mc_pahAnimHost->mdGetDataType(), mdTypeOf<CAnimHost>());
  EXPECT_EQ(pmcRead->mc_cmiChildren.Count(), 0);
  ASSERT_EQ(pmcRead->GetChildrenHolder()->mcch_cmiChildren.Count(), 1);
  EXPECT_EQ(pmcRead->GetChildrenHolder()->mcch_cmiChildren[0]->mcc_idName, IDENT("Kept"));
}

// Up to format 2 the old flag is turned into MCF_HIDDEN and cleared; from 3 on it is left as
// stored and hides nothing. So mcc_bOLD after reading is the opposite of the hidden state in both
// cases.
TEST_F(ModelConfiguration, AVersion2ChildWithTheLegacyFlagReadsAsHidden) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  CModelConfigChild *pmccOld = mctAddChild(pmc, "Visor", nullptr);
  pmccOld->mcc_bOLD = TRUE;
  CModelConfigChild *pmccPlain = mctAddChild(pmc, "Helmet", nullptr);
  struct SCase {
    SLONG slFormat;
    BOOL bHidden;
  } const acases[] = {{2, TRUE}, {3, FALSE}};
  for (const SCase &c : acases) {
    // The older version applies to the child's type alone; the configuration around it is written
    // in its current format.
    Ptr<CModelConfiguration> pmcRead = mftReadObject<CModelConfiguration>(
      mftWrite(mdTypeOf<CModelConfiguration>(), pmc.Get(), {{mdTypeOf<CModelConfigChild>(), c.slFormat}}));
    ASSERT_NE(pmcRead.Get(), nullptr);
    CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(pmcRead, IDENT("Visor"));
    ASSERT_NE(pmcc, nullptr);
    EXPECT_EQ((pmcc->mcc_ulFlags & MCF_HIDDEN) != 0, c.bHidden) << c.slFormat;
    EXPECT_EQ(pmcc->mcc_bOLD, !c.bHidden) << c.slFormat;
    EXPECT_STREQ(pmcc->mdGetName(), c.bHidden ? "Visor (hidden)" : "Visor");
    // The child without the old flag must gain no flag in either format.
    EXPECT_EQ(CModelConfiguration::FindAttachment(pmcRead, IDENT("Helmet"))->mcc_ulFlags, 0u);
  }
  (void)pmccPlain;
}

TEST_F(ModelConfiguration, AConfigurationThatIsItsOwnChildLoadsWithAWarning) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{40, pspOpaque}})});
  mctAddChild(pmc, "Self", pmc);
  const std::string strFile = mftWrite(mdTypeOf<CModelConfiguration>(), pmc.Get());
  // Cuts the cycle in the source, which would otherwise hold a counted reference to itself. It has
  // to come after the write, or the file would have no child.
  pmc->mc_pmcchChildrenHolder = nullptr;
  CLogLines ll(LL_WARNING);
  Ptr<CModelConfiguration> pmcRead = mftReadObject<CModelConfiguration>(strFile);
  ASSERT_NE(pmcRead.Get(), nullptr);
  // The calculation during the load meets the configuration again below itself, warns and skips
  // it. The distances are then those of its own mesh, 40.
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(pmcRead->mc_fMaxDistance, 40.0f);
  EXPECT_EQ(pmcRead->mc_fFadeOutStart, 40.0f);
  EXPECT_EQ(pmcRead->mc_fFadeOutEnd, 40.0f);
  ASSERT_NE(CModelConfiguration::FindAttachment(pmcRead, IDENT("Self")), nullptr);
  // The link leads to the object just read, not to a second copy of it.
  EXPECT_EQ(CModelConfiguration::FindAttachment(pmcRead, IDENT("Self"))->GetConfiguration(), pmcRead.Get());
  pmcRead->mc_pmcchChildrenHolder = nullptr;
}

// Uses different numbers for most counts so that they can be told apart in the row. Per-level
// figures are written as [level:value]: 12 vertices on level 0 and none on level 1 give
// "[0:12][1:0]".
TEST_F(ModelConfiguration, TheStatisticsRowCountsWhatTheFileHolds) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CMesh> pmesh = mctMesh({{10, pspOpaque}, {40, nullptr}});
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_ctVertices = 12;
  rms.rms_ctUVMaps = 2;
  rms.rms_aidUVMapIDs[0] = IDENT("Texture");
  rms.rms_aidUVMapIDs[1] = IDENT("Texture");
  rms.rms_rmepBoneWeights.rmep_ubIndex = 0;
  Ptr<CModelConfiguration> pmc = mctConfiguration({pmesh});
  mctAddChild(pmc, "A", nullptr);
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  psk->skl_aslodSkeletonLODs[0].slod_fMaxDistance = 25.0f;
  psk->skl_aslodSkeletonLODs[0].slod_asbBones.Push();
  pmc->mc_psklSkeletion = psk;
  // GetStatistics() fills three strings: the row, the column headings and the name of the file
  // they belong to.
  CString astr[3];
  pmc->GetStatistics(astr);
  EXPECT_STREQ(astr[2], "ModelRelated.csv");
  EXPECT_EQ(std::string(astr[1]).substr(0, 23), "Size [KB], Attachments,");
  const std::string strRow(astr[0]);
  // The first 1 is the Attachments column, for the child "A". The padding is part of the match, so
  // a changed column width fails here too.
  EXPECT_NE(strRow.find(",           1,      1,      2,"), std::string::npos) << strRow;
  EXPECT_NE(strRow.find("[0:1][1:1]"), std::string::npos) << strRow;
  EXPECT_NE(strRow.find("[0:12][1:0]"), std::string::npos) << strRow;
  // The triangle counts that mctMesh() gives its levels: 10 * 1 and 10 * 2.
  EXPECT_NE(strRow.find("[0:10][1:20]"), std::string::npos) << strRow;
  // Skeleton levels also show their distance: level 0 reaches 25 m and has one bone.
  EXPECT_NE(strRow.find("[0:(25m)-1]"), std::string::npos) << strRow;
}

TEST_F(ModelConfiguration, TheServiceRegistersTheFileTypeAndTheDefault) {
  // The browse list is started first and stopped last, around the services that register with it;
  // the mesh service likewise encloses the configuration service.
  svcStartResourceBrowseInfo();
  svcStartMesh();
  svcStartModelConfig();
  CResource *pres = resCreateDefaultResource(IDENT("CModelConfiguration"));
  ASSERT_NE(pres, nullptr);
  Ptr<CModelConfiguration> pmc = static_cast<CModelConfiguration *>(pres);
  ASSERT_EQ(pmc->mc_amshMeshes.Count(), 1);
  EXPECT_NE(pmc->GetMesh(0), nullptr);
  BOOL bFound = FALSE;
  const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
  for (INDEX i = 0; i < arbi.Count(); i++) {
    // Other classes may have entries in the list as well, so they are passed over.
    if (arbi[i].rbi_strClass != CString("CModelConfiguration")) continue;
    bFound = TRUE;
    EXPECT_STREQ(arbi[i].rbi_strTitle, "Models");
    EXPECT_STREQ(arbi[i].rbi_strFilter, "*.mdl");
    EXPECT_STREQ(arbi[i].rbi_strName, "Model");
  }
  // Without this, a missing entry would go unnoticed, as the checks in the loop would not run at
  // all.
  EXPECT_TRUE(bFound);
  svcStopModelConfig();
  svcStopMesh();
  // The configuration service takes its default away again when it stops.
  EXPECT_EQ(resCreateDefaultResource(IDENT("CModelConfiguration")), nullptr);
  svcStopResourceBrowseInfo();
}

namespace {
// Records what the editing service is asked; gives each mesh a source file.
class CMctEditing : public CModelEditingInterface {
public:
  // In the order of the calls, so that the order of the hand-overs can be checked too.
  std::vector<std::string> me_astrCalls;
  void OnMeshRead(CMesh *) override {}
  void OnMeshCopied(CMesh *) override {}
  void TakeEditMesh(CMesh *, CEditMesh *) override {}
  BOOL DrawsMesh(CMesh *) override { return FALSE; }
  BOOL RayTestMesh(CMesh *, const Vector3f &, const Vector3f &, FLOAT &) override { return FALSE; }
  BOOL ClaimsSkeleton(CSkeleton *) override { return FALSE; }
  // The editing object belongs to the service from here on, so it is deleted here; the owner does
  // not do it.
  void TakeEditSkeleton(CSkeleton *, CEditSkeleton *pes) override {
    me_astrCalls.push_back("skeleton");
    obDeleteObject(pes);
  }
  void TakeEditModelConfig(CModelConfiguration *, CEditModelConfig *pemc) override {
    me_astrCalls.push_back("configuration");
    obDeleteObject(pemc);
  }
  // Tells the test's two meshes apart by their level count. The second name has a dot in its
  // directory and no extension, the case in which cutting at the last dot would give a wrong
  // result.
  CString GetMeshSourceName(CMesh *pmesh) override {
    return pmesh->GetRenderMesh()->rm_aMeshLODs.Count() == 1 ? CString("Sources/Crate.max") : CString("Sources/v1.2/Lid");
  }
};
}  // namespace

TEST_F(ModelConfiguration, SourceNamesAndEditingDataGoThroughTheEditingService) {
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{10, nullptr}}), mctMesh({{10, nullptr}, {20, nullptr}})});
  // Without the service the names are empty, after one code-guard report.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CString strFile, strSources;
  pmc->CollectFileNames(strFile, strSources);
  // Two meshes without a source name: each still gives a quoted entry made of the extension alone,
  // and the entries are separated by a space.
  EXPECT_STREQ(strSources, "\".lwo\" \".lwo\"");
  EXPECT_STREQ(strFile, "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  CMctEditing mce;
  mdlSetEditingInterface(&mce);
  // Cleared so that the entries of the first call cannot appear in the second result.
  strSources = "";
  pmc->CollectFileNames(strFile, strSources);
  // "Crate.max" has its extension replaced, while "v1.2/Lid" gets one added: the dot in the
  // directory is not taken for the start of an extension.
  EXPECT_STREQ(strSources, "\"Sources/Crate.lwo\" \"Sources/v1.2/Lid.lwo\"");
  // Editing data is handed over when its owner goes.
  pmc->mc_pemcEdit = new (mdTypeOf<CEditModelConfig>()) CEditModelConfig;
  // Drops the last reference, so the configuration is destroyed here, while the service is still
  // set to receive its editing data.
  pmc = nullptr;
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_pesEdit = new (mdTypeOf<CEditSkeleton>()) CEditSkeleton;
  psk = nullptr;
  // The service is a local object, so its pointer must be withdrawn before the test returns.
  mdlSetEditingInterface(nullptr);
  EXPECT_EQ(mce.me_astrCalls, (std::vector<std::string>{"configuration", "skeleton"}));
}
