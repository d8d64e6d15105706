// The lights' requests for this frame's shadow buffer: a view that sees a
// shadowing light's shadow-buffer renderable asks for it, and the light
// makes its command once per frame (the frame destroys it and the command
// clears the light's pointer then).
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Shadows/CascadedShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/OmniShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/SpotShadowBufferCmd.h"

// A shadow-buffer command of the frame for the light, in the frame's
// shadow-buffer list with no parent view; null when the frame arena is out.
template<class T> static T *NewShadowBufferCmd(CLightSource *pls) {
  T *psbc = renNewRenCmd<T>();
  if (psbc == nullptr) return nullptr;
  psbc->SetListKind(RCL_SHADOWBUFFERS);
  psbc->rc_pvrcParent = nullptr;
  psbc->sbc_plsLight = pls;
  pls->ls_psbcShadowBuffer = psbc;
  psbc->Submit();
  return psbc;
}

void CDistantLightSource::RequestShadowBuffer(INDEX iViewID) {
  if (!ren_sfFrame.sf_bShadowsAllowed) return;
  if (ls_psbcShadowBuffer == nullptr) {
    if (NewShadowBufferCmd<CDistantShadowBufferCmd>(this) == nullptr) return;
    ls_aiViews.PopAll();
  } else {
    for (INDEX i = 0; i < ls_aiViews.Count(); i++) {
      if (ls_aiViews[i] == iViewID) return;
    }
  }
  // Every requesting view prepares the cascades again; the last one wins.
  ls_psbcShadowBuffer->Prepare(iViewID);
  ls_aiViews.Push(iViewID);
}

void COmniLightSource::RequestShadowBuffer(INDEX iViewID) {
  if (ls_psbcShadowBuffer != nullptr) return;
  COmniShadowBufferCmd *psbc = NewShadowBufferCmd<COmniShadowBufferCmd>(this);
  if (psbc != nullptr) psbc->Prepare(iViewID);
}

void CSpotLightSource::RequestShadowBuffer(INDEX iViewID) {
  if (ls_psbcShadowBuffer != nullptr) return;
  CSpotShadowBufferCmd *psbc = NewShadowBufferCmd<CSpotShadowBufferCmd>(this);
  if (psbc != nullptr) psbc->Prepare(iViewID);
}
