/*
 * Lists the players as buttons and turns a click into a kick or time-ban vote against that
 * player's slot. BuildWidgets settles the kind of vote first, because the title and the refusal
 * texts depend on it, then stores each player's slot in row data. PlayerName_OnClick reads the
 * slot back and collects the player list afresh before voting, because the list on screen is never
 * refreshed here.
 */
#include "Game/Menus/Screens/Multiplayer/Votes/KickBanPlayer.h"
#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Admin/ServerAdmin.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

constexpr INDEX _iKickBanFrameKind = 17;

// Why the entry's row may not be voted on; null when it may.
const char *KickBanRefusal(const SPlayerListEntry &ple, BOOL bKick) {
  const char *strYourself = bKick ? "RORUMenu.CantKickYourself=You cannot vote kick yourself."
                                  : "RORUMenu.CantTimeBanYourself=You cannot vote time ban on yourself.";
  // A connected client knows itself by its client index. PLAYER_INDEX_LOCAL marks the host's
  // entry, which is the own player on the server but the game host on a client, so the same slot
  // gets a different text on each side.
  if (netIsConnectedClient() && ple.ple_iSlot == netGetLocalClientIndex()) return strYourself;
  const BOOL bHost = ple.ple_iSlot == PLAYER_INDEX_LOCAL;
  if (bHost && netIsServer()) return strYourself;
  if (bHost) {
    return bKick ? "RORUMenu.CantKickGameHost=You cannot vote kick the game host."
                 : "RORUMenu.CantTimeBanGameHost=You cannot vote time ban on game host.";
  }
  return nullptr;
}

// Whether the slot still holds the player of that name: one who left, or
// whose slot another took since the list was built, is not voted on.
BOOL KickBanSlotHolds(INDEX iSlot, const CString &strName) {
  CStaticStackArray<SPlayerListEntry> aple;
  CollectPlayerListEntries(aple);
  for (INDEX i = 0; i < aple.Count(); i++) {
    // The first entry with the slot decides. A different name there means that someone else has
    // taken the slot, and the answer is FALSE.
    if (aple[i].ple_iSlot == iSlot) return aple[i].ple_strName == strName;
  }
  return FALSE;
}

}  // namespace

void CMSKickBanPlayer::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  // The present value is also the fallback, so a missing parameter, like a missing holder, leaves
  // the kind as it was: a kick unless it was changed before.
  if (pmph != nullptr) kbp_bKick = pmph->GetNamedIndex(MEN_PARAM_KICK_PLAYER, kbp_bKick) != 0;
  menBuildScreenFrame(this, kbp_bKick ? "RORUMenu.KickPlayer=Kick Player" : "RORUMenu.TimeBanPlayer=Time Ban Player",
                      nullptr, _iKickBanFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1240000, 1137800, 1350000, 1332700), &CMenuPalette::mp_fFontSizeLarge);

  CStaticStackArray<SPlayerListEntry> aple;
  CollectPlayerListEntries(aple);
  CButtonWidget *pbwFirst = nullptr;
  for (INDEX i = 0; i < aple.Count(); i++) {
    const SPlayerListEntry &ple = aple[i];
    CButtonWidget *pbw = new CButtonWidget;
    // The rows share one identifier, so their clicks all arrive at PlayerName_OnClick. The row
    // data is what tells them apart.
    pbw->SetIdentifier(IDENT("PlayerName"));
    pbw->SetText(ple.ple_strName);
    pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    CKickBanRowData *pkbrd = new CKickBanRowData;
    pkbrd->kbrd_iSlot = ple.ple_iSlot;
    pbw->SetCustomData(pkbrd);
    if (const char *strRefusal = KickBanRefusal(ple, kbp_bKick)) {
      pbw->Gray();
      pbw->SetTooltip(strRefusal);
    }
    pbw->SetParent(plw);
    if (pbwFirst == nullptr) pbwFirst = pbw;
  }
  menCreateStandardAuxButtons(ms_pwidRoot);
  // Done after the button bar is made, since the bar marks its own Back button. With no players,
  // that mark stays.
  if (pbwFirst != nullptr) MarkWidget(pbwFirst);
}

void CMSKickBanPlayer::PlayerName_OnClick(CWidget *pwid) {
  if (CODEGUARD_CHECK(pwid == nullptr || !mdIsDerivedFrom(pwid->mdGetDataType(), mdTypeOf<CButtonWidget>()))) return;
  // This way out leaves the menus open under the box; its OK closes them.
  if (IsVoteInProgress()) {
    menShowCouldNotStartVote();
    return;
  }
  const CKickBanRowData *pkbrd = dynamic_cast<const CKickBanRowData *>(pwid->GetCustomData());
  if (CODEGUARD_CHECK(pkbrd == nullptr)) return;
  // The row's text is the player name given when the list was built, so comparing it with the
  // slot's present name shows whether the slot changed hands.
  const CString strName = static_cast<CButtonWidget *>(pwid)->wid_mtxtWidgetText.GetStoredText();
  if (KickBanSlotHolds(pkbrd->kbrd_iSlot, strName)) {
    if (kbp_bKick) {
      VoteKickClient(pkbrd->kbrd_iSlot);
    } else {
      VoteTimeBanClient(pkbrd->kbrd_iSlot);
    }
  } else {
    conWarning("There is no player with that name.\n");
  }
  menCloseAllScreens();
}
