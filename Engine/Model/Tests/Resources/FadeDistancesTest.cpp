// The view distances of configurations: from the levels of their meshes,
// translucency, fade lengths, material overrides and child configurations,
// a cycle of children included.
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>

namespace {
// Builds small configurations in memory, runs mdlCalculateFadeDistances() on them and compares the
// start, end, maximum and flags it leaves in the configuration. The calculation works from the
// meshes upwards: levels and materials give a mesh its distances, the meshes are merged into the
// configuration, and child configurations are merged in after being calculated themselves. The
// last test instead asks for mesh and triangle counts at a distance.
class FadeDistances : public CModelConfigTest {};
}  // namespace

// Without a fade length a translucent level fades from where the level before it ends to its own
// end: 10 to 30 in the first case. A fade length of 10 brings in 60 - 10 = 50 to 60 as well; the
// smaller start and the larger end win, giving 10 to 60. The last case shows that the level before
// is found by distance, not by position in the array.
TEST_F(FadeDistances, FollowTheLevelsTranslucencyAndFadeLength) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CShaderPreset> pspBlended = mctMaterial(MCT_BLENDED);
  struct SCase {
    const char *strWhat;
    std::vector<std::pair<FLOAT, CShaderPreset *>> aLevels;
    FLOAT fFadeLength;
    FLOAT fStart, fEnd, fMax;
  } const acases[] = {
    {"only the 30 level translucent", {{10, pspOpaque}, {30, pspBlended}, {60, pspOpaque}}, 0.0f, 10, 30, 60},
    {"the same with a fade length", {{10, pspOpaque}, {30, pspBlended}, {60, pspOpaque}}, 10.0f, 10, 60, 60},
    {"nothing translucent, no fade", {{10, pspOpaque}, {60, pspOpaque}}, 0.0f, 60, 60, 60},
    {"nothing translucent, fade 5", {{10, pspOpaque}, {60, pspOpaque}}, 5.0f, 55, 60, 60},
    {"one level at 0", {{0, pspOpaque}}, 0.0f, 0, 0, 3e38f},
    {"no material at all", {{25, nullptr}}, 0.0f, 25, 25, 25},
    {"levels out of order", {{60, pspBlended}, {10, pspOpaque}}, 0.0f, 10, 60, 60},
  };
  for (const SCase &c : acases) {
    // Built step by step because mctMesh() takes an initializer list, which cannot be made from
    // the vector of a case.
    Ptr<CMesh> pmesh = CMesh::CreateObject();
    pmesh->NewLODs((INDEX)c.aLevels.size());
    for (INDEX i = 0; i < (INDEX)c.aLevels.size(); i++) {
      pmesh->NewSurfaces(i, 1, c.aLevels[(size_t)i].first, Box3f(-1, -1, -1, 1, 1, 1));
      pmesh->GetRenderSurface(i, 0).SetShaderPreset(c.aLevels[(size_t)i].second, nullptr);
    }
    pmesh->GetRenderMesh()->rm_fFadeLength = c.fFadeLength;
    Ptr<CModelConfiguration> pmc = mctConfiguration({pmesh});
    mdlCalculateFadeDistances(pmc);
    EXPECT_EQ(pmc->mc_fFadeOutStart, c.fStart) << c.strWhat;
    EXPECT_EQ(pmc->mc_fFadeOutEnd, c.fEnd) << c.strWhat;
    EXPECT_EQ(pmc->mc_fMaxDistance, c.fMax) << c.strWhat;
  }
}

// The start lies far above the end, so the range is empty. The end is 3e38 in a new configuration,
// so the 0 shows that the calculation ran.
TEST_F(FadeDistances, WithoutMeshesAndChildrenNothingFades) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  mdlCalculateFadeDistances(pmc);
  EXPECT_EQ(pmc->mc_fFadeOutStart, 3e38f);
  EXPECT_EQ(pmc->mc_fFadeOutEnd, 0.0f);
  EXPECT_EQ(pmc->mc_fMaxDistance, 3e38f);
  EXPECT_EQ(pmc->mc_ulFlags, 0u);
}

// Alpha testing gives the transparent flag and a shader that is not opaque the translucent one.
// The tested material sits on the second level, so looking at the first level alone would miss it.
TEST_F(FadeDistances, FlagsComeFromEveryLevelsMaterials) {
  Ptr<CShaderPreset> pspBlended = mctMaterial(MCT_BLENDED);
  Ptr<CShaderPreset> pspTested = mctMaterial(MCT_ALPHATESTED);
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{10, pspOpaque}, {20, pspTested}})});
  mdlCalculateFadeDistances(pmc);
  EXPECT_EQ(pmc->mc_ulFlags, (ULONG)MCF_TRANSPARENT);
  pmc->AddMesh(mctMesh({{50, pspBlended}}));
  mdlCalculateFadeDistances(pmc);
  EXPECT_EQ(pmc->mc_ulFlags, (ULONG)(MCF_TRANSPARENT | MCF_TRANSLUCENT));
  // Each render mesh keeps its own distances; the configuration takes the
  // smallest start, the largest end and maximum.
  EXPECT_EQ(pmc->GetMesh(1)->GetRenderMesh()->rm_fFadeOutStart, 0.0f);
  EXPECT_EQ(pmc->GetMesh(0)->GetRenderMesh()->rm_fFadeOutStart, 20.0f);
  EXPECT_EQ(pmc->mc_fFadeOutStart, 0.0f);
  EXPECT_EQ(pmc->mc_fFadeOutEnd, 50.0f);
  EXPECT_EQ(pmc->mc_fMaxDistance, 50.0f);
}

// The modifiers are tried in order against level "Near", surface "Body". Entry 0 asks for "Far"
// and fails; entry 1 matches and ends the search, so its missing material leaves the surface
// opaque and entry 2 has no say.
TEST_F(FadeDistances, TheFirstMatchingModifierDecidesEvenWithoutMaterial) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CShaderPreset> pspBlended = mctMaterial(MCT_BLENDED);
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{40, pspOpaque, "Near"}})});
  CMeshInstance &mshi = pmc->mc_amshMeshes[0];
  mshi.mshi_pmmlModifiers = new (mdTypeOf<CMeshModifierList>()) CMeshModifierList;
  CStaticStackArray<CMeshModifier> &amm = mshi.mshi_pmmlModifiers->mml_ammModifiers;
  // Another level's entry, then the first match without a material, then a
  // later match with a blended one.
  amm.Push().mm_idMeshLOD = IDENT("Far");
  amm[0].mm_pmtrMaterial = pspBlended;
  amm.Push().mm_idSurface = IDENT("Body");
  CMeshModifier &mmLater = amm.Push();
  mmLater.mm_pmtrMaterial = pspBlended;
  mdlCalculateFadeDistances(pmc);
  EXPECT_EQ(pmc->mc_ulFlags & MCF_TRANSLUCENT, 0u);
  // With a material, the first match replaces the surface's own.
  amm[1].mm_pmtrMaterial = pspBlended;
  mdlCalculateFadeDistances(pmc);
  EXPECT_EQ(pmc->mc_ulFlags & MCF_TRANSLUCENT, (ULONG)MCF_TRANSLUCENT);
  EXPECT_EQ(pmc->mc_fFadeOutStart, 0.0f);
  EXPECT_EQ(pmc->mc_fFadeOutEnd, 40.0f);
}

// The child alone gives start 0, end 5, maximum 90; the parent's mesh gives 30 for all three.
// Merged: the smaller start 0, the larger end 30 and the larger maximum 90. The child without a
// configuration adds nothing.
TEST_F(FadeDistances, ChildrenExtendTheirParent) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CShaderPreset> pspBlended = mctMaterial(MCT_BLENDED);
  Ptr<CModelConfiguration> pmcChild = mctConfiguration({mctMesh({{5, pspBlended}, {90, pspOpaque}})});
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{30, pspOpaque}})});
  mctAddChild(pmc, "Lamp", pmcChild);
  mctAddChild(pmc, "Empty", nullptr);
  mdlCalculateFadeDistances(pmc);
  EXPECT_EQ(pmcChild->mc_fMaxDistance, 90.0f);  // computed on the way
  EXPECT_EQ(pmc->mc_fFadeOutStart, 0.0f);
  EXPECT_EQ(pmc->mc_fFadeOutEnd, 30.0f);
  EXPECT_EQ(pmc->mc_fMaxDistance, 90.0f);
}

// B leads back to A twice, yet one warning is expected for the whole calculation. B's 70 still
// reaches A.
TEST_F(FadeDistances, AChildThatLeadsBackIsSkippedWithOneWarning) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CModelConfiguration> pmcA = mctConfiguration({mctMesh({{30, pspOpaque}})});
  Ptr<CModelConfiguration> pmcB = mctConfiguration({mctMesh({{70, pspOpaque}})});
  mctAddChild(pmcA, "B", pmcB);
  mctAddChild(pmcB, "A", pmcA);
  mctAddChild(pmcB, "Again", pmcA);
  CLogLines ll(LL_WARNING);
  mdlCalculateFadeDistances(pmcA);
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_NE(ll.Lines()[0].find("mdlCalculateFadeDistances()"), std::string::npos);
  EXPECT_EQ(pmcA->mc_fMaxDistance, 70.0f);
  EXPECT_EQ(pmcA->mc_fFadeOutEnd, 70.0f);
  EXPECT_TRUE(std::isfinite(pmcA->mc_fFadeOutStart));
  // The counted references of the cycle are let go.
  pmcB->mc_pmcchChildrenHolder = nullptr;
}

// Despite its name, mdlGetMeshCountAtDistance() adds up triangles. At 20 the first mesh is on
// level 1 with 20 and the second on level 0 with 10, together 30. At 45 the second mesh is past
// its 40 and drops out.
TEST_F(FadeDistances, MeshCountsOfAConfiguration) {
  Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
  Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{10, pspOpaque}, {50, pspOpaque}}), mctMesh({{40, pspOpaque}})});
  EXPECT_EQ(mdlGetMeshCount(pmc), 2);
  EXPECT_EQ(mdlGetMeshCount(nullptr), 0);
  // Level 0 of each mesh holds 10 triangles, level 1 holds 20.
  EXPECT_EQ(mdlGetMeshCountAtDistance(pmc, 5.0f), 20);
  EXPECT_EQ(mdlGetMeshCountAtDistance(pmc, 20.0f), 30);
  EXPECT_EQ(mdlGetMeshCountAtDistance(pmc, 45.0f), 20);
  EXPECT_EQ(mdlGetMeshCountAtDistance(pmc, 60.0f), 0);
  EXPECT_EQ(mdlGetMeshCountAtDistance(mctConfiguration(), 0.0f), 0);
  // A guard site reports once until rearmed, so a report made by an earlier test would otherwise
  // keep this one from being counted.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(mdlGetMeshCountAtDistance(nullptr, 0.0f), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}
