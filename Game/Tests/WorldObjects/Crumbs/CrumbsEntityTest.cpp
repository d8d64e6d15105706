// The crumbs entity: on creation it makes its crumbs renderable and fills
// the crumb instance from its properties and the target's model, marks
// itself with an editor cone, and on an update resolves the target and
// another crumbs entity as the map's provider again.
#include "Game/WorldObjects/Crumbs/CrumbsEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Properties that give the model renderable the test hands them, as a
// static model's give its entity's.
class CCetTargetProperties : public SBaseProperties {
public:
  // Borrowed, not owned: the test that sets it deletes the renderable itself.
  CModelRenderable *tp_pmr = nullptr;
  CModelRenderable *GetEntityModelRenderable(void) override { return tp_pmr; }
};

class CrumbsEntity : public ::testing::Test {
protected:
  void SetUp(void) override {
    // Thread and types come first, since each object in these tests is allocated with its declared
    // type.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("ProcRender");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  // Runs after each test so that reports of repaired values, such as those the distances test
  // provokes, do not carry over into the next one.
  void TearDown(void) override { gmForgetValueRepairReports(); }
  // Created as the world creates it: initialised, then updated.
  static CCrumbsEntity *NewCrumbs(CCrumbsProperties *pcp) {
    // No world is involved, so the caller owns both the entity and its properties and deletes them
    // itself.
    CCrumbsEntity *pen = memNewTypedObject<CCrumbsEntity>(mdTypeOf<CCrumbsEntity>());
    // Set before OnCreate, as the world would have it. This link is also how a second crumbs
    // entity gets from a handle to these properties to the entity and its renderable.
    pcp->ep_penEntity = pen;
    pen->OnCreate(pcp);
    pen->OnUpdateProperties(pcp);
    return pen;
  }
};

}  // namespace

TEST_F(CrumbsEntity, CreationFillsTheRenderablesInstanceFromTheProperties) {
  CModelRenderable *pmrTarget = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  // No entity stands behind this renderable, so it is flagged as having no owner.
  pmrTarget->as_ulFlags |= ASF_OWNERLESS;
  // Deliberately different from the entity's own placement of (-2, 0, 8), so the checks can tell
  // the crumbs, which follow the target, from the cone, which stays with the entity.
  pmrTarget->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 4, 5)));
  // Allocated with the base's type because the test class declares none of its own; the override
  // is still reached through the virtual call.
  CCetTargetProperties *pspTarget = memNewTypedObject<CCetTargetProperties>(mdTypeOf<SBaseProperties>());
  pspTarget->tp_pmr = pmrTarget;

  // A provider: another crumbs entity.
  CCrumbsProperties *pcpProvider = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  // Has to be complete before the other entity is created, since its crumb instance is what that
  // one picks up.
  CCrumbsEntity *penProvider = NewCrumbs(pcpProvider);

  CCrumbsProperties *pcp = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  pcp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(-2, 0, 8));
  // The six numbers differ from one another and from their defaults, so a member left out or
  // copied into the wrong place shows up.
  pcp->ep_fGapSize = 0.5f;
  pcp->ep_fPositionRndRatio = 0.25f;
  pcp->ep_fMaxDistance = 40.0f;
  pcp->ep_fFadeOutLength = 4.0f;
  pcp->ep_fMinDistance = 2.0f;
  pcp->ep_fFadeInLength = 1.0f;
  pcp->ep_bCastShadows = TRUE;
  pcp->ep_pccConfig = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
  pcp->ep_pclLayout = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
  pcp->ep_hepTarget = Handle<CEntityProperties>(pspTarget);
  pcp->ep_bPreviewTiles = TRUE;
  pcp->ep_hepMapDataProvider = Handle<CEntityProperties>(pcpProvider);
  CCrumbsEntity *pen = NewCrumbs(pcp);

  CCrumbsRenderable *pcr = pen->en_hre.Get();
  ASSERT_NE(pcr, nullptr);
  EXPECT_EQ(pcr->GetOwner(), pen);
  EXPECT_NE(pcr->as_ulFlags & ASF_INITIALIZED, 0u);
  // Read again after the updates further down, so the test relies on the renderable keeping this
  // same instance while its contents are refilled.
  const CCrumbInstance &ci = *pcr->cr_pci;
  EXPECT_EQ(ci.ci_fGapSize, 0.5f);
  EXPECT_EQ(ci.ci_fPositionRndRatio, 0.25f);
  EXPECT_EQ(ci.ci_fMaxDistance, 40.0f);
  EXPECT_EQ(ci.ci_fFadeOutLength, 4.0f);
  EXPECT_EQ(ci.ci_fMinDistance, 2.0f);
  EXPECT_EQ(ci.ci_fFadeInLength, 1.0f);
  EXPECT_EQ(ci.ci_pccConfig.Get(), pcp->ep_pccConfig.Get());
  EXPECT_EQ(ci.ci_pcpLayout.Get(), pcp->ep_pclLayout.Get());
  EXPECT_EQ(ci.ci_hmrTarget.Get(), pmrTarget);
  // The handle leads to the provider's crumb instance, not to its entity or its properties.
  EXPECT_EQ(ci.ci_hciCrumbMapDataProvider.Get(), penProvider->en_hre.Get()->cr_pci);
  EXPECT_NE(pcr->cr_iPreview, 0);
  EXPECT_NE(pcr->as_ulFlags & ASF_CAST_SHADOW, 0u);
  EXPECT_EQ(pcr->GetAbsolutePlacement().v, Vector3f(3, 4, 5));
  // The editor's cone stands where the entity is placed.
  CEditorPrimitiveRenderable *pre = pen->en_hreEdt.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->GetOwner(), pen);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1.0f, 1.5f, 1.0f));
  EXPECT_EQ(pre->re_colColor, CRE_MARKER_COLOR);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(-2, 0, 8));
  EXPECT_TRUE(pcp->IsImportant());
  CDynamicContainer<CAspect> cas;
  pen->CollectAspects(cas);
  EXPECT_TRUE(cas.Contains(pcr));
  EXPECT_TRUE(cas.Contains(pre));

  // An update resolves the target and the provider again; a provider that
  // is no crumbs entity with a renderable lends nothing.
  pcp->ep_hepTarget = Handle<CEntityProperties>();
  // These properties do give a model renderable, which makes them a valid target, but they lead to
  // no crumbs entity and so are no provider.
  pcp->ep_hepMapDataProvider = Handle<CEntityProperties>(pspTarget);
  pen->OnUpdateProperties(pcp);
  EXPECT_EQ(ci.ci_hmrTarget.Get(), nullptr);
  // Without a target the crumbs fall back to the identity placement, not to the last target's (3,
  // 4, 5) nor to the entity's own.
  EXPECT_EQ(pcr->GetAbsolutePlacement(), QuatVect::Identity());
  EXPECT_EQ(ci.ci_hciCrumbMapDataProvider.Get(), nullptr);
  pcp->ep_hepMapDataProvider = Handle<CEntityProperties>(pcpProvider);
  // The provider is a proper crumbs entity again but has lost its renderable, and the instance
  // with it, so the update must leave the handle empty.
  penProvider->DeleteRenderables();
  pen->OnUpdateProperties(pcp);
  EXPECT_EQ(ci.ci_hciCrumbMapDataProvider.Get(), nullptr);

  // Entities go before the properties they were created from, and the target's renderable last,
  // after the properties that point at it.
  obDeleteObject(pen);
  obDeleteObject(penProvider);
  obDeleteObject(pcp);
  obDeleteObject(pcpProvider);
  obDeleteObject(pspTarget);
  pmrTarget->DeleteSubtree();
}

TEST_F(CrumbsEntity, WithoutATargetTheCrumbsSitAtTheWorldOriginWithNoTargetModel) {
  CCrumbsProperties *pcp = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  // Away from the origin, so that crumbs placed by the entity's own position instead of the
  // identity would be noticed.
  pcp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(7, 1, 2));
  // The defaults, and no shadows unless asked for.
  EXPECT_EQ(pcp->ep_fGapSize, 1.0f);
  EXPECT_EQ(pcp->ep_fPositionRndRatio, 1.0f);
  EXPECT_EQ(pcp->ep_fMaxDistance, 30.0f);
  EXPECT_EQ(pcp->ep_fFadeOutLength, 0.0f);
  EXPECT_EQ(pcp->ep_fMinDistance, 0.0f);
  EXPECT_EQ(pcp->ep_fFadeInLength, 0.0f);
  EXPECT_FALSE(pcp->ep_bCastShadows);
  EXPECT_FALSE(pcp->ep_bPreviewTiles);
  CCrumbsEntity *pen = NewCrumbs(pcp);
  CCrumbsRenderable *pcr = pen->en_hre.Get();
  ASSERT_NE(pcr, nullptr);
  EXPECT_EQ(pcr->cr_pci->ci_hmrTarget.Get(), nullptr);
  EXPECT_EQ(pcr->GetAbsolutePlacement(), QuatVect::Identity());
  EXPECT_EQ(pcr->cr_pci->ci_hciCrumbMapDataProvider.Get(), nullptr);
  EXPECT_EQ(pcr->as_ulFlags & ASF_CAST_SHADOW, 0u);
  EXPECT_EQ(pcr->cr_iPreview, 0);
  ASSERT_NE(pen->en_hreEdt.Get(), nullptr);
  EXPECT_EQ(pen->en_hreEdt.Get()->GetAbsolutePlacement().v, Vector3f(7, 1, 2));
  // Deleting takes both renderables.
  const Handle<CCrumbsRenderable> hcr = pen->en_hre;
  pen->OnDelete();
  EXPECT_EQ(hcr.Get(), nullptr);
  EXPECT_EQ(pen->en_hreEdt.Get(), nullptr);
  // OnDelete removes the renderables but leaves the entity object, which still has to be freed
  // here.
  obDeleteObject(pen);
  obDeleteObject(pcp);
}

// The repair works value by value and needs no entity: the properties are spoiled, passed through
// mdPostRead and compared.
TEST_F(CrumbsEntity, DistancesReadThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CCrumbsProperties *pcp = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  pcp->ep_fGapSize = fNaN;
  pcp->ep_fPositionRndRatio = fInf;
  pcp->ep_fMaxDistance = -fInf;
  pcp->ep_fFadeOutLength = fNaN;
  // The one finite number among the bad ones; it must come through as 3 and not be reset along
  // with its neighbours.
  pcp->ep_fMinDistance = 3.0f;
  pcp->ep_fFadeInLength = fNaN;
  pcp->mdPostRead();
  EXPECT_EQ(pcp->ep_fGapSize, 1.0f);
  EXPECT_EQ(pcp->ep_fPositionRndRatio, 1.0f);
  EXPECT_EQ(pcp->ep_fMaxDistance, 30.0f);
  EXPECT_EQ(pcp->ep_fFadeOutLength, 0.0f);
  EXPECT_EQ(pcp->ep_fMinDistance, 3.0f);
  EXPECT_EQ(pcp->ep_fFadeInLength, 0.0f);
  obDeleteObject(pcp);
}
