// The puppet kinds of animation events as the reflection knows them: their
// members in file order with display names, their formats and the struct
// names older files gave some of them.

#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Game/Puppet/AnimEvents/PuppetLookAnimEvents.h"
#include "Game/Puppet/AnimEvents/ShaderModifierAnimEvent.h"
#include "Game/Puppet/AnimEvents/ToolAnimEvents.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override hands back the reflection type of its own class, so code that holds only a
// CAnimEvent pointer still learns the real kind: for a CRagdollAnimEvent it gets
// mdTypeOf<CRagdollAnimEvent>(). The classes come from several headers but their overrides are
// gathered here, next to the records they refer to. A new kind needs both: an override in this
// group and an mdStruct record in _adrPuppetAnimEvents.
CDataType *CPuppetFireAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetFireAnimEvent>(); }
CDataType *CPuppetMaterialEffectAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetMaterialEffectAnimEvent>(); }
CDataType *CMeleeDamageAnimEvent::mdGetDataType(void) const { return mdTypeOf<CMeleeDamageAnimEvent>(); }
CDataType *CRagdollAnimEvent::mdGetDataType(void) const { return mdTypeOf<CRagdollAnimEvent>(); }
CDataType *CAnimEventStep::mdGetDataType(void) const { return mdTypeOf<CAnimEventStep>(); }
CDataType *CPuppetReleaseSpawneeAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetReleaseSpawneeAnimEvent>(); }
CDataType *CDrawToolAnimEvent::mdGetDataType(void) const { return mdTypeOf<CDrawToolAnimEvent>(); }
CDataType *CStoreToolAnimEvent::mdGetDataType(void) const { return mdTypeOf<CStoreToolAnimEvent>(); }
CDataType *CAttachToolAnimEvent::mdGetDataType(void) const { return mdTypeOf<CAttachToolAnimEvent>(); }
CDataType *CDetachToolAnimEvent::mdGetDataType(void) const { return mdTypeOf<CDetachToolAnimEvent>(); }
CDataType *CPuppetDisappearAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetDisappearAnimEvent>(); }
CDataType *CPuppetAppearAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetAppearAnimEvent>(); }
CDataType *CThrowDeathToolsAnimEvent::mdGetDataType(void) const { return mdTypeOf<CThrowDeathToolsAnimEvent>(); }
CDataType *CShowAttachmentAnimEvent::mdGetDataType(void) const { return mdTypeOf<CShowAttachmentAnimEvent>(); }
CDataType *CHideAttachmentAnimEvent::mdGetDataType(void) const { return mdTypeOf<CHideAttachmentAnimEvent>(); }
CDataType *CPuppetExplodeAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetExplodeAnimEvent>(); }
CDataType *CShaderModifierAnimEvent::mdGetDataType(void) const { return mdTypeOf<CShaderModifierAnimEvent>(); }
CDataType *CVedOziDestroyTargetAnimEvent::mdGetDataType(void) const { return mdTypeOf<CVedOziDestroyTargetAnimEvent>(); }

namespace {

// The rows follow the file order of the members, so a row must not be moved just to tidy the
// table. All three are IDENTs, which means two exchanged rows would show no type mismatch. The
// type is given as text, so changing a member's C++ type means changing the string in its row as
// well.
constexpr SDeclMember _admFire[] = {
  MD_MEMBER(CPuppetFireAnimEvent, pfae_idBlast, "IDENT").Display("Blast name"),
  MD_MEMBER(CPuppetFireAnimEvent, pfae_idForcedAttack, "IDENT").Display("Forced attack"),
  MD_MEMBER(CPuppetFireAnimEvent, pfae_idAlternativeBlast, "IDENT").Display("Alternative blast"),
};
constexpr SDeclMember _admMaterialEffect[] = {
  MD_MEMBER(CPuppetMaterialEffectAnimEvent, pme_idEffectTerm, "IDENT").Display("Material effect term"),
  MD_MEMBER(CPuppetMaterialEffectAnimEvent, pme_idAttachment, "IDENT").Display("Attachment"),
};
constexpr SDeclMember _admMeleeDamage[] = {
  MD_MEMBER(CMeleeDamageAnimEvent, mdae_idBlast, "IDENT").Display("Blast name"),
};
// The rows carry no default values. A new step event gets its attachment "Error" and its foot type
// SFT_IGNORE from the initialisers in the class.
constexpr SDeclMember _admStep[] = {
  MD_MEMBER(CAnimEventStep, aes_idAttachment, "IDENT").Display("Attachment"),
  MD_MEMBER(CAnimEventStep, aes_sftStepFootType, "StepFootType").Display("Step foot type"),
};
constexpr SDeclMember _admReleaseSpawnee[] = {
  MD_MEMBER(CPuppetReleaseSpawneeAnimEvent, psae_idAttachment, "IDENT").Display("Attachment"),
};
// The tool's type is given by number, not by name: mdByIndex(0) stands for the record made with
// number 0 in _adrPuppetAnimEvents, the Ptr<CCharacterTool> smart pointer. The period is a plain
// FLOAT and can be named directly.
constexpr SDeclMember _admDrawTool[] = {
  MD_MEMBER(CDrawToolAnimEvent, dtae_fDrawingPeriod, "FLOAT").Display("Drawing period"),
  MD_MEMBER(CDrawToolAnimEvent, dtae_pctTool, mdByIndex(0)).Display("Specific tool"),
};
constexpr SDeclMember _admStoreTool[] = {
  MD_MEMBER(CStoreToolAnimEvent, stae_fStoringPeriod, "FLOAT").Display("Storing period"),
};
constexpr SDeclMember _admAttachTool[] = {
  MD_MEMBER(CAttachToolAnimEvent, atae_fLerpPeriod, "FLOAT").Display("Lerp period"),
};
// Show and hide hold the same kind of data but cannot share one table, because MD_MEMBER ties a
// row to a member of one class: saae_idAttachment here, haae_idAttachment in the next table.
constexpr SDeclMember _admShowAttachment[] = {
  MD_MEMBER(CShowAttachmentAnimEvent, saae_idAttachment, "IDENT").Display("Attachment"),
};
constexpr SDeclMember _admHideAttachment[] = {
  MD_MEMBER(CHideAttachmentAnimEvent, haae_idAttachment, "IDENT").Display("Attachment"),
};
// mdByIndex(1) stands for the CShaderModifier* record, number 1 in _adrPuppetAnimEvents. MDF_OWNS
// tells the reflection what the destructor of the event also relies on: the modifier belongs to
// this event alone. The flag and the obDeleteObject call in the destructor have to change
// together.
constexpr SDeclMember _admShaderModifier[] = {
  MD_MEMBER(CShaderModifierAnimEvent, smae_psmModifier, mdByIndex(1)).Display("Modifier").Alias("1").Flags(MDF_OWNS),
};
constexpr SDeclMember _admVedOzi[] = {
  MD_MEMBER(CVedOziDestroyTargetAnimEvent, m_bTarget1, "BOOL").Display("Target 1"),
};

// The two pointer types come first, and their numbers 0 and 1 equal their positions in the array.
// The member tables refer to them by these numbers, so new records belong after them, not before.
// Kinds without data of their own, such as the ragdoll or the detach event, simply have no Members
// call. A FormerName here differs from the present name only in its first letter, as
// SAnimEventStep does from CAnimEventStep; it has to stay as long as files with the old name are
// to be read.
constexpr SDeclRecord _adrPuppetAnimEvents[] = {
  mdSmartPointerType(0, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdPointerType(1, "CShaderModifier*", "CShaderModifier"),
  mdStruct<CPuppetFireAnimEvent>("CPuppetFireAnimEvent").Base("CAnimEvent").Format(5).Display("Puppet shoot blast")
    .FormerName("SPuppetFireAnimEvent").Members(_admFire),
  mdStruct<CPuppetMaterialEffectAnimEvent>("CPuppetMaterialEffectAnimEvent").Base("CAnimEvent").Format(2)
    .Display("Puppet material effect").Members(_admMaterialEffect),
  mdStruct<CMeleeDamageAnimEvent>("CMeleeDamageAnimEvent").Base("CAnimEvent").Format(5)
    .Display("Legged puppet melee damage").FormerName("SMeleeDamageAnimEvent").Members(_admMeleeDamage),
  mdStruct<CRagdollAnimEvent>("CRagdollAnimEvent").Base("CAnimEvent").Format(4).Display("Legged puppet ragdoll")
    .FormerName("SRagdollAnimEvent"),
  mdStruct<CAnimEventStep>("CAnimEventStep").Base("CAnimEvent").Format(5).Display("Legged puppet step")
    .FormerName("SAnimEventStep").Members(_admStep),
  mdStruct<CPuppetReleaseSpawneeAnimEvent>("CPuppetReleaseSpawneeAnimEvent").Base("CAnimEvent").Format(2)
    .Display("Release spawnee").FormerName("SPuppetReleaseSpawneeAnimEvent").Members(_admReleaseSpawnee),
  mdStruct<CDrawToolAnimEvent>("CDrawToolAnimEvent").Base("CAnimEvent").Format(2).Display("Draw tool")
    .Members(_admDrawTool),
  mdStruct<CStoreToolAnimEvent>("CStoreToolAnimEvent").Base("CAnimEvent").Format(1).Display("Store tool")
    .Members(_admStoreTool),
  mdStruct<CAttachToolAnimEvent>("CAttachToolAnimEvent").Base("CAnimEvent").Format(1).Display("Attach tool")
    .Members(_admAttachTool),
  mdStruct<CDetachToolAnimEvent>("CDetachToolAnimEvent").Base("CAnimEvent").Format(1).Display("Detach tool"),
  mdStruct<CPuppetDisappearAnimEvent>("CPuppetDisappearAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Puppet: disappear"),
  mdStruct<CPuppetAppearAnimEvent>("CPuppetAppearAnimEvent").Base("CAnimEvent").Format(1).Display("Puppet: appear"),
  mdStruct<CThrowDeathToolsAnimEvent>("CThrowDeathToolsAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Throw tools upon death"),
  mdStruct<CShowAttachmentAnimEvent>("CShowAttachmentAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Show attachment").Members(_admShowAttachment),
  mdStruct<CHideAttachmentAnimEvent>("CHideAttachmentAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Hide attachment").Members(_admHideAttachment),
  mdStruct<CPuppetExplodeAnimEvent>("CPuppetExplodeAnimEvent").Base("CAnimEvent").Format(1).Display("Puppet explode"),
  mdStruct<CShaderModifierAnimEvent>("CShaderModifierAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Shader modifier").Members(_admShaderModifier),
  mdStruct<CVedOziDestroyTargetAnimEvent>("CVedOziDestroyTargetAnimEvent").Base("CAnimEvent").Format(1)
    .Display("VedOzi destroy target").Members(_admVedOzi),
};

}  // namespace

// Hands the whole table to the reflection. The arrays sit in an unnamed namespace and cannot be
// reached from another source file, so this line has to stay in the same file as they do.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/AnimEvents", _adrPuppetAnimEvents);
