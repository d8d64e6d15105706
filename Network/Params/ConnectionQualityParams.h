#pragma once
// The look of the connection-quality symbol (four bars standing for a ping),
// edited as data and loaded once at start-up into the program-wide
// reference below. Readers go through the reference every time, so a
// reloaded resource and its reloaded bar texture take over at once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

class CConnectionQualityParams : public CResource {
public:
  // Declared in this order so that destruction lets the full bar go first.
  Ptr<CStaticTexture> cqp_ptxStarEmpty;  // not drawn
  Ptr<CStaticTexture> cqp_ptxStarFull;   // every bar, lit or not
  FLOAT cqp_fStarSizeRatio = 0.6f;        // tallest bar over the box height
  FLOAT cqp_fStarWidthRatio = 0.2f;       // bar width over the tallest bar
  FLOAT cqp_fStarSpacingRatio = 0.25f;    // gap over the tallest bar
  FLOAT cqp_fSmallestHeightRatio = 0.6f;  // base height over the tallest bar
  FLOAT cqp_fEmptyTransparencyRatio = 0.4f;  // alpha factor of unlit bars

  ~CConnectionQualityParams() override = default;
  CDataType *mdGetDataType(void) const override;

  // A ratio as the drawing uses it: one that is not finite counts as 0.
  static FLOAT UsableRatio(FLOAT fRatio);
};

// The loaded parameters (followed to a reloaded successor), or null when
// none are loaded.
CConnectionQualityParams *netGetConnectionQualityParams(void);
// Holds the parameters (a counted reference; null lets them go).
void netSetConnectionQualityParams(CConnectionQualityParams *pcqp);
