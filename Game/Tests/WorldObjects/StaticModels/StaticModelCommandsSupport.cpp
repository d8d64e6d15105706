/*
 * Builds the scene for tests of static model commands and reads back what the commands did to the
 * animations. SetUp has to run first, because the model and macro helpers create their entities
 * from the two classes it registers. The readers all go through Queue, from the entity over its
 * renderable and model instance to the animation queue, whose last list is the newest state. They
 * look at the live queue, so a result holds only until the next command or time step.
 */
#include "Game/Tests/WorldObjects/StaticModels/StaticModelCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Macro/Entity/MacroEntity.h"

Ptr<CModelConfiguration> smtNewTimedModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CAnimSet *pas = mdlNewAnimSet();
  // Played once, frames 0 to 10 are 10 steps at 10 a second, so 1 s; looped, frames 0 to 19 count
  // as 20, so "Loop" takes 2 s a round. The waits the tests expect are worked out from these
  // lengths.
  atsAddAnimation(pas, "Long", 0, 10, 10.0f);
  atsAddAnimation(pas, "Loop", 0, 19, 10.0f);
  atsAddAnimation(pas, "Idle", 0, 9, 10.0f);
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  return pmc;
}

void StaticModelCommandsFixture::SetUp(void) {
  EntityCommandsFixture::SetUp();
  smcf_pecModel = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
  smcf_pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
}

CStaticModelProperties *StaticModelCommandsFixture::NewModelProperties(BOOL bControlByMacro) {
  CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smcf_pecModel->CreateProperties());
  pep->ep_pmcModel = smtNewTimedModel();
  pep->ep_cltCollisionType = CT_NO_COLLISION;
  pep->ep_bControlByMacro = bControlByMacro;
  return pep;
}

CStaticModelEntity *StaticModelCommandsFixture::NewModel(BOOL bControlByMacro) {
  CStaticModelEntity *pen = Place(NewModelProperties(bControlByMacro));
  EXPECT_NE(pen, nullptr);
  // EXPECT_NE records a failure but lets the function run on, so this return keeps the lines below
  // from using a null entity.
  if (pen == nullptr) return nullptr;
  // The expected warning text in the tests contains this ID.
  pen->en_ulEntityID = 77;
  EXPECT_NE(pen->en_pecoAnimation, nullptr);
  EXPECT_NE(pen->GetModelRenderable(), nullptr);
  return pen;
}

CMacroEntity *StaticModelCommandsFixture::NewMacro(const char *strProgram, CStaticModelEntity *penModel) {
  return tstNewMacro(smcf_pecMacro, strProgram, {"before", "after"}, "model",
                     CMetaHandle(penModel, mdTypeOf<CStaticModelEntity>()));
}

INDEX StaticModelCommandsFixture::Var(CMacroEntity *pme, const char *strVar) { return tstMacroVar(pme, strVar); }

CAnimQueueImp *StaticModelCommandsFixture::Queue(CStaticModelEntity *pen) {
  return pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
}

INDEX StaticModelCommandsFixture::States(CStaticModelEntity *pen) { return Queue(pen)->aq_aplLists.Count(); }

const PlayedListImp &StaticModelCommandsFixture::NewestState(CStaticModelEntity *pen) {
  const CAnimQueueImp *paqi = Queue(pen);
  // Needs at least one state, since a count of 0 would index -1; Newest checks for that before it
  // calls here.
  return paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1];
}

std::vector<std::string> StaticModelCommandsFixture::Newest(CStaticModelEntity *pen) {
  std::vector<std::string> astr;
  if (States(pen) == 0) return astr;
  const PlayedListImp &pli = NewestState(pen);
  for (INDEX i = 0; i < pli.pli_apaPlayedAnims.Count(); i++) {
    astr.push_back(pli.pli_apaPlayedAnims[i].pai_idAnimation.GetName());
  }
  return astr;
}
