#pragma once

#include <QString>
#include <Qt>

#include <optional>

// The preview's rules without widgets: which zoom an item of the zoom list asks for, and what a
// key pressed in the page box does to the page shown and to the scroll bars.
namespace karvo::report {

enum class ZoomMode { PageWidth, WholePage, Percentage };

struct Zoom {
    ZoomMode mode = ZoomMode::PageWidth;
    int percentage = 100;
    bool operator==(const Zoom &) const = default;
};

// The zoom for an item of the list, by its Portuguese text; none for any other text.
std::optional<Zoom> zoomForItem(const QString &item);

// The items of the zoom list, in their order (Portuguese, as the rule reads them).
QStringList zoomItems();

// One scroll bar: position, the largest position (its range less the visible extent) and the
// line increment.
struct ScrollBarState {
    int position = 0;
    int maximum = 0;
    int increment = 1;
};

enum class PageMove { None, First, Prior, Next, Last, Typed };

// What a key does. The page moves first; then the vertical bar goes to VERTICAL, or to the
// bottom of the page shown when TO_BOTTOM; the horizontal bar to HORIZONTAL.
struct KeyEffect {
    PageMove page = PageMove::None;
    std::optional<int> vertical;
    bool toBottom = false;
    std::optional<int> horizontal;
    bool operator==(const KeyEffect &) const = default;
};

KeyEffect previewKeyEffect(int key, Qt::KeyboardModifiers modifiers, const ScrollBarState &vertical,
                           const ScrollBarState &horizontal);

}  // namespace karvo::report
