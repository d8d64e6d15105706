#pragma once
// The resources that say how a queued text and a queue's background are
// drawn: times, place, font, alignment, blending and the effects they own.
// Text effect configurations are ".tfx" files; the file type is in the
// resource browser while the service "TextEffect" runs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/TextEffects/TextEffects.h"

enum TextBcgTextureState : INDEX {
  TBTS_NONE = 0,
  TBTS_FADE_IN = 1,
  TBTS_STAY = 2,
  TBTS_FADE_OUT = 3,
};

class CTextEffectConfiguration : public CResource {
public:
  CDynamicContainer<CTextEffect> tfxc_ctfxEffects;    // owned
  CDynamicContainer<CLetterEffect> tfxc_clfxEffects;  // owned
  FLOAT tfxc_fAppearTime = 0.5f;                      // seconds
  FLOAT tfxc_fStayTime = 2.0f;
  FLOAT tfxc_fDisappearTime = 0.5f;
  Vector2f tfxc_v2fOrigin = Vector2f(320.0f, 240.0f);    // in the 640 x 480 text space
  Vector2f tfxc_vTextRegion = Vector2f(640.0f, 480.0f);  // x: the wrapping width
  CFontInstance tfxc_fiFontInstance;
  TextAlignmentH tfxc_tahAlignmentH = TAH_CENTER;
  TextAlignmentV tfxc_tahAlignmentV = TAV_CENTER;
  GfuBlendType tfxc_btBlendType = GFU_BT_TRANSLUCENT;
  BOOL tfxc_bAlphaTest = FALSE;
  FLOAT tfxc_fAlphaThreshold = 0.5f;
  BOOL tfxc_bWordWrap = TRUE;
  COLOR tfxc_colTextBackground = 0;  // a box behind the text when its alpha is not 0

  CTextEffectConfiguration();
  CTextEffectConfiguration(const CTextEffectConfiguration &) = delete;
  CTextEffectConfiguration &operator=(const CTextEffectConfiguration &) = delete;
  // Deletes the effects of both lists, then the font instance goes.
  ~CTextEffectConfiguration() override;
  CDataType *mdGetDataType(void) const override;
  // After an edit or a read: the font's shadow follows its direction; a
  // phase time that is not finite becomes 0.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  void mdPostRead(void);
  // The phase lengths as the renderer counts them: negative and not finite
  // times count as 0.
  FLOAT GetAppearTime(void) const;
  FLOAT GetStayTime(void) const;
  FLOAT GetDisappearTime(void) const;
};

class CTextFXBcgConfig : public CResource {
public:
  Ptr<CTexture> tfxbc_ptxTexture;
  INDEX tfxbc_ctFramesX = 1;
  INDEX tfxbc_ctFramesY = 1;
  FLOAT tfxbc_fFramePeriod = 0.0f;
  Vector2f tfxbc_vOffset = Vector2f(0.0f, 0.0f);
  FLOAT tfxbc_fStretch = 1.0f;
  FLOAT tfxbc_fFadeTime = 1.0f;  // seconds
  CDynamicContainer<CTextBcgFX> tfxbc_ctbfxEffects;  // owned
  TextBcgTextureState tfxbc_tbtsActiveState = TBTS_STAY;  // given when it is set on a queue

  CTextFXBcgConfig();
  CTextFXBcgConfig(const CTextFXBcgConfig &) = delete;
  CTextFXBcgConfig &operator=(const CTextFXBcgConfig &) = delete;
  // Deletes the effects and releases the texture.
  ~CTextFXBcgConfig() override;
  CDataType *mdGetDataType(void) const override;
};

// A phase time as the renderer counts it: negative and not finite count as 0.
FLOAT tfxSafeTime(FLOAT fSeconds);

// The ".tfx" file type in the resource browser (the service "TextEffect").
void svcStartTextEffect(void);
void svcStopTextEffect(void);
