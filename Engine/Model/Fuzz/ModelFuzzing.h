#pragma once
// Shared by the model entry points: the start-up they need and the seeds'
// anim set, written with the engine's own writer.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Animation/AnimQueue.h"

// Once a process: the texture entry points' start-up (log, main thread,
// types, dummy device) serves the model ones too.
inline void mdlFuzzStart(void) { texFuzzStart(); }

// A queue that evaluates over the anim host the entry point gives it.
class CFuzzQueue : public CAnimQueue {
public:
  CAnimHost *fq_pah = nullptr;
  CAnimHost *GetAnimHost(void) override { return fq_pah; }
};

// Engine time (32.32 fixed point) of a number of seconds.
inline Time mdlFuzzSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// A set with one animation of every envelope kind, a looping walk and a
// reversed nod whose keys stop short of its last frame.
inline CAnimSet *mdlFuzzSeedAnimSet(void) {
  CAnimSet *pas = mdlNewAnimSet();
  pas->as_idAnimSetName = IDENT("Seed");
  const char *astrAnimations[2] = {"Walk", "Nod"};
  for (INDEX iAnimation = 0; iAnimation < 2; iAnimation++) {
    CAnimation *pan = mdlNewAnimation(IDENT(astrAnimations[iAnimation]));
    pan->an_iLastFrame = 20 + iAnimation * 10;
    pan->an_fFramesPerSec = 30.0f;
    pan->an_fSecPerFrame = 1.0f / 30.0f;
    for (INDEX iKind = 0; iKind < AET_COUNT; iKind++) {
      CAnimEnvelope *pae = mdlNewAnimEnvelope((AnimEnvelopeType)iKind, IDENT(iKind % 2 ? "Spine" : "Head"));
      pan->an_caeAnimEnvelopes.Add(pae);
    }
    static_cast<CFloatAnimEnvelope *>(pan->an_caeAnimEnvelopes[AET_STRENGTH])->ae_aafKeyFrames.New(3);
    static_cast<CVec3AnimEnvelope *>(pan->an_caeAnimEnvelopes[AET_POSITION])->ae_aafKeyFrames.New(2);
    CQuatAnimEnvelope *paeRot = static_cast<CQuatAnimEnvelope *>(pan->an_caeAnimEnvelopes[AET_ROTATION]);
    paeRot->ae_aafKeyFrames.New(3);
    static_cast<CColorAnimEnvelope *>(pan->an_caeAnimEnvelopes[AET_COLOR])->ae_aafKeyFrames.New(1);
    static_cast<CVec3LenAnimEnvelope *>(pan->an_caeAnimEnvelopes[AET_POSLENGTH])->ae_aafKeyFrames.New(2);
    for (INDEX iKey = 0; iKey < 3; iKey++) {
      paeRot->ae_aafKeyFrames[iKey].af_iFrameNumber = iKey * 10;
      paeRot->ae_aafKeyFrames[iKey].af_Value = Quaternion(0, 0, iKey * 0.5f, 1);
      static_cast<CFloatAnimEnvelope *>(pan->an_caeAnimEnvelopes[AET_STRENGTH])->ae_aafKeyFrames[iKey].af_iFrameNumber =
        iKey * 7;
    }
    pas->as_canAnimations.Add(pan);
  }
  pas->mdPostRead();
  return pas;
}

// The bytes of an object as the metadata writer saves it.
inline std::string mdlFuzzWrittenBytes(CDataType *pdt, void *pvObject) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}
