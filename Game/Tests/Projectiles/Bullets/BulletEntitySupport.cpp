/*
 * Gives bullet and trail tests a world they step by hand, and puts back the debug and network
 * settings it changed when a test ends. SetUp registers the classes, lends out the fixture's
 * bullet parameters and maps the bullet's path to a model file written for the test, which must
 * happen before Fire creates a bullet. Contacts don't come from physics: Touch fills in a
 * notification and calls the bullet directly, while StepBy runs the thinks that end a bullet in
 * time. The two model functions stand outside the fixture, so a fixture with another base can use
 * them too.
 */
#include "Game/Tests/Projectiles/Bullets/BulletEntitySupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Effects/EffectConstants.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {
// A test that asks for the plain model has both files, as SetUp has already written the other one.
// A test also expects the plain name in a log line.
constexpr const char *BEF_MODEL_FILE = "Temp/BulletEntityTest/Bullet.mdl";
constexpr const char *BEF_PLAIN_MODEL_FILE = "Temp/BulletEntityTest/Plain.mdl";

// The source is a function without arguments, so it reaches the running fixture's parameters
// through this pointer, which is set from SetUp to TearDown and null otherwise.
CBulletParameters *_pbpBef = nullptr;
CBulletParameters *BefBulletParameters(void) { return _pbpBef; }

constexpr SDeclRecord _adrBulletEntityTest[] = {
  mdStruct<CBetTarget>("CBetTarget").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("BulletEntityTest", "BulletEntityTest", _adrBulletEntityTest);

CDataType *CBetTarget::mdGetDataType(void) const { return mdTypeOf<CBetTarget>(); }

void BulletEntityFixture::SetUp(void) {
  EntityCommandsFixture::SetUp();
  if (modFindModule("BulletEntityTest") == nullptr) mdDeclareModule("BulletEntityTest");
  else mdDeclareModuleBlocks("BulletEntityTest");
  prjRegisterCollisionCategories();
  RegisterClass("CBulletEntity", "CBulletProperties", 0x16014);
  RegisterClass("CBulletTrailEntity", "CBulletTrailProperties", 0x13006);
  // Tests start from a default state. The one to put back was copied when the fixture was
  // constructed, before this line.
  netSetState(SNetworkState());
  _pbpBef = &bef_bp;
  renSetBulletParametersSource(BefBulletParameters);
  bulForgetBulletRepairReports();
  // The flag makes TearDown stop the configuration only if it was started here.
  if (dbgGetDebugConfig() == nullptr) {
    svcStartDebugConfig();
    bef_bDebugConfigStarted = TRUE;
  }
  bef_bDebuggingAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgRegisterDebugCategory(dbg_idMaterialEffects);
  dbgRegisterDebugCategory(dbg_idBulletHit);
  // Read before both are switched on below, as TearDown writes these values back.
  bef_abCategories[0] = dbgIsCategoryActive(dbg_idMaterialEffects);
  bef_abCategories[1] = dbgIsCategoryActive(dbg_idBulletHit);
  dbgSetCategoryActive(dbg_idMaterialEffects, TRUE);
  dbgSetCategoryActive(dbg_idBulletHit, TRUE);
  dbgRemoveAllDebugObjects();
  UseBulletModel(TRUE);
}

void BulletEntityFixture::TearDown(void) {
  // Runs from the end, so that an entity leaving the container doesn't shift those still to be
  // visited.
  for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
    CEntity *pen = ecf_pwo->wo_cenEntities[i];
    if (dynamic_cast<CBulletEntity *>(pen) != nullptr || dynamic_cast<CBulletTrailEntity *>(pen) != nullptr ||
        dynamic_cast<CBetTarget *>(pen) != nullptr) {
      pen->Delete();
    }
  }
  // Also holds the hull that each Touch adds for the bullet's side.
  for (CPrimitiveHull *phu : bef_aphu) phu->DeleteSubtree();
  bef_aphu.clear();
  dbgRemoveAllDebugObjects();
  dbgSetCategoryActive(dbg_idMaterialEffects, bef_abCategories[0]);
  dbgSetCategoryActive(dbg_idBulletHit, bef_abCategories[1]);
  // Has to come before the configuration is stopped, as it writes into it.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bef_bDebuggingAllowed;
  if (bef_bDebugConfigStarted) svcStopDebugConfig();
  renSetBulletParametersSource(nullptr);
  _pbpBef = nullptr;
  netSetState(bef_nsSaved);
  bulForgetBulletRepairReports();
  EntityCommandsFixture::TearDown();
  // The fixture's own reference has to go first, or the model would still be in use when unused
  // stock is freed.
  bef_presModel = nullptr;
  betForgetBulletModels();
}

// Writes the model, maps the bullet's path to its file and returns the model as the writer hands
// it back.
Ptr<CResource> betWriteBulletModel(BOOL bWithMechanism) {
  const char *strFile = bWithMechanism ? BEF_MODEL_FILE : BEF_PLAIN_MODEL_FILE;
  Ptr<CModelConfiguration> pmc =
    bWithMechanism ? tstBoxMechanismModel(0.05f) : Ptr<CModelConfiguration>(CModelConfiguration::CreateObject());
  if (!bWithMechanism) pmc->AddMesh(CMesh::CreateObject());
  CResource *pmesh = pmc->GetMesh(0);
  CResource *pmth = pmc->mc_pmthMechanisms.Get();
  // Takes its reference before pmc drops its own, so the model lives on and the raw mesh and
  // mechanism pointers stay valid for the write.
  Ptr<CResource> pres(pmc.Get());
  pmc = nullptr;
  Ptr<CResource> presRead = pmth != nullptr ? tstWriteResourceFile(strFile, pres, {pmesh, pmth})
                                            : tstWriteResourceFile(strFile, pres, {pmesh});
  // Drops the mapping of an earlier call, so that after SetUp a call for the plain model leaves
  // only the new one.
  resClearReplaceHistory();
  resAddFileNameReplacement(strSkipFileNameMarker(bul_strBulletModel), strFile);
  return presRead;
}

void betForgetBulletModels(void) {
  resClearReplaceHistory();
  resFreeUnusedStock();
  for (const char *strFile : {BEF_MODEL_FILE, BEF_PLAIN_MODEL_FILE}) {
    CExceptionContext ec;
    if (filFileExists(strFile)) filDeleteFile_t(ec, strFile);
  }
}

// A failed assertion leaves only this function; the caller runs on.
void BulletEntityFixture::UseBulletModel(BOOL bWithMechanism) {
  bef_presModel = betWriteBulletModel(bWithMechanism);
  ASSERT_NE(bef_presModel.Get(), nullptr);
}

// The properties object serves only to create the entity and is deleted here. The result is null
// if something other than a bullet was created.
CBulletEntity *BulletEntityFixture::Fire(FLOAT fMaxDistance, FLOAT fVelocity, const Vector3f &vPosition,
                                         CEntity *penShooter, FLOAT fDamage, FLOAT fMultiplier) {
  CBulletProperties *pbp = new (mdTypeOf<CBulletProperties>()) CBulletProperties;
  pbp->ep_fMaxDistance = fMaxDistance;
  pbp->ep_fVelocity = fVelocity;
  pbp->ep_fDamage = fDamage;
  pbp->ep_btBulletType = DMT_SLUG;
  pbp->ep_diInflictor.di_henInflictor = penShooter;
  pbp->ep_diInflictor.di_fDamageMultiplier = fMultiplier;
  pbp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  CBulletEntity *pen = dynamic_cast<CBulletEntity *>(pbp->CreateEntity());
  obDeleteObject(pbp);
  return pen;
}

CBulletTrailEntity *BulletEntityFixture::Trail(EBulletTrailType btt, FLOAT fDistance, CEntity *penShooter) {
  CBulletTrailProperties *pbtp = new (mdTypeOf<CBulletTrailProperties>()) CBulletTrailProperties;
  pbtp->ep_bttBulletTrailType = btt;
  pbtp->ep_fTargetDistance = fDistance;
  pbtp->ep_penShooter = penShooter;
  // Expected positions have to count from (1, 2, 3), not from zero.
  pbtp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CBulletTrailEntity *pen = dynamic_cast<CBulletTrailEntity *>(pbtp->CreateEntity());
  obDeleteObject(pbtp);
  return pen;
}

CBetTarget *BulletEntityFixture::NewTarget(void) {
  CBetTarget *pen = new (mdTypeOf<CBetTarget>()) CBetTarget;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  return pen;
}

// The hull is not activated; it serves as one side of a contact that Touch reports.
CPrimitiveHull *BulletEntityFixture::NewHull(const char *strCategory, CEntity *penOwner) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 0.1f));
  phu->SetCollisionType(CCollisionCategory(strCategory));
  if (penOwner != nullptr) phu->as_penOwner = penOwner;
  else phu->as_ulFlags |= ASF_OWNERLESS;
  bef_aphu.push_back(phu);
  return phu;
}

// The bullet may be deleted when this returns, so callers keep a handle and not the pointer. The
// normal is always +Z, against a flight along -Z.
void BulletEntityFixture::Touch(CBulletEntity *pen, CPrimitiveHull *phuOther, const Vector3f &vPoint,
                                CMaterialAttributes *pma) {
  CPrimitiveHull *phuThis = NewHull("projectile_bullet", pen);
  SContactNotification cn;
  cn.cn_phuThis = phuThis;
  cn.cn_phuOther = phuOther;
  cn.cn_pmaOther = pma;
  cn.cn_vPoint = vPoint;
  cn.cn_vNormal = Vector3f(0, 0, 1);
  pen->OnTouch(cn);
}

void BulletEntityFixture::StepBy(FLOAT fSeconds) {
  StepTo(Now() + stmDelayToTime(fSeconds));
  // Deletes what the thinks have scheduled for deletion, so that handles can be checked right
  // after the step.
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
}

// Counts by category and name since the debug objects were last removed, so other objects of the
// same category don't add to it.
INDEX BulletEntityFixture::CountShownEffects(void) {
  INDEX ct = 0;
  for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
    const CDebugObject *pdo = dbgGetDebugObject(i);
    if (pdo->do_idCategory == dbg_idMaterialEffects && pdo->do_strName == CString("Collision normal")) ct++;
  }
  return ct;
}
