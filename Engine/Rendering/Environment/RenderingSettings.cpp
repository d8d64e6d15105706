/*
 * Describes the rendering settings class and its two flag enums to the reflection system. The
 * tables build on each other: enum entries and members feed the records, and the block at the end
 * declares the records under one name.
 */
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Reflection/Declare/Declare.h"

// Values are written out as numbers, so a bit added or changed in RenderingSettingsFlags needs the
// same change here.
static constexpr SDeclEnumEntry _adeeRenderingSettingsFlags[] = {
  {0x1, "RSF_RENDERING", "Rendering"},
  {0x2, "RSF_COLLISIONPRIM", "&Collision primitives"},
  {0x4, "RSF_VISIBILITY", "Visibility groups"},
  {0x8, "RSF_JOINTS", "&Joints"},
  {0x10, "RSF_COLLISIONGRID", "Collision grid"},
  {0x20, "RSF_LIGHTGRID", "Light grid"},
  {0x40, "RSF_CONTACTS", "Cont&acts"},
  {0x80, "RSF_VELOCITIES", "Velocities"},
  {0x100, "RSF_EDITORMODELS", "&Editor models"},
  {0x200, "RSF_BACKGROUND", "&Background"},
  {0x400, "RSF_HAZE", "&Haze"},
  {0x800, "RSF_FLARES", "Flares"},
  {0x1000, "RSF_MIRRORS", "&Mirrors"},
  {0x2000, "RSF_OPAQUEONLY", "&Opaque only"},
  {0x4000, "RSF_TONEMAPPING", "Tone ma&pping"},
  {0x8000, "RSF_TARGETS", "Tar&gets"},
  {0x10000, "RSF_DYNASHADOWS", "D&ynamic shadows"},
  {0x20000, "RSF_COLLISIONMESH", "Co&llision meshes"},
  {0x40000, "RSF_BODIES", "Bodies"},
  {0x80000, "RSF_VISIBILITYMESH", "&Visibility meshes"},
  {0x100000, "RSF_SKELETON", "&Skeletons"},
  {0x200000, "RSF_WIREFRAME", "&Wireframe"},
  {0x400000, "RSF_NAVIGATION", "&Navigation"},
  {0x800000, "RSF_NETWORK", "Networ&k"},
  {0x1000000, "RSF_TANGENTS", "Tangents"},
  {0x2000000, "RSF_CAMERAEFFECTS", "Camera effec&ts"},
  {0x4000000, "RSF_IMAGEPROCESSING", "&Image processing"},
  {0x8000000, "RSF_FOG", "&Fog"},
};
// Apart from 0, each level is a single bit, so levels combine: tone mapping with camera effects is
// 4 | 8 = 0xC.
static constexpr SDeclEnumEntry _adeeHDRLevel[] = {
  {0, "HDRL_NONE", ""}, {1, "HDRL_COPY", ""}, {2, "HDRL_CONVERTTOLDR", ""}, {4, "HDRL_TONEMAPPING", ""},
  {8, "HDRL_CAMERAEFFECTS", ""}, {0x10, "HDRL_IMAGEPROCESSING", ""},
};
// The third argument names the described type, which can differ from the C++ one: rs_ulFlags is a
// plain ULONG but is described as the flag set declared below, so the two names must agree.
static constexpr SDeclMember _admRenderingSettings[] = {
  MD_MEMBER(CRenderingSettings, rs_ulFlags, "RenderingSettingsFlags"),
  MD_MEMBER(CRenderingSettings, rs_rsmModes, "RenderingSettingsModes"),
  MD_MEMBER(CRenderingSettings, rs_fSizeRatio, "FLOAT").Display("Size ratio"),
  MD_MEMBER(CRenderingSettings, rs_colBackColor, "COLOR"),
};
static constexpr SDeclRecord _adrRenderingSettings[] = {
  mdFlagSet<RenderingSettingsFlags>("RenderingSettingsFlags", _adeeRenderingSettingsFlags),
  mdFlagSet<HDRLevel>("HDRLevel", _adeeHDRLevel),
  mdStruct<CRenderingSettings>("CRenderingSettings").Members(_admRenderingSettings),
};
MD_DECLARE_BLOCK("Engine", "Rendering/RenderingSettings", _adrRenderingSettings);
