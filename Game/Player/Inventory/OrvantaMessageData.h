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

class CModelConfiguration;

// The categories of the messages, as their data names them.
enum OrvantaMessageCategory : INDEX {
  NMC_STRATEGY = 0,
  NMC_HINT = 1,
  NMC_ENEMY = 2,
  NMC_WEAPON = 3,
};

class COrvantaMessageData : public CResource {
public:
  OrvantaMessageCategory nmd_nmcCategory = NMC_STRATEGY;
  Ptr<CModelConfiguration> nmd_pmcModel;
  IDENT nmd_idModelAnimation;
  FLOAT nmd_fModelSize = 1.0f;
  FLOAT nmd_fGameSize = 1.0f;
  FLOAT nmd_fRotation = -15.0f;
  Vector3f nmd_vOffset = Vector3f(0, 0, 0);
  Ptr<CTexture> nmd_ptxImage;
  Ptr<CTextResource> nmd_ptrText;

  CDataType *mdGetDataType(void) const override;

  // The message of a content file through the stock (loaded now, a
  // reloaded one followed to its replacement); null, with the reason
  // logged, when the file does not hold one.
  static Ptr<COrvantaMessageData> Obtain(const char *strFileName);
};
