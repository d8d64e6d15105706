// Reflection of the generic motor and its placed record.
#include "Game/WorldObjects/Joints/GenericMotorEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes the generic motor's two classes to the reflection system as constant tables. One block
// lists the pointer and handle types the members use, the script-callable methods and the two
// structs, and MD_DECLARE_BLOCK hands it over under the project's name. Members and method lists
// refer to other records through mdByIndex, so the numbers must agree across the tables. Flags and
// hints on a member say whether it is owned, left out of copies or part of the network update.
CDataType *CGenericMotorProperties::mdGetDataType(void) const { return mdTypeOf<CGenericMotorProperties>(); }
CDataType *CGenericMotorEntity::mdGetDataType(void) const { return mdTypeOf<CGenericMotorEntity>(); }

namespace {
// Shared by the entity's members that replicate: the ends with their part names, the placement,
// the two anchors and the drive values. The joint, marker and template pointers go without it.
constexpr SDeclHint _adhMotorSync[] = {{NET_UPDATE_HINT, ""}};

// The Src and Dst handles share type record 0. MDF_OWNS on the template matches the destructor,
// which deletes it.
constexpr SDeclMember _admGenericMotorProperties[] = {
  MD_MEMBER(CGenericMotorProperties, ep_hepSrc, mdByIndex(0)).Display("Src"),
  MD_MEMBER(CGenericMotorProperties, ep_idSrcPart, "IDENT").Display("Src part"),
  MD_MEMBER(CGenericMotorProperties, ep_hepDst, mdByIndex(0)).Display("Dst"),
  MD_MEMBER(CGenericMotorProperties, ep_idDstPart, "IDENT").Display("Dst part"),
  MD_MEMBER(CGenericMotorProperties, ep_pjtGenMotor, mdByIndex(1)).Display("Motor").Flags(MDF_OWNS),
};
// The joint links bodies by address: a copy builds its own.
constexpr SDeclMember _admGenericMotorEntity[] = {
  MD_MEMBER(CGenericMotorEntity, en_pjoJoint, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CGenericMotorEntity, en_preJoint, mdByIndex(3)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CGenericMotorEntity, en_henSrc, mdByIndex(4)).Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_idSrcPart, "IDENT").Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_henDst, mdByIndex(4)).Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_idDstPart, "IDENT").Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_qvPlacement, "QuatVect").Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_qvSrc, "QuatVect").Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_qvDst, "QuatVect").Hints(_adhMotorSync),
  MD_MEMBER(CGenericMotorEntity, en_pjtGenMotor, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CGenericMotorEntity, en_jovNetValues, "CGenericMotorJointValues").Hints(_adhMotorSync),
};
// One argument list serves each group of setters that take the same parameter; this one is used by
// SetForceX, SetForceY and SetForceZ.
constexpr SDeclArgument _adaForce[] = {{"FLOAT", "fForce"}};
constexpr SDeclArgument _adaVelocity[] = {{"FLOAT", "fVelocity"}};
constexpr SDeclArgument _adaPosition[] = {{"FLOAT", "fPosition"}};
constexpr SDeclArgument _adaTorque[] = {{"FLOAT", "fTorque"}};
constexpr SDeclArgument _adaAngVel[] = {{"FLOAT", "fAngVel"}};
constexpr SDeclArgument _adaAngle[] = {{"FLOAT", "fAngle"}};
// The methods that belong to CGenericMotorEntity, 10 to 30. A new method needs its GMO_METHOD
// record and its number here, since the struct reaches its methods through this list.
constexpr SDeclTypeLink _adtlGenericMotorMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
  mdByIndex(24), mdByIndex(25), mdByIndex(26), mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30),
};
// __VA_OPT__ drops the comma when no argument list is given: SetNoDesiredPosX ends its arguments
// at "void", while SetForceX goes on with _adaForce.
#define GMO_METHOD(iIndex, Method, strReturn, ...) \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, iIndex, CGenericMotorEntity, Method, strReturn __VA_OPT__(,) __VA_ARGS__)
// Links go by the number a record carries and not by its place in the array: the table holds 28
// records, yet mdByIndex(30) must find GetLinearVelocity. Numbers 5 to 9 are not used, and a
// number must not be given twice.
constexpr SDeclRecord _adrGenericMotor[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(1, "CGenericMotorJointTemplate*", "CGenericMotorJointTemplate"),
  mdPointerType(2, "CGenericMotorJoint*", "CGenericMotorJoint"),
  mdHandleType(3, "Handle<CJointRenderable>", "CJointRenderable"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  GMO_METHOD(10, SetForceX, "void", _adaForce),
  GMO_METHOD(11, SetForceY, "void", _adaForce),
  GMO_METHOD(12, SetForceZ, "void", _adaForce),
  GMO_METHOD(13, SetVelocityX, "void", _adaVelocity),
  GMO_METHOD(14, SetVelocityY, "void", _adaVelocity),
  GMO_METHOD(15, SetVelocityZ, "void", _adaVelocity),
  GMO_METHOD(16, SetPositionX, "void", _adaPosition),
  GMO_METHOD(17, SetPositionY, "void", _adaPosition),
  GMO_METHOD(18, SetPositionZ, "void", _adaPosition),
  GMO_METHOD(19, SetNoDesiredPosX, "void"),
  GMO_METHOD(20, SetNoDesiredPosY, "void"),
  GMO_METHOD(21, SetNoDesiredPosZ, "void"),
  GMO_METHOD(22, SetTorqueH, "void", _adaTorque),
  GMO_METHOD(23, SetTorqueP, "void", _adaTorque),
  GMO_METHOD(24, SetAngVelocityH, "void", _adaAngVel),
  GMO_METHOD(25, SetAngVelocityP, "void", _adaAngVel),
  GMO_METHOD(26, SetPositionH, "void", _adaAngle),
  GMO_METHOD(27, SetPositionP, "void", _adaAngle),
  GMO_METHOD(28, SetNoDesiredPosH, "void"),
  GMO_METHOD(29, SetNoDesiredPosP, "void"),
  GMO_METHOD(30, GetLinearVelocity, "Vector3f"),
  mdStruct<CGenericMotorProperties>("CGenericMotorProperties").Base("SBaseProperties").Display("Generic Motor")
    .Members(_admGenericMotorProperties),
  mdStruct<CGenericMotorEntity>("CGenericMotorEntity").Base("SBaseEntity").Display("Generic Motor")
    .Members(_admGenericMotorEntity).Methods(_adtlGenericMotorMethods),
};
#undef GMO_METHOD
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Joints/GenericMotorEntity", _adrGenericMotor);
