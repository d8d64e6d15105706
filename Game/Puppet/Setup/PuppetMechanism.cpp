// The puppet's mechanism: built from its model under a name, switched,
// straightened and deleted.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Rides/RideHulls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"

namespace {

// Set while a puppet replaces its mechanism: the old one goes on purpose,
// and the corpse-list checks keep quiet.
BOOL pup_bSwitchingMechanism = FALSE;

BOOL IsActiveCorpse(CPuppetEntity *pen) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr && pwie->en_cenPuppetCorpses.Contains(pen);
}

}  // namespace

// Takes the default mechanism with no flags, whereas ReSetMechanismUpright repeats the last
// request.
BOOL CPuppetEntity::ReSetMechanism(void) {
  return SetCurrentMechanism(GetDefaultMechanismName(), GetCollisionCategoryName(), 0);
}

// The name and flags asked for are recorded before any check, so ReSetMechanismUpright repeats the
// last request even if it failed. Each failure empties the current name and flags and returns
// FALSE.
BOOL CPuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) {
  en_idLastSetMechanism = idMechanism;
  en_ulLastSetMechanismFlags = ulFlags;
  if (idMechanism.IsEmpty()) {
    conError("Invalid mechanism provided to CPuppetEntity::SetCurrentMechanism().\n");
    en_idCurrentMechanism = IDENT();
    en_ulCurrentMechanismFlags = 0;
    return FALSE;
  }
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pmc != nullptr && pmc->HasMechanism(idMechanism)) {
    // The FALSE passed below silences only the check in DeleteCurrentMechanism. OnMechanismDeleted
    // gets no such argument and reads this flag, which all puppets share, so it is lowered right
    // after the delete.
    pup_bSwitchingMechanism = TRUE;
    DeleteCurrentMechanism(FALSE);
    pup_bSwitchingMechanism = FALSE;
    if (ulFlags & MF_STRAIGHTEN_UP) {
      // Only the first angle is kept: (90, 10, 5) becomes (90, 0, 0). This comes before
      // CreateFromModel, which is handed the renderable and should find it upright.
      const QuatVect qv = en_pre->GetAbsolutePlacement();
      const Vector3f vAngles = mthQuaternionToAngles(qv.q);
      en_pre->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(vAngles.x, 0.0f, 0.0f)), qv.v));
    }
    en_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    en_pmch->mch_penOwner = this;
    en_pmch->CreateFromModel(idMechanism, en_pre);
    // Has to follow the creation, since SetCollisionCategory does nothing without a mechanism. It
    // also records the category for ReSetMechanismUpright.
    SetCollisionCategory(idCategory);
    en_pbo = en_pmch->GetRootAspect();
    // A mechanism may have no parts, and then there is no first element to read.
    en_pjo = en_pmch->GetPartCount() > 0 ? en_pmch->mch_aptMechanismParts[0].mp_pjoJoint : nullptr;
    // Only a living flyer is freed from gravity; one rebuilt after death does not get the flag
    // here.
    if (en_pbo != nullptr && (en_pnfNetFlags & PNF_ALIVE) && (en_maMoveAbilities & MA_FLY)) {
      en_pbo->as_ulFlags |= ASF_NOGRAVITY;
    }
    en_idCurrentMechanism = idMechanism;
    en_ulCurrentMechanismFlags = ulFlags;
    if (en_pbo != nullptr) {
      if (ulFlags & MF_CANCEL_FRICTION) en_pbo->bo_fFrictionMultiplier = 0.0f;
      if (ulFlags & MF_CANCEL_BOUNCINESS) en_pbo->bo_fBounceMultiplier = 0.0f;
    }
    en_pmch->GetBoundingBox(en_boxCachedMechBoundingBox);
    // Riders come last, when the new body, joint and bounding box are in place.
    ReattachRiders();
    return TRUE;
  }
  if (pmc == nullptr) {
    // The default editor model may lack the mechanism without a message; names are compared
    // without regard to case.
    conError("ERROR: Unable to obtain puppet's model.\n");
  } else if (strCompareNoCase(pmc->GetFileName().ConstData(),
                              strSkipFileNameMarker(GetDefaultEditorModel().ConstData())) != 0) {
    conWriteLogF(LL_ERROR, "ERROR: Puppet's model %1 doesn't have mechanism %2\n", fmtOption(pmc->GetFileName(), "q"),
                 fmtOption(CString(idMechanism.GetName()), "q"));
  }
  en_idCurrentMechanism = IDENT();
  en_ulCurrentMechanismFlags = 0;
  return FALSE;
}

// bCheck asks for the corpse warning, which never stops the delete. Calling this with no mechanism
// is fine.
void CPuppetEntity::DeleteCurrentMechanism(BOOL bCheck) {
  if (en_pmch != nullptr) {
    if (!pup_bSwitchingMechanism && bCheck && IsActiveCorpse(this)) {
      conWarning("CPuppetEntity::DeleteCurrentMechanism(): Puppet %1 ID=%2 deletes mechanism but corpse is not "
                 "removed from the list of active corpses!\n",
                 en_strName, en_ulEntityID);
    }
    CMechanism *pmch = en_pmch;
    // Hulls are handed back while the mechanism is still whole, before Clear takes it apart.
    rideReturnOwnHull(*pmch);
    rideReturnForeignHulls(*pmch);
    // The members are emptied before the teardown, so code that runs during it finds no mechanism
    // on the puppet instead of a half-cleared one.
    en_pmch = nullptr;
    en_pbo = nullptr;
    en_pjo = nullptr;
    pmch->Clear();
    memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
  }
  // Outside the block above, so the carrying joint goes even when the puppet has no mechanism.
  if (CJoint *pjo = en_hjoCarrying.Get()) memDeleteTypedObject(pjo, pjo->mdGetDataType());
  en_hjoCarrying = nullptr;
}

void CPuppetEntity::OnMechanismDeleted(CMechanism *pmech) {
  SBaseEntity::OnMechanismDeleted(pmech);
  if (!pup_bSwitchingMechanism && (en_pnfNetFlags & PNF_ALIVE) == 0 && IsActiveCorpse(this)) {
    conWarning("CPuppetEntity::OnMechanismDeleted(): Puppet %1 ID=%2 deletes mechanism but corpse is not removed "
               "from the list of active corpses!\n",
               en_strName, en_ulEntityID);
  }
}

BOOL CPuppetEntity::ReSetMechanismUpright(void) {
  if (en_pre != nullptr) {
    // The identity rotation drops the heading too, unlike MF_STRAIGHTEN_UP, which keeps it. It is
    // set first because the mechanism is then built from this placement.
    en_pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), en_pre->GetAbsolutePlacement().v));
  }
  return SetCurrentMechanism(en_idLastSetMechanism, en_idLastSetCollisionCategory, en_ulLastSetMechanismFlags);
}
