// The editor grid's cell models: the model each kind picks, the scale and
// placement of the renderable, the white base colour of kind 3, and the
// cases that make nothing.

#include "Debug/Editor/GridCellModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>

namespace {

// Gives each test four distinct, empty configurations in slots 0 to 3, a scale of 2 and grid index
// 1. Neither factor of the placement is then 0, and the scale is not 1, so leaving it out would
// show.
class GridCellModels : public ::testing::Test {
protected:
  Ptr<CModelConfiguration> gcm_apmcModels[4];
  SGridCellSource gcm_gcs;
  void SetUp(void) override {
    // The thread and the types are set up before the first typed allocation below.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    gcm_gcs.gcs_pgcmsModels = new (mdTypeOf<CGridCellModelSet>()) CGridCellModelSet;
    for (INDEX i = 0; i < 4; i++) {
      gcm_apmcModels[i] = CModelConfiguration::CreateObject();
      gcm_gcs.gcs_pgcmsModels->gcms_apmcModels[i] = gcm_apmcModels[i];
    }
    gcm_gcs.gcs_fScale = 2.0f;
    gcm_gcs.gcs_iGridIndex = 1;
  }
};

TEST_F(GridCellModels, EachKindPicksItsModelAndTheCellIsPlacedAtScale) {
  // The index is the kind and the value is the slot in the set: kind 0 takes slot 2, kind 1 slot
  // 0, kind 2 slot 3 and kind 3 slot 1.
  const INDEX aiExpected[4] = {2, 0, 3, 1};
  for (INDEX iKind = 0; iKind < 4; iKind++) {
    SGridCellRecord gcr;
    gcr.gcr_iKind = iKind;
    // Cell (3, 5) of grid 1 at scale 2 must land at X = 256 + 6 = 262 and Z = 10, with Y at 0.
    CreateGridCellModel(gcm_gcs, gcr, 3, 5);
    ASSERT_NE(gcr.gcr_pmrModel, nullptr);
    CModelRenderable &mr = *gcr.gcr_pmrModel;
    EXPECT_EQ(mr.GetModelInstance()->mi_pmcConfiguration.Get(), gcm_apmcModels[aiExpected[iKind]].Get()) << iKind;
    EXPECT_EQ(mr.GetStretch(), Vector3f(2, 2, 2));
    // Grid 1 stands 128 scaled cells along X.
    EXPECT_EQ(mr.GetAbsolutePlacement().v, Vector3f(1 * 2 * 128 + 3 * 2, 0, 5 * 2));
    EXPECT_EQ(mr.GetAbsolutePlacement().q, Quaternion::Identity());
    EXPECT_NE(mr.as_ulFlags & ASF_INITIALIZED, 0UL);
    CShaderModifierList *psml = mr.GetModelInstance()->mi_psmlModifiers;
    // A missing list and an empty one both mean that the model's colour is left alone.
    if (iKind != 3) {
      EXPECT_TRUE(psml == nullptr || psml->Count() == 0);
    } else {
      ASSERT_NE(psml, nullptr);
      ASSERT_EQ(psml->Count(), 1);
      // The cast gives null for another kind of modifier, so the assertion has to precede the
      // first use.
      const CConstantShaderModifier *psm = dynamic_cast<const CConstantShaderModifier *>((*psml)[0]);
      ASSERT_NE(psm, nullptr);
      EXPECT_EQ(psm->csm_idDst, IDENT::FromString("base color"));
      const CShaderArgValCOLOR *psav = dynamic_cast<const CShaderArgValCOLOR *>(psm->csm_psav);
      ASSERT_NE(psav, nullptr);
      EXPECT_EQ(psav->value, 0xFFFFFFFFUL);
    }
    // The caller owns the renderable it was given.
    obDeleteObject(gcr.gcr_pmrModel);
  }
}

TEST_F(GridCellModels, NothingIsMadeWithoutTheSetItsModelOrAKnownKind) {
  SGridCellRecord gcrOther;
  // Kinds 0 to 3 are known; 4 is the first one past them.
  gcrOther.gcr_iKind = 4;
  CreateGridCellModel(gcm_gcs, gcrOther, 0, 0);
  EXPECT_EQ(gcrOther.gcr_pmrModel, nullptr);
  gcm_gcs.gcs_pgcmsModels->gcms_apmcModels[2] = nullptr;  // kind 0's model
  // The kind stays at its default, which this case takes to be 0, the kind whose slot was just
  // emptied.
  SGridCellRecord gcrMissing;
  CreateGridCellModel(gcm_gcs, gcrMissing, 0, 0);
  EXPECT_EQ(gcrMissing.gcr_pmrModel, nullptr);
  gcm_gcs.gcs_pgcmsModels = nullptr;
  SGridCellRecord gcrNoSet;
  // Kind 1 uses slot 0, which was still filled, so only the missing set can explain the null
  // result.
  gcrNoSet.gcr_iKind = 1;
  CreateGridCellModel(gcm_gcs, gcrNoSet, 0, 0);
  EXPECT_EQ(gcrNoSet.gcr_pmrModel, nullptr);
}

}  // namespace
