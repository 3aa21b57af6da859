/*
 * Fills the parts by three separate searches, so they may come from different objects within the
 * tile.
 */
#include "app/lobby/TileParts.h"

namespace {

template <class T>
T* FirstShown(engine::GameObject& o) {
    return o.GetComponentInChildren<T>(false);
}

}  // namespace

TileParts TileParts::Of(engine::GameObject& tile) {
    return {FirstShown<engine::Text>(tile), FirstShown<engine::Image>(tile), FirstShown<engine::Button>(tile)};
}
