// What a seat record answers about itself: its text in lists, its ways in
// and out, and the repair of flags a file may hold beyond SeatFlags.
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Metadata/MetaReadState.h"

CPuppetSeatData::CPuppetSeatData() {
  // Made once: a seat is made for every entry of every parameter file read.
  static const IDENT _idMain("Main");
  psd_idRidePartToAttachTo = _idMain;
}

CString CPuppetSeatData::GetDescription(void) const {
  CString strDescription(psd_idSeatName.GetName());
  if (psd_sfSeatFlags & SF_WAY_POINT_SEAT) {
    strDescription = strDescription + " (WP)";
  } else if (psd_sfSeatFlags & SF_PUPPETS_CANT_SEAT) {
    strDescription = strDescription + " (NA)";
  }
  return strDescription;
}

CWayToSeat *CPuppetSeatData::GetWayToSeat(INDEX iWay) {
  if (iWay < 0 || iWay >= psd_csoWaysToSeat.Count()) {
    conError("Can't find way to sit in ride.\n");
    return nullptr;
  }
  return &psd_csoWaysToSeat[iWay];
}

void CPuppetSeatData::mdPostRead(void) {
  if ((psd_sfSeatFlags & ~SF_ALL_FLAGS) == 0) return;
  psd_sfSeatFlags &= SF_ALL_FLAGS;
  conWarning("CPuppetSeatData::mdPostRead(): Member psd_sfSeatFlags of seat \"%1\" in \"%2\" holds bits outside its "
             "type; they take the default.\n",
             CString(psd_idSeatName.GetName()), mdGetCurrentReadStreamName());
}
