/*
 * Produces the text a Zawgyi font can draw: NumbersToUni first decodes the escapes, then an ICU
 * transliterator, created once in the constructor, rewrites the result in place. A null converter
 * records that creation failed, and later calls then stop after the decoding step.
 */
#include "text/BurmeseText.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "text/NumbersToUni.h"

namespace {

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

struct BurmeseText::Converter {
    std::unique_ptr<icu::Transliterator> transliterator;
};

BurmeseText::BurmeseText(const std::string& transformId) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString id = icu::UnicodeString::fromUTF8(transformId);
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
    if (U_SUCCESS(status) && made) {
        converter = std::make_unique<Converter>(Converter{std::move(made)});
        return;
    }
    engine::Log::Error("Zawgyi converter \"" + transformId + "\" unavailable: " + u_errorName(status) +
                       "; Burmese texts are shown in Unicode");
}

BurmeseText::~BurmeseText() = default;

std::string BurmeseText::Convert(std::string_view unicodeText) const {
    std::string decoded = NumbersToUni::ConvertUnicodeToText(std::string(unicodeText));
    // Latin text has nothing to convert; skipping ICU keeps English labels cheap.
    if (!converter || IsAscii(decoded)) return decoded;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(decoded);
    {
        // The lock covers just the ICU call; the strings are local to each caller.
        std::lock_guard lock(mutex);
        converter->transliterator->transliterate(text);
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string BurmeseText::DisplayForm(std::string_view unicodeText) {
    // Initialisation of a function-local static is thread-safe, so concurrent first calls create
    // one converter.
    static const BurmeseText shared("my-Zawgyi");
    return shared.Convert(unicodeText);
}
