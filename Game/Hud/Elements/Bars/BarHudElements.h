#pragma once
// A fraction between 0 and 1 as a horizontal bar of two image matrices (the
// border and the fill, from the common parameters), with an optional icon to
// its left and the common filter behind both; the whole is centred on the
// record's position. The kinds answer the fraction and the icon: the air
// left to a diving player, and the boss's health (or the level's enemy
// counter without a boss).
//
//   FLOAT CMyBarHudElement::GetFraction(void) { return 0.5f; }

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CWorldInfoEntity;

class CBarHudElementParams : public CHudElementParams {
public:
  Vector2f hep_vIconSize = Vector2f(30, 30);
  FLOAT hep_fHorizontalSpacing = 5.0f;  // between the icon and the bar
  Vector2f hep_vBarSize = Vector2f(180, 30);
  FLOAT hep_fBarInnerSpacing = 2.0f;    // pixels, not scaled
  Vector2f hep_vFilterMargins = Vector2f(10.0f, 5.0f);

  CDataType *mdGetDataType(void) const override;
};

class CAirBarHudElementParams : public CBarHudElementParams {
public:
  Ptr<CTexture> hep_ptxAirIcon;

  CDataType *mdGetDataType(void) const override;
};

class CBossBarHudElementParams : public CBarHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBarHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  // Draws at the record's place; the running layout state stays.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  // What the bar shows; clamped to 0..1 when drawn.
  virtual FLOAT GetFraction(void) = 0;
  // Drawn left of the bar; null for none.
  virtual CTexture *GetIcon(void) { return nullptr; }

  // The record as a bar record; null without one.
  CBarHudElementParams *GetBarParams(void) const;
};

// Shown from half the owner's breath period under water on: full then,
// empty when the whole period has passed.
class CAirBarHudElement : public CBarHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  FLOAT GetFraction(void) override;
  CTexture *GetIcon(void) override;
};

// The boss's share of its health, or the enemy counter's ratio of the world
// info while no boss lives; shown while above 0.
class CBossBarHudElement : public CBarHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  FLOAT GetFraction(void) override;
  CTexture *GetIcon(void) override;
};

