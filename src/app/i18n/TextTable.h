#pragma once
// The texts of a screen's labels in Burmese (stored as Unicode, shown in the Burmese display
// form) and English. A label left unset in a table keeps its screen's text in that language.
#include <cstddef>
#include <span>
#include <string>

#include "engine/Ui.h"

namespace engine {
class SettingsStore;
}

namespace i18n {

struct TextEntry {
    const char* field;
    const char* burmese;
    const char* english;  // nullptr: not set
};

// The language flag: "Language" = "1" (the default) selects Burmese, anything else English.
bool IsBurmese(const engine::SettingsStore& store);
// Stores the flag durably: "1" for Burmese, "0" for English.
void SetBurmese(engine::SettingsStore& store, bool burmese);

// Puts each entry's text on its label; labels and entries pair up by position.
void Apply(std::span<engine::Text* const> labels, std::span<const TextEntry> entries, bool burmese);

}  // namespace i18n
