/*
 * Step gathers the text and Render only draws it, with he_strSubtitles as the link between them.
 * Step empties the string, adds the owner's voice message first, then lets hudCollectSubtitles
 * walk the sound list and add the current cues of each audible sound. Visibility is decided last,
 * because it depends on whether any text was gathered. Render measures the finished string,
 * centres it, and draws the filter and then the text.
 */
#include "Game/Hud/Elements/Texts/SubtitlesHudElement.h"
#include "Game/Hud/Core/DrawingTextWithFilter.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Sound/Sources/SoundSources.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/World/SyncLists.h"
#include <cmath>

namespace {

// The cues of the track current at t, in track order; the scan stops at the
// first cue that starts later.
CString CurrentCues(const CSoundSubtitles &ss, FLOAT fT) {
  CString strCues;
  for (INDEX i = 0; i < ss.ss_asiSubtitles.Count(); i++) {
    const CSubtitleItem &si = ss.ss_asiSubtitles[i];
    // The early exit relies on cues sorted by start time: with starts 0, 5, 2 and a time of 3, the
    // scan ends at the second cue and never reaches the third. Both ends of a cue are inclusive,
    // so a cue from 1 to 3 is still current at exactly 3.
    if (si.si_fTimeStart > fT) break;
    if (fT > si.si_fTimeStop) continue;
    for (INDEX iLine = 0; iLine < si.si_astrLines.Count(); iLine++) {
      if (iLine > 0) strCues += "\n";
      strCues += si.si_astrLines[iLine];
    }
  }
  return strCues;
}

// Within the channel's audible distance (its fall-off) of the listener; a
// sound that is not placed is heard everywhere.
BOOL IsHeardAt(const CSoundChannel &sc, const Vector3f &vListener) {
  if (!(sc.sc_ulFlags & SCF_3D)) return TRUE;
  const Vector3f vDelta = sc.sc_qvPlacement.v - vListener;
  const FLOAT fDistance2 = vDelta.x * vDelta.x + vDelta.y * vDelta.y + vDelta.z * vDelta.z;
  // Squares are compared, which spares a square root, and the limit itself still counts as heard:
  // a fall-off of 50 and an offset of (30, 40, 0) give 2500 <= 2500.
  return fDistance2 <= sc.sc_fFallOff * sc.sc_fFallOff;
}

// The line feed goes only between two non-empty blocks, so "A" then "B" gives "A\nB" with no feed
// at either end. Callers can pass an empty block without checking it first.
void AppendSubtitleBlock(CString &strText, const CString &strBlock) {
  if (strBlock.IsEmpty()) return;
  if (!strText.IsEmpty()) strText += "\n";
  strText += strBlock;
}

}  // namespace

void hudCollectSubtitles(CString &strText, const CSoundSyncList &ssl, const CEntity *penListener,
                         const Vector3f &vListener) {
  for (INDEX i = 0; i < ssl.ssl_cscChannels.Count(); i++) {
    const CSoundChannel &sc = *ssl.ssl_cscChannels[i];
    const CBaseSound *pbs = sc.sc_pbsPlaying.Get();
    // The order of the tests matters: the sound must be known to exist before its subtitle track
    // is read. Passing them also guarantees that the track dereferenced below is not null.
    if (pbs == nullptr || pbs->bs_pssSubtitles == nullptr || !sc.IsPlaying()) continue;
    // A sound bound to its owner is heard by that owner alone, as the list plays it.
    if ((sc.sc_ulFlags & SCF_LOCAL) && sc.sc_penOwner != penListener) continue;
    if (!IsHeardAt(sc, vListener)) continue;
    const Time tmPlayed = sndGetSourcePlayedTime(sc.sc_iVoice);
    // The division is done in DOUBLE and only the quotient is narrowed, so a large tick count is
    // not rounded before it becomes seconds.
    const FLOAT fT = (FLOAT)((DOUBLE)tmPlayed.value / (DOUBLE)TIM_ONESECOND);
    // A sound between its cues adds no empty line.
    AppendSubtitleBlock(strText, CurrentCues(*pbs->bs_pssSubtitles, fT));
  }
}

CSubtitlesHudElementParams::CSubtitlesHudElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) hep_fiFont = *pfi;
}

CSubtitlesHudElementParams *CSubtitlesHudElement::GetParams(void) const {
  // The cast yields null when there is no record or it is of another class, which is why Render
  // checks the result.
  return dynamic_cast<CSubtitlesHudElementParams *>(he_hhepParams.Get());
}

void CSubtitlesHudElement::Step(void) {
  // Cleared before any return, so a step without a sound list leaves no text from the step before.
  he_strSubtitles = CString();
  const CSoundSyncList *pssl = wldGetSoundSyncList();
  CHUD *phud = he_hhud.Get();
  CPlayerPuppetEntity *ppup = phud != nullptr ? phud->hud_henOwner.Get() : nullptr;
  if (pssl == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  if (ppup != nullptr) {
    // The voice message's own subtitle, while it plays.
    if (!ppup->en_strVoiceMessageSubtitle.IsEmpty() && prjGetCurrentTime().value < ppup->en_tmVoiceMessageEnd.value) {
      AppendSubtitleBlock(he_strSubtitles, ppup->en_strVoiceMessageSubtitle);
    }
    // Sounds are collected only for a local player, at the puppet's own position; the voice
    // message above does not depend on that.
    if (ppup->IsLocalPlayer()) hudCollectSubtitles(he_strSubtitles, *pssl, ppup, ppup->GetPlacement().v);
  }
  he_bIsVisible = !he_strSubtitles.IsEmpty() && prj_bSubtitles && !menIsAnyScreenOpen();
}

INDEX CSubtitlesHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CSubtitlesHudElementParams *pshep = GetParams();
  if (CODEGUARD_CHECK(pshep == nullptr)) return 0;
  // 320 is the middle of the 640-wide layout, so vTop is the top centre of the text and not its
  // left corner.
  const Vector2f vTop = MapToScreen(Vector2f(320.0f, pshep->hep_fTopPosY));
  const FLOAT fScale = hudGetScale();
  // A copy is scaled, because the record is shared and scaling it in place would multiply its size
  // again at each draw.
  CFontInstance fi = pshep->hep_fiFont;
  fi.fi_fScale *= fScale;
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, he_strSubtitles.ConstData(), &fi);
  // Half the measured width is taken off the centre: a text 200 wide around x = 960 starts at 860.
  const FLOAT fX = vTop.x - vSize.x / 2.0f;
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  // The filter is drawn before the text so that it lies behind it. Its margins are scaled like the
  // font, which keeps the border in proportion.
  if (const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get()) {
    const Vector2f vMargins = pshep->hep_vFilterMargins * fScale;
    pimFilter->Render(Box2f(fX - vMargins.x, vTop.y - vMargins.y, fX + vSize.x + vMargins.x, vTop.y + vSize.y + vMargins.y),
                      pcshep->cshep_colFilter);
  }
  // The print call takes no font, so the scaled copy is made the default for its duration. The
  // copy lives on this stack frame, so the old default must be back in place before the function
  // returns.
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  if (fi.GetFont() != nullptr) gfxPrintText3D(he_strSubtitles.ConstData(), fX, vTop.y);
  gfxSetDefaultFont(pfiWas);
  return 0;
}
