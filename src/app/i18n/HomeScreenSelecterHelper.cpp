/*
 * Sets the wired image's sprite from the stored language flag.
 */
#include "app/i18n/HomeScreenSelecterHelper.h"

#include "app/i18n/TextTable.h"

void HomeScreenSelecterHelper::Apply() {
    if (!image) return;
    image->sprite = i18n::IsBurmese(gameObject()->engine().settings()) ? BurmeseSprite : EnglishSprite;
}
