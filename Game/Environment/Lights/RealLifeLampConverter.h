#pragma once
// Sets a light's brightness from a real-life lamp: the lamp's luminous
// efficacy, spread over the light's cone, becomes the value of the light's
// colour (its hue and saturation stay).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Object.h"

enum RealLifeLampType : SLONG {
  RLLT_CUSTOM = 0,
  RLLT_CANDLE = 1,
  RLLT_40W_TUNGSTEN = 2,
  RLLT_100W_TUNGSTEN = 3,
  RLLT_GLASS_HALOGEN = 4,
  RLLT_QUARTZ_HALOGEN = 5,
  RLLT_HIGH_TEMPERATURE_INCANDESCENT = 6,
  RLLT_13W_TWIN_TUBE_FLUORESCENT = 7,
  RLLT_COMPACT_FLUORESCENT = 8,
  RLLT_WHITE_LED = 9,
  RLLT_WHITE_LED_PROTOTYPES = 10,
  RLLT_XENON_ARC_LAMP = 11,
  RLLT_MERCURY_XENON_ARC_LAMP = 12,
  RLLT_HIGH_PRESSURE_SODIUM_LAMP = 13,
  RLLT_LOW_PRESSURE_SODIUM_LAMP = 14,
};

class CRealLifeLampConverter : public CObject {
public:
  RealLifeLampType rllc_rlltLampType = RLLT_CUSTOM;  // "Real life lamp type"
  FLOAT rllc_fCustomEfficacy = 0.0f;                  // "Custom efficacy"

  CDataType *mdGetDataType(void) const override;
  // A lamp type outside its values takes the custom one; an efficacy that
  // is no number takes 0.
  void mdPostRead(void);

  // The table's efficacy of the type; 0 for the custom type and any value
  // outside the table.
  static FLOAT GetLampTypeEfficacy(RealLifeLampType rllt);
  // 1.25 x the efficacy; for 0 < fAngle <= 2 pi (the full cone angle in
  // radians) spread over that cone instead of the full sphere.
  FLOAT GetIntensity(FLOAT fAngle) const;
  // The colour with the intensity of the angle as its value.
  Color3f Convert(const Color3f &col, FLOAT fAngle) const;
};
