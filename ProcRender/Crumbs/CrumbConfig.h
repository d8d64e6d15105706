#pragma once
// What ground clutter strews: a configuration of four crumb kinds. Kind k
// is fed by channel k of the bake masks and by bits 4k..4k+3 of the crumb
// map. Older files describe the kinds as bags; reading converts them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CModelConfiguration;

#define CRM_KINDS 4

// Stored format of crumb kinds; 4 brought the colour gradient.
#define CCK_FORMAT 4

class CCrumbKind : public CObject {
public:
  Ptr<CModelConfiguration> ck_pmcModel;       // "Crumb model"; none: the kind makes nothing
  FLOAT ck_fWeight = 1.0f;                    // relative weight within an older bag
  FLOAT ck_fWeightN = 0.0f;                   // the weight normalised over its bag
  FLOAT ck_fChanceMultiplier = 1.0f;          // "Chance multiplier" (baking)
  FLOAT ck_fOffsetY = 0.0f;                   // "Offset Y": added to the height
  FLOAT ck_fFollowSlope = 0.0f;               // "Follow slope ratio": non-zero tilts to the surface
  COLOR ck_col_OLD = 0;                       // the single colour of format 3 and older
  BOOL ck_bFaceForward = FALSE;               // "Face-forward"
  CGradient ck_grMultiplier;                  // "Color": picked at a random position
  Vector2f ck_vStretchRange = Vector2f(0.9f, 1.1f);  // "Stretch range"
  INDEX ck_iChannel = -1;                     // 0..3 from the configuration

  // One grey key (0xFF808080) in the colour gradient.
  CCrumbKind();
  ~CCrumbKind() override = default;
  CDataType *mdGetDataType(void) const override;

  // Data of format 3 or older had one colour: it becomes the whole gradient.
  void ConvertFromFormat(SLONG slStoredFormat);

  // Empty without a model; else "<model base name> (<channel letter>)" with
  // R, G, B, A for channels 0..3 and ? for any other.
  virtual CString GetDescription(void) const;
};

// The older description: a named bag of kinds with a density.
class CCrumbBag {
public:
  IDENT cb_idName = IDENT("Default");          // "Name"
  FLOAT cb_fDensity = 1.0f;                   // "Density [0-1]"
  CStaticArray<CCrumbKind> cb_ackCrumbs;      // "Crumbs"

  // Keeps weights at least 0 and the density in 0..1, and normalises the
  // weights over the bag times the density (all 0 when either sum or
  // density is 0).
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};

class CCrumbConfig : public CResource {
public:
  CStaticArray<CCrumbBag> cc_acbBags;         // older files only; empty after reading
  CCrumbKind cc_ackKinds[CRM_KINDS];          // "Crumbs"

  // Kind k gets channel k.
  CCrumbConfig();
  ~CCrumbConfig() override = default;
  CDataType *mdGetDataType(void) const override;

  // Of the first four bags, each that holds a crumb copies its first
  // crumb's offset, face-forward flag, colour, stretch range and model into
  // the kind of the same index; the bags are then dropped.
  void mdPostRead(void);
};
