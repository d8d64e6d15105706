/*
 * Builds the surroundings of the melee tests and takes them down again. SetUp declares the
 * target's type to the reflection system, which NewTarget needs to create one, and puts the
 * fixture's own game parameters in place of the global ones. NewTarget pairs an entity with a box
 * hull that names it as owner, and the fixture keeps the hulls in a list. TearDown deletes both
 * and puts the saved parameters back.
 */
#include "Game/Tests/Weapons/Kinds/MeleeWorldSupport.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"

namespace {
constexpr SDeclRecord _adrMeleeWorld[] = {
  mdStruct<CMeleeTarget>("CMeleeTarget").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("MeleeWorldTest", "MeleeWorldTest", _adrMeleeWorld);

CDataType *CMeleeTarget::mdGetDataType(void) const { return mdTypeOf<CMeleeTarget>(); }

SLONG CMeleeTarget::TotalDamage(void) const {
  SLONG sl = 0;
  for (const CDamage &dmg : mt_admg) sl += dmg.dmg_slAmount;
  return sl;
}

void MeleeWorld::SetUp(void) {
  TestKindWeaponWorld::SetUp();
  Carry({WI_KNIFE, WI_CHAINSAW}, 50);
  // SetUp runs for each test but the module stays declared in the process, so later tests declare
  // only its blocks.
  if (modFindModule("MeleeWorldTest") == nullptr) mdDeclareModule("MeleeWorldTest");
  else mdDeclareModuleBlocks("MeleeWorldTest");
  prjRegisterCollisionCategories();
  bulResetVolleyState();
  mw_ggp.ggp_pudPowerUpDurations.pud_fBrovikDamage = 30.0f;
  mw_ggp.ggp_pudPowerUpDurationsDM.pud_fBrovikDamage = 30.0f;
  // Saved before the swap: mw_ggp dies with the fixture, so the global pointer must not be left on
  // it.
  mw_pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&mw_ggp);
}

void MeleeWorld::TearDown(void) {
  // Runs from the end so that a removal cannot shift entries still to be visited; empty slots and
  // entities already being deleted are passed over.
  for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
    CEntity *pen = ecf_pwo->wo_cenEntities[i];
    if (pen != nullptr && !pen->IsBeingDeleted() && dynamic_cast<CMeleeTarget *>(pen) != nullptr) pen->Delete();
  }
  for (CPrimitiveHull *phu : mw_aphuBoxes) phu->DeleteSubtree();
  mw_aphuBoxes.clear();
  bulResetVolleyState();
  prjSetGlobalGameJorrParams(mw_pggpSaved);
  TestKindWeaponWorld::TearDown();
}

Vector3f MeleeWorld::Eye(void) { return tww_ppl->GetViewPlacement().v; }
Vector3f MeleeWorld::Forward(void) { return tww_ppl->GetViewPlacement().ToMatrix().Rotation() * Vector3f(0, 0, -1); }
Vector3f MeleeWorld::Up(void) { return tww_ppl->GetViewPlacement().ToMatrix().Rotation() * Vector3f(0, 1, 0); }

CMeleeTarget *MeleeWorld::NewTarget(const Vector3f &vCentre, FLOAT fEdge) {
  CMeleeTarget *pen = new (mdTypeOf<CMeleeTarget>()) CMeleeTarget;
  wldAddEntity(pen);
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, fEdge, fEdge, fEdge));
  phu->SetCollisionType(CCollisionCategory("solid"));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCentre));
  phu->as_penOwner = pen;
  phu->Activate();
  mw_aphuBoxes.push_back(phu);
  return pen;
}

void MeleeWorld::GiveDamagePowerUp(void) {
  // Started a second ago, it is already running and has 29 of its 30 seconds left.
  tww_ppl->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_DAMAGE] = prjGetCurrentTime() - Time{TIM_ONESECOND};
}

void MeleeWorld::StepAt(const Time &tm, FLOAT fStep) {
  // The length is taken as given, so the caller must make it match the time since the last step.
  ecf_game.ftg_fStep = fStep;
  StepTo(tm);
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
}
