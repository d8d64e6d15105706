/*
 * Shows the vote of a network game as text over an optional filter. Step sets visibility from the
 * voting entity, and Render fetches that entity again, picks font and position, has VoteText
 * compose the lines and draws them. The text is rebuilt at each Render, so counts and results are
 * never stored here. Without a record the vote still shows, with a built-in position and the
 * default font.
 */
#include "Game/Hud/Elements/Match/VotingInfoHudElement.h"
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"

CVotingInfoHudElementParams::CVotingInfoHudElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) shep_fiMessage = *pfi;
}

// Null for no record or one of another class; Render has a fallback for both.
CVotingInfoHudElementParams *CVotingInfoHudElement::GetParams(void) const {
  return dynamic_cast<CVotingInfoHudElementParams *>(he_hhepParams.Get());
}

void CVotingInfoHudElement::Step(void) {
  // Not IsRenderedNow: a vote shows over the menus and whatever the record
  // says.
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  he_bIsVisible = pvie != nullptr && pvie->IsVoteInProgress();
}

// The level list's title of a world file; empty while the list is not
// complete (the HUD never waits for it) or does not know the file.
static CString LevelDisplayName(const CString &strWorldFile) {
  if (strWorldFile.IsEmpty() || !gdmGetLevelListEvent().IsSet()) return CString();
  const SLevelInfo *pli = gdmFindLevelInfo(strWorldFile.ConstData());
  return pli != nullptr ? pli->li_strTitle : CString();
}

// Composes three parts split by line breaks: the starter, the subject, then the result or the
// counts. An unknown vote type leaves the middle part empty.
CString CVotingInfoHudElement::VoteText(CVotingInfoEntity &vie) const {
  // Names reach the texts only as arguments.
  CString strText = CString::PrintF(strTranslate("RORUVotingInfo.PlayerHasInitiatedAVote=%1 has initiated a vote"),
                                    vie.en_strVoteStarterName);
  strText += "\n";
  switch (vie.en_vtVoteTypeInProgress) {
    case VT_NEXT_MAP: strText += strTranslate("RORUVotingInfo.NextMap=to go to the next map."); break;
    case VT_CHANGE_MAP:
      strText += CString::PrintF(strTranslate("RORUVotingInfo.ChangeMap=to change map to: %1."),
                                 LevelDisplayName(vie.en_strChangeMap));
      break;
    case VT_MAP_RESTART: strText += strTranslate("RORUVotingInfo.RestartMap=to restart the current map."); break;
    case VT_KICK_PLAYER:
      strText += CString::PrintF(strTranslate("RORUVotingInfo.KickPlayer=to kick %1."),
                                 GetPlayerNameByIndex(vie.en_iPlayerIndex));
      break;
    case VT_TIMEBAN_PLAYER:
      strText += CString::PrintF(strTranslate("RORUVotingInfo.TimeBanPlayer=to ban %1 for %2 minutes."),
                                 GetPlayerNameByIndex(vie.en_iPlayerIndex), vie.en_ctMinutes);
      break;
    default: break;
  }
  strText += "\n";
  // Read once for both tests: a result is told only while the vote still counts as in progress.
  // Passed is tested first and so wins over failed.
  const BOOL bInProgress = vie.IsVoteInProgress();
  if (bInProgress && vie.HasPassed()) {
    strText += strTranslate("RORUVotingInfo.VotePassed=Vote passed.");
    return strText;
  }
  if (bInProgress && vie.HasFailed()) {
    strText += strTranslate("RORUVotingInfo.VoteFailed=Vote failed.");
    return strText;
  }
  // Device 0 is the null device, which a missing game pad is found as.
  const INDEX iGamepad = inpFindDevice(INP_GAMEPAD_ROUTER);
  // Without the test against 0, a missing pad and a current device of 0 would match and count as a
  // pad in use.
  const BOOL bGamepad = iGamepad != 0 && prjCurrentInputDevice == iGamepad;
  const CHUD *phud = he_hhud.Get();
  const CPlayerPuppetEntity *ppupOwner = phud != nullptr ? phud->hud_henOwner.Get() : nullptr;
  // Without a HUD or an owner the player counts as outside voting mode.
  const BOOL bVotingMode = ppupOwner != nullptr && (ppupOwner->en_ulPlayerPuppetFlags & PPF_VOTING_MODE) != 0;
  // A pad user outside voting mode is told how to enter it; everyone else sees the yes and no
  // commands. Both texts take the counts in the same order, as %1 and %2.
  const char *strCounts =
    bGamepad && !bVotingMode
      ? "RORUVotingInfo.VotesYesNoWithVotingMode=Yes : %1  No : %2\n{plcmdQuickSave} enter vote"
      : "RORUVotingInfo.VotesYesNoWithCommands=Yes ({plcmdVoteYes}): %1  No ({plcmdVoteNo}): %2";
  // Only this part goes through ReplaceControlNames, so a command name in braces inside a player's
  // name or a map title is not replaced.
  strText += ReplaceControlNames(CString::PrintF(strTranslate(strCounts), vie.en_ctVotesYes, vie.en_ctVotesNo));
  return strText;
}

INDEX CVotingInfoHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  if (pvie == nullptr) return 1;
  const CVotingInfoHudElementParams *pvihep = GetParams();
  // Matches the position hudAddDefaultMatchParams gives the record.
  Vector2f vLayout(5.0f, 200.0f);
  const CFontInstance *pfiSource = fntGetDefaultFontInstance();
  if (pvihep != nullptr) {
    vLayout = pvihep->hep_vPosition;
    // A record whose font instance has no font keeps its position but draws with the default font.
    if (pvihep->shep_fiMessage.GetFont() != nullptr) pfiSource = &pvihep->shep_fiMessage;
  }
  if (pfiSource == nullptr) return 1;
  const FLOAT fScale = hudGetScale();
  // Scaled on a copy: scaling the record's own instance would compound with each Render.
  CFontInstance fi = *pfiSource;
  fi.fi_fScale *= fScale;
  const Vector2f vAt = MapToScreen(vLayout);
  const CString strText = VoteText(*pvie);
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  // The margins come from the record, so without one the text is drawn with no filter behind it.
  if (pvihep != nullptr && pcshep->cshep_pimFilter.Get() != nullptr) {
    Vector2f vSize(0, 0);
    // Measured with the scaled font, so the box fits the text as drawn.
    txtMeasureText(vSize, strText.ConstData(), &fi);
    const Vector2f vMargins = pvihep->shep_vFilterMargins * fScale;
    // At scale 1.5, margins of 3 and 4 become 4.5 and 6: a text of 200 x 40 at (100, 300) gets a
    // box from (95.5, 294) to (304.5, 346).
    const Box2f boxFilter(vAt.x - vMargins.x, vAt.y - vMargins.y, vAt.x + vSize.x + vMargins.x,
                          vAt.y + vSize.y + vMargins.y);
    // Drawn before the text, which would otherwise lie under it.
    pcshep->cshep_pimFilter->Render(boxFilter, pcshep->cshep_colFilter);
  }
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  hudPrintTextAligned(strText, vAt, 0, 0);
  // Put back before fi, a local, goes out of scope.
  gfxSetDefaultFont(pfiWas);
  return 1;
}
