#pragma once
// The fourteen kinds of argument values. Each holds its one member `value`;
// floating values compare as numbers (0.0 equals -0.0, a NaN equals
// nothing), names as interned identifiers, textures after following a
// reload to the replacement.

#include "Engine/Graphics/Shader/Args/ShaderArgumentValue.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"

// Gradients are equal with the same number of points and, point by point,
// equal positions and colours.
BOOL shaGradientsEqual(const CGradient &grA, const CGradient &grB);

template<class T> inline BOOL shaArgValueEqual(const T &tA, const T &tB) { return tA == tB; }
inline BOOL shaArgValueEqual(const CGradient &grA, const CGradient &grB) { return shaGradientsEqual(grA, grB); }
inline BOOL shaArgValueEqual(const Ptr<CTexture> &ptexA, const Ptr<CTexture> &ptexB) {
  return ptexA.Get() == ptexB.Get();
}

// What every kind shares: the value, and equality and copying of values of
// the same kind (TKind is the kind itself).
template<class TKind, class TValue> class CShaderArgValOf : public CShaderArgumentValue {
public:
  TValue value;

  explicit CShaderArgValOf(const TValue &tDefault) : value(tDefault) {}
  CShaderArgValOf(const CShaderArgValOf &other) : CShaderArgumentValue(other), value(other.value) {}
  CShaderArgValOf &operator=(const CShaderArgValOf &other) {
    value = other.value;
    return *this;
  }

  BOOL IsEqual(const CShaderArgumentValue &savOther) const override {
    const TKind *pOther = dynamic_cast<const TKind *>(&savOther);
    return pOther != nullptr && shaArgValueEqual(value, pOther->value);
  }
  void CopyFrom(const CShaderArgumentValue &savOther) override {
    const TKind *pOther = dynamic_cast<const TKind *>(&savOther);
    if (pOther != nullptr) value = pOther->value;
  }
  CShaderArgumentValue *Clone(void) const override {
    TKind *pNew = memNewTypedObject<TKind>(mdTypeOf<TKind>());
    pNew->CopyFrom(*this);
    return pNew;
  }
};

class CShaderArgValBOOL : public CShaderArgValOf<CShaderArgValBOOL, BOOL> {
public:
  CShaderArgValBOOL(BOOL b = FALSE) : CShaderArgValOf(b) {}
  CDataType *mdGetDataType(void) const override;
};

class CShaderArgValFLOAT : public CShaderArgValOf<CShaderArgValFLOAT, FLOAT> {
public:
  CShaderArgValFLOAT(FLOAT f = 0.0f) : CShaderArgValOf(f) {}
  CDataType *mdGetDataType(void) const override;
};

class CShaderArgValSLONG : public CShaderArgValOf<CShaderArgValSLONG, SLONG> {
public:
  CShaderArgValSLONG(SLONG sl = 0) : CShaderArgValOf(sl) {}
  CDataType *mdGetDataType(void) const override;
};

class CShaderArgValVector2f : public CShaderArgValOf<CShaderArgValVector2f, Vector2f> {
public:
  CShaderArgValVector2f(const Vector2f &v = Vector2f(0.0f, 0.0f)) : CShaderArgValOf(v) {}
  CDataType *mdGetDataType(void) const override;
};

class CShaderArgValMatrix44f : public CShaderArgValOf<CShaderArgValMatrix44f, Matrix44f> {
public:
  CShaderArgValMatrix44f(const Matrix44f &m = Matrix44f(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))
    : CShaderArgValOf(m) {}
  CDataType *mdGetDataType(void) const override;
};

// Folds the colour itself: equal colours hash alike.
class CShaderArgValCOLOR : public CShaderArgValOf<CShaderArgValCOLOR, COLOR> {
public:
  CShaderArgValCOLOR(COLOR col = 0xFFFFFFFFUL) : CShaderArgValOf(col) {}
  CDataType *mdGetDataType(void) const override;
  void UpdateCRC(ULONG &ulCRC) const override;
};

class CShaderArgValColor3f : public CShaderArgValOf<CShaderArgValColor3f, Color3f> {
public:
  CShaderArgValColor3f(const Color3f &c = Color3f(1.0f, 1.0f, 1.0f)) : CShaderArgValOf(c) {}
  CDataType *mdGetDataType(void) const override;
};

class CShaderArgValColor4f : public CShaderArgValOf<CShaderArgValColor4f, Color4f> {
public:
  CShaderArgValColor4f(const Color4f &c = Color4f(1.0f, 1.0f, 1.0f, 1.0f)) : CShaderArgValOf(c) {}
  CDataType *mdGetDataType(void) const override;
};

// The name of a texture-coordinate stream of the mesh, or one of the planar
// projections "X-plane", "Y-plane", "Z-plane".
class CShaderArgValUVMap : public CShaderArgValOf<CShaderArgValUVMap, IDENT> {
public:
  CShaderArgValUVMap(const IDENT &id = IDENT()) : CShaderArgValOf(id) {}
  CDataType *mdGetDataType(void) const override;
};

// The name of a vertex-colour stream of the mesh.
class CShaderArgValColorMap : public CShaderArgValOf<CShaderArgValColorMap, IDENT> {
public:
  CShaderArgValColorMap(const IDENT &id = IDENT()) : CShaderArgValOf(id) {}
  CDataType *mdGetDataType(void) const override;
};

// A counted reference to a texture. Copying takes the new reference before
// the old one goes; the CRC folds the texture's device handle.
class CShaderArgValTexture : public CShaderArgValOf<CShaderArgValTexture, Ptr<CTexture>> {
public:
  CShaderArgValTexture(CTexture *ptex = nullptr) : CShaderArgValOf(Ptr<CTexture>(ptex)) {}
  CDataType *mdGetDataType(void) const override;
  void UpdateCRC(ULONG &ulCRC) const override;
};

class CShaderArgValDepthCmp : public CShaderArgValOf<CShaderArgValDepthCmp, GfxComp> {
public:
  CShaderArgValDepthCmp(GfxComp gc = GFX_LESS_EQUAL) : CShaderArgValOf(gc) {}
  CDataType *mdGetDataType(void) const override;
};

class CShaderArgValBlendType : public CShaderArgValOf<CShaderArgValBlendType, GfuBlendType> {
public:
  CShaderArgValBlendType(GfuBlendType bt = GFU_BT_OPAQUE) : CShaderArgValOf(bt) {}
  CDataType *mdGetDataType(void) const override;
};

// Default: one point at 0, opaque white.
class CShaderArgValGradient : public CShaderArgValOf<CShaderArgValGradient, CGradient> {
public:
  CShaderArgValGradient() : CShaderArgValOf(CGradient()) {}
  CDataType *mdGetDataType(void) const override;
};
