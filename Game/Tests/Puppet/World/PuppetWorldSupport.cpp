/*
 * Builds a small physical world for puppet tests and steps it at a fixed rate. SetUp declares the
 * script and test types, registers colliders, lays a floor and sends the walker's parameters
 * through a file; the puppets made later share the parameters read back. The helpers then create
 * booted puppets and walls, and Ticks moves entities and physics on together. The walker records
 * the parts of its step by name, so tests can check their order. Global switches and colliders
 * changed in SetUp are put back in TearDown.
 */
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetEntity.h"
#include "Game/Puppet/Step/PuppetStepSwitches.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"

CDataType *CPwtWalkerPuppet::mdGetDataType(void) const { return mdTypeOf<CPwtWalkerPuppet>(); }
CDataType *CPwtEventTarget::mdGetDataType(void) const { return mdTypeOf<CPwtEventTarget>(); }

// Replaces the base behaviour instead of extending it, unlike the noted methods below, so the
// walker's motion follows from its tempo and maximum speed alone.
void CPwtWalkerPuppet::LerpToDesiredVelocityAndLook(void) {
  wp_astrCalls.push_back("LerpToDesiredVelocityAndLook");
  CMechanism *pmch = GetMechanism();
  CBody *pbo = pmch != nullptr ? pmch->GetRootAspect() : nullptr;
  // Without a mechanism or a root body there is nothing to drive; the call has been noted all the
  // same.
  if (pbo == nullptr) return;
  // Level walking: the tempo sets the horizontal velocity, gravity keeps
  // the vertical one, and the body never turns over.
  const Vector3f vTempo = en_vDesiredTempoAbs * GetMaxSpeed();
  // Taking y from the body keeps falls and landings to the physics. A horizontal tempo of length 1
  // gives exactly the maximum speed.
  pbo->SetLinearVelocity(Vector3f(vTempo.x, pbo->bo_vVelocity.y, vTempo.z));
  pbo->SetAngularVelocity(Vector3f(0, 0, 0));
}

// Defines an override that notes its own name and then runs the base method, so noting does not
// change the step. The name is noted first, so calls made inside the base method come after it in
// the list.
#define PWT_NOTED(name)                    \
  void CPwtWalkerPuppet::name(void) {      \
    wp_astrCalls.push_back(#name);         \
    CPuppetEntity::name();                 \
  }
PWT_NOTED(UpdateDifficultyFade)
PWT_NOTED(CheckFallingDamage)
PWT_NOTED(StepRiders)
PWT_NOTED(MeltClientPositionError)
PWT_NOTED(StepHealing)
PWT_NOTED(ApplySurfaceDamage)
PWT_NOTED(ApplyContentDamage)
PWT_NOTED(StepCarriedObject)
PWT_NOTED(CalculateDesiredTempoAndLookDir)
PWT_NOTED(UpdateFlocking)
PWT_NOTED(ApplyFeelers)
PWT_NOTED(StepFastLight)
PWT_NOTED(StepTools)
PWT_NOTED(ResetTouchState)
#undef PWT_NOTED

INDEX CPwtEventTarget::HandleEvent(const CEntityEvent &ee) {
  // Kept in order of arrival and with repeats, so a test can count hits as well as tell their
  // kinds.
  et_aiEvents.push_back(ee.ee_iEventID);
  return 0;
}

namespace {
// Scripts may wait for the walker's death.
constexpr SDeclHint _adhPwtWalker[] = {{"Event", "Died"}};
// The names of the base types tie both classes into the reflected hierarchy, which the mdTypeOf
// calls in this fixture rely on.
constexpr SDeclRecord _adrPuppetWorldTest[] = {
  mdStruct<CPwtWalkerPuppet>("CPwtWalkerPuppet").Base("CPuppetEntity").Hints(_adhPwtWalker),
  mdStruct<CPwtEventTarget>("CPwtEventTarget").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetWorldTest", "PuppetWorldTest", _adrPuppetWorldTest);

void PuppetWorldFixture::SetUp(void) {
  PuppetLifecycleFixture::SetUp();
  // The parameters' file names the input module's types too.
  for (const char *strModule : {"Input", "PuppetWorldTest"}) {
    // A module not yet known is declared whole; for one that is already there, just its blocks are
    // declared.
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    else mdDeclareModuleBlocks(strModule);
  }
  // An existing box collider means that the handlers are in place. The flag records that this
  // fixture added them, so TearDown clears no one else's.
  if (phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr) {
    phyRegisterPairHandlers();
    pwf_bCollidersRegistered = TRUE;
  }
  // Characters hear their touches of solids.
  prjRegisterCollisionCategories();
  pwf_fFixedRateSaved = sim_fFixedRate;
  // One tick of 0.05 s gives a rate of 20 a second.
  sim_fFixedRate = 1.0f / PWF_TICK;
  pwf_bFlockingSaved = gam_bPuppetFlocking;
  gam_bPuppetFlocking = TRUE;
  // The clock starts where the fixture's simulation stands.
  plf_sim.sim_tmTarget = plf_sim.sim_tmCurrent;

  pwf_phuFloor = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  pwf_phuFloor->SetShape(CPrimitiveDesc(PRT_BOX, 200.0f, 1.0f, 200.0f));
  pwf_phuFloor->SetCollisionType(CCollisionCategory("solid"));
  // The box is 1 m high, so a centre at y = -0.5 puts its top at y = 0.
  pwf_phuFloor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)));
  pwf_phuFloor->Activate();

  // The walker's parameters go through their file.
  {
    Ptr<CPuppetParams> ppp = NewParams();
    CMovingAbilities &ma = ppp->pp_maMovingAbilities;
    ma.ma_maMovingAbilities = (MoveAbilities)(MA_WALK | MA_CANSTRAFEH);
    ppp->pp_phpHealth.php_slMaxHealth = 60;
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(PWF_PARAMS_FILE);
    prf->AssignResourceID(ppp.Get(), -1);
    prf->SetDefaultResource(ppp.Get());
    CExceptionContext ec;
    prf->Save_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // The local reference is dropped before the file object is deleted, so the parameters obtained
    // below are not held over from here.
    ppp = nullptr;
    obDeleteObject(prf);
  }
  // (Not freeing the unused stock here: the fixture's class module is in it.)
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, PWF_PARAMS_FILE, 0);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_NE(prf, nullptr);
  prf->rf_iCredentials = 3;
  // This reference keeps the parameters in use for as long as the fixture makes walkers from them.
  pwf_ppp = static_cast<CPuppetParams *>(prf->GetDefaultResource().Get());
}

void PuppetWorldFixture::TearDown(void) {
  for (CPrimitiveHull *phu : pwf_aphuWalls) phu->DeleteSubtree();
  pwf_aphuWalls.clear();
  // SetUp may have stopped before the floor was made, so the pointer is tested.
  if (pwf_phuFloor != nullptr) pwf_phuFloor->DeleteSubtree();
  pwf_phuFloor = nullptr;
  PuppetLifecycleFixture::TearDown();
  // Released after the base fixture has torn its world down and before the unused stock is freed,
  // since a resource still referenced would not count as unused. The file on disk goes last.
  pwf_ppp = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(PWF_PARAMS_FILE)) filDeleteFile_t(ec, PWF_PARAMS_FILE);
  gam_bPuppetFlocking = pwf_bFlockingSaved;
  sim_fFixedRate = pwf_fFixedRateSaved;
  if (pwf_bCollidersRegistered) {
    phyClearColliders();
    phyForgetBuiltinColliders();
  }
}

CPuppetProperties *PuppetWorldFixture::NewWalkerProperties(const Vector3f &vPosition) {
  CPuppetProperties *ppp = NewProperties(vPosition);
  ppp->ep_pppPuppetParams = pwf_ppp;
  return ppp;
}

CPwtWalkerPuppet *PuppetWorldFixture::NewWalker(CPuppetProperties *ppp) {
  CPwtWalkerPuppet *pen = CreateOf<CPwtWalkerPuppet>(ppp);
  // Booting is a separate step after creation, and it is where mounted tools are drawn, so
  // properties must be complete before they are passed in.
  pen->OnBoot();
  return pen;
}

CPuppetEntity *PuppetWorldFixture::NewTurret(const Vector3f &vPosition, INDEX slDamage) {
  CPuppetProperties *ppp = NewProperties(vPosition);
  ppp->ep_pppPuppetParams = stpNewTurretParams(slDamage, 0.1f);
  ppp->ep_pmcInstanceModel = stpNewTurretModel();
  CPuppetEntity *pen = CreateOf<CTurretPuppetEntity>(ppp);
  pen->OnBoot();
  return pen;
}

CPwtEventTarget *PuppetWorldFixture::NewWall(const Vector3f &vCenter, const Vector3f &vSize) {
  CPwtEventTarget *penWall = new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget;
  wldAddEntity(penWall);
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
  phu->SetCollisionType(CCollisionCategory("solid"));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
  // The owner is set before the hull becomes active, so no contact can meet a wall without one.
  phu->as_penOwner = penWall;
  phu->Activate();
  // The list holds the hull for TearDown; the owner was added to the world as an entity of its
  // own.
  pwf_aphuWalls.push_back(phu);
  return penWall;
}

void PuppetWorldFixture::Ticks(INDEX ct) {
  for (INDEX i = 0; i < ct; i++) plf_sim.Step();
}

INDEX PuppetWorldFixture::TicksToGoal(CPuppetEntity *pen, INDEX ctMost) {
  for (INDEX i = 1; i <= ctMost; i++) {
    Ticks(1);
    // Tested after each tick, so a goal already reached at the call still gives 1, and a limit of
    // 0 gives -1 without stepping.
    if (pen->en_bGoalPointReached) return i;
  }
  return -1;
}
