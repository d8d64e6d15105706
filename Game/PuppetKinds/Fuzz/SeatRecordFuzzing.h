#pragma once
// A seat record (a CPuppetSeatData with its ways to seat) read from outside
// bytes through the metadata reader, for the fuzz entry point and the test
// that runs it; then its description and every way from two below the list
// to two beyond it. The flags keep only the bits SeatFlags knows, the text
// begins with the seat's name, and a way is given exactly for the indices
// of the list.

#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdint>
#include <cstring>
#include <string>

// Seats are script objects: the script module's types come too.
inline void pkzSeatDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "Input", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
    return true;
  }();
  (void)bDeclared;
}

// A way-point seat with two ways, each with a climbing step in and out.
inline std::string pkzSeatRecordSeed(void) {
  pkzSeatDeclareTypes();
  CPuppetSeatData *psd = new (mdTypeOf<CPuppetSeatData>()) CPuppetSeatData;
  psd->psd_idSeatName = IDENT("Gunner");
  psd->psd_idSeatAttachment = IDENT("GunnerSeat");
  psd->psd_sfSeatFlags = SF_WAY_POINT_SEAT | SF_RIDER_CAN_SHOOT_OWN_WEAPON;
  psd->psd_idRiderAnimRideNotMoving = IDENT("Sit");
  for (const char *strDoor : {"LeftDoor", "RightDoor"}) {
    CWayToSeat &wts = psd->psd_csoWaysToSeat.Push();
    wts.wts_idEnterPointAttachment = IDENT(strDoor);
    wts.wts_csoEnteringAnimSequence.Push().rra_idRiderAnim = IDENT("ClimbIn");
    wts.wts_csoExitingAnimSequence.Push().rra_idRiderAnim = IDENT("ClimbOut");
  }
  const std::string str = filFuzzObjectBytes(mdTypeOf<CPuppetSeatData>(), psd);
  FUZZ_CHECK(!str.empty());
  mdDeleteObject(psd->mdGetDataType(), psd);
  return str;
}

// Runs the bytes; the count of ways the record holds, -1 when the bytes
// hold no seat record.
inline INDEX pkzFuzzSeatRecord(const uint8_t *pubData, size_t ctBytes) {
  pkzSeatDeclareTypes();
  CPuppetSeatData *psd = filFuzzReadObject<CPuppetSeatData>(pubData, ctBytes);
  if (psd == nullptr) return -1;
  FUZZ_CHECK((psd->psd_sfSeatFlags & ~SF_ALL_FLAGS) == 0);
  const CString strDescription = psd->GetDescription();
  const char *strName = psd->psd_idSeatName.GetName();
  FUZZ_CHECK(strncmp(strDescription.ConstData(), strName, strlen(strName)) == 0);
  const INDEX ctWays = psd->psd_csoWaysToSeat.Count();
  for (INDEX iWay = -2; iWay < ctWays + 2; iWay++) {
    const CWayToSeat *pwts = psd->GetWayToSeat(iWay);
    const BOOL bInList = iWay >= 0 && iWay < ctWays;
    FUZZ_CHECK(bInList ? pwts == &psd->psd_csoWaysToSeat[iWay] : pwts == nullptr);
    if (pwts != nullptr) (void)pwts->wts_idEnterPointAttachment.GetName();
  }
  mdDeleteObject(psd->mdGetDataType(), psd);
  return ctWays;
}
