#pragma once
// A shader knows how to draw the geometry a renderable described in the
// draw state with a given set of arguments. There is one shader object per
// class, a shared resource; everything that varies per surface lives in the
// surface's arguments, an object of the class's own arguments class.
//
// A concrete class derives from CShader, builds its prototype in its
// constructor (sh_psapPrototype = shaObtainArgsPrototype<CMyShaderArgs>()),
// overrides Render and GetShaderState (RenderDepth, SetupStreams and
// SetupDepthStreams when it takes part in depth passes and instancing), and
// has a service in "Group.Shaders" that makes and releases its programs.
//
// The framework alone calls these operations, always with the effective
// arguments (the surface's, with the modifiers in force applied).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/GlobalStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"

struct SShaderState;

// Per-instance records of the instanced renderers, 16 bytes each.
typedef CGlobalStackArray<Vector4f> CShaderInstanceStack;

// The arguments of one shader class: its defaults and the scratch objects
// that effective arguments are built in. One per class, made with the
// first shader object of the class, kept until the program ends. The class
// is the defaults' current type, taken again at each use; the spare is made
// at the first use after the class is declared when the prototype was made
// before.
struct SShaderArgsPrototype {
  INDEX sap_ctUsed = 0;                    // scratch objects handed out now
  CDataType *sap_pdtArgs = nullptr;        // the arguments class
  CShaderArgs *sap_psaDefault = nullptr;   // the class defaults
  CShaderArgs *sap_psaSpare = nullptr;     // the scratch object of un-nested use

  // Makes the spare by class name from the defaults' data type (null when
  // that does not make arguments).
  explicit SShaderArgsPrototype(CShaderArgs *psaDefault);
  SShaderArgsPrototype(const SShaderArgsPrototype &) = delete;
  SShaderArgsPrototype &operator=(const SShaderArgsPrototype &) = delete;

  // Scratch arguments: the spare for the outermost use, a fresh object for
  // a nested one (null when it cannot be made).
  CShaderArgs *Acquire(void);
  // Gives scratch arguments back: the spare is reset to the defaults when
  // it was used, a nested one is deleted.
  void Release(CShaderArgs *psa, BOOL bUsed);
  CShaderArgs *GetDefaultArgs(void) const { return sap_psaDefault; }

private:
  // The class from the defaults, and a spare of it when there is none yet
  // (none can be made while the class is not declared).
  void TakeClass(void);
};

// The prototype of an arguments class, built on first use and kept for the
// rest of the program. The defaults live on the engine heap like every
// arguments object, so reports can name them by handle.
template<class TArgs> SShaderArgsPrototype *shaObtainArgsPrototype(void) {
  static SShaderArgsPrototype s_sap(memNewTypedObject<TArgs>(mdTypeOf<TArgs>()));
  return &s_sap;
}

class CShader : public CResource {
public:
  SShaderArgsPrototype *sh_psapPrototype = nullptr;  // of the class; null in the base

  CShader() = default;
  ~CShader() override = default;

  CDataType *mdGetDataType(void) const override;
  // Draws the geometry of the draw state; returns the passes drawn, 0 for
  // nothing, below 0 when the shader failed (the surface is then drawn in
  // the error colour). The base draws nothing.
  virtual INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags);
  // Draws into the depth or shadow buffer; afDepthRange is the current depth
  // pass's range. The base draws nothing.
  virtual INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow);
  // Appends the object's per-instance data for instanced colour drawing;
  // the base appends nothing.
  virtual void SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances);
  // The same for depth drawing; the base appends the placement's three rows.
  virtual void SetupDepthStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances);
  // Describes what the shader does with these arguments (texture of the
  // kind asked for, a TextureMetricsModes value). The base: full bright,
  // everything else as the state's constructor has it.
  virtual void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind);

  SShaderArgsPrototype *GetPrototype(void) const { return sh_psapPrototype; }
  // The class defaults; null for a class without a prototype.
  CShaderArgs *GetDefaultArgs(void) const;
};

// An object of the type made by class name when it derives from the base
// (deleted again when not); null otherwise.
CObject *shaCreateObjectDerivedFrom(CDataType *pdt, CDataType *pdtBase);

// The shader to use: a replaced one's successor (the holder's reference is
// moved over to it). Null stays null.
CShader *shaResolveShader(Ptr<CShader> &psh);

// The shader object of that class name from that module file, through the
// stock (a reloaded successor followed); null when the module has none or it
// is no shader.
Ptr<CShader> shaObtainShaderByName(const char *strModule, const char *strClass);

// What a shader service holds: its shader object, made when none is held
// (a replaced one followed first).
template<class TShader> CShader *shaObtainServiceShader(Ptr<CShader> &psh) {
  if (shaResolveShader(psh) == nullptr) psh = new (mdTypeOf<TShader>()) TShader;
  return psh.Get();
}
