// What a prop takes from the entities its properties name (the parent prop,
// the death spawner), the animations it starts with, its shader modifiers,
// its box and its share of the game's totals.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <string>
#include <vector>

namespace {

// Fills in properties by hand, has them create a prop, and compares the prop's fields with what
// was asked for. The path is mostly properties, then CreateEntity, then OnBoot, with PlaceProp
// doing the last two together. Where the moment matters, a test calls the steps itself or changes
// the same properties and sends them in again through OnUpdateProperties. Entities that the
// properties refer to are created first, so that there is something to resolve when the prop is
// placed.
class PropLinks : public PropWorldFixture {
protected:
  // A box model whose animations are "Pose" and "Life".
  static Ptr<CModelConfiguration> AnimatedModel(void) {
    Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
    // The set gets both animations before mdPostRead and is complete when the model's host takes
    // it over.
    CAnimSet *pas = mdlNewAnimSet();
    atsAddAnimation(pas, "Pose", 0, 9, 10.0f);
    atsAddAnimation(pas, "Life", 0, 9, 10.0f);
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }
  // Gives the last list in the animation queue, the state added most recently. The queue must hold
  // at least one state, since an empty one would be indexed at -1. The result is a reference into
  // the queue, so fetch it again after anything that may add a state.
  static const PlayedListImp &NewestState(CPropEntity *pen) {
    const CAnimQueueImp *paqi = pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
    return paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1];
  }
};

TEST_F(PropLinks, ThePropertiesParentMechanismCountsOnlyWhenItIsAProp) {
  CPropProperties *pppParent = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  CPropEntity *penParent = PlaceProp(pppParent);
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  // Properties refer to the parent's properties, while the prop refers to the parent entity;
  // placing the prop makes the step from one to the other.
  ppp->ep_henParentMechanism = Handle<CEntityProperties>(pppParent);
  ppp->ep_idParentPart = IDENT("Root");
  CPropEntity *pen = PlaceProp(ppp);
  EXPECT_EQ(pen->en_henParentProp.Get(), penParent);
  EXPECT_EQ(pen->en_idParentPart, IDENT("Root"));
  ASSERT_NE(pen->GetMechanism(), nullptr);
  EXPECT_EQ(pen->GetMechanism()->mch_hmchParentMechanism.Get(), penParent->GetMechanism());
  // A parent of another kind is none.
  ppp->ep_henParentMechanism = Handle<CEntityProperties>(ppp);
  CPropProperties *pppNoProp = tstNewPropProperties(nullptr, QuatVect::Identity());
  PlaceProp(pppNoProp);
  // Emptied by hand, so that the null checked at the end means the update did not take the spawner
  // for a parent.
  pen->en_henParentProp = nullptr;
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  // The qualified call runs the base class's CreateEntity without virtual dispatch; the new entity
  // is then found in ep_penEntity.
  psp->CEntityProperties::CreateEntity();
  ppp->ep_henParentMechanism = Handle<CEntityProperties>(psp);
  pen->OnUpdateProperties(ppp);
  EXPECT_EQ(pen->en_henParentProp.Get(), nullptr);
}

TEST_F(PropLinks, TheDeathSpawnerIsResolvedOnceAndMarkedAtBoot) {
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  psp->CEntityProperties::CreateEntity();
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(psp->ep_penEntity);
  ASSERT_NE(pspn, nullptr);
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  ppp->ep_hepDeathSpawner = Handle<CEntityProperties>(psp);
  CPropEntity *pen = PlaceProp(ppp);
  EXPECT_EQ(ppp->ep_henDeathSpawner.Get(), pspn);
  EXPECT_EQ(pen->en_henDeathSpawner.Get(), pspn);
  EXPECT_TRUE(pspn->en_bDeathSpawner);
  // A spawned copy keeps the spawner it was given.
  CPropEntity *penOther = PlaceProp(tstNewPropProperties(nullptr, QuatVect::Identity()));
  // ep_hepDeathSpawner still names the first spawner, so resolving it again would overwrite the
  // entity set on the next line. For a spawned copy that must not happen.
  ppp->ep_bIsSpawned = TRUE;
  ppp->ep_henDeathSpawner = penOther;
  pen->OnUpdateProperties(ppp);
  EXPECT_EQ(ppp->ep_henDeathSpawner.Get(), penOther);
  // Which is no spawner: none.
  EXPECT_EQ(pen->en_henDeathSpawner.Get(), nullptr);
}

TEST_F(PropLinks, AMultiSpawnerOwningTheDeathSpawnerGetsNothingOfTheTotals) {
  CPropEntity *pen = PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity()));
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  CMultiSpawnerEntity *pmsp = new (mdTypeOf<CMultiSpawnerEntity>()) CMultiSpawnerEntity;
  wldAddEntity(pmsp);
  // The owner is what makes this spawner unfit: the prop refers to the plain spawner, and the
  // multispawner is reached only through en_henOwner.
  pspn->en_henOwner = pmsp;
  pen->en_henDeathSpawner = pspn;
  CGameStats gs;
  // Collects the log from here on. The comparison below is with the whole list, so a second
  // warning would fail the test as well as a missing one.
  CLogLines ll(LL_WARNING);
  pen->ContributeToGameTotalStats(gs, 1, FALSE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Multispawner must not be used as death spawner!\n"});
  pmsp->Delete();
  pspn->Delete();
}

TEST_F(PropLinks, ThePoseIsTakenAtSetUpAndTheLifeAnimationLoopsFromBoot) {
  CPropProperties *ppp = tstNewPropProperties(AnimatedModel(), QuatVect::Identity());
  ppp->ep_idPoseAnimation = IDENT("Pose");
  // PlaceProp would boot the prop at once, and the pose could no longer be seen on its own. Here
  // the entity is only created, and OnBoot follows further down.
  ppp->CEntityProperties::CreateEntity();
  CPropEntity *pen = dynamic_cast<CPropEntity *>(ppp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  {
    // The inner block ends the life of this reference before OnBoot adds to the queue.
    const PlayedListImp &pli = NewestState(pen);
    ASSERT_EQ(pli.pli_apaPlayedAnims.Count(), 1);
    EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_idAnimation, IDENT("Pose"));
    EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_ulFlags, 0u);
  }
  pen->en_idLoopingAnimation = IDENT("Life");
  pen->OnBoot();
  const PlayedListImp &pli = NewestState(pen);
  // A count of one means that the looping animation stands alone in the new state and is not
  // blended with the pose.
  ASSERT_EQ(pli.pli_apaPlayedAnims.Count(), 1);
  EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_idAnimation, IDENT("Life"));
  EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_ulFlags, (ULONG)PAF_LOOPING);
  // Animations without events need no handler.
  EXPECT_EQ(pen->en_pfFlags & PRF_EVALUATES_EVENTS, 0u);
  EXPECT_TRUE(pen->IsStepping());
  pen->OnStep();
  EXPECT_EQ(pen->en_hsaehAnimEventHandler.Get(), nullptr);
}

TEST_F(PropLinks, ShaderModifiersAreCopiedToTheRenderableAndBack) {
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  CConstantShaderModifier *pcsm = new (mdTypeOf<CConstantShaderModifier>()) CConstantShaderModifier;
  pcsm->csm_idDst = IDENT("base color");
  ppp->ep_smlModifiers.Add(pcsm);
  CPropEntity *pen = PlaceProp(ppp);
  ASSERT_EQ(pen->en_smlModifiers.Count(), 1);
  // The prop must hold a modifier object of its own, not the one the properties hold.
  EXPECT_NE(pen->en_smlModifiers[0], pcsm);
  const CShaderModifierList *psml = pen->GetModelRenderable()->GetModelInstance()->mi_psmlModifiers;
  ASSERT_NE(psml, nullptr);
  EXPECT_EQ(psml->Count(), 1);
  // Emptied first, so that the one modifier counted afterwards can only have come from the prop.
  ppp->ep_smlModifiers.Clear();
  pen->CopyShaderModifiersToProperties(ppp);
  EXPECT_EQ(ppp->ep_smlModifiers.Count(), 1);
  // The box is the renderable's; without one a unit cube about the origin.
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box, pen->GetModelRenderable()->GetBoundingBox());
  // Added to the world without properties or OnCreate, so nothing has given it a renderable.
  CPropEntity *penBare = new (mdTypeOf<CPropEntity>()) CPropEntity;
  wldAddEntity(penBare);
  penBare->GetBoundingBox(box);
  // The corners lie at -1 and 1 on each axis, which makes the edge 2 long.
  EXPECT_EQ(box, Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)));
  EXPECT_EQ(penBare->GetPlacement(), QuatVect::Identity());
  penBare->Delete();
}

}  // namespace
