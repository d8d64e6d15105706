/*
 * Manages the text and background configurations: they delete the effects they own, and phase
 * times are made usable for the renderer. A read or an edit passes through mdPostRead, which
 * renews the font's shadow and repairs times that are not finite; the getters then filter once
 * more. The service functions add and remove the file type in the resource browser.
 */
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Shared by both service functions, so that unregistering names exactly what was registered.
#define TFX_FILETYPE_NAMES                                                                                   \
  "CTextEffectConfiguration", "Text effect configuration", "*.tfx", "CTextEffectConfiguration",             \
    "Text effect configuration"

void svcStartTextEffect(void) {
  // Without browse information there is nothing to register with, and the stop function makes the
  // same test.
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(TFX_FILETYPE_NAMES);
}
void svcStopTextEffect(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(TFX_FILETYPE_NAMES);
}

// NaN and negative times already fail the comparison with 0; the finite test is there for positive
// infinity.
FLOAT tfxSafeTime(FLOAT fSeconds) { return std::isfinite(fSeconds) && fSeconds > 0.0f ? fSeconds : 0.0f; }

// Deletes the effects a container owns, then empties it.
template<class T> static void DeleteOwnedEffects(CDynamicContainer<T> &c) {
  for (INDEX i = 0; i < c.Count(); i++) obDeleteObject(c[i]);
  c.Clear();
}

CTextEffectConfiguration::CTextEffectConfiguration() {
  tfxc_ctfxEffects.SetAllocationStep(16);
  tfxc_clfxEffects.SetAllocationStep(16);
}

CTextEffectConfiguration::~CTextEffectConfiguration() {
  DeleteOwnedEffects(tfxc_ctfxEffects);
  DeleteOwnedEffects(tfxc_clfxEffects);
}
CDataType *CTextEffectConfiguration::mdGetDataType(void) const { return mdTypeOf<CTextEffectConfiguration>(); }

// Both arguments are ignored: an edit of any member repairs the whole configuration.
void CTextEffectConfiguration::mdPostChange(CMetaPointer, CMetaPointer) { mdPostRead(); }

void CTextEffectConfiguration::mdPostRead(void) {
  // A direction edited or read from a file gives the shadow factors.
  tfxc_fiFontInstance.SetShadowDirection(tfxc_fiFontInstance.fi_aShadowDirection);
  // A negative time stays stored as it is: -1 remains -1 here, and GetAppearTime returns 0 for it.
  for (FLOAT *pf : {&tfxc_fAppearTime, &tfxc_fStayTime, &tfxc_fDisappearTime}) {
    if (!std::isfinite(*pf)) *pf = 0.0f;
  }
}

FLOAT CTextEffectConfiguration::GetAppearTime(void) const { return tfxSafeTime(tfxc_fAppearTime); }
FLOAT CTextEffectConfiguration::GetStayTime(void) const { return tfxSafeTime(tfxc_fStayTime); }
FLOAT CTextEffectConfiguration::GetDisappearTime(void) const { return tfxSafeTime(tfxc_fDisappearTime); }

CTextFXBcgConfig::CTextFXBcgConfig() { tfxbc_ctbfxEffects.SetAllocationStep(16); }
CTextFXBcgConfig::~CTextFXBcgConfig() {
  DeleteOwnedEffects(tfxbc_ctbfxEffects);
  tfxbc_ptxTexture = nullptr;
}
CDataType *CTextFXBcgConfig::mdGetDataType(void) const { return mdTypeOf<CTextFXBcgConfig>(); }
