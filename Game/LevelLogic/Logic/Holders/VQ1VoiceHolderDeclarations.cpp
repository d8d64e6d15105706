// The voice holder and its placed record as the reflection sees them.
#include "Game/LevelLogic/Logic/Holders/VQ1VoiceHolderEntity.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1VoiceHolderProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1VoiceHolderProperties>(); }
CDataType *CVQ1VoiceHolderEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1VoiceHolderEntity>(); }

// The box starts at the placement and rises to 0.5, matching the half-metre marker that OnCreate
// raises by 0.25.
Box3f CVQ1VoiceHolderProperties::GetEditorBox(void) { return Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }

namespace {
// "Max trigs" is copied into the entity's countdown: 1 allows a single play, 0 makes a holder that
// reacts to nothing, and a negative number is never counted down.
constexpr SDeclMember _admVoiceHolderProperties[] = {
  MD_MEMBER(CVQ1VoiceHolderProperties, ep_pbsSound, mdByIndex(1)).Display("Message"),
  MD_MEMBER(CVQ1VoiceHolderProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1VoiceHolderProperties, ep_ctMaxTrigs, "INDEX").Display("Max trigs"),
};
// en_ctMaxTrigs holds the uses still left and is not excluded from saving as the marker is, so a
// partly used holder does not start over when loaded.
constexpr SDeclMember _admVoiceHolder[] = {
  MD_MEMBER(CVQ1VoiceHolderEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1VoiceHolderEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CVQ1VoiceHolderEntity, en_pbsSound, mdByIndex(1)),
  MD_MEMBER(CVQ1VoiceHolderEntity, en_bActive, "BOOL"),
  MD_MEMBER(CVQ1VoiceHolderEntity, en_ctMaxTrigs, "INDEX"),
};
// Index 0 types the marker handle and index 1 the sound pointer; the mdByIndex calls above depend
// on these numbers.
constexpr SDeclRecord _adrVoiceHolder[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CVQ1VoiceHolderProperties>("CVQ1VoiceHolderProperties").Base("SBaseProperties")
    .Display("VQ1 VoiceHolder").Members(_admVoiceHolderProperties),
  mdStruct<CVQ1VoiceHolderEntity>("CVQ1VoiceHolderEntity").Base("SBaseEntity").Members(_admVoiceHolder),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1VoiceHolderEntity", _adrVoiceHolder);
