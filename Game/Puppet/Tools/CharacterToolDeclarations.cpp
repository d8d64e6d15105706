// The reflected declarations of character tools, their launch ranges and
// the enumerations of a held tool's action and way of leaving the limb.
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Entity/PuppetEntityRecords.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCharacterTool::mdGetDataType(void) const { return mdTypeOf<CCharacterTool>(); }
CDataType *CLaunchVelocities::mdGetDataType(void) const { return mdTypeOf<CLaunchVelocities>(); }

namespace {
// Saves repeating the class in each entry. The second argument is either a type's name as text or
// mdByIndex with the number of a pointer record in _adrCharacterTool.
#define CT(Member, dtlType) MD_MEMBER(CCharacterTool, Member, dtlType)
// The index 0 of the model and 1 of the creator must match the numbers given to the two pointer
// records below; renumbering one side alone would give a member the wrong type. MDF_OWNS on the
// creator agrees with the destructor, which deletes it. ct_idDynamicID is declared without a
// display name, unlike the other members. A field added to the class needs its own entry here to
// be part of this declaration.
constexpr SDeclMember _admCharacterTool[] = {
  CT(ct_idDrawAnimationTerm, "IDENT").Display("Draw animation term"),
  CT(ct_bLerpDrawAnimation, "BOOL").Display("Lerp draw animation"),
  CT(ct_idStoreAnimationTerm, "IDENT").Display("Store animation term"),
  CT(ct_bLerpStoreAnimation, "BOOL").Display("Lerp store animation"),
  CT(ct_idPickAnimationTerm, "IDENT").Display("Pick animation term"),
  CT(ct_bLerpPickAnimation, "BOOL").Display("Lerp pick animation"),
  CT(ct_idThrowAnimationTerm, "IDENT").Display("Throw animation term"),
  CT(ct_bLerpThrowAnimation, "BOOL").Display("Lerp throw animation"),
  CT(ct_idFireAnimationTerm, "IDENT").Display("Fire animation"),
  CT(ct_idDiveFireAnimationTerm, "IDENT").Display("Dive fire animation"),
  CT(ct_pmcModel, mdByIndex(0)).Display("Model"),
  CT(ct_slHealth, "SLONG").Display("Health"),
  CT(ct_idLimb, "IDENT").Display("Limb"),
  CT(ct_idAttachment, "IDENT").Display("Attachment"),
  CT(ct_idTargetBone, "IDENT").Display("Target bone"),
  CT(ct_qvTargetOffset, "QuatVect").Display("Offset from target bone"),
  CT(ct_fStretch, "FLOAT").Display("Stretch"),
  CT(ct_bStretchWithOwner, "BOOL").Display("Stretch with owner"),
  CT(ct_bThrownWhenOwnerDies, "BOOL").Display("Thrown when owner dies"),
  CT(ct_lvLaunchVelocities, "CLaunchVelocities").Display("Launch velocities"),
  CT(ct_ptecToolEntityCreator, mdByIndex(1)).Display("Entity create data after throwing").Flags(MDF_OWNS),
  CT(ct_bStraightenUpWhenThrowing, "BOOL").Display("Straighten up entity at throwing moment"),
  CT(ct_idDynamicID, "IDENT"),
};
#undef CT

// Does for CLaunchVelocities what CT does for the tool. Its members are all plain BOOL and FLOAT
// values, so no entry needs a numbered pointer record.
#define LV(Member, dtlType) MD_MEMBER(CLaunchVelocities, Member, dtlType)
// After the flag come pairs of a minimum and a maximum: velocity, heading and pitch of the launch,
// then the rotation about heading, pitch and banking.
constexpr SDeclMember _admLaunchVelocities[] = {
  LV(lv_bRelativeToAttachment, "BOOL").Display("Relative to tool attachment"),
  LV(lv_fMinVelocity, "FLOAT").Display("Min velocity"),
  LV(lv_fMaxVelocity, "FLOAT").Display("Max velocity"),
  LV(lv_fMinHeading, "FLOAT").Display("Min heading"),
  LV(lv_fMaxHeading, "FLOAT").Display("Max heading"),
  LV(lv_fMinPitch, "FLOAT").Display("Min pitch"),
  LV(lv_fMaxPitch, "FLOAT").Display("Max pitch"),
  LV(lv_fMinRotationH, "FLOAT").Display("Min heading rotation"),
  LV(lv_fMaxRotationH, "FLOAT").Display("Max heading rotation"),
  LV(lv_fMinRotationP, "FLOAT").Display("Min pitch rotation"),
  LV(lv_fMaxRotationP, "FLOAT").Display("Max pitch rotation"),
  LV(lv_fMinRotationB, "FLOAT").Display("Min banking rotation"),
  LV(lv_fMaxRotationB, "FLOAT").Display("Max banking rotation"),
};
#undef LV

// Each entry joins the enumerator, its name as text and the text to display, so renaming an
// enumerator means changing the first two together. The entries form four runs, for drawing,
// storing, picking and throwing, each from ready to done. Drawing and storing have a variant with
// resizing and picking one with lerping; throwing has no such variant.
constexpr SDeclEnumEntry _adeeCharacterToolAction[] = {
  {CTA_READY_FOR_DRAWING, "CTA_READY_FOR_DRAWING", "Ready for drawing"},
  {CTA_DRAWING, "CTA_DRAWING", "Drawing"},
  {CTA_DRAWING_AND_RESIZING, "CTA_DRAWING_AND_RESIZING", "Drawing and resizing"},
  {CTA_DRAWN, "CTA_DRAWN", "Drawn"},
  {CTA_READY_FOR_STORING, "CTA_READY_FOR_STORING", "Ready for storing"},
  {CTA_STORING, "CTA_STORING", "Storing"},
  {CTA_STORING_AND_RESIZING, "CTA_STORING_AND_RESIZING", "Storing and resizing"},
  {CTA_STORED, "CTA_STORED", "Stored"},
  {CTA_READY_FOR_PICKING, "CTA_READY_FOR_PICKING", "Ready for picking"},
  {CTA_PICKING, "CTA_PICKING", "Picking"},
  {CTA_PICKING_AND_LERPING, "CTA_PICKING_AND_LERPING", "Picking and lerping"},
  {CTA_PICKED, "CTA_PICKED", "Picked"},
  {CTA_READY_FOR_THROWING, "CTA_READY_FOR_THROWING", "Ready for throwing"},
  {CTA_THROWING, "CTA_THROWING", "Throwing"},
  {CTA_THROWN, "CTA_THROWN", "Thrown"},
};
// Built like the table of actions above: value, name as text, display text.
constexpr SDeclEnumEntry _adeeToolDetachType[] = {
  {TDT_AUTO, "TDT_AUTO", "Auto"},
  {TDT_STORE, "TDT_STORE", "Store"},
  {TDT_THROW, "TDT_THROW", "Throw"},
};

// The two pointer records carry the numbers that mdByIndex refers to in the member table. The
// structures take their members from the tables above, and the tool names its base as text.
// CLaunchVelocities stands before CCharacterTool, which has a member of that type.
constexpr SDeclRecord _adrCharacterTool[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(1, "CToolEntityCreator*", "CToolEntityCreator"),
  mdStruct<CLaunchVelocities>("CLaunchVelocities").Members(_admLaunchVelocities),
  mdStruct<CCharacterTool>("CCharacterTool").Base("CResource").Display("Character tool").Members(_admCharacterTool),
  mdEnum<CharacterToolAction>("CharacterToolAction", _adeeCharacterToolAction),
  mdEnum<ToolDetachType>("ToolDetachType", _adeeToolDetachType),
};
}  // namespace

// Hands the whole record table over as one block; a new type or enumeration of character tools
// must be added to that table to be declared with it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Tools/CharacterTool", _adrCharacterTool);
