// The sample HUD's player list: the three speaker icons (silent, talking
// with two waves, struck through when muted) and the direction arrow
// (pointing up, the way the player looks), white for the HUD to tint; the
// list writes in the gauges' font.
#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include <vector>

namespace {

constexpr INDEX smp_iPlayerListIconSize = 32;

// The speaker: a box and its cone opening to the right.
std::vector<SIconPart> Speaker(void) {
  return {smpRect(4, 12, 11, 20), smpQuad(11, 12, 19, 5, 19, 27, 11, 20)};
}

CStaticTexture *NewSpeaker(INDEX iVoiceState) {
  std::vector<SIconLayer> ail{{Speaker()}};
  if (iVoiceState == 2) {
    // Two waves in front of the cone.
    ail.push_back({{smpDisc(19, 16, 8), smpDisc(19, 16, 6, TRUE), smpRect(11, 0, 21, 32, TRUE)}});
    ail.push_back({{smpDisc(19, 16, 12), smpDisc(19, 16, 10, TRUE), smpRect(11, 0, 22, 32, TRUE)}});
  } else if (iVoiceState == 3) {
    // A stroke across it all, top left to bottom right.
    ail.push_back({{smpQuad(4, 2, 7, 2, 29, 29, 26, 29)}});
  }
  const INDEX iSize = smp_iPlayerListIconSize;
  return smpPaintIcon(ail, iSize, iSize);
}

CStaticTexture *NewDirectionArrow(void) {
  const INDEX iSize = smp_iPlayerListIconSize;
  return smpPaintIcon({{{smpQuad(16, 2, 28, 16, 16, 16, 4, 16), smpRect(13, 12, 19, 30)}}}, iSize, iSize);
}

void Give(CResourceFile *prf, Ptr<CTexture> &ptx, CStaticTexture *ptxNew) {
  prf->AssignResourceID(ptxNew, -1);
  ptx = ptxNew;
}

}  // namespace

void smpDressHudPlayerList(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  const CFontInstance &fiGauges = phed->hed_chpCommonSimpleHudElmParams.cshep_fiFont;
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    auto *pplhep = dynamic_cast<CPlayerListHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (pplhep == nullptr) continue;
    pplhep->hep_fiFont = fiGauges;
    pplhep->hep_fiDetailedListFont = fiGauges;
    if (pplhep->hep_ptxSpeakerIdle.Get() == nullptr) Give(prf, pplhep->hep_ptxSpeakerIdle, NewSpeaker(1));
    if (pplhep->hep_ptxSpeakerTalk.Get() == nullptr) Give(prf, pplhep->hep_ptxSpeakerTalk, NewSpeaker(2));
    if (pplhep->hep_ptxSpeakerMute.Get() == nullptr) Give(prf, pplhep->hep_ptxSpeakerMute, NewSpeaker(3));
    if (pplhep->hep_ptxDirectionArrow.Get() == nullptr) Give(prf, pplhep->hep_ptxDirectionArrow, NewDirectionArrow());
  }
}
