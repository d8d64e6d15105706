// Reflection of the animated camera, its properties, its state and its
// envelope provider.

#include "Game/Environment/Cameras/AnimatedCameraEntity.h"
#include "Game/Environment/Cameras/CameraEnvelopeProvider.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Network/Replication/NetUpdateMembers.h"

// Builds constant tables that describe the animated camera, its properties class and its envelope
// provider to the reflection system, and registers them as two blocks. The member, argument and
// enum tables feed the records of a block, which hold its types, functions and structs. A type or
// method is referred to either by name or by mdByIndex, whose number is the one written in a
// record of the same block, so a number has no meaning outside its block. Script calls that must
// reach clients are declared as a plain method and a _net twin that carries the remote call flags.
CDataType *CAnimatedCameraProperties::mdGetDataType(void) const { return mdTypeOf<CAnimatedCameraProperties>(); }
CDataType *CAnimatedCameraEntity::mdGetDataType(void) const { return mdTypeOf<CAnimatedCameraEntity>(); }

namespace {
// Marks a member for network updates. The members that carry it are the five values EvalFrame
// writes, and ApplyReceivedState checks the same five on arrival. A new synchronized value
// therefore needs the hint here, a write in EvalFrame and a check there.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// The names given here as text must match the reflected type of each field, because nothing in a
// row ties the text "FLOAT" to the C++ type of the field. The animation configuration has a smart
// pointer type, which this block declares as record 0, so it is linked by index instead.
constexpr SDeclMember _admAnimatedCameraProperties[] = {
  MD_MEMBER(CAnimatedCameraProperties, ep_idAnimation, "IDENT").Display("Anim name"),
  MD_MEMBER(CAnimatedCameraProperties, ep_bRelativePath, "BOOL").Display("Relative path"),
  MD_MEMBER(CAnimatedCameraProperties, ep_bTargetLock, "BOOL").Display("Locked view 'Target'"),
  MD_MEMBER(CAnimatedCameraProperties, ep_fDefaultFOV, "FLOAT").Display("Default FOV"),
  MD_MEMBER(CAnimatedCameraProperties, ep_fDefaultFocus, "FLOAT").Display("Default focus distance"),
  MD_MEMBER(CAnimatedCameraProperties, ep_fDefaultAspect, "FLOAT").Display("Default aspect"),
  MD_MEMBER(CAnimatedCameraProperties, ep_peacAnimConfig, mdByIndex(0)).Display("Anim configuration"),
  MD_MEMBER(CAnimatedCameraProperties, ep_bUseParentsOrientation, "BOOL").Display("Use parent's orientation"),
};

// Each entry holds the value, its identifier and the text to display. CS_IDLE and CS_MOVING are
// also the bounds that mdPostRead passes to gmSafeEnum, so a state added here needs that range and
// the tests in SetState changed with it.
constexpr SDeclEnumEntry _adeeCameraState[] = {
  {CS_IDLE, "CS_IDLE", "Idle"},
  {CS_MOVING, "CS_MOVING", "Moving"},
};

// The renderable, the animation instance and the event handler are owned and are neither saved nor
// copied. A restored camera thus comes back without them, and OnAfterRestore has MakeOwnedParts
// build them again. The defaults, the state and the evaluated values do not carry that flag, and
// mdPostRead repairs the floats, the placements and the state after reading.
constexpr SDeclMember _admAnimatedCameraEntity[] = {
  MD_MEMBER(CAnimatedCameraEntity, en_hre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedCameraEntity, en_qvDefault, "QuatVect"),
  MD_MEMBER(CAnimatedCameraEntity, en_fDefaultFOVFactor, "FLOAT"),
  MD_MEMBER(CAnimatedCameraEntity, en_fDefaultFocus, "FLOAT"),
  MD_MEMBER(CAnimatedCameraEntity, en_fDefaultAspectRatio, "FLOAT"),
  MD_MEMBER(CAnimatedCameraEntity, en_qvDefaultParent, "QuatVect"),
  MD_MEMBER(CAnimatedCameraEntity, en_henParent, mdByIndex(2)),
  MD_MEMBER(CAnimatedCameraEntity, en_idDefaultAnimation, "IDENT"),
  MD_MEMBER(CAnimatedCameraEntity, en_idAnimation, "IDENT"),
  MD_MEMBER(CAnimatedCameraEntity, en_bRelativePath, "BOOL"),
  MD_MEMBER(CAnimatedCameraEntity, en_fAutoStopTime, "FLOAT"),
  MD_MEMBER(CAnimatedCameraEntity, en_bEndCameraOnUserBreak, "BOOL"),
  MD_MEMBER(CAnimatedCameraEntity, en_peaiAnimInstance, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimatedCameraEntity, en_fFOVFactor, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CAnimatedCameraEntity, en_fAspectRatio, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CAnimatedCameraEntity, en_fFocus, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CAnimatedCameraEntity, en_fFade, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CAnimatedCameraEntity, en_qvPlacement, "QuatVect").Hints(_adhSync),
  MD_MEMBER(CAnimatedCameraEntity, en_bUseParentsOrientation, "BOOL"),
  MD_MEMBER(CAnimatedCameraEntity, en_bTargetLock, "BOOL"),
  MD_MEMBER(CAnimatedCameraEntity, en_bLastCameraInterrupted, "BOOL"),
  MD_MEMBER(CAnimatedCameraEntity, en_csState, "CameraState"),
  MD_MEMBER(CAnimatedCameraEntity, en_hpaehAnimEventHandler, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};

// Shared by PlayAnimWait and GetAnimationLength, so a change to this table changes the declared
// signature of both.
constexpr SDeclArgument _adaAnimName[] = {{"IDENT", "idAnimName"}};
constexpr SDeclArgument _adaAnimToPlay[] = {{"IDENT", "idAnimToPlay"}};
// Serves both StartWait and StartWait_net, which keeps the two signatures of the pair equal. In
// the entity, MovingStarted acts on an auto stop time only when it is above zero.
constexpr SDeclArgument _adaAutoStopTime[] = {{"FLOAT", "fAutoStopTime"}};
// Used by four records: SetText, SetTextFade and the _net twin of each. Index 5 is the smart
// pointer to the text configuration, and the stay flag is declared as INDEX although its name
// begins like a BOOL.
constexpr SDeclArgument _adaText[] = {{mdByIndex(5), "ptfxc"}, {"CString", "strText"}, {"INDEX", "bStayForever"}};
constexpr SDeclArgument _adaTextConfig[] = {{mdByIndex(5), "ptfxc"}};
constexpr SDeclArgument _adaPlacement[] = {{"QuatVect", "qvDefault"}};
// The state is passed as an INDEX and not as CameraState, to suit ScriptSetState, which is
// published under the name SetState. SetState itself returns at once for a value that is neither
// CS_IDLE nor CS_MOVING.
constexpr SDeclArgument _adaState[] = {{"INDEX", "csNew"}};
// Declared with the base class pointer, as OnCreate takes it. OnCreate casts it to
// CAnimatedCameraProperties and leaves the defaults alone when the cast fails.
constexpr SDeclArgument _adaProperties[] = {{mdByIndex(6), "pep"}};
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(7), "pstrCommand"}, {mdByIndex(8), "pvl"}};
// Shared by the two property queries that give back a float. Their script forms receive a
// CMetaPointer and check its type against FLOAT before anything is written through it.
constexpr SDeclArgument _adaResult[] = {{mdByIndex(9), "pfResult"}};

// Sent to the clients by the server; sent to the server by a client.
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Used by UserBreak1 and UserBreak2. It already contains DTF_WORLDDATA, so one record makes each
// of them both a script call and a remote call, and unlike _ulToClients it has no DTF_SERVERSIDE.
constexpr ULONG _ulToServer = DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE;

// Fills in the class name for the camera's records and puts the flags first. __VA_OPT__ drops the
// comma when a method has no argument table, so that ACE_METHOD(0, 55, OnBoot, "void") passes no
// empty last argument. It is undefined after the record array, since it fits this class alone.
#define ACE_METHOD(ulFlags, iIndex, Method, dtlReturn, ...) \
  MD_METHOD_FLAGGED(ulFlags, iIndex, CAnimatedCameraEntity, Method, dtlReturn __VA_OPT__(,) __VA_ARGS__)

// Holds one link for each camera method record, 20 to 66 without a gap. Adding a method takes two
// edits: a record with a free number, and its link here, because the struct takes its methods from
// this list and not from the records that stand beside it.
constexpr SDeclTypeLink _adtlAnimatedCameraMethods[] = {
  mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25), mdByIndex(26),
  mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30), mdByIndex(31), mdByIndex(32), mdByIndex(33),
  mdByIndex(34), mdByIndex(35), mdByIndex(36), mdByIndex(37), mdByIndex(38), mdByIndex(39), mdByIndex(40),
  mdByIndex(41), mdByIndex(42), mdByIndex(43), mdByIndex(44), mdByIndex(45), mdByIndex(46), mdByIndex(47),
  mdByIndex(48), mdByIndex(49), mdByIndex(50), mdByIndex(51), mdByIndex(52), mdByIndex(53), mdByIndex(54),
  mdByIndex(55), mdByIndex(56), mdByIndex(57), mdByIndex(58), mdByIndex(59), mdByIndex(60), mdByIndex(61),
  mdByIndex(62), mdByIndex(63), mdByIndex(64), mdByIndex(65), mdByIndex(66),
};
// The links of the properties class use 70 to 72, which leaves 67 to 69 free for further camera
// methods.
constexpr SDeclTypeLink _adtlAnimatedCameraPropertiesMethods[] = {mdByIndex(70), mdByIndex(71), mdByIndex(72)};

// The script events level scripts wait for on a camera.
constexpr SDeclHint _adhAnimatedCameraEvents[] = {
  {"Event", "AnimationFinished"}, {"Event", "UserBreak"}, {"Event", "UserBreak1"}, {"Event", "UserBreak2"}};

// Records 0 to 9 are the handle and pointer types that the tables above link to, and the method
// records follow with their numbers from 20. Methods that go by another C++ name, such as
// ScriptSetState for "SetState", are written out as a function type and a global that share one
// number. ClearAllTexts carries both the world data and the remote flags in a single record, so it
// has no _net twin, while ClearAllTextsFade has one.
constexpr SDeclRecord _adrAnimatedCamera[] = {
  mdSmartPointerType(0, "Ptr<CEntityAnimConfiguration>", "CEntityAnimConfiguration"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdPointerType(3, "CEntityAnimInstance*", "CEntityAnimInstance"),
  mdHandleType(4, "Handle<CJorrAnimEventHandler>", "CJorrAnimEventHandler"),
  mdSmartPointerType(5, "Ptr<CTextEffectConfiguration>", "CTextEffectConfiguration"),
  mdPointerType(6, "CEntityProperties*", "CEntityProperties"),
  mdPointerType(7, "CString*", "CString"),
  mdPointerType(8, "CVariantList*", "CVariantList"),
  mdPointerType(9, "FLOAT*", "FLOAT"),
  mdEnum<CameraState>("CameraState", _adeeCameraState),
  ACE_METHOD(DTF_WORLDDATA | DTF_LATENT, 20, PlayAnimWait, "LatentFuncID", _adaAnimName),
  ACE_METHOD(_ulToClients, 21, PlayAnimWait_net, "void", _adaAnimToPlay),
  ACE_METHOD(DTF_WORLDDATA | DTF_LATENT, 22, StartWait, "LatentFuncID", _adaAutoStopTime),
  ACE_METHOD(_ulToClients, 23, StartWait_net, "void", _adaAutoStopTime),
  ACE_METHOD(DTF_WORLDDATA, 24, SetCurrent, "void"),
  ACE_METHOD(_ulToClients, 25, SetCurrent_net, "void"),
  ACE_METHOD(DTF_WORLDDATA, 26, Stop, "void"),
  ACE_METHOD(_ulToClients, 27, Stop_net, "void"),
  ACE_METHOD(DTF_WORLDDATA, 28, EnableUserBreak, "void"),
  ACE_METHOD(_ulToClients, 29, EnableUserBreak_net, "void"),
  ACE_METHOD(DTF_WORLDDATA, 30, DisableUserBreak, "void"),
  ACE_METHOD(_ulToClients, 31, DisableUserBreak_net, "void"),
  ACE_METHOD(DTF_WORLDDATA, 32, SetText, "void", _adaText),
  ACE_METHOD(_ulToClients, 33, SetText_net, "void", _adaText),
  ACE_METHOD(DTF_WORLDDATA, 34, SetTextFade, "void", _adaText),
  ACE_METHOD(_ulToClients, 35, SetTextFade_net, "void", _adaText),
  ACE_METHOD(DTF_WORLDDATA, 36, ClearText, "void", _adaTextConfig),
  ACE_METHOD(_ulToClients, 37, ClearText_net, "void", _adaTextConfig),
  ACE_METHOD(DTF_WORLDDATA, 38, ClearTextFade, "void", _adaTextConfig),
  ACE_METHOD(_ulToClients, 39, ClearTextFade_net, "void", _adaTextConfig),
  ACE_METHOD(DTF_WORLDDATA | _ulToClients, 40, ClearAllTexts, "void"),
  ACE_METHOD(DTF_WORLDDATA, 41, ClearAllTextsFade, "void"),
  ACE_METHOD(_ulToClients, 42, ClearAllTextsFade_net, "void"),
  ACE_METHOD(_ulToServer, 43, UserBreak1, "void"),
  ACE_METHOD(_ulToServer, 44, UserBreak2, "void"),
  ACE_METHOD(DTF_WORLDDATA, 45, LastAnimationWasInterrupted, "BOOL"),
  ACE_METHOD(DTF_WORLDDATA, 46, GetAnimationLength, "FLOAT", _adaAnimName),
  ACE_METHOD(DTF_WORLDDATA, 47, SetDefaultPlacement, "void", _adaPlacement),
  ACE_METHOD(DTF_WORLDDATA, 48, GetDefaultPlacement, "QuatVect"),
  ACE_METHOD(DTF_WORLDDATA, 49, GetAbsPlacement, "QuatVect"),
  ACE_METHOD(0, 50, GetAnimInstance, mdByIndex(3)),
  mdFunctionType<&CAnimatedCameraEntity::ScriptGetNetBehavior>(51, "CAnimatedCameraEntity", "GetNetBehavior", "INDEX"),
  mdFunctionGlobal<&CAnimatedCameraEntity::ScriptGetNetBehavior>("CAnimatedCameraEntity::GetNetBehavior", 51),
  mdFunctionType<&CAnimatedCameraEntity::OnCreate, _adaProperties>(52, "CAnimatedCameraEntity", "OnCreate", "void"),
  mdFunctionGlobal<&CAnimatedCameraEntity::OnCreate>("CAnimatedCameraEntity::OnCreate", 52),
  ACE_METHOD(0, 53, OnDelete, "void"),
  ACE_METHOD(0, 54, OnShutDown, "void"),
  ACE_METHOD(0, 55, OnBoot, "void"),
  ACE_METHOD(0, 56, OnStep, "void"),
  ACE_METHOD(0, 57, RenderView, "void"),
  ACE_METHOD(0, 58, SetInitialParameters, "void"),
  mdFunctionType<&CAnimatedCameraEntity::ScriptSetState, _adaState>(59, "CAnimatedCameraEntity", "SetState", "void"),
  mdFunctionGlobal<&CAnimatedCameraEntity::ScriptSetState>("CAnimatedCameraEntity::SetState", 59),
  ACE_METHOD(0, 60, MovingStarted, "void"),
  ACE_METHOD(0, 61, OnAnimationFinished, "void"),
  ACE_METHOD(0, 62, SetCurrentCameraInternal, "void"),
  ACE_METHOD(0, 63, StopCameraInternal, "void"),
  ACE_METHOD(0, 64, UnsetCamera, "void"),
  ACE_METHOD(0, 65, StartMoving, "void"),
  ACE_METHOD(0, 66, EvalFrame, "void"),
  MD_METHOD(70, CAnimatedCameraProperties, GetExecutionCommand_EDT, "BOOL", _adaExecutionCommand),
  mdFunctionType<&CAnimatedCameraProperties::ScriptGetDesiredFOV, _adaResult>(71, "CAnimatedCameraProperties",
                                                                             "GetDesiredFOV_EDT", "BOOL"),
  mdFunctionGlobal<&CAnimatedCameraProperties::ScriptGetDesiredFOV>("CAnimatedCameraProperties::GetDesiredFOV_EDT", 71),
  mdFunctionType<&CAnimatedCameraProperties::ScriptGetDesiredAspectRatio, _adaResult>(
    72, "CAnimatedCameraProperties", "GetDesiredAspectRatio_EDT", "BOOL"),
  mdFunctionGlobal<&CAnimatedCameraProperties::ScriptGetDesiredAspectRatio>(
    "CAnimatedCameraProperties::GetDesiredAspectRatio_EDT", 72),
  mdStruct<CAnimatedCameraProperties>("CAnimatedCameraProperties")
    .Base("CCameraProperties")
    .Display("Animated camera")
    .Members(_admAnimatedCameraProperties)
    .Methods(_adtlAnimatedCameraPropertiesMethods),
  mdStruct<CAnimatedCameraEntity>("CAnimatedCameraEntity")
    .Base("CCameraEntity")
    .Display("Animated camera")
    .Members(_admAnimatedCameraEntity)
    .Methods(_adtlAnimatedCameraMethods)
    .Hints(_adhAnimatedCameraEvents),
};
#undef ACE_METHOD

// ---- the envelope provider

constexpr SDeclMember _admCameraEnvelopeProvider[] = {
  MD_MEMBER(CCameraEnvelopeProvider, m_henOwner, mdByIndex(0)),
};
// These argument tables are passed as template arguments to mdFunctionType through CEP_FUNCTION.
// That is why each one is a named constexpr array and not a braced list written in the record.
constexpr SDeclArgument _adaEnvelopeType[] = {{"IDENT", "idEnvelopeType"}};
constexpr SDeclArgument _adaEnvelopeTarget[] = {{"IDENT", "idEnvelopeTarget"}};
constexpr SDeclArgument _adaEnvelope[] = {{"IDENT", "idEnvelope"}};
// The placement goes in by value as a Matrix34f, while _adaRenderTarget takes its matrix through a
// pointer, so the two cannot share a type link.
constexpr SDeclArgument _adaToRelative[] = {{"IDENT", "idEnvelope"}, {"Matrix34f", "mEnvelopeAbs"}};
// Index 1 means CEnvelopeTarget* here, whereas in the camera's block the same number is the
// renderable handle. GetEnvelopeTarget is declared void and takes this pointer along with the
// target's index.
constexpr SDeclArgument _adaTargetIndex[] = {{"INDEX", "iTarget"}, {mdByIndex(1), "pet"}};
constexpr SDeclArgument _adaEnvelopeDefault[] = {
  {"IDENT", "idEnvelope"}, {"INDEX", "iChannel"}, {mdByIndex(2), "pcd"}};
constexpr SDeclArgument _adaRenderTarget[] = {
  {mdByIndex(3), "pmTargetAbs"}, {"IDENT", "idEnvelopeTarget"}, {"BOOL", "bAsSelected"}, {"BOOL", "bIsActive"}};

// Expands to two records with a comma between them, the function type and the global, both with
// the same number. The full name is made by joining adjacent string literals, for example
// "CCameraEnvelopeProvider::" and "GetTargetBBox", so strName has to be a literal. It is also
// separate from the method, which lets ScriptGetEnvelopeTarget appear as "GetEnvelopeTarget".
#define CEP_FUNCTION(iIndex, pfMethod, strName, dtlReturn, ...)                                               \
  mdFunctionType<pfMethod __VA_OPT__(,) __VA_ARGS__>(iIndex, "CCameraEnvelopeProvider", strName, dtlReturn), \
    mdFunctionGlobal<pfMethod>("CCameraEnvelopeProvider::" strName, iIndex)

// Eleven links for records 10 to 20. As with the camera, a method that has a record but no link
// here is not part of the struct's method list.
constexpr SDeclTypeLink _adtlCameraEnvelopeProviderMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20),
};

// Numbering starts again at 0 for this block. Number 20 is UpdateEnvelopeTarget here and
// PlayAnimWait in the camera's block, so records cannot be moved between the two arrays without
// new numbers and new links.
constexpr SDeclRecord _adrCameraEnvelopeProvider[] = {
  mdHandleType(0, "Handle<CAnimatedCameraEntity>", "CAnimatedCameraEntity"),
  mdPointerType(1, "CEnvelopeTarget*", "CEnvelopeTarget"),
  mdPointerType(2, "CChannelDefault*", "CChannelDefault"),
  mdPointerType(3, "Matrix34f*", "Matrix34f"),
  CEP_FUNCTION(10, &CCameraEnvelopeProvider::GetSpecificEnvelope, "GetSpecificEnvelope", "IDENT", _adaEnvelopeType),
  CEP_FUNCTION(11, &CCameraEnvelopeProvider::GetTargetAbsPlacement, "GetTargetAbsPlacement", "Matrix34f",
               _adaEnvelopeTarget),
  CEP_FUNCTION(12, &CCameraEnvelopeProvider::TargetAbsoluteToRelative, "TargetAbsoluteToRelative", "Matrix34f",
               _adaToRelative),
  CEP_FUNCTION(13, &CCameraEnvelopeProvider::GetProviderAbsPlacement, "GetProviderAbsPlacement", "Matrix34f"),
  CEP_FUNCTION(14, &CCameraEnvelopeProvider::GetTargetBBox, "GetTargetBBox", "Box3f", _adaEnvelopeTarget),
  CEP_FUNCTION(15, &CCameraEnvelopeProvider::CountEnvelopeTargets, "CountEnvelopeTargets", "INDEX"),
  CEP_FUNCTION(16, &CCameraEnvelopeProvider::ScriptGetEnvelopeTarget, "GetEnvelopeTarget", "void", _adaTargetIndex),
  CEP_FUNCTION(17, &CCameraEnvelopeProvider::CountEnvelopeDefaults, "CountEnvelopeDefaults", "INDEX", _adaEnvelope),
  CEP_FUNCTION(18, &CCameraEnvelopeProvider::GetEnvelopeDefault, "GetEnvelopeDefault", "void", _adaEnvelopeDefault),
  CEP_FUNCTION(19, &CCameraEnvelopeProvider::RenderTarget_Scr, "RenderTarget_Scr", "void", _adaRenderTarget),
  CEP_FUNCTION(20, &CCameraEnvelopeProvider::UpdateEnvelopeTarget, "UpdateEnvelopeTarget", "void"),
  mdStruct<CCameraEnvelopeProvider>("CCameraEnvelopeProvider")
    .Base("CEntityEnvelopeProvider")
    .Members(_admCameraEnvelopeProvider)
    .Methods(_adtlCameraEnvelopeProviderMethods),
};
#undef CEP_FUNCTION
}  // namespace
// The array passed here has to be the one whose numbers its own tables use, since both blocks have
// records 0 to 3 and 20 with different meanings.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Cameras/AnimatedCameraEntity", _adrAnimatedCamera);
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Cameras/CameraEnvelopeProvider", _adrCameraEnvelopeProvider);
