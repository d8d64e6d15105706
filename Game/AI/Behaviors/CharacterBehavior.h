#pragma once
// CCharacterBehavior: the decision database of one kind of character (a
// ".cb" resource), shared by every puppet of that kind and never changed
// at run time. For each AI state and medium it holds rings of distance
// around the foe (areas) with their moving types, and at each level (area,
// state, the whole behaviour) the action lists that answer AI moments.

#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Game/AI/Behaviors/AreaVelocityAdjuster.h"

class CGraph;
class SMoveCharacter;
struct CActionSelectionData;

// The actions that answer one AI moment. Copies copy the actions.
class CBehaviorActionList {
public:
  IDENT bal_idMoment;
  CDynamicContainer<CBehaviorAction, true> bal_abaActions;  // owned

  CBehaviorActionList();
  CBehaviorActionList(const CBehaviorActionList &other);
  CBehaviorActionList(CBehaviorActionList &&other) noexcept;
  CBehaviorActionList &operator=(const CBehaviorActionList &other);
  CBehaviorActionList &operator=(CBehaviorActionList &&other) noexcept;
};

// A set of decisions: action lists, tried in order for their moment.
class CAIMomentHandler {
public:
  CStaticStackArray<CBehaviorActionList> caimh_amhMomentHandlers;

  CAIMomentHandler();
  // The weighted choice among the actions of the lists for the data's
  // moment; the executed action's result, or 0.
  INDEX HandleMoment(CActionSelectionData &asd) const;
};

class CFoeAssigningDescriptor {
public:
  FLOAT fad_fAutoChangeFoeChance = 0.0f;  // in [0, 1]
};

// One ring of distance around the foe.
class CCustomBehaviorArea {
public:
  IDENT cba_idArea;
  FLOAT cba_fDistance = 0.0f;  // outer bound, metres
  SMoveCharacter *cba_pmcMoveCharacter = nullptr;         // owned
  CGraph *cba_pgrActionFrequencyOverAreaRatio = nullptr;  // owned; a constant 3 s when new
  FLOAT cba_fActionPeriodRandomizeMultiplier = 0.33f;
  CAIMomentHandler cba_mhAIMomentHandler;
  CAreaVelocityAdjuster cba_avaVelocityAdjuster;

  CCustomBehaviorArea();
  CCustomBehaviorArea(const CCustomBehaviorArea &other) = delete;
  CCustomBehaviorArea &operator=(const CCustomBehaviorArea &other) = delete;
  ~CCustomBehaviorArea();
  // A distance that is not a number is 0.
  void mdPostRead(void);
};

// The areas of one medium, in ascending order of distance.
class CDipContentAreas {
public:
  CDynamicContainer<CCustomBehaviorArea, true> dca_ccbaCustomBehaviorAreas;  // owned
};

// One AI state of the character.
class CCharacterState {
public:
  IDENT cs_idState = IDENT("Default");
  CDipContentAreas cs_dcLand;
  CDipContentAreas cs_dcAir;
  CDipContentAreas cs_dcWater;
  SMoveCharacter *cs_pmcMoveCharacter = nullptr;  // owned
  CAIMomentHandler cs_mhAIMomentHandler;

  CCharacterState() = default;
  CCharacterState(const CCharacterState &other) = delete;
  CCharacterState &operator=(const CCharacterState &other) = delete;
  ~CCharacterState();
  // The area list for the medium (land for anything but air and water).
  CDipContentAreas &GetAreas(INDEX dcMedium);
};

class CCharacterBehavior : public CResource {
public:
  IDENT cb_idNameObsolete;
  IDENT cb_idBasedOnCharacterObsolete;
  Ptr<CCharacterBehavior> cb_pcbBasedOnCharacter;
  CFoeAssigningDescriptor cb_fadFoeAssigningDescriptor;
  EBrainAligment cb_baAligment = BA_EVIL;
  FLOAT cb_fActiveRange = 200.0f;  // metres
  FLOAT cb_fSenseRange = 10.0f;
  FLOAT cb_fThreatRange = 10.0f;
  CDynamicContainer<CCharacterState, true> cb_acsCharacterStates;  // owned
  FLOAT cb_fNHFThinkPointOverride = -1.0f;      // seconds; negative: none
  CGraph *cb_pgrMovePeriodOveride = nullptr;    // owned
  CGraph *cb_pgrAltitudeMin = nullptr;          // owned
  CGraph *cb_pgrAltitudeMax = nullptr;          // owned
  CAIMomentHandler gdc_mhAIMomentHandler;

  // States first, then the curves, the global decisions and the base.
  ~CCharacterBehavior() override;
  CDataType *mdGetDataType(void) const override;
  // An alignment outside its values is BA_EVIL; ranges that are not
  // numbers are 0.
  void mdPostRead(void);

  // The first state of that name, or null.
  CCharacterState *FindState(const IDENT &idState) const;
  // Chooses the state and the area of the data and fills its distances.
  void SelectArea(CActionSelectionData &asd) const;
  // The area, state and global decisions, in that order.
  BOOL HandleMoment(CActionSelectionData &asd) const;
};
