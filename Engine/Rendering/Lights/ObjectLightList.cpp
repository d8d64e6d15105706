#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"

BOOL CObjectLightList::GiveLight(CLightSource *pls, FLOAT fDiffuseFactor, FLOAT fShadowFactor) {
  if (pls == nullptr) return FALSE;
  if (shaGetNoLightFlag() && fDiffuseFactor == 1.0f && fShadowFactor == 1.0f) return FALSE;
  SObjectLight &ol = oll_aolLights.Push();
  ol.ol_plsLight = pls;
  ol.ol_fDiffuseFactor = fDiffuseFactor;
  ol.ol_fShadowFactor = fShadowFactor;
  return TRUE;
}

static CObjectLightList _ollObjectLights;

CObjectLightList &renGetObjectLightList(void) { return _ollObjectLights; }
