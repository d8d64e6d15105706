/*
 * Puts weapons of the game's own kinds into the firing world with parameters chosen by the test,
 * and can have their shooters note shots instead of casting them. Parameters travel through the
 * shared twkNextParams slot, which CreateKind fills before creation and empties afterwards. In
 * SetUp the base world comes first, then the test types, then the class registrations that name
 * them.
 */
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Tests/Weapons/Support/WeaponKindClasses.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// Reporting its own type is what lets RecordingShooter tell it from the real shooter.
CDataType *CRecordingShooterEntity::mdGetDataType(void) const { return mdTypeOf<CRecordingShooterEntity>(); }

void CRecordingShooterEntity::SetPattern(const CPattern &pat, FLOAT fStretchX, FLOAT fStretchY) {
  rs_ctSetPattern++;
  CShooterEntity::SetPattern(pat, fStretchX, fStretchY);
}

void CRecordingShooterEntity::FireFromPlacement(const QuatVect &qvPlacement) {
  rs_ashShots.push_back({qvPlacement, en_idDamageInflictorWeapon, en_henOwner});
  // Last: deleting the weapon deletes this shooter too.
  if (CEntity *pen = rs_henDeleteAtShot.Get()) pen->Delete();
}

namespace {
constexpr SDeclRecord _adrTestKindWeapons[] = {
  mdStruct<CRecordingShooterEntity>("CRecordingShooterEntity").Base("CShooterEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("TestKindWeapons", "TestKindWeapons", _adrTestKindWeapons);

// The first call declares the module; once it is known, only its blocks are declared again.
void tkwDeclareTypes(void) {
  if (modFindModule("TestKindWeapons") == nullptr) mdDeclareModule("TestKindWeapons");
  else mdDeclareModuleBlocks("TestKindWeapons");
}

void TestKindWeaponWorld::SetUp(void) {
  TestWeaponWorld::SetUp();
  tkwDeclareTypes();
  // The first class registered for a record is the one made from it.
  if (tkw_bRecordingShooters) RegisterClass("CRecordingShooterEntity", "CShooterProperties", 0x1A106);
  twkRegisterKindClasses(ecf_prfModule);
  tkw_gtSaved = (EGameType)prjGetProjectInstance()->pi_pppParams->sgp_gtGameType;
  // Replaces what the base SetUp gave, as Carry sets the inventory and does not add to it.
  Carry({WI_COLT, WI_DOUBLE_COLT, WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN}, 50);
}

void TestKindWeaponWorld::TearDown(void) {
  SetGameType(tkw_gtSaved);
  TestWeaponWorld::TearDown();
}

void TestKindWeaponWorld::CreateKind(CBaseWeaponEntity *pen, WeaponIndex wi, Ptr<CBaseWeaponParams> pbwp,
                                     BOOL bRightHand) {
  twkNextParams() = pbwp;
  CBaseWeaponProperties *pprp = wpnCreateWeaponProperties(wi);
  pprp->ep_henOwner = Handle<CEntity>(tww_ppl);
  pprp->ep_bRightHandWeapon = bRightHand;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  twkNextParams() = nullptr;
  // As the player's weapon creation marks a colt of the pair.
  if (wi == WI_DOUBLE_COLT) pen->en_wiWeaponIndex = WI_DOUBLE_COLT;
  (bRightHand ? tww_ppl->en_henCurrentRightHandWeapon : tww_ppl->en_henCurrentLeftHandWeapon) = Handle<CEntity>(pen);
  (bRightHand ? tww_ppl->en_wiDesiredRightHandWeapon : tww_ppl->en_wiDesiredLeftHandWeapon) = wi;
  pen->BringUp(TRUE);
  // The step must end before the start. At 9.95 s with the start at 10 s it would end at 10.05 s,
  // so the start moves to 19.95 s.
  if (Now() + timFromSeconds(0.1f) >= tww_tmStart) tww_tmStart = Now() + Time{10 * TIM_ONESECOND};
  StepBy(0.1f);
}

CRecordingShooterEntity *TestKindWeaponWorld::RecordingShooter(const Handle<CEntity> &henShooter) {
  CEntity *pen = henShooter.Get();
  // The type is checked first because the static_cast checks nothing; a real shooter gives null.
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CRecordingShooterEntity>())) return nullptr;
  return static_cast<CRecordingShooterEntity *>(pen);
}
