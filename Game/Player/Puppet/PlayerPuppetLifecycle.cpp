// The player puppet's life: construction, set-up, reset, boot, shut-down,
// delete and destruction.
#include "Network/Interfaces/NetworkInterface.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Player/PowerUps/PowerUpManager.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/NetworkState.h"

// Makes only the parts that need neither world nor parameters; SetUpPlayer adds the text queue,
// sounds, breath effect and HUD when the entity is created.
CPlayerPuppetEntity::CPlayerPuppetEntity() {
  en_pmmMaterialMixer = new CMaterialMixer;
  en_ppumPowerUpManager = new CPowerUpManager;
  en_piPlayerInventory.pi_penOwner = this;
  // Holds until SetUpPlayer reads php_slMaxArmor, and stays in force when the puppet's parameters
  // are not of the player's kind.
  en_slArmorMax = 100;  // the player parameters' maximal armour
  // An object made with new and a data type is freed by obDeleteObject, not by a plain delete; the
  // vibration sources follow the same pairing.
  en_ppahAutoActionHandler = new (mdTypeOf<CVQ1PlayerAutoActionHandler>()) CVQ1PlayerAutoActionHandler(this);
}

// Frees the constructor's objects and the text queue. OnDelete may have freed the queue before,
// but it leaves the pointer null, and delete on null does nothing.
CPlayerPuppetEntity::~CPlayerPuppetEntity() {
  if (en_ppahAutoActionHandler != nullptr) obDeleteObject(en_ppahAutoActionHandler);
  en_ppahAutoActionHandler = nullptr;
  delete en_ppumPowerUpManager;
  en_ppumPowerUpManager = nullptr;
  delete en_pmmMaterialMixer;
  en_pmmMaterialMixer = nullptr;
  delete en_htqTextQueue;
  en_htqTextQueue = nullptr;
}

void CPlayerPuppetEntity::OnCreate(CEntityProperties *pep) {
  // Without the default model (content that ships none) the parameters' model stands in.
  const CString strDefaultModel = CString(plr_strModelFolder) + CString(plr_strDefaultModel);
  // Chosen before the base class's OnCreate so that GetModel can already answer it there. An empty
  // pointer makes GetModel fall back to CLeggedPuppetEntity.
  en_pmcCurrentPlayerModel = plrIsContentFileAvailable(strDefaultModel.ConstData())
                               ? resObtainModelConfiguration(strDefaultModel.ConstData(), 0)
                               : Ptr<CModelConfiguration>();
  CLeggedPuppetEntity::OnCreate(pep);
  // Comes before SetUpPlayer, which puts the vibration sources at the player's placement.
  if (pep != nullptr) en_qvPlacement = pep->GetAbsolutePlacement();
  SetUpPlayer(pep);
  // A new player puppet makes its brain.
  if (en_henBrain.Get() != nullptr) return;
  // Reached only when no brain exists yet; when Reinitialize runs OnCreate again, an existing
  // brain is kept by the return above.
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pbr->OnCreate(nullptr);
  pbr->en_henPuppet = this;
  en_henBrain = pbr;
  // Announced last, when brain and puppet already refer to each other.
  netAnnounceRuntimeEntity(pbr);
}

// Runs again whenever OnCreate does, so the vibration sources, text queue, sound sources and
// breath effect of an earlier run are removed before new ones are made. The HUD is the exception,
// as CreateHud keeps an existing one.
void CPlayerPuppetEntity::SetUpPlayer(CEntityProperties *pep) {
  (void)pep;
  en_ppumPowerUpManager->pur_henTarget = this;
  // The loop variable is a reference to the pointer, so the new source lands in the array itself.
  for (CVibroSource *&pvs : en_apvsVibrationSources) {
    if (pvs != nullptr) obDeleteObject(pvs);
    pvs = new (mdTypeOf<CVibroSource>()) CVibroSource;
    pvs->as_penOwner = this;
    pvs->SetAbsolutePlacement(GetPlacement());
    pvs->Activate();
    pvs->SetStrength(1.0f);
  }

  // Null when the parameters are missing or of another kind; the reads below then take empty
  // pointers, and the armour limit keeps its former value.
  const CPlayerPuppetParams *pppp = plrGetPlayerParams(en_pppPuppetParams);
  en_pfntBig = pppp != nullptr ? pppp->ppp_pfntOverlay : Ptr<CFont>();
  en_ptfxcfgNotification = pppp != nullptr ? pppp->ppp_ptecNotification : Ptr<CTextEffectConfiguration>();
  en_ptfxcfgChangeLeftWeapon = pppp != nullptr ? pppp->ppp_ptecChangeLeftWeapon : Ptr<CTextEffectConfiguration>();
  if (pppp != nullptr) en_slArmorMax = pppp->pp_phpHealth.php_slMaxArmor;

  // The player's view and speed do not vary from player to player.
  en_fRnd = 0.0f;
  if (!prjIsDeathmatch()) en_baAlignment = BA_GOOD;

  delete en_htqTextQueue;
  en_htqTextQueue = new CTextQueue;

  CPuppetSoundRanges psr;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) psr = pggp->gpp_psrOther;
  CAspect *pasParent = en_pre;
  // Walks over addresses because a braced list of the handles themselves would hold copies, and
  // the new sources would not reach the members.
  for (Handle<CSoundSource> *phss : {&en_hssPlayerQuotes, &en_hssBulletFlyBy1, &en_hssBulletFlyBy2}) {
    pupDeleteSoundSource(*phss);
    CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(pss, this, pasParent, QuatVect::Identity(), psr.psr_fPuppetSoundsHotSpot,
                        psr.psr_fPuppetSoundsFallOff);
    *phss = pss;
  }

  if (CEffectRenderable *perOld = en_hreExhalationEffect.Get()) perOld->DeleteSubtree();
  en_pefExhalation = pppp != nullptr ? pppp->ppp_pefExhalation : Ptr<CEffect>();
  // Made and activated even when the parameters name no effect, so the handle is filled either
  // way; OnBoot stops the effect again.
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_penOwner = this;
  if (en_pre != nullptr) {
    per->SetParent(en_pre);
    per->SetModelAttachment(IDENT("Model"));
  }
  if (en_pefExhalation.Get() != nullptr) per->SetEffect(en_pefExhalation, 1.0f, 1.0f);
  per->Activate();
  en_hreExhalationEffect = per;
  en_pbsExhalation = pppp != nullptr ? pppp->ppp_pbsExhalation : Ptr<CBaseSound>();

  CreateHud();
  en_piPlayerInventory.Reset();
  // In other games, and while a demo plays, the holder from the reset stays and the messages are
  // not given a second time.
  if (prjIsSinglePlayer() && !netIsPlayingDemo()) {
    TakeOrvantaMessagesFromProject(TRUE);
    // The copy replaced the holder the reset gave the starting weapons'
    // messages to.
    en_piPlayerInventory.GiveStartingWeaponMessages();
  }
}

// Makes the HUD once; a later call only renews its owner and looks the elements up again.
void CPlayerPuppetEntity::CreateHud(void) {
  CHUD *phud = en_hhudHeadUpDisplay.Get();
  if (phud == nullptr) {
    phud = new (mdTypeOf<CHUD>()) CHUD;
    wldAddEntity(phud);
    phud->OnCreate(nullptr);
    en_hhudHeadUpDisplay = phud;
    // The elements reach their owner already while they initialize and reset.
    phud->hud_henOwner = this;
    phud->CreateElements();
  }
  phud->hud_henOwner = this;
  en_hheItemPicked = phud->FindElement(IDENT("CItemPickedHudElement"));
  en_hheFragsCounter = phud->FindElement(IDENT("CFragsCounterHudElement"));
  en_hhePlayerDeath = phud->FindElement(IDENT("CPlayerDeathHudElement"));
  // The cast gives null both when the element is not found and when it is of another type.
  en_pheVQ1MessagesHudElement = dynamic_cast<CVQ1MessagesHudElement *>(phud->FindElement(IDENT("CVQ1MessagesHudElement")));
}

// Puts the player's chapter back into the world info, then runs OnCreate again on the same entity.
// An empty chapter handle sets the current chapter to null.
void CPlayerPuppetEntity::Reinitialize(CEntityProperties *pep) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    pwie->en_henCurrentChapter = dynamic_cast<CChapterInfoEntity *>(en_henCurrentChapter.Get());
  }
  OnCreate(pep);
}

void CPlayerPuppetEntity::ResetState(void) {
  CLeggedPuppetEntity::ResetState();
  en_wiLastSelectedWeapon = WI_NONE;
  en_wiLastComboRightHandWeapon = WI_NONE;
  en_wiLastComboLeftHandWeapon = WI_NONE;
  en_wiDesiredLeftHandWeapon = WI_NONE;
  en_wiDesiredRightHandWeapon = WI_NONE;
  SetArmor(0);
  en_fWeaponFOVMultiplier = 1.0f;
  en_tmTargetedPlayerNameExpireTime = Time{-TIM_ONESECOND};
  en_bAvatarViewMode = FALSE;
  en_iFlyBySoundSourceCounter = 0;
  en_fFreezingRatio = 0.0f;
  // A time in the past lets an elapsed-time test pass at once: at time 0 this one is already 100
  // seconds old.
  en_tmFreezingExhalation = Time{-100 * TIM_ONESECOND};
  en_fViewSwayStrength = 0.0f;
  en_fViewSmoothingOffset = 0.0f;
  en_fViewSmoothingStartY = 0.0f;
  // Close to the FLOAT limit of about 3.4e38, this and en_fLastPlayerYAbs lie beyond any real
  // height, so neither can be taken for a measured one.
  en_fLastSeenBodyY = -3e38f;
  en_tmViewSmoothingStart = Time{0};
  en_fLastPlayerYAbs = 3e38f;
  en_fEyesSpeedY = 0.0f;
  en_fEyesOffsetY = 0.0f;
  en_fWeapondSpeedY = 0.0f;
  en_fWeaponOffsetY = 0.0f;
  en_iMoveBankingDir = 0;
  en_fMoveBanking = 0.0f;
  en_fSideStepBanking = 0.0f;
  en_slCustomData = 0;
  en_tmLastRiding = Time{-100 * TIM_ONESECOND};
  en_tmWoundSound = Time{-100 * TIM_ONESECOND};
  en_tmLifeAdded = Time{-100 * TIM_ONESECOND};
  en_bLifeAddedByScore = FALSE;
  en_bFirstStep = TRUE;
  en_fWoundEffectStrength = 0.0f;
  en_fWoundEffectFadeOutSpeed = 1.0f;
  en_fBrovikDamageEffectStrength = 0.0f;
}

void CPlayerPuppetEntity::OnBoot(void) {
  CLeggedPuppetEntity::OnBoot();
  BootHud();
  // A saved game's inventory may be anything.
  en_piPlayerInventory.KeepValid();
  CBaseEntity::StopParticleEffect(en_hreExhalationEffect.Get());
  // Health and armour carried over from the last level.
  if (en_slCrossingHealth > 0) {
    // Zero carried health leaves the armour out too: 60 and 25 carried sets both, while 0 and 25
    // changes neither.
    en_slHealth.Set(en_slCrossingHealth);
    SetArmor(en_slCrossingArmor);
  }
}

// Stops the sounds and empties the text queue but keeps those objects; OnDelete frees them. The
// hand weapons go in both methods, so DeleteHandWeapons has to bear a second call.
void CPlayerPuppetEntity::OnShutDown(void) {
  CLeggedPuppetEntity::OnShutDown();
  DeleteHandWeapons();
  pupStopSoundSource(en_hssPlayerQuotes);
  pupStopSoundSource(en_hssBulletFlyBy1);
  pupStopSoundSource(en_hssBulletFlyBy2);
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearAllTexts();
}

// Takes down what SetUpPlayer built while the puppet is still whole, which is why the base class's
// OnDelete comes last. The pointers are set to null so that the destructor does not free the text
// queue twice and no handle is left to an element of the deleted HUD.
void CPlayerPuppetEntity::OnDelete(void) {
  for (CVibroSource *&pvs : en_apvsVibrationSources) {
    if (pvs != nullptr) obDeleteObject(pvs);
    pvs = nullptr;
  }
  if (en_rsRidingState != RS_NOT_RIDING) UnregisterFromRide();
  DeleteHandWeapons();
  delete en_htqTextQueue;
  en_htqTextQueue = nullptr;
  pupDeleteSoundSource(en_hssPlayerQuotes);
  pupDeleteSoundSource(en_hssBulletFlyBy1);
  pupDeleteSoundSource(en_hssBulletFlyBy2);
  if (CEntity *penHud = en_hhudHeadUpDisplay.Get()) penHud->Delete();
  en_hhudHeadUpDisplay = nullptr;
  en_hheItemPicked = nullptr;
  en_hheFragsCounter = nullptr;
  en_hhePlayerDeath = nullptr;
  en_pheVQ1MessagesHudElement = nullptr;
  if (CEffectRenderable *per = en_hreExhalationEffect.Get()) per->DeleteSubtree();
  en_hreExhalationEffect = nullptr;
  CLeggedPuppetEntity::OnDelete();
}
