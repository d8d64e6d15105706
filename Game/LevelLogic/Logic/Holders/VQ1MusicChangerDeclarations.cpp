// The music changer and its placed record as the reflection sees them, and
// the repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Holders/VQ1MusicChangerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1MusicChangerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1MusicChangerProperties>(); }
CDataType *CVQ1MusicChangerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MusicChangerEntity>(); }

// Centred like the marker, which OnCreate puts at the placement without raising it.
Box3f CVQ1MusicChangerProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

// Repairs the record itself, so OnCreate later copies a usable volume into the entity.
void CVQ1MusicChangerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fVolume = gmSafeFloat(ep_fVolume, 1.0f, "CVQ1MusicChangerProperties", "ep_fVolume");
}

// An entity read from a file brings its own volume rather than taking the record's, so it needs
// the same repair.
void CVQ1MusicChangerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // The fallback 1.0 equals the member's initial value; change both together.
  en_fVolume = gmSafeFloat(en_fVolume, 1.0f, "CVQ1MusicChangerEntity", "en_fVolume");
}

namespace {
// The last text of each entry is separate from the name the world information knows. MT_LIGHT is
// "light" here, but vq1MusicKindName turns it into "Relaxing", so editing one does not change the
// other. A new kind needs an entry here and a name there.
constexpr SDeclEnumEntry _adeeMusicType[] = {
  {MT_LIGHT, "MT_LIGHT", "light"},
  {MT_MEDIUM, "MT_MEDIUM", "medium"},
  {MT_HEAVY, "MT_HEAVY", "heavy"},
  {MT_EVENT, "MT_EVENT", "event"},
  {MT_CONTINUOUS, "MT_CONTINUOUS", "continuous"},
};
// The type text "VQ1MusicType" must match the name given to mdEnum in the record table below.
constexpr SDeclMember _admMusicChangerProperties[] = {
  MD_MEMBER(CVQ1MusicChangerProperties, ep_pbsMusic, mdByIndex(1)).Display("Music"),
  MD_MEMBER(CVQ1MusicChangerProperties, ep_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CVQ1MusicChangerProperties, ep_mtType, "VQ1MusicType").Display("Type"),
  MD_MEMBER(CVQ1MusicChangerProperties, ep_bForceStart, "BOOL").Display("Force start"),
};
// The settings carry no flag and the marker does: its handle is neither saved nor copied, and a
// loaded changer makes a new marker from en_qvPlaced.
constexpr SDeclMember _admMusicChanger[] = {
  MD_MEMBER(CVQ1MusicChangerEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1MusicChangerEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CVQ1MusicChangerEntity, en_pbsMusic, mdByIndex(1)),
  MD_MEMBER(CVQ1MusicChangerEntity, en_fVolume, "FLOAT"),
  MD_MEMBER(CVQ1MusicChangerEntity, en_mtType, "VQ1MusicType"),
  MD_MEMBER(CVQ1MusicChangerEntity, en_bForceStart, "BOOL"),
};
// Index 1 is the sound pointer used by both classes, and index 0 the marker handle used by the
// entity alone. Renumbering a type here means renumbering each mdByIndex that names it.
constexpr SDeclRecord _adrMusicChanger[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdEnum<VQ1MusicType>("VQ1MusicType", _adeeMusicType),
  mdStruct<CVQ1MusicChangerProperties>("CVQ1MusicChangerProperties").Base("SBaseProperties")
    .Display("VQ1 Music changer").Members(_admMusicChangerProperties),
  mdStruct<CVQ1MusicChangerEntity>("CVQ1MusicChangerEntity").Base("SBaseEntity").Members(_admMusicChanger),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1MusicChangerEntity", _adrMusicChanger);
