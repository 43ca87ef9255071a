/*
 * Keeps a saved window position reachable. If enough of the caption strip lies on some screen, the
 * position stays. Otherwise the window is moved inside the nearest screen.
 */
#include "app/window_placement.h"

#include <algorithm>
#include <limits>

#include "app/window_geometry.h"

namespace lumivo::app {

namespace {

constexpr int kVisibleMinimum = 40;  // pixels of the caption that must show to grab it

long long DistanceSquared(const QRect& area, const QRect& window) {
  // This is the gap between the rectangles on each axis, zero where they overlap; QRect's right()
  // and bottom() are inclusive.
  const long long dx = std::max({0, area.left() - window.right(), window.left() - area.right()});
  const long long dy = std::max({0, area.top() - window.bottom(), window.top() - area.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

QPoint PlaceOnScreen(QPoint position, QSize size, const std::vector<QRect>& screens) {
  if (screens.empty()) return position;
  const QRect caption(position, QSize(size.width(), kCaptionHeight));
  for (const QRect& area : screens) {
    const QRect shown = area.intersected(caption);
    // The caption must show at least 40 px wide and be partly visible in height on one screen; a
    // window narrower than 40 px needs its whole width shown.
    if (shown.width() >= std::min(kVisibleMinimum, size.width()) && shown.height() > 0) return position;
  }
  const QRect window(position, size);
  const QRect* nearest = &screens.front();
  long long best = std::numeric_limits<long long>::max();
  // Ties keep the earlier screen, because only a strictly smaller distance replaces it.
  for (const QRect& area : screens) {
    const long long distance = DistanceSquared(area, window);
    if (distance < best) {
      best = distance;
      nearest = &area;
    }
  }
  // The max keeps the left edge on screen when the window is wider than it. For a screen spanning
  // 0..1919 and a width of 657, x=2000 becomes 1263.
  const int x = std::clamp(position.x(), nearest->left(), std::max(nearest->left(), nearest->right() + 1 - size.width()));
  const int y = std::clamp(position.y(), nearest->top(), std::max(nearest->top(), nearest->bottom() + 1 - size.height()));
  return {x, y};
}

}  // namespace lumivo::app
