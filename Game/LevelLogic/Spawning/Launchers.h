#pragma once
// Launchers: the settings object a spawner owns to give each spawnee its
// launch velocity, thrown out in a random cone or lobbed on a ballistic arc
// onto weighted formation markers. The same random base and spawn index
// always give the same velocity.
//
//   Vector3f v = plc->GetLaunchVelocity(henSpawner, qvOrigin, fPitch, fRndBase, iSpawnee, ctTotal);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Game/AI/GenericBehaviors/Formations/MarkersFormation.h"

class CAspect;
class CEntity;
class CGraph;

class CLauncher : public CObject {
public:
  ~CLauncher() override;
  CDataType *mdGetDataType(void) const override;
  // The editor's picture of where the spawnees go; nothing by default.
  virtual void UpdatePreview(CAspect *pasPreview, CEntity *penOwner, const QuatVect &qvPlacement, FLOAT fPitch,
                             FLOAT fRndBase, INDEX ctTotal);
  // Marker links taken from their properties, and cleared; nothing by default.
  virtual void ResolveMarkers(void);
  virtual void ClearMarkers(void);
  // The launch velocity of a spawnee; zero by default.
  virtual Vector3f GetLaunchVelocity(const Handle<CEntity> &henSpawner, const QuatVect &qvOrigin, FLOAT fLaunchPitch,
                                     FLOAT fRndBase, INDEX iSpawnee, INDEX ctTotal);
};

// Throws within a cone around the origin's heading (angles in degrees).
class CRelativeRandomConeLauncher : public CLauncher {
public:
  FLOAT rcl_fMinPitch = 45.0f;
  FLOAT rcl_fMaxPitch = 60.0f;
  FLOAT rcl_fAngleH = 30.0f;
  FLOAT rcl_fMinVelocity = 30.0f;
  FLOAT rcl_fMaxVelocity = 45.0f;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void);
  Vector3f GetLaunchVelocity(const Handle<CEntity> &henSpawner, const QuatVect &qvOrigin, FLOAT fLaunchPitch,
                             FLOAT fRndBase, INDEX iSpawnee, INDEX ctTotal) override;
};

// Lobs onto the slots of weighted formation markers (the closest player
// is the reference of "Closest to player"), at the pitch the curve gives
// for the distance or else the spawner's; a target the pitch cannot reach
// gets no velocity.
class CMarkersLauncher : public CLauncher {
public:
  FLOAT ml_fLaunchPower = 1.0f;
  BOOL ml_bClosestToPlayer = FALSE;   // older data: moved into the markers list once
  BOOL ml_bCTPFlagConverted = FALSE;
  CWeightedFormationMarkers ml_wfmWeightedFormationMarkers;
  CGraph *ml_pgrSpawnSourceLaunchPitchOverDistance = nullptr;  // owned; degrees over metres

  CMarkersLauncher() = default;
  CMarkersLauncher(const CMarkersLauncher &) = delete;
  CMarkersLauncher &operator=(const CMarkersLauncher &) = delete;
  ~CMarkersLauncher() override;
  CDataType *mdGetDataType(void) const override;
  // A launch power that is not finite takes its default.
  void mdPostRead(void);
  void UpdatePreview(CAspect *pasPreview, CEntity *penOwner, const QuatVect &qvPlacement, FLOAT fPitch,
                     FLOAT fRndBase, INDEX ctTotal) override;
  void ResolveMarkers(void) override;
  void ClearMarkers(void) override;
  Vector3f GetLaunchVelocity(const Handle<CEntity> &henSpawner, const QuatVect &qvOrigin, FLOAT fLaunchPitch,
                             FLOAT fRndBase, INDEX iSpawnee, INDEX ctTotal) override;
};
