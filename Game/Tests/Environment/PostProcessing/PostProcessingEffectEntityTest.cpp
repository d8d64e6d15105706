// The post-processing effect entity in a test world: its volume's box from
// the settings, the preset, fade distance and animator handed over, the
// editor cylinder and answers, the debug box, values read that it cannot
// use, and its place in a world's file.
#include "Game/Environment/PostProcessing/PostProcessingEffectEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Support/ValueRepairs.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Places post-processing effect entities in a test world and compares the renderables they make
// with the properties they were made from. A test fills properties from NewProperties, turns them
// into an entity with Place, looks at the entity's effect volume and editor cylinder, and deletes
// the entity itself. The last test goes through a world's file instead. The class must be
// registered by SetUp before properties can be made, and value repair reports are dropped on both
// sides of each test.
class PostProcessingEffectEntity : public EntityCommandsFixture {
protected:
  CEntityClass *ppe_pec = nullptr;

  void SetUp(void) override {
    // The volume and the preset are the post-processing module's types.
    mdDeclareModuleBlocks("ProcRender");
    EntityCommandsFixture::SetUp();
    gmForgetValueRepairReports();
    // NewProperties makes its objects through this class, so it is registered as soon as the base
    // fixture is up.
    ppe_pec = RegisterClass("CPostProcessingEffectEntity", "CPostProcessingEffectProperties", 0xD3);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // The properties start at (10, 0, 0) without rotation; the placement checks in the tests rest on
  // that.
  CPostProcessingEffectProperties *NewProperties(void) {
    CPostProcessingEffectProperties *p = static_cast<CPostProcessingEffectProperties *>(ppe_pec->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
    return p;
  }
  // The qualified call runs the base class's creation even if a derived class overrides it. A
  // failed expectation does not stop the test, so null can be returned and callers assert on the
  // result before using it.
  static CPostProcessingEffectEntity *Place(CPostProcessingEffectProperties *pep) {
    pep->CEntityProperties::CreateEntity();
    CPostProcessingEffectEntity *pen = dynamic_cast<CPostProcessingEffectEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

}  // namespace

TEST_F(PostProcessingEffectEntity, TheVolumeTakesTheSettings) {
  CPostProcessingEffectProperties *pepp = NewProperties();
  pepp->ep_pppp = Ptr<CPostProcessingPreset>(new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset);
  pepp->ep_fSizeX = 4.0f;
  pepp->ep_fSizeY = 2.0f;
  pepp->ep_fSizeZ = 6.0f;
  pepp->ep_fFadeDistance = 0.0f;
  // A new effect has infinite range: the size is ignored.
  EXPECT_TRUE(pepp->ep_bInfiniteRange);
  CPostProcessingEffectEntity *penInfinite = Place(pepp);
  ASSERT_NE(penInfinite, nullptr);
  ASSERT_NE(penInfinite->en_preEffect, nullptr);
  EXPECT_EQ(penInfinite->en_preEffect->re_boxInfluence, Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f));
  EXPECT_TRUE(penInfinite->en_bInfiniteRange);
  // The same properties make a second entity below, and ep_penEntity names only one, so the first
  // goes before it is replaced.
  penInfinite->Delete();

  // A bounded one is centred on the entity.
  pepp->ep_bInfiniteRange = FALSE;
  CPostProcessingEffectEntity *pen = Place(pepp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_preEffect, nullptr);
  const CPostProcessingEffect &ppe = *pen->en_preEffect;
  // Half of each size lies on either side: 4, 2 and 6 give 2, 1 and 3. The box is relative to the
  // volume, so the 10 m of the placement do not show in it.
  EXPECT_EQ(ppe.re_boxInfluence, Box3f(-2, -1, -3, 2, 1, 3));
  EXPECT_EQ(ppe.ppe_pppp.Get(), pepp->ep_pppp.Get());
  // The fade distance arrives as given; the volume raises it when it weighs.
  EXPECT_EQ(ppe.re_fFadeDistance, 0.0f);
  EXPECT_EQ(pen->en_fFadeDistance, 0.0f);
  EXPECT_FALSE(pen->en_bInfiniteRange);
  EXPECT_EQ(ppe.GetAbsolutePlacement().v, Vector3f(10, 0, 0));
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(10, 0, 0));
  EXPECT_TRUE(ppe.IsInitialized());
  EXPECT_EQ(ppe.as_penOwner, pen);
  pen->Delete();
}

TEST_F(PostProcessingEffectEntity, TheEditorSeesAYellowCylinderAndAUnitBoxOfTheThreeSizes) {
  CPostProcessingEffectProperties *pepp = NewProperties();
  Ptr<CGenericAnimator> pga = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  pepp->ep_pgaGenericAnimator = pga;
  EXPECT_TRUE(pepp->IsImportant());
  // The editor box is a unit cube; the extent is given separately by GetEditorSize.
  EXPECT_EQ(pepp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(pepp->SetEditorSize(Vector3f(4, 5, 6)));
  Vector3f vSize;
  EXPECT_TRUE(pepp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(4, 5, 6));
  EXPECT_EQ(pepp->ep_fSizeY, 5.0f);

  CPostProcessingEffectEntity *pen = Place(pepp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_preEffect, nullptr);
  // Equal pointers: the animator is shared with the properties, not copied.
  EXPECT_EQ(pen->en_preEffect->re_pgaGenericAnimator.Get(), pga.Get());
  CEditorPrimitiveRenderable *pre = pen->en_preEditor;
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_CYLINDER);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  EXPECT_EQ(pre->re_colColor, PPEE_MARKER_COLOR);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_TRUE(pre->IsInitialized());
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(10, 0, 0));
  // The two renderables stand apart: neither hangs from the other.
  EXPECT_EQ(pre->as_pasParent, nullptr);
  EXPECT_EQ(pen->en_preEffect->as_pasParent, nullptr);

  // Another entity's aspect hanging from the volume stays when it goes.
  CPostProcessingEffectEntity *penOther = Place(NewProperties());
  ASSERT_NE(penOther, nullptr);
  // This aspect belongs to penOther but hangs from pen's volume. Deleting pen must unhook it
  // without deleting it, or the check after that would read a freed object.
  CEditorPrimitiveRenderable *preForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preForeign->as_penOwner = penOther;
  preForeign->SetParent(pen->en_preEffect);
  pen->Delete();
  EXPECT_EQ(preForeign->as_pasParent, nullptr);
  // With its parent gone nothing above it takes it along, so it is deleted by hand, before the
  // entity that owns it.
  preForeign->DeleteSubtree();
  penOther->Delete();
}

TEST_F(PostProcessingEffectEntity, OnlyABoundedVolumeDrawsItsBoxTranslucentAtTheVolume) {
  const struct {
    BOOL bInfinite;
    size_t ctDraws;
  } acase[] = {{TRUE, 0}, {FALSE, 1}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.bInfinite);
    // A fresh recording device for each case, so that draws of one case are not counted in the
    // next.
    CCurrentDevice cd;
    CPostProcessingEffectProperties *pepp = NewProperties();
    pepp->ep_bInfiniteRange = c.bInfinite;
    CPostProcessingEffectEntity *pen = Place(pepp);
    ASSERT_NE(pen, nullptr);
    pen->RenderDebugTranslucent3D();
    // Only whether something was drawn is compared; the box may take more than one draw call.
    EXPECT_EQ(cd->rd_ardDraws.size() != 0, c.ctDraws != 0);
    if (c.ctDraws != 0) {
      EXPECT_TRUE(cd->gd_bAlphaBlend);
      EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(10, 0, 0));
    }
    pen->Delete();
  }
}

// Size X is infinite and size Z is no number, so both become 10 and the box reaches 5 to each side
// on those axes. Size Y is a usable 2 and keeps its half of 1.
TEST_F(PostProcessingEffectEntity, ValuesReadThatCannotBeUsedTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CPostProcessingEffectProperties *pepp = NewProperties();
  pepp->ep_bInfiniteRange = FALSE;
  pepp->ep_fFadeDistance = fNaN;
  pepp->ep_fSizeX = std::numeric_limits<FLOAT>::infinity();
  pepp->ep_fSizeY = 2.0f;
  pepp->ep_fSizeZ = -fNaN;
  // Called by hand in place of a read. The fade distance is already repaired in the properties
  // here, before an entity exists to take it over.
  pepp->mdPostRead();
  EXPECT_EQ(pepp->ep_fFadeDistance, 10.0f);
  CPostProcessingEffectEntity *pen = Place(pepp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_preEffect, nullptr);
  EXPECT_EQ(pen->en_preEffect->re_fFadeDistance, 10.0f);
  EXPECT_EQ(pen->en_preEffect->re_boxInfluence, Box3f(-5, -1, -5, 5, 1, 5));
  pen->Delete();
}

TEST_F(PostProcessingEffectEntity, AVolumeComesBackFromAWorldsFileWithItsEditorCylinder) {
  // Declared before the round trip, so it is destroyed after it and the file types last as long as
  // the world's file is in use.
  CCoreFileTypesScope cft;
  CWorldFileRoundTrip rt(ecf_pwo);
  CPostProcessingEffectProperties *pepp = new (mdTypeOf<CPostProcessingEffectProperties>()) CPostProcessingEffectProperties;
  pepp->ep_bInfiniteRange = FALSE;
  // Only X is set. Y and Z keep their default of 10, which is why the box read back is 2 by 5 by 5
  // in half sizes.
  pepp->ep_fSizeX = 4.0f;
  pepp->ep_fFadeDistance = 1.5f;
  pepp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  rt.AddEntity<CPostProcessingEffectEntity>(pepp, 1);

  ASSERT_NE(rt.ReadBack(), nullptr);
  CPostProcessingEffectEntity *penRead = rt.FindEntity<CPostProcessingEffectEntity>();
  ASSERT_NE(penRead, nullptr);
  ASSERT_NE(penRead->en_preEffect, nullptr);
  ASSERT_NE(penRead->en_preEditor, nullptr);
  // The owners must be the entity that was read, not the one that was written.
  EXPECT_EQ(penRead->en_preEffect->as_penOwner, penRead);
  EXPECT_EQ(penRead->en_preEditor->as_penOwner, penRead);
  EXPECT_EQ(penRead->en_preEffect->re_boxInfluence, Box3f(-2, -5, -5, 2, 5, 5));
  EXPECT_EQ(penRead->en_preEffect->re_fFadeDistance, 1.5f);
  EXPECT_EQ(penRead->en_fFadeDistance, 1.5f);
  EXPECT_FALSE(penRead->en_bInfiniteRange);
  EXPECT_EQ(penRead->en_preEffect->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
}
