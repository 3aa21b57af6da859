// The reel strips: the 75 icons made once at start, and fresh random symbols for a rolling
// strip. A spin only changes sprites, widths, scales, colours and positions of these icons.
#include <array>

#include "app/reels/ReelSymbols.h"
#include "app/reels/SlotMachineController.h"

void SlotMachineController::InitIcons() {
    imageRows.clear();
    if (!iconTemplate) return;
    auto& eng = gameObject()->engine();
    auto& random = eng.random();
    const int pictures = static_cast<int>(iconSprites.size());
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
            SetIconSymbol(image, random.Range(0, pictures));
            icon->rect.scale = {1, 1, 1};
            images.push_back(image);
        }
        imageRows.push_back(std::move(images));
    }
}

void SlotMachineController::ShuffleIcons(int reel) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= imageRows.size() || iconSprites.empty()) return;
    auto& icons = imageRows[static_cast<std::size_t>(reel)];
    auto& random = gameObject()->engine().random();
    const int pictures = static_cast<int>(iconSprites.size());
    const int fresh = totalIcons - visibleCount;

    // The temporary sprite list, by picture index; its last four repeat its first four so
    // the window looks the same at the wrap position as at 0, and the wrap does not show.
    std::array<int, kStripIcons> drawn{};
    int count = 0;
    for (int k = 0; k < fresh && count < kStripIcons; ++k) {
        int a = random.Range(0, pictures);
        drawn[static_cast<std::size_t>(count++)] = a;
        if (static_cast<std::size_t>(k) < icons.size()) SetIconWidth(icons[static_cast<std::size_t>(k)], a);
    }
    for (int k = 0; k < visibleCount && k < fresh && count < kStripIcons; ++k)
        drawn[static_cast<std::size_t>(count++)] = drawn[static_cast<std::size_t>(k)];

    for (std::size_t k = 0; k < icons.size() && k < static_cast<std::size_t>(count); ++k)
        icons[k]->sprite = iconSprites[static_cast<std::size_t>(drawn[k])];
}

void SlotMachineController::SetIconSymbol(engine::Image* icon, int symbol) {
    if (iconSprites.empty()) return;
    int index = ReelSymbols::Clamp(symbol, iconSprites.size());
    icon->sprite = iconSprites[static_cast<std::size_t>(index)];
    SetIconWidth(icon, index);
}

void SlotMachineController::SetIconWidth(engine::Image* icon, int symbol) {
    icon->gameObject()->rect.size.x = ReelSymbols::IconWidth(symbol);
}
