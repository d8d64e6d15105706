// The crumbs entity: on creation it makes its crumbs renderable and fills
// the crumb instance from its properties, the target entity's model and
// another crumbs entity as the map's provider.
#include "Game/WorldObjects/Physical/CrumbsEntity.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>

namespace {

// An entity whose model renderable the test gives it.
class CCetTargetEntity : public SBaseEntity {
public:
  // Borrowed, not owned: the test creates the renderable and deletes it itself with DeleteSubtree,
  // after the entity is gone.
  CModelRenderable *te_pmr = nullptr;
  CModelRenderable *GetModelRenderable(void) override { return te_pmr; }
};

class CrumbsEntity : public ::testing::Test {
protected:
  void SetUp(void) override {
    // The tests allocate by type, so the builtin types and the blocks of the modules are declared
    // before the first mdTypeOf is used for an object.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("ProcRender");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
};

}  // namespace

TEST_F(CrumbsEntity, CreationFillsTheRenderablesInstanceFromTheProperties) {
  CModelRenderable *pmrTarget = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmrTarget->as_ulFlags |= ASF_OWNERLESS;
  // Away from the origin on purpose: the crumbs renderable is later expected at (3, 4, 5), which a
  // placement left at its default could not pass for.
  pmrTarget->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 4, 5)));
  // The test class declares no type of its own, so it is allocated under the type of its base.
  CCetTargetEntity *penTarget = memNewTypedObject<CCetTargetEntity>(mdTypeOf<SBaseEntity>());
  penTarget->te_pmr = pmrTarget;
  CCrumbsProperties *pcpTarget = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  // A target is named by its properties, not by its entity, so this record only carries the link
  // to penTarget; no crumbs entity is made from it.
  pcpTarget->ep_penEntity = penTarget;

  // A provider: another crumbs entity.
  CCrumbsProperties *pcpProvider = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  CCrumbsEntity *penProvider = memNewTypedObject<CCrumbsEntity>(mdTypeOf<CCrumbsEntity>());
  // The provider has to be created and linked to its properties before the second entity's
  // OnCreate, which looks through them for the provider's crumb instance.
  penProvider->OnCreate(pcpProvider);
  pcpProvider->ep_penEntity = penProvider;

  CCrumbsProperties *pcp = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
  // Each number differs from the others, so two settings swapped on the way to the instance fail
  // the checks below.
  pcp->ep_fGapSize = 0.5f;
  pcp->ep_fPositionRndRatio = 0.25f;
  pcp->ep_fMaxDistance = 40.0f;
  pcp->ep_fFadeOutLength = 4.0f;
  pcp->ep_fMinDistance = 2.0f;
  pcp->ep_fFadeInLength = 1.0f;
  pcp->ep_bCastShadows = TRUE;
  pcp->ep_pccConfig = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
  pcp->ep_pclLayout = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
  pcp->ep_hepTarget = Handle<CEntityProperties>(pcpTarget);
  pcp->ep_bPreviewTiles = TRUE;
  pcp->ep_hepMapDataProvider = Handle<CEntityProperties>(pcpProvider);
  CCrumbsEntity *pen = memNewTypedObject<CCrumbsEntity>(mdTypeOf<CCrumbsEntity>());
  pen->OnCreate(pcp);

  CCrumbsRenderable *pcr = pen->ce_pcrRenderable;
  ASSERT_NE(pcr, nullptr);
  EXPECT_EQ(pcr->GetOwner(), pen);
  // A reference held across the update further down: OnUpdateProperties has to refill this same
  // instance, not put another in its place.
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
  EXPECT_EQ(ci.ci_hciCrumbMapDataProvider.Get(), penProvider->ce_pcrRenderable->cr_pci);
  EXPECT_NE(pcr->cr_iPreview, 0);
  EXPECT_NE(pcr->as_ulFlags & ASF_CAST_SHADOW, 0u);
  EXPECT_EQ(pcr->GetAbsolutePlacement().v, Vector3f(3, 4, 5));
  CDynamicContainer<CAspect> cas;
  pen->CollectAspects(cas);
  EXPECT_TRUE(cas.Contains(pcr));

  // An update clears what the properties no longer ask for.
  pcp->ep_bCastShadows = FALSE;
  pcp->ep_hepTarget = Handle<CEntityProperties>();
  // The same record is applied again, so a flag or target left over from the first pass would show
  // here.
  pen->OnUpdateProperties(pcp);
  EXPECT_EQ(pcr->as_ulFlags & ASF_CAST_SHADOW, 0u);
  EXPECT_EQ(ci.ci_hmrTarget.Get(), nullptr);

  // The entities go before the properties they were made from, and the target's renderable goes
  // last.
  obDeleteObject(pen);
  obDeleteObject(penProvider);
  obDeleteObject(penTarget);
  obDeleteObject(pcp);
  obDeleteObject(pcpProvider);
  obDeleteObject(pcpTarget);
  pmrTarget->DeleteSubtree();
}
