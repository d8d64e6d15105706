#pragma once
// The HUD element that scrolls a text over the screen (the intro text and
// the credits of the first episode). The value tells the element how to lay
// the text out; -1 while nothing scrolls.
//
//   if (CTextScrollHudElement *ptshe = ...) ptshe->StartScrolling(ptrText, 94.0f);

#include "Game/Hud/Core/HudEntity.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"

class CTextResource;

class CTextScrollHudElement : public CHudElement {
public:
  Ptr<CTextResource> he_ptrText;          // null while nothing scrolls
  Time he_tmStart = Time{-1};     // -1 tick while nothing scrolls
  FLOAT he_fValue = -1.0f;

  CDataType *mdGetDataType(void) const override;
  // Keeps the text, now as its start and the value.
  void StartScrolling(const Ptr<CTextResource> &ptrText, FLOAT fValue);
  void StopScrolling(void);
  BOOL IsScrolling(void) const { return he_tmStart != Time{-1}; }
};
