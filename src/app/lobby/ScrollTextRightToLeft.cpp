/*
 * Slides a text object left every frame and puts it back at its start position once it has passed
 * its end position. Start fills in the default objects and takes the start from the view's width;
 * Measure takes the end from the text's width, so it runs before the first move and after a text
 * change.
 */
#include "app/lobby/ScrollTextRightToLeft.h"

void ScrollTextRightToLeft::Start() {
    if (!textRect) textRect = gameObject();
    if (!viewArea) viewArea = textRect->parent();
    if (ScrollText) ScrollText->overflow = engine::TextOverflow::Overflow;
    Measure();
    startX = viewArea ? WidthOf(*viewArea) : 0;
    textRect->rect.position.x = startX;
}

void ScrollTextRightToLeft::Measure() {
    if (ScrollText) measured = ScrollText->text;
    if (autoResize && ScrollText) textRect->rect.size.x = ScrollText->PreferredWidth();
    // A text 300 wide gets the end -300, so it restarts once x is below that.
    endX = -WidthOf(*textRect);
}

void ScrollTextRightToLeft::Update() {
    if (!textRect) return;
    // A new announcement keeps its place on the line and is measured anew.
    if (ScrollText && ScrollText->text != measured) Measure();
    float dt = static_cast<float>(gameObject()->engine().clock().deltaTime);
    float x = textRect->rect.position.x - speed * dt;
    if (x < endX) x = startX;
    textRect->rect.position.x = x;
}

void ScrollTextRightToLeft::OnCloned(const engine::CloneMap& map) {
    textRect = map.Map(textRect);
    viewArea = map.Map(viewArea);
    ScrollText = map.Map(ScrollText);
}

void ScrollTextRightToLeft::CopyScrollText() {
    if (ScrollText) gameObject()->engine().clipboard().SetText(ScrollText->text);
}

float ScrollTextRightToLeft::WidthOf(const engine::GameObject& o) {
    // Its own width in its parent's units, whatever its anchors.
    engine::Rect world = o.WorldRect();
    // Undoes the world scale: 600 world units at scale 2 give 300. A zero scale gives 0 instead of
    // a division by zero.
    float scale = o.WorldScale().x;
    return scale != 0 ? world.w / scale : 0;
}
