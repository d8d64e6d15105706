/*
 * Builds what the tests of action lists and generic behaviours act on: actions that record their
 * runs, lists of them, a puppet with one animation, and a foe for a brain. The runs go into one
 * shared vector, which is emptied before and after each test so that marks do not cross over. The
 * debugging guard saves the switches it changes when it is built and restores them when it is
 * destroyed.
 */
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Reflection/Declare/Declare.h"

std::vector<INDEX> gbt_aiNoted;

CDataType *CGbtNoteAction::mdGetDataType(void) const { return mdTypeOf<CGbtNoteAction>(); }

INDEX CGbtNoteAction::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  // Noted whatever the result is, so an action that answers 0 still shows in the order of runs.
  gbt_aiNoted.push_back(na_iMark);
  return na_iResult;
}

CGbtModelPuppet::~CGbtModelPuppet() {
  // The pointer is null until NewModelPuppet fills it, so a puppet destroyed earlier has nothing
  // to delete.
  if (mp_pmr != nullptr) mp_pmr->DeleteSubtree();
}
CDataType *CGbtModelPuppet::mdGetDataType(void) const { return mdTypeOf<CGbtModelPuppet>(); }

namespace {
constexpr SDeclMember _admNoteAction[] = {
  MD_MEMBER(CGbtNoteAction, na_iMark, "INDEX"),
  MD_MEMBER(CGbtNoteAction, na_iResult, "INDEX"),
  MD_MEMBER(CGbtNoteAction, na_bStartsGeneric, "BOOL"),
};
constexpr SDeclRecord _adrGenericBehaviorTest[] = {
  mdStruct<CGbtNoteAction>("CGbtNoteAction").Base("CBehaviorAction").Members(_admNoteAction),
  mdStruct<CGbtModelPuppet>("CGbtModelPuppet").Base("CAicPuppet"),
};
}  // namespace
MD_DECLARE_BLOCK("BehaviorActionsTest", "GenericBehaviorsTest", _adrGenericBehaviorTest);

CGbtDebugging::CGbtDebugging(BOOL bAllowed, const IDENT &idCategory) : gd_idCategory(idCategory) {
  // Remembers whether the config was absent, because the destructor may stop only one that was
  // started here. This has to come before the reads below, which go straight through the pointer.
  gd_bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (gd_bStartedConfig) svcStartDebugConfig();
  gd_bWasAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bAllowed;
  if (!gd_idCategory.IsEmpty()) {
    dbgRegisterDebugCategory(gd_idCategory);
    // Read before the category is switched on; a category that was already active therefore stays
    // active afterwards.
    gd_bWasActive = dbgIsCategoryActive(gd_idCategory);
    dbgSetCategoryActive(gd_idCategory, TRUE);
  }
}

CGbtDebugging::~CGbtDebugging() {
  if (!gd_idCategory.IsEmpty()) dbgSetCategoryActive(gd_idCategory, gd_bWasActive);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = gd_bWasAllowed;
  // Stopped last, since the restoring above still needs the config.
  if (gd_bStartedConfig) svcStopDebugConfig();
}

void GenericBehaviorsFixture::SetUp(void) {
  BehaviorActionsFixture::SetUp();
  gbt_aiNoted.clear();
}

void GenericBehaviorsFixture::TearDown(void) {
  gbt_aiNoted.clear();
  BehaviorActionsFixture::TearDown();
}

CGbtNoteAction *GenericBehaviorsFixture::NewNote(INDEX iMark, INDEX iResult, BOOL bStartsGeneric) {
  CGbtNoteAction *pba = new (mdTypeOf<CGbtNoteAction>()) CGbtNoteAction;
  pba->na_iMark = iMark;
  pba->na_iResult = iResult;
  pba->na_bStartsGeneric = bStartsGeneric;
  return pba;
}

SBAList *GenericBehaviorsFixture::NewList(std::initializer_list<CBehaviorAction *> apba) {
  SBAList *pbal = new (mdTypeOf<SBAList>()) SBAList;
  for (CBehaviorAction *pba : apba) pbal->bal_abaActions.Add(pba);
  return pbal;
}

CGbtModelPuppet *GenericBehaviorsFixture::NewModelPuppet(void) {
  CGbtModelPuppet *pen = new (mdTypeOf<CGbtModelPuppet>()) CGbtModelPuppet;
  wldAddEntity(pen);
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  tstAddAnimations(pmc, {{"Roar", 4}});
  pen->mp_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pen->mp_pmr->as_ulFlags |= ASF_OWNERLESS;
  pen->mp_pmr->GetModelInstance()->SetConfiguration(pmc);
  // The brain comes last, once the puppet is in the world, alive, and has its character behaviour
  // and model.
  GiveBrain(pen, TRUE);
  return pen;
}

CAicBrain *GenericBehaviorsFixture::GiveFoe(CBrainEntity *pbr, const Vector3f &vPosition) {
  CAicBrain *pbrFoe = NewBrain(vPosition);
  // The foe is written straight into the manager, past any choice of its own, so the brain must
  // already have a foe manager.
  pbr->GetFoeManager()->en_henFoe = pbrFoe;
  return pbrFoe;
}
