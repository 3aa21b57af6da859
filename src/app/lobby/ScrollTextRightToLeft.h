#pragma once
// The lobby's marquee: a text line entering from the right edge of its view, moving left at
// `speed` units per second and starting again from the right once it has left completely.
// The text is measured when the marquee starts and again whenever it changes (an announcement
// that arrives after the lobby is shown), so its end is always seen before it starts again.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class ScrollTextRightToLeft : public engine::ComponentOf<ScrollTextRightToLeft> {
public:
    float speed = 100;
    engine::GameObject* textRect = nullptr;  // default: the component's own object
    engine::GameObject* viewArea = nullptr;  // default: textRect's parent
    engine::Text* ScrollText = nullptr;
    bool autoResize = true;
    float startX = 0;
    float endX = 0;

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    // A copy button: the marquee's text onto the system clipboard.
    void CopyScrollText();

private:
    void Measure();
    static float WidthOf(const engine::GameObject& o);

    std::string measured;  // the text the width was taken from
};
