// A ride's seats as its riders need them: the seat's record and placement,
// the free seat a player looks at, the rider on a seat, and mounting a
// rider straight onto a seat.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Riding/RidingSupport.h"
#include "Game/AI/BrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Rotation.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

// Logs a miss and returns null, so callers such as MountRide must check the result. Code that can
// do without the seat calls rdeFindSeat directly and stays silent.
CPuppetSeatData *CPuppetEntity::GetSeatData(const IDENT &idSeat) {
  if (CPuppetSeatData *psd = rdeFindSeat(en_pppPuppetParams.Get(), idSeat)) return psd;
  conError("Can't find data for seat '%1' in ride '%2'\n", idSeat, en_idPuppet);
  return nullptr;
}

Matrix34f CPuppetEntity::GetSeatMatrix(const IDENT &idSeat) {
  const CPuppetSeatData *psd = rdeFindSeat(en_pppPuppetParams.Get(), idSeat);
  const IDENT idAttachment = psd != nullptr ? psd->psd_idSeatAttachment : IDENT();
  // Starts from the ride's own placement, which is the answer when there is no model, no such seat
  // or no attachment name.
  Matrix34f m = GetPlacement().ToMatrix();
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && !idAttachment.IsEmpty()) pmr->GetAttachmentPlacement(idAttachment, m, TRUE);
  // The rotation is rebuilt with unit axes at right angles, so scale or skew in the attachment
  // does not reach the rider's placement.
  return Matrix34f(rdeOrthonormal(m.Rotation()), m.Translation());
}

// Finds the free seat that is best placed in the viewer's sight. fBestScore carries the best score
// so far in and out, so a seat here must beat rides searched before. henRide is set in every case
// and means something only when TRUE is returned.
BOOL CPuppetEntity::FindSeatToUse(const QuatVect &qvViewer, Handle<CEntity> &henRide, IDENT &idSeat,
                                  FLOAT &fBestScore) {
  henRide = this;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fAllowed = pggp != nullptr ? pggp->ggp_fAllowedPlayerDistanceFromSeat : 0.0f;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Leaves before the division by fAllowed and before the seats are read.
  if (fAllowed <= 0.0f || ppp == nullptr) return FALSE;
  const Vector3f vForward = -mthQuaternionToMatrix(qvViewer.q).Column(2);
  BOOL bFound = FALSE;
  for (INDEX i = 0; i < ppp->pp_csoSeats.Count(); i++) {
    const CPuppetSeatData &psd = ppp->pp_csoSeats[i];
    if (psd.psd_sfSeatFlags & (SF_WAY_POINT_SEAT | SF_PLAYER_CANT_SEAT)) continue;
    // A seat that is only reserved by an approaching rider counts as taken too, since
    // GetRiderOnSeat does not look at the riding state.
    if (GetRiderOnSeat(psd.psd_idSeatName).Get() != nullptr) continue;
    const Vector3f vDelta = GetSeatMatrix(psd.psd_idSeatName).Translation() - qvViewer.v;
    const FLOAT fDistance = Length(vDelta);
    if (fDistance > fAllowed) continue;
    const FLOAT fRatio = fDistance / fAllowed;
    const Vector3f vDir = fDistance > 0.0f ? vDelta * (1.0f / fDistance) : Vector3f(0, 0, 0);
    const FLOAT fDot = Dot(vDir, vForward);
    // The half-angle shrinks from 80 degrees at the viewer to 20 at the allowed distance. At a
    // quarter of it the angle is 65 degrees and the threshold about 0.42.
    const FLOAT fThreshold = std::cos(1.3962635f - fRatio * 1.0471976f);
    if (fDot < fThreshold) continue;
    // At a quarter of the distance, a dot product of 0.8 scores 0.75 + (0.8 - 0.42) / 0.58, about
    // 1.4. The best possible score stays below 2.
    const FLOAT fScore = 1.0f - fRatio + std::clamp((fDot - fThreshold) / (1.0f - fThreshold), 0.0f, 1.0f);
    // On equal scores the earlier seat stays.
    if (fScore > fBestScore) {
      idSeat = psd.psd_idSeatName;
      fBestScore = fScore;
      bFound = TRUE;
    }
  }
  return bFound;
}

// Listed riders are asked before the default ones, so a listed rider wins when both name the seat.
// A null handle means the seat is free.
Handle<CPuppetEntity> CPuppetEntity::GetRiderOnSeat(const IDENT &idSeatName) {
  for (INDEX i = 0; i < en_eaRiders.Count(); i++) {
    CPuppetEntity *penRider = dynamic_cast<CPuppetEntity *>(en_eaRiders[i].Get());
    if (penRider != nullptr && penRider->en_idSeat == idSeatName) return Handle<CPuppetEntity>(penRider);
  }
  for (INDEX i = 0; i < en_eaDefaultRiders.Count(); i++) {
    CPuppetEntity *penRider = dynamic_cast<CPuppetEntity *>(en_eaDefaultRiders[i].Get());
    if (penRider != nullptr && penRider->en_idSeat == idSeatName) return Handle<CPuppetEntity>(penRider);
  }
  return Handle<CPuppetEntity>();
}

// Seats the rider at once, without approach or entering sequence. The checks come first, then
// placement and mechanism, and only after those the registration and the riding state.
void CPuppetEntity::MountRide(const IDENT &idSeat, const Handle<CPuppetEntity> &henRidePuppet) {
  CPuppetEntity *penRide = henRidePuppet.Get();
  if (penRide == nullptr) {
    conInfo("Ride provided to meta macro EnterRide() is NULL\n");
    return;
  }
  IDENT idUsedSeat = idSeat;
  // An empty seat name means the ride's first seat; a ride without seats ends the call quietly.
  if (idUsedSeat.IsEmpty()) {
    const CPuppetParams *ppp = penRide->en_pppPuppetParams.Get();
    if (ppp == nullptr || ppp->pp_csoSeats.Count() == 0) return;
    idUsedSeat = ppp->pp_csoSeats[0].psd_idSeatName;
  }
  if (!(penRide->en_pnfNetFlags & PNF_ALIVE) || GetMechanism() == nullptr || penRide->GetMechanism() == nullptr) return;
  // A rider already seated on this ride stays where it is, even if another seat was asked for.
  if (en_henRide.Get() == penRide && en_rsRidingState == RS_RIDING) return;
  CPuppetSeatData *psd = penRide->GetSeatData(idUsedSeat);
  if (psd == nullptr) return;
  SetPlacement(mthMatrixToPlacement(penRide->GetSeatMatrix(idUsedSeat)));
  // If the mechanism cannot be set, the rider is not registered and its riding state stays as it
  // was.
  if (!SetCurrentMechanism(GetRiderMechanism(psd), GetCollisionCategoryName(), 0)) return;
  RegisterOnRide(penRide, idUsedSeat, 0);
  AttachMechanismToRidePart(penRide, psd);
  // Set after the registration, so the state does not say RS_RIDING while the handle still names
  // an older ride.
  en_rsRidingState = RS_RIDING;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnAIMoment(IDENT("StartRiding"));
  // Pushed after RegisterOnRide, which logs a warning when it finds the rider already on the list.
  penRide->en_eaRiders.Push(Handle<CEntity>(this));
  StartSittingAnimation(TRUE);
}

// The seat records carry no ride part and no sitting animation yet: a rider
// stays where it was placed, in its current animation.
void CPuppetEntity::AttachMechanismToRidePart(CPuppetEntity *penRide, CPuppetSeatData *psd) {
  (void)penRide;
  (void)psd;
}

void CPuppetEntity::StartSittingAnimation(BOOL bAtOnce) { (void)bAtOnce; }
