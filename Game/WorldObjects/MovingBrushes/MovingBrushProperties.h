#pragma once
// The placed settings of the first-episode moving brush and the values its
// reactions choose from. A "Speed" is the travel time in seconds of a
// segment, not a velocity.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityProperties.h"

class CModelConfiguration;
class CModelRenderable;
class CString;
class CVariantList;

// What a blocked brush does.
enum BlockAction : SLONG {
  BA_NONE = 0,
  BA_BOUNCE = 1,
  BA_SKIPMARKER = 2,
};

// Which contacts send the brush's touch event.
enum TouchOrDamageEvent : SLONG {
  TDE_TOUCHONLY = 0,
  TDE_DAMAGEONLY = 1,
  TDE_BOTH = 2,
};

class CVQ1MovingBrushProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  BOOL ep_bCollision = TRUE;  // kept as data
  BOOL ep_bCreateKinematicBodyForMeshMechanism = TRUE;
  CShaderModifierList ep_smlModifiers;
  Handle<CEntityProperties> ep_hepTarget;  // the first marker
  BOOL ep_bAutoStart = FALSE;
  FLOAT ep_fSpeed = 1.0f;     // seconds of travel per segment
  FLOAT ep_fWaitTime = 0.0f;  // seconds at each marker
  BOOL ep_bMoveOnTouch = FALSE;
  BlockAction ep_ebaAction = BA_NONE;
  FLOAT ep_fBlockDamage = 10.0f;
  BOOL ep_bPlayersOnly = TRUE;
  BOOL ep_bDynamicShadows = FALSE;  // kept as data
  EventEType ep_eetTouchEvent = EET_IGNORE;
  Handle<CEntityProperties> ep_hepTouchEvent;
  TouchOrDamageEvent ep_tdeSendEventOnDamage = TDE_TOUCHONLY;
  Handle<CEntityProperties> ep_hepSwitch;
  FLOAT ep_fBankingRotationTime = 0.0f;  // seconds per roll; 0: none
  Handle<CEntityProperties> ep_hepSoundStart;
  Handle<CEntityProperties> ep_hepSoundStop;
  Handle<CEntityProperties> ep_hepSoundFollow;
  FLOAT ep_fHealth = -1.0f;  // negative: indestructible
  BOOL ep_bBlowupByBull = FALSE;
  EventEType ep_eetBlowupEvent = EET_IGNORE;
  Handle<CEntityProperties> ep_hepBlowupEvent;
  BOOL ep_bMoveOnDamage = FALSE;
  FLOAT ep_fTouchDamage = 0.0f;
  COLOR ep_colDebrises = 0x00FFFFFFUL;
  INDEX ep_ctDebrises = 12;
  FLOAT ep_fCandyEffect = 0.0f;
  FLOAT ep_fCubeFactor = 1.0f;
  BOOL ep_bBlowupByDamager = FALSE;
  BOOL ep_bOcclusionCulling = FALSE;
  Handle<CEntityProperties> ep_hepOtherDoorWing;

  CVQ1MovingBrushProperties() = default;
  ~CVQ1MovingBrushProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Enumerations outside their values take their defaults, numbers that
  // are not finite theirs.
  void mdPostRead(void) override;

  // ---- editor answers
  // Drops the shader modifiers whose platforms share no bit with the mask.
  void OnPlatformMask(ULONG ulPlatformMask) override;
  // The model's box; ±0.55 without a model.
  Box3f GetEditorBox(void) override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  BOOL IsModelHolder_EDT(void);
  BOOL GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand, CVariantList &vlArguments);
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  // The two above in the form scripts call (null arguments: FALSE).
  BOOL ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand, CVariantList *pvlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};
