// The reflection of the player puppet, its properties, its parameters and
// its enumerations.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Puppet/PlayerPuppetFunctionDeclarations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

// Each override names its own class, so a caller holding only a base pointer still gets the type
// of the object itself; OnAddLife pairs its handle with the type found this way.
CDataType *CPlayerPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CPlayerPuppetProperties>(); }
CDataType *CPlayerPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CPlayerPuppetEntity>(); }
CDataType *CPlayerPuppetParams::mdGetDataType(void) const { return mdTypeOf<CPlayerPuppetParams>(); }

namespace {

// Members that peers keep equal carry this hint.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};

// Bits that may be combined, so they are registered with mdFlagSet and not mdEnum.
// en_ulPlayerPuppetFlags holds them and carries no sync hint; SetPlayerFlags replaces the whole
// word, so a caller changing one bit has to read the others first.
constexpr SDeclEnumEntry _adeePlayerPuppetFlags[] = {
  {PPF_SAWQUICKSAVEHINT, "PPF_SAWQUICKSAVEHINT", ""},
  {PPF_SAWSNIPERZOOMHINT, "PPF_SAWSNIPERZOOMHINT", ""},
  {PPF_SHOWPLAYERLIST, "PPF_SHOWPLAYERLIST", ""},
  {PPF_VOTING_MODE, "PPF_VOTING_MODE", ""},
};
// Combinable bits, kept in the synced en_ulCheatFlags. SetCheatFlags acts at once only on a change
// of fly or ghost, and ghost wins: if both pass the filter from a cleared state, ApplyFlyFlag
// returns early and ApplyGhostFlag, given a body, clears the fly bit.
constexpr SDeclEnumEntry _adeePlayerCheatFlags[] = {
  {PCF_GHOST, "PCF_GHOST", "Ghost"},
  {PCF_FLY, "PCF_FLY", "Fly"},
  {PCF_GOD, "PCF_GOD", "God"},
  {PCF_INVISIBLE, "PCF_INVISIBLE", "Invisible"},
  {PCF_UNLIMITED_TIME_IN_PAST, "PCF_UNLIMITED_TIME_IN_PAST", "Unlimited time in past"},
  {PCF_INFINITE_AMMO, "PCF_INFINITE_AMMO", "Inifite ammo"},
  {PCF_TURBO, "PCF_TURBO", "Turbo"},
  {PCF_AUTO_AIMING, "PCF_AUTO_AIMING", "Auto aiming"},
};
// One state at a time, hence mdEnum. GiveAllCheat moves only FLS_UNAVAILABLE to FLS_OFF, so a
// flashlight already in another state keeps it.
constexpr SDeclEnumEntry _adeeFlashLightState[] = {
  {FLS_UNAVAILABLE, "FLS_UNAVAILABLE", ""},
  {FLS_OFF, "FLS_OFF", ""},
  {FLS_PLAINLIGHT, "FLS_PLAINLIGHT", ""},
  {FLS_BLACKLIGHT, "FLS_BLACKLIGHT", ""},
};
// SetProfileData takes a received value only between ACW_OFF and ACW_ONLY_IF_STRONGER and
// otherwise falls back to ACW_ON. An entry added beyond either end would be refused there until
// that range is widened too.
constexpr SDeclEnumEntry _adeeAutoChangeWeapon[] = {
  {ACW_OFF, "ACW_OFF", ""},
  {ACW_ON, "ACW_ON", ""},
  {ACW_ONLY_IF_NEW, "ACW_ONLY_IF_NEW", ""},
  {ACW_ONLY_IF_STRONGER, "ACW_ONLY_IF_STRONGER", ""},
};

// Owned objects without a reflected form (text queue, vibration sources,
// material mixer, power-up manager, flashlight, automatic actions) are
// made again by the constructor and the set-up, so they are not listed.
#define PPM(Member, dtlType) MD_MEMBER(CPlayerPuppetEntity, Member, dtlType)
// Types are given by name, or by mdByIndex as a position in _adrPlayerPuppet: en_pfntBig uses 0,
// the CFont pointer. OnNetUpdateReceived notices a change by comparing a synced member with an
// unsynced twin, as en_ubDamageCountNet with en_ubDamageCountLocal. If the server's count goes
// from 3 to 4 while the local one is 3, the client reacts once and stores 4. Hinting the local
// twin as well could make both arrive equal, and the change would go unseen.
constexpr SDeclMember _admPlayerPuppetEntity[] = {
  // HUD, texts and overlays.
  PPM(en_pfntBig, mdByIndex(0)),
  PPM(en_ptfxcfgNotification, mdByIndex(1)),
  PPM(en_ptfxcfgChangeLeftWeapon, mdByIndex(1)),
  PPM(en_hhudHeadUpDisplay, "Handle<CEntity>"),
  PPM(en_bRenderScores, "BOOL"),
  PPM(en_bShowChangeInWeaponsList, "BOOL"),
  PPM(en_bStarShapedWeaponList, "BOOL"),
  PPM(en_strTargetedPlayerName, "CString"),
  PPM(en_tmTargetedPlayerNameExpireTime, "Time"),
  PPM(en_ulPlayerPuppetFlags, "PlayerPuppetFlags"),
  // Weapons and hands.
  PPM(en_henCurrentRightHandWeapon, "Handle<CEntity>"),
  PPM(en_henCurrentLeftHandWeapon, "Handle<CEntity>"),
  PPM(en_wiLastSelectedWeapon, "WeaponIndex").Hints(_adhSync),
  PPM(en_wiDesiredLeftHandWeapon, "WeaponIndex").Hints(_adhSync),
  PPM(en_wiDesiredRightHandWeapon, "WeaponIndex").Hints(_adhSync),
  PPM(en_wiLastComboRightHandWeapon, "WeaponIndex").Hints(_adhSync),
  PPM(en_wiLastComboLeftHandWeapon, "WeaponIndex").Hints(_adhSync),
  PPM(en_tmLastWeaponChange, "Time"),
  PPM(en_tmLastGrenadeThrown, "Time"),
  PPM(en_fWeaponFOVMultiplier, "FLOAT"),
  PPM(en_mWeaponRelativeShootingPlacement, "Matrix34f"),
  // View.
  PPM(en_pmcCurrentPlayerModel, mdByIndex(2)),
  PPM(en_strCurrentPlayerName, "CString"),
  PPM(en_strCurrentCharacterModel, "CString"),
  PPM(en_henCurrentCamera, "Handle<CEntity>"),
  PPM(en_fLastPlayerYAbs, "FLOAT"),
  PPM(en_fEyesSpeedY, "FLOAT"),
  PPM(en_fEyesOffsetY, "FLOAT"),
  PPM(en_fWeapondSpeedY, "FLOAT"),
  PPM(en_fWeaponOffsetY, "FLOAT"),
  PPM(en_iMoveBankingDir, "INDEX"),
  PPM(en_fMoveBanking, "FLOAT"),
  PPM(en_fSideStepBanking, "FLOAT"),
  PPM(en_vLastDesiredLookDirEul, "Vector3f"),
  PPM(en_tmLastRiding, "Time"),
  // Freezing, wounds and effects.
  PPM(en_fFreezingRatio, "FLOAT"),
  PPM(en_tmFreezingDamageApply, "Time"),
  PPM(en_tmFreezingExhalation, "Time"),
  PPM(en_pbsExhalation, mdByIndex(3)),
  PPM(en_pefExhalation, mdByIndex(4)),
  PPM(en_tmWoundSound, "Time"),
  PPM(en_fWoundEffectStrength, "FLOAT"),
  PPM(en_fWoundEffectFadeOutSpeed, "FLOAT"),
  PPM(en_fBrovikDamageEffectStrength, "FLOAT"),
  PPM(en_iFlyBySoundSourceCounter, "INDEX"),
  PPM(en_iFreeVibrationSource, "INDEX"),
  // Inventory, power-ups and lives.
  PPM(en_piPlayerInventory, "CPlayerInventory").Hints(_adhSync),
  PPM(en_fJumpPowerupJumpMultiplier, "FLOAT").Hints(_adhSync),
  PPM(en_fJumpPowerupAirControlPeriod, "FLOAT").Hints(_adhSync),
  PPM(en_fJumpPowerupAirControlFactor, "FLOAT").Hints(_adhSync),
  PPM(en_fJumpPowerupVelocityMultiplier, "FLOAT").Hints(_adhSync),
  PPM(en_tmLifeAdded, "Time"),
  PPM(en_bLifeAddedByScore, "BOOL"),
  PPM(en_slCrossingHealth, "SLONG"),
  PPM(en_slCrossingArmor, "SLONG"),
  // Profile, cheats and scores.
  PPM(en_strPlayerName, "CString").Hints(_adhSync),
  PPM(en_strMultiPlayerCharacterModel, "CString").Hints(_adhSync),
  PPM(en_bMultiPlayerCharacterMale, "BOOL").Hints(_adhSync),
  PPM(en_iAutoAiming, "INDEX").Hints(_adhSync),
  PPM(en_bAutoChangeWeapon, "BOOL").Hints(_adhSync),
  PPM(en_acwAutoChangeWeapon, "AutoChangeWeapon").Hints(_adhSync),
  PPM(en_bViewBobbing, "BOOL").Hints(_adhSync),
  PPM(en_bPickItemsOnlyWhenNeeded, "BOOL").Hints(_adhSync),
  PPM(en_ulCheatFlags, "PlayerCheatFlags").Hints(_adhSync),
  PPM(en_slDeaths, "SLONG").Hints(_adhSync),
  PPM(en_slCustomData, "SLONG"),
  PPM(en_henCurrentChapter, "Handle<CEntity>").Hints(_adhSync),
  PPM(en_bFirstStep, "BOOL"),
  // Network and damage.
  PPM(en_iPing, "INDEX").Hints(_adhSync),
  PPM(en_tmNextPingUpdate, "Time"),
  PPM(en_bNetDisappeared, "BOOL").Hints(_adhSync),
  PPM(en_sbLastDamageH, "SBYTE").Hints(_adhSync),
  PPM(en_ubDamageCountNet, "UBYTE").Hints(_adhSync),
  PPM(en_ubDamageCountLocal, "UBYTE"),
  PPM(en_slLastAppliedDamage, "SLONG").Hints(_adhSync),
  PPM(en_flsFlashlight, "FlashLightState"),
  PPM(en_fCurrentFlashlightHeading, "FLOAT"),
  PPM(en_fCurrentFlashlightOffsetX, "FLOAT"),
};
#undef PPM

// Unlike PPM, this also gives each member a display text. Both macros are undefined right after
// their table, so the short names stay out of the rest of the file.
#define PPP(Member, dtlType, strDisplay) MD_MEMBER(CPlayerPuppetParams, Member, dtlType).Display(strDisplay)
// None of these carries the sync hint: the values belong to a parameter resource, which
// LoadParamsByName obtains, and a missing player file just leaves the puppet without them. The
// first argument has to be spelled as the member is in the class, while the display text is free.
constexpr SDeclMember _admPlayerPuppetParams[] = {
  PPP(ppp_fMinBombThrowVelocity, "FLOAT", "Min bomb throw velocity"),
  PPP(ppp_fMaxBombThrowVelocity, "FLOAT", "Max bomb throw velocity"),
  PPP(ppp_fAddedPitchDeg, "FLOAT", "Added bomb throw pitch"),
  PPP(ppp_fMinBombThrowPitchDeg, "FLOAT", "Min bomb throw pitch"),
  PPP(ppp_fMaxBombThrowPitchDeg, "FLOAT", "Max bomb throw pitch"),
  PPP(ppp_fHandGreandeRecoil, "FLOAT", "Hand grenade recoil"),
  PPP(ppp_fFreezeTime, "FLOAT", "Freeze time"),
  PPP(ppp_fUnfrezeTime, "FLOAT", "Unfreeze time"),
  PPP(ppp_fFreezingDamagePerSec, "FLOAT", "Freezing damage per second"),
  PPP(ppp_fFreezingExhalePeriod, "FLOAT", "Freezing exhale period"),
  PPP(ppp_fViewDampingS, "FLOAT", "View damping ratio"),
  PPP(ppp_fViewDampingW0, "FLOAT", "View damping natural frequency"),
  PPP(ppp_fMaxMoveBanking, "FLOAT", "Max movement banking (degrees)"),
  PPP(ppp_fMaxSideStepBanking, "FLOAT", "Max sidestep banking (degrees)"),
  PPP(ppp_fViewAutoCenterDelay, "FLOAT", "View auto center delay"),
  PPP(ppp_fViewAutoCenterMultiplier, "FLOAT", "View auto center strength multiplier"),
  PPP(ppp_fSpeedPowerUpMultiplier, "FLOAT", "Speed power up multiplier"),
  PPP(ppp_pfntOverlay, mdByIndex(0), "Overlay font"),
  PPP(ppp_ptecNotification, mdByIndex(1), "Notification effect"),
  PPP(ppp_ptecChangeLeftWeapon, mdByIndex(1), "Choose left weapon"),
  PPP(ppp_pefExhalation, mdByIndex(4), "Exhalation effect"),
  PPP(ppp_pbsExhalation, mdByIndex(3), "Exhalation sound"),
  PPP(pwp_pvfxLandVibration, mdByIndex(5), "Land vibration"),
};
#undef PPP

// The list comes from a macro, so a method is added where that macro is defined, not here.
constexpr SDeclTypeLink _adtlPlayerPuppetMethods[] = {PLAYER_PUPPET_FUNCTION_LINKS};

// The order matters at the top: the first argument of each pointer type repeats its position, and
// mdByIndex in the member tables counts on it. A record put before them would make index 0 mean
// something other than the font pointer, so new ones belong after them. Bases are named by text,
// and CPlayerPuppetProperties lists no members of its own.
constexpr SDeclRecord _adrPlayerPuppet[] = {
  mdSmartPointerType(0, "Ptr<CFont>", "CFont"),
  mdSmartPointerType(1, "Ptr<CTextEffectConfiguration>", "CTextEffectConfiguration"),
  mdSmartPointerType(2, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(3, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(4, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(5, "Ptr<CVibrationFX>", "CVibrationFX"),
  PLAYER_PUPPET_FUNCTION_RECORDS,
  PLAYER_TEXT_FUNCTION_RECORDS,
  mdFlagSet<PlayerPuppetFlags>("PlayerPuppetFlags", _adeePlayerPuppetFlags),
  mdFlagSet<PlayerCheatFlags>("PlayerCheatFlags", _adeePlayerCheatFlags),
  mdEnum<FlashLightState>("FlashLightState", _adeeFlashLightState),
  mdEnum<AutoChangeWeapon>("AutoChangeWeapon", _adeeAutoChangeWeapon),
  mdStruct<CPlayerPuppetParams>("CPlayerPuppetParams").Base("CLeggedPuppetParams").FormerName("SPlayerPuppetParams")
    .Members(_admPlayerPuppetParams),
  mdStruct<CPlayerPuppetProperties>("CPlayerPuppetProperties").Base("CLeggedPuppetProperties")
    .Display("Player puppet").FormerName("SPlayerPuppetProperties"),
  mdStruct<CPlayerPuppetEntity>("CPlayerPuppetEntity").Base("CLeggedPuppetEntity").Display("Player puppet")
    .FormerName("SPlayerPuppetEntity").Members(_admPlayerPuppetEntity).Methods(_adtlPlayerPuppetMethods),
};

}  // namespace
// The tables above have internal linkage, so this block is what makes them known outside the file,
// under the project name and path given here.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Puppet/PlayerPuppet", _adrPlayerPuppet);
