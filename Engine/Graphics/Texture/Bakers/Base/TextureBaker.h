#pragma once
// Texture bakers fill the pixels of a texture procedurally: a flat colour, a
// resampled texture, gradients driven by height, slope or noise, mixes,
// layer stacks and terrain distributions. They are reflected objects edited
// and stored as members of their owners (a texture oven, another baker),
// copied and cloned through their virtual operations, and run against a
// bake target that says which pixels to fill and which model they cover.
//
//   SBakeTarget bt;
//   bt.bt_pixWidth = 256; bt.bt_pixHeight = 256; bt.bt_pulPixels = pulBlock;
//   ptb->Bake(bt);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Log/CodeGuard.h"

class CTexture;
class CModelInstance;

// What a bake fills. Pixels are packed 0xAARRGGBB, row after row; a baker
// that needs a scratch image copies the whole record and replaces only the
// pixel pointer.
struct SBakeTarget {
  PIX bt_pixWidth = 0;
  PIX bt_pixHeight = 0;
  INDEX bt_ctDepth = 1;              // slices; the oven passes 1
  INDEX bt_ctFaces = 1;              // faces; the oven passes 1
  ULONG *bt_pulPixels = nullptr;     // width x height x depth x faces, owned by the caller
  CTexture *bt_ptxTarget = nullptr;  // the texture being filled
  CModelInstance *bt_pmiModel = nullptr;  // the model the texture covers, or null
  Matrix34f bt_mPlacement = Matrix34f::Identity();  // object to world
  IDENT bt_idUVMap;                  // the model's UV map the texture is mapped through

  // Pixels of one image (width x height), never negative.
  SQUAD CountImagePixels(void) const;
  // Pixels of every slice and face.
  SQUAD CountAllPixels(void) const;
};

class CTextureBaker : public CObject {
public:
  ~CTextureBaker() override = default;
  CDataType *mdGetDataType(void) const override = 0;
  // Takes every member of another baker of the same kind; texture members
  // take a new reference, bakers held by this one are replaced by clones.
  virtual void CopyFrom(const CTextureBaker &tbOther) = 0;
  // A new baker of the same kind with this one's settings.
  virtual CTextureBaker *Clone(void) const = 0;
  // Fills the target's pixels.
  virtual void Bake(SBakeTarget &bt) = 0;
};

// Composing bakers (arrays, mixes, layers) nest as deep as content makes
// them; a bake deeper than this leaves its target as it is.
#define TEX_MAX_BAKER_DEPTH 32

// Held by a composing baker for the length of its bake: counts the nesting
// and says when it is too deep (reported once by the code guard).
class CBakeNesting {
public:
  CBakeNesting();
  ~CBakeNesting();
  CBakeNesting(const CBakeNesting &) = delete;
  CBakeNesting &operator=(const CBakeNesting &) = delete;
  BOOL IsTooDeep(void) const { return bn_bTooDeep; }

private:
  BOOL bn_bTooDeep;
};

// Clone of a baker, or null for null.
CTextureBaker *texCloneBaker(const CTextureBaker *ptb);
// Deletes a baker (null is fine) and clears the pointer.
void texDeleteBaker(CTextureBaker *&ptb);

// The other baker of a CopyFrom as this kind; null (and the code guard) for
// a baker of another kind.
template<class TBaker> const TBaker *texBakerOfKind(const CTextureBaker &tbOther) {
  const TBaker *ptb = dynamic_cast<const TBaker *>(&tbOther);
  if (CODEGUARD_CHECK(ptb == nullptr)) return nullptr;
  return ptb;
}
// A new baker of the kind with the defaults, then the original's settings.
template<class TBaker> CTextureBaker *texCloneAs(const TBaker &tbOriginal) {
  TBaker *ptb = new (mdTypeOf<TBaker>()) TBaker;
  ptb->CopyFrom(tbOriginal);
  return ptb;
}
// Fills ct pixels with one colour.
void texFillPixels(ULONG *pulPixels, SQUAD ctPixels, COLOR col);

// A scratch image for a child bake: the baker baked into a zeroed block of
// every pixel of the target, through a copy of the target record that
// points at it. Without a baker there is no block (Pixels() is null).
class CBakeScratch {
public:
  SBakeTarget bs_bt;

  CBakeScratch(const SBakeTarget &bt, CTextureBaker *ptb);
  ~CBakeScratch();
  CBakeScratch(const CBakeScratch &) = delete;
  CBakeScratch &operator=(const CBakeScratch &) = delete;
  const ULONG *Pixels(void) const { return bs_bt.bt_pulPixels; }
};
