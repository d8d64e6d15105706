// Reflection of the first-episode camera and its marker, and the repair of
// what world files and saved games hold for them.

#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <cmath>

// Describes the camera and marker classes to the reflection system and repairs their values after
// reading. The mdPostRead methods run over data already filled in, base class first, and replace
// numbers that are not finite or enum values out of range, so that the camera's later arithmetic
// does not start from them. Properties and entities are repaired separately because both are read
// from storage and the entity holds its own copies. The tables below them name the members, the
// remotely callable methods and the handle types, which refer to each other by number, and the
// last line registers them.
CDataType *CVQ1CameraProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1CameraProperties>(); }
CDataType *CVQ1CameraEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CameraEntity>(); }
CDataType *CVQ1CameraMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1CameraMarkerProperties>(); }
CDataType *CVQ1CameraMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CameraMarkerEntity>(); }

namespace {
// One bad component discards the whole vector: (NaN, 2, 3) becomes (0, 0, 0), not (0, 2, 3). A
// half-repaired position would point somewhere nobody chose, while zero is at least predictable. A
// finite vector comes back unchanged and without a report.
Vector3f VQ1CameraSafeVector(const Vector3f &v, const char *strClass, const char *strMember) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
  gmReportValueRepair(strClass, strMember, "0");
  return Vector3f(0, 0, 0);
}
// The shared repair works on whole placements, so the rotation is wrapped with a zero position and
// only the rotation is taken back out. No class or member name is passed along, unlike in the
// other repairs here.
Quaternion VQ1CameraSafeRotation(const Quaternion &q) { return gmSafePlacement(QuatVect(q, Vector3f(0, 0, 0))).q; }
}  // namespace

void CVQ1CameraProperties::mdPostRead(void) {
  // The base class repairs its own members before this class touches those it adds; the other
  // mdPostRead methods here keep the same order.
  CCameraProperties::mdPostRead();
  static const char strClass[] = "CVQ1CameraProperties";
  // The fallbacks in this block match those of the entity's copies in
  // CVQ1CameraEntity::mdPostRead, so a camera behaves alike whichever of the two was damaged. A
  // default changed here should be changed there as well. Only values that are not finite are
  // replaced; an odd but finite number, such as a negative radius, passes through.
  ep_fTime = gmSafeFloat(ep_fTime, 5.0f, strClass, "ep_fTime");
  ep_fFOV = gmSafeFloat(ep_fFOV, 90.0f, strClass, "ep_fFOV");
  ep_fStartHdg = gmSafeFloat(ep_fStartHdg, 0.0f, strClass, "ep_fStartHdg");
  ep_fRotateSpeed = gmSafeFloat(ep_fRotateSpeed, 180.0f, strClass, "ep_fRotateSpeed");
  ep_fRotateTime = gmSafeFloat(ep_fRotateTime, 8.0f, strClass, "ep_fRotateTime");
  ep_fRadX = gmSafeFloat(ep_fRadX, 8.0f, strClass, "ep_fRadX");
  ep_fHeight = gmSafeFloat(ep_fHeight, 4.0f, strClass, "ep_fHeight");
  ep_fRadZ = gmSafeFloat(ep_fRadZ, 8.0f, strClass, "ep_fRadZ");
  // A file can hold any integer here, so the value is checked against the range from EET_START to
  // EET_TELEPORTMOVINGBRUSH, and EET_STOP is used when it falls outside. The cast turns the
  // checked number back into the enum type. An event added beyond either end of that range would
  // be treated as damage until the bounds here and in the entity's repair are moved.
  ep_eetAutoCameraEndEvent = (EventEType)gmSafeEnum(ep_eetAutoCameraEndEvent, EET_START, EET_TELEPORTMOVINGBRUSH,
                                                    EET_STOP, strClass, "ep_eetAutoCameraEndEvent");
}

// The entity needs its own repair: a restored camera works from the settings stored in it, as
// OnAfterRestore rebuilds only the marker and does not copy the properties again.
void CVQ1CameraEntity::mdPostRead(void) {
  CCameraEntity::mdPostRead();
  static const char strClass[] = "CVQ1CameraEntity";
  en_fTime = gmSafeFloat(en_fTime, 5.0f, strClass, "en_fTime");
  en_fFOV = gmSafeFloat(en_fFOV, 90.0f, strClass, "en_fFOV");
  en_fStartHdg = gmSafeFloat(en_fStartHdg, 0.0f, strClass, "en_fStartHdg");
  en_fRotateSpeed = gmSafeFloat(en_fRotateSpeed, 180.0f, strClass, "en_fRotateSpeed");
  en_fRotateTime = gmSafeFloat(en_fRotateTime, 8.0f, strClass, "en_fRotateTime");
  en_fRadX = gmSafeFloat(en_fRadX, 8.0f, strClass, "en_fRadX");
  en_fHeight = gmSafeFloat(en_fHeight, 4.0f, strClass, "en_fHeight");
  en_fRadZ = gmSafeFloat(en_fRadZ, 8.0f, strClass, "en_fRadZ");
  en_eetAutoCameraEndEvent = (EventEType)gmSafeEnum(en_eetAutoCameraEndEvent, EET_START, EET_TELEPORTMOVINGBRUSH,
                                                    EET_STOP, strClass, "en_eetAutoCameraEndEvent");
  // From here on come values of a flight in progress, not settings, so they fall back to zero. For
  // en_fTimeDelta zero is a usable value: GetFadeColor then returns en_colFade0 and never divides
  // by it.
  en_fTimeDelta = gmSafeFloat(en_fTimeDelta, 0.0f, strClass, "en_fTimeDelta");
  en_fFOVp0 = gmSafeFloat(en_fFOVp0, 0.0f, strClass, "en_fFOVp0");
  en_fFOVp1 = gmSafeFloat(en_fFOVp1, 0.0f, strClass, "en_fFOVp1");
  en_fTFOVp0 = gmSafeFloat(en_fTFOVp0, 0.0f, strClass, "en_fTFOVp0");
  en_fTFOVp1 = gmSafeFloat(en_fTFOVp1, 0.0f, strClass, "en_fTFOVp1");
  // Zero puts the circled point at the view target's own position, the same result as
  // OnUpdateProperties leaves when there is no view target.
  en_vRelTargetOffset = VQ1CameraSafeVector(en_vRelTargetOffset, strClass, "en_vRelTargetOffset");
  en_vPosRatio0 = VQ1CameraSafeVector(en_vPosRatio0, strClass, "en_vPosRatio0");
  en_vPosRatio1 = VQ1CameraSafeVector(en_vPosRatio1, strClass, "en_vPosRatio1");
  en_vPNp0 = VQ1CameraSafeVector(en_vPNp0, strClass, "en_vPNp0");
  en_vPNp1 = VQ1CameraSafeVector(en_vPNp1, strClass, "en_vPNp1");
  en_vTNp0 = VQ1CameraSafeVector(en_vTNp0, strClass, "en_vTNp0");
  en_vTNp1 = VQ1CameraSafeVector(en_vTNp1, strClass, "en_vTNp1");
  // Rotations go through the placement repair, since zeroing the components as for the vectors
  // would give a quaternion that is no rotation at all.
  en_qPNp0 = VQ1CameraSafeRotation(en_qPNp0);
  en_qPNp1 = VQ1CameraSafeRotation(en_qPNp1);
  en_qANp0 = VQ1CameraSafeRotation(en_qANp0);
  en_qANp1 = VQ1CameraSafeRotation(en_qANp1);
}

void CVQ1CameraMarkerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CVQ1CameraMarkerProperties";
  // These fallbacks agree with the ones used for the marker entity's copies further down, so the
  // two have to be changed together.
  ep_fDeltaTime = gmSafeFloat(ep_fDeltaTime, 5.0f, strClass, "ep_fDeltaTime");
  ep_fBias = gmSafeFloat(ep_fBias, 0.0f, strClass, "ep_fBias");
  ep_fTension = gmSafeFloat(ep_fTension, 0.0f, strClass, "ep_fTension");
  ep_fContinuity = gmSafeFloat(ep_fContinuity, 0.0f, strClass, "ep_fContinuity");
  ep_fFOV = gmSafeFloat(ep_fFOV, 90.0f, strClass, "ep_fFOV");
  // The ratios are separate floats here and are repaired one by one: (NaN, 0.2, 0.8) becomes (0.5,
  // 0.2, 0.8). The entity keeps them as one vector and treats them differently.
  ep_fRatioX = gmSafeFloat(ep_fRatioX, 0.5f, strClass, "ep_fRatioX");
  ep_fRatioY = gmSafeFloat(ep_fRatioY, 0.5f, strClass, "ep_fRatioY");
  ep_fRatioZ = gmSafeFloat(ep_fRatioZ, 0.5f, strClass, "ep_fRatioZ");
}

void CVQ1CameraMarkerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  static const char strClass[] = "CVQ1CameraMarkerEntity";
  en_fDeltaTime = gmSafeFloat(en_fDeltaTime, 5.0f, strClass, "en_fDeltaTime");
  en_fBias = gmSafeFloat(en_fBias, 0.0f, strClass, "en_fBias");
  en_fTension = gmSafeFloat(en_fTension, 0.0f, strClass, "en_fTension");
  en_fContinuity = gmSafeFloat(en_fContinuity, 0.0f, strClass, "en_fContinuity");
  en_fFOV = gmSafeFloat(en_fFOV, 90.0f, strClass, "en_fFOV");
  // VQ1CameraSafeVector is not used because it falls back to 0, while the default ratio is 0.5 on
  // each axis. A single bad component resets all three, so (NaN, 0.2, 0.8) becomes (0.5, 0.5, 0.5)
  // here. The test is written as a negated "all finite", which also catches infinities.
  if (!(std::isfinite(en_vPosRatio.x) && std::isfinite(en_vPosRatio.y) && std::isfinite(en_vPosRatio.z))) {
    gmReportValueRepair(strClass, "en_vPosRatio", "0.5");
    en_vPosRatio = Vector3f(0.5f, 0.5f, 0.5f);
  }
}

namespace {
// In the camera's member table this hint is attached to en_henPlayer alone. Its counterpart is
// CVQ1CameraEntity::ApplyReceivedState, which checks that handle once the received state has been
// applied.
constexpr SDeclHint _adhVQ1CameraSync[] = {{NET_UPDATE_HINT, ""}};

// Links between placed objects are handles to properties here, type number 1. The entity's table
// uses number 2, handles to entities, for the same links; CVQ1CameraEntity::OnUpdateProperties
// translates from one to the other.
constexpr SDeclMember _admCameraProperties[] = {
  MD_MEMBER(CVQ1CameraProperties, ep_fTime, "FLOAT").Display("Time"),
  MD_MEMBER(CVQ1CameraProperties, ep_fFOV, "FLOAT").Display("FOV"),
  MD_MEMBER(CVQ1CameraProperties, ep_hepTarget, mdByIndex(1)).Display("Target"),
  MD_MEMBER(CVQ1CameraProperties, ep_hepOnBreak, mdByIndex(1)).Display("OnBreak"),
  MD_MEMBER(CVQ1CameraProperties, ep_bWideScreen, "BOOL").Display("WideScreen"),
  MD_MEMBER(CVQ1CameraProperties, ep_bIgnoreTimeStretch, "BOOL").Display("Ignore time stretch"),
  MD_MEMBER(CVQ1CameraProperties, ep_bAutoRotation, "BOOL").Display("Auto rotate (AR)"),
  MD_MEMBER(CVQ1CameraProperties, ep_fStartHdg, "FLOAT").Display("AR start heading"),
  MD_MEMBER(CVQ1CameraProperties, ep_fRotateSpeed, "FLOAT").Display("AR Rotate speed"),
  MD_MEMBER(CVQ1CameraProperties, ep_fRotateTime, "FLOAT").Display("AR Rotate time"),
  MD_MEMBER(CVQ1CameraProperties, ep_fRadX, "FLOAT").Display("AR Radius X"),
  MD_MEMBER(CVQ1CameraProperties, ep_fHeight, "FLOAT").Display("AR Height (controlls pitch)"),
  MD_MEMBER(CVQ1CameraProperties, ep_fRadZ, "FLOAT").Display("AR Radius Z"),
  MD_MEMBER(CVQ1CameraProperties, ep_hepAutoCameraEndTarget, mdByIndex(1)).Display("Auto camera end target"),
  MD_MEMBER(CVQ1CameraProperties, ep_eetAutoCameraEndEvent, "EventEType").Display("Auto camera end event"),
};

// Besides the settings copied from the properties, this table lists the state of a running flight:
// the player, the marker times, the fade colours and the paired values of the current stretch. A
// field added to that state has to be listed too if it is to be read back with the rest, and a
// floating-point one also needs a line in mdPostRead.
constexpr SDeclMember _admCamera[] = {
  MD_MEMBER(CVQ1CameraEntity, en_pre, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CVQ1CameraEntity, en_fTime, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fFOV, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_henTarget, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraEntity, en_henOnBreak, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraEntity, en_bWideScreen, "BOOL"),
  MD_MEMBER(CVQ1CameraEntity, en_bIgnoreTimeStretch, "BOOL"),
  MD_MEMBER(CVQ1CameraEntity, en_bAutoRotation, "BOOL"),
  MD_MEMBER(CVQ1CameraEntity, en_fStartHdg, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fRotateSpeed, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fRotateTime, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fRadX, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fHeight, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fRadZ, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_henAutoCameraEndTarget, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraEntity, en_eetAutoCameraEndEvent, "EventEType"),
  MD_MEMBER(CVQ1CameraEntity, en_tmMoveStart, "Time"),
  MD_MEMBER(CVQ1CameraEntity, en_henPlayer, mdByIndex(2)).Hints(_adhVQ1CameraSync),
  MD_MEMBER(CVQ1CameraEntity, en_vRelTargetOffset, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_tmAtMarker, "Time"),
  MD_MEMBER(CVQ1CameraEntity, en_fTimeDelta, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_henLastMarker, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraEntity, en_colFade0, "COLOR"),
  MD_MEMBER(CVQ1CameraEntity, en_colFade1, "COLOR"),
  MD_MEMBER(CVQ1CameraEntity, en_henViewTarget0, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraEntity, en_henViewTarget1, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraEntity, en_vPosRatio0, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_vPosRatio1, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_vPNp0, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_vPNp1, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_fFOVp0, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fFOVp1, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_qPNp0, "Quaternion4f"),
  MD_MEMBER(CVQ1CameraEntity, en_qPNp1, "Quaternion4f"),
  MD_MEMBER(CVQ1CameraEntity, en_fTFOVp0, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_fTFOVp1, "FLOAT"),
  MD_MEMBER(CVQ1CameraEntity, en_qANp0, "Quaternion4f"),
  MD_MEMBER(CVQ1CameraEntity, en_qANp1, "Quaternion4f"),
  MD_MEMBER(CVQ1CameraEntity, en_vTNp0, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_vTNp1, "Vector3f"),
  MD_MEMBER(CVQ1CameraEntity, en_bStopped, "BOOL"),
};

// The view position ratio appears as three floats so that each can be edited under its own label;
// the entity's table has the single vector en_vPosRatio instead.
constexpr SDeclMember _admMarkerProperties[] = {
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fDeltaTime, "FLOAT").Display("Delta time"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fBias, "FLOAT").Display("Bias"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fTension, "FLOAT").Display("Tension"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fContinuity, "FLOAT").Display("Continuity"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_bStopMoving, "BOOL").Display("Stop moving"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fFOV, "FLOAT").Display("FOV"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_bSkipToNext, "BOOL").Display("Skip to next"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_colFade, "COLOR").Display("Fade Color"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_hepTrigger, mdByIndex(1)).Display("Trigger"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_hepViewTarget, mdByIndex(1)).Display("View Target"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fRatioX, "FLOAT").Display("View pos ratio X"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fRatioY, "FLOAT").Display("View pos ratio Y"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_fRatioZ, "FLOAT").Display("View pos ratio Z"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_bTargetCaller, "BOOL").Display("_SC Target player"),
  MD_MEMBER(CVQ1CameraMarkerProperties, ep_hepTarget, mdByIndex(1)).Display("Target"),
};

// As with the camera, the links here are handles to entities, while the marker's properties hold
// handles to properties.
constexpr SDeclMember _admMarker[] = {
  MD_MEMBER(CVQ1CameraMarkerEntity, en_pre, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_fDeltaTime, "FLOAT"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_fBias, "FLOAT"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_fTension, "FLOAT"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_fContinuity, "FLOAT"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_bStopMoving, "BOOL"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_fFOV, "FLOAT"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_bSkipToNext, "BOOL"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_colFade, "COLOR"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_henTrigger, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_henViewTarget, mdByIndex(2)),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_vPosRatio, "Vector3f"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_bTargetCaller, "BOOL").Display("_SC Target player"),
  MD_MEMBER(CVQ1CameraMarkerEntity, en_henTarget, mdByIndex(2)).Display("Target"),
};

// Describes the single argument of StartCameraInternal_net. That method pushes exactly one handle
// on the argument stack for the call, so the number and kind of entries here must stay in step
// with what it pushes.
constexpr SDeclArgument _adaPlayer[] = {{mdByIndex(3), "henPlayer"}};

// Sent to the clients by the server; sent to the server by a client.
constexpr ULONG _ulVQ1CameraToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
constexpr ULONG _ulVQ1CameraToServer = DTF_REMOTECALL | DTF_RELIABLE;

// These are the numbers given to the method records in the table below, not positions in it: the
// first method stands fifth there but is number 10. A new method needs both a record with an
// unused number and an entry here, or the camera's type will not list it.
constexpr SDeclTypeLink _adtlCameraMethods[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13)};

// StopCameraInternal is listed among the methods but without the remote call flags: it runs on the
// machine that calls it, from the think that StartCameraInternal_net schedules and from the
// breaks. The methods with the remote call flags are the ones ending in _net. Handle types,
// methods and structures share this one array, and each structure's Base is given by name, so that
// base must be declared under the same spelling.
constexpr SDeclRecord _adrVQ1Camera[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdHandleType(3, "Handle<CPlayerPuppetEntity>", "CPlayerPuppetEntity"),
  MD_METHOD_FLAGGED(_ulVQ1CameraToServer, 10, CVQ1CameraEntity, UserBreak_net, "void"),
  MD_METHOD_FLAGGED(_ulVQ1CameraToClients, 11, CVQ1CameraEntity, StartCameraInternal_net, "void", _adaPlayer),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CVQ1CameraEntity, StopCameraInternal, "void"),
  MD_METHOD_FLAGGED(_ulVQ1CameraToClients, 13, CVQ1CameraEntity, StopCameraInternal_net, "void"),
  mdStruct<CVQ1CameraProperties>("CVQ1CameraProperties")
    .Base("CCameraProperties")
    .Display("VQ1 camera")
    .Members(_admCameraProperties),
  mdStruct<CVQ1CameraEntity>("CVQ1CameraEntity")
    .Base("CCameraEntity")
    .Display("VQ1 camera")
    .Members(_admCamera)
    .Methods(_adtlCameraMethods),
  mdStruct<CVQ1CameraMarkerProperties>("CVQ1CameraMarkerProperties")
    .Base("SBaseProperties")
    .Display("VQ1 camera marker")
    .Members(_admMarkerProperties),
  mdStruct<CVQ1CameraMarkerEntity>("CVQ1CameraMarkerEntity")
    .Base("SBaseEntity")
    .Display("VQ1 camera marker")
    .Members(_admMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Cameras/VQ1CameraEntity", _adrVQ1Camera);
