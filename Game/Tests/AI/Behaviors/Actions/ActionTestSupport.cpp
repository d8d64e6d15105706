/*
 * Declares the reflected type of the test puppet in a module of its own and builds the world that
 * the action tests run in. SetUp lets the base fixture go first, then adds the types and entity
 * classes, and last sets the world information and a fixed random seed. TearDown takes back the
 * last two before the base fixture is torn down. NewLeggedPuppet counts on SetUp having run, since
 * it creates its puppet through the declared type.
 */
#include "Game/Tests/AI/Behaviors/Actions/ActionTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"

CDataType *CAatLeggedPuppet::mdGetDataType(void) const { return mdTypeOf<CAatLeggedPuppet>(); }

namespace {
constexpr SDeclRecord _adrActionTest[] = {
  mdStruct<CAatLeggedPuppet>("CAatLeggedPuppet").Base("CLeggedPuppetEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("BehaviorActionsTest", "BehaviorActionsTest", _adrActionTest);

void BehaviorActionsFixture::SetUp(void) {
  PuppetAIFixture::SetUp();
  // The module stays known after a test, so the first SetUp declares it and later ones declare
  // just its blocks again.
  if (modFindModule("BehaviorActionsTest") == nullptr) mdDeclareModule("BehaviorActionsTest");
  else mdDeclareModuleBlocks("BehaviorActionsTest");
  static const char *const astrKinds[] = {
    "CGBAShootBehavior", "CGBAMeleeBehavior", "CGBALeapOntoFoeBehavior", "CGBALaunchOntoFoeBehavior",
    "CGBALaunchOntoHidingSpotBehavior", "CGBARunOverFoeBehavior", "CGBALocalMoveBehavior",
    "CGBAAnimationBehavior", "CGBAWaitBehavior", "CGBActionListBehavior",
  };
  ULONG ulID = 9401;
  for (const char *strKind : astrKinds) {
    // Ten kinds take the numbers 9401 to 9410; "CGBAWaitBehavior", for instance, pairs
    // CGBAWaitBehaviorEntity with CGBAWaitBehaviorProperties.
    RegisterClass((CString(strKind) + "Entity").ConstData(), (CString(strKind) + "Properties").ConstData(), ulID++);
  }
  wldSetWorldInfo(&baf_wi);
  mthSetRandomSeed(0x1234567u, 0x89ABCDEu);
}

void BehaviorActionsFixture::TearDown(void) {
  wldSetWorldInfo(nullptr);
  // The saved state was copied while the fixture was constructed, so it dates from before SetUp
  // set the seed.
  mth_rsRandom = baf_rsSaved;
  PuppetAIFixture::TearDown();
}

CAatLeggedPuppet *BehaviorActionsFixture::NewLeggedPuppet(void) {
  CAatLeggedPuppet *pen = new (mdTypeOf<CAatLeggedPuppet>()) CAatLeggedPuppet;
  wldAddEntity(pen);
  pen->en_pnfNetFlags |= PNF_ALIVE;
  GiveBrain(pen, TRUE);
  return pen;
}
