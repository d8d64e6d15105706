/*
 * Gives the senses tests a rideable puppet class, puppets with animated models, and ways to read
 * back what plays and what is scheduled. SetUp declares the class before a test can create one.
 * GiveModel records each puppet it equips, and TearDown releases those models before the base
 * fixture cleans up.
 */
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Puppet/Senses/SensesTestSupport.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CDataType *CSnsRide::mdGetDataType(void) const { return mdTypeOf<CSnsRide>(); }

namespace {
constexpr SDeclRecord _adrPuppetSensesTest[] = {
  mdStruct<CSnsRide>("CSnsRide").Base("CAicPuppet"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetSensesTest", "PuppetSensesTest", _adrPuppetSensesTest);

void PuppetSensesFixture::SetUp(void) {
  PuppetAIFixture::SetUp();
  // The module is declared once per process; later tests find it and declare only its blocks
  // again.
  if (modFindModule("PuppetSensesTest") == nullptr) mdDeclareModule("PuppetSensesTest");
  else mdDeclareModuleBlocks("PuppetSensesTest");
}

void PuppetSensesFixture::TearDown(void) {
  // The list holds plain pointers, so this must come before the base TearDown, and a modelled
  // puppet must not be deleted during a test.
  for (CPuppetEntity *pen : psf_apenModelled) pen->ReleaseMechanismAndModel();
  PuppetAIFixture::TearDown();
}

void PuppetSensesFixture::GiveModel(CPuppetEntity *pen, std::initializer_list<std::pair<const char *, INDEX>> aAnims) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  tstAddAnimations(pmc, aAnims);
  pen->en_pre = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pen->en_pre->as_ulFlags |= ASF_OWNERLESS;
  pen->en_pre->GetModelInstance()->SetConfiguration(pmc);
  psf_apenModelled.push_back(pen);
}

std::vector<std::string> PuppetSensesFixture::NewestState(CPuppetEntity *pen) {
  return tstNewestAnimState(&pen->en_pre->GetModelInstance()->mi_aqAnimQueue);
}

FFunctionThunk PuppetSensesFixture::PendingThink(CEntity *pen, FLOAT *pfDelay) {
  Time tm{0};
  const FFunctionThunk pf = PendingCall(pen, pen->mdGetDataType(), &tm);
  // The delay counts from the current time, not from when the call was scheduled. It means
  // something only when the returned thunk is not null.
  if (pfDelay != nullptr) *pfDelay = timToSeconds(tm - Now());
  return pf;
}
