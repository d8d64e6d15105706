#include "Engine/Physics/Hulls/ShapeVolume.h"
#include "Engine/Base/Math/Numeric/Constants.h"

FLOAT ShapeVolume(const CPrimitiveDesc &pd) {
  switch (pd.pd_prtType) {
    case PRT_SPHERE: {
      const FLOAT fHalf = pd.pd_fSizeX * 0.5f;
      return MTH_PI * fHalf * fHalf * fHalf;
    }
    case PRT_BOX: return pd.pd_fSizeX * pd.pd_fSizeY * pd.pd_fSizeZ;
    case PRT_CAPSULE:
    case PRT_CYLINDER: {
      // An octagon of width w has sides w / (1 + sqrt 2) and area 2 (1 + sqrt 2) side^2.
      const FLOAT fSide = pd.pd_fSizeX / 2.4142f;
      return 4.8284f * fSide * fSide * pd.pd_fSizeY;
    }
    default: return -1.0f;
  }
}
