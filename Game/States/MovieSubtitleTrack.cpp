#include "Game/States/MovieSubtitleTrack.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"

namespace {

// The set's own rule: strictly between start and stop.
BOOL IsShowing(FLOAT fStart, FLOAT fStop, FLOAT fTime) { return fStart < fTime && fTime < fStop; }

CString JoinLines(const CStaticStackArray<CString> &astrLines) {
  CString str;
  for (INDEX i = 0; i < astrLines.Count(); i++) {
    if (i > 0) str += "\n";
    str += astrLines[i];
  }
  return str;
}

BOOL WasShown(const CJorrMovieSubtitles &jms, INDEX iItem) {
  for (INDEX i = 0; i < jms.jms_aiShown.Count(); i++) {
    if (jms.jms_aiShown[i] == iItem) return TRUE;
  }
  return FALSE;
}

}  // namespace

CMovieSubtitleTrack::CMovieSubtitleTrack(CJorrMovieSubtitles *pjms) : mst_pjms(pjms) {
  mst_oslSounds.Create(0);
}

CMovieSubtitleTrack::~CMovieSubtitleTrack() {
  mst_pjms->StopSounds();
  obDeleteObject(mst_pjms);
  mst_pjms = nullptr;
  mst_oslSounds.Destroy();
}

CMovieSubtitleTrack *CMovieSubtitleTrack::Load(const char *strMovieFile, BOOL bCredits) {
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles(strMovieFile, TRUE, bCredits);
  return pjms != nullptr ? new CMovieSubtitleTrack(pjms) : nullptr;
}

void CMovieSubtitleTrack::Update(FLOAT fMovieTime) {
  mst_fTime = fMovieTime;
  CJorrMovieSubtitles &jms = *mst_pjms;
  for (INDEX iItem = 0; iItem < jms.jms_asiSubtitles.Count(); iItem++) {
    CSubtitleItem &si = jms.jms_asiSubtitles[iItem];
    if (!IsShowing(si.si_fTimeStart, si.si_fTimeStop, fMovieTime) || WasShown(jms, iItem)) continue;
    jms.jms_aiShown.Push() = iItem;
  }
  jms.PlaySubtitleSounds(mst_oslSounds.osl_psslList, fMovieTime);
  mst_oslSounds.Update(timGetRealTime());
}

void CMovieSubtitleTrack::Render(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdp == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawing640x480(ds, pdp);
  pgd->SetBlendType(GFU_BT_BLEND);
  const CJorrMovieSubtitles &jms = *mst_pjms;
  for (INDEX i = 0; i < jms.jms_asiSubtitles.Count(); i++) {
    const CSubtitleItem &si = jms.jms_asiSubtitles[i];
    if (!IsShowing(si.si_fTimeStart, si.si_fTimeStop, mst_fTime)) continue;
    txtPrintTextInBox(Vector2f(32.0f, 384.0f), Vector2f(576.0f, 80.0f), GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_BOTTOM,
                      0xFFFFFFFFUL, JoinLines(si.si_astrLines));
  }
  for (INDEX i = 0; i < jms.jms_aciCredits.Count(); i++) {
    const CCreditsItem &ci = jms.jms_aciCredits[i];
    if (!IsShowing(ci.ci_fTimeStart, ci.ci_fTimeStop, mst_fTime)) continue;
    const FLOAT fX = ci.ci_iPosX != 0 ? (FLOAT)ci.ci_iPosX : 320.0f;
    const FLOAT fY = ci.ci_iPosY != 0 ? (FLOAT)ci.ci_iPosY : 240.0f;
    txtPrintTextInBox(Vector2f(fX - 320.0f, fY - 240.0f), Vector2f(640.0f, 480.0f), GFU_TEXTALIGN_CENTER,
                      GFU_TEXTALIGN_MIDDLE, 0xFFFFFFFFUL, JoinLines(ci.ci_astrLines));
  }
}
