// Reflection of the moving brush, its markers, their properties and their
// enumerations.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"

// The four overrides in this file each give the record of their own class, so reflection reaches
// the right member list through a base pointer. A derived class without its own override would be
// taken for its parent.
CDataType *CVQ1MovingBrushProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1MovingBrushProperties>(); }
CDataType *CVQ1MovingBrushEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MovingBrushEntity>(); }
CDataType *CVQ1MovingBrushMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1MovingBrushMarkerProperties>();
}
CDataType *CVQ1MovingBrushMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MovingBrushMarkerEntity>(); }

namespace {
// Shared by the brush entity's members that go to clients; the property and marker lists below do
// not use it. A member without the hint, such as en_fHealth, keeps the value its own machine gives
// it unless other code carries it over.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// Each entry ties a value to its reflected name and to a readable label. A value added to
// BlockAction needs an entry here as well, or it has no name in this reflection.
constexpr SDeclEnumEntry _adeeBlockAction[] = {
  {BA_NONE, "BA_NONE", "None"},
  {BA_BOUNCE, "BA_BOUNCE", "Bounce"},
  {BA_SKIPMARKER, "BA_SKIPMARKER", "Skip marker"},
};
// The damage code tests only for TDE_TOUCHONLY, so TDE_DAMAGEONLY and TDE_BOTH act alike when the
// brush is hit: either one sends the touch event if the inflictor is a valid activator.
constexpr SDeclEnumEntry _adeeTouchOrDamageEvent[] = {
  {TDE_TOUCHONLY, "TDE_TOUCHONLY", "Touch Only"},
  {TDE_DAMAGEONLY, "TDE_DAMAGEONLY", "Damage Only"},
  {TDE_BOTH, "TDE_BOTH", "Both"},
};

// Names the class once for the whole list. Each of these helpers is undefined right after its
// list, so it cannot be used by mistake for members of another class.
#define MBP(member, type) MD_MEMBER(CVQ1MovingBrushProperties, member, type)
// References to other placed objects are handles to properties here, all of index 0, while the
// entity's list names entity types for them: ep_hepTarget has index 0, its counterpart
// en_penTarget index 3. ep_bCreateKinematicBodyForMeshMechanism is the one member without a label.
// "Debris blow power" is the label of ep_fCandyEffect, whose entity counterpart feeds the launch
// velocities of the stones.
constexpr SDeclMember _admMovingBrushProperties[] = {
  MBP(ep_pmcModel, mdByIndex(5)).Display("Model"),
  MBP(ep_bCollision, "BOOL").Display("Collision"),
  MBP(ep_bCreateKinematicBodyForMeshMechanism, "BOOL"),
  MBP(ep_smlModifiers, "CShaderModifierList").Display("Shader modifiers"),
  MBP(ep_hepTarget, mdByIndex(0)).Display("Target"),
  MBP(ep_bAutoStart, "BOOL").Display("Auto start"),
  MBP(ep_fSpeed, "FLOAT").Display("Speed"),
  MBP(ep_fWaitTime, "FLOAT").Display("Wait time"),
  MBP(ep_bMoveOnTouch, "BOOL").Display("Move on touch"),
  MBP(ep_ebaAction, "BlockAction").Display("Block action"),
  MBP(ep_fBlockDamage, "FLOAT").Display("Block damage"),
  MBP(ep_bPlayersOnly, "BOOL").Display("Players Only"),
  MBP(ep_bDynamicShadows, "BOOL").Display("Dynamic shadows"),
  MBP(ep_eetTouchEvent, "EventEType").Display("Touch Event - Type"),
  MBP(ep_hepTouchEvent, mdByIndex(0)).Display("Touch Event - Target"),
  MBP(ep_tdeSendEventOnDamage, "TouchOrDamageEvent").Display("Send touch event on damage"),
  MBP(ep_hepSwitch, mdByIndex(0)).Display("Switch"),
  MBP(ep_fBankingRotationTime, "FLOAT").Display("Banking rotation speed"),
  MBP(ep_hepSoundStart, mdByIndex(0)).Display("Sound start entity"),
  MBP(ep_hepSoundStop, mdByIndex(0)).Display("Sound stop entity"),
  MBP(ep_hepSoundFollow, mdByIndex(0)).Display("Sound follow entity"),
  MBP(ep_fHealth, "FLOAT").Display("Health"),
  MBP(ep_bBlowupByBull, "BOOL").Display("Blowup by Bull"),
  MBP(ep_eetBlowupEvent, "EventEType").Display("Blowup Event - Type"),
  MBP(ep_hepBlowupEvent, mdByIndex(0)).Display("Blowup Event - Target"),
  MBP(ep_bMoveOnDamage, "BOOL").Display("Move on damage"),
  MBP(ep_fTouchDamage, "FLOAT").Display("Touch damage"),
  MBP(ep_colDebrises, "COLOR").Display("Color of debrises"),
  MBP(ep_ctDebrises, "INDEX").Display("Debris count"),
  MBP(ep_fCandyEffect, "FLOAT").Display("Debris blow power"),
  MBP(ep_fCubeFactor, "FLOAT").Display("Cube factor"),
  MBP(ep_bBlowupByDamager, "BOOL").Display("Blowup by Damager"),
  MBP(ep_bOcclusionCulling, "BOOL").Display("Occlusion culling"),
  MBP(ep_hepOtherDoorWing, mdByIndex(0)).Display("Other doors wing"),
};
#undef MBP

// The same shorthand for the entity. The second argument is either a type name or the index of a
// record in _adrMovingBrush.
#define MBE(member, type) MD_MEMBER(CVQ1MovingBrushEntity, member, type)
// The model component and the sound sources are owned but neither saved nor copied, so they have
// to be made anew after a load. en_pbo is left out of saves and copies too, but without MDF_OWNS,
// as the brush does not own that body. Several states come in pairs, such as
// en_ubMovementStateChangeCounter and en_ubNetMovementStateChangeCounter: the plain one is local
// and the Net one carries the hint. For the path duration it is the ULONG form that is hinted, not
// the FLOAT. Members follow the spelling of the class, as in en_fHeadLenght.
constexpr SDeclMember _admMovingBrushEntity[] = {
  MBE(en_pecoModel, mdByIndex(6)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MBE(en_pssStartSound, mdByIndex(7)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MBE(en_pssFollowSound, mdByIndex(7)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MBE(en_pssStopSound, mdByIndex(7)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MBE(en_pssDestruction, mdByIndex(7)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MBE(en_bDestroyed, "BOOL").Hints(_adhSync),
  MBE(en_bHidden, "BOOL").Hints(_adhSync),
  MBE(en_fPathDurationToLoopTarget, "FLOAT"),
  MBE(en_fTotalPathDuration, "FLOAT"),
  MBE(en_fCurrentPathDuration, "FLOAT"),
  MBE(en_fNetCurrentPathDuration, "FLOAT"),
  MBE(en_ulNetCurrentPathDuration, "ULONG").Hints(_adhSync),
  MBE(en_fPredictedPathDurationError, "FLOAT"),
  MBE(en_ubMovementStateChangeCounter, "UBYTE"),
  MBE(en_ubNetMovementStateChangeCounter, "UBYTE").Hints(_adhSync),
  MBE(en_bNetMoving, "BOOL").Hints(_adhSync),
  MBE(en_fStopMovingPathDuration, "FLOAT"),
  MBE(en_ubTeleportMovingBrushCounter, "UBYTE"),
  MBE(en_ubNetTeleportMovingBrushCounter, "UBYTE").Hints(_adhSync),
  MBE(en_penTarget, mdByIndex(3)),
  MBE(en_bAutoStart, "BOOL"),
  MBE(en_fSpeed, "FLOAT"),
  MBE(en_fWaitTime, "FLOAT"),
  MBE(en_bMoveOnTouch, "BOOL"),
  MBE(en_ebaAction, "BlockAction"),
  MBE(en_fBlockDamage, "FLOAT"),
  MBE(en_bPlayersOnly, "BOOL"),
  MBE(en_bDynamicShadows, "BOOL"),
  MBE(en_eetTouchEvent, "EventEType"),
  MBE(en_henTouchEvent, mdByIndex(2)),
  MBE(en_tdeSendEventOnDamage, "TouchOrDamageEvent"),
  MBE(en_henSwitch, mdByIndex(1)),
  MBE(en_fBankingRotationTime, "FLOAT").Hints(_adhSync),
  MBE(en_henSoundStart, mdByIndex(1)),
  MBE(en_henSoundStop, mdByIndex(1)),
  MBE(en_henSoundFollow, mdByIndex(1)),
  MBE(en_fHealth, "FLOAT"),
  MBE(en_bBlowupByBull, "BOOL"),
  MBE(en_eetBlowupEvent, "EventEType"),
  MBE(en_henBlowupEvent, mdByIndex(2)),
  MBE(en_bMoveOnDamage, "BOOL"),
  MBE(en_fTouchDamage, "FLOAT"),
  MBE(en_colDebrises, "COLOR"),
  MBE(en_ctDebrises, "INDEX"),
  MBE(en_fCandyEffect, "FLOAT"),
  MBE(en_fCubeFactor, "FLOAT"),
  MBE(en_bBlowupByDamager, "BOOL"),
  MBE(en_eetMarkerEvent, "EventEType"),
  MBE(en_henMarkerEvent, mdByIndex(2)),
  MBE(en_bMoving, "BOOL"),
  MBE(en_bRotating, "BOOL").Hints(_adhSync),
  MBE(en_bForceStop, "BOOL"),
  MBE(en_bNoRotation, "BOOL"),
  MBE(en_vDesiredTranslation, "Vector3f"),
  MBE(en_vDesiredRotationEul, "Vector3f"),
  MBE(en_bInverseRotate, "BOOL"),
  MBE(en_bMoveToMarker, "BOOL"),
  MBE(en_bSkipMarker, "BOOL"),
  MBE(en_bValidMarker, "BOOL"),
  MBE(en_fXLimitSign, "FLOAT"),
  MBE(en_fYLimitSign, "FLOAT"),
  MBE(en_fZLimitSign, "FLOAT"),
  MBE(en_fHLimitSign, "FLOAT"),
  MBE(en_fPLimitSign, "FLOAT"),
  MBE(en_BLimitSign, "FLOAT"),
  MBE(en_vStartTranslation, "Vector3f"),
  MBE(en_vStartRotationEul, "Vector3f"),
  MBE(en_fCourseLength, "FLOAT"),
  MBE(en_fHeadLenght, "FLOAT"),
  MBE(en_fPitchLenght, "FLOAT"),
  MBE(en_fBankLenght, "FLOAT"),
  MBE(en_tmBounceEndTime, "Time"),
  MBE(en_pbo, mdByIndex(8)).Flags(MDF_NOTSAVEDORCOPIED),
  // The closed portals name polygons of the domain as it is now: a saved
  // game rebuilds it, so the list is not kept.
  MBE(en_ulVisibilityAge, "ULONG"),
  MBE(en_bBlockingVisibility, "BOOL"),
  MBE(en_henOtherDoorWing, mdByIndex(4)),
  MBE(en_bHasOtherDoorWing, "BOOL"),
  MBE(en_pmcSavedModel, mdByIndex(5)),
  MBE(en_qvSavedPlacement, "QuatVect"),
};
#undef MBE

// Shorthand for the marker's properties, kept apart from MBP because the two classes share many
// member names, such as ep_fSpeed and ep_hepTarget.
#define MMP(member, type) MD_MEMBER(CVQ1MovingBrushMarkerProperties, member, type)
// ep_betMoveOnTouch is a BoolEType here while the brush's ep_bMoveOnTouch is a plain BOOL, so the
// two cannot be handled as one type. Labels need not mirror member names: ep_bNoRotation reads
// "Don't use marker orientation", and ep_fBankingRotationTime is shown as a speed.
constexpr SDeclMember _admMarkerProperties[] = {
  MMP(ep_hepTarget, mdByIndex(0)).Display("Target"),
  MMP(ep_bInverseRotate, "BOOL").Display("Inverse Rotate"),
  MMP(ep_fSpeed, "FLOAT").Display("Speed"),
  MMP(ep_fWaitTime, "FLOAT").Display("Wait time"),
  MMP(ep_bStopMoving, "BOOL").Display("Stop moving"),
  MMP(ep_betMoveOnTouch, "BoolEType").Display("Move on touch"),
  MMP(ep_fBlockDamage, "FLOAT").Display("Block damage"),
  MMP(ep_fBankingRotationTime, "FLOAT").Display("Banking rotation speed"),
  MMP(ep_bBankingClockwise, "BOOL").Display("Banking rotation clockwise"),
  MMP(ep_bNoRotation, "BOOL").Display("Don't use marker orientation"),
  MMP(ep_bBlockVisibility, "BOOL").Display("Block visibility"),
  MMP(ep_eetMarkerEvent, "EventEType").Display("Marker Event - Type"),
  MMP(ep_hepMarkerEvent, mdByIndex(0)).Display("Marker Event - Target"),
  MMP(ep_eetTouchEvent, "EventEType").Display("Touch Event - Type"),
  MMP(ep_hepTouchEvent, mdByIndex(0)).Display("Touch Event - Target"),
  MMP(ep_hepSoundStart, mdByIndex(0)).Display("Sound start entity"),
  MMP(ep_hepSoundStop, mdByIndex(0)).Display("Sound stop entity"),
  MMP(ep_hepSoundFollow, mdByIndex(0)).Display("Sound follow entity"),
};
#undef MMP

#define MME(member, type) MD_MEMBER(CVQ1MovingBrushMarkerEntity, member, type)
// Each marker property above has its counterpart here, so a new one normally needs a line in both
// lists. en_pre and en_qvSavedPlacement exist on the entity only. en_pre is merely kept from being
// copied, unlike the brush's owned pointers, which are kept out of saves as well. Event targets
// use index 2, SBaseEntity, while the sound entities use index 1, the wider CEntity.
constexpr SDeclMember _admMarkerEntity[] = {
  MME(en_pre, mdByIndex(9)).Flags(MDF_NOTCOPIED),
  MME(en_penTarget, mdByIndex(3)),
  MME(en_bInverseRotate, "BOOL"),
  MME(en_fSpeed, "FLOAT"),
  MME(en_fWaitTime, "FLOAT"),
  MME(en_bStopMoving, "BOOL"),
  MME(en_betMoveOnTouch, "BoolEType"),
  MME(en_fBlockDamage, "FLOAT"),
  MME(en_fBankingRotationTime, "FLOAT"),
  MME(en_bBankingClockwise, "BOOL"),
  MME(en_bNoRotation, "BOOL"),
  MME(en_eetMarkerEvent, "EventEType"),
  MME(en_henMarkerEvent, mdByIndex(2)),
  MME(en_eetTouchEvent, "EventEType"),
  MME(en_henTouchEvent, mdByIndex(2)),
  MME(en_henSoundStart, mdByIndex(1)),
  MME(en_henSoundStop, mdByIndex(1)),
  MME(en_henSoundFollow, mdByIndex(1)),
  MME(en_bBlockVisibility, "BOOL"),
  MME(en_qvSavedPlacement, "QuatVect"),
};
#undef MME

// The arguments stand in the order the function takes them. Label, command and argument list are
// pointers, so the function can write its answers into the caller's objects, with the BOOL result
// beside them.
constexpr SDeclArgument _adaContextCommands[] = {{"INDEX", "iCommand"},
                                                  {mdByIndex(12), "pstrLabel"},
                                                  {mdByIndex(12), "pstrCommand"},
                                                  {mdByIndex(13), "pvlArguments"}};
// This call has no command number and no label; otherwise it takes the same pointer types, indices
// 12 and 13.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(12), "pstrCommand"}, {mdByIndex(13), "pvlArguments"}};
// Indices 20 to 22 are the method records in the block below. A method left out of this list would
// have a record but no link from its class.
constexpr SDeclTypeLink _adtlPropertiesMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22)};

// The indices are local to this block. They have to match the mdByIndex uses above but need not
// run without gaps: nothing here has 10 or 11. The two script methods each take a pair of records,
// a function type that holds the signature and a global that binds the full name to the same
// index, 21 or 22. Their reflected names differ from the C++ ones: GetContextCommands_EDT leads to
// ScriptGetContextCommands. Both property classes have a display name, the two entity classes have
// none.
constexpr SDeclRecord _adrMovingBrush[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdHandleType(2, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(3, "Handle<CVQ1MovingBrushMarkerEntity>", "CVQ1MovingBrushMarkerEntity"),
  mdHandleType(4, "Handle<CVQ1MovingBrushEntity>", "CVQ1MovingBrushEntity"),
  mdSmartPointerType(5, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(6, "CModelComponent*", "CModelComponent"),
  mdPointerType(7, "CSoundSource*", "CSoundSource"),
  mdHandleType(8, "Handle<CBody>", "CBody"),
  mdHandleType(9, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(12, "CString*", "CString"),
  mdPointerType(13, "CVariantList*", "CVariantList"),
  mdEnum<BlockAction>("BlockAction", _adeeBlockAction),
  mdEnum<TouchOrDamageEvent>("TouchOrDamageEvent", _adeeTouchOrDamageEvent),
  MD_METHOD_FLAGGED(0, 20, CVQ1MovingBrushProperties, IsModelHolder_EDT, "BOOL"),
  mdFunctionType<&CVQ1MovingBrushProperties::ScriptGetContextCommands, _adaContextCommands>(
    21, "CVQ1MovingBrushProperties", "GetContextCommands_EDT", "BOOL"),
  mdFunctionGlobal<&CVQ1MovingBrushProperties::ScriptGetContextCommands>(
    "CVQ1MovingBrushProperties::GetContextCommands_EDT", 21),
  mdFunctionType<&CVQ1MovingBrushProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    22, "CVQ1MovingBrushProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CVQ1MovingBrushProperties::ScriptGetExecutionCommand>(
    "CVQ1MovingBrushProperties::GetExecutionCommand_EDT", 22),
  mdStruct<CVQ1MovingBrushProperties>("CVQ1MovingBrushProperties")
    .Base("SBaseProperties")
    .Members(_admMovingBrushProperties)
    .Methods(_adtlPropertiesMethods)
    .Display("VQ1 Moving brush"),
  mdStruct<CVQ1MovingBrushEntity>("CVQ1MovingBrushEntity").Base("SBaseEntity").Members(_admMovingBrushEntity),
  mdStruct<CVQ1MovingBrushMarkerProperties>("CVQ1MovingBrushMarkerProperties")
    .Base("SBaseProperties")
    .Members(_admMarkerProperties)
    .Display("VQ1 Moving brush marker"),
  mdStruct<CVQ1MovingBrushMarkerEntity>("CVQ1MovingBrushMarkerEntity")
    .Base("SBaseEntity")
    .Members(_admMarkerEntity),
};
}  // namespace
// Hands the whole array over under the project's name and the block's path. It stands after the
// unnamed namespace because it needs the finished array, which only this source file can see.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/MovingBrushEntity", _adrMovingBrush);
