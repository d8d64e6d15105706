#include "tools/SampleLevel/Effects/SampleTitle.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Effects/TextEffectEntity.h"
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Text/Font.h"

CResourceFile *smpNewTitleFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_TITLE_FILE);
  CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  // Short: in at once, a moment to read, out before the level's first
  // looks are taken.
  ptfxc->tfxc_fAppearTime = 0.3f;
  ptfxc->tfxc_fStayTime = 0.5f;
  ptfxc->tfxc_fDisappearTime = 0.3f;
  // The built-in font, four times its size, a little above the centre.
  CFont *pfnt = fntCreateBuiltInFont();
  prf->AssignResourceID(pfnt->fnt_ptexFont.Get(), -1);
  prf->AssignResourceID(pfnt, -1);
  ptfxc->tfxc_fiFontInstance.SetFont(pfnt);
  ptfxc->tfxc_fiFontInstance.fi_fScale = 4.0f;
  ptfxc->tfxc_v2fOrigin = Vector2f(320.0f, 200.0f);
  ptfxc->tfxc_tahAlignmentH = TAH_CENTER;
  ptfxc->tfxc_tahAlignmentV = TAV_CENTER;

  CAppearFromSideTextEffect *pafs = new (mdTypeOf<CAppearFromSideTextEffect>()) CAppearFromSideTextEffect;
  pafs->afstfx_tsSide = TS_LEFT;
  ptfxc->tfxc_ctfxEffects.Add(pafs);
  // White letters turn pink as they arrive, one after another.
  CColorizeLetterTextEffect *pclfx = new (mdTypeOf<CColorizeLetterTextEffect>()) CColorizeLetterTextEffect;
  pclfx->cltfx_gradColor.grad_ackfColorKeyFrames.PopAll();
  CColorKeyFrame &ckfFrom = pclfx->cltfx_gradColor.grad_ackfColorKeyFrames.Push();
  ckfFrom.ckf_fRatio = 0.0f;
  ckfFrom.ckf_colColor = 0xFFFFFFFFUL;
  CColorKeyFrame &ckfTo = pclfx->cltfx_gradColor.grad_ackfColorKeyFrames.Push();
  ckfTo.ckf_fRatio = 1.0f;
  ckfTo.ckf_colColor = SMP_TITLE_COLOR;
  pclfx->lfx_fLetterDelay = 0.01f;
  ptfxc->tfxc_clfxEffects.Add(pclfx);
  prf->AssignResourceID(ptfxc, -1);
  prf->SetDefaultResource(ptfxc);
  return prf;
}

ULONG smpAddTitle(CWorld *pwo, CResourceFile *prfTitle, ULONG ulID) {
  CTextEffectProperties *ptep = new (mdTypeOf<CTextEffectProperties>()) CTextEffectProperties;
  ptep->ep_strName = "Title";
  ptep->ep_ptfxConfiguration = static_cast<CTextEffectConfiguration *>(prfTitle->GetDefaultResource().Get());
  ptep->ep_strText = CTransString(SMP_TITLE_TEXT);
  ptep->ep_tretEffectType = TRET_2D;
  // The text shows while the viewer is within a metre of it: at the eye of
  // the player standing at the start.
  ptep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 1.7f, 0.0f)));
  smpPlaceEntity<CTextEffectEntity>(pwo, ptep, ulID);
  return ulID + 1;
}
