#pragma once
// A camera control: the named curves that shape a character's third-person
// camera. Over the view pitch in degrees, how far behind and how far above
// the followed character the camera sits, and the pitch range it allows.
// Controls live in the camera database (CameraDatabase.h); puppets find
// theirs there by name.
//
//   const FLOAT fBehind = pcc->GetBehindDistance(30.0f);   // 3.6 by default

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"

class CLinearGraph;

class CCameraControl : public CResource {
public:
  IDENT cc_idName;                                      // "Name"
  CLinearGraph *cc_pgrBehindDistanceOverPitch = nullptr;  // owned
  CLinearGraph *cc_pgrAboveDistanceOverPitch = nullptr;   // owned
  FLOAT cc_fMinPitch = -90.0f;                          // degrees
  FLOAT cc_fMaxPitch = 90.0f;

  // The default curves: 9 units behind at a level view down to none
  // looking straight down or up, 3 above at a level view and 1.5 at the
  // ends.
  CCameraControl();
  CCameraControl(const CCameraControl &) = delete;
  CCameraControl &operator=(const CCameraControl &) = delete;
  ~CCameraControl() override;
  CDataType *mdGetDataType(void) const override;
  // A curve that is missing or that its reader would not accept (points
  // out of order or not finite, a stretch that is zero or not finite)
  // takes the default curve; limits that are not finite take theirs.
  void mdPostRead(void);

  // The name in editing lists: the name as text.
  CString mdGetName(void);

  // The curves at a pitch in degrees; 0 where a curve gives no finite number.
  FLOAT GetBehindDistance(FLOAT fPitchDeg) const;
  FLOAT GetAboveDistance(FLOAT fPitchDeg) const;
  // The pitch (radians) kept within the limits; limits given upside down
  // are taken the right way round.
  FLOAT ClampPitch(FLOAT fPitch) const;
};

// New default curves, charged to their type.
CLinearGraph *envNewDefaultBehindDistanceGraph(void);
CLinearGraph *envNewDefaultAboveDistanceGraph(void);
