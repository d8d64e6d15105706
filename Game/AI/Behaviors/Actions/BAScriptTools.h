#pragma once
// The script-side actions on the brain's action set, script events and the
// puppet's tools.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

class CCharacterTool;

// The AI moment the periodic decision raises from now on.
class CBASetActionSet : public SBehaviorAction {
public:
  IDENT sas_idNewActionSet;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override;
};

// Sent to the puppet only when a script handles it.
class CBAThrowMacroEvent : public SBehaviorAction {
public:
  IDENT tme_idMAcroEvent;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override;
};

// The first held tool with a picked entity, thrown the default way or, with
// a description, by it at the look target.
class CBAThrowPickedTool : public SBehaviorAction {
public:
  IDENT batt_idThrowDescription;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override;
};

class CBADrawTool : public SBehaviorAction {
public:
  Ptr<CCharacterTool> ba_pctTool;  // none: nothing happens
  BOOL ba_bImmediately = FALSE;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override;
};

// Puts the tool away.
class CBAStoreTool : public SBehaviorAction {
public:
  Ptr<CCharacterTool> ba_pctTool;  // none: nothing happens
  BOOL ba_bImmediately = FALSE;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override;
};
