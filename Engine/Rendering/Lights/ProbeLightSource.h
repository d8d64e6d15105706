#pragma once
// A probe light: the baked light of a probe resource, given to objects
// inside its influence box as weighted ambient coefficients (full weight at
// the box's centre, none at its faces) with the probe's reflection.

#include "Engine/Rendering/Lights/LightSource.h"

class CProbeResource;

class CProbeLightSource : public CLightSource {
public:
  Ptr<CProbeResource> ls_ppr;
  INDEX ls_pixSize = -1;
  BOOL ls_bExportToGI = FALSE;

  // Dynamic, shadowless and not baked into light maps.
  CProbeLightSource();
  ~CProbeLightSource() override;
  CDataType *mdGetDataType(void) const override;

  void GiveToShader(void) override;
  // The centre of the box, in the light's space, lies inside the influence
  // box (inclusive).
  BOOL IsInfluencing(const OBox3f &obox) const override;
  // The weight for an object at the absolute position: 1 - sqrt(d), d the
  // largest ratio of the distance from the box centre to the half extent
  // over the axes, within 0 .. 1.
  FLOAT GetWeightAt(const Vector3f &vAbsolute) const;
};
