#pragma once
// A camera description: how high above and how far behind the eyes a
// third-person camera stands, both as curves over the view pitch (degrees),
// and the pitch range it allows. Puppets find theirs by name when they are
// created; a level places one entity per kind of camera.

#include "Engine/Base/Types.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CCameraDescriptionProperties : public SBaseProperties {
public:
  CGraphHolder ep_ghHeight{1.0f};     // "Height over pitch"
  CGraphHolder ep_ghDistance{10.0f};  // "Distance over pitch"
  FLOAT ep_fMinPitch = -90.0f;        // "Min pitch"
  FLOAT ep_fMaxPitch = 90.0f;         // "Max pitch"

  CDataType *mdGetDataType(void) const override;
};

class CCameraDescriptionEntity : public SBaseEntity {
public:
  CGraphHolder en_ghHeight{1.0f};
  CGraphHolder en_ghDistance{10.0f};
  FLOAT en_fMinPitch = -90.0f;  // degrees
  FLOAT en_fMaxPitch = 90.0f;

  CDataType *mdGetDataType(void) const override;
  // Takes the curves and the range from camera description properties.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;

  // Height and distance at a pitch in degrees; curves that give no finite
  // number count as 0.
  FLOAT GetHeightAt(FLOAT fPitchDeg) const { return en_ghHeight.GetFiniteValueAt(fPitchDeg); }
  FLOAT GetDistanceAt(FLOAT fPitchDeg) const { return en_ghDistance.GetFiniteValueAt(fPitchDeg); }
  // The pitch (radians) kept within the range; a range given upside down
  // is taken the right way round.
  FLOAT ClampPitch(FLOAT fPitch) const;
};
