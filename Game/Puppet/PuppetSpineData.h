#pragma once
// A puppet's spine data: the bones that bend with its aim, each with its
// share of the angle and the axes it maps them to. A puppet fills its spine
// adjuster from it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"

class CSpineAdjuster;

class CPuppetSpineBone {
public:
  IDENT psb_idName;
  FLOAT psb_fBendRatio = 1.0f;                          // share of the aim angle
  Matrix33f psb_mSwizzling = Matrix33f::Identity();     // the bone's own axes

  CDataType *mdGetDataType(void) const;
};

class CPuppetSpineData : public CResource {
public:
  Matrix33f psd_mSwizzling = Matrix33f::Identity();     // aim angles to the model's axes
  CStaticStackArray<CPuppetSpineBone> psd_apsbBones;
  IDENT psd_idBoneToReset;

  CPuppetSpineData() { psd_apsbBones.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // Adds every bone, in order, with its ratio times its swizzling times the
  // master swizzling, and names the bone to reset.
  void ApplyToSpineAdjuster(CSpineAdjuster &sa) const;
};

// The resource file type of spine data, offered while the service runs.
void svcStartPuppetSpine(void);
void svcStopPuppetSpine(void);
