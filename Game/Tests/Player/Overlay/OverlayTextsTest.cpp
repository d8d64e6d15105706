// The texts and opacities of the player's overlays from plain values.
#include "Game/Player/Overlay/OverlayTexts.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include <gtest/gtest.h>
#include <string>

// Checks the free functions that turn plain values into overlay texts, colours and opacities,
// without a world, a player or a clock. Each test runs a table of inputs, including values past
// both ends of a fade, and compares the exact string or number.
TEST(PlayerOverlayTexts, DeathTextsFollowTheGameTheCreditsAndTheFirstSecond) {
  // Single player ignores the credits, so 3 shows no count. Elsewhere 0 shows the count but offers
  // no respawn, and -1 offers the respawn without a count. A recent death holds back the lower
  // line in every case.
  const struct {
    BOOL bSingle;
    INDEX iCredits;
    BOOL bRecent;
    const char *strUpper;
    const char *strLower;
  } acs[] = {
    {TRUE, -1, TRUE, "Game over", ""},
    {TRUE, 3, FALSE, "Game over", "Press fire to load the last saved game"},
    {FALSE, 0, FALSE, "Respawn credits left: 0", ""},
    {FALSE, 0, TRUE, "Respawn credits left: 0", ""},
    {FALSE, -1, FALSE, "", "Press fire to respawn"},
    {FALSE, -1, TRUE, "", ""},
    {FALSE, 2, FALSE, "Respawn credits left: 2", "Press fire to respawn"},
    {FALSE, 2, TRUE, "Respawn credits left: 2", ""},
  };
  for (const auto &c : acs) {
    const SDeathTexts dt = plrGetDeathTexts(c.bSingle, c.iCredits, c.bRecent);
    EXPECT_STREQ(dt.dt_strUpper.ConstData(), c.strUpper) << c.bSingle << " " << c.iCredits << " " << c.bRecent;
    EXPECT_STREQ(dt.dt_strLower.ConstData(), c.strLower) << c.bSingle << " " << c.iCredits << " " << c.bRecent;
  }
}

TEST(PlayerOverlayTexts, TheCheatListHeadsByLevelAndListsCheatsInItsOrder) {
  const struct {
    INDEX iLevel;
    const char *strHeading;
  } acs[] = {{CHTL_NONE, "CHEATS ENABLED\n"},
             {CHTL_NORMAL, "CHEATS ENABLED\n"},
             {CHTL_DEVELOPER, "DEVELOPER CHEATS ENABLED\n"},
             {CHTL_DEVELOPERWITHSHORTCUTS, "DEVELOPER CHEATS ENABLED\n"}};
  for (const auto &c : acs) {
    EXPECT_STREQ(plrGetCheatListText(c.iLevel, 0, 1.0f, FALSE).ConstData(), c.strHeading) << c.iLevel;
  }
  // All flags are set here, and a time factor other than 1 gets its own line, as does the
  // third-person view.
  EXPECT_STREQ(plrGetCheatListText(CHTL_DEVELOPER, 0xFF, 1.5f, TRUE).ConstData(),
               "DEVELOPER CHEATS ENABLED\n"
               " - God\n - Invisible\n - Ghost\n - Fly\n - Turbo\n - Auto aiming\n"
               " - Real time factor 1.5\n - 3rd person view\n - InfiniteAmmo\n - UnlimitedTimeInPast\n");
  // The flags are named in the opposite order to show that the list keeps its own fixed order.
  EXPECT_STREQ(plrGetCheatListText(CHTL_NORMAL, PCF_AUTO_AIMING | PCF_GOD, 1.0f, FALSE).ConstData(),
               "CHEATS ENABLED\n - God\n - Auto aiming\n");
}

TEST(PlayerOverlayTexts, TheTargetedNameFadesOverItsLastHalfSecond) {
  // The fade uses the last 0.5 s: 0.25 s left gives half of 255, 127.5, cut down to 0x7F. Negative
  // time stays at zero opacity.
  const struct {
    FLOAT fLeft;
    COLOR col;
  } acs[] = {{1.0f, 0xFFFFFFFF}, {0.5f, 0xFFFFFFFF}, {0.25f, 0x7FFFFFFF}, {0.0f, 0x00FFFFFF}, {-1.0f, 0x00FFFFFF}};
  for (const auto &c : acs) EXPECT_EQ(plrGetTargetedNameColor(c.fLeft), c.col) << c.fLeft;
}

TEST(PlayerOverlayTexts, TheScreenIsBlackUntilTheFadeInAndAfterTheAssistant) {
  // The fade-in takes 0.5 s and the assistant's fade-out 0.25 s. Half opacity is rounded here, so
  // 127.5 becomes 128. When both are half way, a quarter of the view is left: 255 * 0.75 = 191.25
  // gives 191. An assistant time before its start counts as no cover.
  const struct {
    FLOAT fFadeIn;
    BOOL bAssistant;
    FLOAT fSinceAssistant;
    UBYTE ubOpacity;
  } acs[] = {
    {0.0f, FALSE, 0.0f, 255},   {0.25f, FALSE, 0.0f, 128}, {0.5f, FALSE, 0.0f, 0},  {7.0f, FALSE, 0.0f, 0},
    {7.0f, TRUE, 0.125f, 128},  {7.0f, TRUE, 0.25f, 255},  {7.0f, TRUE, 9.0f, 255}, {7.0f, TRUE, -1.0f, 0},
    {0.25f, TRUE, 0.125f, 191},
  };
  for (const auto &c : acs) {
    EXPECT_EQ(plrGetScreenFadeOpacity(c.fFadeIn, c.bAssistant, c.fSinceAssistant), c.ubOpacity)
      << c.fFadeIn << " " << c.bAssistant << " " << c.fSinceAssistant;
  }
}
