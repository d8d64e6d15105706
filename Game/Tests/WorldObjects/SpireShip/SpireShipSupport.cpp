// Reflection of the spire ship tests' stand-in boss.
#include "Game/Tests/WorldObjects/SpireShip/SpireShipSupport.h"

namespace {
constexpr SDeclRecord _adrSpireShipSupport[] = {
  mdStruct<CSstVedOzi>("CSstVedOzi").Base("CVQ1VedOziPuppetEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Tests/WorldObjects/SpireShip/SpireShipSupport", _adrSpireShipSupport);
