#pragma once
// The shader layers of a drawable surface: a base layer and overlay layers
// that all draw the same geometry one after the other, each a shader and the
// arguments it draws with. The mesh or renderable that carries the list
// owns the arguments; the list only points at them.
//
//   CShaderLayerList sll;
//   sll.AddLayer(pshStandard, psaBase);
//   sll.AddLayer(pshStandard, psaDecal);   // drawn over the base

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Shader/Shader.h"

struct SShaderLayer {
  Ptr<CShader> sl_pshShader;          // followed to its successor after a reload
  CShaderArgs *sl_psaArgs = nullptr;  // not owned
  ULONG sl_ulReserved = 0;
};

class CShaderLayerList {
public:
  CStaticStackArray<SShaderLayer> sll_aslLayers;

  INDEX Count(void) const { return sll_aslLayers.Count(); }
  SShaderLayer &operator[](INDEX i) { return sll_aslLayers[i]; }
  const SShaderLayer &operator[](INDEX i) const { return sll_aslLayers[i]; }
  void AddLayer(CShader *psh, CShaderArgs *psa) {
    SShaderLayer &sl = sll_aslLayers.Push();
    sl.sl_pshShader = psh;
    sl.sl_psaArgs = psa;
  }
  void Clear(void) { sll_aslLayers.Clear(); }
};
