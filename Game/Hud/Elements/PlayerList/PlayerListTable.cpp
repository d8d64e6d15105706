// The detailed face of the player list: the centred table and its hints.
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Game/Hud/Elements/PlayerList/PlayerListDrawing.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityDrawing.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Params/ConnectionQualityParams.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Voice icon, name, health, armour, direction with distance, and ping. The headers, the minimum
// widths and the column numbers 0 to 5 written out in RenderDetailed all follow this order.
constexpr INDEX pl_ctColumns = 6;
// U+E06D and U+E071, the pad's navigation glyphs of the list's font.
constexpr const char *pl_strPadNavigation = "\xEE\x81\xAD\xEE\x81\xB1";

// The half puts the line on the middle of a pixel row instead of between two: 100.7 becomes 100.5.
void Rule(FLOAT fX0, FLOAT fX1, FLOAT fY, COLOR col) {
  const FLOAT fAt = std::floor(fY) + 0.5f;
  gfuDrawLine(Vector3f(fX0, fAt, 0.0f), Vector3f(fX1, fAt, 0.0f), col, GFU_STIPPLE_SOLID);
}

// A text wider than its column sticks out equally on both sides; nothing is cut off.
void TextCentred(const char *strText, FLOAT fLeft, FLOAT fWidth, FLOAT fY, const CFontInstance &fi, COLOR col) {
  gfxDrawText3D(strText, Vector3f(fLeft + (fWidth - plTextWidth(strText, fi)) / 2.0f, fY, 0.0f), col);
}

// Without a player profile the text stays as it is, control names included.
CString Expanded(const CString &strText) {
  return prjGetPlayerProfile() != nullptr ? ReplaceControlNames(strText) : strText;
}

// The table's pictures, one draw per texture: each draw costs the devices
// far more than its few quads.
class CQuadBatches {
public:
  // A square of the side turned by the angle about its centre.
  void Add(CTexture *ptx, const Vector2f &vCentre, FLOAT fSide, FLOAT fAngle, COLOR col) {
    SBatch *pb = Batch(ptx);
    const FLOAT fH = fSide / 2.0f, fCos = std::cos(fAngle), fSin = std::sin(fAngle);
    // The corners in the order gfxDrawQuads maps the texture over them.
    const FLOAT afCorner[4][2] = {{-fH, -fH}, {-fH, fH}, {fH, fH}, {fH, -fH}};
    for (const auto &af : afCorner) {
      // Turns the corner about the centre. As y grows downwards, a positive angle turns clockwise
      // on the screen: at a quarter turn the top left corner (-h, -h) lands at (h, -h), the top
      // right.
      pb->b_av.push_back(Vector3f(vCentre.x + af[0] * fCos - af[1] * fSin, vCentre.y + af[0] * fSin + af[1] * fCos, 0));
      pb->b_acol.push_back(col);
    }
    pb->b_abox.push_back(Box3f(0, 0, 0, 1, 1, 0));
  }
  // The connection-quality bars of a ping in the box, as
  // menDrawConnectionQuality draws them.
  void AddPingBars(INDEX iPing, const Box2f &box, COLOR col) {
    const CConnectionQualityParams *pcqp = netGetConnectionQualityParams();
    CStaticTexture *ptx = pcqp != nullptr ? pcqp->cqp_ptxStarFull.Get() : nullptr;
    Box2f aboxBars[4];
    // Leaves before Batch is called, so a missing texture or a box that gives no bars starts no
    // empty batch.
    if (ptx == nullptr || !menGetConnectionQualityBars(*pcqp, box, aboxBars)) return;
    const INDEX ctLit = menGetConnectionQualityLitBars(iPing);
    const COLOR colUnlit = menGetConnectionQualityUnlitColor(*pcqp, col);
    SBatch *pb = Batch(ptx);
    for (INDEX i = 0; i < 4; i++) {
      const Box2f &b = aboxBars[i];
      // The same order as in Add: top left, bottom left, bottom right, top right.
      for (const Vector3f &v : {Vector3f(b.x0, b.y0, 0), Vector3f(b.x0, b.y1, 0), Vector3f(b.x1, b.y1, 0),
                                Vector3f(b.x1, b.y0, 0)}) {
        pb->b_av.push_back(v);
        pb->b_acol.push_back(i < ctLit ? col : colUnlit);
      }
      pb->b_abox.push_back(Box3f(0, 0, 0, 1, 1, 0));
    }
  }
  // Textures are drawn in the order in which they were first added, which need not be the order of
  // the single pictures; this matters if pictures overlap. Clearing leaves nothing over for a
  // second call.
  void Draw(void) {
    for (SBatch &b : qb_ab) {
      gfxDrawQuads(b.b_ptx, (INDEX)b.b_abox.size(), b.b_av.data(), b.b_abox.data(), b.b_acol.data());
    }
    qb_ab.clear();
  }

private:
  // For each quad there are four corners, four colours and one texture box. Draw takes the number
  // of quads from the boxes, so whoever adds must keep the three in step.
  struct SBatch {
    CTexture *b_ptx;
    std::vector<Vector3f> b_av;
    std::vector<Box3f> b_abox;
    std::vector<COLOR> b_acol;
  };
  std::vector<SBatch> qb_ab;

  // The pointer is good only until the next call: a new texture may make the vector grow and move
  // its batches.
  SBatch *Batch(CTexture *ptx) {
    for (SBatch &b : qb_ab) {
      if (b.b_ptx == ptx) return &b;
    }
    qb_ab.push_back(SBatch{ptx, {}, {}, {}});
    return &qb_ab.back();
  }
};

// What the hint row offers for the selected row.
struct SHints {
  BOOL h_bMute = FALSE, h_bUnmute = FALSE, h_bCard = FALSE;
  CString h_strNavigate, h_strMute, h_strUnmute, h_strCard;
};

// The state decides between muting and unmuting, so at most one of the two is offered: states
// other than 0 and 3 can be muted, 3 can be unmuted. Without a selected row, or on the local
// player's own, only navigation is left.
SHints MakeHints(const SPlayerListEntry *pple, INDEX iLocal, BOOL bPlatform, BOOL bPad) {
  SHints h;
  const BOOL bOther = pple != nullptr && pple->ple_iSlot != iLocal;
  h.h_bMute = bOther && pple->ple_iPlatformState != 0 && pple->ple_iPlatformState != 3;
  h.h_bUnmute = bOther && pple->ple_iPlatformState == 3;
  CString strCard;
  // The platform gives a translation key, not the text itself. Without a key the card text stays
  // empty, and the card is not offered.
  if (CGameEnvInterface *pgei = genvGetCurrent()) {
    CString strKey;
    pgei->GetPlatformText(strKey, "PlayerCard");
    if (!strKey.IsEmpty()) strCard = strTranslate(strKey.ConstData());
  }
  h.h_bCard = bOther && bPlatform && !strCard.IsEmpty();
  h.h_strNavigate = strTranslate("RORUPlayerList.Navigate=Navigate");
  h.h_strMute = strTranslate("RORUPlayerList.Mute=Mute");
  h.h_strUnmute = strTranslate("RORUPlayerList.Unmute=Unmute");
  h.h_strCard = strCard;
  // On a pad the texts carry their button marks in front, in place of the arrow pictures that
  // DrawHints adds only without a pad.
  if (bPad) {
    h.h_strNavigate = Expanded(CString(pl_strPadNavigation) + " " + h.h_strNavigate);
    h.h_strMute = Expanded("{plcmdDisplayOrvanta} " + h.h_strMute);
    h.h_strUnmute = Expanded("{plcmdDisplayOrvanta} " + h.h_strUnmute);
    if (!strCard.IsEmpty()) h.h_strCard = Expanded("{plcmdQuickSave} " + strCard);
  }
  return h;
}

// The arrows (bTexts FALSE) or the texts of the hint row.
void DrawHints(const SHints &h, FLOAT fLeft, FLOAT fWidth, FLOAT fY, FLOAT fL, const CFontInstance &fi, BOOL bPad,
               BOOL bTexts, CQuadBatches &qb) {
  const COLOR col = hudGetCommonSimpleParams()->cshep_colActive;
  const FLOAT wNav = plTextWidth(h.h_strNavigate.ConstData(), fi);
  // The wider of the two texts counts, so the row does not shift when the selected player is muted
  // or unmuted.
  const FLOAT wMute = std::max(plTextWidth(h.h_strMute.ConstData(), fi), plTextWidth(h.h_strUnmute.ConstData(), fi));
  const FLOAT wCard = h.h_strCard.IsEmpty() ? 0.0f : plTextWidth(h.h_strCard.ConstData(), fi);
  const CString &strMute = h.h_bMute ? h.h_strMute : h.h_strUnmute;
  const BOOL bMuteShown = h.h_bMute || h.h_bUnmute;
  // Room for arrows one line wide each: two before navigation and one before each of the others;
  // none on a pad.
  const FLOAT fArrows[3] = {bPad ? 0.0f : 2.0f * fL, bPad ? 0.0f : fL, bPad ? 0.0f : fL};
  const FLOAT fGroups[3] = {fArrows[0] + wNav, fArrows[1] + wMute, fArrows[2] + wCard};
  // Spreads what is left evenly before, between and after the three groups: a width of 400 with
  // groups of 100, 60 and 40 leaves gaps of 50, so they start at 50, 200 and 310. A group that is
  // not shown still keeps its place.
  const FLOAT fQuarter = (fWidth - (fGroups[0] + fGroups[1] + fGroups[2])) / 4.0f;
  CTexture *ptxArrow = CPlayerListHudElement::GetSharedArrow();
  const FLOAT fSide = 0.8f * fL;
  // This and Text below look at the pass themselves, so the positions are worked out once and in
  // the same way for arrows and texts.
  const auto Arrow = [&](FLOAT fSlotLeft, FLOAT fAngle) {
    if (!bTexts && ptxArrow != nullptr) {
      qb.Add(ptxArrow, Vector2f(fSlotLeft + fL / 2.0f, fY + fL / 2.0f), fSide, fAngle, col);
    }
  };
  FLOAT fX = fLeft + fQuarter;
  if (!bPad) {
    Arrow(fX, 0.0f);
    Arrow(fX + fL, (FLOAT)M_PI);
  }
  const auto Text = [&](const CString &str, FLOAT fX) {
    if (bTexts) gfxDrawText3D(str.ConstData(), Vector3f(fX, fY, 0.0f), col);
  };
  Text(h.h_strNavigate, fX + fArrows[0]);
  fX += fGroups[0] + fQuarter;
  if (bMuteShown) {
    if (!bPad) Arrow(fX, -(FLOAT)M_PI / 2.0f);
    Text(strMute, fX + fArrows[1]);
  }
  fX += fGroups[1] + fQuarter;
  if (h.h_bCard) {
    if (!bPad) Arrow(fX, (FLOAT)M_PI / 2.0f);
    Text(h.h_strCard, fX + fArrows[2]);
  }
}

}  // namespace

void plRenderFilter(const Box2f &box, const Vector2f &vMargins) {
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get();
  if (pimFilter == nullptr) return;
  pimFilter->Render(Box2f(box.x0 - vMargins.x, box.y0 - vMargins.y, box.x1 + vMargins.x, box.y1 + vMargins.y),
                    pcshep->cshep_colFilter);
}

BOOL plPositionKnown(const SPlayerListEntry &ple) {
  // The position counts as unknown only if no component is below 1e38; a single ordinary one is
  // enough to make it known.
  return ple.ple_afPosition[0] < 1e38f || ple.ple_afPosition[1] < 1e38f || ple.ple_afPosition[2] < 1e38f;
}

FLOAT plTextWidth(const char *strText, const CFontInstance &fi) {
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText, &fi);
  return vSize.x;
}

// Works in stages: measure at full size, shrink if the table is too high, set the columns, then go
// over the rows twice, for pictures and for texts. The later stages use the shrunken sizes, so a
// new measure belongs after the shrinking or has to be scaled with the rest.
void CPlayerListHudElement::RenderDetailed(const CPlayerListHudElementParams &plhep) {
  const Time tmNow = timGetRealTime();
  // A selection time of 0 means not set; the first drawing sets it, so the pulse has a start even
  // before a command has moved the selection.
  if (he_tmSelectionChanged == Time{0}) he_tmSelectionChanged = tmNow;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CFontInstance fi = plhep.hep_fiDetailedListFont;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr || fi.GetFont() == nullptr) return;
  FLOAT fScale = hudGetScale();
  fi.fi_fScale = hudSaneFactor(fi.fi_fScale) * fScale;
  // From here on any return gives the former default font back.
  CPlayerListFontScope fs(fi);
  FLOAT fL = fntGetTextHeight("000", &fi);
  const Vector2f vSpacing = plFinite(plhep.hep_fDetailedListSpacing);
  FLOAT fSX = vSpacing.x * fScale, fSY = vSpacing.y * fScale;
  CStaticStackArray<SPlayerListEntry> aple;
  CollectRows(aple);
  if (CODEGUARD_CHECK(aple.Count() == 0)) return;
  CGameEnvInterface *pgei = genvGetCurrent();
  const BOOL bPlatform = pgei != nullptr && pgei->IsInPlatformSession();

  // The whole shrinks to fit 80 % of the screen's height.
  FLOAT fT = fL + fSY + (fSY + fL) * (FLOAT)aple.Count() + 1.0f;
  // The hint row adds a gap, a line of text and 1 for the second rule: with lines of 20 and gaps
  // of 4, four rows come to 24 + 96 + 1 = 121, and the hints make it 146.
  if (bPlatform) fT += fSY + fL + 1.0f;
  const FLOAT fLimit = 0.8f * (FLOAT)(pgd->gd_pdpCurrent->dp_slFullBottom - pgd->gd_pdpCurrent->dp_slFullTop);
  FLOAT fFit = 1.0f;
  if (fT > fLimit && fT > 0.0f) {
    // A table 960 high on a port of 1080 has a limit of 864, so everything is scaled by 0.9. The
    // font is scaled with the lengths, or the texts would no longer match the rows.
    fFit = fLimit / fT;
    fT *= fFit;
    fi.fi_fScale *= fFit;
    fL *= fFit;
    fScale *= fFit;
    fSX *= fFit;
    fSY *= fFit;
  }

  const BOOL bSymbolic = prj_bSymbolicPingDisplay;
  const CString astrHeaders[pl_ctColumns] = {
    "", strTranslate("RORUPlayerList.Player=Player"), strTranslate("RORUHealthItem.Name=Health"),
    strTranslate("RORUArmorItem.Name=Armor"), strTranslate("RORUPlayerList.Location=Location"),
    bSymbolic ? CString("      ") : CString(strTranslate("RORUPlayerList.Ping=Ping"))};
  const FLOAT fDigits = plTextWidth("000", fi);
  // Sample texts keep the columns from jumping as numbers and names change. Only a wider header
  // widens a column beyond them; a longer value does not.
  const FLOAT afMinimum[pl_ctColumns] = {
    fL, plTextWidth("WWWWWWWWWWWWWWWWW", fi), fDigits, fDigits, plTextWidth("WW0000", fi),
    bSymbolic ? hudGetConnectionQualityWidth(fL) : plTextWidth("0000", fi)};
  FLOAT afColumn[pl_ctColumns], afLeft[pl_ctColumns];
  // One gap before the first column and one after each, so both edges of the table have the same
  // margin.
  FLOAT fW = fSX;
  for (INDEX i = 0; i < pl_ctColumns; i++) {
    afColumn[i] = std::max(plTextWidth(astrHeaders[i].ConstData(), fi), afMinimum[i]);
    fW += afColumn[i] + fSX;
  }
  // The middle of the 640 x 480 frame, mapped to the screen.
  const Vector2f vCentre = MapToScreen(Vector2f(320.0f, 240.0f));
  const FLOAT fLeft = vCentre.x - fW / 2.0f, fTop = vCentre.y - fT / 2.0f;
  afLeft[0] = fLeft + fSX;
  for (INDEX i = 1; i < pl_ctColumns; i++) afLeft[i] = afLeft[i - 1] + afColumn[i - 1] + fSX;

  plRenderFilter(Box2f(fLeft, fTop, fLeft + fW, fTop + fT), plFinite(plhep.hep_vFilterMargins) * fScale);
  const COLOR colActive = hudGetCommonSimpleParams()->cshep_colActive;
  const INDEX iLocal = GetLocalPlayerIndex();
  CPlayerPuppetEntity *ppupOwner = hudGetOwnerPlayer(this);
  // Without an owner the identity placement stands in, so directions and distances can still be
  // worked out.
  const QuatVect qvViewer = ppupOwner != nullptr ? ppupOwner->GetPlacement() : QuatVect::Identity();
  const FLOAT fHeading = mthQuaternionToAngles(qvViewer.q).x;
  CTexture *ptxDirection = plhep.hep_ptxDirectionArrow.Get();
  const FLOAT fPulse = hudPlayerListPulse(timToSeconds(tmNow - he_tmSelectionChanged));
  // fFit is the thickness 1 that the height allows for a rule, after the shrinking.
  const FLOAT fRowsTop = fTop + 2.0f * fSY + fL + fFit;
  const FLOAT fRowsEnd = fRowsTop + (fSY + fL) * (FLOAT)aple.Count();
  const FLOAT fHintsTop = fRowsEnd + fFit + fSY;
  SHints h;
  const BOOL bPad = prjCurrentInputDevice == inpFindDevice(INP_GAMEPAD_ROUTER);
  if (bPlatform) {
    const INDEX iSelected = FindSelected(aple);
    h = MakeHints(iSelected >= 0 ? &aple[iSelected] : nullptr, iLocal, bPlatform, bPad);
  }

  // The pictures first and the texts after, each in one pass: on the
  // devices every switch between the two costs a change of sampler state.
  CQuadBatches qb;
  // Both passes go through the same layout and guard only the drawing by bTexts. Whatever moves a
  // position, such as the avatar before a name, must happen in both, or pictures and texts drift
  // apart.
  for (BOOL bTexts : {FALSE, TRUE}) {
    if (bTexts) {
      for (INDEX i = 0; i < pl_ctColumns; i++) {
        if (!astrHeaders[i].IsEmpty()) {
          TextCentred(astrHeaders[i].ConstData(), afLeft[i], afColumn[i], fTop, fi, colActive);
        }
      }
    }
    FLOAT fY = fRowsTop;
    for (INDEX iRow = 0; iRow < aple.Count(); iRow++, fY += fSY + fL) {
      const SPlayerListEntry &ple = aple[iRow];
      COLOR col = hudPlayerListRowColor(plhep, ple, iLocal);
      // Without the test for an empty selection, rows that have no identity text would pulse when
      // nothing is selected.
      if (!he_strSelectedID.IsEmpty() && ple.ple_strPlatformIdentity == he_strSelectedID) {
        // Both ends share the top byte, so the pulse changes only the other three. At a pulse of
        // 0.5 the factor is 127.5, rounded to 128, about halfway; at 1 it is 255.
        col = colLerp(col & 0xFF000000UL, col, (INDEX)std::lround(fPulse * 255.0f));
      }
      CTexture *ptxVoice = hudPlayerListVoiceIcon(plhep, ple.ple_iPlatformState);
      if (!bTexts && ptxVoice != nullptr) {
        qb.Add(ptxVoice, Vector2f(afLeft[0] + fL / 2.0f, fY + fL / 2.0f), fL, 0.0f, col);
      }
      FLOAT fNameX = afLeft[1];
      CTexture *ptxAvatar = pgei != nullptr ? dynamic_cast<CTexture *>(pgei->GetPlayerAvatar(ple.ple_iSlot)) : nullptr;
      if (ptxAvatar != nullptr) {
        const FLOAT fSide = 0.8f * fL;
        if (!bTexts) {
          // Given white instead of the row's colour, so the avatar does not pulse with the
          // selection.
          qb.Add(ptxAvatar, Vector2f(fNameX + fSide / 2.0f, fY + fL / 2.0f), fSide, 0.0f, 0xFFFFFFFFUL);
        }
        // Moves the name past the avatar and a small gap: with lines of 20 the avatar is 16 wide
        // and the name starts 18 further right.
        fNameX += fSide + (fL - fSide) / 2.0f;
      }
      if (bTexts) gfxDrawText3D(ple.ple_strName.ConstData(), Vector3f(fNameX, fY, 0.0f), col);
      if (plPositionKnown(ple)) {
        if (bTexts) {
          TextCentred(CString::PrintF("%1", std::max(ple.ple_slHealth, (SLONG)0)).ConstData(), afLeft[2], afColumn[2],
                      fY, fi, col);
          TextCentred(CString::PrintF("%1", ple.ple_slArmor).ConstData(), afLeft[3], afColumn[3], fY, fi, col);
        }
        // The own row shows no direction or distance, as it would point from the player to itself.
        if (ple.ple_iSlot != iLocal) {
          FLOAT fAngle = 0.0f, fDistance = 0.0f;
          const Vector3f vPlayer(ple.ple_afPosition[0], ple.ple_afPosition[1], ple.ple_afPosition[2]);
          hudPlayerListDirection(vPlayer, qvViewer.v, fHeading, fAngle, fDistance);
          const CString strDistance = CString::PrintF("%1", (INDEX)std::floor(fDistance + 0.5f));
          const FLOAT fText = plTextWidth(strDistance.ConstData(), fi);
          // A square of this side has a diagonal of fL, so the arrow stays within its line at any
          // angle: for 20 the side is about 14.1. Without an arrow texture the distance is centred
          // alone.
          const FLOAT fK = ptxDirection != nullptr ? fL / std::sqrt(2.0f) : 0.0f;
          const FLOAT fX = afLeft[4] + (afColumn[4] - (fK + fText)) / 2.0f;
          if (!bTexts && ptxDirection != nullptr) {
            // Negated because Add turns clockwise for a positive angle; a positive relative angle
            // thus turns the arrow anticlockwise.
            qb.Add(ptxDirection, Vector2f(fX + fK / 2.0f, fY + fL / 2.0f), fK, -fAngle, fi.fi_colDefault);
          }
          if (bTexts) gfxDrawText3D(strDistance.ConstData(), Vector3f(fX + fK, fY, 0.0f), col);
        }
      }
      if (bSymbolic) {
        if (!bTexts) qb.AddPingBars(ple.ple_iPing, Box2f(afLeft[5], fY, afLeft[5] + afColumn[5], fY + fL), col);
      } else if (bTexts) {
        // The cap keeps the number at four digits, the width that the column's sample text allows
        // for.
        const CString strPing = CString::PrintF("%1", std::min(ple.ple_iPing, (INDEX)PLAYERLIST_MAX_PING));
        TextCentred(strPing.ConstData(), afLeft[5], afColumn[5], fY, fi, col);
      }
    }
    // Has to come before qb.Draw below, since in the picture pass it only adds its arrows to the
    // batches.
    if (bPlatform) DrawHints(h, fLeft, fW, fHintsTop, fL, fi, bPad, bTexts, qb);
    if (!bTexts) {
      qb.Draw();
      // Drawn after the pictures and before the texts, one rule under the headers and one under
      // the last row.
      Rule(fLeft, fLeft + fW, fTop + fL + fSY, colActive);
      Rule(fLeft, fLeft + fW, fRowsEnd, colActive);
    }
  }
}
