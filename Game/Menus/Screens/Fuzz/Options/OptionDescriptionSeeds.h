/*
 * Builds a list of name and text pairs in memory, each text a whole or damaged option description.
 * Two shared prefixes, the XML declaration and an opened item, keep the seeds short, so the part
 * that matters is what follows them. The list is returned by value and nothing outlives the call.
 */
#pragma once
// The option description fuzz entry's seeds (OptionDescriptionFuzzing.h),
// named: every widget kind with both end forms and the entities, a foreign
// encoding, an empty slider range, and damage of each kind the reader
// reports.

#include "Game/Menus/Screens/Fuzz/Options/OptionDescriptionFuzzing.h"
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> odfSeeds(void) {
  const std::string strDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The item is left open: a seed meant to be well formed must add its widget and "</item>"
  // itself.
  const std::string strItem = "<item cvar=\"a\" name=\"A\" tooltip=\"\">";
  std::vector<std::pair<std::string, std::string>> aSeeds;
  // Entities are decoded once: "&amp;lt;" becomes the text "&lt;", while "&lt;" becomes "<".
  aSeeds.emplace_back("every-kind",
                      strDecl +
                        "<menu>\n"
                        "  <item cvar=\"gfx_fGamma\" name=\"M.Gamma=Gamma\" tooltip=\"a &amp;lt; b &lt; c\">\n"
                        "    <widget type=\"slider\" min=\"0.5\" max=\"2\"/>\n"
                        "  </item>\n"
                        "  <item cvar=\"v\" name=\"V\" tooltip=\"&quot;&apos;&gt;\"><widget type=\"checkbox\"></widget></item>\n"
                        "  <item cvar=\"s\" name=\"S\" tooltip=\"\">\n"
                        "    <widget type=\"multichoice\">\n"
                        "      <choice value=\"0\" name=\"M.Off=Off\"/>\n"
                        "      <choice value=\"1\" name=\"M.On=On\"></choice>\n"
                        "    </widget>\n"
                        "  </item>\n"
                        "  <item cvar=\"k\" name=\"K\" tooltip=\"\"><widget type=\"knob\"/></item>\n"
                        "</menu>\n");
  aSeeds.emplace_back("latin1", "<?xml version=\"1.0\" encoding=\"latin1\"?><menu></menu>");
  // The first range has no width, 2 to 2. In the second, 1e39 is past the largest 32-bit float,
  // about 3.4e38, and "nan" compares false with everything.
  aSeeds.emplace_back("empty-range", strDecl + "<menu>" + strItem +
                                       "<widget type=\"slider\" min=\"2\" max=\"2\"/></item>" + strItem +
                                       "<widget type=\"slider\" min=\"nan\" max=\"1e39\"/></item></menu>");
  aSeeds.emplace_back("run-together", strDecl + "<menu><item cvar=\"a\"name=\"A\" tooltip=\"\">");
  // The compiler turns "\n" into a real line feed byte inside the quotes.
  aSeeds.emplace_back("line-feed-in-value", strDecl + "<menu><item cvar=\"a\" name=\"A\nB\" tooltip=\"\">");
  aSeeds.emplace_back("wrong-end-tag", strDecl + "<menu>" + strItem + "<widget type=\"checkbox\"/></items>");
  aSeeds.emplace_back("extra-attribute", strDecl + "<menu>" + strItem + "<widget type=\"checkbox\" x=\"1\"/>");
  // Ends inside an open quote, with four elements still unclosed.
  aSeeds.emplace_back("cut-short", strDecl + "<menu>" + strItem + "<widget type=\"multichoice\"><choice value=\"");
  aSeeds.emplace_back("empty", "");
  return aSeeds;
}
