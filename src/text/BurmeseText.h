#pragma once
// The Burmese display form: escape decoding, then Unicode -> Zawgyi, because the labels'
// font draws Zawgyi-encoded Burmese.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class BurmeseText {
public:
    // Uses the shared "my-Zawgyi" converter, created on first use and kept: creating an ICU
    // transliterator costs far more than running it.
    static std::string DisplayForm(std::string_view unicodeText);

    // A converter for an ICU transform id. When ICU cannot create it, one [ERROR] line is
    // logged and Convert returns the decoded text unchanged.
    explicit BurmeseText(const std::string& transformId);
    ~BurmeseText();
    BurmeseText(const BurmeseText&) = delete;
    BurmeseText& operator=(const BurmeseText&) = delete;

    std::string Convert(std::string_view unicodeText) const;
    bool Available() const { return converter != nullptr; }

private:
    struct Converter;  // keeps ICU's headers out of every label's includes
    std::unique_ptr<Converter> converter;
    mutable std::mutex mutex;  // an ICU transliterator must not run on two threads at once
};
