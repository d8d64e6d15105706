#pragma once
// A light source as renderables and shaders see it. Each kind decides what
// it gives to the shader of a lit object and which objects it reaches.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"

struct SBakeTarget;
class CTextureBakerLightMap;

class CLightSource {
public:
  CLightSource() = default;
  CLightSource(const CLightSource &) = delete;
  CLightSource &operator=(const CLightSource &) = delete;
  virtual ~CLightSource() = default;

  // Its id in the world's light grid; -1 while not in the grid.
  INDEX ls_iEntry = -1;
  // Registered in the rendering domain's list and grid.
  BOOL ls_bAddedToDomain = FALSE;
  // Moves or changes at run time: bakes that keep static light leave it out.
  BOOL ls_bDynamic = FALSE;
  // Falls off linearly rather than physically; the probe baker cannot
  // express it as a distant term and leaves it out.
  BOOL ls_bLinearFalloff = FALSE;

  // The region it can light, in absolute space (the light grid files it by
  // the x/z extent); empty by default.
  virtual Box3f GetInfluenceBoxAbs(void) const { return Box3f::Empty(); }

  // Adds what the light gives to the object light list; nothing by default.
  virtual void GiveToShader(void) {}
  // Whether the light can light the oriented box (absolute space).
  virtual BOOL IsReaching(const OBox3f &obox) {
    (void)obox;
    return TRUE;
  }
  // TRUE keeps the light away from renderables marked with
  // REN_FLAG_EXCLUDE_LIGHTS.
  virtual BOOL IsExcluding(void) { return FALSE; }

  // Darkens what the other lights gave; a light-map bake draws it last.
  BOOL ls_bDarkLight = FALSE;
  // Draws the light's static contribution into a light map being baked;
  // no kind of light draws anything yet.
  virtual void DrawIntoLightMap(SBakeTarget &bt, CTextureBakerLightMap &tblm) {
    (void)bt;
    (void)tblm;
  }
};

// The renderable flag of renderables that some lights keep away from.
#define REN_FLAG_EXCLUDE_LIGHTS 0x4000UL
