#pragma once
// One message of the assistant: its category (which decides where the
// holder files it), what the assistant screen previews, and its text, whose
// first line is the title and the rest the body.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"

class CModelConfiguration;

class COrvantaMessageData : public CResource {
public:
  OrvantaMessageCategory omd_omcCategory = NMC_STRATEGY;
  Ptr<CModelConfiguration> omd_pmcModel;
  IDENT omd_idModelAnimation;
  FLOAT omd_fModelSize = 1.0f;
  FLOAT omd_fGameSize = 1.0f;
  FLOAT omd_fRotation = -15.0f;
  Vector3f omd_vOffset = Vector3f(0, 0, 0);
  Ptr<CTexture> omd_ptxImage;
  Ptr<CTextResource> omd_ptrText;

  CDataType *mdGetDataType(void) const override;
};
