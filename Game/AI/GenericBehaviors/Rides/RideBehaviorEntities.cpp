// The ride behaviours as the reflection knows them: their records, the
// possessing state and the thinks scheduled by name.
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each class overrides this so that an object held through a base pointer still reports its own
// record from the table below, not that of its base.
CDataType *CPossessRideProperties::mdGetDataType(void) const { return mdTypeOf<CPossessRideProperties>(); }
CDataType *CPossessRideEntity::mdGetDataType(void) const { return mdTypeOf<CPossessRideEntity>(); }
CDataType *CExitFromRideProperties::mdGetDataType(void) const { return mdTypeOf<CExitFromRideProperties>(); }
CDataType *CExitFromRideEntity::mdGetDataType(void) const { return mdTypeOf<CExitFromRideEntity>(); }

// PossesRideState takes its width from INDEX, its underlying type. If that width changed, the
// build would stop here instead of the table describing en_prsState with the wrong size.
static_assert(sizeof(PossesRideState) == sizeof(SLONG), "enumerations are stored as 32-bit values");

void CPossessRideEntity::mdPostRead(void) {
  // The allowed range is given by its first and last values, which works because the states run
  // from 0 to 3 without a gap: a stored 2 stays, a stored 7 becomes PRS_WAIT_RIDE_IDLE. A state
  // added after the last one must also move the upper bound.
  rvcFixEnum(en_prsState, PRS_REACH_DESTINATION_SEAT, PRS_WAIT_RIDE_IDLE, PRS_WAIT_RIDE_IDLE,
             "CPossessRideEntity::mdPostRead()", "en_prsState");
  CBehaviorEntity::mdPostRead();
}

namespace {
constexpr SDeclEnumEntry _adeePossesRideState[] = {
  {PRS_REACH_DESTINATION_SEAT, "PRS_REACH_DESTINATION_SEAT", "Reach destination seat"},
  {PRS_REACH_WAYPOINT_SEAT, "PRS_REACH_WAYPOINT_SEAT", "Reach waypoint seat"},
  {PRS_ENTER_ONTO_SEAT, "PRS_ENTER_ONTO_SEAT", "Enter onto seat"},
  {PRS_WAIT_RIDE_IDLE, "PRS_WAIT_RIDE_IDLE", "Wait ride idle"},
};
constexpr SDeclMember _admPossessRideProperties[] = {
  MD_MEMBER(CPossessRideProperties, en_henRide, mdByIndex(0)),
  MD_MEMBER(CPossessRideProperties, en_bTeleport, "BOOL"),
};
// All the entity's own fields are listed, including the seat reached so far and the seat walked to
// now, since together they tell how far the climb has come.
constexpr SDeclMember _admPossessRideEntity[] = {
  MD_MEMBER(CPossessRideEntity, en_henRide, mdByIndex(0)),
  MD_MEMBER(CPossessRideEntity, en_bTeleport, "BOOL"),
  MD_MEMBER(CPossessRideEntity, en_idDestSeat, "IDENT"),
  MD_MEMBER(CPossessRideEntity, en_idSeatToReach, "IDENT"),
  MD_MEMBER(CPossessRideEntity, en_idReachedSeat, "IDENT"),
  MD_MEMBER(CPossessRideEntity, en_iWayToDestSeat, "INDEX"),
  MD_MEMBER(CPossessRideEntity, en_henSeatToReachOwner, mdByIndex(0)),
  MD_MEMBER(CPossessRideEntity, en_henReachedSeatOwner, mdByIndex(0)),
  MD_MEMBER(CPossessRideEntity, en_prsState, "PossesRideState"),
};
// The thinks are scheduled by these names.
constexpr SDeclTypeLink _adtlPossessRideMethods[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3)};
constexpr SDeclTypeLink _adtlExitFromRideMethods[] = {mdByIndex(4)};
// mdByIndex(n) in the lists above means the record numbered n here: 0 is the puppet handle, 1 to 3
// are the possessing thinks and 4 is the exit think. Renumbering a record means changing its links
// too.
constexpr SDeclRecord _adrRideBehaviors[] = {
  mdHandleType(0, "Handle<CPuppetEntity>", "CPuppetEntity"),
  MD_METHOD(1, CPossessRideEntity, PossesRide, "void"),
  MD_METHOD(2, CPossessRideEntity, ReachWaypointSeatLoop, "void"),
  MD_METHOD(3, CPossessRideEntity, WaitRideIdleLoop, "void"),
  MD_METHOD(4, CExitFromRideEntity, ExitFromRide, "void"),
  mdEnum<PossesRideState>("PossesRideState", _adeePossesRideState),
  mdStruct<CPossessRideProperties>("CPossessRideProperties").Base("CBehaviorProperties")
    .Members(_admPossessRideProperties),
  mdStruct<CPossessRideEntity>("CPossessRideEntity").Base("CBehaviorEntity").Display("Possess ride")
    .Members(_admPossessRideEntity).Methods(_adtlPossessRideMethods),
  mdStruct<CExitFromRideProperties>("CExitFromRideProperties").Base("CBehaviorProperties"),
  mdStruct<CExitFromRideEntity>("CExitFromRideEntity").Base("CBehaviorEntity").Display("Exit from ride")
    .Methods(_adtlExitFromRideMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/RideBehaviorEntities", _adrRideBehaviors);
