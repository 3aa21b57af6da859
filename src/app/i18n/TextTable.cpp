/*
 * Keeps the language flag in the settings and writes table texts to labels in that language.
 */
#include "app/i18n/TextTable.h"

#include "engine/SettingsStore.h"
#include "text/BurmeseText.h"

namespace i18n {

bool IsBurmese(const engine::SettingsStore& store) { return store.GetString("Language", "1") == "1"; }

void SetBurmese(engine::SettingsStore& store, bool burmese) {
    store.SetString("Language", burmese ? "1" : "0");
    store.Flush();
}

void Apply(std::span<engine::Text* const> labels, std::span<const TextEntry> entries, bool burmese) {
    // Stops at the shorter of the two spans, so a length mismatch leaves the surplus untouched.
    for (std::size_t i = 0; i < labels.size() && i < entries.size(); ++i) {
        engine::Text* label = labels[i];
        // An unwired label is skipped without shifting the later pairs.
        if (!label) continue;
        const TextEntry& entry = entries[i];
        if (burmese)
            label->text = BurmeseText::DisplayForm(entry.burmese);
        else if (entry.english)
            label->text = entry.english;
    }
}

}  // namespace i18n
