// What scripts and macros tell the animated camera: the starts and stops
// (mirrored to the clients), the texts over its view, the player's breaks
// and the script events it posts.

#include "Game/Environment/Cameras/AnimatedCameraEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Interface/ScriptInterface.h"

// Fills whichever outputs the caller passes and answers TRUE even when both are null. The argument
// is appended, so entries already in the list stay.
BOOL CAnimatedCameraProperties::GetExecutionCommand_EDT(CString *pstrCommand, CVariantList *pvl) {
  if (pstrCommand != nullptr) *pstrCommand = "Command.SwitchToEditor";
  if (pvl != nullptr) pvl->vl_avnt.Push() = CVariant::FromString("Animation editor");
  return TRUE;
}

BOOL CAnimatedCameraEntity::IsShutDown(void) const { return (en_ulBaseFlags & BEF_SHUTEDDOWN) != 0; }

// Does nothing on a client or without a console. The handler is looked up first, so an event that
// nobody handles is never sent.
void CAnimatedCameraEntity::PostScriptEvent(const char *strEvent) {
  if (netIsClient() || conGetCurrentConsole() == nullptr) return;
  const ULONG ulHandle = GetHandle().GetValue();
  if (!scrHasEventHandler(&ulHandle, IDENT(strEvent))) return;
  scrSendEntityEvent(&ulHandle, IDENT(strEvent));
}

namespace {
// An argument stack for the camera's mirrored call.
void BeginCall(CGenericArgStack &as, CAnimatedCameraEntity *pen) { gieBeginCall(as, pen); }
}  // namespace

// ---- starts and stops

CString CAnimatedCameraEntity::PlayAnimWait(const IDENT &idAnimName) {
  // A shut down camera or a client starts nothing here and gets the unset label.
  if (IsShutDown() || netIsClient()) return MWL_UNSET_LABEL;
  PlayAnimWait_net(idAnimName);
  // Read only after the start, so the caller gets the label the member holds once StartMoving has
  // had its turn.
  return en_mlidMacroLatentID.GetLabel();
}

// The pattern of the mirrored commands here: begin the call, push the arguments in parameter
// order, then let gieRunsFromAuthority decide whether the rest runs on this machine. The text
// given to it is the method's own name, so renaming the method means changing the text. Effects
// belong below that check; above it they would also happen where the call is turned down.
void CAnimatedCameraEntity::PlayAnimWait_net(const IDENT &idAnimToPlay) {
  CGenericArgStack as;
  BeginCall(as, this);
  as.PushString(idAnimToPlay.GetName());
  if (!gieRunsFromAuthority(as, "PlayAnimWait_net")) return;
  // An empty name picks the camera's default animation.
  en_idAnimation = idAnimToPlay.IsEmpty() ? en_idDefaultAnimation : idAnimToPlay;
  StartMoving();
}

CString CAnimatedCameraEntity::StartWait(FLOAT fAutoStopTime) {
  if (IsShutDown() || netIsClient()) return MWL_UNSET_LABEL;
  StartWait_net(fAutoStopTime);
  return en_mlidMacroLatentID.GetLabel();
}

void CAnimatedCameraEntity::StartWait_net(FLOAT fAutoStopTime) {
  CGenericArgStack as;
  BeginCall(as, this);
  as.PushFLOAT(fAutoStopTime);
  if (!gieRunsFromAuthority(as, "StartWait_net")) return;
  // A time that is not finite stops the camera never.
  en_fAutoStopTime = std::isfinite(fAutoStopTime) ? fAutoStopTime : -1.0f;
  // The name is emptied so that this start runs without an animation; PlayAnimWait_net, given an
  // empty name, would put in the default one.
  en_idAnimation = IDENT();
  StartMoving();
}

// Clients are not turned away here as they are in the two starts; gieRunsFromAuthority alone
// decides for them.
void CAnimatedCameraEntity::SetCurrent(void) {
  if (IsShutDown()) return;
  SetCurrent_net();
}

void CAnimatedCameraEntity::SetCurrent_net(void) {
  CGenericArgStack as;
  BeginCall(as, this);
  if (!gieRunsFromAuthority(as, "SetCurrent_net")) return;
  SetCurrentCameraInternal();
}

void CAnimatedCameraEntity::Stop(void) { Stop_net(); }

void CAnimatedCameraEntity::Stop_net(void) {
  CGenericArgStack as;
  BeginCall(as, this);
  if (!gieRunsFromAuthority(as, "Stop_net")) return;
  StopCameraInternal();
}

void CAnimatedCameraEntity::EnableUserBreak(void) { EnableUserBreak_net(); }

void CAnimatedCameraEntity::EnableUserBreak_net(void) {
  CGenericArgStack as;
  BeginCall(as, this);
  if (!gieRunsFromAuthority(as, "EnableUserBreak_net")) return;
  // UserBreak reads this flag at the moment of a break, so setting it stops nothing by itself and
  // counts from the next break on.
  en_bEndCameraOnUserBreak = TRUE;
}

void CAnimatedCameraEntity::DisableUserBreak(void) { DisableUserBreak_net(); }

void CAnimatedCameraEntity::DisableUserBreak_net(void) {
  CGenericArgStack as;
  BeginCall(as, this);
  if (!gieRunsFromAuthority(as, "DisableUserBreak_net")) return;
  en_bEndCameraOnUserBreak = FALSE;
}

FLOAT CAnimatedCameraEntity::GetAnimationLength(const IDENT &idAnimName) {
  // -1 means there is no instance or no configuration to ask, which keeps it apart from a length
  // of 0.
  if (en_peaiAnimInstance == nullptr || en_peaiAnimInstance->eai_peacConfig.Get() == nullptr) return -1.0f;
  return en_peaiAnimInstance->GetAnimLength(idAnimName);
}

// ---- texts

namespace {
// Shared by SetText_net and SetTextFade_net, whose parameters have this same order. A parameter
// added to either must be pushed here in its place.
void PushTextArguments(CGenericArgStack &as, const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                       INDEX bStayForever) {
  as.PushResource(ptfxc.Get());
  as.PushCString(strText);
  as.PushINDEX(bStayForever);
}
}  // namespace

void CAnimatedCameraEntity::SetText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                                    INDEX bStayForever) {
  if (IsShutDown()) return;
  // Tested before the mirrored call, so a null configuration is reported here and nothing is sent.
  if (ptfxc.Get() == nullptr) {
    conInfo("Null text configuration given for CAnimatedCameraEntity::SetText().\n");
    return;
  }
  SetText_net(ptfxc, strText, bStayForever);
}

void CAnimatedCameraEntity::SetText_net(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                                        INDEX bStayForever) {
  CGenericArgStack as;
  BeginCall(as, this);
  PushTextArguments(as, ptfxc, strText, bStayForever);
  if (!gieRunsFromAuthority(as, "SetText_net")) return;
  // The configuration is tested again because a mirrored call enters at this method without
  // passing through SetText. A camera without a text queue ignores the text silently.
  if (en_htqTextQueue == nullptr || ptfxc.Get() == nullptr) return;
  // The old texts of this configuration go first; in the other order the new text would be cleared
  // with them. FALSE removes them without a fade.
  en_htqTextQueue->ClearTexts(ptfxc.Get(), FALSE);
  // Any nonzero value counts as staying, so 2 has the same effect as 1.
  en_htqTextQueue->AddText(ptfxc.Get(), strText, bStayForever != 0);
}

void CAnimatedCameraEntity::SetTextFade(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                                        INDEX bStayForever) {
  if (IsShutDown()) return;
  if (ptfxc.Get() == nullptr) {
    conInfo("Null text configuration given for CAnimatedCameraEntity::SetTextFade().\n");
    return;
  }
  SetTextFade_net(ptfxc, strText, bStayForever);
}

void CAnimatedCameraEntity::SetTextFade_net(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                                            INDEX bStayForever) {
  CGenericArgStack as;
  BeginCall(as, this);
  PushTextArguments(as, ptfxc, strText, bStayForever);
  if (!gieRunsFromAuthority(as, "SetTextFade_net")) return;
  if (en_htqTextQueue == nullptr || ptfxc.Get() == nullptr) return;
  // Same order as in SetText_net, but TRUE lets the old texts fade out while the new one is
  // already queued.
  en_htqTextQueue->ClearTexts(ptfxc.Get(), TRUE);
  en_htqTextQueue->AddText(ptfxc.Get(), strText, bStayForever != 0);
}

void CAnimatedCameraEntity::ClearText(const Ptr<CTextEffectConfiguration> &ptfxc) { ClearText_net(ptfxc); }

void CAnimatedCameraEntity::ClearText_net(const Ptr<CTextEffectConfiguration> &ptfxc) {
  CGenericArgStack as;
  BeginCall(as, this);
  as.PushResource(ptfxc.Get());
  if (!gieRunsFromAuthority(as, "ClearText_net")) return;
  // A null configuration trips the queue's code guard.
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearText(ptfxc.Get());
}

void CAnimatedCameraEntity::ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxc) { ClearTextFade_net(ptfxc); }

void CAnimatedCameraEntity::ClearTextFade_net(const Ptr<CTextEffectConfiguration> &ptfxc) {
  CGenericArgStack as;
  BeginCall(as, this);
  as.PushResource(ptfxc.Get());
  if (!gieRunsFromAuthority(as, "ClearTextFade_net")) return;
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearTextFade(ptfxc.Get());
}

// This command has no separate _net half: it is itself the mirrored call and goes by its own name.
void CAnimatedCameraEntity::ClearAllTexts(void) {
  CGenericArgStack as;
  BeginCall(as, this);
  if (!gieRunsFromAuthority(as, "ClearAllTexts")) return;
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearAllTexts();
}

void CAnimatedCameraEntity::ClearAllTextsFade(void) { ClearAllTextsFade_net(); }

void CAnimatedCameraEntity::ClearAllTextsFade_net(void) {
  CGenericArgStack as;
  BeginCall(as, this);
  if (!gieRunsFromAuthority(as, "ClearAllTextsFade_net")) return;
  // With null in place of a configuration the clearing is not limited to one of them, and TRUE
  // makes it a fade.
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearTexts(nullptr, TRUE);
}

// ---- breaks

void CAnimatedCameraEntity::UserBreak(const char *strBreak) {
  if (netIsClient()) {
    // The server hears of it too; the client goes on with its own copy.
    CGenericArgStack as;
    BeginCall(as, this);
    // strBreak serves as the name of the requested method, as a script event and as the name in
    // the message, so it has to be the exact name of the calling command. The request goes out
    // before the state is tested, so the server is asked even when this client's copy is not
    // moving.
    gieRequestRunsHere(as, strBreak);
  }
  if (en_csState != CS_MOVING) {
    conInfo("%1() called while camera is not active.\n", strBreak);
    return;
  }
  // Set before the events are posted, so a handler already finds the camera marked as interrupted.
  en_bLastCameraInterrupted = TRUE;
  // Two events go out, the general one first: UserBreak2 posts "UserBreak" and then "UserBreak2".
  // A script can handle either or both. On a client neither is posted, as PostScriptEvent returns
  // at once.
  PostScriptEvent("UserBreak");
  PostScriptEvent(strBreak);
  // Stopping comes last, after both events. With the flag off the camera moves on, and the break
  // leaves only the mark and the events.
  if (en_bEndCameraOnUserBreak) StopCameraInternal();
}

void CAnimatedCameraEntity::UserBreak1(void) { UserBreak("UserBreak1"); }

void CAnimatedCameraEntity::UserBreak2(void) { UserBreak("UserBreak2"); }
