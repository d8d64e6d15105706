#pragma once
// The arguments a shader draws one surface with: a reflected object of the
// shader's own arguments class, whose members are argument values named by
// their display names ("base color", "diffuse 1 uvmap"), plus the
// modifiers that change those values at draw time.
//
// An arguments class derives from CShaderArgs (or CShaderCommonParams),
// constructs every member with its default, and implements CopyFrom member
// by member (the modifier list is never copied), Validate (brings members
// into range), Clone and, when it has texture and UV-map pairs, CheckUVMaps.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"

class CShaderArgs : public CObject {
public:
  CShaderModifierList sa_smlModifiers;
  // The class format the object was read with, for upgrades of older data;
  // -1 when it was not read or its class does not note it (not stored).
  SLONG sa_slReadFormat = -1;

  CShaderArgs() = default;
  CShaderArgs(const CShaderArgs &) = delete;
  CShaderArgs &operator=(const CShaderArgs &) = delete;
  ~CShaderArgs() override = default;

  CDataType *mdGetDataType(void) const override = 0;
  // Copies every member value of another object of the same class; leaves
  // the modifier list as it is.
  virtual void CopyFrom(const CShaderArgs &saOther) = 0;
  // Warns about UV-map members that name a map the mesh lacks; the base
  // has none.
  virtual void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps);
  // Brings every member into its range; the base has nothing to do.
  virtual void Validate(void);
  // A new object of the class with this one's values (no modifiers).
  virtual CShaderArgs *Clone(void) const = 0;
  // The list modifiers are appended to.
  CShaderModifierList *ObtainModifierList(void) { return &sa_smlModifiers; }
  // Whether the object was read from data of a class format below this.
  BOOL WasReadBefore(SLONG slFormat) const { return sa_slReadFormat >= 0 && sa_slReadFormat < slFormat; }
};

// Clone for a concrete arguments class: a new object charged to the class,
// constructed with the defaults and copied from the source.
template<class TArgs> CShaderArgs *shaCloneArgs(const TArgs &saSource);

// The effective arguments of the shader call in progress (null outside of
// one). The shader call sets them around the shader and restores the outer
// ones after; shaders and the UV-map lookup read them.
CShaderArgs *shaGetRenderedArgs(void);
void shaSetRenderedArgs(CShaderArgs *psa);

#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

template<class TArgs> CShaderArgs *shaCloneArgs(const TArgs &saSource) {
  TArgs *psaNew = memNewTypedObject<TArgs>(mdTypeOf<TArgs>());
  psaNew->CopyFrom(saSource);
  return psaNew;
}
