#pragma once
// The sniper rifle: a bullet weapon with a telescopic zoom. The alternative
// fire switches the zoom on and off; held, it narrows the view from the
// smallest to the largest zoom factor. A zoomed shot leaves from the
// owner's eyes and hurts more, and instead of its model the rifle then
// draws a scope over the view. Its weapon index is WI_SNIPER.
//
// Where the code lives: creation, owner, shots and declarations here in
// SniperWeapon.cpp, the zoom in SniperZoom.cpp, the scope in SniperScope.cpp.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"
#include "Engine/Base/Text/String.h"

class CSoundSource;
class CTexture;

// The scope textures, by the content's file names.
extern const char *const wpn_strSniperMask;
extern const char *const wpn_strSniperWheel;
extern const char *const wpn_strSniperEye;
extern const char *const wpn_strSniperArrow;
extern const char *const wpn_strSniperLed;

class CSniperWeaponEntity : public CBaseWeaponEntity {
public:
  Handle<CEntity> en_henShooter;                 // the private shooter; run time only
  BOOL en_bZoomActive = FALSE;
  BOOL en_bAvatarViewModeBeforeZoom = TRUE;      // the owner's, saved when zooming in
  Time en_tmStartZooming;                        // -100 s
  FLOAT en_fFullZoomingTime = 1.0f;              // seconds from the smallest to the largest zoom
  FLOAT en_fMinFOVMultiplier = 1.0f;             // at the largest zoom
  FLOAT en_fMaxFOVMultiplier = 1.0f;             // at the smallest zoom
  FLOAT en_fZoomRatio = 0.0f;                    // 0..1
  Handle<CSoundSource> en_hssZooming;            // owned aspect
  BOOL en_bLastFrameZooming = FALSE;             // the zoom moved at the last step
  Ptr<CTexture> en_ptxSniperMask;                // a quarter of the scope's mask
  Ptr<CTexture> en_ptxSniperWheel;
  Ptr<CTexture> en_ptxSniperEye;                 // the right-hand marker
  Ptr<CTexture> en_ptxSniperArrow;               // the left-hand marker
  Ptr<CTexture> en_ptxSniperLed;                 // the ready lamp

  CSniperWeaponEntity();
  ~CSniperWeaponEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The shooter, the zoom's sound source and the scope's textures are not
  // saved: a restored rifle makes them again.
  void OnAfterRestore(void) override;
  void OnDelete(void) override;
  // A saved zoom that cannot be used becomes one that can.
  void mdPostRead(void) override;
  void OnStep(void) override;
  void SetupSoundSources(void) override;
  void SetOwner(CEntity *penOwner) override;
  void ReacquireOwner(void) override;
  // Zoomed: from the owner's view placement.
  void GetFirePlacement(QuatVect &qvPlacement) override;
  void PutDown(BOOL bForce) override;
  // The zoom hint until the player has zoomed once.
  void OnWeaponBroughtUp(void) override;
  // Zoomed: the scope (nothing in the depth pass); else the model.
  void RenderWeapon(const Matrix34f &mEye, BOOL bDepthOnly) override;
  // Switches the zoom.
  void AltFirePressed(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  BOOL CanShowCrosshair(void) override { return !en_bZoomActive; }
  virtual void ZoomOn(void);
  virtual void ZoomOff(void);

  // The field-of-view multiplier at the current zoom ratio.
  FLOAT GetZoomFOVMultiplier(void) const;
  // The shooter of the parameters; none when they are of another class.
  void CreateShooter(void);
  // What the rifle makes for itself when it is created or restored (the
  // scope's textures, the shooter, the zoom's sound source), where missing.
  void CreateOwnParts(void);
  // The shooter's bullet damage for the zoom as it is now.
  void UpdateShooterDamage(void);
};

class CSniperWeaponParams : public CBaseScatterWeaponParams {
public:
  SLONG swp_slBulletDamage = 75;
  SLONG swp_slBulletDamageInZoomMode = 300;
  FLOAT swp_fMinZoomFactor = 2.0f;
  FLOAT swp_fMaxZoomFactor = 4.0f;
  FLOAT swp_fFullZoomingTime = 0.8f;

  CSniperWeaponParams();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};

class CSniperWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSniperWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};

// The field-of-view multiplier of a zoom factor: 1 / factor; 1 (no zoom)
// for a factor that is not above 0 or whose inverse is not finite, which
// would leave no view at all.
FLOAT wpnZoomFactorToFOVMultiplier(FLOAT fFactor);

// What the scope shows.
struct SSniperScope {
  CTexture *ss_ptxMask = nullptr;   // null textures are left out
  CTexture *ss_ptxWheel = nullptr;
  CTexture *ss_ptxEye = nullptr;
  CTexture *ss_ptxArrow = nullptr;
  CTexture *ss_ptxLed = nullptr;
  FLOAT ss_fZoomRatio = 0.0f;
  FLOAT ss_fMinFOVMultiplier = 1.0f;
  FLOAT ss_fMaxFOVMultiplier = 1.0f;
  BOOL ss_bReady = TRUE;            // the lamp is green
  CString ss_strDistance = "---.-";
  COLOR ss_colDistance = 0x80FFFFFFUL;  // of the wheel
};
// What the rifle's scope shows now: its textures, its zoom, the lamp while
// it is idle or boring, and the distance to what the owner's view ray hit
// in the colour that the hit puppet reports (white for anything else).
void wpnGetSniperScope(CSniperWeaponEntity *pen, SSniperScope &ss);
// Draws the scope over the current draw port (nothing without one): a
// virtual screen 480 high, the mask square in its middle and black bars at
// the sides. The device's view, projection, object placement, depth and
// alpha tests are as before afterwards.
void wpnDrawSniperScope(const SSniperScope &ss);
// The zoom read-out, "2.00x".
CString wpnSniperZoomText(const SSniperScope &ss);
