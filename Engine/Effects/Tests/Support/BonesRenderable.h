#pragma once
// A model renderable whose bones (frames relative to it and lengths) are
// set by the test or the fuzz input, counting how often they are asked for.

#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <vector>

class CTestBonesRenderable : public CModelRenderable {
public:
  std::vector<Matrix34f> tbr_amBones;
  std::vector<FLOAT> tbr_afLengths;
  INDEX tbr_ctAsked = 0;

  void GetBonesRelAndLen(CStaticStackArray<Matrix34f> &amBones, CStaticStackArray<FLOAT> &afLengths) override {
    tbr_ctAsked++;
    amBones.PopAll();
    afLengths.PopAll();
    for (const Matrix34f &m : tbr_amBones) amBones.Push() = m;
    for (FLOAT f : tbr_afLengths) afLengths.Push() = f;
  }
};
