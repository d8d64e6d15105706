// What level scripts and the server tell the player: texts in its text
// queue, spoken lines, log lines, centre messages and assistant messages.
// Script texts only ever fill templates as arguments.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/NetworkState.h"
#include <cmath>

// ---- texts

void CPlayerPuppetEntity::SetText(const Ptr<CTextEffectConfiguration> &ptfxcfg, const CString &strText,
                                  INDEX bStayForever) {
  // A null configuration is logged and the call ends there, so texts already in the queue stay as
  // they were.
  if (ptfxcfg.Get() == nullptr) {
    conError("Null text configuration given for CPlayerPuppetEntity::SetText().\n");
    return;
  }
  // A puppet without a text queue drops the text silently. Any nonzero bStayForever counts as
  // true.
  if (en_htqTextQueue != nullptr) en_htqTextQueue->SetText(ptfxcfg.Get(), strText, bStayForever != 0);
}

void CPlayerPuppetEntity::SetTextFade(const Ptr<CTextEffectConfiguration> &ptfxcfg, const CString &strText,
                                      INDEX bStayForever) {
  if (ptfxcfg.Get() == nullptr) {
    conError("Null text configuration given for CPlayerPuppetEntity::SetTextFade().\n");
    return;
  }
  if (en_htqTextQueue != nullptr) en_htqTextQueue->SetTextFade(ptfxcfg.Get(), strText, bStayForever != 0);
}

void CPlayerPuppetEntity::ClearText(const Ptr<CTextEffectConfiguration> &ptfxcfg) {
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearText(ptfxcfg.Get());
}

void CPlayerPuppetEntity::ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxcfg) {
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearTextFade(ptfxcfg.Get());
}

void CPlayerPuppetEntity::ClearAllTexts(void) {
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearAllTexts();
}

void CPlayerPuppetEntity::ClearAllTextsFade(void) {
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearAllTextsFade();
}

// ---- speech

// Whether the hero's voice is a man's: the multiplayer model's flag when it
// is the model worn now.
static BOOL HeroIsMale(const CPlayerPuppetEntity &pup) {
  // The names are compared without regard to case. The flag describes only the multiplayer model,
  // so with any other model worn the answer is TRUE.
  if (strCompareNoCase(pup.en_strMultiPlayerCharacterModel.ConstData(), pup.en_strCurrentCharacterModel.ConstData()) == 0) {
    return pup.en_bMultiPlayerCharacterMale;
  }
  return TRUE;
}

void CPlayerPuppetEntity::SayPlayer(const Ptr<CBaseSound> &pbsSound, const CString &strText, FLOAT fStayPeriod) {
  SayPlayerNet(pbsSound, strText, fStayPeriod);
}

void CPlayerPuppetEntity::SayPlayerNet(const Ptr<CBaseSound> &pbsSound, const CString &strText, FLOAT fStayPeriod) {
  // The arguments are packed in parameter order before gieRunsFromAuthority sees them. When it
  // returns false, nothing after it runs on this machine. The other calls built on
  // CGenericArgStack here follow the same pattern.
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushResource(pbsSound.Get());
  as.PushCString(strText);
  as.PushFLOAT(fStayPeriod);
  if (!gieRunsFromAuthority(as, "SayPlayerNet")) return;
  if (!IsAlive() || !prj_bVoices || pbsSound.Get() == nullptr) return;
  // With the multiplayer model worn and its male flag off, the hero stays silent.
  if (!HeroIsMale(*this)) return;
  // Puppets of other players are silent here, except during demo playback, when the local test is
  // waived.
  if (!IsLocalPlayer() && !netIsPlayingDemo()) return;
  CSoundSource *pss = en_hssPlayerQuotes.Get();
  if (pss == nullptr) return;
  // PlayVoiceMessage uses this same source, so volume and pitch are set again before the line
  // starts.
  pss->SetVolume(1.0f);
  pss->SetPitch(1.0f, 0.0f);
  pss->Play(pbsSound.Get(), SCF_VOICEOVER);
}

void CPlayerPuppetEntity::SayPuppet(const Handle<CPuppetEntity> &henPuppet, const Ptr<CBaseSound> &pbsSound,
                                   const CString &strText, FLOAT fStayPeriod) {
  SayPuppetNet(henPuppet, pbsSound, strText, fStayPeriod);
}

void CPlayerPuppetEntity::SayPuppetNet(const Handle<CPuppetEntity> &henPuppet, const Ptr<CBaseSound> &pbsSound,
                                      const CString &strText, FLOAT fStayPeriod) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  CPuppetEntity *penPuppet = henPuppet.Get();
  // The handle carries the puppet's own data type. A puppet that is gone is packed as an empty
  // handle, so the call keeps its number of arguments.
  as.PushHandle(penPuppet != nullptr ? CMetaHandle(penPuppet, penPuppet->mdGetDataType()) : CMetaHandle());
  as.PushResource(pbsSound.Get());
  as.PushCString(strText);
  as.PushFLOAT(fStayPeriod);
  if (!gieRunsFromAuthority(as, "SayPuppetNet")) return;
  // IsAlive asks about this player, not about the puppet that speaks.
  if (!IsAlive() || penPuppet == nullptr || pbsSound.Get() == nullptr) return;
  // The sound comes from the puppet itself, and unlike in SayPlayerNet neither prj_bVoices nor the
  // local test decides whether it plays.
  penPuppet->PlaySound(pbsSound, 1.0f, 1.0f, 0.0f);
}

void CPlayerPuppetEntity::ClearConversation(void) { ClearConversationNet(); }

void CPlayerPuppetEntity::ClearConversationNet(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!gieRunsFromAuthority(as, "ClearConversationNet")) return;
  // This stops whatever the quotes source plays, a voice message included. A line started by
  // SayPuppetNet plays on its puppet and is not touched.
  if (CSoundSource *pss = en_hssPlayerQuotes.Get()) pss->ss_pscChannel->Stop();
}

// ---- the log

void CPlayerPuppetEntity::AddLogMessage(const CString &strMessage) { AddLogMessage_net(strMessage); }

void CPlayerPuppetEntity::AddLogMessage_net(const CString &strMessage) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushCString(strMessage);
  if (!gieRunsFromAuthority(as, "AddLogMessage_net")) return;
  // The local test sits in AddLocalLogMessage, so a machine where this player is not the local one
  // runs the call without adding a line.
  AddLocalLogMessage(strMessage);
}

void CPlayerPuppetEntity::AddLocalLogMessage(const CString &strText) {
  if (!IsLocalPlayer()) return;
  if (CHUD *phud = en_hhudHeadUpDisplay.Get()) phud->AddLogLine(strText);
}

void CPlayerPuppetEntity::AddLocalDeathMessage(const CString &strText) {
  if (!IsLocalPlayer()) return;
  // The cast gives null for a missing element as well as for one of another kind, and the message
  // is then dropped.
  if (auto *ppdhe = dynamic_cast<CPlayerDeathHudElement *>(en_hhePlayerDeath.Get())) ppdhe->AddDeath(strText);
}

void CPlayerPuppetEntity::ClearMatchNotices(void) {
  // The two elements are cleared independently, so a missing frags counter does not keep the death
  // lines on screen.
  if (auto *pfche = dynamic_cast<CFragsCounterHudElement *>(en_hheFragsCounter.Get())) pfche->ClearTexts();
  if (auto *ppdhe = dynamic_cast<CPlayerDeathHudElement *>(en_hhePlayerDeath.Get())) ppdhe->ClearDeaths();
}

// ---- centre messages

void CPlayerPuppetEntity::OnCenterMessageReceived(const CString &strMessage, const CString &strAppendix,
                                                  FLOAT fLength, BOOL bPlayInfoSound) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushCString(strMessage);
  as.PushCString(strAppendix);
  as.PushFLOAT(fLength);
  as.PushINDEX(bPlayInfoSound);
  if (!gieRunsFromAuthority(as, "OnCenterMessageReceived")) return;
  // The key and the appendix travel as they are. Translation and control names are handled in
  // ShowCenterMessage, on the machine that shows the message.
  ShowCenterMessage(strMessage, strAppendix, fLength, bPlayInfoSound);
}

// Seconds as simulation time; what is not a finite length shows for none.
static Time LengthAsTime(FLOAT fLength) {
  // Converting NaN or an infinity to an integer is undefined in C++, so these lengths are caught
  // before the cast.
  if (!std::isfinite(fLength)) return Time{0};
  const DOUBLE dTicks = std::round((DOUBLE)fLength * (DOUBLE)TIM_ONESECOND);
  // Lengths are held to a billion seconds either way before the cast: 3e9 becomes 1e9, -3e9
  // becomes -1e9, and 2.5 stays two and a half seconds, rounded to the nearest tick.
  const DOUBLE dMost = 1e9 * (DOUBLE)TIM_ONESECOND;
  return Time{(SQUAD)(dTicks > dMost ? dMost : dTicks < -dMost ? -dMost : dTicks)};
}

void CPlayerPuppetEntity::ShowCenterMessage(const CString &strMessage, const CString &strAppendix, FLOAT fLength,
                                            BOOL bPlayInfoSound) {
  // The message is a key of the game's texts; the appendix only fills it.
  CString strText = CString::PrintF(strTranslate(strMessage.ConstData()), strAppendix);
  // Control names are replaced after the template is filled, so those in the appendix are covered
  // too. Without a profile or bindings the text is shown unreplaced.
  if (CPlayerProfile *ppp = prjGetPlayerProfile()) {
    if (ppp->po_poOptions.po_pibBindings != nullptr) strText = ReplaceControlNames(strText);
  }
  if (en_pheVQ1MessagesHudElement == nullptr) return;
  en_pheVQ1MessagesHudElement->ShowCenterMessage(strText, LengthAsTime(fLength), bPlayInfoSound);
}

// ---- voice messages

void CPlayerPuppetEntity::PlayVoiceMessage(const Ptr<CBaseSound> &pbsSound, const CString &strSubtitle,
                                           FLOAT fDuration) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushResource(pbsSound.Get());
  as.PushCString(strSubtitle);
  as.PushFLOAT(fDuration);
  if (!gieRunsFromAuthority(as, "PlayVoiceMessage")) return;
  // Only the player who hears it plays it; the others' machines keep quiet.
  if (!IsLocalPlayer() && !netIsPlayingDemo()) return;
  CBaseSound *pbs = pbsSound.Get();
  // Without a sound the call ends before the subtitle changes, so that of the previous message
  // stays.
  if (pbs == nullptr) return;
  // Subtitle and end time are set before the source is looked up, so they hold even when there is
  // no source to play on. With fDuration 4 the end lies four seconds from now; a length that is
  // not finite ends it at once.
  en_strVoiceMessageSubtitle = strSubtitle;
  en_tmVoiceMessageEnd = prjGetCurrentTime() + LengthAsTime(fDuration);
  CSoundSource *pss = en_hssPlayerQuotes.Get();
  if (pss == nullptr) return;
  pss->SetVolume(1.0f);
  pss->Play(pbs, SCF_VOICEOVER);
}

// ---- assistant messages

void CPlayerPuppetEntity::AddOrvantaMessage(const Ptr<COrvantaMessageData> &pnmd) {
  // Flag 1 asks for the announcement on the HUD. As flag 4 is not set, the message goes through
  // AddOrvantaMessage_net.
  ReceiveOrvantaMessage(pnmd.Get(), 1);
}

void CPlayerPuppetEntity::ReceiveOrvantaMessage(CResource *pnmdMessage, ULONG ulFlags) {
  // Weapons and puppets without a message of their own give none, or a
  // resource of another kind.
  COrvantaMessageData *pnmd = dynamic_cast<COrvantaMessageData *>(pnmdMessage);
  if (pnmd == nullptr) return;
  // Flag 4 stores the message directly on this machine, without the network call. The flags are
  // passed on whole, because StoreOrvantaMessage reads the others.
  if (ulFlags & 4) {
    StoreOrvantaMessage(pnmd, ulFlags);
    return;
  }
  AddOrvantaMessage_net(Ptr<COrvantaMessageData>(pnmd), ulFlags);
}

void CPlayerPuppetEntity::AddOrvantaMessage_net(const Ptr<COrvantaMessageData> &pnmd, ULONG ulFlags) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushResource(pnmd.Get());
  as.PushINDEX((INDEX)ulFlags);
  if (!gieRunsFromAuthority(as, "AddOrvantaMessage_net")) return;
  StoreOrvantaMessage(pnmd.Get(), ulFlags);
}

COrvantaMessageHolder &CPlayerPuppetEntity::GetReceivingOrvantaMessageHolder(void) {
  // Outside single player the browser and the HUD show the instance's
  // holder: a message kept in the inventory there would never be read.
  if (!prjIsSinglePlayer() && IsLocalPlayer()) {
    // A reference is returned, so AddMessage changes the holder itself. Without a project instance
    // the inventory's holder serves after all.
    if (CProjectInstance *ppi = prjGetProjectInstance()) return *ppi->GetActiveOrvantaMessageHolder();
  }
  return en_piPlayerInventory.pi_nmh;
}

void CPlayerPuppetEntity::StoreOrvantaMessage(COrvantaMessageData *pnmd, ULONG ulFlags) {
  OrvantaMessagePath nmp;
  // A message the holder does not accept is not announced either. Storing comes before the local
  // test, so it also happens for a player who is not local here.
  if (!GetReceivingOrvantaMessageHolder().AddMessage(pnmd, nmp, FALSE)) return;
  if (!IsLocalPlayer()) return;
  // The announcement needs flag 1 set and flag 2 clear: 1 announces without naming the message, 9
  // passes the message along, and 3 stores it quietly.
  if (!(ulFlags & 1) || (ulFlags & 2)) return;
  AnnounceOrvantaMessage((ulFlags & 8) ? pnmd : nullptr);
}

void CPlayerPuppetEntity::AnnounceOrvantaMessage(COrvantaMessageData *pnmd) {
  if (en_pheVQ1MessagesHudElement != nullptr) en_pheVQ1MessagesHudElement->ShowAnalyzing(pnmd);
}
