#pragma once
// The modifier stack: modifiers in force write overrides (an argument's
// display name and a value) into a layer of a global stack, and just before
// a shader runs the surface's arguments are copied into scratch arguments
// with the overrides of the current layer applied. The stored arguments are
// never written.
//
//   shaPushModifiers(psmlEntity);          // for everything the entity draws
//   ... shaRenderShader(psh, psa) per surface layer ...
//   shaPopModifiers();
//
// Layers nest; the current layer is not always the top (see
// CShaderArgsScope). Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CDataType;
class CShader;
class CShaderArgs;
class CShaderArgumentValue;
class CShaderModifierList;
struct SShaderArgsPrototype;

// One override: the display name of the member it replaces, the value that
// replaces it (owned by the modifier that wrote it) and that value's type.
// It applies only to a member of the same name and type.
struct SShaderOverride {
  IDENT so_idName;
  const CShaderArgumentValue *so_psavValue = nullptr;
  CDataType *so_pdtValue = nullptr;
};

// Appends a layer that copies the layer below (empty at the bottom). With a
// list, its modifiers apply themselves into the new layer, in list order.
void shaPushModifiers(const CShaderModifierList *psml);
// Removes the top layer; nothing on an empty stack.
void shaPopModifiers(void);
// Appends an empty layer; returns the index of the layer below it (-1 when
// the stack was empty).
INDEX shaPushEmptyModifierLayer(void);
void shaPopEmptyModifierLayer(void);
// Layers on the stack, the current layer's index (-1: none) and its records.
INDEX shaGetModifierLayerCount(void);
INDEX shaGetCurrentModifierLayer(void);
INDEX shaGetOverrideCount(void);

// Called by modifiers from Apply. With a source name, a record of that name
// and the value's type is renamed to the destination instead; otherwise a
// record is appended. The first record of a name and type wins.
void shaSetArgumentOverride(const IDENT &idSource, const IDENT &idDestination, const CShaderArgumentValue *psav);
// Copies the current layer's override of that name and type into the value.
void shaApplyArgumentOverride(const IDENT &idDisplayName, CShaderArgumentValue &sav);
// Applies the overrides to every argument member of the arguments' class
// and its bases below CShaderArgs.
void shaApplyOverridesToArgs(CShaderArgs &sa);
// The arguments the shader receives: the shader's defaults for arguments of
// a foreign class, the surface's own when no override is in force, else the
// scratch arguments filled from the surface's with the overrides applied.
CShaderArgs *shaResolveArgs(CShader *psh, CShaderArgs *psaScratch, CShaderArgs *psaSurface);

// The effective arguments for one shader call. It takes scratch arguments
// from the shader's prototype and pushes an empty layer while keeping the
// layer below current: drawing nested inside the shader pushes onto the
// empty layer and never sees the outer overrides, while the shader itself
// still does.
class CShaderArgsScope {
public:
  CShaderArgsScope(CShader *psh, CShaderArgs *psaSurface);
  ~CShaderArgsScope();
  CShaderArgsScope(const CShaderArgsScope &) = delete;
  CShaderArgsScope &operator=(const CShaderArgsScope &) = delete;
  CShaderArgs *GetArgs(void) const { return sas_psaEffective; }

private:
  SShaderArgsPrototype *sas_psapPrototype = nullptr;
  CShaderArgs *sas_psaScratch = nullptr;
  CShaderArgs *sas_psaEffective = nullptr;
  INDEX sas_iSavedLayer = -1;
};
