#pragma once
// Shader modifiers change the arguments a shader draws with at draw time,
// never the stored ones: pushing a modifier list onto the modifier stack
// runs every modifier's Apply, which writes overrides (display name, value)
// into the current layer. This is the base every modifier kind derives
// from, and the owning list that arguments and model instances carry.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CModelInstance;

class CShaderModifier : public CObject {
public:
  ULONG sm_ulPlatforms = 0xFFFFFFFFUL;  // EPlatform bits it applies on
  // Per-object number folded by the default UpdateCRC (see
  // CShaderArgumentValue::sav_ulSerial).
  ULONG sm_ulSerial;

  CShaderModifier();
  CShaderModifier(const CShaderModifier &other);
  CShaderModifier &operator=(const CShaderModifier &other);
  ~CShaderModifier() override = default;

  CDataType *mdGetDataType(void) const override = 0;
  // Takes the other's settings (a modifier of the same kind).
  virtual void CopyFrom(const CShaderModifier &smOther) = 0;
  // A new modifier of the same kind with this one's settings.
  virtual CShaderModifier *Clone(void) const = 0;
  // Writes this modifier's overrides into the current modifier layer.
  virtual void Apply(void) = 0;
  // Called for every modifier of a model instance's list before it draws;
  // the base does nothing.
  virtual void UpdateForInstance(CModelInstance *pmi, const Matrix34f &mAbsPlacement);
  // The display text; empty in the base.
  virtual CString mdGetName(void);
  // Folds the modifier's serial into a running CRC-32.
  virtual void UpdateCRC(ULONG &ulCRC) const;
};

// An owning list of modifiers: destroying it deletes them. Lists are never
// copied pointer by pointer (two lists would own the same modifiers).
class CShaderModifierList {
public:
  CDynamicContainer<CShaderModifier> sml_csmModifiers;

  CShaderModifierList();
  CShaderModifierList(const CShaderModifierList &) = delete;
  CShaderModifierList &operator=(const CShaderModifierList &) = delete;
  ~CShaderModifierList();

  INDEX Count(void) const { return sml_csmModifiers.Count(); }
  CShaderModifier *operator[](INDEX i) const { return sml_csmModifiers[i]; }
  // Takes ownership; returns the new count.
  INDEX Add(CShaderModifier *psm);
  // Takes the modifier out (the others keep their order) and deletes it;
  // FALSE, deleting nothing, when the list does not hold it.
  BOOL RemoveAndDelete(CShaderModifier *psm);
  // Deletes every modifier.
  void Clear(void);
};
