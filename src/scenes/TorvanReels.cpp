#include "scenes/TorvanReels.h"

#include <array>
#include <string>

#include "app/reels/SlotMachineController.h"
#include "app/reels/TorvanHelper.h"
#include "app/reels/WinRays.h"
#include "app/reels/WinSequenceSkipper.h"
#include "scenes/AutomationId.h"
#include "scenes/SceneKit.h"

// Five reel windows four icons high (pitch 150), each clipping a strip of 15 icons, and a
// highlight layer with one object of each kind per cell, all laid out in a reel area of
// their own units and scaled down to fit between the slot's top and bottom bars (four rows
// at 150 are taller than the gap). On an overlay root: the Stop control over the Spin
// button, the free-game bar and announcements, and the three win panels.
namespace scenes {
namespace {

constexpr float reelWidth = 240;
constexpr float reelSpacing = 248;
// The reel area in its own units: the frame around five windows of 4 x 150.
constexpr float areaWidth = 1280;
constexpr float areaHeight = 620;
// Canvas room between the top bar (0 to 100) and the bottom bar (570 to 720).
constexpr float gapTop = 100;
constexpr float gapBottom = 570;
constexpr float areaScale = (gapBottom - gapTop) / areaHeight;

const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.84f, 0.3f, 1};

// The game's reels, centred in the reel area.
struct Layout {
    const rules::GameData& game;
    float pitch() const { return game.pitch; }
    int reels() const { return game.reels; }
    int rows() const { return game.rows; }
    float windowTop() const { return (areaHeight - pitch() * static_cast<float>(rows())) / 2; }
    float ReelCentreX(int reel) const {
        return areaWidth / 2 + reelSpacing * (static_cast<float>(reel) - static_cast<float>(reels() - 1) / 2);
    }
    Vec2 CellCentre(int cell) const {
        int reel = cell / rows(), row = cell % rows();
        return {ReelCentreX(reel), windowTop() + pitch() / 2 + pitch() * static_cast<float>(row)};
    }
};

std::string Indexed(const std::string& field, std::size_t i) {
    return "SlotMachineController." + field + "[" + std::to_string(i) + "]";
}

// A child covering a share of its parent (fractions of its width and height), so it
// follows the parent's scale.
GameObject* AreaNode(GameObject* parent, const std::string& name, Vec2 from, Vec2 to) {
    GameObject* o = parent->AddChild(name);
    o->rect.anchorMin = from;
    o->rect.anchorMax = to;
    o->rect.size = {0, 0};
    o->rect.position = {0, 0};
    return o;
}

void BuildStrips(GameObject* root, SlotMachineController* c, const Layout& l) {
    const float pitch = l.pitch(), windowHeight = pitch * static_cast<float>(l.rows());
    for (int r = 0; r < l.reels(); ++r) {
        GameObject* window = Node(root, "Reel" + std::to_string(r), {0, 0}, {l.ReelCentreX(r), l.windowTop() + windowHeight / 2},
                                  {reelWidth, windowHeight});
        window->clipChildren = true;
        AddImage(window, l.game.art.reelColumn);
        GameObject* strip = window->AddChild("Content");
        strip->rect.anchorMin = strip->rect.anchorMax = {0.5f, 0};
        strip->rect.pivot = {0.5f, 0};
        strip->rect.size = {reelWidth, pitch * static_cast<float>(l.game.stripIcons)};
        strip->rect.position = {0, -pitch};  // upward y of one pitch: icons 1 to rows in the window
        Wire(strip, Indexed("contentTransforms", static_cast<std::size_t>(r)));
        c->contentTransforms.push_back(strip);
    }
    GameObject* icon = Node(root, "IconTemplate", {0.5f, 0}, {0, 0}, {pitch, pitch});
    AddImage(icon, l.game.symbols.empty() ? "" : l.game.symbols.front().art);
    icon->SetActive(false);
    WIRE_FIELD(c, iconTemplate, icon);
    for (const rules::SymbolRule& s : l.game.symbols) c->iconSprites.push_back(s.art);
}

void BuildCellLayer(GameObject* layer, const Layout& l, const std::string& field, const std::string& sprite, Vec2 size,
                    Vec2 offset, std::vector<GameObject*>& out) {
    for (int cell = 0; cell < l.game.Cells(); ++cell) {
        GameObject* o = Node(layer, field + std::to_string(cell), {0, 0}, l.CellCentre(cell) + offset, size);
        AddImage(o, sprite);
        o->SetActive(false);
        Wire(o, Indexed(field, static_cast<std::size_t>(cell)));
        out.push_back(o);
    }
}

void BuildHighlights(GameObject* root, SlotMachineController* c, const Layout& l) {
    GameObject* layer = FillNode(root, "Highlights");
    BuildCellLayer(layer, l, "symbolEffects", "frame_win_wide", {reelWidth, 160}, {0, 0}, c->symbolEffects);
    BuildCellLayer(layer, l, "bullWinAnimations", "anim_torvan", {reelWidth, 150}, {0, 0}, c->bullWinAnimations);
    BuildCellLayer(layer, l, "WildAnimations", "anim_wild", {reelWidth, 150}, {0, 0}, c->WildAnimations);
    BuildCellLayer(layer, l, "ScatterAnimation", "anim_scatter", {reelWidth, 150}, {0, 0}, c->ScatterAnimation);
    BuildCellLayer(layer, l, "WildMultiplyers2", "badge_x2", {110, 70}, {60, -40}, c->WildMultiplyers2);
    BuildCellLayer(layer, l, "WildMultiplyers3", "badge_x3", {110, 70}, {60, -40}, c->WildMultiplyers3);
}

void BuildStop(GameObject* overlay, SlotMachineController* c) {
    // Over the Spin button while a spin is on.
    GameObject* stop = Node(overlay, "Stopspin", {0, 0}, {1170, 635}, {150, 150});
    BIND_OPERATION(AddButton(stop, "btn_stop"), c, ButtontestCliked);
    WIRE_ID(c, Stopspin, stop);
    stop->SetActive(false);
    c->Stopspin = stop;
}

void BuildFreeGames(GameObject* overlay, SlotMachineController* c) {
    // In the top bar over the logo, between balance and bet: the reels' top row (and the
    // multipliers revealed there) stays in sight.
    GameObject* bar = Node(overlay, "FreeGameBar", {0, 0}, {640, 55}, {360, 60});
    AddImage(bar, "bar_free_games");
    WIRE_ID(c, FreeGameBar, bar);
    bar->SetActive(false);
    c->FreeGameBar = bar;
    GameObject* current = Node(bar, "CurrentFreeGames", {0, 0.5f}, {246, 0}, {44, 40});
    WIRE_FIELD(c, CurrentFreeGames, AddText(current, "0", 24, gold));
    AddText(Node(bar, "Of", {0, 0.5f}, {280, 0}, {20, 40}), "/", 24, gold);
    GameObject* total = Node(bar, "TotalFreeGame", {0, 0.5f}, {314, 0}, {44, 40});
    WIRE_FIELD(c, TotalFreeGame, AddText(total, "0", 24, gold));

    const std::vector<std::string>& pictures = c->game->art.awardPanels;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        GameObject* tab = Node(overlay, "FreeGamesTab" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {680, 420});
        AddImage(tab, pictures[i], white, true);
        // A tap closes the announcement; it never waits on the screen for the next spin.
        BIND_OPERATION(tab->AddComponent<engine::Button>(), c, CloseFreeGamesTab);
        tab->SetActive(false);
        Wire(tab, Indexed("FreeGamesTab", i));
        c->FreeGamesTab.push_back(tab);
    }
}

struct TierArt {
    std::string prefix;  // "BigWin", "SuperWin", "MegaWin"
    std::string title;
};

// A full-screen panel (a tap anywhere skips), its animated content scaled by the sequences.
void BuildTierPanel(GameObject* overlay, const TierArt& art, engine::Text*& text,
                    GameObject*& panel, GameObject*& animation) {
    panel = FillNode(overlay, art.prefix + "Panel");
    AddImage(panel, "panel_backdrop", {1, 1, 1, 0.8f}, true);
    panel->AddComponent<WinSequenceSkipper>();
    Wire(panel, "SlotMachineController." + art.prefix + "Panel");
    panel->SetActive(false);

    animation = Node(panel, art.prefix + "Animation", {0.5f, 0.5f}, {0, -20}, {800, 640});
    animation->rect.scale = {0, 0, 0};
    Wire(animation, "SlotMachineController." + art.prefix + "Animation");
    GameObject* rays = AreaNode(animation, "Rays", {0, -0.125f}, {1, 1.125f});
    AddImage(rays, "win_rays");
    rays->AddComponent<WinRays>();
    AddImage(AreaNode(animation, "Title", {0.05f, 0.1f}, {0.95f, 0.44f}), art.title);
    GameObject* plate = AreaNode(animation, "Amount", {0.15f, 0.56f}, {0.85f, 0.75f});
    AddImage(plate, "panel_win_amount");
    GameObject* amount = AreaNode(plate, art.prefix + "Text", {0, 0}, {1, 1});
    text = AddText(amount, "0", 64, gold);
    Wire(amount, "SlotMachineController." + art.prefix + "Text");
}

void BuildTierPanels(GameObject* overlay, SlotMachineController* c) {
    const auto& titles = c->game->art.tierTitles;
    BuildTierPanel(overlay, {"BigWin", titles[0]}, c->BigWinText, c->BigWinPanel, c->BigWinAnimation);
    BuildTierPanel(overlay, {"SuperWin", titles[1]}, c->SuperWinText, c->SuperWinPanel, c->SuperWinAnimation);
    BuildTierPanel(overlay, {"MegaWin", titles[2]}, c->MegaWinText, c->MegaWinPanel, c->MegaWinAnimation);
    auto* helper = c->BigWinPanel->AddComponent<TorvanHelper>();
    helper->BigWin = c->BigWinPanel;
}

void AssignClips(engine::Engine& e, SlotMachineController* c) {
    auto& assets = e.assets();
    for (int r = 0; r < c->game->reels; ++r) c->coinDropSounds.push_back(assets.Clip("coin_drop_" + std::to_string(r)));
    c->startroll = assets.Clip("roll_start");
    c->slotrowroll = assets.Clip("reel_stop");
    c->FreegamerMusic = assets.Clip("scatter");
    c->FreegamerMusictab = assets.Clip("free_games");
    c->Torvanes = assets.Clip("torvan_call");
    // None: the Spin button sounds the app's button click, which follows the click switch;
    // a second click of the controller's own would double it.
    c->buttonOnClicked = nullptr;
    c->BackButtonClicked = assets.Clip("click_back");
    c->TopButtonOnClicked = assets.Clip("click_top");
    c->WildBgMusic = assets.Clip("wild_reveal");
    c->BSMWinMusic = assets.Clip("big_win");
    c->TotalWin = assets.Clip("total_win");
}

}  // namespace

void BuildTorvanReels(engine::Engine& e, GameObject* canvas, const rules::GameData& game) {
    const Layout layout{game};
    // Centred in the gap between the bars; the scale carries over to strips and highlights.
    GameObject* root = Node(canvas, "Reels", {0, 0}, {640, (gapTop + gapBottom) / 2}, {areaWidth, areaHeight});
    root->rect.SetUniformScale(areaScale);
    auto* c = root->AddComponent<SlotMachineController>();
    c->game = &game;
    AddImage(Node(root, "ReelFrame", {0, 0}, {areaWidth / 2, areaHeight / 2}, {areaWidth - 20, areaHeight}), "reel_window");
    BuildStrips(root, c, layout);
    BuildHighlights(root, c, layout);

    // Drawn over everything the canvas gets after this call.
    GameObject* overlay = Root(e, "ReelsOverlay");
    BuildStop(overlay, c);
    BuildFreeGames(overlay, c);
    BuildTierPanels(overlay, c);
    AssignClips(e, c);
}

}  // namespace scenes
