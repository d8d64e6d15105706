#pragma once
// Envelopes: the key frames that animate one channel (strength, position,
// position scaled by length, rotation or colour) of one named target. Key
// frames are ordered by frame number; the first, last, count and inverse
// span are derived from them after every read.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"

enum AnimEnvelopeType : SLONG {
  AET_STRENGTH = 0,
  AET_POSITION = 1,
  AET_ROTATION = 2,
  AET_COLOR = 3,
  AET_POSLENGTH = 4,
};
#define AET_COUNT 5

class CAnimFrame {
public:
  INDEX af_iFrameNumber = 0;
};
class CFloatAnimFrame : public CAnimFrame {
public:
  FLOAT af_Value = 0.0f;
};
class CVec3AnimFrame : public CAnimFrame {
public:
  Vector3f af_Value = Vector3f(0, 0, 0);
};
class CQuatAnimFrame : public CAnimFrame {
public:
  Quaternion af_Value = Quaternion::Identity();
};
class CColorAnimFrame : public CAnimFrame {
public:
  COLOR af_Value = 0;
};

class CAnimEnvelope : public CObject {
public:
  IDENT ae_idTargetName;
  INDEX ae_iFirstFrame = 0;
  INDEX ae_iLastFrame = 0;
  INDEX ae_ctKeyFrames = 0;
  FLOAT ae_fOoFrameNum = 1.0f;

  virtual AnimEnvelopeType GetEnvelopeType(void) const = 0;
  // Derives the first and last frame, the count and the inverse span from
  // the key frames.
  virtual void UpdateKeyFrameInfo(void) = 0;
  // The key frame a frame falls on or after (see aeFindKeyFrame).
  virtual INDEX FindKeyFrame(INDEX iFrame) const = 0;
  // The frame number of a key frame (the index must lie in the keys).
  virtual INDEX GetKeyFrameNumber(INDEX iKey) const = 0;
  // The number of key frames actually held (ae_ctKeyFrames may be stale).
  virtual INDEX GetKeyFrameCount(void) const = 0;

protected:
  // UpdateKeyFrameInfo from the frame numbers of the held keys.
  void DeriveKeyFrameInfo(void);
};

// The key frame search shared by every key layout: a guess from the frame's
// place in the envelope's span, then a walk. The guess is kept inside the
// keys, so frames beyond either end never read outside them; a frame past
// the last key gives 0, one before the first gives 0.
template<class TFrame> INDEX aeFindKeyFrame(const CAnimEnvelope &ae, const CStaticArray<TFrame> &afr, INDEX iFrame) {
  const INDEX ctKeys = afr.Count();
  if (ctKeys <= 0) return 0;
  // In double, so neither the difference nor a NaN reaches an integer
  // conversion unchecked.
  const DOUBLE dGuess = ((DOUBLE)iFrame - (DOUBLE)ae.ae_iFirstFrame) * (DOUBLE)ae.ae_fOoFrameNum * (DOUBLE)ctKeys;
  INDEX i = 0;
  if (dGuess >= (DOUBLE)(ctKeys - 1)) {
    i = ctKeys - 1;
  } else if (dGuess > 0.0) {
    i = (INDEX)dGuess;
  }
  if (afr[i].af_iFrameNumber == iFrame) return i;
  if (iFrame < afr[i].af_iFrameNumber) {
    for (INDEX j = i - 1; j >= 0; j--) {
      if (afr[j].af_iFrameNumber <= iFrame) return j;
    }
    return 0;
  }
  for (INDEX j = i + 1; j < ctKeys; j++) {
    if (afr[j].af_iFrameNumber == iFrame) return j;
    if (afr[j].af_iFrameNumber > iFrame) return j - 1;
  }
  return 0;
}

// One envelope kind: its key layout and its type.
template<class TFrame, AnimEnvelopeType eType> class CAnimEnvelopeOf : public CAnimEnvelope {
public:
  typedef TFrame Frame;
  CStaticArray<TFrame> ae_aafKeyFrames;

  AnimEnvelopeType GetEnvelopeType(void) const override { return eType; }
  void UpdateKeyFrameInfo(void) override { DeriveKeyFrameInfo(); }
  INDEX FindKeyFrame(INDEX iFrame) const override { return aeFindKeyFrame(*this, ae_aafKeyFrames, iFrame); }
  INDEX GetKeyFrameNumber(INDEX iKey) const override { return ae_aafKeyFrames[iKey].af_iFrameNumber; }
  INDEX GetKeyFrameCount(void) const override { return ae_aafKeyFrames.Count(); }
};

class CFloatAnimEnvelope : public CAnimEnvelopeOf<CFloatAnimFrame, AET_STRENGTH> {
public:
  CDataType *mdGetDataType(void) const override;
};
class CVec3AnimEnvelope : public CAnimEnvelopeOf<CVec3AnimFrame, AET_POSITION> {
public:
  CDataType *mdGetDataType(void) const override;
};
class CQuatAnimEnvelope : public CAnimEnvelopeOf<CQuatAnimFrame, AET_ROTATION> {
public:
  CDataType *mdGetDataType(void) const override;
};
class CColorAnimEnvelope : public CAnimEnvelopeOf<CColorAnimFrame, AET_COLOR> {
public:
  CDataType *mdGetDataType(void) const override;
};
// Positions authored for a target of a certain length; they scale with the
// target's current length.
class CVec3LenAnimEnvelope : public CAnimEnvelopeOf<CVec3AnimFrame, AET_POSLENGTH> {
public:
  FLOAT ae_fOneOverLength = 1.0f;
  CDataType *mdGetDataType(void) const override;
};
