/*
 * Runs the player list: whether it shows, which of its two faces is drawn, and what the commands
 * do to the selection and the selected player. Step sets the visibility, and Render picks the
 * compact or the detailed face from a flag of the owner. Drawing and commands each collect the
 * rows afresh, so the selection is kept as an identity text and looked up again each time, not as
 * a row number. The arrow texture, its flag and the count of lists are shared by all the lists.
 * The free functions at the end give colour, icon, pulse and direction to the drawing code.
 */
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Game/Hud/Elements/PlayerList/PlayerListDrawing.h"
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <algorithm>
#include <cmath>

namespace {

// A static inside a function is made at the first call, so it does not depend on the order in
// which the files' globals are made. The reference lets callers assign to it.
Ptr<CTexture> &SharedArrow(void) {
  static Ptr<CTexture> _ptx;
  return _ptx;
}
// Tells "not tried yet" from "tried and got none", which a null arrow alone cannot. Without it
// each new list would try a missing texture again.
BOOL _bArrowTried = FALSE;
// The lists alive: the last one lets the arrow go, before the stock shuts.
INDEX _ctLists = 0;

}  // namespace

// The fonts are copied, so a record keeps its own. Without a default instance they stay as
// constructed, and both faces draw nothing while GetFont gives null.
CPlayerListHudElementParams::CPlayerListHudElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) {
    hep_fiFont = *pfi;
    hep_fiDetailedListFont = *pfi;
  }
}

CPlayerListHudElement::CPlayerListHudElement() {
  // Counted before the early return below, because the destructor counts down for each list,
  // whether or not it loaded the arrow.
  _ctLists++;
  // Once while lists live: content without the arrow draws the hints
  // without it.
  if (_bArrowTried) return;
  _bArrowTried = TRUE;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CTexture>(), 0, FALSE, FALSE, 3, PLAYERLIST_ARROW_TEXTURE, "");
  // The cast gives null for an empty pointer or a resource of another type, so the arrow then
  // stays unset.
  SharedArrow() = dynamic_cast<CTexture *>(pres.Get());
}

CPlayerListHudElement::~CPlayerListHudElement() {
  if (--_ctLists > 0) return;
  SharedArrow() = nullptr;
  // Lets the next first list load the arrow again.
  _bArrowTried = FALSE;
}

CTexture *CPlayerListHudElement::GetSharedArrow(void) { return SharedArrow().Get(); }

void CPlayerListHudElement::SetSharedArrow(CTexture *ptx) {
  // Marks the arrow as tried, so a list made later does not load over the given one. The last
  // list's destructor drops this one too.
  _bArrowTried = TRUE;
  SharedArrow() = ptx;
}

CPlayerListHudElementParams *CPlayerListHudElement::GetParams(void) const {
  return dynamic_cast<CPlayerListHudElementParams *>(he_hhepParams.Get());
}

// Goes from the owner's puppet to its brain and takes the slot from there. A puppet without a
// player brain gives -1 as well.
INDEX CPlayerListHudElement::GetLocalPlayerIndex(void) const {
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  const CPlayerBrainEntity *pbr = ppup != nullptr ? dynamic_cast<const CPlayerBrainEntity *>(ppup->en_henBrain.Get())
                                                  : nullptr;
  return pbr != nullptr ? pbr->en_iPlayer : -1;
}

BOOL CPlayerListHudElement::IsDetailedListOpen(void) const {
  const CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  return ppup != nullptr && (ppup->en_ulPlayerPuppetFlags & PPF_SHOWPLAYERLIST) != 0;
}

void CPlayerListHudElement::CollectRows(CStaticStackArray<SPlayerListEntry> &aple) const {
  CollectPlayerListEntries(aple);
}

void CPlayerListHudElement::Step(void) {
  if (GetParams() == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  he_bIsVisible = IsRenderedNow(prjIsNetworkGame());
}

INDEX CPlayerListHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  // The list has a place of its own: the running layout state stays.
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CPlayerListHudElementParams *pplhep = GetParams();
  if (pplhep == nullptr) return 1;
  if (IsDetailedListOpen()) {
    RenderDetailed(*pplhep);
  } else {
    RenderCompact(*pplhep);
  }
  return 1;
}

// Gives -1 when the selected player has left, since the text then matches no row. Where rows share
// an identity the first one counts.
INDEX CPlayerListHudElement::FindSelected(const CStaticStackArray<SPlayerListEntry> &aple) const {
  for (INDEX i = 0; i < aple.Count(); i++) {
    if (aple[i].ple_strPlatformIdentity == he_strSelectedID) return i;
  }
  return -1;
}

// The delta is applied to the fallback row too: with nothing selected and the local player in row
// 2, a delta of 1 selects row 3.
INDEX CPlayerListHudElement::MoveSelection(const CStaticStackArray<SPlayerListEntry> &aple, INDEX iDelta) {
  const INDEX ct = aple.Count();
  if (CODEGUARD_CHECK(ct <= 0)) return 0;
  INDEX iCurrent = FindSelected(aple);
  if (iCurrent < 0) {
    const INDEX iLocal = GetLocalPlayerIndex();
    for (INDEX i = 0; i < ct && iCurrent < 0; i++) {
      if (aple[i].ple_iSlot == iLocal) iCurrent = i;
    }
    if (iCurrent < 0) iCurrent = 0;
  }
  // The remainder keeps the sign of the dividend: with 3 rows, going back from row 0 gives -1 % 3
  // = -1, and adding 3 makes it row 2.
  INDEX iNew = (iCurrent + iDelta) % ct;
  if (iNew < 0) iNew += ct;
  if (CODEGUARD_CHECK(iNew < 0 || iNew >= ct)) return 0;
  he_strSelectedID = aple[iNew].ple_strPlatformIdentity;
  return iNew;
}

void CPlayerListHudElement::OnHudCommand(INDEX iCommand) {
  if (!IsDetailedListOpen()) return;
  CStaticStackArray<SPlayerListEntry> aple;
  CollectRows(aple);
  if (CODEGUARD_CHECK(aple.Count() == 0)) return;
  if (iCommand == HC_SLOT_1 || iCommand == HC_SLOT_5) {
    const CString strWas = he_strSelectedID;
    MoveSelection(aple, iCommand == HC_SLOT_1 ? 1 : -1);
    // Only a real change restarts the pulse; a lone row that is already selected wraps onto itself
    // and pulses on.
    if (he_strSelectedID != strWas) he_tmSelectionChanged = timGetRealTime();
    return;
  }
  if (iCommand != HC_COMMAND_1 && iCommand != HC_COMMAND_2) return;
  const INDEX iSelected = FindSelected(aple);
  CGameEnvInterface *pgei = genvGetCurrent();
  if (iSelected < 0 || pgei == nullptr) return;
  const SPlayerListEntry &ple = aple[iSelected];
  // The local player can neither be muted nor have the card opened from here.
  if (ple.ple_iSlot == GetLocalPlayerIndex()) return;
  if (iCommand == HC_COMMAND_1) {
    // State 3 is muted and 0 has no voice to mute; the other states lead to muting. MakeHints
    // offers its hints by the same states, so change both together.
    if (ple.ple_iPlatformState == 3) {
      pgei->UnmutePlayer(ple.ple_iSlot);
    } else if (ple.ple_iPlatformState != 0) {
      pgei->MutePlayer(ple.ple_iSlot);
    }
  } else if (pgei->IsInPlatformSession()) {
    CString strID;
    pgei->GetPlayerIDText(strID, ple.ple_iSlot);
    pgei->ShowPlayerCard(strID.ConstData());
  }
}

CTexture *hudPlayerListVoiceIcon(const CPlayerListHudElementParams &plhep, INDEX iVoiceState) {
  switch (iVoiceState) {
    case 1: return plhep.hep_ptxSpeakerIdle.Get();
    case 2: return plhep.hep_ptxSpeakerTalk.Get();
    case 3: return plhep.hep_ptxSpeakerMute.Get();
    default: return nullptr;
  }
}

COLOR hudPlayerListRowColor(const CPlayerListHudElementParams &plhep, const SPlayerListEntry &ple, INDEX iLocal) {
  return ple.ple_iSlot == iLocal ? plhep.hep_colLocalPlayer : hudGetCommonSimpleParams()->cshep_colActive;
}

// The sine is moved into 0.5 to 1, starting at 0.75: a quarter of the period later, after about
// 0.19 s, it is 1, and after about 0.56 s it is 0.5. A time that is not finite counts as phase 0,
// and a negative remainder is lifted into the period.
FLOAT hudPlayerListPulse(DOUBLE dSecondsSinceSelection) {
  const DOUBLE dPeriod = 1.0 / 1.3333;
  DOUBLE dPhase = std::fmod(dSecondsSinceSelection, dPeriod) / dPeriod;
  if (!std::isfinite(dPhase)) dPhase = 0.0;
  if (dPhase < 0.0) dPhase += 1.0;
  return (FLOAT)((std::sin(2.0 * M_PI * dPhase) * 0.5 + 0.5) * 0.5 + 0.5);
}

void hudPlayerListDirection(const Vector3f &vPlayer, const Vector3f &vViewer, FLOAT fViewerHeading, FLOAT &fAngle,
                            FLOAT &fDistance) {
  const Vector3f vDelta = vPlayer - vViewer;
  fDistance = Length(vDelta);
  // Dividing by a length near 0 gives no usable direction. The negated test sends a distance that
  // is no number this way too.
  if (!(fDistance > 0.01f)) {
    fAngle = fViewerHeading;
    return;
  }
  const FLOAT fYaw = mthDirectionToAngles(vDelta / fDistance).x;
  const FLOAT f2Pi = 2.0f * (FLOAT)M_PI;
  // Adding pi before the remainder and taking it off after gives the short way round: yaw 3 seen
  // from heading -3 is 6 apart, and 6 + pi wraps to 2.86, which leaves -0.28.
  FLOAT fWrapped = std::fmod(fYaw - fViewerHeading + (FLOAT)M_PI, f2Pi);
  if (fWrapped < 0.0f) fWrapped += f2Pi;
  fAngle = fWrapped - (FLOAT)M_PI;
}

// Measures all the names first, since the left edge and the filter behind the text depend on the
// widest, then draws row by row. The record's position is the top right corner, and the list grows
// to the left and down.
void CPlayerListHudElement::RenderCompact(const CPlayerListHudElementParams &plhep) {
  if (!hudIsFinite(plhep.hep_vPosition)) return;
  CStaticStackArray<SPlayerListEntry> aple;
  CollectRows(aple);
  if (aple.Count() == 0) return;
  const FLOAT fScale = hudGetScale();
  // A copy, so that scale and colour can change without touching the record. It is declared before
  // the font scope and so outlives it, as the scope points to it.
  CFontInstance fi = plhep.hep_fiFont;
  if (fi.GetFont() == nullptr) return;
  fi.fi_fScale = hudSaneFactor(fi.fi_fScale) * fScale;
  CPlayerListFontScope fs(fi);

  FLOAT fNamesW = 0.0f, fNamesH = 0.0f;
  BOOL bVoice = FALSE;
  for (INDEX i = 0; i < aple.Count(); i++) {
    Vector2f vName(0, 0);
    txtMeasureText(vName, aple[i].ple_strName.ConstData(), &fi);
    fNamesW = std::max(fNamesW, vName.x);
    fNamesH += vName.y;
    bVoice = bVoice || aple[i].ple_iPlatformState != 0;
  }
  Vector2f vCell(0, 0);
  txtMeasureText(vCell, "000/000", &fi);
  const FLOAT fIcon = bVoice ? vCell.y : 0.0f;
  const FLOAT fNameColumn = fNamesW + 0.5f * vCell.y + (bVoice ? 1.5f * vCell.y : 0.0f);
  const Vector2f vAt = MapToScreen(plhep.hep_vPosition);
  const FLOAT fLeft = vAt.x - (vCell.x + fNameColumn);

  const Vector2f vMargins = plFinite(plhep.hep_vFilterMargins) * fScale;
  plRenderFilter(Box2f(fLeft, vAt.y, vAt.x, vAt.y + fNamesH), vMargins);

  const INDEX iLocal = GetLocalPlayerIndex();
  FLOAT fY = vAt.y;
  for (INDEX i = 0; i < aple.Count(); i++, fY += vCell.y) {
    const SPlayerListEntry &ple = aple[i];
    const COLOR col = hudPlayerListRowColor(plhep, ple, iLocal);
    if (plPositionKnown(ple)) {
      // hudPrintTextAligned is given no colour here, so the row's colour goes in through the
      // scope's default font.
      fi.fi_colDefault = col;
      hudPrintTextAligned(CString::PrintF("%1/%2", std::max(ple.ple_slHealth, (SLONG)0), ple.ple_slArmor),
                          Vector2f(vAt.x, fY), 1, 0);
    }
    if (CTexture *ptxVoice = hudPlayerListVoiceIcon(plhep, ple.ple_iPlatformState)) {
      gfxDrawTexturedQuad(ptxVoice, Vector2f(fLeft + fIcon / 2.0f, fY + fIcon / 2.0f), fIcon, fIcon, 0.0f, col);
    }
    gfxDrawText3D(ple.ple_strName.ConstData(), Vector3f(fLeft + 1.5f * fIcon, fY, 0.0f), col);
  }
}
