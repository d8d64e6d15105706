#pragma once
// A tool a character can hold in a limb (a key item, a torch, a crate it
// picked up): the shared resource of a ".ctl" file that says which
// animations draw, store, pick and throw it, where it sits on the body and
// what it becomes once thrown.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Game/Puppet/Tools/LaunchVelocities.h"

class CModelConfiguration;
class CToolEntityCreator;

class CCharacterTool : public CResource {
public:
  IDENT ct_idDrawAnimationTerm;
  BOOL ct_bLerpDrawAnimation = TRUE;
  IDENT ct_idStoreAnimationTerm;  // empty: the draw animation reversed
  BOOL ct_bLerpStoreAnimation = TRUE;
  IDENT ct_idPickAnimationTerm;
  BOOL ct_bLerpPickAnimation = TRUE;
  IDENT ct_idThrowAnimationTerm;
  BOOL ct_bLerpThrowAnimation = TRUE;
  IDENT ct_idFireAnimationTerm;
  IDENT ct_idDiveFireAnimationTerm;
  Ptr<CModelConfiguration> ct_pmcModel;  // shown for a tool that is no picked entity
  SLONG ct_slHealth = -1;
  IDENT ct_idLimb;                       // one desired tool per limb
  IDENT ct_idAttachment;                 // empty: target bone and offset place it
  IDENT ct_idTargetBone;
  QuatVect ct_qvTargetOffset = QuatVect::Identity();
  FLOAT ct_fStretch = 1.0f;
  BOOL ct_bStretchWithOwner = TRUE;
  BOOL ct_bThrownWhenOwnerDies = FALSE;
  CLaunchVelocities ct_lvLaunchVelocities;
  CToolEntityCreator *ct_ptecToolEntityCreator = nullptr;  // owned
  BOOL ct_bStraightenUpWhenThrowing = FALSE;
  IDENT ct_idDynamicID;                  // the identifier of a tool in no file

  CCharacterTool() = default;
  CCharacterTool(const CCharacterTool &) = delete;
  CCharacterTool &operator=(const CCharacterTool &) = delete;
  ~CCharacterTool() override;
  CDataType *mdGetDataType(void) const override;
  // A stretch that is not finite would scale the held model to nothing or
  // to infinity: it takes 1 again, with a warning naming the file.
  void mdPostRead(void);

  // The base name of the tool's file, which also names its attachment on a
  // holder's model; ct_idDynamicID for a tool in no file.
  IDENT GetToolID(void) const;
};
