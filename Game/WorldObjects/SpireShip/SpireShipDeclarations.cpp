// Reflection of the spire ship, its markers and their properties.

#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes the ship, its path markers and their properties classes to reflection through constant
// tables, which the last line registers as one block. The member tables name handle, pointer and
// method types by number, and these numbers have to agree with the ones given in the record table
// _adrSpireShip. Enumerations and flag types are named by string instead, and those strings have
// to agree with the record table as well. The mdGetDataType overrides give each object the
// description of its own class, even when asked through a base pointer.
CDataType *CVQ1SpireSpaceShipProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1SpireSpaceShipProperties>(); }
CDataType *CVQ1SpireSpaceShipEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SpireSpaceShipEntity>(); }
CDataType *CVQ1SpireSpaceShipMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1SpireSpaceShipMarkerProperties>();
}
CDataType *CVQ1SpireSpaceShipMarkerEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1SpireSpaceShipMarkerEntity>();
}

namespace {
// Shared by the members meant for network updates: the state, the server's placement and velocity,
// and the flags. Receiving the flags is what lets another machine play the beam through
// StepFlagEdges, without running the scheduled thinks itself.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// Each entry joins a value to its identifier and to the text shown for it. A state added to the
// enumeration needs an entry here too, or reflection has no name for it.
constexpr SDeclEnumEntry _adeePSSState[] = {
  {PSSS_IDLE, "PSSS_IDLE", "Idle"},
  {PSSS_MOVING, "PSSS_MOVING", "Moving"},
  {PSSS_REACHED_DESTINATION, "PSSS_REACHED_DESTINATION", "Reached destination"},
  {PSSS_KILLING_BEAM_FIREING, "PSSS_KILLING_BEAM_FIREING", "Killing beam fireing"},
  {PSSS_BEAM_DEACTIVATED, "PSSS_BEAM_DEACTIVATED", "Killing beam deactivated"},
  {PSSS_DOORS_CLOSED, "PSSS_DOORS_CLOSED", "Doors closed"},
};
// These are separate bits that can be set together, unlike the states above, so the type is
// declared below as a value field and not with mdEnum.
constexpr SDeclEnumEntry _adeeSpaceShipFlags[] = {
  {SPF_DOORS_OPENED, "SPF_DOORS_OPENED", "Doors opened"},
  {SPF_BEAM_MACHINE_DOWN, "SPF_BEAM_MACHINE_DOWN", "Beam machine down"},
  {SPF_FIRING_BEAM, "SPF_FIRING_BEAM", "Firing beam"},
  {SPF_BEAM_MACHINE_CAME_DOWN, "SPF_BEAM_MACHINE_CAME_DOWN", "Beam machine came down"},
  {SPF_BEAM_MACHINE_WARMUP, "SPF_BEAM_MACHINE_WARMUP", "Beam machine warmup"},
  {SPF_BEAM_MACHINE_MAIN_FLARE_APPEARS, "SPF_BEAM_MACHINE_MAIN_FLARE_APPEARS", "Beam machine main flare appears"},
  {SPF_HIT_FLARE_APPEARS, "SPF_HIT_FLARE_APPEARS", "Hit place flare appears"},
  {SPF_AFTER_BEAM_SOUND_FADEOUT, "SPF_AFTER_BEAM_SOUND_FADEOUT", "After beam sound fade out"},
};

// The links here are handles to other properties objects, type 0, while the entity's table holds
// the matching links as handles to entities, type 1: ep_pepBeamHit here stands beside
// en_penBeamHit there.
constexpr SDeclMember _admShipProperties[] = {
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_pepBeamHit, mdByIndex(0)).Display("Beam hit target marker"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_pepLightBeam, mdByIndex(0)).Display("Beam model holder"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_pepHitPlaceFlare, mdByIndex(0)).Display("Hit place flare"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_pepTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_pepFlyAwayTarget, mdByIndex(0)).Display("Fly away target"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_fWaitAfterKillingBeam, "FLOAT").Display("Wait after auto killing beam"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_bInvisible, "BOOL").Display("Invisible"),
  MD_MEMBER(CVQ1SpireSpaceShipProperties, ep_fClientPositionMeltingFactor, "FLOAT")
    .Display("Client position melting factor"),
};

// Only shortens the long table below and is undefined right after it, so the name doesn't reach
// later code.
#define SSE(member, type) MD_MEMBER(CVQ1SpireSpaceShipEntity, member, type)
// Members without a flag can be saved, among them the timers, the ring counter and the flags of
// the last step, so a game loaded in the middle of a beam goes on from there and doesn't replay
// edges it has already shown. The renderable, the sound sources and the ring parameters are
// flagged as neither saved nor copied and have to be obtained again; LaunchBeamRing does this for
// the parameters when its handle is empty. en_ulLastStepFlags carries no network hint, because
// each machine compares with what it has shown itself.
constexpr SDeclMember _admShip[] = {
  SSE(en_penBeamHit, mdByIndex(1)),
  SSE(en_penLightBeam, mdByIndex(1)),
  SSE(en_penHitPlaceFlare, mdByIndex(1)),
  SSE(en_penTarget, mdByIndex(1)),
  SSE(en_penFlyAwayTarget, mdByIndex(1)),
  SSE(en_fMovingSpeed, "FLOAT").Display("Moving speed"),
  SSE(en_tmBeamTime, "Time"),
  SSE(en_tmHitFlareTime, "Time"),
  SSE(en_iRingCounter, "FLOAT"),
  SSE(en_epssState, "PSSState").Display("State").Hints(_adhSync),
  SSE(en_fStretch, "FLOAT"),
  SSE(en_bStopMoving, "BOOL").Display("Stop moving"),
  SSE(en_penLast, mdByIndex(1)),
  SSE(en_bMoving, "BOOL"),
  SSE(en_fRot, "FLOAT"),
  SSE(en_fLastRotSpeed, "FLOAT"),
  SSE(en_fRotSpeed, "FLOAT"),
  SSE(en_bApplyDamageToHitted, "BOOL"),
  SSE(en_tmTemp, "Time"),
  SSE(en_tmAtMarker, "Time"),
  SSE(en_tmDelta, "Time"),
  SSE(en_vPNp0, "Vector3f"),
  SSE(en_vPNp1, "Vector3f"),
  SSE(en_vTNp0, "Vector3f"),
  SSE(en_vTNp1, "Vector3f"),
  SSE(en_qPNp0, "Quaternion4f"),
  SSE(en_qPNp1, "Quaternion4f"),
  SSE(en_qANp0, "Quaternion4f"),
  SSE(en_qANp1, "Quaternion4f"),
  SSE(en_fRotSpeedp0, "FLOAT"),
  SSE(en_fRotSpeedp1, "FLOAT"),
  SSE(en_fTRotSpeedp0, "FLOAT"),
  SSE(en_fTRotSpeedp1, "FLOAT"),
  SSE(en_bFireingDeactivatedBeam, "BOOL").Display("Fireing deactivated beam"),
  SSE(en_bImmediateAnimations, "BOOL"),
  SSE(en_fWaitAfterKillingBeam, "FLOAT"),
  SSE(en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  SSE(en_pssPlates, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  SSE(en_pssBeamMachine, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  SSE(en_pssBeam, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  SSE(en_pssFlaresFX, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  SSE(en_fRatio, "FLOAT").Display("Ratio"),
  SSE(en_bInvisible, "BOOL").Display("Invisible"),
  SSE(en_tmLightBeamStarted, "Time"),
  SSE(en_tmNextRing, "Time"),
  SSE(en_tmNextLightBeamDamage, "Time"),
  SSE(en_tmBeamSoundFadeOutStart, "Time"),
  SSE(en_fClientPositionMeltingFactor, "FLOAT"),
  SSE(en_qvServer, "QuatVect").Hints(_adhSync),
  SSE(en_vServerVelocity, "Vector3f").Hints(_adhSync),
  SSE(en_vLastStepPos, "Vector3f"),
  SSE(en_vClientPositionError, "Vector3f"),
  SSE(en_ulLastStepFlags, "SpaceShipFlags"),
  SSE(en_ulSpaceShipFlags, "SpaceShipFlags").Display("Flags").Hints(_adhSync),
  SSE(en_pepRingParams, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
};
#undef SSE

// The trigger and the ship are links to properties objects, type 0, as in the ship's own
// properties.
constexpr SDeclMember _admMarkerProperties[] = {
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_fDeltaTime, "FLOAT").Display("Delta time"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_fBias, "FLOAT").Display("Bias"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_fTension, "FLOAT").Display("Tension"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_fContinuity, "FLOAT").Display("Continuity"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_bStopMoving, "BOOL").Display("Stop moving"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_pepTrigger, mdByIndex(0)).Display("Trigger"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_fRotSpeed, "FLOAT").Display("Rotation speed"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerProperties, ep_pepSpireSpaceShip, mdByIndex(0)).Display("Space ship"),
};
// Repeats the settings of the marker's properties under the entity's names, with the trigger and
// the ship now as entity handles, type 1. A setting added to one table usually needs its partner
// in the other.
constexpr SDeclMember _admMarker[] = {
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_fDeltaTime, "FLOAT"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_fBias, "FLOAT"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_fTension, "FLOAT"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_fContinuity, "FLOAT"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_bStopMoving, "BOOL"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_penTrigger, mdByIndex(1)),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_fRotSpeed, "FLOAT"),
  MD_MEMBER(CVQ1SpireSpaceShipMarkerEntity, en_penSpireSpaceShip, mdByIndex(1)),
};

// The numbers are those given to the method records below, where 19 is AfterClosingDoors and 26 is
// AfterBeamMachineUp. This list ties the methods to the ship's class.
constexpr SDeclTypeLink _adtlShipMethods[] = {
  mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22),
  mdByIndex(23), mdByIndex(24), mdByIndex(25), mdByIndex(26),
};

// The first five records give the numbers 0 to 4 that mdByIndex uses in the member tables, so
// renumbering one means changing each member that refers to it. A new think in the beam's chain
// needs a method record with a free number here and the same number in _adtlShipMethods; otherwise
// a saved schedule couldn't name it. The names in Base are strings too and have to match the
// declared names of the base classes.
constexpr SDeclRecord _adrSpireShip[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdPointerType(2, "CModelRenderable*", "CModelRenderable"),
  mdHandleType(3, "Handle<CSoundSource>", "CSoundSource"),
  mdSmartPointerType(4, "Ptr<CEntityParams>", "CEntityParams"),
  mdEnum<PSSState>("PSSState", _adeePSSState),
  mdValueFieldType("SpaceShipFlags", TRUE, _adeeSpaceShipFlags),
  // The beam sequence's thinks, named in saved schedules.
  MD_METHOD_FLAGGED(0, 19, CVQ1SpireSpaceShipEntity, AfterClosingDoors, "void"),
  MD_METHOD_FLAGGED(0, 20, CVQ1SpireSpaceShipEntity, AfterBeamMachineDown, "void"),
  MD_METHOD_FLAGGED(0, 21, CVQ1SpireSpaceShipEntity, AfterBeamMachineWarmup, "void"),
  MD_METHOD_FLAGGED(0, 22, CVQ1SpireSpaceShipEntity, AfterSmallLightningWait, "void"),
  MD_METHOD_FLAGGED(0, 23, CVQ1SpireSpaceShipEntity, AfterBigFlareWait, "void"),
  MD_METHOD_FLAGGED(0, 24, CVQ1SpireSpaceShipEntity, AfterBeamSoundFadeOut, "void"),
  MD_METHOD_FLAGGED(0, 25, CVQ1SpireSpaceShipEntity, AfterLittlePause, "void"),
  MD_METHOD_FLAGGED(0, 26, CVQ1SpireSpaceShipEntity, AfterBeamMachineUp, "void"),
  mdStruct<CVQ1SpireSpaceShipProperties>("CVQ1SpireSpaceShipProperties")
    .Base("SBaseProperties")
    .Members(_admShipProperties)
    .Display("VQ1 Spire space ship"),
  mdStruct<CVQ1SpireSpaceShipEntity>("CVQ1SpireSpaceShipEntity")
    .Base("SBaseEntity")
    .Members(_admShip)
    .Methods(_adtlShipMethods),
  mdStruct<CVQ1SpireSpaceShipMarkerProperties>("CVQ1SpireSpaceShipMarkerProperties")
    .Base("CPathMarkerProperties")
    .Members(_admMarkerProperties)
    .Display("VQ1 Spire spaceship marker"),
  mdStruct<CVQ1SpireSpaceShipMarkerEntity>("CVQ1SpireSpaceShipMarkerEntity")
    .Base("CPathMarkerEntity")
    .Members(_admMarker),
};
}  // namespace
// The tables sit in an unnamed namespace and can't be reached from elsewhere, so the block has to
// be declared in the same source file.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/SpireShip/SpireShipEntity", _adrSpireShip);
