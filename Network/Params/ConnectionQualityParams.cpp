/*
 * Holds the program-wide reference to the connection-quality parameters and describes their class
 * to the reflection system, with the names under which two textures and five ratios are shown for
 * editing.
 */
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {
Ptr<CConnectionQualityParams> net_pcqpCurrent;
}  // namespace

CDataType *CConnectionQualityParams::mdGetDataType(void) const { return mdTypeOf<CConnectionQualityParams>(); }

// NaN and both infinities become 0. A finite ratio passes unchanged, even a negative one or one
// above 1, since nothing is clamped here.
FLOAT CConnectionQualityParams::UsableRatio(FLOAT fRatio) { return std::isfinite(fRatio) ? fRatio : 0.0f; }

CConnectionQualityParams *netGetConnectionQualityParams(void) { return net_pcqpCurrent.Get(); }
// Assigning to the Ptr gives up the reference to the previous parameters.
void netSetConnectionQualityParams(CConnectionQualityParams *pcqp) { net_pcqpCurrent = pcqp; }

namespace {
// These limits are hints attached to the transparency ratio alone; the setter and UsableRatio do
// not enforce them.
constexpr SDeclHint _adhTransparency[] = {{"min", "0.0"}, {"max", "1.0"}};
// Both textures name their type by index 0, the smart pointer record that opens the list below, so
// the index and that record must be kept in step.
constexpr SDeclMember _admConnectionQualityParams[] = {
  MD_MEMBER(CConnectionQualityParams, cqp_ptxStarEmpty, mdByIndex(0)).Display("Empty star icon"),
  MD_MEMBER(CConnectionQualityParams, cqp_ptxStarFull, mdByIndex(0)).Display("Full star icon"),
  MD_MEMBER(CConnectionQualityParams, cqp_fStarSizeRatio, "FLOAT").Display("Star size ratio"),
  MD_MEMBER(CConnectionQualityParams, cqp_fStarWidthRatio, "FLOAT").Display("Star width ratio"),
  MD_MEMBER(CConnectionQualityParams, cqp_fStarSpacingRatio, "FLOAT").Display("Star spacing ratio"),
  MD_MEMBER(CConnectionQualityParams, cqp_fSmallestHeightRatio, "FLOAT").Display("Smallest height ratio"),
  MD_MEMBER(CConnectionQualityParams, cqp_fEmptyTransparencyRatio, "FLOAT").Display("Empty transparency ratio")
    .Hints(_adhTransparency),
};
constexpr SDeclRecord _adrConnectionQualityParams[] = {
  mdSmartPointerType(0, "Ptr<CStaticTexture>", "CStaticTexture"),
  mdStruct<CConnectionQualityParams>("CConnectionQualityParams").Base("CResource")
    .Members(_admConnectionQualityParams),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Network/Params/ConnectionQualityParams", _adrConnectionQualityParams);
