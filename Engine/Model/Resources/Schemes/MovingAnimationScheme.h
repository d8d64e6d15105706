#pragma once
// Moving animation schemes (".mas"): a moving character's animations
// classified by pose, direction, speed, readiness, shield status, emotion
// and tools, for the character code that chooses among them. Every
// classification has an any-value that matches all.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"

enum MovingAnimationPose : SLONG {
  MAP_ANY = -2, MAP_INVALID = -1, MAP_STAND = 0, MAP_CROUCH = 1, MAP_DIVE = 2, MAP_SWIM = 3, MAP_FLY = 4,
  MAP_FALL = 5, MAP_ROLL = 6, MAP_KO = 7, MAP_LADDER = 8, MAP_PARACHUTE = 9, MAP_DEATH = 10, MAP_RIDDING = 11,
  MAP_RIDDEN = 12,
};
enum MovingAnimationDirection : SLONG {
  MAD_ANY = -2, MAD_INVALID = -1, MAD_FORWARD = 0, MAD_BACKWARD = 1, MAD_LEFT = 2, MAD_RIGHT = 3,
  MAD_TURNLEFT = 4, MAD_TURNRIGHT = 5, MAD_UP = 6, MAD_DOWN = 7, MAD_NOT_MOVING = 8,
};
enum MovingAnimationSpeed : SLONG { MAS_ANY = -2, MAS_INVALID = -1, MAS_FAST = 0, MAS_SLOW = 1, MAS_IDLE = 2 };
enum MovingAnimationReadiness : SLONG { MAR_ANY = -2, MAR_INVALID = -1, MAR_NOT_READY = 0, MAR_READY = 1 };
// The shield status's any-value is -1, the same as its invalid value.
enum CharacterShieldStatus : SLONG { CSS_ANY = -1, CSS_INVALID = -1, CSS_NOT_SHIELDED = 0, CSS_SHIELDED = 1 };
enum CharacterEmotion : SLONG {
  CE_ANY = -2, CE_INVALID = -1, CE_FRIGHTENED = 0, CE_NORMAL = 1, CE_BRAVE = 2, CE_ENRAGE = 3, CE_CHARGE = 4,
};

class CAllMovingAnimation {
public:
  IDENT ama_idAnim;
  BOOL ama_bTermInScheme = FALSE;  // the name is a term of the animation scheme
  FLOAT ama_fNominalVelocity = -1.0f;
  BOOL ama_bReverse = FALSE;
  MovingAnimationPose ama_mapPose = MAP_ANY;
  MovingAnimationDirection ama_madDirection = MAD_ANY;
  MovingAnimationSpeed ama_masSpeed = MAS_ANY;
  CStaticArray<IDENT> ama_aidTools;
  MovingAnimationReadiness ama_marReadiness = MAR_ANY;
  CharacterShieldStatus ama_cssShieldStatus = CSS_ANY;
  CharacterEmotion ama_ceCharacterEmotion = CE_ANY;
  BOOL ama_bDisableBodyOverride = FALSE;

  CDataType *mdGetDataType(void) const;
  // Keys outside their enumerations take their defaults.
  void mdPostRead(void);
  // "Walk (scheme) [Rifle,Pistol]"
  CString mdGetName(void);
};

class CBodyMovingAnimation {
public:
  IDENT bma_idAnim;
  CStaticArray<IDENT> bma_aidTools;
  MovingAnimationPose bma_mapPose = MAP_ANY;
  MovingAnimationReadiness bma_marReadiness = MAR_ANY;
  CharacterShieldStatus bma_cssShieldStatus = CSS_ANY;
  CharacterEmotion bma_ceCharacterEmotion = CE_ANY;

  CDataType *mdGetDataType(void) const;
  void mdPostRead(void);
  // "Aim [Rifle]"
  CString mdGetName(void);
};

class CPoseTransitionAnimation {
public:
  IDENT pta_idAnim;
  BOOL pta_bReverse = FALSE;
  MovingAnimationPose pta_mapFromPose = MAP_ANY;
  MovingAnimationPose pta_mapToPose = MAP_ANY;
  MovingAnimationDirection pta_madDirection = MAD_ANY;
  MovingAnimationSpeed pta_masSpeed = MAS_ANY;
  CStaticArray<IDENT> pta_aidTools;
  MovingAnimationReadiness pta_marReadiness = MAR_ANY;
  CharacterShieldStatus pta_cssShieldStatus = CSS_ANY;
  CharacterEmotion pta_ceCharacterEmotion = CE_ANY;
  BOOL pta_bDisableBodyOverride = FALSE;
  FLOAT pta_fAnimLerpTime = -1.0f;

  CDataType *mdGetDataType(void) const;
  // Keys outside their enumerations take their defaults; a lerp time that
  // is not finite becomes -1 (the puppet's default).
  void mdPostRead(void);
  // "Vault (Stand->Crouch) [Rifle,Pistol]"
  CString mdGetName(void);
};

// A moving state matched against the scheme's entries; never stored.
class CMovingAnimData {
public:
  MovingAnimationPose mad_mapPose = MAP_ANY;
  MovingAnimationSpeed mad_masSpeed = MAS_ANY;
  MovingAnimationDirection mad_madDirection = MAD_ANY;
  MovingAnimationReadiness mad_marReadiness = MAR_ANY;
  CharacterShieldStatus mad_cssShieldStatus = CSS_ANY;
  CharacterEmotion mad_ceCharacterEmotion = CE_ANY;
  IDENT mad_aidTools[4];

  CDataType *mdGetDataType(void) const;
  void mdPostRead(void);
};

class CMovingAnimationScheme : public CResource {
public:
  CStaticStackArray<CAllMovingAnimation> mas_aamaAllAnimations;
  CStaticStackArray<CBodyMovingAnimation> mas_abmaBodyAnimations;
  CStaticStackArray<CPoseTransitionAnimation> mas_amaPoseTransitionAnimations;
  Ptr<CMovingAnimationScheme> mas_pmasBaseMovingAnimationScheme;

  CMovingAnimationScheme();
  CMovingAnimationScheme(const CMovingAnimationScheme &) = delete;
  CMovingAnimationScheme &operator=(const CMovingAnimationScheme &) = delete;
  ~CMovingAnimationScheme() override;
  CDataType *mdGetDataType(void) const override;
  // Every record's post-read checks (the reader visits objects, not the
  // records of their arrays).
  void mdPostRead(void);
};

CMovingAnimationScheme *mdlNewMovingAnimationScheme(void);
// How many schemes of a base chain are searched, the own one included.
constexpr INDEX MAS_MAX_CHAIN = 32;
// The scheme and its base schemes in search order, at most MAS_MAX_CHAIN;
// a chain that comes back to one of its schemes ends there (with one code
// guard report). Returns the count.
INDEX mdlGetMovingSchemeChain(CMovingAnimationScheme *pmas, CMovingAnimationScheme *(&apmas)[MAS_MAX_CHAIN]);

// " [a,b]" for the tools a and b; empty without tools.
CString mdlFormatToolsList(const CStaticArray<IDENT> &aidTools);
