#pragma once
// What both sides of the menu widgets benchmark show: a list of rows (a
// label, a check box and a slider each) left of a virtual list of many
// items, at 1280 x 720, both scrolled one row a frame. One row is
// MWB_ROW_PIXELS high on either side.

constexpr int MWB_WIDTH = 1280;
constexpr int MWB_HEIGHT = 720;
constexpr int MWB_ROWS = 200;
constexpr int MWB_ITEMS = 100000;
constexpr int MWB_FRAMES = 1000;
constexpr int MWB_ROW_PIXELS = 24;
// The list's left part of the width; the virtual list takes the rest.
constexpr int MWB_LIST_WIDTH = 620;
// The rows one page shows, and so the first rows the short list can
// scroll to before it starts over.
constexpr int MWB_PAGE_ROWS = MWB_HEIGHT / MWB_ROW_PIXELS;
constexpr int MWB_LIST_SCROLLS = MWB_ROWS - MWB_PAGE_ROWS + 1;
// The clear colour of every frame (0xAARRGGBB).
constexpr unsigned int MWB_BACKGROUND = 0xFF203040u;
