/*
 * Declares a component whose label pointers may stay null and are then skipped when texts are
 * applied. Apply can be called again at any time after a language change.
 */
#pragma once
// The slot screen's two-language text table, applied when the screen starts.
#include <array>

#include "app/i18n/TextTable.h"
#include "engine/Engine.h"

class TorvanBurmese : public engine::ComponentOf<TorvanBurmese> {
public:
    engine::Text* totalbet = nullptr;
    engine::Text* betMultiplyer = nullptr;
    engine::Text* TotalWin = nullptr;
    engine::Text* Bet1024 = nullptr;
    engine::Text* HighestBetTop = nullptr;
    engine::Text* HighestBetBot = nullptr;
    engine::Text* Spin = nullptr;
    engine::Text* StopSpin = nullptr;
    engine::Text* StopnormalSpin = nullptr;

    static const std::array<i18n::TextEntry, 9> Texts;

    void Start() override;
    void Apply();
    // Must return the labels in the row order of Texts.
    std::array<engine::Text*, 9> Labels() const;
};
