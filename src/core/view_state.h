// What the window shows before the page has drawn: the backdrop colour of the page's theme and the
// page's zoom level. The page keeps the player's choices in its local storage and reports them at
// every start and on every change; the launcher keeps a copy in its cache folder, so the next start
// paints the right colour at the right zoom from the first frame. Losing the copy loses nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/result.h"

namespace brimle {

// The page's dark backdrop: the theme of a first start, before the page has said anything.
inline constexpr Rgb kDarkBackdrop{0x1a, 0x1a, 0x2e};

// The zoom steps of Ctrl + plus and Ctrl + minus, as browsers take them; 1 is 100 %.
inline constexpr double kZoomLevels[] = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0};

struct ViewState {
  Rgb backdrop = kDarkBackdrop;
  double zoom = 1.0;
};

// A missing or unreadable file, or line, leaves the defaults.
ViewState read_view_state(const std::filesystem::path& file);
// Written whole to a temporary file and moved into place, so a reader never sees half of it.
Status write_view_state(const std::filesystem::path& file, const ViewState& state);

// A colour as the page's computed style gives it ("rgb(26, 26, 46)"), or as "#1a1a2e". A colour
// that is not opaque is no backdrop: nothing.
std::optional<Rgb> parse_css_colour(const std::string& text);
std::string colour_text(Rgb colour);  // "#1a1a2e"

// A zoom level the page stored: a positive number, held to the steps' range.
std::optional<double> parse_zoom_level(const std::string& text);
// The next step after `current` in the key's direction; Reset gives 1. At either end it stays.
double next_zoom_level(double current, ZoomKey key);
std::string zoom_text(double level);  // "1.25", "1.1", "1"

}  // namespace brimle
