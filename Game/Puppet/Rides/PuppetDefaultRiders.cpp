// The characters a ride carries from the start: made from the mount lists
// of its parameters and of its instance, seated at once, and deleted with
// the ride.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Rides/GenericCharacter.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// Mounted characters may carry mounts of their own; parameters that mount
// themselves would nest without end.
constexpr INDEX MAX_MOUNT_NESTING = 4;
INDEX _ctMountNesting = 0;

struct SMountNesting {
  SMountNesting() { _ctMountNesting++; }
  ~SMountNesting() { _ctMountNesting--; }
};

}  // namespace

void CPuppetEntity::MountGenericRiders(const CCharacterMounts &cms) {
  if (_ctMountNesting >= MAX_MOUNT_NESTING) {
    conWarning("Mounted characters nest too deep on ride (%1); its riders are not mounted\n", en_idPuppet);
    return;
  }
  SMountNesting mn;
  for (INDEX i = 0; i < cms.cm_acmMounts.Count(); i++) {
    const CCharacterMount &cm = cms.cm_acmMounts[i];
    CEntityParams *pepParams = cm.cm_pppPuppetParams.Get();
    IDENT idSeat = cm.cm_idSeat;
    if (idSeat.IsEmpty()) {
      const CPuppetSeatData *psdDefault = GetSeat(0);
      if (psdDefault == nullptr) {
        conWarning("Riders can't be mounted onto ride (%1) that has no seats\n", en_idPuppet);
        return;
      }
      idSeat = psdDefault->psd_idSeatName;
    } else if (GetSeat(FindSeatIndex(idSeat)) == nullptr) {
      conWarning("Can't find seat: \"%1\" to mount character \"%2\" onto character \"%3\".\n", idSeat,
                 pepParams != nullptr ? pepParams->GetFilePath() : CString(), en_idPuppet);
      continue;
    }
    // Creation and boot both mount: a seat that has its rider keeps it.
    if (GetRiderOnSeat(idSeat).Get() != nullptr) continue;
    if (pepParams == nullptr) continue;
    const CString strClass = jorrGenericCharacterClassName(pepParams->mdGetDataType()->GetNameText());
    if (strClass.IsEmpty()) continue;
    // Parameters of another kind than a puppet's make no puppet either.
    Ptr<CPuppetParams> pppParams(dynamic_cast<CPuppetParams *>(pepParams));
    CPuppetEntity *penRider = jorrCreateGenericCharacter(mthMatrixToPlacement(GetSeatMatrix(idSeat)), strClass, pppParams,
                                                         cm.cm_pcbCharacterBehavior);
    if (penRider == nullptr) {
      conError("Generic character \"%1\" can't be created as mountee\n", pepParams->GetFilePath());
      continue;
    }
    penRider->en_bMountee = TRUE;
    en_eaDefaultRiders.Push() = Handle<CEntity>(penRider);
    // The mount list may be this ride's own: the seat is looked up again
    // after the rider's creation ran.
    const CPuppetSeatData *psd = GetSeat(FindSeatIndex(idSeat));
    if (psd == nullptr) continue;
    const IDENT idMechanism =
      psd->psd_idRiderMechanism.IsEmpty() ? penRider->GetDefaultMechanismName() : psd->psd_idRiderMechanism;
    const IDENT idRidePart = psd->psd_idRidePartToAttachTo;
    if (!penRider->SetCurrentMechanism(idMechanism, penRider->GetCollisionCategoryName(), 0)) continue;
    penRider->RegisterOnRide(this, idSeat, 0);
    penRider->AttachMechanismToRidePart(this, idRidePart);
    penRider->en_rsRidingState = RS_RIDING;
    penRider->StartSittingAnimation(TRUE);
    if (CBrainEntity *pbr = penRider->GetBrain()) pbr->OnStartRiding();
    en_eaRiders.Push() = Handle<CEntity>(penRider);
  }
}

void CPuppetEntity::MountDefaultRiders(void) {
  if (IsTemplate()) return;
  if (CPuppetParams *ppp = en_pppPuppetParams.Get()) {
    if (ppp->pp_hcmGenericMounts != nullptr) MountGenericRiders(*ppp->pp_hcmGenericMounts);
  }
  if (en_hcpInstanceMounts != nullptr) MountGenericRiders(*en_hcpInstanceMounts);
}

void CPuppetEntity::DeleteDefaultRiders(void) {
  const CEntityArray eaRiders = en_eaDefaultRiders;
  en_eaDefaultRiders.Clear();
  for (INDEX i = 0; i < eaRiders.Count(); i++) {
    if (CEntity *pen = eaRiders[i].Get()) pen->Delete();
  }
}
