#pragma once
// The multi-layer baker composes a texture like an image editor composes
// layers: each active layer bakes a colour image and a mask with bakers of
// its own and blends the colour onto the pixels beneath, in list order.
// Layers own their bakers and the baker owns its layers.

#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Graphics/Texture/Bakers/Layers/LayerBlending.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Text/String.h"

// "Layer".
class CBakeLayer : public CObject {
public:
  CString bl_strLayerName = "New layer";         // "Name"
  BOOL bl_bActive = TRUE;                        // "Active"
  CTextureBaker *bl_ctbTextureBaker = nullptr;   // "Texture", owned; null: opaque white
  CTextureBaker *bl_ctbMaskBaker = nullptr;      // "Mask", owned; null: a full mask
  CLayerBlending bl_lbLayerBlending;             // "Blending"

  CBakeLayer() = default;
  CBakeLayer(const CBakeLayer &) = delete;
  CBakeLayer &operator=(const CBakeLayer &) = delete;
  ~CBakeLayer() override;

  CDataType *mdGetDataType(void) const override;
  // The name text of the layer.
  virtual CString mdGetName(void);
  // Takes the other's settings and clones of its bakers.
  void CopyFrom(const CBakeLayer &blOther);
  CBakeLayer *Clone(void) const;
  // Blends this layer onto the target's width x height pixels; an inactive
  // layer changes nothing.
  void Apply(SBakeTarget &bt);
};

// "Multi layer".
class CMultiLayerBaker : public CTextureBaker {
public:
  CDynamicContainer<CBakeLayer> tb_cblLayers;  // "Layers", owned

  CMultiLayerBaker();
  CMultiLayerBaker(const CMultiLayerBaker &) = delete;
  CMultiLayerBaker &operator=(const CMultiLayerBaker &) = delete;
  ~CMultiLayerBaker() override;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};
