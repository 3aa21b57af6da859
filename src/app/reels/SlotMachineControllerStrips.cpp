// The reel strips: the 75 icons made once at start, and fresh random symbols for a rolling
// strip. A spin only changes sprites, widths, scales, colours and positions of these icons.
//
// A rolling strip never changes an icon the window shows: an icon gets its next symbol only
// after it has left the window. Icons 11 to 14 always carry the symbols of icons 0 to 3 (one
// "cell" of the strip each), so the wrap from y = 0 to y = 1650 does not show either.
#include <array>

#include "app/reels/ReelSymbols.h"
#include "app/reels/SlotMachineController.h"

bool SlotMachineController::IconShown(int k, float y) const {
    const float top = iconHeight * static_cast<float>(k);
    return top < y + iconHeight * static_cast<float>(visibleCount) && top + iconHeight > y;
}

bool SlotMachineController::CellShown(int cell, float y) const {
    return IconShown(cell, y) || (cell < PairedCells() && IconShown(cell + StripCells(), y));
}

void SlotMachineController::InitIcons() {
    imageRows.clear();
    if (!iconTemplate) return;
    auto& eng = gameObject()->engine();
    for (engine::GameObject* strip : contentTransforms) {
        std::vector<engine::Image*> images;
        if (!strip) {
            imageRows.push_back(std::move(images));
            continue;
        }
        images.reserve(static_cast<std::size_t>(totalIcons));
        for (int k = 0; k < totalIcons; ++k) {
            engine::GameObject* icon = eng.Instantiate(*iconTemplate, strip);
            icon->SetActive(true);
            // Stacked from the strip's top at the strip pitch, centred on each slot.
            icon->rect.anchorMin = icon->rect.anchorMax = {0.5f, 0};
            icon->rect.pivot = {0.5f, 0.5f};
            icon->rect.position = {0, iconHeight * static_cast<float>(k) + iconHeight / 2};
            icon->rect.size.y = iconHeight;
            engine::Image* image = icon->GetComponent<engine::Image>();
            if (!image) image = icon->AddComponent<engine::Image>();
            icon->rect.scale = {1, 1, 1};
            images.push_back(image);
        }
        imageRows.push_back(std::move(images));
        const int reel = static_cast<int>(imageRows.size()) - 1;
        for (int cell = 0; cell < StripCells(); ++cell) DrawCell(reel, cell);
    }
}

void SlotMachineController::DrawCell(int reel, int cell) {
    if (iconSprites.empty()) return;
    auto& icons = imageRows[static_cast<std::size_t>(reel)];
    const int symbol = gameObject()->engine().random().Range(0, static_cast<int>(iconSprites.size()));
    const std::size_t k = static_cast<std::size_t>(cell);
    if (k < icons.size()) SetIconSymbol(icons[k], symbol);
    const std::size_t copy = k + static_cast<std::size_t>(StripCells());
    if (cell < PairedCells() && copy < icons.size()) SetIconSymbol(icons[copy], symbol);
}

std::uint16_t SlotMachineController::PrepareStrip(int reel, float y) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= imageRows.size()) return 0;
    auto& icons = imageRows[static_cast<std::size_t>(reel)];
    if (icons.size() < static_cast<std::size_t>(totalIcons) || iconSprites.empty()) return 0;
    // The shown icons stay; the hidden ones get fresh symbols, and the wrap's copies repeat
    // icons 0 to 3 as they are now.
    std::uint16_t shown = 0;
    for (int cell = 0; cell < StripCells(); ++cell) {
        if (IconShown(cell, y)) {
            shown = static_cast<std::uint16_t>(shown | (1u << cell));
            if (cell < PairedCells())
                CopyIcon(*icons[static_cast<std::size_t>(cell)], *icons[static_cast<std::size_t>(cell + StripCells())]);
        } else {
            DrawCell(reel, cell);
        }
    }
    return shown;
}

void SlotMachineController::RefreshHiddenCells(int reel, float y, std::uint16_t& seen) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= imageRows.size()) return;
    if (imageRows[static_cast<std::size_t>(reel)].size() < static_cast<std::size_t>(totalIcons)) return;
    for (int cell = 0; cell < StripCells(); ++cell) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << cell);
        if (CellShown(cell, y)) {
            seen = static_cast<std::uint16_t>(seen | bit);
        } else if (seen & bit) {
            DrawCell(reel, cell);
            seen = static_cast<std::uint16_t>(seen & ~bit);
        }
    }
}

float SlotMachineController::MoveShownIconsAboveRest(int reel, float y) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= imageRows.size()) return y;
    auto& icons = imageRows[static_cast<std::size_t>(reel)];
    if (icons.size() < static_cast<std::size_t>(totalIcons)) return y;
    const int first = static_cast<int>(y / iconHeight);
    const float offset = y - iconHeight * static_cast<float>(first);
    // Icons 5 to 9: the four landing icons 1 to 4 are then above the window, and the window
    // shows exactly what it showed.
    const int target = visibleCount + 1;
    const float movedY = iconHeight * static_cast<float>(target) + offset;
    struct Look {
        std::string sprite;
        float width;
    };
    std::array<Look, kRows + 1> shown{};
    int count = 0;
    for (int k = first; k <= first + visibleCount && k < totalIcons; ++k, ++count) {
        const engine::Image& icon = *icons[static_cast<std::size_t>(k)];
        shown[static_cast<std::size_t>(count)] = {icon.sprite, icon.gameObject()->rect.size.x};
    }
    for (int i = 0; i < count; ++i) {
        engine::Image& icon = *icons[static_cast<std::size_t>(target + i)];
        icon.sprite = shown[static_cast<std::size_t>(i)].sprite;
        icon.gameObject()->rect.size.x = shown[static_cast<std::size_t>(i)].width;
    }
    return movedY;
}

void SlotMachineController::CopyIcon(const engine::Image& from, engine::Image& to) {
    to.sprite = from.sprite;
    to.gameObject()->rect.size.x = from.gameObject()->rect.size.x;
}

void SlotMachineController::SetIconSymbol(engine::Image* icon, int symbol) {
    if (iconSprites.empty()) return;
    int index = ReelSymbols::Clamp(symbol, iconSprites.size());
    icon->sprite = iconSprites[static_cast<std::size_t>(index)];
    SetIconWidth(icon, index);
}

void SlotMachineController::SetIconWidth(engine::Image* icon, int symbol) const {
    icon->gameObject()->rect.size.x = ReelSymbols::IconWidth(symbol, *game);
}
