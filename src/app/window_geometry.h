#pragma once
// The window's fixed layout, in pixels, shared by the parts that draw it:
// the window, its caption strip, the page tabs, the pages and the
// adjustments page's sub-page strip.

namespace lumivo::app {

inline constexpr int kDesignWidth = 657;
inline constexpr int kDesignHeight = 513;

// Inside the 1-px frame: the caption, a line, a 4-px strip, the page tabs,
// the page.
inline constexpr int kInnerWidth = 655;
inline constexpr int kCaptionHeight = 26;
inline constexpr int kTabsHeight = 33;
inline constexpr int kPageHeight = 448;
// The adjustments page's row of sub-page tabs, above a 1-px line.
inline constexpr int kSubTabsHeight = 26;

}  // namespace lumivo::app
