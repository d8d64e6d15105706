/*
 * Builds the puppets for the animation tests and reads back the state of their animation queues. A
 * test declares the types first, then makes a puppet, which owns its model renderable and takes it
 * along when deleted. The overridden methods write their calls into a list, so that a test can
 * check their order against the log.
 */
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Puppet/Animation/PuppetAnimTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

CAnimTestPuppet::~CAnimTestPuppet() {
  if (atp_pmr != nullptr) atp_pmr->DeleteSubtree();
}

// With a log attached the note ends in the number of lines written so far: "CancelThinks#0" came
// before the first line, "CancelThinks#1" after it.
void CAnimTestPuppet::Note(const std::string &str) {
  atp_astrCalls.push_back(str + (atp_pll != nullptr ? "#" + std::to_string(atp_pll->Lines().size()) : ""));
}

// The note is made before the base class runs, so calls that the base makes in turn are listed
// after it.
void CAnimTestPuppet::SetState(PuppetState ps) {
  Note("SetState " + std::to_string((INDEX)ps));
  CPuppetEntity::SetState(ps);
}

// Only notes the call; the base class is not called.
void CAnimTestPuppet::CancelThinks(void) { Note("CancelThinks"); }

void atpDeclareTypes(void) {
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("BrovikVimo_Project");
}

CAnimTestPuppet *atpNewPuppet(BOOL bWithModel, BOOL bAppearAnimations) {
  CAnimTestPuppet *pen = memNewTypedObject<CAnimTestPuppet>(mdTypeOf<CPuppetEntity>());
  pen->en_pnfNetFlags = PNF_ALIVE;
  if (!bWithModel) return pen;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  if (bAppearAnimations) {
    tstAddAnimations(pmc, {{"Walk", 9}, {"Short", 0}, {"Appear", 4}, {"Disappear", 4}});
  } else {
    tstAddAnimations(pmc, {{"Walk", 9}, {"Short", 0}});
  }
  pen->atp_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pen->atp_pmr->as_ulFlags |= ASF_OWNERLESS;
  pen->atp_pmr->GetModelInstance()->SetConfiguration(pmc);
  return pen;
}

void atpDeletePuppet(CAnimTestPuppet *pen) { obDeleteObject(pen); }

// Null for a puppet without a model, so both readers below must accept a missing queue.
static CAnimQueue *Queue(CAnimTestPuppet *pen) {
  return pen->atp_pmr != nullptr ? &pen->atp_pmr->GetModelInstance()->mi_aqAnimQueue : nullptr;
}

std::vector<std::string> atpNewestState(CAnimTestPuppet *pen) { return tstNewestAnimState(Queue(pen)); }

// A queue may exist while its inner aq_paqi is still null; that counts as no states.
INDEX atpStateCount(CAnimTestPuppet *pen) {
  CAnimQueue *paq = Queue(pen);
  return paq != nullptr && paq->aq_paqi != nullptr ? paq->aq_paqi->aq_aplLists.Count() : 0;
}
