#pragma once
// What the submerged-part fuzz entry does with one input, shared with the
// test that runs it over many inputs: a fluid hull and a box, capsule or
// cylinder with sizes and placements from the bytes (the fluid box's
// bounds in any order), then the submerged part. Its volume is a number,
// not below 0 and not above the volume of the shape that was cut (capsules
// and cylinders as their enclosing octagonal prism) plus a small tolerance.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Fuzz/FuzzValues.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Collision/FieldTests/SubmergedParts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>
#include <cstdint>

// A rotation from three angles (radians; whatever they hold when raw) and a
// position.
inline QuatVect phyFuzzPlacement(SFuzzValues &fv) {
  const Vector3f vAngles = fv.Vector(0.05f);
  return QuatVect(mthMatrixToQuaternion(mthAnglesToMatrix(vAngles)), fv.Vector(0.1f));
}

// The volume of the shape the submerged part cuts, in double.
inline DOUBLE phyFuzzCutShapeVolume(const CPrimitiveHull &phu) {
  const CPrimitiveDesc &pd = phu.hu_pdPrimitive;
  const DOUBLE dX = std::fabs((DOUBLE)pd.pd_fSizeX), dY = std::fabs((DOUBLE)pd.pd_fSizeY);
  if (pd.pd_prtType == PRT_BOX) {
    const DOUBLE dVolume = dX * dY * std::fabs((DOUBLE)pd.pd_fSizeZ);
    return phu.hu_bWalkingSupport ? dVolume * 0.5 : dVolume;
  }
  // The octagon around the circle of radius r has the area 8 r^2 tan(pi / 8).
  const DOUBLE dR = dX * 0.5;
  return 8.0 * dR * dR * std::tan(3.14159265358979 / 8.0) * dY;
}

// The hulls from the bytes, the part and its checks; the volume found.
inline FLOAT phyFuzzSubmergedPart(const uint8_t *pubData, size_t ctBytes) {
  SFuzzValues in{pubData, ctBytes};
  in.fv_bRaw = (in.Byte() & 1) != 0;
  static const PrimitiveType _aprtKinds[3] = {PRT_BOX, PRT_CAPSULE, PRT_CYLINDER};
  const UBYTE ubShape = in.Byte();
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  const Vector3f vSize = in.Vector(0.04f);
  phu->SetShape(CPrimitiveDesc(_aprtKinds[ubShape % 3], vSize.x, vSize.y, vSize.z));
  phu->hu_bWalkingSupport = (ubShape & 0x80) != 0;
  phu->as_qvAbsPlacement = phu->as_qvRelPlacement = phyFuzzPlacement(in);
  CFluidHull *phuFluid = new (mdTypeOf<CFluidHull>()) CFluidHull;
  const Vector3f vCorner0 = in.Vector(0.1f), vCorner1 = in.Vector(0.1f);
  phuFluid->hu_boxFluid = Box3f(vCorner0, vCorner1);
  phuFluid->as_qvAbsPlacement = phuFluid->as_qvRelPlacement = phyFuzzPlacement(in);

  SSubmergedPart sp;
  FUZZ_CHECK(phyGetSubmergedPart(*phu, *phuFluid, sp));
  FUZZ_CHECK(std::isfinite(sp.sp_fVolume));
  FUZZ_CHECK(sp.sp_fVolume >= 0.0f);
  const DOUBLE dShape = phyFuzzCutShapeVolume(*phu);
  FUZZ_CHECK(!(sp.sp_fVolume > dShape * (1.0 + 1e-4) + 1e-30));
  const FLOAT fVolume = sp.sp_fVolume;
  phu->DeleteSubtree();
  phuFluid->DeleteSubtree();
  return fVolume;
}
