// The first-episode effect marker and its placed record as the reflection
// sees them, and the repair of values read from world files and saved games.
#include "Game/Environment/Effects/VQ1EffectMarkerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

// Makes the effect marker and its placed record visible to the reflection and repairs what was
// read into them. Two enum tables give each type a value, a name and an editor label, and the
// basic effect table also serves as the list of accepted values. Both mdPostRead methods run the
// base class's step first, then check the two types, then pass each float through gmSafeFloat with
// a fixed fallback. The member tables and the record table at the end refer to one another by
// small indices and by type name strings, so these have to change together.
CDataType *CVQ1EffectMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1EffectMarkerProperties>(); }
CDataType *CVQ1EffectMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1EffectMarkerEntity>(); }

namespace {
// The fifteen values run from 0 to 14 without a gap, and mdPostRead depends on that: it checks
// only the first and last enumerator. A type added after EMT_GLARE needs its entry here and a new
// upper bound in both mdPostRead methods, or stored markers of the new type would fall back to
// EMT_NONE.
constexpr SDeclEnumEntry _adeeEffectMarkerType[] = {
  {EMT_NONE, "EMT_NONE", "None"},
  {EMT_PLAYER_APPEAR, "EMT_PLAYER_APPEAR", "Player appear"},
  {EMT_APPEARING_BIG_BLUE_FLARE, "EMT_APPEARING_BIG_BLUE_FLARE", "Appear big blue flare"},
  {EMT_BLEND_MODELS, "EMT_BLEND_MODELS", "Blend two models"},
  {EMT_DISAPPEAR_MODEL, "EMT_DISAPPEAR_MODEL", "Disappear model"},
  {EMT_APPEAR_MODEL, "EMT_APPEAR_MODEL", "Appear model"},
  {EMT_HIDE_ENTITY, "EMT_HIDE_ENTITY", "Hide entity"},
  {EMT_SHOW_ENTITY, "EMT_SHOW_ENTITY", "Show entity"},
  {EMT_SHAKE_IT_BABY, "EMT_SHAKE_IT_BABY", "Shake it baby"},
  {EMT_APPEAR_DISAPPEAR, "EMT_APPEAR_DISAPPEAR", "Appear or Disappear model"},
  {EMT_SET_PLACEMENT, "EMT_SET_PLACEMENT", "Teleport"},
  {EMT_SET_PARENT, "EMT_SET_PARENT", "Set parent"},
  {EMT_CLEAR_PARENT, "EMT_CLEAR_PARENT", "Clear parent"},
  {EMT_BASIC_EFFECT, "EMT_BASIC_EFFECT", "Basic effect"},
  {EMT_GLARE, "EMT_GLARE", "Glare"},
};
// In the order the editor lists them.
constexpr SDeclEnumEntry _adeeBasicEffectType[] = {
  {BET_NONE, "BET_NONE", "None"},
  {BET_ROCKET, "BET_ROCKET", "Rocket"},
  {BET_ROCKET_PLANE, "BET_ROCKET_PLANE", "Rocket plane"},
  {BET_GRENADE, "BET_GRENADE", "Grenade"},
  {BET_GRENADE_PLANE, "BET_GRENADE_PLANE", "Grenade plane"},
  {BET_EXPLOSIONSTAIN, "BET_EXPLOSIONSTAIN", "Explosion stain"},
  {BET_SHOCKWAVE, "BET_SHOCKWAVE", "Shockwave"},
  {BET_LASERWAVE, "BET_LASERWAVE", "Laserwave"},
  {BET_BLOODSPILL, "BET_BLOODSPILL", "Blood spill"},
  {BET_BLOODSTAIN, "BET_BLOODSTAIN", "Blood stain"},
  {BET_BLOODSTAINGROW, "BET_BLOODSTAINGROW", "Blood stain grow"},
  {BET_BLOODEXPLODE, "BET_BLOODEXPLODE", "Blood explode"},
  {BET_CANNON, "BET_CANNON", "Cannon"},
  {BET_CANNON_PLANE, "BET_CANNON_PLANE", "Cannon plane"},
  {BET_CANNONEXPLOSIONSTAIN, "BET_CANNONEXPLOSIONSTAIN", "Cannon explosion stain"},
  {BET_CANNONSHOCKWAVE, "BET_CANNONSHOCKWAVE", "Cannon shockwave"},
  {BET_TELEPORT, "BET_TELEPORT", "Teleport"},
  {BET_BOMB, "BET_BOMB", "Bomb"},
  {BET_BULLETTRAIL, "BET_BULLETTRAIL", "Bullet trail"},
  {BET_GIZMO_SPLASH_FX, "BET_GIZMO_SPLASH_FX", "Gizmo splash fx"},
  {BET_GIZMOSTAIN, "BET_GIZMOSTAIN", "Gizmo stain"},
  {BET_BULLETSTAINSTONE, "BET_BULLETSTAINSTONE", "Bullet stain stone"},
  {BET_BULLETSTAINSAND, "BET_BULLETSTAINSAND", "Bullet stain sand"},
  {BET_BULLETSTAINWATER, "BET_BULLETSTAINWATER", "Bullet stain water"},
  {BET_BULLETSTAINUNDERWATER, "BET_BULLETSTAINUNDERWATER", "Bullet stain underwater"},
  {BET_BULLETSTAINSTONENOSOUND, "BET_BULLETSTAINSTONENOSOUND", "Bullet stain stonenosound"},
  {BET_BULLETSTAINSANDNOSOUND, "BET_BULLETSTAINSANDNOSOUND", "Bullet stain sand no sound"},
  {BET_BULLETSTAINWATERNOSOUND, "BET_BULLETSTAINWATERNOSOUND", "Bullet stain water no sound"},
  {BET_BULLETSTAINUNDERWATERNOSOUND, "BET_BULLETSTAINUNDERWATERNOSOUND", "Bullet stain underwater no sound"},
  {BET_BULLETSTAINREDSAND, "BET_BULLETSTAINREDSAND", "Bullet stain red sand"},
  {BET_BULLETSTAINREDSANDNOSOUND, "BET_BULLETSTAINREDSANDNOSOUND", "Bullet stain red sand no sound"},
  {BET_LIGHT_CANNON, "BET_LIGHT_CANNON", "Light cannon"},
  {BET_CANNON_NOLIGHT, "BET_CANNON_NOLIGHT", "Cannon no light"},
  {BET_BULLETSTAINGRASS, "BET_BULLETSTAINGRASS", "Bullet stain grass"},
  {BET_BULLETSTAINWOOD, "BET_BULLETSTAINWOOD", "Bullet stain wood"},
  {BET_BULLETSTAINGRASSNOSOUND, "BET_BULLETSTAINGRASSNOSOUND", "Bullet stain grass no sound"},
  {BET_BULLETSTAINWOODNOSOUND, "BET_BULLETSTAINWOODNOSOUND", "Bullet stain wood no sound"},
  {BET_EXPLOSION_DEBRIS, "BET_EXPLOSION_DEBRIS", "Explosion debris"},
  {BET_EXPLOSION_SMOKE, "BET_EXPLOSION_SMOKE", "Explosion smoke"},
  {BET_SUMMONERSTAREXPLOSION, "BET_SUMMONERSTAREXPLOSION", "Summoner star explosion"},
  {BET_COLLECT_ENERGY, "BET_COLLECT_ENERGY", "Collect energy"},
  {BET_GROWING_SWIRL, "BET_GROWING_SWIRL", "Growing swirl"},
  {BET_DISAPPEAR_DUST, "BET_DISAPPEAR_DUST", "Disappear dust"},
  {BET_DUST_FALL, "BET_DUST_FALL", "Dust fall"},
  {BET_BULLETSTAINSNOW, "BET_BULLETSTAINSNOW", "Bullet stain snow"},
  {BET_BULLETSTAINSNOWNOSOUND, "BET_BULLETSTAINSNOWNOSOUND", "Bullet stain snow no sound"},
};
}  // namespace

// Searches the table the editor list is built from, so a type missing there is also refused when
// read. The accepted values are 0 to 7, 10 to 22, 30 to 50 and 52 to 55. The scan is linear
// because the entries are not sorted by value: BET_BLOODSTAINGROW (19) stands before
// BET_BLOODEXPLODE (12).
BOOL fxIsBasicEffectType(SLONG sl) {
  for (const SDeclEnumEntry &dee : _adeeBasicEffectType) {
    // For 19 the scan stops at the blood stain grow entry; for 8 no entry matches and the loop
    // runs out.
    if (dee.dee_slValue == sl) return TRUE;
  }
  // Reached for the values in the gaps, such as 9, 29 or 51, as well as for negative ones and
  // those above 55.
  return FALSE;
}

// Works in place on the record's fields. OnCreate of the entity copies these settings without
// checks of its own, so a bad value has to be replaced here before an entity is made from the
// record.
void CVQ1EffectMarkerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  // The class and field names go along with each call so that a repair can be reported against the
  // exact member. A renamed member needs its string changed by hand.
  const char *strClass = "CVQ1EffectMarkerProperties";
  // A range check is enough for this enum: 14 is kept, while 15 or -1 becomes EMT_NONE, a type for
  // which the entity's HandleEvent does nothing.
  ep_emtType = (VQ1EffectMarkerType)gmSafeEnum(ep_emtType, EMT_NONE, EMT_GLARE, EMT_NONE, strClass, "ep_emtType");
  // A range check from 0 to 55 would let 8 or 51 through, so membership in the table is tested
  // instead. BET_NONE is an entry and is kept, although the fallback is BET_ROCKET.
  if (!fxIsBasicEffectType(ep_betType)) {
    // This branch does its own reporting, since no gmSafe call is involved. The text names the
    // value assigned on the next line and must follow it when the fallback changes.
    gmReportValueRepair(strClass, "ep_betType", "BET_ROCKET");
    ep_betType = BET_ROCKET;
  }
  // The fallback numbers in this block repeat the member initialisers in the header, so a repaired
  // field equals that of a freshly made record. For instance, a NaN life time becomes 10.0. A
  // default changed in one place has to be changed in the other.
  ep_fEffectLife = gmSafeFloat(ep_fEffectLife, 10.0f, strClass, "ep_fEffectLife");
  ep_fShakeFalloff = gmSafeFloat(ep_fShakeFalloff, 250.0f, strClass, "ep_fShakeFalloff");
  ep_fShakeFade = gmSafeFloat(ep_fShakeFade, 3.0f, strClass, "ep_fShakeFade");
  ep_fShakeIntensityY = gmSafeFloat(ep_fShakeIntensityY, 0.1f, strClass, "ep_fShakeIntensityY");
  ep_fShakeFrequencyY = gmSafeFloat(ep_fShakeFrequencyY, 5.0f, strClass, "ep_fShakeFrequencyY");
  ep_fShakeIntensityB = gmSafeFloat(ep_fShakeIntensityB, 2.5f, strClass, "ep_fShakeIntensityB");
  ep_fShakeFrequencyB = gmSafeFloat(ep_fShakeFrequencyB, 7.2f, strClass, "ep_fShakeFrequencyB");
  ep_fShakeIntensityZ = gmSafeFloat(ep_fShakeIntensityZ, 0.0f, strClass, "ep_fShakeIntensityZ");
  ep_fShakeFrequencyZ = gmSafeFloat(ep_fShakeFrequencyZ, 5.0f, strClass, "ep_fShakeFrequencyZ");
  ep_fStretch = gmSafeFloat(ep_fStretch, 1.0f, strClass, "ep_fStretch");
}

// The entity's settings are saved in their own right, apart from the record's, so repairing the
// record alone would not cover values read from a saved entity.
void CVQ1EffectMarkerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1EffectMarkerEntity";
  en_emtType = (VQ1EffectMarkerType)gmSafeEnum(en_emtType, EMT_NONE, EMT_GLARE, EMT_NONE, strClass, "en_emtType");
  // Same table test as for the record; a stored 23 is replaced with BET_ROCKET here too.
  if (!fxIsBasicEffectType(en_betType)) {
    gmReportValueRepair(strClass, "en_betType", "BET_ROCKET");
    en_betType = BET_ROCKET;
  }
  // These fallbacks match those of the record one for one, so a field damaged in either object
  // ends with the same value.
  en_fEffectLife = gmSafeFloat(en_fEffectLife, 10.0f, strClass, "en_fEffectLife");
  en_fShakeFalloff = gmSafeFloat(en_fShakeFalloff, 250.0f, strClass, "en_fShakeFalloff");
  en_fShakeFade = gmSafeFloat(en_fShakeFade, 3.0f, strClass, "en_fShakeFade");
  en_fShakeIntensityY = gmSafeFloat(en_fShakeIntensityY, 0.1f, strClass, "en_fShakeIntensityY");
  en_fShakeFrequencyY = gmSafeFloat(en_fShakeFrequencyY, 5.0f, strClass, "en_fShakeFrequencyY");
  en_fShakeIntensityB = gmSafeFloat(en_fShakeIntensityB, 2.5f, strClass, "en_fShakeIntensityB");
  en_fShakeFrequencyB = gmSafeFloat(en_fShakeFrequencyB, 7.2f, strClass, "en_fShakeFrequencyB");
  en_fShakeIntensityZ = gmSafeFloat(en_fShakeIntensityZ, 0.0f, strClass, "en_fShakeIntensityZ");
  en_fShakeFrequencyZ = gmSafeFloat(en_fShakeFrequencyZ, 5.0f, strClass, "en_fShakeFrequencyZ");
  en_fStretch = gmSafeFloat(en_fStretch, 1.0f, strClass, "en_fStretch");
}

namespace {
// The three links use index 0, a handle to another record, because in the editor a marker points
// at placed records; the entity holds entity handles instead. The labels shown to the user are set
// here and not on the entity's members.
constexpr SDeclMember _admEffectMarkerProperties[] = {
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_hepTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_emtType, "VQ1EffectMarkerType").Display("Effect type"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_hepModel, mdByIndex(0)).Display("FX Entity 1"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fEffectLife, "FLOAT").Display("FX Life time"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_hepModel2, mdByIndex(0)).Display("FX Entity 2"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeFalloff, "FLOAT").Display("Shake fall off"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeFade, "FLOAT").Display("Shake fade"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeIntensityY, "FLOAT").Display("Shake intensity Y"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeFrequencyY, "FLOAT").Display("Shake frequency Y"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeIntensityB, "FLOAT").Display("Shake intensity B"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeFrequencyB, "FLOAT").Display("Shake frequency B"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeIntensityZ, "FLOAT").Display("Shake intensity Z"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fShakeFrequencyZ, "FLOAT").Display("Shake frequency Z"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_betType, "VQ1BasicEffectType").Display("Basic effect type"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CVQ1EffectMarkerProperties, ep_colColor, "COLOR").Display("FX color"),
};
// The renderable is owned through a plain pointer and is left out of saving and copying: a copied
// pointer would give two entities the same object to delete. The other members carry no such flag,
// which is why mdPostRead has to check them. The links use index 1, handles to entities.
constexpr SDeclMember _admEffectMarkerEntity[] = {
  MD_MEMBER(CVQ1EffectMarkerEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_henTarget, mdByIndex(1)),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_emtType, "VQ1EffectMarkerType"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_henModel, mdByIndex(1)),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fEffectLife, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_henModel2, mdByIndex(1)),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeFalloff, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeFade, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeIntensityY, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeFrequencyY, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeIntensityB, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeFrequencyB, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeIntensityZ, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fShakeFrequencyZ, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_betType, "VQ1BasicEffectType"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_fStretch, "FLOAT"),
  MD_MEMBER(CVQ1EffectMarkerEntity, en_colColor, "COLOR"),
};
// Indices 0, 1 and 2 are what mdByIndex in the two member tables refers to; renumbering one here
// without the other would give members the wrong type. The enum names must likewise equal the
// strings in the member tables.
constexpr SDeclRecord _adrEffectMarker[] = {
  mdHandleType(0, "Handle<SBaseProperties>", "SBaseProperties"),
  mdHandleType(1, "Handle<SBaseEntity>", "SBaseEntity"),
  mdPointerType(2, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdEnum<VQ1EffectMarkerType>("VQ1EffectMarkerType", _adeeEffectMarkerType).Display("VQ1 effect marker type"),
  mdEnum<VQ1BasicEffectType>("VQ1BasicEffectType", _adeeBasicEffectType).Display("VQ1 basic effect type"),
  mdStruct<CVQ1EffectMarkerProperties>("CVQ1EffectMarkerProperties").Base("SBaseProperties")
    .Display("VQ1 Effect Marker").Members(_admEffectMarkerProperties),
  mdStruct<CVQ1EffectMarkerEntity>("CVQ1EffectMarkerEntity").Base("SBaseEntity").Display("VQ1 Effect Marker")
    .Members(_admEffectMarkerEntity),
};
}  // namespace
// Stands after the tables because it takes the record array by name, and that array is local to
// this source.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Effects/VQ1EffectMarker", _adrEffectMarker);
